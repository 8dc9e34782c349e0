#pragma once
#include <QDialog>
#include <QStringList>
#include <memory>
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class TFormPrintSet;
}
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStatusBar;

// The print-settings dialog every printout of the test and chart windows
// opens first: the printer, the report font, the offsets and magnifications.
// Its answer says what to do: preview, print or write a PDF.
class TFormPrintSet : public QDialog {
    Q_OBJECT
public:
    enum Result { PreviewResult = 1, PrintResult = 6, PdfResult = 8 };

    explicit TFormPrintSet(QWidget* parent = nullptr);
    ~TFormPrintSet() override;

    QComboBox* ComboBox1;  // printers
    QComboBox* ComboBox2;  // fonts
    QPushButton* Button7;  // printer setup
    QLineEdit* Edit1;      // right (mm)
    QLineEdit* Edit2;      // down (mm)
    QLineEdit* Edit3;      // across (%)
    QLineEdit* Edit4;      // up and down (%)
    QSpinBox* UpDown1;
    QSpinBox* UpDown2;
    QSpinBox* UpDown3;
    QSpinBox* UpDown4;
    QPushButton* Button6;  // preview
    QPushButton* Button1;  // print
    QPushButton* BitBtn1;  // PDF
    QPushButton* Button2;  // save the settings
    QPushButton* Button3;  // close
    QStatusBar* StatusBar1;

    // "閉じる" and Esc answer 2: neither preview nor print.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormShow();
    void Button6Click();
    void Button1Click();
    void BitBtn1Click();
    void Button2Click();
    void Button7Click();
    void ComboBox1Change(int index);
    void MakeChosenPrinterCurrent();
    bool LayoutFixed() const;
    void SaveOffsetsAndZooms();
    void SaveAll();
    std::unique_ptr<Ui::TFormPrintSet> ui;
    bool filling_ = false;
};

// The fonts the dialog offers: the face names of the list without the
// vertical-writing fonts (those whose name begins with "@").
QStringList PrintFontNames(const QStringList& families);
// The installed fonts and the faces the program stores, as the dialog lists them.
QStringList InstalledPrintFonts();

extern GlobalWindow<TFormPrintSet> FormPrintSet;
