/*
 * Checks the extraction step. SieveLabels picks its labels from the grading standard and the
 * value1 setting. Load and Store move the asphalt content, passings, labels, targets and
 * penetration between the record and a TextGrid. A stored result's content is compared with the
 * trial mix's content of now. Before each test the fixture zeroes the record and then fills it
 * with the sample mixture, so every field the sample leaves alone reads as empty.
 */
#include <gtest/gtest.h>
#include <cstring>

#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/SikenneriChusyutu.h"
#include "foundation/Conv.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

using namespace ChusyutuGrid;

namespace {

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
        EXPECT_EQ(off[i], QString::fromUtf8(expected[i])) << i;

    // The "-" sieves take part with value1 on; the later ones move right.
    WriteRegString("value1", "true");
    const QStringList on = SikenneriChusyutu::SieveLabels(r);
    // With value1 on, the list grows by exactly the dash sieves, each shown under its own column
    // heading.
    EXPECT_EQ(on.size(), off.size() + int(std::size(MixtureSamples::kDashSieves)));
    for (int sieve : MixtureSamples::kDashSieves)
        EXPECT_TRUE(on.contains(SieveColumnHeading(sieve))) << sieve;
    EXPECT_EQ(on.last(), off.last());
}

TEST_F(SikenneriChusyutuTest, LoadShowsEighteenPassingsWithTheSiteMixTarget)
{
    r.ChusyutuAsRyo.Set(u"5.31"_s);
    r.ChusyutuSinnyudo.Set(u"42"_s);
    for (int i = 0; i < SieveCount; ++i)
        r.ChusyutuRyudo[i].Set(QString::number(100 - i));
    // Targets are read from offsets 9 apart, one per sieve: 44680 holds the first sieve's target
    // and 44680 + 9 × 17 the eighteenth's.
    RecordText<8>(r, 44680).Set(u"98.5"_s);
    RecordText<8>(r, 44680 + 9 * 17).Set(u"-"_s);
    TextGrid g(Cols, Rows);
    g.SetCells(LastSieve, ValueRow, u"old"_s);
    QString pen;
    // Column 19 shows the eighteenth passing, 100 − 17 = 83, with its target "-", and pen receives
    // the stored penetration.
    SikenneriChusyutu::Load(r, g, pen);
    EXPECT_EQ(g.Cells(AsphaltCol, ValueRow), u"5.31"_s);
    EXPECT_EQ(g.Cells(FirstSieve, ValueRow), u"100"_s);
    EXPECT_EQ(g.Cells(FirstSieve, TargetRow), u"98.5"_s);
    EXPECT_EQ(g.Cells(19, ValueRow), u"83"_s);
    EXPECT_EQ(g.Cells(19, TargetRow), u"-"_s);
    // The nineteenth stored passing is not shown again.
    EXPECT_EQ(g.Cells(LastSieve, ValueRow), u"old"_s);
    EXPECT_EQ(pen, u"42"_s);
}

TEST_F(SikenneriChusyutuTest, StoreKeepsTextsAsTypedAndEmptiesHiddenColumns)
{
    r.ChusyutuLabel[2].Set(u"4.75"_s);
    r.ChusyutuRyudo[2].Set(u"55"_s);
    TextGrid g(Cols, Rows);
    g.SetCells(AsphaltCol, ValueRow, u"約5.3"_s);
    for (int c = FirstSieve; c <= LastSieve; ++c) {
        g.SetCells(c, LabelRow, QString::number(c));
        g.SetCells(c, ValueRow, u"x"_s + QString::number(c));
    }
    // Sixteen digits, longer than the record field, so Store must cut the text.
    g.SetCells(FirstSieve, ValueRow, u"1234567890123456"_s);
    QList<bool> hidden(SieveCount, false);
    hidden[2] = true;  // a hidden column in the middle: its cells are ignored
    // Index 2 and every index from 10 on are hidden, so their slots must end empty, including the
    // 4.75 and 55 set above for index 2.
    for (int i = 10; i < SieveCount; ++i)
        hidden[i] = true;
    SikenneriChusyutu::Store(r, g, hidden, u"不明"_s);
    EXPECT_EQ(r.ChusyutuAsRyo.Str(), u"約5.3"_s);
    EXPECT_EQ(r.ChusyutuRyudo[0].Str(), u"123456789012"_s);  // cut to the field
    // Columns map to slots by position without closing gaps: column 3 goes to slot 1, and slot 9
    // takes column 11 even though slot 2 is hidden.
    EXPECT_EQ(r.ChusyutuLabel[1].Str(), u"3"_s);
    EXPECT_EQ(r.ChusyutuRyudo[1].Str(), u"x3"_s);
    for (int i : {2, 10, 18}) {
        EXPECT_TRUE(r.ChusyutuLabel[i].IsEmpty()) << i;
        EXPECT_TRUE(r.ChusyutuRyudo[i].IsEmpty()) << i;
    }
    EXPECT_EQ(r.ChusyutuLabel[9].Str(), u"11"_s);
    EXPECT_EQ(r.ChusyutuSinnyudo.Str(), u"不明"_s);
}

// Which content a stored result was measured at, against the trial mix's of
// now (the laboratory's set content while the site mix table's new asphalt
// is as designed, here with no site mix table made).
TEST_F(SikenneriChusyutuTest, AResultIsFromAnotherContentOnlyWhenItsContentIsKnownAndDiffers)
{
    using SikenneriChusyutu::MeasuredAtOtherContent;
    // The content of now is this laboratory set content, 6.2.
    r.LabMix.SetAsphaltContent.Set(u"6.2"_s);
    const struct {
        const char* name;
        const char* result;  // the extracted content stored
        const char* kept;    // the site mix table's spare field
        const char* plant;   // the plant tests' content, with specimens
        const char* told;
    } cases[] = {
        {"kept at another content", "5.85", "AS=5.9", "", "5.9"},
        {"kept at the content of now", "5.85", "AS=6.20", "", ""},
        {"no result stored", "", "AS=5.9", "", ""},
        {"a text of another program", "5.85", "5.9", "", ""},
        {"blanks around the kept content", "5.85", "AS= 5.9 ", "", "5.9"},
        {"a kept text that is no number", "5.85", "AS=abc", "", ""},
        {"a kept text that is no number: the plant tests' content", "5.85", "AS=5,9", "5.9", "5.9"},
        {"an empty mark: the plant tests' content", "5.85", "AS=", "5.9", "5.9"},
        {"kept without it: the plant tests' content", "5.85", "", "5.9", "5.9"},
        {"the mark before the plant tests", "5.85", "AS=6.2", "5.9", ""},
        {"nothing known", "5.85", "", "", ""},
    };
    // Each case overwrites all inputs, so none depends on the one before. A kept text counts only
    // as "AS=" followed by a number, blanks trimmed, and 6.20 equals 6.2 as a number, so it tells
    // nothing. "AS=5,9", an empty mark or no mark fall back to the plant tests' content, while a
    // valid mark equal to the content of now hides the plant content. With no result stored
    // nothing is told.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r.ChusyutuAsRyo.Set(QString::fromUtf8(c.result));
        r.SiteTables[0].Reserved.Set(QString::fromUtf8(c.kept));
        MarshallGroup& plant = r.Marshall.Groups[kMarshallPlantStandardGroup];
        plant.AsphaltContent.Set(QString::fromUtf8(c.plant));
        // A thickness is set only when a plant content is given, so the plant group has a specimen
        // exactly in those cases.
        plant.Specimens[0].Thickness.Set(*c.plant ? u"6.35"_s : QString());
        EXPECT_EQ(MeasuredAtOtherContent(r), QString::fromUtf8(c.told));
    }

    // Kept with a result, forgotten without one.
    SikenneriChusyutu::KeepMeasuredContent(r, u"6.2"_s);
    EXPECT_EQ(r.SiteTables[0].Reserved.Str(), u"AS=6.2"_s);
    r.ChusyutuAsRyo.Clear();
    SikenneriChusyutu::KeepMeasuredContent(r, u"6.2"_s);
    EXPECT_TRUE(r.SiteTables[0].Reserved.IsEmpty());
}
