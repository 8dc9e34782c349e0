#include <gtest/gtest.h>
#include <QRegularExpression>

#include "foundation/Conv.h"
#include "report/DesignReport.h"
#include "tests/support/ReportFixture.h"

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// Report items 4 to 9 and 17 of the sample mixture with the results of its
// design steps, printed as the report places them. Without item 3 the first
// section starts at y 2.5 cm; page positions below are cm on the paper.
class LabSectionsTest : public ReportTestEnv {
protected:
    void Fill(bool recycled, int contents = 5) { ReportSamples::FillDesignSteps(R(), recycled, contents); }
    // The text of page p in reading order, blanks removed; its words are read.
    QString Page(int p)
    {
        ReadPage(p);
        return PdfLayoutText(pdf, p).remove(QRegularExpression(QStringLiteral("\\s")));
    }
    // Every page's text in order.
    QString All(int pages)
    {
        QString all;
        for (int p = 1; p <= pages; ++p)
            all += Page(p);
        return all;
    }
    // The texts appear in this order.
    void ExpectInOrder(const QString& text, const QStringList& parts)
    {
        qsizetype at = 0;
        for (const QString& part : parts) {
            const qsizetype found = text.indexOf(part, at);
            EXPECT_GE(found, 0) << part.toStdString() << " (in order)";
            if (found >= 0)
                at = found + part.size();
        }
    }
    TDesignReport report;
};

TEST_F(LabSectionsTest, RecycledMixtureWithoutCorrection)
{
    Fill(true);
    R().HijyuhoseiSentaku = 1;
    PrintToPdf(report, {4, 5, 6, 7, 8, 9}, "lab-recycled.pdf");
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 5);

    // Item 4 at the top of page 1: sentences, the test points, the chart.
    EXPECT_EQ(Band(2.5, 2.9), U("1）設計針入度への調整"));
    EXPECT_EQ(Band(3.7, 4.1), U("図-1の針入度検量線より、旧アスファルトの針入度28を設計針入度70まで回復"));
    EXPECT_EQ(Band(4.1, 4.7), U("させるために、再生用添加剤の量を9.5質量部（旧アス量100質量部に対して）添加する"));
    EXPECT_EQ(Band(5.1, 5.5), U("針入度284572"));
    EXPECT_EQ(Band(5.5, 5.9), U("添加量0510"));
    EXPECT_EQ(Band(6.1, 6.5), U("図－1針入度検量線"));
    EXPECT_TRUE(Joined().contains(U("添加量9.5％"))) << "the stored dose is marked on the chart";

    // Item 5 on page 2: one blend table, blended grading recomputed.
    const QString page2 = Page(2);
    EXPECT_EQ(Band(2.5, 2.9), U("2）合成粒度"));
    EXPECT_EQ(Band(3.7, 4.0), U("表－1合成粒度の計算"));
    const double h = 0.4 * (8 + 3), top = 2.5 + 3.2 + h;
    const char* blended[8] = {"100.0", "97.6", "70.5", "51.7", "33.2", "22.1", "11.6", "6.8"};
    const char* targets[8] = {"100.0", "97.5", "62.0", "42.0", "24.5", "15.5", "10.0", "6.0"};
    for (int row = 0; row < 8; ++row) {
        const double y = top + 0.4 * row;
        EXPECT_TRUE(AnyIn(U(blended[row]), 15.5, y, 17.0, y + 0.4)) << row << Where(U(blended[row])).toStdString();
        EXPECT_TRUE(AnyIn(U(targets[row]), 17.0, y, 18.5, y + 0.4)) << row;
    }
    // 7号砕石 (column 5) has no passing on 19.0 and 13.2: no product printed there.
    const double col5 = 2.5 + 3.6 + 4 * 9.4 / 8;
    EXPECT_EQ(Band(top, top + 0.4).count(U("15.0")), 1) << Band(top, top + 0.4).toStdString();
    EXPECT_TRUE(AnyIn(U("12.0"), col5, top + 0.8, col5 + 9.4 / 8, top + 1.2));
    EXPECT_TRUE(page2.contains(U("（注）合成粒度は、再生骨材の配合率を一定として試算により求めた。")));
    EXPECT_TRUE(page2.contains(U("図－2合成粒度曲線図")));
    EXPECT_FALSE(page2.contains(U("補正")));

    // Items 6 and 7 share page 3.
    const QString page3 = Page(3);
    ExpectInOrder(page3, {U("3）骨材配合"),
                          U("表－2骨材配合"),
                          U("再生13-0"),
                          U("①"),
                          U("30.4"),
                          U("②"),
                          U("32.04"),
                          U("②＝①／（１－抽出アス量／１００）"),
                          U("計"),
                          U("100.00"),
                          U("101.64"),
                          U("70"),
                          U("③"),
                          U("1.64"),
                          U("②－①"),
                          U("④"),
                          U("9.5"),
                          U("0.16"),
                          U("4）新アスファルト量の計算"),
                          U("表－3新アスファルト量"),
                          U("4.5"),
                          U("6.5"),
                          U("4.71"),
                          U("6.95"),
                          U("1.64"),
                          U("0.16"),
                          U("2.91"),
                          U("5.15")});
    EXPECT_FALSE(page3.contains(U("改質剤量")));

    // Item 8: the remarks cite the tables printed above, the example follows.
    const QString page4 = Page(4);
    ExpectInOrder(page4, {U("5）室内配合表"),
                          U("表－4室内配合表"),
                          U("32.04"),
                          U("15.0"),
                          U("30.4"),
                          U("2.91"),
                          U("0.16"),
                          U("2.78"),
                          U("14.33"),
                          U("30.60"),
                          U("0.15"),
                          U("100.01"),
                          U("4.50"),
                          U("備考："),
                          U("外割で配合率を求めた後（表－2および"),
                          U("表－3）、最終的に内割"),
                          U("表－4中の骨材配合種１（再生アス量4.5％）についての計算例を表－5に示した。"),
                          U("表－5室内配合計算例（骨材配合種１の場合）"),
                          U("粗目砂15.014.33"),
                          U("30.429.03"),
                          U("再生13-032.0430.60"),
                          U("1.64①1.57"),
                          U("新アスファルト"),
                          U("2.912.78"),
                          U("再生用添加剤0.160.15"),
                          U("計104.71100.00")});

    // Item 9: the density table with the adopted densities and the rule.
    const QString page5 = Page(5);
    ExpectInOrder(page5,
                  {U("6）理論最大密度の計算"), U("表－6理論最大密度の計算"), U("(R材,石粉含む)"), U("新ｱｽﾌｧﾙﾄ"), U("-"),
                   U("2.78"), U("(1.030)"), U("再生13-0"), U("32.04"), U("(2.521)"), U("再生添加剤"), U("(0.950)"),
                   U("ΣＫ"), U("40.311"), U("理論最大密度"), U("2.481"), U("計算に用いる密度は、見かけ密度を用いる。"),
                   U("ただし、吸水率１．５％をこえる細・粗骨材については、見かけ密度と表乾密度の平均値を用いる。")});
    EXPECT_FALSE(page5.contains(U("100／ΣK"))) << "five contents fit one table";
}

TEST_F(LabSectionsTest, DensityCorrectionAddsAPage)
{
    Fill(true);
    R().HijyuhoseiSentaku = 0;
    PrintToPdf(report, {5, 6}, "lab-corrected.pdf");
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 3);
    ExpectInOrder(Page(1), {U("1）補正前合成粒度"), U("表－1合成粒度の計算"), U("15.0"), U("30.4"),
                            U("表－2骨材の密度による配合率の補正計算"), U("骨材"), U("粗目砂"), U("合計"),
                            U("①骨材配合率"), U("15.0"), U("100.0"), U("②骨材の比重"), U("2.601"), U("補正配合率"),
                            U("15.1"), U("30.8"), U("100.0")});
    EXPECT_FALSE(Joined().contains(U("図－")));
    // The blend after the correction on a page of its own, with the chart.
    const QString page2 = Page(2);
    EXPECT_EQ(Band(2.5, 2.9), U("2）補正後合成粒度"));
    ExpectInOrder(page2, {U("表－3合成粒度の計算"), U("15.1"), U("30.8"), U("図－1合成粒度曲線図"),
                          U("[注]配合率及び合成粒度は密度補正後の値を使用しています")});
    // The next section and table numbers follow the three tables; column A
    // takes the corrected ratios.
    ExpectInOrder(Page(3), {U("3）骨材配合"), U("表－4骨材配合"), U("30.8"), U("32.46")});
}

TEST_F(LabSectionsTest, RemarksCiteOnlyTablesPrinted)
{
    Fill(true, 2);
    const struct {
        std::initializer_list<int> items;
        const char* cited;
        const char* next;
    } cases[] = {{{7, 8}, "求めた後（表－1）、", "最終的に内割"},
                 {{6, 8}, "求めた後（表－1）、", "最終的に内割"},
                 {{8}, "求めた後、", "最終的に内割"}};
    for (const auto& c : cases) {
        PrintToPdf(report, c.items, "lab-cited.pdf");
        const QString all = All(ReadPdfInfo(pdf).pages);
        ExpectInOrder(all, {U(c.cited), U(c.next)});
        EXPECT_FALSE(all.contains(U("および表－"))) << c.cited;
    }
}

TEST_F(LabSectionsTest, PlainMixturePrintsOnlyItsItems)
{
    Fill(false, 3);
    PrintToPdf(report, {4, 5, 6, 7, 8, 9, 17}, "lab-plain.pdf");
    // Item 17 cannot print: no page is started for the site group.
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 2);
    const QString all = All(2);
    ExpectInOrder(all, {U("1）合成粒度"), U("表－1合成粒度の計算"), U("（注）合成粒度は、試算により求めた。"),
                        U("図－1合成粒度曲線図"), U("2）室内配合表"), U("表－2室内配合表"), U("3）理論最大密度の計算"),
                        U("表－3理論最大密度の計算"), U("(石粉含む)")});
    for (const char* absent :
         {"設計針入度", "骨材配合率（", "新アスファルト量", "備考", "抽出試験", "再生", "新ｱｽﾌｧﾙﾄ"})
        EXPECT_FALSE(all.contains(U(absent))) << absent;
}

TEST_F(LabSectionsTest, SixContentsAndAModifier)
{
    Fill(true, 7);
    R().ModifierMaster.Name.Set(U("改質剤P"));
    for (int c = 0; c < 7; ++c) {
        R().KaisituSotowari[c].Set(QString("0.%1").arg(20 + c));
        R().KaisituUchiwari[c].Set(QString("0.%1").arg(10 + c));
    }
    PrintToPdf(report, {7, 9}, "lab-seven-contents.pdf");
    ExpectInOrder(Page(1), {U("1）新アスファルト量の計算"), U("改質剤量0.200.210.220.230.240.250.26（外割）"),
                            U("改質剤量0.100.110.120.130.140.150.16（内割）"), U("[注２]"), U("－改質剤量（外割）")});
    // The two tables of the densities do not fit under it.
    const QString page = Page(2);
    ExpectInOrder(page, {U("2）理論最大密度の計算"), U("1"), U("5"), U("6"), U("7"), U("理論最大密度"),
                         U("（100／ΣK）"), U("計算に用いる密度は")});
    // Contents 6 and 7 in the second table, under the first.
    const qsizetype second = page.indexOf(U("材料名"), page.indexOf(U("材料名")) + 1);
    EXPECT_GT(page.indexOf(R().RironMaxMitudo[6].Str(), second), second);
    EXPECT_GT(page.indexOf(R().SigmaK[5].Str()), page.indexOf(R().RironMaxMitudo[4].Str()));
}

TEST_F(LabSectionsTest, TrialMixExtractionTakesTwoNumbers)
{
    Fill(true);
    PrintToPdf(report, {17}, "trial-extraction.pdf");
    EXPECT_EQ(Band(2.5, 2.9), U("1）試験練り混合物の抽出試験"));
    EXPECT_EQ(Band(3.7, 4.1).remove(' '), U("抽出再生抽出骨材粒度（通過質量百分率）"));
    const double w = 11.5 / 8;
    auto col = [&](int c) { return 3.0 + 3.5 + c * w; };
    EXPECT_TRUE(AnyIn(U("19.0"), col(0), 4.1, col(1), 4.5));
    EXPECT_TRUE(AnyIn(U("㎜"), col(0), 4.5, col(1), 4.9)) << Where(U("㎜")).toStdString();
    EXPECT_TRUE(AnyIn(U("600"), col(4), 4.1, col(5), 4.5));
    EXPECT_TRUE(AnyIn(U("μm"), col(4), 4.5, col(5), 4.9)) << Where(U("m")).toStdString();
    EXPECT_TRUE(AnyIn(U("5.38"), 4.0, 4.9, 6.5, 5.3));
    EXPECT_TRUE(AnyIn(U("98.1"), col(1), 4.9, col(2), 5.3));
    EXPECT_TRUE(AnyIn(U("6.0"), col(7), 4.9, col(8), 5.3));
    EXPECT_EQ(Band(5.7, 6.1), U("2）回収アスファルトの針入度"));
    EXPECT_EQ(Band(6.5, 6.9), U("試験練り時の混合物から回収したアスファルトの針入度Ｐ＝52(1/10mm)"));
}

}  // namespace
