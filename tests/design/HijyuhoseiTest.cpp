/*
 * Checks how THijyuhosei turns each material's density and ratio ① into a density-corrected grid
 * and how that grid moves into and out of a GozaiRecord. Compute fills the grid column by column:
 * row 0 the name, row 1 ratio ①, row 2 density ②, row 3 the product ① × ②, row 4 the corrected
 * ratio, and a closing column holds the totals. Fill and FillFromRecord then read ratios back from
 * row 1 or row 4, depending on the chosen column index.
 */
#include <gtest/gtest.h>
#include <cstring>

#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/Hijyuhosei.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "platform/Errors.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {
// Turns UTF-8 literals into a QStringList, so Japanese names and ratios can be written inline.
QStringList L(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}
using MixtureSamples::SetText;

// New aggregate slot s with an apparent density, second density and water absorption.
void NewAggregate(GozaiRecord& r, int s, const char* name, const char* apparent, const char* second,
                  const char* absorption)
{
    SetText(r, 6694 + 340 * s, 32, QString::fromUtf8(name));
    SetText(r, 5035 + 237 * s + 183, 8, QString::fromUtf8(apparent));
    SetText(r, 5035 + 237 * s + 192, 8, QString::fromUtf8(second));
    SetText(r, 5035 + 237 * s + 210, 8, QString::fromUtf8(absorption));
}

// Zero-filled record, so every text field a test does not set reads as blank.
GozaiRecord Empty()
{
    GozaiRecord r;
    std::memset(&r, 0, sizeof r);
    return r;
}
}  // namespace

class HijyuhoseiTest : public TestEnv {};

TEST_F(HijyuhoseiTest, DensityOfEachKindOfMaterial)
{
    GozaiRecord r = Empty();
    NewAggregate(r, 3, "6号", "2.650", "2.600", "1.5");
    NewAggregate(r, 4, "7号", "2.650", "2.600", "1.49");
    // Slot 3 has absorption 1.5 and gets the mean of its two densities, (2.650 + 2.600) / 2 =
    // 2.625. Slot 4 has 1.49 and keeps the apparent density alone.
    EXPECT_EQ(THijyuhosei::Density(r, 3), u"2.625"_s);
    EXPECT_EQ(THijyuhosei::Density(r, 4), u"2.650"_s);
    // Recycled: the density without the old asphalt.
    SetText(r, 9074 + 201, 8, u"2.45"_s);
    SetText(r, 9074 + 183, 8, u"5.0"_s);
    SetText(r, 1432, 16, u"1.03"_s);
    // Density 2.45, old asphalt 5.0 % and binder density 1.03 give 95 / (40.816 − 4.854) ≈ 2.642.
    EXPECT_EQ(THijyuhosei::Density(r, 7), FormatFloat("0.000", RoundDigits(3, 95 / (100 / 2.45 - 5 / 1.03))));
    // Without a binder density the value is 0, not a fault.
    SetText(r, 1432, 16, u""_s);
    EXPECT_EQ(THijyuhosei::Density(r, 7), u"0.000"_s);
    SetText(r, 9074 + 219 + 201, 8, u"1.2"_s);
    // The texts of slots 8, 10 and 11 come back as stored, with no reformatting to three decimals.
    EXPECT_EQ(THijyuhosei::Density(r, 8), u"1.2"_s);
    SetText(r, 2634 + 319 + 12, 16, u"2.712"_s);
    SetText(r, 4162, 16, u"4.10"_s);
    EXPECT_EQ(THijyuhosei::Density(r, 10), u"2.712"_s);
    EXPECT_EQ(THijyuhosei::Density(r, 11), u"4.10"_s);
}

TEST_F(HijyuhoseiTest, CorrectedRatiosCloseToHundredOnTheLargest)
{
    GozaiRecord r = Empty();
    NewAggregate(r, 3, "6号", "2.000", "", "1.0");
    NewAggregate(r, 4, "7号", "2.000", "", "1.0");
    NewAggregate(r, 5, "砂", "2.000", "", "1.0");
    HijyuhoseiGrid g;
    // The products are 60.2, 50.4 and 89.6, totalling 200.2. Their shares 30.07, 25.17 and 44.76
    // round to 30.1, 25.2 and 44.8, which sum to 100.1. The largest, 砂, gives up the extra 0.1 and
    // becomes 44.7.
    THijyuhosei::Compute(r, L({"6号", "7号", "砂", "", ""}), L({"30.1", "25.2", "44.8", "0.0", "0.0"}), g);
    EXPECT_EQ(g.columns, 5);
    const char* expected[5][5] = {{"材料名", "①配合比", "②密度", "[①×②]", "補正後"},
                                  {"6号", "30.1", "2.000", "60.2", "30.1"},
                                  {"7号", "25.2", "2.000", "50.4", "25.2"},
                                  {"砂", "44.8", "2.000", "89.6", "44.7"},
                                  {"合計", "100.1", "", "200.2", "100.0"}};
    for (int c = 0; c < 5; ++c)
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(g.cells[c][row], QString::fromUtf8(expected[c][row])) << c << "," << row;
}

TEST_F(HijyuhoseiTest, ATinyShareShowsOneTenth)
{
    GozaiRecord r = Empty();
    NewAggregate(r, 3, "6号", "2.650", "", "1.0");
    NewAggregate(r, 4, "微", "0.001", "", "1.0");
    HijyuhoseiGrid g;
    // 微 contributes only 0.001 of a 262.351 product total, so its share rounds to 0.0. It is shown
    // as 0.1, and 6号 drops to 99.9 so the corrected total stays 100.0.
    THijyuhosei::Compute(r, L({"6号", "微"}), L({"99.0", "1.0"}), g);
    EXPECT_EQ(g.cells[2][4], u"0.1"_s);
    EXPECT_EQ(g.cells[3][4], u"100.0"_s);
    EXPECT_EQ(g.cells[1][4], u"99.9"_s);
}

TEST_F(HijyuhoseiTest, FailuresKeepTheRowsBefore)
{
    GozaiRecord r = Empty();
    NewAggregate(r, 3, "6号", "0", "", "1.0");
    HijyuhoseiGrid g;
    EXPECT_THROW(THijyuhosei::Compute(r, L({"6号"}), L({"abc"}), g), EConvertError);
    // With density 0 the products total 0, and Compute refuses. The products and the total column
    // are already written, but no corrected ratio is.
    EXPECT_THROW(THijyuhosei::Compute(r, L({"6号"}), L({"100.0"}), g), AppError);
    EXPECT_EQ(g.cells[1][3], u"0.0"_s);
    EXPECT_EQ(g.cells[2][0], u"合計"_s);
    EXPECT_TRUE(g.cells[1][4].isEmpty());
}

// A ratio ① that is no number (a grouped "1,000", a word, a full-width
// figure, a blank under a named column) ends the computation with a message
// that names the material and the row as the window shows them and says why,
// never the conversion's own words; the ratios before it are added up alike.
TEST_F(HijyuhoseiTest, ARatioThatIsNoNumberIsNamedByItsMaterialAndRow)
{
    GozaiRecord r = Empty();
    NewAggregate(r, 3, "6号", "2.650", "", "1.0");
    NewAggregate(r, 4, "7号", "2.640", "", "1.0");
    const struct {
        const char* ratio;
        const char* why;
    } cases[] = {
        {"1,000", "「1,000」はカンマを含んでいます。\n桁区切りのカンマを付けずに入力して下さい。"},
        {"4O.0", "「4O.0」は数値ではありません。\n数値で入力して下さい。"},
        {"４０", "「４０」は全角の文字を含んでいます。\n半角の数字で入力して下さい。"},
        {"", "値が入力されていません。\n数値で入力して下さい。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        HijyuhoseiGrid g;
        try {
            THijyuhosei::Compute(r, L({"6号", "7号"}), L({"60.0", c.ratio}), g);
            ADD_FAILURE() << "computed";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), u"「7号」の①配合比\n"_s + QString::fromUtf8(c.why));
        }
        // The valid first ratio stays in the grid even though the second one stopped the
        // computation.
        EXPECT_EQ(g.cells[1][1], u"60.0"_s);
        EXPECT_TRUE(g.cells[3][1].isEmpty()) << "no total";
    }
}

// Ratios a damaged file holds near the end of the double range: their sum
// and products are no value in the grid, never "INF", and the rounding of
// the products ends the computation.
TEST_F(HijyuhoseiTest, SumsBeyondTheDoubleRangeAreNoValue)
{
    GozaiRecord r = Empty();
    NewAggregate(r, 3, "6号", "2.000", "", "1.0");
    NewAggregate(r, 4, "7号", "2.000", "", "1.0");
    HijyuhoseiGrid g;
    // 1E308 + 1E308 overflows a double, so the total and the products are left blank instead of
    // being formatted.
    EXPECT_THROW(THijyuhosei::Compute(r, L({"6号", "7号"}), L({"1E308", "1E308"}), g), EConvertError);
    EXPECT_EQ(g.cells[3][1], QString());  // the total of ①
    EXPECT_EQ(g.cells[1][3], QString());  // ① x ②
}

TEST_F(HijyuhoseiTest, ListsHandOnTheRatiosInForce)
{
    HijyuhoseiGrid g;
    g.columns = 4;
    const char* cells[4][5] = {{"材料名", "", "", "", ""},
                               {"6号", "60.0", "2.6", "156.0", "61.0"},
                               {"砂", "40.0", "2.5", "100.0", "39.0"},
                               {"合計", "100.0", "", "256.0", "100.0"}};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 5; ++row)
            g.cells[c][row] = QString::fromUtf8(cells[c][row]);
    THijyuhosei h;
    // Index 0 reads the corrected row and index 1 reads ratio ①. The total column is listed as a
    // name too.
    h.Fill(g, 0);
    EXPECT_EQ(h.Names[1], u"砂"_s);
    EXPECT_EQ(h.Ratios[1], u"39.0"_s);
    EXPECT_EQ(h.Names[2], u"合計"_s);
    EXPECT_TRUE(h.Names[3].isEmpty());
    h.Fill(g, 1);
    EXPECT_EQ(h.Ratios[0], u"60.0"_s);

    GozaiRecord r = Empty();
    // Store records the chosen index in HijyuhoseiSentaku. FillFromRecord takes its names from
    // KotuHaigoTable and uses that index to pick the ratio row.
    THijyuhosei::Store(r, g, 0);
    EXPECT_EQ(+r.HijyuhoseiSentaku, 0);
    EXPECT_EQ(r.HijyuhoseiTable[3][0].Str(), u"合計"_s);
    r.KotuHaigoTable[0][0].Set(u"6号"_s);
    r.KotuHaigoTable[1][0].Set(u"砂"_s);
    THijyuhosei fromRecord;
    fromRecord.FillFromRecord(r);
    EXPECT_EQ(fromRecord.Ratios[0], u"61.0"_s);
    r.HijyuhoseiSentaku = 1;
    fromRecord.FillFromRecord(r);
    EXPECT_EQ(fromRecord.Ratios[1], u"40.0"_s);
    EXPECT_TRUE(fromRecord.Names[2].isEmpty());
}
