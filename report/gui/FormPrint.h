#pragma once
#include <QWidget>
#include <array>
#include <memory>

#include "platform/gui/GlobalWindow.h"
#include "report/DesignReport.h"

namespace Ui {
class TFormPrint;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TPrintSettei;
class TUpDown;

// The print window "印刷設定フォーム": the user picks the report items, the
// printer, the report font and the offsets, then previews or prints the
// mix-design report. Shown without blocking the main window, which has stored
// its screen into the record first; every run draws the record as it is then.
class TFormPrint : public QWidget, public TDesignReport {
    Q_OBJECT
public:
    explicit TFormPrint(QWidget* parent = nullptr);
    ~TFormPrint() override;

    std::array<QCheckBox*, 19> ItemBoxes{};  // CheckBox1 .. CheckBox18 (index = item)
    QCheckBox* CheckBox19;                   // the seal box on the cover
    QLineEdit* Edit1;                        // offset to the right (mm)
    QLineEdit* Edit2;                        // offset downwards (mm)
    TUpDown* UpDown1;
    TUpDown* UpDown2;
    QComboBox* ComboBox1;  // printers
    QComboBox* ComboBox2;  // fonts
    QPushButton* Button1;  // print
    QPushButton* Button2;  // save the settings
    QPushButton* Button3;  // close
    QPushButton* Button4;  // check all
    QPushButton* Button5;  // check none
    QPushButton* Button6;  // preview
    QPushButton* Button7;  // printer setup
    QPushButton* BitBtn1;  // PDF output (hidden)

    TPrintSettei* PrintSettei() const { return settei_; }

    // Draws the chosen items into the preview window's pages, with the
    // progress window when asked. False when a message ended the build.
    // command names what the build is for in the question asked first.
    bool BuildReportDocument(bool showProgress, const QString& command = QString::fromUtf8("印刷"));
    // The same on the PDF printer, then prints every page there.
    bool ExportReportPdf(bool showProgress);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void FillPrinterFontLists();
    void FillFontList();
    void ControlsToSettei();
    void SetteiToControls();
    void Button1Click();
    void Button2Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void BitBtn1Click();
    void ComboBox1Click(int index);
    void CheckBox19Click(bool checked);
    QString ChosenFontFace() const;
    void PrepareRun(bool showProgress);
    bool TypedOffsetsInRange();
    ReportChecks CheckedItems() const;
    // A run whose checked items would print nothing says so instead of
    // giving a blank page.
    bool NothingToPrint();
    // While a step of the design no longer follows the steps before it (the
    // site mix test not ready among them), the pages made from it are told
    // before `command` ("印刷", "プレビュー"): true when the user goes on.
    bool GoesOnWithStaleSteps(const QString& command);

    std::unique_ptr<Ui::TFormPrint> ui;
    TPrintSettei* settei_;
};

// The one print window, created at start-up.
extern GlobalWindow<TFormPrint> FormPrint;
