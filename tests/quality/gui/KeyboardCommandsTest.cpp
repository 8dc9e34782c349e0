#include <gtest/gtest.h>

#include "platform/MessageDlg.h"
#include "platform/gui/ComboBox.h"
#include "quality/gui/FormFuruiwakeSiken.h"
#include "quality/gui/FormKotuzaiSikenItiranhyo.h"
#include "quality/gui/FormMitudoKyusuiSiken.h"
#include "tests/support/gui/CommandCase.h"

using namespace Qt::StringLiterals;

namespace {

// A test window with its tables made (each question to create one answered
// Yes), shown, the sample's name and test date filled in.
template <class Form>
std::shared_ptr<Form> Made(int tables)
{
    for (int i = 0; i < tables; ++i)
        MessageScript::Queue(mrYes);
    auto form = std::make_shared<Form>();
    MessageScript::Reset();
    form->show();
    return form;
}

CommandCase::Window SieveTest()
{
    auto form = Made<TFormFuruiwakeSiken>(2);
    form->ComboBox3->SetText(u"KC"_s);
    form->ComboBox5->SetText(u"2024/05/01"_s);
    form->ComboBox4->SetText(u"[S2]S-13"_s);
    form->ChooseStandard();
    return form;
}

CommandCase::Window DensityTest()
{
    auto form = Made<TFormMitudoKyusuiSiken>(2);
    form->ComboBox1->SetText(u"KC"_s);
    form->ComboBox2->SetText(u"2024/05/01"_s);
    return form;
}

CommandCase::Window Summary()
{
    auto form = Made<TFormKotuzaiSikenItiranhyo>(3);
    form->ComboBox1->SetText(u"KC"_s);
    form->ComboBox5->SetText(u"2024/05/01"_s);
    return form;
}

// The save item of the menu, chosen with the mouse: the menu bar takes no
// focus from the cell. (Alt+F moves the focus to the bar and ends the edit.)
const CommandCase kCases[] = {
    {"SieveTest", SieveTest, InSpreadCell("vaSpread11", 2, 11), MenuItem("Save1"), "BitBtn5", u"317"_s, {}},
    {"DensityTest", DensityTest, InSpreadCell("vaSpread11", 4, 2), MenuItem("Save1"), "BitBtn5", u"1523.7"_s, {}},
    {"Summary", Summary, InSpreadCell("vaSpread11", 1, 1), MenuItem("Save1"), "BitBtn6", u"2.683"_s, {}},
};

using QualityCommandsTest = CommandCaseTest;

TEST_P(QualityCommandsTest, TheCommandTakesWhatWasTyped)
{
    Run();
}

INSTANTIATE_TEST_SUITE_P(Windows, QualityCommandsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.window); });

}  // namespace
