/*
 * Table-driven checks of each data window's save command. Each case names a window, a factory that
 * shows it filled enough to save, where a value is typed, how the command is given (accelerator,
 * click or menu item) and the button that saves. It ends with a well-formed value and, in most
 * cases, a copy of it with a stray letter or sign. CommandCase::Run drives each case, and the test
 * is named after the case's window field.
 */
#include <gtest/gtest.h>
#include <QLineEdit>

#include "data/Asfalt.h"
#include "data/Kaisituzai.h"
#include "data/Plant.h"
#include "data/Sinkotuzai.h"
#include "data/gui/FormAsfalt.h"
#include "data/gui/FormGanryo.h"
#include "data/gui/FormIsiko.h"
#include "data/gui/FormKaishitsuKonnyuSeijo.h"
#include "data/gui/FormKaisituzai.h"
#include "data/gui/FormPlant.h"
#include "data/gui/FormRyudoKikaku.h"
#include "data/gui/FormSaikotu.h"
#include "data/gui/FormSinkotu.h"
#include "data/gui/FormTenkaZairyo.h"
#include "data/gui/FormTenkazai.h"
#include "data/gui/FrmEditGozaiDefH.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ComboBox.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/ComboPick.h"
#include "tests/support/gui/CommandCase.h"

using namespace Qt::StringLiterals;

namespace {

// A material window with a name and a test date, so that a save goes
// through.
template <class Form>
CommandCase::Window Material()
{
    // The window is handed back as a shared pointer. The date box is filled only when the window
    // has one: findChild returns null without failing the test. The template keyword is needed
    // because Form is a dependent type.
    auto form = std::make_shared<Form>();
    form->show();
    Child<TComboBox>(form.get(), "ComboBox1")->SetText(u"KC"_s);
    if (auto* date = form->template findChild<TComboBox*>("ComboBox2"))
        date->SetText(u"2024/05/01"_s);
    return form;
}

CommandCase::Window Plant()
{
    auto form = std::make_shared<TFormPlant>();
    form->show();
    // The plant name goes in through setEditText. Edit1 and Edit2 get values so the register
    // command has a complete entry.
    Child<TComboBox>(form.get(), "ComboBox1")->setEditText(u"東工場"_s);
    Child<QLineEdit>(form.get(), "Edit1")->setText(u"1000"_s);
    Child<QLineEdit>(form.get(), "Edit2")->setText(u"1.05"_s);
    return form;
}

CommandCase::Window GradingStandard()
{
    auto form = std::make_shared<TFormRyudoKikaku>();
    form->show();
    Child<TComboBox>(form.get(), "ComboBox1")->SetText(u"[30]KC"_s);
    return form;
}

CommandCase::Window MixDefinition()
{
    // The editor heads its columns with the standard plant's bins, so such a plant is saved before
    // the window is made.
    TPlant plant;
    plant.Data.StandardFlag = 1;
    plant.Data.BinName[0].Set(u"ビン1"_s);
    EXPECT_TRUE(plant.Save(u"標準プラント"_s));
    auto form = std::make_shared<TfrmEditGozaiDefH>();
    // The tables it asks to create.
    for (int i = 0; i < 3; ++i)
        MessageScript::Queue(mrYes);
    // Showing asks about each table it creates; three Yes answers are queued, and Reset then
    // clears whatever is left.
    form->show();
    MessageScript::Reset();
    Child<TComboBox>(form.get(), "ComboBox1")->SetText(u"KC"_s);
    // A standard of a few sieves gives the ranges their rows.
    ChooseFromList(Child<TComboBox>(form.get(), "ComboBox2"), u"[S2]S-13"_s);
    return form;
}

// Field order: case name, factory, typing place, command, saving button, well-formed text, and
// malformed text or empty.
const CommandCase kCases[] = {
    {"AsfaltSave", Material<TFormAsfalt>, InSpreadCell("StringGrid1", 1, kAsfaltDensity + 1),
     Accelerator("BitBtn1", Qt::Key_S), "BitBtn1", u"1.037"_s, u"11a4.8"_s},
    {"AsfaltSaveAndClose", Material<TFormAsfalt>, InSpreadCell("StringGrid1", 1, kAsfaltDensity + 1),
     Accelerator("Button1", Qt::Key_C), "Button1", u"1.038"_s, u"11a4.8"_s},
    {"Kaisituzai", Material<TFormKaisituzai>, InSpreadCell("StringGrid1", 1, kKaisituzaiDensity + 1),
     Accelerator("BitBtn1", Qt::Key_S), "BitBtn1", u"1.021"_s, u"1.O2"_s},
    {"Tenkazai", Material<TFormTenkazai>, InSpreadCell("StringGrid1", 1, 1), Accelerator("Button1", Qt::Key_C),
     "Button1", u"0.982"_s, u"0.9B2"_s},
    {"Ganryo", Material<TFormGanryo>, InSpreadCell("StringGrid1", 1, 1), Accelerator("BitBtn1", Qt::Key_S), "BitBtn1",
     u"97.5"_s, u"97,5x"_s},
    {"Isiko", Material<TFormIsiko>, InSpreadCell("StringGrid1", 1, 5), Accelerator("Button1", Qt::Key_C), "Button1",
     u"2.712"_s, u"2.7l2"_s},
    {"Saikotu", Material<TFormSaikotu>, InSpreadCell("StringGrid2", 1, 1), Accelerator("Button1", Qt::Key_C), "Button1",
     u"2.655"_s, u"2.6S5"_s},
    {"KaishitsuKonnyuSeijo",
     Material<TFormKaishitsuKonnyuSeijo>,
     InSpreadCell("StringGrid1", 1, 1),
     Accelerator("BitBtn1", Qt::Key_S),
     "BitBtn1",
     u"63.5"_s,
     {}},
    // Windows whose saves have no accelerator: a quick click after typing.
    {"Sinkotu", Material<TFormSinkotu>, InSpreadCell("StringGrid2", 1, kApparentDensity + 1), Click("BitBtn2"),
     "BitBtn2", u"2.688"_s, u"2.6B8"_s},
    {"TenkaZairyo", Material<TFormTenkaZairyo>, InSpreadCell("StringGrid1", 1, 1), Click("Button1"), "Button1",
     u"1.033"_s, u"1.0e3x"_s},
    // Menu items chosen from the bar, which takes no focus from the edit.
    {"PlantBatch", Plant, InBox("Edit1"), MenuItem("RegisterItem"), "Button1", u"1234"_s, u"1o00"_s},
    {"PlantBins", Plant, InTextCell("StringGrid1", 1, 1), MenuItem("RegisterItem"), "Button1", u"BIN7"_s, {}},
    {"GradingStandard",
     GradingStandard,
     InSpreadCell("vaSpread11", 2, 9),
     MenuItem("Register1"),
     "BitBtn1",
     u"12_34"_s,
     {}},
    {"MixDefinition", MixDefinition, InSpreadCell("vaSpread13", 1, 2), MenuItem("Save1"), "BitBtn1", u"81_99"_s, {}},
};

using DataWindowCommandsTest = CommandCaseTest;

TEST_P(DataWindowCommandsTest, TheCommandTakesWhatWasTypedOrStopsAtItsRefusal)
{
    Run();
}

// Each case's window field becomes the test's name, so every name must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Windows, DataWindowCommandsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.window); });

}  // namespace
