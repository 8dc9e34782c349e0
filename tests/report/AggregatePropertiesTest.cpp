#include <gtest/gtest.h>

#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "report/DesignReport.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/ReportFixture.h"

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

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
    EXPECT_EQ(Band(y0, y0 + 0.4), U("1）骨材性状"));
    EXPECT_EQ(Band(y0 + 0.4, y0 + 0.8), U("表－1使用材料の物理性状"));
    // Columns in slot order; eight sieve rows (t = 8) from 19.0 mm.
    EXPECT_TRUE(AnyIn(U("石灰石粉"), ColX(0), y0 + 1.6, ColX(1), y0 + 2.4));
    EXPECT_TRUE(AnyIn(U("粗目砂"), ColX(2), y0 + 1.6, ColX(3), y0 + 2.4));
    EXPECT_TRUE(AnyIn(U("再生13-0"), ColX(7), y0 + 1.6, ColX(8), y0 + 2.4));
    EXPECT_TRUE(AnyIn(U("19.0"), x0 + 2.0, RowY(0), x0 + 3.2, RowY(1)));
    EXPECT_TRUE(AnyIn(U("600"), x0 + 2.0, RowY(4), x0 + 3.2, RowY(5)));
    EXPECT_TRUE(AnyIn(U("μm"), x0 + 3.2, RowY(4), x0 + 3.8, RowY(5)));
    // Stone powder passing on 0.3 mm, new aggregate passing on 2.36 mm.
    EXPECT_TRUE(InCell(U("99.5"), 0, 5)) << Where(U("99.5")).toStdString();
    EXPECT_TRUE(InCell(U("88.5"), 2, 3));
    // Property rows: densities, the stone powder's moisture, the recycled
    // aggregate's maximum density and old asphalt, "-" elsewhere.
    const int t = 8;
    EXPECT_TRUE(InCell(U("2.712"), 0, t));
    EXPECT_TRUE(InCell(U("(水分)0.3"), 0, t + 3)) << Where(U("水分")).toStdString();
    EXPECT_TRUE(InCell(U("2.601"), 2, t));
    EXPECT_TRUE(InCell(U("2.642"), 2, t + 1));
    EXPECT_TRUE(InCell(U("-"), 2, t + 2));  // bulk density not entered
    EXPECT_TRUE(InCell(U("18.0"), 2, t + 9));
    EXPECT_TRUE(InCell(U("2.521"), 7, t + 4));
    EXPECT_TRUE(InCell(U("5.12"), 7, t + 5));
    EXPECT_TRUE(InCell(U("茨城県"), 2, t + 10));
    EXPECT_TRUE(InCell(U("再生センター"), 7, t + 11));
    // Group band: new over the first seven columns, recycled over the last.
    EXPECT_TRUE(AnyIn(U("新骨材"), ColX(0), y0 + 1.2, ColX(7), y0 + 1.6));
    EXPECT_TRUE(AnyIn(U("再生骨材"), ColX(7), y0 + 1.2, ColX(8), y0 + 1.6));
    EXPECT_TRUE(Joined().contains(U("再生骨材の骨材粒度は、アスファルト抽出後の粒度である")));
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
    EXPECT_TRUE(Band(RowY(t + 1), RowY(t + 2)).startsWith(U("絶乾"))) << Band(RowY(t + 1), RowY(t + 2)).toStdString();
    EXPECT_FALSE(Joined().contains(U("かさ")));
    EXPECT_TRUE(InCell(U("-"), 0, t + 2));
    EXPECT_TRUE(AnyIn(U("細目砂"), ColX(1), y0 + 1.6, ColX(2), y0 + 2.4));
    EXPECT_TRUE(AnyIn(U("新骨材"), ColX(0), y0 + 1.2, ColX(2), y0 + 1.6));
    EXPECT_FALSE(Joined().contains(U("再生骨材")));
    EXPECT_FALSE(Joined().contains(U("[注]")));
}

}  // namespace
