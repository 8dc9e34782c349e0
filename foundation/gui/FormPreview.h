#pragma once
#include <QDialog>
#include <memory>
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class TFormPreview;
}
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class TPrevX;

// The preview of the test and chart printouts: the recorded pages one at a
// time, paged, zoomed and printed all or the one shown.
class TFormPreview : public QDialog {
    Q_OBJECT
public:
    explicit TFormPreview(QWidget* parent = nullptr);
    ~TFormPreview() override;

    // Filled by the report code from the print-settings dialog before the
    // window is shown; the window itself does not use them.
    int PrinterIndex = 0;
    int FontIndex = 0;
    QString FontName;

    TPrevX* PrevX1;
    QScrollArea* ScrollBox1;
    QPushButton* Button2;  // print all
    QPushButton* Button4;  // print this page
    QLineEdit* Edit1;      // page
    QSpinBox* UpDown1;
    QPushButton* Button5;  // zoom in
    QPushButton* Button6;  // zoom out
    QPushButton* BitBtn1;  // close

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void Edit1Change();
    void Button2Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    std::unique_ptr<Ui::TFormPreview> ui;
};

// Prints pages from..to of a preview, telling the user when it cannot.
void PrintPreviewPages(TPrevX* prev, int from, int to);
// The program's pages are A4: on a smaller sheet of the printer as set up,
// their edges would be lost. The user is asked whether to print all the
// same; true to print.
bool PaperHoldsA4Pages();

// The end of a drawn printout: every page to the printer, or the preview
// window shown.
void PrintOrShowPreview(TFormPreview& preview, bool print);

extern GlobalWindow<TFormPreview> FormPreview;
