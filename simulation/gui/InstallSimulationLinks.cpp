#include "simulation/gui/InstallSimulationLinks.h"

#include "design/gui/FormGenbaHaigoSiken.h"
#include "design/gui/FormMrs.h"
#include "design/gui/SimulationLinks.h"
#include "platform/gui/VaSpread.h"
#include "simulation/ChartSim.h"
#include "simulation/gui/FormGHSimulation.h"
#include "simulation/gui/FormMrsSim2.h"
#include "simulation/gui/FormMrsZuhyoSim.h"
#include "simulation/gui/FormSimulation.h"

namespace {

// Beside a modal window a window must be one of its own, or the modal run
// would refuse it every input.
void ShowBeside(QWidget* window, QWidget& owner)
{
    if (window->parentWidget() != &owner)
        window->setParent(&owner, window->windowFlags());
    window->show();
    window->raise();
}

}  // namespace

void InstallSimulationLinks()
{
    SimulationLinks& links = StepSimulationLinks();
    // The run's windows are normally created with the other windows of the
    // run; a step window shown on its own creates them.
    links.openMarshallSimulation = [](TFormMrs& marshall) {
        if (!FormSimulation)
            FormSimulation = new TFormSimulation(&marshall);
        ShowBeside(FormSimulation, marshall);
    };
    links.openChartSimulation = [](TFormMrs& marshall) {
        if (!FormMrsSim2)
            FormMrsSim2 = new TFormMrsSim2(&marshall);
        ShowBeside(FormMrsSim2, marshall);
    };
    links.hideMarshallSimulations = [] {
        if (FormSimulation)
            FormSimulation->hide();
        if (TFormMrsSim2* charts = FormMrsSim2.Built())
            charts->hide();
    };
    links.simulationSetExists = [](const GozaiRecord& r) { return MarshallSimSetExists(r); };
    links.prepareBackCalculation = [](const GozaiRecord& r) { return PrepareBackCalculation(r); };
    links.backCalculate = [](QWidget* chartWindow) {
        if (!FormMrs)
            return;
        const bool all[kMarshallTestedGroups] = {true, true, true, true, true, true, true, true, true};
        BackCalculateOnMarshallWindow(*FormMrs, all);
        // The chart window runs modally and cannot hide without ending; the
        // test window comes up over it while the question is open.
        FormMrs->show();
        FormMrs->raise();
        TFormMrsZuhyoSim question(chartWindow);
        while (question.exec() != 1) {
        }
        FormMrs->hide();
        FormMrs->vaSpread12->SetTopRow(1);
        FormMrs->vaSpread12->SetLeftCol(1);
    };
    links.openSiteSimulation = [](TFormGenbaHaigoSiken& site) {
        if (!FormGHSimulation)
            FormGHSimulation = new TFormGHSimulation(&site);
        FormGHSimulation->show();
        FormGHSimulation->raise();
    };
}
