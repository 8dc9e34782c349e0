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

namespace {
QString U(const char* s)
{
    return QString::fromUtf8(s);
}
QStringList L(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << U(t);
    return list;
}
using MixtureSamples::SetText;

// New aggregate slot s with an apparent density, second density and water absorption.
void NewAggregate(GozaiRecord& r, int s, const char* name, const char* apparent, const char* second,
                  const char* absorption)
{
    SetText(r, 6694 + 340 * s, 32, U(name));
    SetText(r, 5035 + 237 * s + 183, 8, U(apparent));
    SetText(r, 5035 + 237 * s + 192, 8, U(second));
    SetText(r, 5035 + 237 * s + 210, 8, U(absorption));
}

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
    EXPECT_EQ(THijyuhosei::Density(r, 3), U("2.625"));
    EXPECT_EQ(THijyuhosei::Density(r, 4), U("2.650"));
    // Recycled: the density without the old asphalt.
    SetText(r, 9074 + 201, 8, U("2.45"));
    SetText(r, 9074 + 183, 8, U("5.0"));
    SetText(r, 1432, 16, U("1.03"));
    EXPECT_EQ(THijyuhosei::Density(r, 7), FormatFloat("0.000", RoundDigits(3, 95 / (100 / 2.45 - 5 / 1.03))));
    // Without a binder density the value is 0, not a fault.
    SetText(r, 1432, 16, U(""));
    EXPECT_EQ(THijyuhosei::Density(r, 7), U("0.000"));
    SetText(r, 9074 + 219 + 201, 8, U("1.2"));
    EXPECT_EQ(THijyuhosei::Density(r, 8), U("1.2"));
    SetText(r, 2634 + 319 + 12, 16, U("2.712"));
    SetText(r, 4162, 16, U("4.10"));
    EXPECT_EQ(THijyuhosei::Density(r, 10), U("2.712"));
    EXPECT_EQ(THijyuhosei::Density(r, 11), U("4.10"));
}

TEST_F(HijyuhoseiTest, CorrectedRatiosCloseToHundredOnTheLargest)
{
    GozaiRecord r = Empty();
    NewAggregate(r, 3, "6号", "2.000", "", "1.0");
    NewAggregate(r, 4, "7号", "2.000", "", "1.0");
    NewAggregate(r, 5, "砂", "2.000", "", "1.0");
    HijyuhoseiGrid g;
    THijyuhosei::Compute(r, L({"6号", "7号", "砂", "", ""}), L({"30.1", "25.2", "44.8", "0.0", "0.0"}), g);
    EXPECT_EQ(g.columns, 5);
    const char* expected[5][5] = {{"材料名", "①配合比", "②密度", "[①×②]", "補正後"},
                                  {"6号", "30.1", "2.000", "60.2", "30.1"},
                                  {"7号", "25.2", "2.000", "50.4", "25.2"},
                                  {"砂", "44.8", "2.000", "89.6", "44.7"},
                                  {"合計", "100.1", "", "200.2", "100.0"}};
    for (int c = 0; c < 5; ++c)
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(g.cells[c][row], U(expected[c][row])) << c << "," << row;
}

TEST_F(HijyuhoseiTest, ATinyShareShowsOneTenth)
{
    GozaiRecord r = Empty();
    NewAggregate(r, 3, "6号", "2.650", "", "1.0");
    NewAggregate(r, 4, "微", "0.001", "", "1.0");
    HijyuhoseiGrid g;
    THijyuhosei::Compute(r, L({"6号", "微"}), L({"99.0", "1.0"}), g);
    EXPECT_EQ(g.cells[2][4], U("0.1"));
    EXPECT_EQ(g.cells[3][4], U("100.0"));
    EXPECT_EQ(g.cells[1][4], U("99.9"));
}

TEST_F(HijyuhoseiTest, FailuresKeepTheRowsBefore)
{
    GozaiRecord r = Empty();
    NewAggregate(r, 3, "6号", "0", "", "1.0");
    HijyuhoseiGrid g;
    EXPECT_THROW(THijyuhosei::Compute(r, L({"6号"}), L({"abc"}), g), EConvertError);
    EXPECT_THROW(THijyuhosei::Compute(r, L({"6号"}), L({"100.0"}), g), AppError);
    EXPECT_EQ(g.cells[1][3], U("0.0"));
    EXPECT_EQ(g.cells[2][0], U("合計"));
    EXPECT_TRUE(g.cells[1][4].isEmpty());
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
            g.cells[c][row] = U(cells[c][row]);
    THijyuhosei h;
    h.Fill(g, 0);
    EXPECT_EQ(h.Names[1], U("砂"));
    EXPECT_EQ(h.Ratios[1], U("39.0"));
    EXPECT_EQ(h.Names[2], U("合計"));
    EXPECT_TRUE(h.Names[3].isEmpty());
    h.Fill(g, 1);
    EXPECT_EQ(h.Ratios[0], U("60.0"));

    GozaiRecord r = Empty();
    THijyuhosei::Store(r, g, 0);
    EXPECT_EQ(r.HijyuhoseiSentaku, 0);
    EXPECT_EQ(r.HijyuhoseiTable[3][0].Str(), U("合計"));
    r.KotuHaigoTable[0][0].Set(U("6号"));
    r.KotuHaigoTable[1][0].Set(U("砂"));
    THijyuhosei fromRecord;
    fromRecord.FillFromRecord(r);
    EXPECT_EQ(fromRecord.Ratios[0], U("61.0"));
    r.HijyuhoseiSentaku = 1;
    fromRecord.FillFromRecord(r);
    EXPECT_EQ(fromRecord.Ratios[1], U("40.0"));
    EXPECT_TRUE(fromRecord.Names[2].isEmpty());
}
