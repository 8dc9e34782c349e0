/*
 * Previews or prints Marshall sheets from the settings dialog in a loop. Each pass builds a new
 * preview window, whose pages are drawn by the caller's draw function through the print window.
 */
#include "report/gui/MarshallPrint.h"

#include <QLineEdit>

#include "foundation/Conv.h"
#include "foundation/gui/FormPreview.h"
#include "foundation/gui/FormPrintSet.h"
#include "foundation/gui/PrevX.h"
#include "foundation/gui/TestPrintSetup.h"
#include "platform/ReportErrors.h"
#include "report/gui/FormPrint.h"

using namespace Qt::StringLiterals;

void PrintMarshallSheetsOnce(QWidget* parent, const TFormPrintSet& printSet, bool print, const MarshallStore& store,
                             const MarshallDraw& draw)
{
    TFormPreview preview(parent);
    TPrevX* prev = preview.PrevX1;
    // The offsets are read once, before setup, and used both for the preview setup and as the page
    // origin.
    const int right = StrToIntLoose(printSet.Edit1->text()), down = StrToIntLoose(printSet.Edit2->text());
    const bool drawn = ReportErrors([&] {
        SetUpTestPreview(preview, printSet, u"マーシャル試験一覧表"_s, TPrinterOrientation::poPortrait, right, down);
        prev->BeginDoc();
        // EndDoc runs before the exception is thrown on, so the document is closed when
        // ReportErrors reports the error.
        try {
            store();
            SetReportOrigin(right, down);
            TFormPrint& report = *FormPrint;
            report.DrawPageFrame(*prev);
            draw(report, *prev);
        } catch (...) {
            prev->EndDoc();
            throw;
        }
        prev->EndDoc();
        ShowTestPreviewPages(preview);
    });
    // A pass whose drawing failed neither prints nor shows a preview.
    if (drawn)
        PrintOrShowPreview(preview, print);
}

void PrintMarshallSheets(QWidget* parent, const MarshallStore& store, const MarshallDraw& draw)
{
    TFormPrintSet printSet(parent);
    // Each answer runs one pass and shows the dialog again; any other result ends the loop.
    for (;;) {
        const int answer = printSet.exec();
        if (answer == TFormPrintSet::PreviewResult)
            PrintMarshallSheetsOnce(parent, printSet, false, store, draw);
        else if (answer == TFormPrintSet::PrintResult)
            PrintMarshallSheetsOnce(parent, printSet, true, store, draw);
        else
            break;
    }
}
