/*
 * Checks TGHSimulation's ".Gs2" sets: byte-exact saving and loading, Clear keeping only the bin
 * names, Delete asking first, short files being rejected, and a missing set falling back to the
 * mixture's own. It also checks FillSimulatedHotBins, which draws hot-bin passings from each
 * sieve's range for the sieves the site mix test lists. The fixture sets the mixture name used for
 * fallback files and clears the random script around each test.
 */
#include <gtest/gtest.h>
#include <QByteArray>
#include <QFile>
#include <cstring>

#include "data/GHSimSettings.h"
#include "data/Gozai.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "simulation/GHSimulation.h"
#include "simulation/SimRandom.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {

QByteArray Bytes(const GHSimulationRecord& s)
{
    return QByteArray(reinterpret_cast<const char*>(&s), sizeof s);
}

class GHSimulationTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        SimRandom::ClearScript();
        MessageScript::Reset();
        r.MixtureName.Set(u"密粒13"_s);
    }
    void TearDown() override
    {
        SimRandom::ClearScript();
        TestEnv::TearDown();
    }
    GozaiRecord r{};
    TGHSimulation sim;
};

TEST_F(GHSimulationTest, SetsRoundTripWholeAndDeleteAsks)
{
    // A patterned record of the full size, so any byte lost or moved in a round trip shows up.
    const QByteArray known = GozaiBuilder::PatternBytes(kGHSimulationSize, 5);
    std::memcpy(&sim.Data, known.constData(), kGHSimulationSize);
    ASSERT_TRUE(sim.Save(u"夏用"_s));
    EXPECT_EQ(GozaiBuilder::ReadFile(DataFile(u"夏用.Gs2"_s)), known);

    TGHSimulation other;
    other.LoadOrCreate(u"夏用"_s, r);
    EXPECT_EQ(Bytes(other.Data), known);
    EXPECT_EQ(TGHSimulation::ListNames(), QStringList{u"夏用"_s});
    // An empty name is refused.
    EXPECT_FALSE(sim.Save(QString()));

    // Clear keeps the bin names only.
    sim.Data.Bin[2].Name.Set(u"3番ビン"_s);
    sim.Data.Bin[2].Range[4].Set(u"10_20"_s);
    sim.Clear();
    EXPECT_TRUE(sim.Data.Name.IsEmpty());
    EXPECT_TRUE(sim.Data.Bin[2].Range[4].IsEmpty());
    EXPECT_EQ(sim.Data.Bin[2].Name.Str(), u"3番ビン"_s);

    // No keeps the file; Yes deletes it after showing the confirmation text.
    MessageScript::Queue(mrNo);
    sim.Delete(u"夏用"_s);
    EXPECT_TRUE(QFile::exists(DataFile(u"夏用.Gs2"_s)));
    MessageScript::Queue(mrYes);
    sim.Delete(u"夏用"_s);
    EXPECT_EQ(MessageScript::ShownTexts().last(), u"設定データ 夏用 が失われます。本当に削除しますか？"_s);
    EXPECT_FALSE(QFile::exists(DataFile(u"夏用.Gs2"_s)));
}

TEST_F(GHSimulationTest, AShortSetIsReportedAndChangesNothing)
{
    // A file one byte short throws EInOutError; memory and the file stay as they were.
    GozaiBuilder::WriteFile(DataFile(u"短い.Gs2"_s), QByteArray(kGHSimulationSize - 1, 'a'));
    sim.Data.Bin[0].Range[0].Set(u"1_2"_s);
    const QByteArray before = Bytes(sim.Data);
    EXPECT_THROW(sim.LoadOrCreate(u"短い"_s, r), EInOutError);
    EXPECT_EQ(Bytes(sim.Data), before);
    EXPECT_EQ(GozaiBuilder::ReadFile(DataFile(u"短い.Gs2"_s)).size(), kGHSimulationSize - 1);
}

TEST_F(GHSimulationTest, AMissingSetFallsBackToTheMixturesOwnWithoutOverwritingIt)
{
    // These values are lost: the fallback record is empty except for its name, bin names included,
    // unlike Clear.
    sim.Data.Bin[1].Name.Set(u"2番ビン"_s);
    sim.Data.Bin[1].Range[3].Set(u"10_20"_s);
    sim.LoadOrCreate(u"無い"_s, r);
    const QString own = DataFile(u"密粒13.Gs2"_s);
    ASSERT_TRUE(QFile::exists(own));
    EXPECT_FALSE(QFile::exists(DataFile(u"無い.Gs2"_s)));
    GHSimulationRecord empty{};
    empty.Name.Set(u"密粒13"_s);
    EXPECT_EQ(Bytes(sim.Data), Bytes(empty));
    EXPECT_EQ(GozaiBuilder::ReadFile(own), Bytes(empty));

    // Once the mixture's set exists, it is loaded and not replaced.
    sim.Data.Bin[0].Range[7].Set(u"95_100"_s);
    ASSERT_TRUE(sim.Save(u"密粒13"_s));
    TGHSimulation again;
    again.LoadOrCreate(u"無い"_s, r);
    EXPECT_EQ(again.Data.Bin[0].Range[7].Str(), u"95_100"_s);
    EXPECT_EQ(GozaiBuilder::ReadFile(own), Bytes(sim.Data));
}

// The site mix test lists five of the eighteen sieves: 19.0, 13.2, 4.75,
// 0.600 and 0.075 (sieves 8, 9, 11, 14 and 18).
TEST_F(GHSimulationTest, FillDrawsWithinTheRangesRowBySiteRow)
{
    const QStringList labels = {u"19.0"_s, u"13.2"_s, u"4.75"_s, u"600μ"_s, u"75μ"_s};
    GHSimulationRecord s{};
    // Bin 1: every sieve s ranges from s to s + 10.
    for (int sieve = 1; sieve <= kGHSimSieves; ++sieve)
        s.Bin[0].Range[sieve - 1].Set(u"%1_%2"_s.arg(sieve).arg(sieve + 10));
    // Bin 3 is not enabled; bin 4 has one range with one bound.
    s.Bin[2].Range[7].Set(u"0_10"_s);
    // Bin 4: "100_100" always gives 100.0 and still takes one draw. "_50" has one bound, so that
    // row is refused and the rows after it stay empty.
    s.Bin[3].Range[7].Set(u"100_100"_s);
    s.Bin[3].Range[8].Set(u"_50"_s);
    SiteMixTestBlockRecord& block = r.SiteMixTestBlock;
    // The ratio is not touched by the fill.
    block.HotBin[0].Ratio.Set(u"20.0"_s);
    // Preset passings reveal which bins are overwritten and which are left alone.
    for (int b : {1, 2, 3, 4})
        for (int row = 0; row < 5; ++row)
            block.HotBin[b].Passing[row].Set(u"77.0"_s);

    // Five draws for bin 1 and one for bin 4's fixed range; the script must end empty.
    SimRandom::Script({0.25, 0.5, 0.0, 0.99, 0.12, 0.7});
    // Bins 1, 2 and 4 are enabled. Bin 2 has no ranges, so its rows are emptied; bins 3 and 5 keep
    // their 77.0.
    const bool enabled[kGHSimBins] = {true, true, false, true, false, false};
    const HotBinFillResult result = FillSimulatedHotBins(r, s, enabled, labels);

    EXPECT_EQ(SimRandom::ScriptLeft(), 0);
    auto passings = [&](int b) {
        QStringList l;
        for (int row = 0; row < 5; ++row)
            l << block.HotBin[b].Passing[row].Str();
        return l;
    };
    // 8 + 0.25 x 10, 9 + 0.5 x 10, 11, 14 + 9.9, 18 + 1.2: no range of a
    // sieve missing from the rows is drawn from or shifts a later row.
    EXPECT_EQ(passings(0), (QStringList{"10.5", "14.0", "11.0", "23.9", "19.2"}));
    EXPECT_EQ(block.HotBin[0].Ratio.Str(), u"20.0"_s);
    EXPECT_EQ(passings(1), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(passings(2), (QStringList{"77.0", "77.0", "77.0", "77.0", "77.0"}));
    EXPECT_EQ(passings(3), (QStringList{"100.0", "", "", "", ""}));
    EXPECT_EQ(passings(4), (QStringList{"77.0", "77.0", "77.0", "77.0", "77.0"}));
    // One refusal, naming bin 4 and the 13.2 sieve.
    ASSERT_EQ(result.refused.size(), 1);
    EXPECT_TRUE(result.refused[0].contains(u"4番ビン"_s));
    EXPECT_TRUE(result.refused[0].contains(u"13.2"_s));
}

}  // namespace
