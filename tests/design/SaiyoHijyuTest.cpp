#include <gtest/gtest.h>
#include <cstring>

#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/SaiyoHijyu.h"
#include "foundation/Conv.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/TestEnv.h"

using namespace FileOffsets;

namespace {
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

void SetAggregate(GozaiRecord& r, int k, const char* name, const char* apparent, const char* second,
                  const char* absorption, bool coarse)
{
    RecordText<32>(r, NewAggregateName + 340 * k).Set(U(name));
    RecordText<8>(r, 5035 + 237 * k + 183).Set(U(apparent));
    RecordText<8>(r, 5035 + 237 * k + 192).Set(U(second));
    RecordText<8>(r, 5035 + 237 * k + 210).Set(U(absorption));
    r.NewAggregateMaster[k].Standard.Class = coarse ? kCoarseAggregate : kFineAggregate;
}
}  // namespace

class SaiyoHijyuTest : public TestEnv {};

TEST_F(SaiyoHijyuTest, AdoptedDensityOfANewAggregate)
{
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
        EXPECT_EQ(TSaiyoHijyu::AdoptedAggregateDensity(U("2.651"), U("2.612"), U(c.absorption), c.rule, c.coarse),
                  U(c.adopted))
            << c.absorption << " rule " << c.rule << " coarse " << c.coarse;
}

TEST_F(SaiyoHijyuTest, RefillListsTheMaterialsInTheirOrder)
{
    GozaiRecord r;
    std::memset(&r, 0, sizeof r);
    RecordText<16>(r, 1177).Set(U("1.034"));
    RecordText<32>(r, RecyclingAdditiveName).Set(U("再生添加剤A"));
    RecordText<16>(r, 2332).Set(U("0.95"));
    RecordText<32>(r, StonePowderName + 439).Set(U("回収ダスト"));
    RecordText<16>(r, 2646 + 319).Set(U("2.680"));
    RecordText<32>(r, PigmentName).Set(U("顔料"));
    RecordText<16>(r, 4162).Set(U("4.1"));
    SetAggregate(r, 0, "細目砂", "2.651", "2.612", "1.6", false);
    SetAggregate(r, 4, "6号砕石", "2.651", "2.612", "1.6", true);
    RecordText<32>(r, RecycledName + 340).Set(U("再生骨材"));
    RecordText<8>(r, 9074 + 219 + 201).Set(U("2.45"));

    const QList<SaiyoHijyuRow> rows = TSaiyoHijyu::Refill(r, 1);
    const char* names[] = {"", "再生添加剤A", "回収ダスト", "顔料", "細目砂", "6号砕石", "再生骨材"};
    const char* densities[] = {"1.034", "0.95", "2.680", "4.1", "2.651", "2.632", "2.45"};
    ASSERT_EQ(rows.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(rows[i].Name, U(names[i])) << i;
        EXPECT_EQ(rows[i].Mitudo, U(densities[i])) << i;
    }
    EXPECT_EQ(rows[5].Mikake, U("2.651"));
    EXPECT_EQ(rows[5].Hyokan, U("2.612"));
    EXPECT_EQ(rows[5].Kyusui, U("1.6"));
    EXPECT_TRUE(rows[6].Kyusui.isEmpty());
}

TEST_F(SaiyoHijyuTest, LookupByNameAndKValue)
{
    GozaiRecord r;
    std::memset(&r, 0, sizeof r);
    TSaiyoHijyu::Store(r, 2,
                       {{U("6号砕石"), U("2.651"), U("2.612"), U("1.6"), U(" 2.700 ")},
                        {U("ストアス"), {}, {}, {}, U("1.030")},
                        {U("6号砕石"), {}, {}, {}, U("2.632")},
                        {U("石粉"), {}, {}, {}, U("")}});
    EXPECT_EQ(r.SaiyoJyoken, 2);
    // The later of two rows of one name wins; blanks are trimmed.
    EXPECT_EQ(TSaiyoHijyu::GetSaiyoMitudo(r, U("6号砕石")), U("2.632"));
    EXPECT_EQ(TSaiyoHijyu::GetSaiyoMitudo(r, U("ない")), QString());
    EXPECT_EQ(TSaiyoHijyu::GetSaiyoMitudo(r, U(" 6号砕石")), QString());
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
    for (const auto& c : cases)
        EXPECT_EQ(TSaiyoHijyu::CalcKValue(r, U(c.name), c.value), U(c.k)) << c.name;
    // The rows after those stored are emptied.
    EXPECT_TRUE(r.SaiyoZairyoName[4].IsEmpty());
    EXPECT_EQ(TSaiyoHijyu::Load(r)[0].Mikake, U("2.651"));
}
