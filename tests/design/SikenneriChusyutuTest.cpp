#include <gtest/gtest.h>
#include <cstring>

#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/SikenneriChusyutu.h"
#include "foundation/Conv.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/TestEnv.h"

using namespace ChusyutuGrid;

namespace {
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

class SikenneriChusyutuTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        std::memset(&r, 0, sizeof r);
        MixtureSamples::FillSampleMixture(r);
    }
    GozaiRecord r;
};
}  // namespace

TEST_F(SikenneriChusyutuTest, SieveLabelsFollowTheGradingStandardAndValue1)
{
    WriteRegString("value1", "false");
    const QStringList off = SikenneriChusyutu::SieveLabels(r);
    const char* expected[] = {"19.0", "13.2", "4.75", "2.36", "600μ", "300μ", "150μ", "75μ"};
    ASSERT_EQ(off.size(), int(std::size(expected)));
    for (int i = 0; i < off.size(); ++i)
        EXPECT_EQ(off[i], U(expected[i])) << i;

    // The "-" sieves take part with value1 on; the later ones move right.
    WriteRegString("value1", "true");
    const QStringList on = SikenneriChusyutu::SieveLabels(r);
    EXPECT_EQ(on.size(), off.size() + int(std::size(MixtureSamples::kDashSieves)));
    for (int sieve : MixtureSamples::kDashSieves)
        EXPECT_TRUE(on.contains(SieveColumnHeading(sieve))) << sieve;
    EXPECT_EQ(on.last(), off.last());
}

TEST_F(SikenneriChusyutuTest, LoadShowsEighteenPassingsWithTheSiteMixTarget)
{
    r.ChusyutuAsRyo.Set(U("5.31"));
    r.ChusyutuSinnyudo.Set(U("42"));
    for (int i = 0; i < SieveCount; ++i)
        r.ChusyutuRyudo[i].Set(QString::number(100 - i));
    RecordText<8>(r, 44680).Set(U("98.5"));
    RecordText<8>(r, 44680 + 9 * 17).Set(U("-"));
    TextGrid g(Cols, Rows);
    g.SetCells(LastSieve, ValueRow, U("old"));
    QString pen;
    SikenneriChusyutu::Load(r, g, pen);
    EXPECT_EQ(g.Cells(AsphaltCol, ValueRow), U("5.31"));
    EXPECT_EQ(g.Cells(FirstSieve, ValueRow), U("100"));
    EXPECT_EQ(g.Cells(FirstSieve, TargetRow), U("98.5"));
    EXPECT_EQ(g.Cells(19, ValueRow), U("83"));
    EXPECT_EQ(g.Cells(19, TargetRow), U("-"));
    // The nineteenth stored passing is not shown again.
    EXPECT_EQ(g.Cells(LastSieve, ValueRow), U("old"));
    EXPECT_EQ(pen, U("42"));
}

TEST_F(SikenneriChusyutuTest, StoreKeepsTextsAsTypedAndEmptiesHiddenColumns)
{
    r.ChusyutuLabel[2].Set(U("4.75"));
    r.ChusyutuRyudo[2].Set(U("55"));
    TextGrid g(Cols, Rows);
    g.SetCells(AsphaltCol, ValueRow, U("約5.3"));
    for (int c = FirstSieve; c <= LastSieve; ++c) {
        g.SetCells(c, LabelRow, QString::number(c));
        g.SetCells(c, ValueRow, U("x") + QString::number(c));
    }
    g.SetCells(FirstSieve, ValueRow, U("1234567890123456"));
    QList<bool> hidden(SieveCount, false);
    hidden[2] = true;  // a hidden column in the middle: its cells are ignored
    for (int i = 10; i < SieveCount; ++i)
        hidden[i] = true;
    SikenneriChusyutu::Store(r, g, hidden, U("不明"));
    EXPECT_EQ(r.ChusyutuAsRyo.Str(), U("約5.3"));
    EXPECT_EQ(r.ChusyutuRyudo[0].Str(), U("123456789012"));  // cut to the field
    EXPECT_EQ(r.ChusyutuLabel[1].Str(), U("3"));
    EXPECT_EQ(r.ChusyutuRyudo[1].Str(), U("x3"));
    for (int i : {2, 10, 18}) {
        EXPECT_TRUE(r.ChusyutuLabel[i].IsEmpty()) << i;
        EXPECT_TRUE(r.ChusyutuRyudo[i].IsEmpty()) << i;
    }
    EXPECT_EQ(r.ChusyutuLabel[9].Str(), U("11"));
    EXPECT_EQ(r.ChusyutuSinnyudo.Str(), U("不明"));
}
