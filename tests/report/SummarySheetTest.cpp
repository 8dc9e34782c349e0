#include <gtest/gtest.h>

#include "app/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "report/DesignReport.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/ReportFixture.h"

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class SummarySheetTest : public ReportTestEnv {
protected:
    void SetUp() override
    {
        ReportTestEnv::SetUp();
        ReportSamples::FillSampleReport(R());
    }
    TDesignReport report;
};

TEST_F(SummarySheetTest, FilledMixture)
{
    WriteRegString("KagamiMonthHide", "FULLDATE");
    PrintToPdf(report, {2}, "summary-sheet.pdf");
    EXPECT_EQ(Band(1.5, 1.9), U("アスファルト混合物配合設定総括表"));
    EXPECT_TRUE(AnyIn(U("令和6年5月20日"), 15.0, 1.0, 19.5, 2.0)) << Where(U("令和")).toStdString();
    EXPECT_TRUE(AnyIn(U("密粒度アスコン(13)再生"), 15.2, 2.25, 19.5, 2.55));
    EXPECT_TRUE(AnyIn(U("30％(50回)"), 15.2, 2.7, 19.5, 3.0)) << Where(U("30")).toStdString();
    EXPECT_TRUE(AnyIn(U("【使用瀝青材】"), 2.5, 2.9, 6.0, 3.3));
    // Binder: 15 columns of 1.007 cm from 4.4 (no Fraass value).
    EXPECT_TRUE(AnyIn(U("関東アスファルト"), 2.5, 3.9, 4.4, 4.5)) << Where(U("関東")).toStdString();
    EXPECT_TRUE(AnyIn(U("60～80"), 4.4, 4.5, 5.407, 4.75)) << Where(U("60")).toStdString();
    EXPECT_TRUE(AnyIn(U("68"), 4.4, 4.85, 5.407, 5.1));
    EXPECT_TRUE(AnyIn(U("45"), 4.4 + 13 * 1.007, 5.2, 4.4 + 14 * 1.007, 5.5)) << Where(U("45")).toStdString();
    // Stone powders: standards and a row each.
    EXPECT_TRUE(AnyIn(U("2.712"), 4.4, 9.188, 5.467, 9.556)) << Where(U("2.71")).toStdString();
    EXPECT_TRUE(AnyIn(U("2.680"), 4.4, 9.556, 5.467, 9.924));
    // New aggregates: the coarse 6号砕石 in the first coarse row; values of
    // the property columns (w = 15.1 / (8 + 7)).
    const double w = 15.1 / 15;
    EXPECT_TRUE(AnyIn(U("2.601"), 4.4 + 2 * w, 13.236, 4.4 + 3 * w, 13.604)) << Where(U("2.601")).toStdString();
    // Fine slots whose master is not of the fine class are left out.
    EXPECT_FALSE(AnyIn(U("2.601"), 4.4 + 2 * w, 11.764, 4.4 + 3 * w, 12.868));
    // Recycled aggregate: old asphalt content in its column.
    const double rw = 15.1 / 14;
    EXPECT_TRUE(AnyIn(U("5.12"), 4.4 + 2 * rw, 16.548, 4.4 + 3 * rw, 16.916)) << Where(U("5.12")).toStdString();
    EXPECT_TRUE(AnyIn(U("3.8以上"), 4.4 + 2 * rw, 16.18, 4.4 + 3 * rw, 16.548)) << Where(U("3.8")).toStdString();
}

TEST_F(SummarySheetTest, AMixtureWithoutADatePrintsItsSheet)
{
    R().DateText.Clear();
    WriteRegString("KagamiMonthHide", "FULLDATE");
    PrintToPdf(report, {1, 2}, "summary-nodate.pdf", 2);
    EXPECT_EQ(Band(1.5, 1.9), U("アスファルト混合物配合設定総括表"));
}

}  // namespace
