/*
 * Tests which data-entry step follows or precedes a given one, and how the functions that copy
 * values from a GozaiRecord fill a TextGrid or other record fields. Build makes a zero-filled
 * record holding only what decides whether a step is skipped: a recycled aggregate name, a
 * recycling additive name and a number of tested Marshall contents. The other tests write texts at
 * raw byte offsets with SetText. They then check either grid cells, read as Cells(column, row), or
 * record fields.
 */
#include <gtest/gtest.h>
#include <cstring>

#include "data/DataEntrySequence.h"
#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

using MixtureSamples::SetText;

namespace {

// Tested asphalt content of Marshall group j.
constexpr int kGroupContent = 28462;

// The inputs that decide whether a step is skipped: recycled aggregate, a recycling additive and
// how many Marshall groups have a tested content.
struct Mix {
    bool recycled = false;
    bool additive = false;
    int tested = 0;
};

GozaiRecord Build(const Mix& m)
{
    GozaiRecord r;
    // Zero-filling leaves every text field empty, so only what the Mix asks for counts as entered.
    std::memset(&r, 0, sizeof r);
    if (m.recycled)
        SetText(r, FileOffsets::RecycledName, 32, u"再生骨材13-0"_s);
    if (m.additive)
        SetText(r, FileOffsets::RecyclingAdditiveName, 32, u"再生用添加剤A"_s);
    for (int j = 0; j < m.tested; ++j)
        SetText(r, kGroupContent + 495 * j, 8, QString::number(4.5 + 0.5 * j));
    return r;
}
}  // namespace

class DataEntrySequenceTest : public TestEnv {};

TEST_F(DataEntrySequenceTest, StepsAfterNextAndBackFollowTheMixture)
{
    // Each case gives a step and the step expected after Next and after Back for that mixture.
    struct Case {
        Mix mix;
        int step, next, back;
    } cases[] = {
        {{}, 1, 2, 0},
        {{}, 2, 3, 1},
        // The additive dose only with recycled aggregate and an additive.
        {{true, true}, 3, 4, 2},
        {{true, false}, 3, 5, 2},
        {{false, true}, 3, 5, 2},
        {{true, true}, 5, 6, 4},
        {{true, false}, 5, 6, 3},
        {{}, 5, 6, 3},
        // The Marshall charts only with more than two tested contents.
        {{false, false, 3}, 8, 9, 7},
        {{false, false, 2}, 8, 10, 7},
        {{false, false, 3}, 10, 11, 9},
        {{false, false, 2}, 10, 11, 8},
        // The extraction only with recycled aggregate.
        {{true}, 13, 14, 12},
        {{}, 13, 15, 12},
        {{true}, 15, 16, 14},
        {{}, 15, 16, 13},
        {{}, 16, 17, 15},
    };
    for (const Case& c : cases) {
        const GozaiRecord r = Build(c.mix);
        EXPECT_EQ(StepAfterNext(c.step, r), c.next) << c.step;
        EXPECT_EQ(StepAfterBack(c.step, r), c.back) << c.step;
    }
}

TEST_F(DataEntrySequenceTest, BlankTestedContentsDoNotCount)
{
    GozaiRecord r = Build({false, false, 2});
    // A content of spaces in group 5 does not count. A real content in group 8 then raises the
    // count to 3, even with groups 2 to 7 empty.
    SetText(r, kGroupContent + 495 * 5, 8, u"   "_s);
    EXPECT_EQ(CountTestedAsphaltContents(r), 2);
    SetText(r, kGroupContent + 495 * 8, 8, u"6.0"_s);
    EXPECT_EQ(CountTestedAsphaltContents(r), 3);
}

TEST_F(DataEntrySequenceTest, ClearingTheAdditiveInputsKeepsThePenetrationStandard)
{
    GozaiRecord r = Build({true});
    // Nine 8-byte inputs, 9 bytes apart, are filled so the test can check that every one is
    // emptied.
    for (int i = 0; i < 9; ++i)
        SetText(r, 49550 + 9 * i, 8, QString::number(i + 1));
    r.SinnyudoKikaku.Set(u"40_60"_s);
    ClearRecyclingAdditiveInputs(r);
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(RecordText<8>(r, 49550 + 9 * i).IsEmpty()) << i;
    // SinnyudoKikaku lies outside the cleared inputs and keeps its value.
    EXPECT_EQ(r.SinnyudoKikaku.Str(), u"40_60"_s);
}

TEST_F(DataEntrySequenceTest, PlantGradingDashesLeadingWholePassings)
{
    GozaiRecord r = Build({});
    const char* blend[] = {"100.0", "100", "100.0", "97.2", "60.0"};
    for (int j = 0; j < 5; ++j)
        SetText(r, 44518 + 9 * j, 8, QString::fromUtf8(blend[j]));
    TextGrid g(8, 4);
    CopyPlantGrading(r, g);
    // Of the three leading passings of 100, the first two become dashes. The third, the last one
    // before a smaller value, is copied as written. "100" counts as whole just like "100.0".
    EXPECT_EQ(g.Cells(1, 3), u"-"_s);
    EXPECT_EQ(g.Cells(2, 3), u"-"_s);
    EXPECT_EQ(g.Cells(3, 3), u"100.0"_s);
    EXPECT_EQ(g.Cells(4, 3), u"97.2"_s);
    EXPECT_EQ(g.Cells(5, 3), u"60.0"_s);
    // The copy stops at the first empty text.
    EXPECT_EQ(g.Cells(6, 3), QString());
}

TEST_F(DataEntrySequenceTest, HotBinGradingsTakeARowPerNamedBin)
{
    GozaiRecord r = Build({});
    // Hot bins are 370 bytes apart: a 32-byte name, then passings from byte 46, each 9 bytes
    // apart.
    SetText(r, 40818, 32, u"1番ビン"_s);
    SetText(r, 40818 + 46, 8, u"100.0"_s);
    SetText(r, 40818 + 370 * 2, 32, u"3番ビン"_s);
    SetText(r, 40818 + 370 * 2 + 46 + 9, 8, u"45.5"_s);
    TextGrid g(5, 3);
    CopyHotBinGradings(r, g);
    // The heading row plus one row for each named bin. The unnamed second bin takes no row, so the
    // third bin lands in row 2, with its second passing in column 2.
    ASSERT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Cells(0, 1), u"1番ビン"_s);
    EXPECT_EQ(g.Cells(1, 1), u"100.0"_s);
    EXPECT_EQ(g.Cells(0, 2), u"3番ビン"_s);
    EXPECT_EQ(g.Cells(2, 2), u"45.5"_s);
}

TEST_F(DataEntrySequenceTest, MarshallResultsGoToTheirRows)
{
    GozaiRecord r = Build({false, false, 3});
    // Group 9 is the standard test and group 11 the plant test. Their ten results start 405 bytes
    // into the group, 9 bytes apart.
    const int standard = 28057 + 495 * 9, plant = 28057 + 495 * 11;
    for (int k = 0; k < 10; ++k) {
        SetText(r, standard + 405 + 9 * k, 8, QString("L%1").arg(k));
        SetText(r, plant + 405 + 9 * k, 8, QString("P%1").arg(k));
    }
    // These two values end up in column 11 of rows 2 and 3.
    SetText(r, 34987, 8, u"85.0"_s);
    SetText(r, 34996, 8, u"88.0"_s);
    // Chart point 1 was tested at the standard's content ("L0").
    SetText(r, 36837 + 153, 8, u"L0"_s);
    // Because this point's content matches the standard's, its value replaces the standard's tenth
    // result in column 10 of row 2.
    SetText(r, 36837 + 153 + 144, 8, u"2.95"_s);
    for (int k = 0; k < 6; ++k)
        SetText(r, 36630 + 9 * k, 8, QString("S%1").arg(k));
    TextGrid g(12, 4);
    // Six chart standards fill row 1 at columns 2, 5, 7, 8, 9 and 10; the other columns show
    // dashes.
    CopyChartStandards(r, g);
    CopyLabMarshallResults(r, g);
    CopyPlantMarshallResults(r, g);
    const char* row1[] = {"-", "S0", "-", "-", "S1", "-", "S2", "S3", "S4", "S5"};
    for (int c = 1; c <= 10; ++c)
        EXPECT_EQ(g.Cells(c, 1), QString::fromUtf8(row1[c - 1])) << c;
    for (int c = 1; c <= 9; ++c)
        EXPECT_EQ(g.Cells(c, 2), QString("L%1").arg(c - 1));
    EXPECT_EQ(g.Cells(10, 2), u"2.95"_s);
    for (int c = 1; c <= 10; ++c)
        EXPECT_EQ(g.Cells(c, 3), QString("P%1").arg(c - 1));
    EXPECT_EQ(g.Cells(11, 2), u"85.0"_s);
    EXPECT_EQ(g.Cells(11, 3), u"88.0"_s);
}

TEST_F(DataEntrySequenceTest, SetAsphaltContentPicksAndCopiesTheMatchingGroup)
{
    GozaiRecord r = Build({false, false, 4});  // 4.5, 5.0, 5.5, 6.0
    // The set content "5.50" matches group 2's "5.5" by value, not by text.
    SetText(r, 39592, 8, u"5.50"_s);
    const QList<int> groups = GroupsAtSetAsphaltContent(r);
    ASSERT_EQ(groups, QList<int>{2});
    SetText(r, 28057 + 495 * 2 + 100, 8, u"63.5"_s);
    CopyMarshallGroupToStandard(r, 2);
    // The whole 495-byte group is copied into standard group 9.
    EXPECT_EQ(0, std::memcmp(reinterpret_cast<char*>(&r) + 28057 + 495 * 9,
                             reinterpret_cast<char*>(&r) + 28057 + 495 * 2, 495));
    SetStandardAsphaltContents(r);
    for (int g = 9; g <= 12; ++g)
        EXPECT_EQ(RecordText<8>(r, kGroupContent + 495 * g).Str(), u"5.50"_s) << g;
    SetText(r, 39592, 8, u"7.0"_s);
    // A content that no tested group holds gives an empty list.
    EXPECT_TRUE(GroupsAtSetAsphaltContent(r).isEmpty());
}

// The set content goes into a standard or plant test unless that test holds
// specimens made at another content: those stay results of their own content.
TEST_F(DataEntrySequenceTest, TheSetContentLeavesSpecimensMadeAtAnotherContentAsTheyAre)
{
    const struct {
        const char* own;    // the group's content
        const char* flow;   // one measured value of its fourth specimen
        const char* after;  // its content after the set content 5.50
    } cases[] = {
        {"", "", "5.50"},       // an empty test
        {"6.1", "", "5.50"},    // a content without specimens
        {"5.5", "31", "5.50"},  // specimens at the same content
        {"", "31", "5.50"},     // specimens without a content, shown empty
        {"6.1", "31", "6.1"},   // specimens made at 6.1 %
        {"6.1", " ", "5.50"},   // a blank is no value
    };
    // Each case writes the same content and flow into every group from standard to plant
    // immersion. Only a real content with a non-blank specimen value keeps its own content.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.own) + "/" + c.flow);
        GozaiRecord r = Build({});
        SetText(r, 39592, 8, u"5.50"_s);
        for (int g = kMarshallStandardGroup; g <= kMarshallPlantImmersionGroup; ++g) {
            r.Marshall.Groups[g].AsphaltContent.Set(QString::fromUtf8(c.own));
            r.Marshall.Groups[g].Specimens[3].Flow.Set(QString::fromUtf8(c.flow));
        }
        SetStandardAsphaltContents(r);
        for (int g = kMarshallStandardGroup; g <= kMarshallPlantImmersionGroup; ++g)
            EXPECT_EQ(r.Marshall.Groups[g].AsphaltContent.Str(), QString::fromUtf8(c.after)) << g;
        // Cleared, a test takes the content to be made at again.
        MarshallGroup& g = r.Marshall.Groups[kMarshallStandardGroup];
        g.MeanDensity.Set("2.401");
        // Clearing empties the specimens and the mean density and sets the content the test is to
        // be made at again.
        ClearSpecimens(g, u"5.50"_s);
        EXPECT_FALSE(HoldsSpecimens(g));
        EXPECT_TRUE(g.MeanDensity.IsEmpty());
        EXPECT_EQ(g.AsphaltContent.Str(), u"5.50"_s);
    }
}

TEST_F(DataEntrySequenceTest, LabMixResultsFollowTheColumnOrder)
{
    // Recycled aggregate makes the recycled-asphalt heading meaningful.
    GozaiRecord r = Build({true});
    SetText(r, 39592, 8, u"5.8"_s);
    SetText(r, 39601, 32, u"ストアス60-80"_s);
    // The asphalt inputs: new asphalt 4.10, plus 1.25 and 0.50; the expected old-asphalt column,
    // 1.75, equals 1.25 plus 0.50.
    SetText(r, 39647, 12, u"4.10"_s);
    SetText(r, 40270, 12, u"1.25"_s);
    SetText(r, 40355, 12, u"0.50"_s);
    SetText(r, 39779, 32, u"6号砕石"_s);
    SetText(r, 39825, 12, u"30.0"_s);
    SetText(r, 39779 + 60, 32, u"砂"_s);
    SetText(r, 39825 + 60, 12, u"20.0"_s);
    SetText(r, 40198, 32, u"再生骨材13-0"_s);
    SetText(r, 40257, 12, u"25.0"_s);
    SetText(r, 39660, 32, u"石粉"_s);
    SetText(r, 39706, 12, u"5.0"_s);
    TextGrid g(9, 3);
    const char* headings[] = {"", "再生アス", "新アス", "旧アス", "6号砕石", "砂", "再生骨材13-0", "石粉"};
    for (int c = 0; c < 8; ++c)
        g.SetCells(c, 0, QString::fromUtf8(headings[c]));
    CopyLabMixResults(r, g);
    // The set content 5.8 goes under the recycled-asphalt heading, and each material's content
    // goes under its own name.
    const char* row[] = {"5.8", "4.10", "1.75", "30.0", "20.0", "25.0", "5.0"};
    for (int c = 1; c <= 7; ++c)
        EXPECT_EQ(g.Cells(c, 2), QString::fromUtf8(row[c - 1])) << c;
}

// Two new aggregates of one name: each fills its own column with its own
// content, in turn.
TEST_F(DataEntrySequenceTest, LabMixResultsOfAggregatesOfOneNameTakeTheirColumnsInTurn)
{
    GozaiRecord r = Build({});
    SetText(r, 39601, 32, u"ストアス60-80"_s);
    SetText(r, 39647, 12, u"4.10"_s);
    for (int k = 0; k < 2; ++k) {
        // The two aggregates are 60 bytes apart and share one name, so only their order tells them
        // apart.
        SetText(r, 39779 + 60 * k, 32, u"6号砕石"_s);
        SetText(r, 39825 + 60 * k, 12, k == 0 ? u"30.0"_s : u"20.0"_s);
    }
    SetText(r, 39660, 32, u"石粉"_s);
    SetText(r, 39706, 12, u"5.0"_s);
    TextGrid g(5, 3);
    const char* headings[] = {"", "新アス", "6号砕石", "6号砕石", "石粉"};
    for (int c = 0; c < 5; ++c)
        g.SetCells(c, 0, QString::fromUtf8(headings[c]));
    CopyLabMixResults(r, g);
    QStringList row;
    for (int c = 1; c <= 4; ++c)
        row << g.Cells(c, 2);
    // The first aggregate of the name fills the first matching column and the second fills the
    // next.
    EXPECT_EQ(row.join(u' ').toStdString(), "4.10 30.0 20.0 5.0");
}

TEST_F(DataEntrySequenceTest, SiteTableColumnsFromTheFinalTable)
{
    GozaiRecord r = Build({});
    SetText(r, FileOffsets::AsphaltName, 32, u"ストアス"_s);
    SetText(r, FileOffsets::StonePowderName, 32, u"石粉"_s);
    auto row = [&](int k, const char* name, const char* first) {
        // Site-table rows are 98 bytes apart: a 32-byte name, then five 12-byte values from byte
        // 33, each 13 bytes apart.
        SetText(r, 46457 + 98 * k, 32, QString::fromUtf8(name));
        for (int v = 0; v < 5; ++v)
            SetText(r, 46457 + 98 * k + 33 + 13 * v, 12, QString("%1%2").arg(first).arg(v));
    };
    row(0, "石粉", "s");
    row(1, "ストアス", "a");
    TextGrid g(3, 6);
    // Two rows are copied, and the grid is reduced to three columns: the heading column plus one
    // for each row.
    EXPECT_EQ(CopySiteTable(r, g), 2);
    EXPECT_EQ(g.ColCount(), 3);
    // The asphalt takes column 1, under a fixed heading instead of its name, even though the table
    // lists it second.
    EXPECT_EQ(g.Cells(1, 0), u"新アスファルト"_s);
    // The asphalt column's first value row stays empty although "a0" was written.
    EXPECT_EQ(g.Cells(1, 1), QString());
    // Without recycled aggregate the asphalt leaves out its second value.
    EXPECT_EQ(g.Cells(1, 2), QString());
    EXPECT_EQ(g.Cells(1, 3), u"a2"_s);
    EXPECT_EQ(g.Cells(2, 0), u"石粉"_s);
    // The stone powder's values fill rows 1 to 5 of column 2 in order.
    EXPECT_EQ(g.Cells(2, 1), u"s0"_s);
    EXPECT_EQ(g.Cells(2, 5), u"s4"_s);
}
