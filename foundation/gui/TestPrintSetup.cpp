/*
 * Shared steps of the test printouts: the print-settings dialog's choices go onto the preview and
 * the shared printer, the dialog is rerun so each preview, print or PDF request reaches the
 * caller's callbacks, and the page controls are filled once drawing has ended.
 */
#include "foundation/gui/TestPrintSetup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>

#include "foundation/Conv.h"
#include "foundation/gui/FormPreview.h"
#include "foundation/gui/FormPrintSet.h"
#include "foundation/gui/PrevX.h"
#include "platform/MessageDlg.h"

void FixTestPrintOffsets(TFormPrintSet& printSet)
{
    // Only the exact text "true" fixes the offsets; anything else leaves the controls as they are.
    if (ReadRegString(QStringLiteral("hin_fitprn")) != QLatin1String("true"))
        return;
    printSet.UpDown1->setValue(20);
    printSet.UpDown2->setValue(10);
    for (QWidget* w : {static_cast<QWidget*>(printSet.UpDown1), static_cast<QWidget*>(printSet.UpDown2),
                       static_cast<QWidget*>(printSet.Edit1), static_cast<QWidget*>(printSet.Edit2)})
        w->setEnabled(false);
}

void SetUpTestPreview(TFormPreview& preview, const TFormPrintSet& printSet, const QString& title,
                      TPrinterOrientation orientation, int marginLeftMm, int marginTopMm)
{
    TPrevX* prev = preview.PrevX1;
    prev->Title = title;
    const int font = printSet.ComboBox2->currentIndex();
    // A combo box with nothing chosen gives -1, which is stored as index 0; in that case the font
    // name is left empty.
    preview.PrinterIndex = std::max(0, printSet.ComboBox1->currentIndex());
    preview.FontIndex = std::max(0, font);
    preview.FontName = font >= 0 ? printSet.ComboBox2->currentText() : QString();
    Printer().SetPrinterIndex(preview.PrinterIndex);
    Printer().Orientation = orientation;
    prev->MarginLeft = marginLeftMm;
    prev->MarginTop = marginTopMm;
    prev->SetZoomScale(60);
}

void RunTestPrintSettings(TFormPrintSet& printSet, const std::function<void(bool print)>& draw,
                          const std::function<void()>& pdf)
{
    // Each preview, print or PDF result runs its callback and shows the dialog again; any other
    // result ends the loop.
    for (;;) {
        const int answer = printSet.exec();
        if (answer == TFormPrintSet::PreviewResult)
            draw(false);
        else if (answer == TFormPrintSet::PrintResult)
            draw(true);
        else if (answer == TFormPrintSet::PdfResult)
            pdf();
        else
            return;
    }
}

void ShowTestPreviewPages(TFormPreview& preview)
{
    TPrevX* prev = preview.PrevX1;
    preview.Edit1->setText(QString::number(prev->CurrentPage()));
    // With no pages recorded, the up-down still allows 1.
    preview.UpDown1->setMaximum(std::max(1, prev->PageCount()));
}

int FindPdfPrinter()
{
    const int index = Printer().PdfPrinterIndex();
    if (index >= 0)
        return index;
    MessageDlg(QString::fromUtf8("Acrobat Distiller または Adobe PDF が見つかりません"), MsgType::Warning, mbOK);
    return -1;
}
