/*
 * Tests the simulation window TFormGHSimulation opened from the site mix test form
 * TFormGenbaHaigoSiken. The fixture clears the fifth bin's name, so the plant has four bins, and
 * clears the scripted draws and queued messages. The tests check that Button3 needs developer
 * mode, that names and ranges longer than their record fields are cut or refused, and that a run
 * draws one passing per ranged sieve of each shown bin from SimRandom, writes it to both the grid
 * and the record, and saves the set.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "design/gui/FormGenbaHaigoSiken.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/Registry.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "simulation/GHSimulation.h"
#include "simulation/SimRandom.h"
#include "simulation/gui/FormGHSimulation.h"
#include "tests/support/gui/SampleStepFixture.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeOverLimit.h"

using namespace Qt::StringLiterals;

namespace {

// Settings grid: bins 1 to 6 in columns 2 to 7, sieve s in row s + 2.
constexpr int SieveRow(int sieve)
{
    // For example, SieveRow(18), the 75μ sieve, is grid row 20.
    return sieve + 2;
}

// The sample mixture with a plant of four bins; the site mix test lists the
// used sieves 19.0 (sieve 8) to 75μ (sieve 18), coarsest in its row 3.
class FormGHSimulationTest : public SampleStepFixture<TFormGenbaHaigoSiken> {
protected:
    void SetUp() override
    {
        SampleStepFixture::SetUp();
        SimRandom::ClearScript();
        MessageScript::Reset();
        mixture.Data.PlantData.BinName[4].Clear();
        FormGenbaHaigoSiken = new TFormGenbaHaigoSiken;
        f = FormGenbaHaigoSiken;
    }
    void TearDown() override
    {
        SimRandom::ClearScript();
        SampleStepFixture::TearDown();
    }
    static void DeveloperMode(bool on)
    {
        Registry::Write(Registry::kDeveloperKey, "Zadidur", on ? kDefaultDeveloperAccessCode : "");
    }
    // Site grid rows 3 to 10 hold the used sieves from 19.0 down; the default eight rows cover
    // them from the top.
    QStringList SitePassings(int siteCol, int rows = 8)
    {
        QStringList l;
        for (int row = 3; row < 3 + rows; ++row)
            l << f->vaSpread11->GetCellText(siteCol, row);
        return l;
    }
    QStringList RecordPassings(int bin, int rows = 8)
    {
        QStringList l;
        for (int i = 0; i < rows; ++i)
            l << mixture.Data.SiteMixTestBlock.HotBin[bin].Passing[i].Str();
        return l;
    }
};

TEST_F(FormGHSimulationTest, TheButtonNeedsTheDeveloperMode)
{
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        DeveloperMode(on);
        Run([&] {
            auto* button = Child<QPushButton>(f, "Button3");
            EXPECT_EQ(button->isVisible(), on);
            EXPECT_EQ(button->text(), u"シミュレーション"_s);
            if (!on) {
                button->click();
                // With developer mode off the hidden button opens no window.
                EXPECT_EQ(FormGHSimulation, nullptr);
            }
            Click("BitBtn1");
        });
    }
}

// A set or bin name or a range longer than its field does not go in, so the
// set keeps what the window shows; nor does a character of the set's name
// that its file cannot hold.
TEST_F(FormGHSimulationTest, ANameOrRangeLongerThanItsFieldDoesNotGoIn)
{
    DeveloperMode(true);
    Run([&] {
        Click("Button3");
        TFormGHSimulation* w = FormGHSimulation;
        ASSERT_NE(w, nullptr);
        TvaSpread* g = w->vaSpread11;
        const int name = kFieldBytes<decltype(GHSimBinRecord::Name)>;
        const int range = kFieldBytes<decltype(GHSimBinRecord::Range)>;
        // Each 粒 takes two bytes of the name field, so one character beyond half the field's bytes
        // is cut.
        EXPECT_EQ(TypeThrough(g, 2, TFormGHSimulation::kNameRow, QString(name / 2 + 1, u'粒')),
                  QString(name / 2, u'粒'));
        EXPECT_EQ(TypeThrough(g, 2, SieveRow(9), QString(range + 1, u'9')), QString(range, u'9'));
        // In column 3 an over-long range is refused whole instead of being cut.
        EXPECT_TRUE(RefusesWhole(g, 3, SieveRow(9), QString(range + 1, u'9')));
        ExpectUnstorableCellEntriesRefused(g, 3, TFormGHSimulation::kNameRow);
        const int set = kFieldBytes<decltype(GHSimulationRecord::Name)>;
        EXPECT_EQ(TypeThrough(w->ComboBox1->lineEdit(), 0, 0, QString(set + 1, u's')), QString(set, u's'));
        ExpectUnstorableCharactersRefused(w->ComboBox1->lineEdit());
        w->close();
        Click("BitBtn1");
    });
}

TEST_F(FormGHSimulationTest, RunFillsTheSiteMixTestWithinTheRangesOfTheNamedBins)
{
    DeveloperMode(true);
    Run([&] {
        Click("Button3");
        TFormGHSimulation* w = FormGHSimulation;
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        TvaSpread* g = w->vaSpread11;
        EXPECT_EQ(w->windowTitle(), u"シミュレーションの設定フォーム２"_s);
        // The mixture's own set, created empty at the first opening.
        EXPECT_EQ(w->ComboBox1->Text(), Name());
        EXPECT_TRUE(QFile::exists(DataFile(Name() + ".Gs2")));
        EXPECT_EQ(g->GetCellText(1, 2), u"ﾌﾙｲ/ﾋﾞﾝ"_s);
        EXPECT_EQ(g->GetCellText(1, SieveRow(18)), u"0.075"_s);
        EXPECT_EQ(g->GetCellText(1, 21), u"受皿"_s);
        // Row 1 reads 1 in the columns of shown bins (2 and 5) and 0 for bins 5 and 6, whose
        // columns are hidden.
        EXPECT_EQ((QStringList{g->GetCellText(2, 1), g->GetCellText(5, 1), g->GetCellText(6, 1), g->GetCellText(7, 1)}),
                  (QStringList{"1", "1", "0", "0"}));
        EXPECT_EQ(g->GetCellText(2, 2), u"1番ビン"_s);
        EXPECT_FALSE(g->ColHidden(5));
        EXPECT_TRUE(g->ColHidden(6));
        EXPECT_TRUE(g->ColHidden(7));
        EXPECT_TRUE(g->RowHidden(SieveRow(1)));
        EXPECT_FALSE(g->RowHidden(SieveRow(8)));

        g->SetCellText(2, SieveRow(8), u"100_100"_s);
        g->SetCellText(2, SieveRow(9), u"90_100"_s);
        g->SetCellText(2, SieveRow(18), u"2_6"_s);
        // A hidden bin's range is never drawn from.
        g->SetCellText(6, SieveRow(8), u"50_60"_s);
        // Bins 1 and 2 get a value in the coarsest row so the run's overwriting or clearing shows.
        for (int col : {3, 4})
            f->vaSpread11->SetCellText(col, 3, u"88.0"_s);

        // An empty name box: nothing at all.
        const GozaiRecord before = mixture.Data;
        w->ComboBox1->SetText(QString());
        SimRandom::Script({0.0, 0.5, 0.25});
        Child<QPushButton>(w, "Button1")->click();
        // No draw was taken, the record is byte-identical, and the grid keeps 88.0.
        EXPECT_EQ(SimRandom::ScriptLeft(), 3);
        EXPECT_EQ(std::memcmp(&before, &mixture.Data, sizeof before), 0);
        EXPECT_EQ(f->vaSpread11->GetCellText(3, 3), u"88.0"_s);

        w->ComboBox1->SetText(u"試験1"_s);
        // Three draws against the ranges above: 100_100 with 0.0 gives 100.0, 90_100 with 0.5
        // gives 95.0, 2_6 with 0.25 gives 3.0; sieves without a range stay empty.
        Child<QPushButton>(w, "Button1")->click();
        EXPECT_EQ(SimRandom::ScriptLeft(), 0);
        EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
        const QStringList bin1 = {"100.0", "95.0", "", "", "", "", "", "3.0"};
        EXPECT_EQ(SitePassings(3), bin1);
        EXPECT_EQ(RecordPassings(0), bin1);
        // Bin 2 has no ranges, so its 88.0 is cleared.
        EXPECT_EQ(SitePassings(4), QStringList(8, QString()));
        // Record column 5 is the material after the four bins: its passings stay.
        const QStringList fifth = RecordPassings(4);
        EXPECT_EQ(std::memcmp(&before.SiteMixTestBlock.HotBin[4], &mixture.Data.SiteMixTestBlock.HotBin[4],
                              sizeof(HotBinRecord)),
                  0);
        // Site column 7 shows that fifth record column unchanged.
        EXPECT_EQ(SitePassings(7), fifth);
        EXPECT_EQ(mixture.Data.SiteMixTestBlock.SimulationName.Str(), u"試験1"_s);
        EXPECT_TRUE(QFile::exists(DataFile(u"試験1.Gs2"_s)));
        EXPECT_TRUE(w->isVisible());
        SaveShot(w, u"FormGHSimulation"_s);
        SaveShot(f, u"FormGenbaHaigoSiken_simulated"_s);

        TGHSimulation stored;
        stored.LoadOrCreate(u"試験1"_s, mixture.Data);
        // Range index is the sieve number minus one: sieve 9, typed in row SieveRow(9), is stored
        // in Range[8].
        EXPECT_EQ(stored.Data.Bin[0].Range[8].Str(), u"90_100"_s);
        // Bin 4 keeps its default name although no range was typed for it.
        EXPECT_EQ(stored.Data.Bin[3].Name.Str(), u"4番ビン"_s);
        // The gradings the run filled in are dropped when the user says so.
        MessageScript::Queue(mrYes);
        Click("BitBtn1");
    });
}

}  // namespace
