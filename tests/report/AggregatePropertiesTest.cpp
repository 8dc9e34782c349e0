#include <gtest/gtest.h>

#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "report/DesignReport.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/ReportFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Item 3 as the report places it: the lab group's first section, its origin
// at x 2.3 cm and 0.5 cm below the group heading.
class AggregatePropertiesTest : public ReportTestEnv {
protected:
    void SetUp() override
    {
        ReportTestEnv::SetUp();
        ReportSamples::FillSampleReport(R());
    }
    void Print(const QString& name)
    {
        PrintToPdf(report, {3}, name);
        y0 = UsesRecycledAggregate(R()) ? 5.2 : 4.7;
    }
    // Cell (column c, body row k) of the table in cm on the page.
    double ColX(int c) const { return x0 + 3.9 + c * w; }
    double RowY(int k) const { return y0 + 2.4 + 0.4 * k; }
    bool InCell(const QString& text, int c, int k) const
    {
        return AnyIn(text, ColX(c), RowY(k), ColX(c + 1), RowY(k + 1));
    }
    TDesignReport report;
    double x0 = 2.3, y0 = 5.2, w = 12.6 / 8;
};

TEST_F(AggregatePropertiesTest, SampleMixture)
{
    // Eight materials: two stone powders, five new aggregates, one recycled.
    Print("aggregate-properties.pdf");
    EXPECT_EQ(Band(y0, y0 + 0.4), u"1）骨材性状"_s);
    EXPECT_EQ(Band(y0 + 0.4, y0 + 0.8), u"表－1使用材料の物理性状"_s);
    // Columns in slot order; eight sieve rows (t = 8) from 19.0 mm.
    EXPECT_TRUE(AnyIn(u"石灰石粉"_s, ColX(0), y0 + 1.6, ColX(1), y0 + 2.4));
    EXPECT_TRUE(AnyIn(u"粗目砂"_s, ColX(2), y0 + 1.6, ColX(3), y0 + 2.4));
    EXPECT_TRUE(AnyIn(u"再生13-0"_s, ColX(7), y0 + 1.6, ColX(8), y0 + 2.4));
    EXPECT_TRUE(AnyIn(u"19.0"_s, x0 + 2.0, RowY(0), x0 + 3.2, RowY(1)));
    EXPECT_TRUE(AnyIn(u"600"_s, x0 + 2.0, RowY(4), x0 + 3.2, RowY(5)));
    EXPECT_TRUE(AnyIn(u"μm"_s, x0 + 3.2, RowY(4), x0 + 3.8, RowY(5)));
    // Stone powder passing on 0.3 mm, new aggregate passing on 2.36 mm.
    EXPECT_TRUE(InCell(u"99.5"_s, 0, 5)) << Where(u"99.5"_s).toStdString();
    EXPECT_TRUE(InCell(u"88.5"_s, 2, 3));
    // Property rows: densities, the stone powder's moisture, the recycled
    // aggregate's maximum density and old asphalt, "-" elsewhere.
    const int t = 8;
    EXPECT_TRUE(InCell(u"2.712"_s, 0, t));
    EXPECT_TRUE(InCell(u"(水分)0.3"_s, 0, t + 3)) << Where(u"水分"_s).toStdString();
    EXPECT_TRUE(InCell(u"2.601"_s, 2, t));
    EXPECT_TRUE(InCell(u"2.642"_s, 2, t + 1));
    EXPECT_TRUE(InCell(u"-"_s, 2, t + 2));  // bulk density not entered
    EXPECT_TRUE(InCell(u"18.0"_s, 2, t + 9));
    EXPECT_TRUE(InCell(u"2.521"_s, 7, t + 4));
    EXPECT_TRUE(InCell(u"5.12"_s, 7, t + 5));
    EXPECT_TRUE(InCell(u"茨城県"_s, 2, t + 10));
    EXPECT_TRUE(InCell(u"再生センター"_s, 7, t + 11));
    // Group band: new over the first seven columns, recycled over the last.
    EXPECT_TRUE(AnyIn(u"新骨材"_s, ColX(0), y0 + 1.2, ColX(7), y0 + 1.6));
    EXPECT_TRUE(AnyIn(u"再生骨材"_s, ColX(7), y0 + 1.2, ColX(8), y0 + 1.6));
    EXPECT_TRUE(Joined().contains(u"再生骨材の骨材粒度は、アスファルト抽出後の粒度である"_s));
}

TEST_F(AggregatePropertiesTest, OvenDryDensityAndFewMaterials)
{
    GozaiRecord& r = R();
    WriteRegString("PMA_SaiyoMitudo", "true");
    // Only two new aggregates and no recycled aggregate: five columns of 2.52 cm.
    for (int i = 0; i < 2; ++i)
        RecordText<32>(r, FileOffsets::StonePowderName + 439 * i).Clear();
    for (int k = 2; k < 7; ++k)
        RecordText<32>(r, FileOffsets::NewAggregateName + 340 * k).Clear();
    RecordText<32>(r, FileOffsets::RecycledName).Clear();
    Print("aggregate-properties-few.pdf");
    w = 12.6 / 5;
    const int t = 8;
    EXPECT_TRUE(Band(RowY(t + 1), RowY(t + 2)).startsWith(u"絶乾"_s)) << Band(RowY(t + 1), RowY(t + 2)).toStdString();
    EXPECT_FALSE(Joined().contains(u"かさ"_s));
    EXPECT_TRUE(InCell(u"-"_s, 0, t + 2));
    EXPECT_TRUE(AnyIn(u"細目砂"_s, ColX(1), y0 + 1.6, ColX(2), y0 + 2.4));
    EXPECT_TRUE(AnyIn(u"新骨材"_s, ColX(0), y0 + 1.2, ColX(2), y0 + 1.6));
    EXPECT_FALSE(Joined().contains(u"再生骨材"_s));
    EXPECT_FALSE(Joined().contains(u"[注]"_s));
}

}  // namespace
