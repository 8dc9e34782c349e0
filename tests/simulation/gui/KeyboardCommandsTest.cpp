/*
 * Runs one parameterised test per simulation window. Each case in kCases gives a factory that
 * builds and shows the form, the spreadsheet cell to type into, the save menu item, a button and
 * two texts, and the base fixture's Run() drives the case. SimulationCommandsTest puts a default
 * MrsSimSettei in place for each case and restores the saved one afterwards, so no case sees
 * another's settings.
 */
#include <gtest/gtest.h>
#include <QTabWidget>

#include "data/Gozai.h"
#include "platform/gui/ComboBox.h"
#include "simulation/MrsSimulation.h"
#include "simulation/gui/FormGHSimulation.h"
#include "simulation/gui/FormMrsSim2.h"
#include "simulation/gui/FormSimulation.h"
#include "tests/support/gui/CommandCase.h"

using namespace Qt::StringLiterals;

namespace {

// Builds the form as a shared pointer, shows it and returns it converted to CommandCase::Window;
// instantiated once per form type in kCases.
template <class Form>
CommandCase::Window Shown()
{
    auto form = std::make_shared<Form>();
    form->show();
    return form;
}

// The scatters are on the second page of the unfolded window; a set is
// saved under the name in the box.
CommandCase::Window ChartSet()
{
    // The box text is set before the page switch, and the page control is shown before index 1 is
    // selected, so the second page is live when the case starts.
    auto form = std::make_shared<TFormMrsSim2>();
    form->show();
    form->ComboBox1->SetText(u"KC"_s);
    form->PageControl1->show();
    form->PageControl1->setCurrentIndex(1);
    return form;
}

// Each row's first field also names the generated test (see the name generator at
// INSTANTIATE_TEST_SUITE_P), so it must be unique.
const CommandCase kCases[] = {
    {"MarshallSet", Shown<TFormSimulation>, InSpreadCell("vaSpread11", TFormSimulation::kFirstTableCol + 2, 1),
     MenuItem("Save1"), "Button3", u"1181_1199"_s, u"1210_"_s},
    {"SiteMixSet", Shown<TFormGHSimulation>,
     InSpreadCell("vaSpread11", TFormGHSimulation::kFirstBinCol, TFormGHSimulation::kFirstSieveRow + 8),
     MenuItem("Save1"), "Button3", u"45_55"_s, u"45_"_s},
    {"ChartSet", ChartSet, InSpreadCell("vaSpread11", TFormMrsSim2::kFirstScatterCol, 1), MenuItem("Save1"), "BitBtn4",
     u"0.025"_s, u"0.0a2"_s},
};

// The sets are the sample mixture's.
class SimulationCommandsTest : public SampleMixtureCommandTest {
protected:
    // The base SetUp runs first, then the global is saved and reset.
    void SetUp() override
    {
        SampleMixtureCommandTest::SetUp();
        saved_ = MrsSimSettei;
        MrsSimSettei = MrsSimSetteiRecord{};
    }
    // Restores in reverse order of SetUp: the global first, then the base teardown.
    void TearDown() override
    {
        MrsSimSettei = saved_;
        SampleMixtureCommandTest::TearDown();
    }
    MrsSimSetteiRecord saved_{};
};

TEST_P(SimulationCommandsTest, TheCommandTakesWhatWasTypedOrStopsAtItsRefusal)
{
    Run();
}

INSTANTIATE_TEST_SUITE_P(Windows, SimulationCommandsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.window); });

}  // namespace
