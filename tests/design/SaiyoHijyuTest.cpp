/*
 * Checks the adopted densities of materials. One group covers the rule that picks either an
 * aggregate's apparent density or the mean of its two densities, and the clamping of oversized
 * values. Another covers the ordered list that Refill builds from a record. The last covers the
 * stored rows that GetSaiyoMitudo and CalcKValue look up by name. Each record test zeroes a
 * GozaiRecord with memset and writes texts at raw offsets, so no earlier state carries over.
 */
#include <gtest/gtest.h>
#include <cstring>

#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/SaiyoHijyu.h"
#include "foundation/Conv.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

using namespace FileOffsets;

namespace {

// Writes aggregate k's name and its three density texts. Names step by 340 and the texts by 237
// per aggregate, so each k fills only its own fields. The class field decides whether the coarse
// or the fine rule applies.
void SetAggregate(GozaiRecord& r, int k, const char* name, const char* apparent, const char* second,
                  const char* absorption, bool coarse)
{
    RecordText<32>(r, NewAggregateName + 340 * k).Set(QString::fromUtf8(name));
    RecordText<8>(r, 5035 + 237 * k + 183).Set(QString::fromUtf8(apparent));
    RecordText<8>(r, 5035 + 237 * k + 192).Set(QString::fromUtf8(second));
    RecordText<8>(r, 5035 + 237 * k + 210).Set(QString::fromUtf8(absorption));
    r.NewAggregateMaster[k].Standard.Class = coarse ? kCoarseAggregate : kFineAggregate;
}
}  // namespace

class SaiyoHijyuTest : public TestEnv {};

TEST_F(SaiyoHijyuTest, AdoptedDensityOfANewAggregate)
{
    // The adopted value is either the apparent 2.651 or the mean (2.651 + 2.612) / 2 = 2.6315,
    // shown as 2.632. Coarse aggregate at absorption 1.6 takes the mean under rules 0 and 1 but
    // not under rule 2, and at 1.5 it keeps the apparent density. Fine aggregate takes the mean
    // only under rule 0, even at 3.0. An empty absorption keeps the apparent density.
    const struct {
        const char* absorption;
        int rule;
        bool coarse;
        const char* adopted;
    } cases[] = {
        {"1.6", 0, true, "2.632"},  {"1.6", 1, true, "2.632"},  {"1.6", 2, true, "2.651"},
        {"1.5", 0, true, "2.651"},  {"1.5", 1, true, "2.651"},  {"1.6", 0, false, "2.632"},
        {"1.6", 1, false, "2.651"}, {"3.0", 1, false, "2.651"}, {"", 0, true, "2.651"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TSaiyoHijyu::AdoptedAggregateDensity(u"2.651"_s, u"2.612"_s, QString::fromUtf8(c.absorption), c.rule,
                                                       c.coarse),
                  QString::fromUtf8(c.adopted))
            << c.absorption << " rule " << c.rule << " coarse " << c.coarse;
}

// Densities a file holds whose thousandths no int holds: each is clamped,
// and their sum is taken without overflowing.
TEST_F(SaiyoHijyuTest, AdoptedDensityBeyondTheIntRangeIsClampedNotOverflowed)
{
    // 99999999 in thousandths exceeds INT_MAX, so each density becomes 2147483647 thousandths. The
    // mean of two equal clamped values is that same value, 2147483.647.
    EXPECT_EQ(TSaiyoHijyu::AdoptedAggregateDensity(u"99999999"_s, u"99999999"_s, u"3.0"_s, 0, true), u"2147483.647"_s);
}

TEST_F(SaiyoHijyuTest, RefillListsTheMaterialsInTheirOrder)
{
    GozaiRecord r;
    std::memset(&r, 0, sizeof r);
    RecordText<16>(r, 1177).Set(u"1.034"_s);
    RecordText<32>(r, RecyclingAdditiveName).Set(u"再生添加剤A"_s);
    RecordText<16>(r, 2332).Set(u"0.95"_s);
    RecordText<32>(r, StonePowderName + 439).Set(u"回収ダスト"_s);
    RecordText<16>(r, 2646 + 319).Set(u"2.680"_s);
    RecordText<32>(r, PigmentName).Set(u"顔料"_s);
    RecordText<16>(r, 4162).Set(u"4.1"_s);
    SetAggregate(r, 0, "細目砂", "2.651", "2.612", "1.6", false);
    SetAggregate(r, 4, "6号砕石", "2.651", "2.612", "1.6", true);
    RecordText<32>(r, RecycledName + 340).Set(u"再生骨材"_s);
    RecordText<8>(r, 9074 + 219 + 201).Set(u"2.45"_s);

    // Rule 1 is passed, so 6号砕石 (coarse, absorption 1.6) gets the mean 2.632, while 細目砂 (fine)
    // keeps 2.651, as in the rule table above. The first row is listed with an empty name because
    // only its density is set. Aggregate slots 1 to 3 are left blank and give no rows, so seven
    // rows result.
    const QList<SaiyoHijyuRow> rows = TSaiyoHijyu::Refill(r, 1);
    const char* names[] = {"", "再生添加剤A", "回収ダスト", "顔料", "細目砂", "6号砕石", "再生骨材"};
    const char* densities[] = {"1.034", "0.95", "2.680", "4.1", "2.651", "2.632", "2.45"};
    ASSERT_EQ(rows.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(rows[i].Name, QString::fromUtf8(names[i])) << i;
        EXPECT_EQ(rows[i].Mitudo, QString::fromUtf8(densities[i])) << i;
    }
    EXPECT_EQ(rows[5].Mikake, u"2.651"_s);
    EXPECT_EQ(rows[5].Hyokan, u"2.612"_s);
    EXPECT_EQ(rows[5].Kyusui, u"1.6"_s);
    EXPECT_TRUE(rows[6].Kyusui.isEmpty());
}

TEST_F(SaiyoHijyuTest, LookupByNameAndKValue)
{
    GozaiRecord r;
    std::memset(&r, 0, sizeof r);
    TSaiyoHijyu::Store(r, 2,
                       {{u"6号砕石"_s, u"2.651"_s, u"2.612"_s, u"1.6"_s, u" 2.700 "_s},
                        {u"ストアス"_s, {}, {}, {}, u"1.030"_s},
                        {u"6号砕石"_s, {}, {}, {}, u"2.632"_s},
                        {u"石粉"_s, {}, {}, {}, u""_s}});
    // Unary plus promotes the field so it compares and prints as a number.
    EXPECT_EQ(+r.SaiyoJyoken, 2);
    // The later of two rows of one name wins; blanks are trimmed.
    EXPECT_EQ(TSaiyoHijyu::GetSaiyoMitudo(r, u"6号砕石"_s), u"2.632"_s);
    EXPECT_EQ(TSaiyoHijyu::GetSaiyoMitudo(r, u"ない"_s), QString());
    EXPECT_EQ(TSaiyoHijyu::GetSaiyoMitudo(r, u" 6号砕石"_s), QString());
    const struct {
        const char* name;
        double value;
        const char* k;
    } cases[] = {
        {"  6号砕石  ", 35.2, "13.374"},
        {"ストアス", 5.0, "4.854"},
        {"石粉", 3.0, ""},
        {"ない", 3.0, ""},
    };
    // K is the value divided by the adopted density of the trimmed name: 35.2 / 2.632 = 13.374 and
    // 5.0 / 1.030 = 4.854. Unlike GetSaiyoMitudo, which needs the exact name, surrounding blanks
    // are ignored here. An empty density or an unknown name gives an empty text.
    for (const auto& c : cases)
        EXPECT_EQ(TSaiyoHijyu::CalcKValue(r, QString::fromUtf8(c.name), c.value), QString::fromUtf8(c.k)) << c.name;
    // The rows after those stored are emptied.
    EXPECT_TRUE(r.SaiyoZairyoName[4].IsEmpty());
    // Load gives the rows as stored, duplicates included, so row 0 still holds the first 6号砕石
    // row's apparent density.
    EXPECT_EQ(TSaiyoHijyu::Load(r)[0].Mikake, u"2.651"_s);
}
