/*
 * Builds the aggregate test summary sheet in a preview set up from the print-settings dialog. The
 * caller's fill step runs after BeginDoc, then the frame and the data are drawn and the pages are
 * shown.
 */
#include "quality/gui/SummarySheetPrint.h"

#include <QLineEdit>

#include "foundation/Conv.h"
#include "foundation/gui/FormPreview.h"
#include "foundation/gui/FormPrintSet.h"
#include "foundation/gui/PrevX.h"
#include "foundation/gui/TestPrintSetup.h"
#include "platform/ReportErrors.h"
#include "quality/KotuzaiSikenItiranHyoPrn.h"

void PrintSummarySheet(QWidget* parent, const TFormPrintSet& printSet, bool print, const std::function<void()>& fill)
{
    TFormPreview preview(parent);
    TPrevX* prev = preview.PrevX1;
    const bool drawn = ReportErrors([&] {
        SetUpTestPreview(preview, printSet, QString::fromUtf8("骨材試験一覧表"), TPrinterOrientation::poLandscape,
                         StrToIntLoose(printSet.Edit1->text()), StrToIntLoose(printSet.Edit2->text()));
        prev->BeginDoc();
        if (fill)
            fill();
        TKotuzaiSikenItiranHyoPrn sheet;
        sheet.DrawFrame(*prev, preview.FontName);
        sheet.DrawData(*prev, preview.FontName);
        prev->EndDoc();
        ShowTestPreviewPages(preview);
    });
    // Printing or showing happens only when ReportErrors gives true for the drawing steps above.
    if (drawn)
        PrintOrShowPreview(preview, print);
}
