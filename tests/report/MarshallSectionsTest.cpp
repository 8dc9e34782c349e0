#include <gtest/gtest.h>
#include <QRegularExpression>

#include "foundation/Conv.h"
#include "report/DesignReport.h"
#include "tests/support/ReportFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Report items 10 to 13 of the sample mixture after the Marshall steps,
// printed as the report places them; positions are cm on the paper.
class MarshallSectionsTest : public ReportTestEnv {
protected:
    void Fill(bool recycled, int contents) { ReportSamples::FillMarshallSteps(R(), recycled, contents); }
    QString Page(int p)
    {
        ReadPage(p);
        return PdfLayoutText(pdf, p).remove(QRegularExpression(u"\\s"_s));
    }
    // Column k (1 to 15) of the Marshall sheet.
    static double Col(int k) { return 4.0 + 1.0333 * (k - 1); }
    TDesignReport report;
};

TEST_F(MarshallSectionsTest, NineContentsGiveTheStabilityListOnTwoPages)
{
    Fill(true, 9);
    PrintToPdf(report, {10}, "stability-list-9.pdf");
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 2);

    EXPECT_EQ(Band(2.2, 2.8), u"マーシャル安定度試験結果一覧表"_s);
    EXPECT_TRUE(AnyIn(u"150～160"_s, 5.2, 4.0, 9.2, 5.0)) << Where(u"150～160"_s).toStdString();
    EXPECT_TRUE(AnyIn(u"140以上"_s, 5.2, 5.0, 9.2, 6.0));
    EXPECT_TRUE(AnyIn(u"50"_s, 5.2, 6.0, 9.2, 7.0));
    EXPECT_TRUE(AnyIn(u"60"_s, 14.4, 4.0, 16.4, 5.0));
    EXPECT_TRUE(AnyIn(u"1.030"_s, 14.5, 5.0, 16.5, 6.0)) << "A reformatted";
    EXPECT_TRUE(AnyIn(u"0.0752"_s, 14.5, 6.0, 16.5, 7.0));
    EXPECT_TRUE(Joined().contains(u"再生アス密度(Ａ)"_s));
    // Levels １ to ５ with groups 0 to 4; their content centred on the block.
    const char* levels[5] = {"１", "２", "３", "４", "５"};
    const char* contents[5] = {"4.5", "5.0", "5.5", "6.0", "6.5"};
    for (int j = 0; j < 5; ++j) {
        const double top = 13.0 + 2.4 * j;
        EXPECT_TRUE(AnyIn(QString::fromUtf8(levels[j]), 2.5, top, 4.0, top + 2.4)) << j;
        EXPECT_TRUE(AnyIn(QString::fromUtf8(contents[j]), Col(1), top + 0.6, Col(2), top + 1.4)) << j;
        // The mean row: mean density (⑦) and mean flow (⑮).
        EXPECT_TRUE(AnyIn(R().Marshall.Groups[j].MeanDensity.Str(), Col(7), top + 2.0, Col(8), top + 2.4)) << j;
        EXPECT_TRUE(AnyIn(R().Marshall.Groups[j].MeanFlow.Str(), Col(15), top + 2.0, 19.5, top + 2.4)) << j;
    }
    // The first specimen of group 0: thickness (②) and stability (⑭).
    EXPECT_TRUE(AnyIn(u"6.30"_s, Col(2), 13.0, Col(3), 13.4));
    EXPECT_TRUE(AnyIn(R().Marshall.Groups[0].Specimens[0].Stability.Str(), Col(14), 13.0, Col(15), 13.4));
    // Table ends at 25.0, the notes below it.
    EXPECT_TRUE(AnyIn(u"備"_s, 2.5, 25.4, 4.0, 26.2)) << Where(u"備"_s).toStdString();
    EXPECT_TRUE(AnyIn(u"Ｂ＝力計の係数"_s, 4.5, 27.0, 10.5, 27.8));

    // Part 1: levels ６ to ９ with groups 5 to 8, table ending at 22.6.
    const QString page2 = Page(2);
    const char* more[4] = {"６", "７", "８", "９"};
    for (int j = 0; j < 4; ++j) {
        const double top = 13.0 + 2.4 * j;
        EXPECT_TRUE(AnyIn(QString::fromUtf8(more[j]), 2.5, top, 4.0, top + 2.4)) << j;
        EXPECT_TRUE(AnyIn(R().AsRyo[5 + j].Str(), Col(1), top + 0.6, Col(2), top + 1.4)) << j;
    }
    EXPECT_TRUE(AnyIn(u"備"_s, 2.5, 23.0, 4.0, 23.8));
    EXPECT_FALSE(page2.contains(u"４．５"_s));
}

TEST_F(MarshallSectionsTest, FiveContentsOnOnePageWithTheCaliperHeadings)
{
    Fill(false, 5);
    R().Marshall.CaliperMethod = 1;
    R().Marshall.MixTemperature[0].Set(u"_160"_s);
    R().Marshall.MixTemperature[1].Set(u"155"_s);
    R().Marshall.TestTemperature.Clear();
    R().Marshall.Groups[2].Specimens[1].Thickness.Clear();
    PrintToPdf(report, {10}, "stability-list-5-caliper.pdf");
    EXPECT_EQ(ReadPdfInfo(pdf).pages, 1);
    const QString all = Joined();
    EXPECT_TRUE(all.contains(u"②×⑤"_s));
    EXPECT_FALSE(all.contains(u"⑤－④"_s));
    EXPECT_TRUE(all.contains(u"アス密度(Ａ)"_s));
    EXPECT_FALSE(all.contains(u"再生アス"_s));
    EXPECT_FALSE(all.contains(u"試験温度"_s)) << "an empty test temperature blanks its row";
    EXPECT_TRUE(AnyIn(u"160以下"_s, 5.2, 4.0, 9.2, 5.0));
    EXPECT_TRUE(AnyIn(u"155"_s, 5.2, 5.0, 9.2, 6.0));
    // A blank thickness leaves its cell empty; the specimen's mass still prints.
    const double top = 13.0 + 2.4 * 2 + 0.4;
    EXPECT_EQ(Band(top + 0.05, top + 0.35).count(u"6.3"_s), 0) << Band(top, top + 0.4).toStdString();
    EXPECT_TRUE(AnyIn(R().Marshall.Groups[2].Specimens[1].MassInAir.Str(), Col(3), top, Col(4), top + 0.4));
    EXPECT_TRUE(AnyIn(u"Ｂ＝力計の係数"_s, 4.5, 27.0, 10.5, 27.8));
}

}  // namespace
