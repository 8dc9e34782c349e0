/*
 * Tests the developer-only simulation settings window opened from the Marshall window. The tests
 * cover when the window can be reached, what it shows for the mixture, and when its run button
 * Button1 is enabled. They also cover how typed ranges and field limits are checked, and what a
 * run writes into the Marshall window. The fixture keeps a copy of the global MrsSimSettei, clears
 * it for the test and restores it afterwards, and starts the mixture from a Marshall starting
 * sample. Helpers address the grid by 1-based column and row, with the Tick column as a check box.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidgetItem>
#include <cstring>

#include "design/gui/FormMrs.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/Registry.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "simulation/gui/FormSimulation.h"
#include "tests/support/gui/SampleStepFixture.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"
#include "tests/support/gui/TypeOverLimit.h"

using namespace Qt::StringLiterals;

namespace {

// Grid columns of the settings window.
enum { Tick = 1, Content = 3, Factor, Mass, Third, Voids, Stability, Flow };

// What the user does in a cell: the grid reports it as a change.
void UserTypes(TvaSpread* g, int col, int row, const QString& text)
{
    g->model()->setData(g->model()->index(row - 1, col - 1), text);
}

void UserTicks(TvaSpread* g, int row, bool on)
{
    // Ticks through the item's check state at column Tick, with row - 1 as the 0-based index.
    g->item(row - 1, Tick - 1)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QList<int> TickedRows(TvaSpread* g)
{
    // The grid reports a ticked row as "1", and rows 1 to 13 are all checked.
    QList<int> rows;
    for (int row = 1; row <= 13; ++row)
        if (g->GetCellText(Tick, row) == "1"_L1)
            rows << row;
    return rows;
}

class FormSimulationTest : public SampleStepFixture<TFormMrs> {
protected:
    void SetUp() override
    {
        SampleStepFixture::SetUp();
        // The global record is copied and reset here and restored in TearDown, so a run's stored
        // set does not reach later tests.
        saved_ = MrsSimSettei;
        MrsSimSettei = MrsSimSetteiRecord{};
        MessageScript::Reset();
        MixtureSamples::FillMarshallStart(mixture.Data);
        FormMrs = new TFormMrs;
        f = FormMrs;
    }
    void TearDown() override
    {
        SampleStepFixture::TearDown();
        MrsSimSettei = saved_;
    }
    static void DeveloperMode(bool on)
    {
        // An empty code turns developer mode off.
        Registry::Write(Registry::kDeveloperKey, "Zadidur", on ? kDefaultDeveloperAccessCode : "");
    }
    // Opens the settings window from the Marshall window's button.
    TFormSimulation* Open()
    {
        Click("Button3");
        EXPECT_NE(FormSimulation, nullptr);
        EXPECT_TRUE(FormSimulation && FormSimulation->isVisible());
        return FormSimulation;
    }
    // The three tested contents get the four required ranges.
    static void FillRequired(TvaSpread* g)
    {
        // Rows 1 to 3 are the three tested contents; Mass, Third and Voids, together with Content,
        // are the four entries every ticked row needs.
        for (int row = 1; row <= 3; ++row) {
            UserTypes(g, Mass, row, u"1180_1200"_s);
            UserTypes(g, Third, row, u"1.0_3.0"_s);
            UserTypes(g, Voids, row, u"3.0_5.0"_s);
        }
    }
    MrsSimSetteiRecord saved_{};
};

TEST_F(FormSimulationTest, TheButtonAndTheWindowNeedTheDeveloperMode)
{
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        DeveloperMode(on);
        Run([&] {
            auto* button = Child<QPushButton>(f, "Button3");
            // The button shows only in developer mode, and without it even a direct click must
            // leave FormSimulation null.
            EXPECT_EQ(button->isVisible(), on);
            if (!on) {
                // Not even a hidden button's click reaches the window.
                button->click();
                EXPECT_EQ(FormSimulation, nullptr);
            }
            Click("BitBtn4");
        });
    }
}

TEST_F(FormSimulationTest, OpeningCreatesTheMixturesSetAndRunWaitsForTheFourEntriesOfEveryTickedRow)
{
    DeveloperMode(true);
    Run([&] {
        TFormSimulation* w = Open();
        TvaSpread* g = w->vaSpread11;
        // Opening writes the mixture's set under its name with the .Gs1 extension, and the name
        // box shows it.
        EXPECT_TRUE(QFile::exists(DataFile(Name() + ".Gs1")));
        EXPECT_EQ(w->windowTitle(), u"シミュレーションの設定フォーム１"_s);
        EXPECT_EQ(w->ComboBox1->Text(), Name());
        EXPECT_EQ(w->Edit1->text(), u"3"_s);
        EXPECT_EQ(g->GetCellText(Third, 0), u"空中質量と表乾質量の差"_s);
        // Row 10 is the standard test row.
        EXPECT_EQ(g->GetCellText(2, 10), u"標準試験"_s);
        EXPECT_EQ((QStringList{g->GetCellText(Content, 1), g->GetCellText(Content, 2), g->GetCellText(Content, 3),
                               g->GetCellText(Content, 4)}),
                  (QStringList{"4.5", "5.0", "5.5", ""}));
        // Rows 4 and 5 come ticked without a content, so filling rows 1 to 3 alone keeps Button1
        // disabled until they are unticked.
        EXPECT_EQ(TickedRows(g), (QList<int>{1, 2, 3, 4, 5}));
        EXPECT_FALSE(w->Button1->isEnabled());

        FillRequired(g);
        // Rows 4 and 5 are ticked without an asphalt content.
        EXPECT_FALSE(w->Button1->isEnabled());
        UserTicks(g, 4, false);
        UserTicks(g, 5, false);
        EXPECT_TRUE(w->Button1->isEnabled());
        // Clearing one required entry disables the button again and retyping enables it, so the
        // check runs on every change.
        UserTypes(g, Voids, 2, QString());
        EXPECT_FALSE(w->Button1->isEnabled());
        UserTypes(g, Voids, 2, u"3.0_5.0"_s);
        EXPECT_TRUE(w->Button1->isEnabled());
        SaveShot(w, u"FormSimulation_mode0"_s);
        Click("BitBtn4");
        // The settings window goes with the Marshall window.
        EXPECT_FALSE(w->isVisible());
    });
}

TEST_F(FormSimulationTest, RunSavesTheSetAndFillsTheMarshallWindowWithComputedSpecimens)
{
    DeveloperMode(true);
    Run([&] {
        TFormSimulation* w = Open();
        TvaSpread* g = w->vaSpread11;
        FillRequired(g);
        UserTicks(g, 4, false);
        UserTicks(g, 5, false);
        for (int row = 1; row <= 3; ++row) {
            UserTypes(g, Factor, row, u"0.98_1.02"_s);
            UserTypes(g, Stability, row, row == 3 ? u"1.001_1.009"_s : u"8.00_12.00"_s);
            UserTypes(g, Flow, row, u"25_35"_s);
        }
        w->ComboBox1->SetText(u"試験用"_s);
        // A fixed seed makes the drawn specimens repeatable.
        SetRandomSeed(17);
        w->Button1->click();
        // The window stays open after the run; the set is saved under the typed name, and the
        // mixture records that name.
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(QFile::exists(DataFile(u"試験用.Gs1"_s)));
        EXPECT_EQ(mixture.Data.Marshall.SimSettingsName.Str(), u"試験用"_s);
        // Group 3's stability range holds no hundredth: said, not hung.
        ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
        EXPECT_TRUE(MessageScript::ShownTexts()[0].startsWith(u"3 の安定度は"_s));

        // The Marshall window shows and has computed three specimens a group.
        TvaSpread* m = f->vaSpread12;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            for (int j = 0; j < 3; ++j) {
                const double mass = StrToFloatSafe(m->GetCellText(4, TFormMrs::SpecimenRow(i, j)));
                // Masses stay within the typed 1180_1200.
                EXPECT_TRUE(mass >= 1180 && mass <= 1200) << mass;
                EXPECT_FALSE(m->GetCellText(8, TFormMrs::SpecimenRow(i, j)).isEmpty());
            }
            // The fourth specimen row of each group stays empty, since the count is 3.
            EXPECT_EQ(m->GetCellText(4, TFormMrs::SpecimenRow(i, 3)), QString());
            const double voids = StrToFloatSafe(m->GetCellText(11, TFormMrs::AverageRow(i)));
            // The computed air voids lie near the drawn 3 to 5 %.
            EXPECT_TRUE(voids > 2.4 && voids < 5.6) << voids;
            const MarshallGroup& group = mixture.Data.Marshall.Groups[i];
            double flows = 0;
            for (int j = 0; j < 3; ++j)
                flows += StrToFloatSafe(group.Specimens[j].Flow.Str());
            // The mean flow is the three flows averaged and rounded half away from zero to a whole
            // number: 25 + 30 + 28 = 83, and 27.67 shows 28.
            EXPECT_EQ(group.MeanFlow.Str(), QString::number(RoundHalfAway(flows / 3)));
        }
        EXPECT_EQ(mixture.Data.Marshall.Groups[1].AsphaltContent.Str(), u"5.0"_s);
        // The unticked rows 4 and 5 are left alone.
        EXPECT_TRUE(mixture.Data.Marshall.Groups[3].Specimens[0].MassInAir.IsEmpty());
        SaveShot(f, u"FormMrs_after_simulation"_s);
        // The specimens written are dropped on はい.
        MessageScript::Queue(mrYes);
        Click("BitBtn4");
    });
}

TEST_F(FormSimulationTest, ARangeWithOneBoundIsRefusedAsItIsTyped)
{
    DeveloperMode(true);
    Run([&] {
        TFormSimulation* w = Open();
        TvaSpread* g = w->vaSpread11;
        // A missing bound would be drawn as 1e12 and stop the generation.
        TypeInCell(g, Mass, 1, u"1210_"_s);
        TypeInCell(g, Content, 1, u"4.5a"_s);
        EXPECT_EQ(MessageScript::ShownTexts().size(), 2);
        EXPECT_TRUE(MessageScript::ShownTexts().value(0).startsWith(u"「1210_」は範囲として読めません。"_s));
        EXPECT_EQ(g->GetCellText(Mass, 1), QString());
        EXPECT_EQ(g->GetCellText(Content, 1), u"4.5"_s);
        TypeInCell(g, Mass, 1, u"1210_1220"_s);
        TypeInCell(g, Factor, 1, u"1.0"_s);
        EXPECT_EQ(g->GetCellText(Mass, 1), u"1210_1220"_s);
        // Valid entries add no message.
        EXPECT_EQ(MessageScript::ShownTexts().size(), 2);
        w->close();
        Click("BitBtn4");
    });
}

// A set's name, a content or a range longer than its field is refused as it
// is typed or pasted, so the set keeps what the window shows; so is a
// character of the name that its file cannot hold.
TEST_F(FormSimulationTest, AValueLongerThanItsFieldDoesNotGoIn)
{
    DeveloperMode(true);
    Run([&] {
        TFormSimulation* w = Open();
        TvaSpread* g = w->vaSpread11;
        const int bytes = kFieldBytes<decltype(MrsSimSetteiRecord::RangeTables)>;
        const QString range = u"1180.123_1200.12"_s;
        // The sample range is exactly bytes long, so one more digit is the first character that
        // must not go in.
        ASSERT_EQ(range.size(), bytes);
        EXPECT_EQ(TypeThrough(g, Mass, 1, range + u"3"_s), range);
        EXPECT_EQ(TypeThrough(g, Content, 1, QString(bytes + 1, u'4')), QString(bytes, u'4'));
        // 3.0000000_5.0000 with a trailing 0 is one character over the limit and must be refused
        // whole.
        EXPECT_TRUE(RefusesWhole(g, Voids, 1, u"3.0000000_5.0000"_s + u"0"_s));
        ExpectUnstorableCellEntriesRefused(g, Voids, 1);
        const int name = kFieldBytes<decltype(MrsSimSetteiRecord::Name)>;
        EXPECT_EQ(TypeThrough(w->ComboBox1->lineEdit(), 0, 0, QString(name + 1, u's')), QString(name, u's'));
        ExpectUnstorableCharactersRefused(w->ComboBox1->lineEdit());
        w->close();
        Click("BitBtn4");
    });
}

TEST_F(FormSimulationTest, TheStepDecidesTheTicksAndTheCountStaysOneToFive)
{
    DeveloperMode(true);
    // The caliper method renames the Third column to 供試体直径.
    mixture.Data.Marshall.CaliperMethod = 1;
    f->SetMode(1, 635);
    Run([&] {
        TFormSimulation* w = Open();
        TvaSpread* g = w->vaSpread11;
        EXPECT_EQ(g->GetCellText(Third, 0), u"供試体直径"_s);
        EXPECT_EQ(TickedRows(g), QList<int>{10});
        // BitBtn2 adds row 11 to the ticked row 10, and BitBtn3 clears every tick.
        Child<QPushButton>(w, "BitBtn2")->click();
        EXPECT_EQ(TickedRows(g), (QList<int>{10, 11}));
        Child<QPushButton>(w, "BitBtn3")->click();
        EXPECT_EQ(TickedRows(g), QList<int>{});

        // Edit1 clamps its count: 9 shows 5, empty, negative or non-numeric text shows 1, and 4
        // stays.
        for (auto [typed, shown] : {std::pair{"9", "5"}, {"", "1"}, {"-2", "1"}, {"x", "1"}, {"4", "4"}}) {
            w->Edit1->setText(QString::fromLatin1(typed));
            EXPECT_EQ(w->Edit1->text(), QString::fromLatin1(shown)) << typed;
        }

        // Without a name "実行" saves and generates nothing.
        UserTicks(g, 10, true);
        for (int col : {Content, Mass, Third, Voids})
            UserTypes(g, col, 10, u"5.0"_s);
        EXPECT_TRUE(w->Button1->isEnabled());
        w->ComboBox1->SetText(QString());
        // The standard group is copied so its bytes can be compared after the click. A run without
        // a name must leave it unchanged, show no message and write no .Gs1 file besides the
        // mixture's own.
        const MarshallGroup before = mixture.Data.Marshall.Groups[kMarshallStandardGroup];
        w->Button1->click();
        EXPECT_EQ(std::memcmp(&before, &mixture.Data.Marshall.Groups[kMarshallStandardGroup], sizeof before), 0);
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
        EXPECT_EQ(QDir(DataDir()).entryList({u"*.Gs1"_s}), QStringList{Name() + ".Gs1"});
        Click("BitBtn4");
    });
}

}  // namespace
