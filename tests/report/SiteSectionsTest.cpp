#include <gtest/gtest.h>
#include <QRegularExpression>

#include "report/DesignReport.h"
#include "tests/support/ReportFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Report items 14 to 18 of the sample mixture after the site steps, and the
// whole report; positions are cm on the paper.
class SiteSectionsTest : public ReportTestEnv {
protected:
    void Fill(bool recycled) { ReportSamples::FillSiteSteps(R(), recycled); }
    // Which of the numbered headings "n）title" are missing from the whole
    // document or stand out of order, read with every blank removed.
    QStringList MissingInOrder(const QStringList& headings)
    {
        const QString all = PdfText(pdf).remove(QRegularExpression(u"\\s"_s));
        QStringList missing;
        qsizetype from = 0;
        for (const QString& h : headings) {
            const qsizetype at = all.indexOf(h, from);
            if (at < 0)
                missing << h;
            else
                from = at + h.size();
        }
        return missing;
    }
    TDesignReport report;
};

TEST_F(SiteSectionsTest, TheWholeRecycledReportPrintsEveryItemInOrder)
{
    Fill(true);
    PrintToPdf(report, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, "report-recycled.pdf");
    const int pages = ReadPdfInfo(pdf).pages;
    EXPECT_EQ(pages, 15);
    // The cover first, the summary sheet second.
    EXPECT_TRUE(PdfLayoutText(pdf, 1).remove(QRegularExpression(u"\\s"_s)).contains(u"配合設計書"_s));
    EXPECT_TRUE(PdfLayoutText(pdf, 2).remove(QRegularExpression(u"\\s"_s)).contains(u"配合設定総括表"_s));
    const QStringList expected = {
        u"1）骨材性状"_s,
        u"2）設計針入度への調整"_s,
        u"3）合成粒度"_s,
        u"4）骨材配合"_s,
        u"5）新アスファルト量の計算"_s,
        u"6）室内配合表"_s,
        u"7）理論最大密度の計算"_s,
        u"マーシャル安定度試験結果一覧表"_s,
        u"8）マーシャル試験結果"_s,
        u"9）設定アスファルト量における室内配合"_s,
        u"10）設定アスファルト量におけるマーシャル性状値"_s,
        u"２．現場配合試験"_s,
        u"1）ホットビンの性状と合成粒度"_s,
        u"2）現場配合"_s,
        u"3）試験練り混合物のマーシャル性状値"_s,
        u"4）試験練り混合物の抽出試験"_s,
        u"5）回収アスファルトの針入度"_s,
        u"6）最終現場配合"_s,
    };
    EXPECT_EQ(MissingInOrder(expected), QStringList());
}

TEST_F(SiteSectionsTest, ThePlainReportLeavesTheRecycledItemsOut)
{
    Fill(false);
    PrintToPdf(report, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, "report-plain.pdf");
    const int pages = ReadPdfInfo(pdf).pages;
    EXPECT_EQ(pages, 11);
    EXPECT_TRUE(PdfLayoutText(pdf, 1).remove(QRegularExpression(u"\\s"_s)).contains(u"配合設計書"_s));
    EXPECT_TRUE(PdfLayoutText(pdf, 2).remove(QRegularExpression(u"\\s"_s)).contains(u"配合設定総括表"_s));
    const QStringList expected = {
        u"1）骨材性状"_s,
        u"2）合成粒度"_s,
        u"3）室内配合表"_s,
        u"4）理論最大密度の計算"_s,
        u"マーシャル安定度試験結果一覧表"_s,
        u"5）マーシャル試験結果"_s,
        u"6）設定アスファルト量における室内配合"_s,
        u"7）設定アスファルト量におけるマーシャル性状値"_s,
        u"２．現場配合試験"_s,
        u"1）ホットビンの性状と合成粒度"_s,
        u"2）現場配合"_s,
        u"3）試験練り混合物のマーシャル性状値"_s,
        u"4）最終現場配合"_s,
    };
    EXPECT_EQ(MissingInOrder(expected), QStringList());
    const QString all = PdfText(pdf).remove(QRegularExpression(u"\\s"_s));
    for (const QString& recycledOnly : {u"設計針入度への調整"_s, u"骨材配合表"_s, u"新アスファルト量の計算"_s,
                                        u"抽出試験"_s, u"回収アスファルトの針入度"_s})
        EXPECT_FALSE(all.contains(recycledOnly)) << recycledOnly.toStdString();
}

}  // namespace
