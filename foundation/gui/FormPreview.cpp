/*
 * Holds the dialog that previews the test and chart printouts, and the print helpers that both
 * preview windows use. PrintPreviewPages first checks the printer's sheet with PaperHoldsA4Pages,
 * then sets a page range on the TPrevX control and prints, showing any AppError in a message box.
 * The dialog puts a TPrevX in its scroll area. Each time it is shown, it maximizes itself, takes
 * its title from the control's Title and limits the page box to the page count. Its buttons page
 * through the report, zoom in steps of 10 % and print through the same helper.
 */
#include "foundation/gui/FormPreview.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <algorithm>

#include "foundation/Conv.h"
#include "foundation/gui/PrevX.h"
#include "foundation/gui/PreviewWheel.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "platform/Printer.h"
#include "ui_FormPreview.h"

GlobalWindow<TFormPreview> FormPreview;

bool PaperHoldsA4Pages()
{
    const PrinterMetrics m = Printer().Metrics();
    // Without usable printer metrics the sheet cannot be measured, so printing goes ahead without
    // asking.
    if (m.LogPixelsX <= 0 || m.LogPixelsY <= 0 || m.PhysicalWidth <= 0 || m.PhysicalHeight <= 0)
        return true;
    // A4 is 21.0 by 29.7 cm, either way round; a millimetre less is the same
    // sheet measured.
    const double width = m.PhysicalWidth * 2.54 / m.LogPixelsX, height = m.PhysicalHeight * 2.54 / m.LogPixelsY;
    // The size in cm is dots × 2.54 / dots per inch: 4961 dots at 600 dpi gives 21.0 cm, and 7016
    // dots gives 29.7 cm. Either orientation passes because the shorter and longer sides are
    // compared.
    if (std::min(width, height) >= 20.9 && std::max(width, height) >= 29.6)
        return true;
    return MessageDlg(QString::fromUtf8("用紙が A4 より小さいため、ページの端が印刷されません。印刷しますか？"),
                      MsgType::Confirmation, mbYesNo) == mrYes;
}

void PrintPreviewPages(TPrevX* prev, int from, int to)
{
    if (!PaperHoldsA4Pages())
        return;
    try {
        // The range is set so that the previous one never limits it.
        prev->SetToPage(to);
        prev->SetFromPage(from);
        prev->PrintPages();
    } catch (const AppError& e) {
        // A failed print only reports its message; the preview stays as it was.
        MessageDlg(e.Message(), MsgType::Error, mbOK);
    }
}

void PrintOrShowPreview(TFormPreview& preview, bool print)
{
    // Printing sends every page without showing the window; otherwise the preview runs modally.
    if (print)
        PrintPreviewPages(preview.PrevX1, 1, preview.PrevX1->PageCount());
    else
        preview.exec();
}

TFormPreview::TFormPreview(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormPreview>())
{
    ui->setupUi(this);
    ScrollBox1 = ui->ScrollBox1;
    PrevX1 = new TPrevX;
    PrevX1->setObjectName(QStringLiteral("PrevX1"));
    ScrollBox1->setWidget(PrevX1);
    ScrollPreviewByWheel(ScrollBox1);
    Button2 = ui->Button2;
    Button4 = ui->Button4;
    UpDown1 = ui->UpDown1;
    // The page box is the spin box's own inner line edit, named so the form's code can refer to it
    // as Edit1.
    Edit1 = UpDown1->findChild<QLineEdit*>();
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Button5 = ui->Button5;
    Button6 = ui->Button6;
    BitBtn1 = ui->BitBtn1;

    // The box's own signal: it also comes when the arrows change the number.
    connect(UpDown1, &QSpinBox::textChanged, this, &TFormPreview::Edit1Change);
    connect(Button2, &QPushButton::clicked, this, &TFormPreview::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &TFormPreview::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TFormPreview::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TFormPreview::Button6Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormPreview::reject);
}

TFormPreview::~TFormPreview()
{
    if (FormPreview == this)
        FormPreview = nullptr;
}

void TFormPreview::reject()
{
    // Close and Esc both answer 2, not QDialog's usual 0.
    done(2);
}

void TFormPreview::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormPreview::FormShow()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    // Named after the document it shows, not the form's design name.
    setWindowTitle(PrevX1->Title.isEmpty() ? QString::fromUtf8("印刷プレビュー")
                                           : QString::fromUtf8("印刷プレビュー - ") + PrevX1->Title);
    // A preview with no pages still lets the box hold 1.
    UpDown1->setMaximum(std::max(1, PrevX1->PageCount()));
}

void TFormPreview::Edit1Change()
{
    // Whatever page is typed or stepped to becomes the control's current page.
    PrevX1->SetCurrentPage(StrToIntSafe(Edit1->text()));
}

void TFormPreview::Button2Click()
{
    PrintPreviewPages(PrevX1, 1, PrevX1->PageCount());
}

void TFormPreview::Button4Click()
{
    PrintPreviewPages(PrevX1, PrevX1->CurrentPage(), PrevX1->CurrentPage());
}

void TFormPreview::Button5Click()
{
    // The control itself refuses more than 200 %.
    if (PrevX1->ZoomScale() < 210)
        PrevX1->SetZoomScale(PrevX1->ZoomScale() + 10);
}

void TFormPreview::Button6Click()
{
    // Stepping down from 40 gives 30; at 30 or below the button does nothing.
    if (PrevX1->ZoomScale() > 30)
        PrevX1->SetZoomScale(PrevX1->ZoomScale() - 10);
}
