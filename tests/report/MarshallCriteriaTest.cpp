#include <gtest/gtest.h>

#include "design/MarshallCharts.h"
#include "foundation/Conv.h"
#include "report/MarshallCriteria.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/ReportFixture.h"

using namespace Qt::StringLiterals;

namespace {

using MarshallCriteriaTest = ReportTestEnv;

// Chart block offsets of the ".Goz" file: the standards, and the point and
// marker records of 153 bytes (property offsets within a point: density 81,
// voids 99, saturation 117, stability 126, flow 135, S/F 144).
constexpr int kStandards = 36630;
constexpr int kPoints = 36837;
constexpr int kMarkers = 38214;

TEST(CriterionText, ShownInTheChartsFormat)
{
    const struct {
        const char* criterion;
        int chart;
        const char* shown;
    } cases[] = {
        {"2.300_2.400", 0, "2.300～2.400"},
        {"2.3_2.4", 0, "2.300～2.400"},
        {"3_6", 1, "3.0～6.0"},
        {"3.0_", 1, "3.0以上"},
        {"_6.0", 1, "6.0以下"},
        {"4.90", 3, "4.90"},  // a single value stays as typed
        {"20_40", 4, "20～40"},
        {"-", 1, "-"},
        {"", 2, "-"},
        {"abc", 2, "-"},  // no bound can be read
        {"  ", 2, "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CriterionText(QString::fromUtf8(c.criterion), c.chart), QString::fromUtf8(c.shown)) << c.criterion;
}

TEST(MeetsRange, BoundsCountAsMet)
{
    const struct {
        const char* criterion;
        double v;
        bool met;
    } cases[] = {
        {"2.300_2.400", 2.300, true},
        {"2.300_2.400", 2.400, true},
        {"2.300_2.400", 2.35, true},
        {"2.300_2.400", 2.299, false},
        {"2.300_2.400", 2.401, false},
        {"3.0_", 1e6, true},
        {"3.0_", 2.99, false},
        {"_6.0", -5, true},
        {"_6.0", 6.01, false},
        {"4.90", 4.90, true},
        {"4.90", 4.91, false},
        {"-", 0, false},
        {"", 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeetsRange(QString::fromUtf8(c.criterion), c.v), c.met) << c.criterion << " " << c.v;
}

TEST_F(MarshallCriteriaTest, MarkersDecideAtTheFirstAndLastContent)
{
    GozaiRecord& r = R();
    ReportSamples::FillMarshallSteps(r, false, 3);
    // Saturation 63.5 / 71.2 / 77.4 against 70_85: out at the first, in at the last.
    EXPECT_FALSE(MeetsCriterion(r, 2));
    EXPECT_TRUE(MeetsCriterionAtLast(r, 2));
    EXPECT_TRUE(MeetsCriterion(r, 1));
    EXPECT_FALSE(MeetsCriterion(r, 0)) << "no density criterion";
    EXPECT_FALSE(MeetsCriterion(r, 5)) << "S/F criterion \"-\"";
    EXPECT_FALSE(MeetsAllCriteria(r));
    EXPECT_TRUE(MeetsAllCriteriaAtLast(r));

    // A marker moved on the chart decides, not the measured point: the
    // saturation marker of the first content dragged to 70.0 (the bound).
    RecordText<8>(r, kMarkers + 153 * 0 + 117).Set("70.0");
    EXPECT_TRUE(MeetsCriterion(r, 2));
    EXPECT_TRUE(MeetsAllCriteria(r));
    RecordText<8>(r, kMarkers + 117).Set("69.9");
    EXPECT_FALSE(MeetsCriterion(r, 2));

    // The last point is the last tested content of the asphalt-amount step.
    RecordText<8>(r, kMarkers + 153 * 2 + 99).Set("6.1");
    EXPECT_FALSE(MeetsCriterionAtLast(r, 1));
    EXPECT_FALSE(MeetsAllCriteriaAtLast(r));

    // S/F reads the stored S/F of the content; with its criterion set it counts.
    RecordText<8>(r, kStandards + 9 * 5).Set("0.30_");
    RecordText<8>(r, kPoints + 144).Set("0.37");
    EXPECT_TRUE(MeetsCriterion(r, 5));
    RecordText<8>(r, kPoints + 144).Set("0.29");
    EXPECT_FALSE(MeetsCriterion(r, 5));
    EXPECT_FALSE(MeetsAllCriteria(r));
}

TEST_F(MarshallCriteriaTest, NoCriterionAtAllMeetsAll)
{
    GozaiRecord& r = R();
    ReportSamples::FillMarshallSteps(r, false, 3);
    for (int k = 0; k < kMarshallCharts; ++k)
        r.MarshallChart.Standards[k].Set(k % 2 ? u"-"_s : QString());
    EXPECT_TRUE(MeetsAllCriteria(r));
    EXPECT_TRUE(MeetsAllCriteriaAtLast(r));
    for (int k = 0; k < kMarshallCharts; ++k)
        EXPECT_FALSE(MeetsCriterion(r, k)) << k;
}

TEST(RangeBarSpan, BoundsOnTheContentAxis)
{
    const std::vector<double> even = {4.5, 5.0, 5.5};  // 1.5 cm apart from 1.5 cm
    const struct {
        std::vector<double> ac;
        const char* lo;
        const char* hi;
        double start, end;
    } cases[] = {
        {even, "4.8", "5.3", 2.4, 3.9},
        {even, "4.5", "5.5", 1.5, 4.5},
        {even, "4.3", "5.6", 0.9, 4.8},              // outside the tested contents: on the line
        {even, "3.0", "7.5", 0.0, 6.0},              // kept within the plotting area
        {even, "", "", 0.0, 0.0},                    // a blank range sits at 0
        {{4.5, 5.0, 6.0}, "5.5", "5.8", 3.75, 4.2},  // uneven: within its own step
        {{5.0}, "5.0", "5.2", 3.0, 0.0},
        {{4.5, 4.5, 5.0}, "4.5", "4.8", 1.5, 3.9},  // equal neighbours do not divide by 0
    };
    for (const auto& c : cases) {
        const BarSpan b = RangeBarSpan(c.ac, 6.0, QString::fromUtf8(c.lo), QString::fromUtf8(c.hi));
        EXPECT_NEAR(b.Start, c.start, 1e-9) << c.lo << ".." << c.hi;
        EXPECT_NEAR(b.End, c.end, 1e-9) << c.lo << ".." << c.hi;
    }
}

TEST(RangeBarText, OpenEndsLeaveTheirBoundOut)
{
    const QString gap = u"　　"_s;
    const struct {
        const char* lo;
        const char* hi;
        bool open, first, last;
        QString text;
    } cases[] = {
        {"4.90", "5.50", false, true, true, u"4.90～5.50"_s},   {"4.90", "", false, false, false, u"4.90～"_s + gap},
        {"", "5.50", false, false, false, gap + u"～5.50"_s},   {"", "", false, false, false, QString()},
        {"4.90", "5.50", true, false, false, u"4.90～5.50"_s},  {"4.90", "5.50", true, false, true, u"4.90～"_s + gap},
        {"4.90", "5.50", true, true, false, gap + u"～5.50"_s}, {"4.90", "5.50", true, true, true, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RangeBarText(QString::fromUtf8(c.lo), QString::fromUtf8(c.hi), c.open, c.first, c.last), c.text)
            << c.lo << ".." << c.hi << " open " << c.open << c.first << c.last;
}

}  // namespace
