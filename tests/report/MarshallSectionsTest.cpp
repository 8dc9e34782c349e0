#include <gtest/gtest.h>
#include <QImage>
#include <QRegularExpression>

#include "design/MarshallCharts.h"
#include "foundation/Conv.h"
#include "platform/Canvas.h"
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

TEST_F(MarshallSectionsTest, ResultsTableChartsAndCommonRange)
{
    Fill(false, 3);
    PrintToPdf(report, {11}, "marshall-results-3.pdf");
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 1);
    // Item 11 alone starts at 2.5 below the frame's top: X 3.0, Y 2.5.
    const double X = 3.0, Y = 2.5;
    EXPECT_EQ(Band(Y, Y + 0.4), u"1）マーシャル試験結果"_s);
    EXPECT_EQ(Band(Y + 1.2, Y + 1.6), u"表－1マーシャル試験結果一覧表"_s);
    // Three contents: columns of 8.5 / 3 cm from X + 6.5.
    const double w = 8.5 / 3;
    const char* contents[3] = {"4.5", "5.0", "5.5"};
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(AnyIn(QString::fromUtf8(contents[k]), X + 6.5 + k * w, Y + 2.0, X + 6.5 + (k + 1) * w, Y + 2.4))
            << k;
    // Criteria: row 1 "-", density none "-", then voids to S/F.
    const char* criteria[7] = {"-", "-", "3.0～6.0", "70.0～85.0", "4.90以上", "20～40", "-"};
    for (int i = 0; i < 7; ++i) {
        const double y = Y + 2.4 + 0.4 * i;
        EXPECT_TRUE(AnyIn(QString::fromUtf8(criteria[i]), X + 4, y, X + 6.5, y + 0.4)) << i;
    }
    // Values of the middle content: TMD, density, voids ... S/F.
    const char* values[7] = {"2.479", "2.372", "4.6", "71.2", "8.95", "25", "0.36"};
    for (int i = 0; i < 7; ++i) {
        const double y = Y + 2.4 + 0.4 * i;
        EXPECT_TRUE(AnyIn(QString::fromUtf8(values[i]), X + 6.5 + w, y, X + 6.5 + 2 * w, y + 0.4)) << values[i];
    }
    // Chart captions above the two rows of charts and the target air voids.
    EXPECT_EQ(Band(Y + 6.0, Y + 6.4), u"実際密度(g/cm3)空隙率(%)飽和度(%)"_s);
    EXPECT_EQ(Band(Y + 12.0, Y + 12.4), u"安定度(kN)フロー値(1/100cm)Ｓ／Ｆ"_s);
    EXPECT_TRUE(AnyIn(u"目標空隙率＝4.0％"_s, X + 6, Y + 11.6, X + 11, Y + 12.0));
    // The ranges and the common range, the summary and the set content.
    EXPECT_EQ(Band(Y + 18.5, Y + 18.9), u"【アスファルト量の共通範囲及び設定アス量】"_s);
    const double top = Y + 19.5;
    EXPECT_TRUE(AnyIn(u"4.50～5.50"_s, X + 2.5, top + 0.7, X + 4.5, top + 1.4)) << "voids";
    EXPECT_TRUE(AnyIn(u"4.90～5.50"_s, X + 2.5, top + 1.4, X + 4.5, top + 2.1)) << "saturation";
    EXPECT_TRUE(AnyIn(u"4.90～5.50"_s, X + 2.5, top + 4.2, X + 4.5, top + 4.9)) << "common";
    EXPECT_FALSE(AnyIn(u"～"_s, X + 2.5, top, X + 4.5, top + 0.7)) << "no density range";
    const char* summary[4] = {"5.50", "4.90", "5.20", "5.2"};
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(AnyIn(QString::fromUtf8(summary[row]), X + 14, top + 0.7 * row, X + 16, top + 0.7 * (row + 1)))
            << row;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(AnyIn(QString::fromUtf8(contents[i]), X + 4.5, top + 4.9, X + 10.5, top + 5.6)) << i;
    EXPECT_TRUE(Joined().contains(u"すべてを満足する範囲"_s));
}

TEST_F(MarshallSectionsTest, OpenRangesAndLeftOutSF)
{
    Fill(false, 3);
    WriteRegString("MrsKyotsuhaniHyouji", "true");
    WriteRegString("Prn_SbyFGrphHide", "true");
    R().MarshallChart.PropertyLower[5].Set(u"4.50"_s);
    R().MarshallChart.PropertyUpper[5].Set(u"5.50"_s);
    PrintToPdf(report, {11}, "marshall-results-open.pdf");
    const double X = 3.0, Y = 2.5, top = Y + 19.5;
    // Voids meet their criterion at both ends: no bound is printed. The
    // saturation range stays open only at its upper end.
    EXPECT_FALSE(AnyIn(u"～"_s, X + 2.5, top + 0.7, X + 4.5, top + 1.4));
    EXPECT_TRUE(AnyIn(u"4.90～"_s, X + 2.5, top + 1.4, X + 4.5, top + 2.1)) << Band(top + 1.4, top + 2.1).toStdString();
    // Common range: open above (all met at the last content), closed below.
    EXPECT_TRUE(AnyIn(u"4.90～"_s, X + 2.5, top + 4.2, X + 4.5, top + 4.9));
    EXPECT_FALSE(AnyIn(u"5.50"_s, X + 14, top, X + 16, top + 0.7)) << "upper limit left out";
    EXPECT_TRUE(AnyIn(u"4.90"_s, X + 14, top + 0.7, X + 16, top + 1.4));
    EXPECT_FALSE(AnyIn(u"5.20"_s, X + 14, top + 1.4, X + 16, top + 2.1)) << "no centre of an open range";
    // S/F left out: no row label, value, range text or caption.
    const QString all = Joined();
    EXPECT_FALSE(all.contains(u"Ｓ／Ｆ"_s));
    EXPECT_FALSE(AnyIn(u"0.36"_s, X + 6.5, Y + 4.8, X + 15, Y + 5.2));
    EXPECT_FALSE(AnyIn(u"～"_s, X + 2.5, top + 3.5, X + 4.5, top + 4.2));
}

// Without any Marshall standard the chart step stores no range and no design
// content; the content is typed in the laboratory mix. The block prints its
// labels and the typed content, and no common range from the empty bounds.
TEST_F(MarshallSectionsTest, WithoutAnyStandardNoCommonRangeIsPrinted)
{
    Fill(false, 3);
    const QString none[kMarshallCharts];
    const ChartBand bands[kMarshallCharts] = {};
    for (ShortString<8>& standard : R().MarshallChart.Standards)
        standard.Clear();
    StoreCommonRange(R(), DetermineCommonRange(none, bands, false));
    ASSERT_TRUE(R().MarshallChart.CommonRange[0].IsEmpty());
    R().LabMix.SetAsphaltContent.Set(u"5.1"_s);
    // Arrowheads drawn red where a range is open would show a bar that is not there.
    WriteRegString("GraphColorMrsRange", QString::number(clRed));
    const double X = 3.0, Y = 2.5, top = Y + 19.5;
    for (const char* open : {"false", "true"}) {
        WriteRegString("MrsKyotsuhaniHyouji", open);
        const QString name = u"marshall-results-no-standard-open-"_s + QString::fromUtf8(open) + u".pdf"_s;
        PrintToPdf(report, {11}, name);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(Band(top + 0.7 * row, top + 0.7 * (row + 1)).count(u"0.00"_s), 0) << open << " row " << row;
        EXPECT_TRUE(AnyIn(u"共通範囲の中央値"_s, X + 11, top + 1.4, X + 14, top + 2.1)) << open;
        EXPECT_TRUE(AnyIn(u"5.1"_s, X + 14, top + 2.1, X + 16, top + 2.8)) << open << " the typed content";
        // Nothing red in the row of the common range.
        const QImage page = PdfPageImage(pdf, 1, 100);
        ASSERT_FALSE(page.isNull());
        auto px = [](double cm) { return int(cm / 2.54 * 100); };
        int red = 0;
        for (int y = px(top + 0.7 * 6); y < px(top + 0.7 * 7); ++y)
            for (int x = px(X + 2.5); x < px(X + 10.5); ++x) {
                const QColor c = page.pixelColor(x, y);
                red += c.red() > 160 && c.green() < 100 && c.blue() < 100;
            }
        EXPECT_EQ(red, 0) << open;
    }
}

TEST_F(MarshallSectionsTest, TwoContentsMoveTheRangeBlockUp)
{
    Fill(false, 2);
    // Only the chart window prints item 11 for fewer than three contents.
    PrintDrawnToPdf("marshall-results-2.pdf",
                    [&](TPageRecorder& doc) { report.DrawMarshallResults(doc, 0, 0, 3.0, 2.5); });
    // No charts: the block of ranges starts 6.6 cm higher.
    const double Y = 2.5 - 6.6;
    EXPECT_EQ(Band(2.5, 2.9), u"マーシャル試験結果"_s);
    EXPECT_EQ(Band(Y + 18.5, Y + 18.9), u"【アスファルト量の共通範囲及び設定アス量】"_s);
    EXPECT_FALSE(Joined().contains(u"実際密度(g/cm3)"_s)) << "captions under the table would cover it";
}

TEST_F(MarshallSectionsTest, RecycledLaboratoryMixAtTheSetContent)
{
    Fill(true, 5);
    PrintToPdf(report, {12}, "design-lab-mix-recycled.pdf");
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 1);
    const double X = 3.0, Y = 2.5;
    EXPECT_EQ(Band(Y, Y + 0.4), u"1）設定アスファルト量における室内配合"_s);
    EXPECT_EQ(Band(Y + 0.8, Y + 1.2), u"表－1設定アスファルト量における室内配合"_s);
    // Seven aggregate rows (two stone powders, five new aggregates), one
    // recycled, two binders (new asphalt and the recycling additive).
    const int A = 7, R = 1, B = 2, K = A + R + B + 1;
    auto row = [&](int n) { return Y + 2.8 + 0.8 * n; };
    EXPECT_TRUE(AnyIn(u"石灰石粉"_s, X + 2, row(0), X + 6, row(1)));
    // K of the recycled aggregate: (20.0 + 1.0) / 2.521.
    EXPECT_TRUE(AnyIn(u"再生13-0"_s, X + 2, row(A), X + 6, row(A + 1)));
    EXPECT_TRUE(Band(row(A), row(A + 1)).contains(u"8.330"_s)) << Band(row(A), row(A + 1)).toStdString();
    EXPECT_TRUE(AnyIn(u"新アスファルト"_s, X + 2, row(A + R), X + 6, row(A + R + 1)));
    EXPECT_TRUE(AnyIn(u"再生添加剤"_s, X + 2, row(A + R + 1), X + 6, row(A + R + 2)));
    // Totals with two decimals; ΣK and 100 / ΣK.
    EXPECT_TRUE(Band(row(K - 1), row(K)).contains(u"105.40"_s));
    EXPECT_TRUE(Band(row(K - 1), row(K)).contains(u"100.00"_s));
    EXPECT_TRUE(AnyIn(u"ΣＫ"_s, X + 11, row(K - 1), X + 13, row(K)));
    EXPECT_TRUE(AnyIn(u"理論最大密度"_s, X + 11, row(K), X + 13, row(K + 1)));
    EXPECT_TRUE(Joined().contains(u"再生アス量は、旧アス＋新アス＋再生用添加剤の合計値。"_s));
}

TEST_F(MarshallSectionsTest, PlainLaboratoryMixAndTheSetContentSheet)
{
    Fill(false, 5);
    PrintToPdf(report, {12, 13}, "design-lab-mix-and-properties.pdf");
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 1);
    const double X = 3.0, Y = 2.5;
    const int A = 7, N = A + 1 + 1;
    auto row = [&](int n) { return Y + 2.8 + 0.8 * n; };
    EXPECT_TRUE(AnyIn(u"新アスファルト"_s, X + 2, row(A), X + 6, row(A + 1)));
    EXPECT_TRUE(AnyIn(u"5.20"_s, X + 6, row(A), X + 8.5, row(A + 1)));
    EXPECT_TRUE(AnyIn(u"99.90"_s, X + 6, row(N - 1), X + 8.5, row(N))) << "the total with two decimals";
    EXPECT_FALSE(Joined().contains(u"再生アス量は"_s));

    // Item 13 below it: section 2, table 2, the two tests and the retained stability.
    const double Y13 = Y + 4.4 + 0.8 * DesignLabMixRows(R()) + 0.5;
    EXPECT_EQ(Band(Y13, Y13 + 0.4), u"2）設定アスファルト量におけるマーシャル性状値"_s);
    EXPECT_EQ(Band(Y13 + 0.8, Y13 + 1.2), u"表－2設定アスファルト量におけるマーシャル性状値"_s);
    EXPECT_TRUE(AnyIn(u"標"_s, 2.5, Y13 + 6.7, 4.0, Y13 + 8.7));
    EXPECT_TRUE(AnyIn(u"水"_s, 2.5, Y13 + 9.1, 4.0, Y13 + 11.1));
    EXPECT_TRUE(AnyIn(u"5.2"_s, Col(1), Y13 + 7.5, Col(2), Y13 + 7.9));
    EXPECT_TRUE(AnyIn(R().Marshall.Groups[9].MeanDensity.Str(), Col(7), Y13 + 8.7, Col(8), Y13 + 9.1));
    EXPECT_TRUE(AnyIn(R().Marshall.Groups[10].MaxDensity.Str(), Col(8), Y13 + 11.1, Col(9), Y13 + 11.5));
    EXPECT_TRUE(Joined().contains(u"残留安定度=85.6％"_s));
    EXPECT_TRUE(Joined().contains(u"アスファルトの密度（Ａ）＝１．０３"_s));
}

TEST_F(MarshallSectionsTest, SetContentSheetWithoutRetainedStability)
{
    Fill(false, 5);
    R().HideRetainedStability = 1;
    R().Marshall.Groups[10].MeanDensity.Clear();
    PrintToPdf(report, {13}, "design-marshall-properties.pdf");
    const double Y = 2.5;
    EXPECT_FALSE(Joined().contains(u"残留安定度"_s));
    EXPECT_FALSE(Joined().contains(u"残留安定度="_s));
    // A test without mean density shows neither its content nor its TMD.
    EXPECT_FALSE(AnyIn(u"5.2"_s, Col(1), Y + 9.9, Col(2), Y + 10.3));
    EXPECT_FALSE(AnyIn(R().Marshall.Groups[10].MaxDensity.Str(), Col(8), Y + 11.1, Col(9), Y + 11.5));
    EXPECT_TRUE(AnyIn(u"5.2"_s, Col(1), Y + 7.5, Col(2), Y + 7.9));
}

TEST_F(MarshallSectionsTest, ItemsTenToThirteenNumberedInTheLaboratoryGroup)
{
    Fill(false, 4);
    PrintToPdf(report, {10, 11, 12, 13}, "marshall-items.pdf");
    // The stability list on the group's first page, the results on the next,
    // items 12 and 13 after them: sections 1 to 3.
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 3);
    EXPECT_EQ(Band(2.2, 2.8), u"マーシャル安定度試験結果一覧表"_s);
    ReadPage(2);
    EXPECT_EQ(Band(2.5, 2.9), u"1）マーシャル試験結果"_s);
    ReadPage(3);
    EXPECT_TRUE(Joined().contains(u"2）設定アスファルト量における室内配合"_s));
    EXPECT_TRUE(Joined().contains(u"3）設定アスファルト量におけるマーシャル性状値"_s));
    EXPECT_TRUE(Joined().contains(u"表－3設定アスファルト量におけるマーシャル性状値"_s));
}

}  // namespace
