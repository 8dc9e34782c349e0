/*
 * Fills the Marshall windows' print hooks with functions that send each printout through
 * PrintMarshallSheets. Each hook draws its sheet with the print window's report drawers, and the
 * store callback puts the window into the record first.
 */
#include "report/gui/InstallPrintLinks.h"

#include "data/Gozai.h"
#include "design/MarshallTest.h"
#include "design/gui/PrintLinks.h"
#include "foundation/PageRecorder.h"
#include "report/gui/FormPrint.h"
#include "report/gui/MarshallPrint.h"

void InstallPrintLinks()
{
    PrintLinks& links = StepPrintLinks();
    // mode picks the sheet: 2 gives the plant trial list, 1 the design properties, and any other
    // value the stability list.
    links.printMarshallList = [](QWidget* window, int mode, const std::function<void()>& store) {
        PrintMarshallSheets(window, store, [mode](TFormPrint& report, TPageRecorder& prev) {
            if (mode == 2) {
                report.DrawPlantTrialMarshallList(prev, 1, 1, 3.0, 3.0);
                return;
            }
            if (mode == 1) {
                report.DrawDesignMarshallProperties(prev, 1, 1, 1, 3.0, 3.0);
                return;
            }
            // Past five tested contents the list goes on over a second page.
            report.DrawMarshallStabilityList(prev, 0, 3.0, 27.95);
            if (TestedContentCount(Gozai->Data) > 5) {
                prev.NewPage();
                report.DrawPageFrame(prev);
                report.DrawMarshallStabilityList(prev, 1, 3.0, 27.95);
            }
        });
    };
    // The charts have a single sheet and take no mode.
    links.printMarshallCharts = [](QWidget* window, const std::function<void()>& store) {
        PrintMarshallSheets(window, store, [](TFormPrint& report, TPageRecorder& prev) {
            report.DrawMarshallResults(prev, 0, 0, 3.0, 2.5);
        });
    };
}
