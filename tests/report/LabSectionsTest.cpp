#include <gtest/gtest.h>
#include <QRegularExpression>
#include <cstring>
#include <functional>

#include "data/Sokatuhyo.h"
#include "design/GenbaHaigoSiken.h"
#include "design/KotuHaigo.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/PageRecorder.h"
#include "platform/Errors.h"
#include "report/DesignReport.h"
#include "report/ReportHelpers.h"
#include "tests/support/ReportFixture.h"

using namespace Qt::StringLiterals;

namespace {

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
    EXPECT_EQ(Band(2.5, 2.9), u"1）設計針入度への調整"_s);
    EXPECT_EQ(Band(3.7, 4.1), u"図-1の針入度検量線より、旧アスファルトの針入度28を設計針入度70まで回復"_s);
    EXPECT_EQ(Band(4.1, 4.7), u"させるために、再生用添加剤の量を9.5質量部（旧アス量100質量部に対して）添加する"_s);
    EXPECT_EQ(Band(5.1, 5.5), u"針入度284572"_s);
    EXPECT_EQ(Band(5.5, 5.9), u"添加量0510"_s);
    EXPECT_EQ(Band(6.1, 6.5), u"図－1針入度検量線"_s);
    EXPECT_TRUE(Joined().contains(u"添加量9.5％"_s)) << "the stored dose is marked on the chart";

    // Item 5 on page 2: one blend table, blended grading recomputed.
    const QString page2 = Page(2);
    EXPECT_EQ(Band(2.5, 2.9), u"2）合成粒度"_s);
    EXPECT_EQ(Band(3.7, 4.0), u"表－1合成粒度の計算"_s);
    const double h = 0.4 * (8 + 3), top = 2.5 + 3.2 + h;
    // The products' sum rounded once (70.43 at 4.75 mm, not 70.5 of products
    // rounded one by one).
    const char* blended[8] = {"100.0", "97.6", "70.4", "51.6", "33.1", "22.0", "11.6", "6.7"};
    const char* targets[8] = {"100.0", "97.5", "62.0", "42.0", "24.5", "15.5", "10.0", "6.0"};
    for (int row = 0; row < 8; ++row) {
        const double y = top + 0.4 * row;
        EXPECT_TRUE(AnyIn(QString::fromUtf8(blended[row]), 15.5, y, 17.0, y + 0.4))
            << row << Where(QString::fromUtf8(blended[row])).toStdString();
        EXPECT_TRUE(AnyIn(QString::fromUtf8(targets[row]), 17.0, y, 18.5, y + 0.4)) << row;
    }
    // 7号砕石 (column 5) has no passing on 19.0 and 13.2: the whole ratio it
    // counts there is printed as its product.
    const double col5 = 2.5 + 3.6 + 4 * 9.4 / 8;
    EXPECT_EQ(Band(top, top + 0.4).count(u"15.0"_s), 1) << Band(top, top + 0.4).toStdString();
    EXPECT_TRUE(AnyIn(u"12.6"_s, col5, top, col5 + 9.4 / 8, top + 0.4));
    EXPECT_TRUE(AnyIn(u"12.6"_s, col5, top + 0.4, col5 + 9.4 / 8, top + 0.8));
    EXPECT_TRUE(AnyIn(u"12.0"_s, col5, top + 0.8, col5 + 9.4 / 8, top + 1.2));
    EXPECT_TRUE(page2.contains(u"（注）合成粒度は、再生骨材の配合率を一定として試算により求めた。"_s));
    EXPECT_TRUE(page2.contains(u"図－2合成粒度曲線図"_s));
    EXPECT_FALSE(page2.contains(u"補正"_s));

    // Items 6 and 7 share page 3.
    const QString page3 = Page(3);
    ExpectInOrder(page3, {u"3）骨材配合"_s,
                          u"表－2骨材配合"_s,
                          u"再生13-0"_s,
                          u"①"_s,
                          u"30.4"_s,
                          u"②"_s,
                          u"32.04"_s,
                          u"②＝①／（１－抽出アス量／１００）"_s,
                          u"計"_s,
                          u"100.00"_s,
                          u"101.64"_s,
                          u"70"_s,
                          u"③"_s,
                          u"1.64"_s,
                          u"②－①"_s,
                          u"④"_s,
                          u"9.5"_s,
                          u"0.16"_s,
                          u"4）新アスファルト量の計算"_s,
                          u"表－3新アスファルト量"_s,
                          u"4.5"_s,
                          u"6.5"_s,
                          u"4.71"_s,
                          u"6.95"_s,
                          u"1.64"_s,
                          u"0.16"_s,
                          u"2.91"_s,
                          u"5.15"_s});
    EXPECT_FALSE(page3.contains(u"改質剤量"_s));

    // Item 8: the remarks cite the tables printed above, the example follows.
    const QString page4 = Page(4);
    ExpectInOrder(page4, {u"5）室内配合表"_s,
                          u"表－4室内配合表"_s,
                          u"32.04"_s,
                          u"15.0"_s,
                          u"30.4"_s,
                          u"2.91"_s,
                          u"0.16"_s,
                          u"2.78"_s,
                          u"14.33"_s,
                          u"30.60"_s,
                          u"0.15"_s,
                          u"100.00"_s,
                          u"4.50"_s,
                          u"備考："_s,
                          u"外割で配合率を求めた後（表－2および"_s,
                          u"表－3）、最終的に内割"_s,
                          u"表－4中の骨材配合種１（再生アス量4.5％）についての計算例を表－5に示した。"_s,
                          u"表－5室内配合計算例（骨材配合種１の場合）"_s,
                          u"粗目砂15.014.33"_s,
                          u"30.429.03"_s,
                          u"再生13-032.0430.60"_s,
                          u"1.64①1.57"_s,
                          u"新アスファルト"_s,
                          u"2.912.78"_s,
                          u"再生用添加剤0.160.15"_s,
                          u"計104.71100.00"_s});

    // Item 9: the density table with the adopted densities and the rule.
    const QString page5 = Page(5);
    ExpectInOrder(page5,
                  {u"6）理論最大密度の計算"_s, u"表－6理論最大密度の計算"_s, u"(R材,石粉含む)"_s, u"新ｱｽﾌｧﾙﾄ"_s, u"-"_s,
                   u"2.78"_s, u"(1.030)"_s, u"再生13-0"_s, u"32.04"_s, u"(2.521)"_s, u"再生添加剤"_s, u"(0.950)"_s,
                   u"ΣＫ"_s, u"40.311"_s, u"理論最大密度"_s, u"2.481"_s, u"計算に用いる密度は、見かけ密度を用いる。"_s,
                   u"ただし、吸水率１．５％をこえる細・粗骨材については、見かけ密度と表乾密度の平均値を用いる。"_s});
    EXPECT_FALSE(page5.contains(u"100／ΣK"_s)) << "five contents fit one table";
}

// Item 9 alone from a record stored as the density window stores it: each
// material's blending ratios stand in its own row.
TEST_F(LabSectionsTest, DensityTableRatiosStandInTheirMaterialsRow)
{
    Fill(false);
    // An adopted density left blank prints no empty brackets.
    ASSERT_EQ(R().SaiyoZairyoName[5].Str(), u"7号砕石"_s);
    R().SaiyoMitudo[5].Clear();
    PrintToPdf(report, {9}, "density-rows.pdf");
    EXPECT_FALSE(Joined().contains(u"()"_s));
    const struct {
        const char *name, *with, *without;
    } rows[] = {{"粗目砂", "20.00", "20.83"},
                {"6号砕石", "30.00", "31.25"},
                {"7号砕石", "21.00", "21.88"},
                {"石灰石粉", "3.00", "0.00"}};
    for (const auto& row : rows) {
        const QString name = QString::fromUtf8(row.name);
        double y = -1;
        for (const PdfWord& word : words)
            if (word.text == name)
                y = word.box.center().y();
        ASSERT_GE(y, 0) << row.name;
        // The name fills the row's upper half; the ratios stand in its middle.
        EXPECT_TRUE(AnyIn(QString::fromUtf8(row.with), 5.9, y + 0.1, 7.4, y + 0.3)) << row.name;
        EXPECT_TRUE(AnyIn(QString::fromUtf8(row.without), 7.4, y + 0.1, 8.9, y + 0.3)) << row.name;
    }
}

TEST_F(LabSectionsTest, DensityCorrectionAddsAPage)
{
    Fill(true);
    R().HijyuhoseiSentaku = 0;
    PrintToPdf(report, {5, 6}, "lab-corrected.pdf");
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 3);
    ExpectInOrder(Page(1), {u"1）補正前合成粒度"_s, u"表－1合成粒度の計算"_s, u"15.0"_s, u"30.4"_s,
                            u"表－2骨材の密度による配合率の補正計算"_s, u"骨材"_s, u"粗目砂"_s, u"合計"_s,
                            u"①骨材配合率"_s, u"15.0"_s, u"100.0"_s, u"②骨材の比重"_s, u"2.601"_s, u"補正配合率"_s,
                            u"15.1"_s, u"30.8"_s, u"100.0"_s});
    EXPECT_FALSE(Joined().contains(u"図－"_s));
    // The blend after the correction on a page of its own, with the chart.
    const QString page2 = Page(2);
    EXPECT_EQ(Band(2.5, 2.9), u"2）補正後合成粒度"_s);
    ExpectInOrder(page2, {u"表－3合成粒度の計算"_s, u"15.1"_s, u"30.8"_s, u"図－1合成粒度曲線図"_s,
                          u"[注]配合率及び合成粒度は密度補正後の値を使用しています"_s});
    // The next section and table numbers follow the three tables; column A
    // takes the corrected ratios.
    ExpectInOrder(Page(3), {u"3）骨材配合"_s, u"表－4骨材配合"_s, u"30.8"_s, u"32.46"_s});
}

// The stone powders and 7号砕石 have no passing on the coarse sieves; the
// blend counts their whole ratio there, and every table prints that share,
// so that each printed row adds up to its blended grading. So too where the
// powder's coarse passings are typed "-" or 0 rather than left blank.
TEST_F(LabSectionsTest, EveryBlendRowAddsUpToItsBlendedGrading)
{
    const struct {
        bool recycled, corrected;
        int aggregates, powder;                           // columns; the column of 石灰石粉
        std::initializer_list<const char*> powderRatios;  // of each blend table printed, page by page
        const char* coarseTyped;                          // the powder's blank coarse passings typed so
    } cases[] = {{false, false, 7, 5, {"3.0"}, nullptr},
                 {true, true, 8, 6, {"3.0", "2.9"}, nullptr},
                 {false, false, 7, 5, {"3.0"}, "-"},
                 {true, true, 8, 6, {"3.0", "2.9"}, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recycled ? "recycled, corrected" : "plain");
        SCOPED_TRACE(c.coarseTyped ? c.coarseTyped : "blank");
        Fill(c.recycled);
        R().HijyuhoseiSentaku = c.corrected ? 0 : 1;
        if (c.coarseTyped)
            for (int k = 0; k < 3; ++k) {
                ShortString<32>& passing = R().KotuHaigoTable[c.powder][2 + k];
                ASSERT_TRUE(passing.IsEmpty()) << k;
                passing.Set(QString::fromUtf8(c.coarseTyped));
            }
        PrintToPdf(
            report, {5},
            u"blend-rows-%1-%2.pdf"_s.arg(c.recycled ? u"recycled"_s : u"plain"_s,
                                          c.coarseTyped ? u"typed-"_s + QString::number(&c - cases) : u"blank"_s));
        const double X = 2.5, top = 2.5 + 3.2 + 0.4 * (8 + 3), w2 = 9.4 / c.aggregates;
        const double powderX = X + 3.6 + c.powder * w2;
        int page = 1;
        for (const char* ratio : c.powderRatios) {
            SCOPED_TRACE(page);
            ReadPage(page++);
            const std::vector<BlendRow> rows = BlendRows(X, top, 8);
            const QStringList faults = RowsNotAddingUp(rows);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
            for (const BlendRow& row : rows)
                EXPECT_EQ(row.products.size(), c.aggregates) << row.products.join(u' ').toStdString();
            // Its whole ratio on 19.0, 13.2 and 4.75 mm.
            for (int k = 0; k < 3; ++k)
                EXPECT_TRUE(AnyIn(QString::fromUtf8(ratio), powderX, top + 0.4 * k, powderX + w2, top + 0.4 * (k + 1)))
                    << k << " " << Where(QString::fromUtf8(ratio)).toStdString();
        }
    }
}

namespace {

// A plain blend of five aggregates as users blend them: 石粉 3, スクリーニングス
// 23, 細砂 13, 6号砕石 25 and 7号砕石 36, whose products rounded one by one
// add up to 59.0 at 4.75 and 43.3 at 2.36, while the blend itself is 58.9
// and 43.1. 石粉 and 7号砕石 have no passing on the coarsest sieves. No
// blended grading is stored with it.
void SetFiveAggregateBlend(GozaiRecord& r)
{
    std::memset(r.GoseiRyudo, 0, sizeof r.GoseiRyudo);
    std::memset(r.KotuHaigoTable, 0, sizeof r.KotuHaigoTable);
    std::memset(r.HijyuhoseiTable, 0, sizeof r.HijyuhoseiTable);
    const struct {
        const char* name;
        const char* ratio;
        const char* passing[8];  // 19.0 mm to 75 μm
    } rows[5] = {{"石粉", "3.0", {"", "", "100", "100", "100", "99.5", "95.2", "84.0"}},
                 {"スクリーニングス", "23.0", {"100", "100", "99.9", "75.5", "38.2", "24.6", "14.3", "8.1"}},
                 {"細砂", "13.0", {"100", "100", "98.3", "89.0", "55.4", "27.3", "9.6", "3.2"}},
                 {"6号砕石", "25.0", {"100", "93.4", "7.9", "1.8", "1.1", "0.9", "0.7", "0.5"}},
                 {"7号砕石", "36.0", {"", "100", "50.6", "29.9", "3.7", "2.1", "1.6", "1.2"}}};
    const char* headings[5] = {"骨材", "①骨材配合率", "②骨材の比重", "①×②", "補正配合率"};
    for (int c = 0; c < 5; ++c)
        r.HijyuhoseiTable[0][c].Set(QString::fromUtf8(headings[c]));
    for (int i = 0; i < 5; ++i) {
        r.KotuHaigoTable[i][0].Set(QString::fromUtf8(rows[i].name));
        r.KotuHaigoTable[i][1].Set(QString::fromUtf8(rows[i].ratio));
        for (int s = 0; s < 8; ++s)
            r.KotuHaigoTable[i][2 + s].Set(QString::fromUtf8(rows[i].passing[s]));
        r.HijyuhoseiTable[i + 1][0].Set(QString::fromUtf8(rows[i].name));
        r.HijyuhoseiTable[i + 1][1].Set(QString::fromUtf8(rows[i].ratio));
        r.HijyuhoseiTable[i + 1][4].Set(QString::fromUtf8(rows[i].ratio));
    }
    r.HijyuhoseiTable[6][0].Set(u"合計"_s);
    r.HijyuhoseiTable[6][1].Set(u"100.0"_s);
    r.HijyuhoseiTable[6][4].Set(u"100.0"_s);
    r.HijyuhoseiSentaku = 1;
}

// The sample design's steps with that blend.
void FillFiveAggregateBlend(GozaiRecord& r)
{
    ReportSamples::FillDesignSteps(r, false);
    SetFiveAggregateBlend(r);
}

// The grading the blending step stores, one text per sieve row.
void StoreBlendedGrading(GozaiRecord& r, const QStringList& grading)
{
    for (int s = 0; s < 19; ++s)
        r.GoseiRyudo[s].Set(grading.value(s));
}

QStringList Texts(std::initializer_list<const char*> texts)
{
    QStringList l;
    for (const char* t : texts)
        l << QString::fromUtf8(t);
    return l;
}

// A printed blended value as a number: "-" passes whole.
double Printed(const QString& text)
{
    return text == u"-"_s ? 100.0 : StrToFloatDef0(text);
}

}  // namespace

// One blend has one grading: each table of item 5 prints the blend the
// blending step shows for the same ratios (its products unrounded, their sum
// rounded once), the table after the density correction the target the site
// mix test takes, and every row's printed products add up to its blended
// value exactly, at every number of decimals.
TEST_F(LabSectionsTest, EachBlendTablePrintsTheBlendsOwnGradingAndItsRowsAddUpToIt)
{
    const struct {
        const char* design;
        std::function<void(GozaiRecord&)> fill;
        int aggregates;         // columns of the blend tables
        QList<int> ratioCells;  // of the correction table, per table printed, page by page
    } designs[] = {{"plain", FillFiveAggregateBlend, 5, {1}},
                   {"recycled, corrected",
                    [](GozaiRecord& r) {
                        ReportSamples::FillDesignSteps(r, true);
                        r.HijyuhoseiSentaku = 0;
                    },
                    8,
                    {1, 4}}};
    for (const auto& d : designs) {
        for (int decimals = 0; decimals <= 3; ++decimals) {
            SCOPED_TRACE(testing::Message() << d.design << ", " << decimals << " decimals");
            R() = GozaiRecord{};
            d.fill(R());
            WriteRegString(u"value2"_s, QString::number(decimals));
            PrintToPdf(report, {5}, u"blend-one-value-%1.pdf"_s.arg(decimals));
            const int rows = 8;
            const double X = 2.5, top = 2.5 + 3.2 + 0.4 * (rows + 3);
            QStringList targets;
            for (int s = 0; s < rows; ++s)
                targets << R().GoseiMokuhyo[s].Str();
            for (int page = 1; page <= d.ratioCells.size(); ++page) {
                SCOPED_TRACE(page);
                ReadPage(page);
                const int ratioCell = d.ratioCells[page - 1];
                // What the blending step shows for these ratios.
                QList<BlendColumn> columns;
                for (int i = 0; i < d.aggregates; ++i) {
                    BlendColumn c{R().KotuHaigoTable[i][0].Str(), R().HijyuhoseiTable[i + 1][ratioCell].Str(), {}};
                    for (int s = 0; s < rows; ++s)
                        c.passing << R().KotuHaigoTable[i][2 + s].Str();
                    columns << c;
                }
                const QStringList step2 =
                    TKotuHaigo::BlendedGrading(columns, targets, DecimalsOf(QString::number(decimals)), false);
                const QList<double> target =
                    TGenbaHaigoSiken::ComputeTargetBlend(R(), SiteDecimalsOf(QString::number(decimals)));
                const std::vector<BlendRow> printed = BlendRows(X, top, rows);
                for (int s = 0; s < rows; ++s) {
                    SCOPED_TRACE(s);
                    const BlendRow& row = printed[size_t(s)];
                    EXPECT_EQ(row.products.size(), d.aggregates) << row.products.join(u' ').toStdString();
                    // Exactly: in the fixed point of four decimals.
                    int64_t sum = 0;
                    for (const QString& product : row.products) {
                        EXPECT_EQ(DecimalCount(product), decimals) << product.toStdString();
                        sum += StrToCurrSafe(product);
                    }
                    EXPECT_EQ(sum, ToCurrency(Printed(row.blended)))
                        << row.products.join(u" + "_s).toStdString() << " = " << row.blended.toStdString();
                    EXPECT_EQ(Printed(row.blended), Printed(step2.value(s))) << step2.value(s).toStdString();
                    if (ratioCell == (R().HijyuhoseiSentaku == 1 ? 1 : 4)) {
                        EXPECT_EQ(ToCurrency(Printed(row.blended)), ToCurrency(target.value(s)));
                    }
                }
                if (QString::fromUtf8(d.design) == u"plain"_s && decimals == 1) {
                    EXPECT_EQ(printed[2].blended, u"58.9"_s);
                    EXPECT_EQ(printed[3].blended, u"43.1"_s);
                }
            }
        }
    }
}

// A design holds the blended grading its blending step stored, the one the
// summary sheet and every later step took: the blend tables print it, from
// an earlier file (its products rounded one by one) as from a new one, with
// products that add up to it exactly, each as it rounds on its own where the
// stored value lets it. Only a blend with no grading stored for its ratios
// is computed: none stored, ratios changed since, the blend after the
// density correction.
// A ratio a file holds far beyond any blend (1e7 over a passing of a
// third) prints its products at the setting's decimals, as large as they
// are; the shares on the cover and the aggregate blend's old asphalt too.
// Only a figure beyond what the table can count at all refuses the page,
// naming the aggregate and that figure.
TEST_F(LabSectionsTest, FiguresNoEntryTakesPrintOrAreRefusedByName)
{
    FillFiveAggregateBlend(R());
    WriteRegString(u"value2"_s, u"3"_s);
    R().KotuHaigoTable[2][1].Set(u"1e7"_s);
    R().KotuHaigoTable[2][2 + 3].Set(u"33.3333333333"_s);
    PrintToPdf(report, {5}, u"blend-huge-ratio.pdf"_s);
    const std::vector<BlendRow> rows = BlendRows(2.5, 2.5 + 3.2 + 0.4 * (8 + 3), 8);
    ASSERT_EQ(rows[3].products.size(), 5u) << rows[3].products.join(u' ').toStdString();
    EXPECT_EQ(rows[3].products[2], u"3333333.333"_s);
    EXPECT_EQ(rows[0].products[2], u"10000000.000"_s);
    const QStringList faults = RowsNotAddingUp(rows);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();

    const struct {
        int row;  // 1: the ratio, else the passing of that sieve row
        const char* figure;
        const char* refusal;
    } refused[] = {
        {1, "1e12", "「細砂」の配合率 1e12 は大きすぎて計算できません。"},
        {2 + 3, "1e13", "「細砂」のフルイ目 2.36 の通過率 1e13 では、合成粒度が計算できる数値の範囲を超えます。"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.figure);
        FillFiveAggregateBlend(R());
        R().KotuHaigoTable[2][c.row].Set(QString::fromUtf8(c.figure));
        ReportChecks checked{};
        checked[5] = true;
        TPageRecorder doc;
        try {
            report.DrawReport(doc, checked);
            ADD_FAILURE() << "printed";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.refusal));
        }
    }

    // The recycled share in whole per cent, and the recycled aggregate's
    // ratio with its old asphalt, of a ratio no 32-bit whole number holds.
    Fill(true);
    for (int e = 0; e < 9; ++e)
        if (R().KotuHaigoTable[e][0].Str() == u"再生骨材13-0"_s) {
            R().KotuHaigoTable[e][1].Set(u"2500000000.5"_s);
            R().HijyuhoseiTable[e + 1][1].Set(u"2500000000.5"_s);
            R().HijyuhoseiTable[e + 1][4].Set(u"2500000000.5"_s);
        }
    PrintToPdf(report, {1}, u"cover-huge-share.pdf"_s);
    EXPECT_EQ(Band(12.0, 13.0), u"再生骨材配合率：２５０００００００１％"_s);
    PrintToPdf(report, {6}, u"aggregate-blend-huge-ratio.pdf"_s);
    EXPECT_TRUE(Joined().contains(u"2634907321.39"_s)) << Joined().toStdString();
}

TEST_F(LabSectionsTest, AStoredBlendedGradingPrintsAsStoredWithItsProductsAddingUpToIt)
{
    const QStringList earlierFile = Texts({"100.0", "98.4", "59.0", "43.3", "20.6", "13.2", "8.2", "5.3"});
    const QStringList roundedOnce = Texts({"100.0", "98.4", "58.9", "43.1", "20.6", "13.2", "8.1", "5.4"});
    const QStringList recycledEarlier = Texts({"100.0", "97.6", "70.5", "51.7", "33.2", "22.1", "11.6", "6.8"});
    const struct {
        const char* what;
        std::function<void(GozaiRecord&)> fill;
        QList<QStringList> printed;  // blended grading per table, page by page
        // The products of 4.75 and 2.36 mm in the first table, where one
        // rule and the other part.
        QStringList at475, at236;
    } cases[] = {
        {"an earlier file's grading, its products rounded one by one",
         [&](GozaiRecord& r) {
             FillFiveAggregateBlend(r);
             StoreBlendedGrading(r, earlierFile);
         },
         {earlierFile},
         Texts({"3.0", "23.0", "12.8", "2.0", "18.2"}),
         Texts({"3.0", "17.4", "11.6", "0.5", "10.8"})},
        {"the grading the blending step stores now, rounded once",
         [&](GozaiRecord& r) {
             FillFiveAggregateBlend(r);
             StoreBlendedGrading(r, roundedOnce);
         },
         {roundedOnce},
         Texts({"3.0", "23.0", "12.8", "1.9", "18.2"}),
         Texts({"3.0", "17.4", "11.6", "0.4", "10.7"})},
        {"none stored: computed",
         FillFiveAggregateBlend,
         {roundedOnce},
         Texts({"3.0", "23.0", "12.8", "1.9", "18.2"}),
         Texts({"3.0", "17.4", "11.6", "0.4", "10.7"})},
        {"stored before the ratios changed, out of their reach: computed from the ratios",
         [&](GozaiRecord& r) {
             FillFiveAggregateBlend(r);
             StoreBlendedGrading(r, earlierFile);
             r.KotuHaigoTable[0][1].Set(u"4.0"_s);
             r.KotuHaigoTable[4][1].Set(u"35.0"_s);
         },
         {Texts({"100.0", "98.4", "59.4", "43.9", "21.6", "14.1", "9.1", "6.2"})},
         {},
         {}},
        {"corrected: the blend before the correction prints the stored grading, the one after it is computed",
         [&](GozaiRecord& r) {
             ReportSamples::FillDesignSteps(r, true);
             r.HijyuhoseiSentaku = 0;
             StoreBlendedGrading(r, recycledEarlier);
         },
         {recycledEarlier, Texts({"100.0", "97.6", "70.5", "51.7", "33.0", "21.8", "11.3", "6.5"})},
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        R() = GozaiRecord{};
        c.fill(R());
        PrintToPdf(report, {5}, u"blend-stored-%1.pdf"_s.arg(&c - cases));
        const double X = 2.5, top = 2.5 + 3.2 + 0.4 * (8 + 3);
        for (int page = 1; page <= c.printed.size(); ++page) {
            SCOPED_TRACE(page);
            ReadPage(page);
            const std::vector<BlendRow> rows = BlendRows(X, top, 8);
            QStringList blended;
            for (const BlendRow& row : rows) {
                blended << row.blended;
                // Exactly, in the fixed point of four decimals.
                int64_t sum = 0;
                for (const QString& product : row.products)
                    sum += StrToCurrSafe(product);
                EXPECT_EQ(sum, ToCurrency(Printed(row.blended)))
                    << row.products.join(u" + "_s).toStdString() << " = " << row.blended.toStdString();
            }
            EXPECT_EQ(blended.join(u' ').toStdString(), c.printed[page - 1].join(u' ').toStdString());
        }
        if (!c.at475.isEmpty()) {
            ReadPage(1);
            const std::vector<BlendRow> rows = BlendRows(X, top, 8);
            EXPECT_EQ(rows[2].products.join(u' ').toStdString(), c.at475.join(u' ').toStdString());
            EXPECT_EQ(rows[3].products.join(u' ').toStdString(), c.at236.join(u' ').toStdString());
        }
    }
}

// 25.0 x 45 % is 11.25 in the blend of the laboratory (6号砕石) and in the
// hot bins' blend (4番ビン): both tables print it alike, as it rounds on its
// own, and so every other product their stored gradings let stand.
TEST_F(LabSectionsTest, AProductPrintsOneWayInTheBlendAndTheHotBinTables)
{
    ReportSamples::FillSiteSteps(R(), false);
    SetFiveAggregateBlend(R());
    // 6号砕石 (25.0): 93.4 on 13.2 mm, 45.0 on 4.75 mm; so too 4番ビン.
    ASSERT_EQ(R().KotuHaigoTable[3][1].Str(), u"25.0"_s);
    R().KotuHaigoTable[3][2 + 2].Set(u"45.0"_s);
    HotBinRecord& bin = R().SiteMixTestBlock.HotBin[3];
    ASSERT_EQ(bin.Ratio.Str(), u"25.0"_s);
    bin.Passing[1].Set(u"93.4"_s);
    bin.Passing[2].Set(u"45.0"_s);
    TGenbaHaigoSiken::ComputeHotBinBlend(R());
    ASSERT_EQ(bin.Weighted[2].Str(), u"11.3"_s);
    // 3 + 22.977 + 12.779 + 11.25 + 18.216 on 4.75 mm: 68.3 of the products
    // rounded one by one, as a design of an earlier file holds it.
    StoreBlendedGrading(R(), Texts({"100.0", "98.4", "68.3", "43.3", "20.6", "13.2", "8.2", "5.3"}));
    PrintToPdf(report, {5, 14}, "one-product-one-way.pdf");
    const double X = 2.5;
    auto cell = [&](const char* table, int page, double top, int columns, int column, int row) {
        ReadPage(page);
        const std::vector<BlendRow> rows = BlendRows(X, top, 8);
        const QStringList products = rows[size_t(row)].products;
        EXPECT_EQ(products.size(), columns) << table << " " << products.join(u' ').toStdString();
        return products.value(column).toStdString();
    };
    const double labTop = 2.5 + 3.2 + 0.4 * (8 + 3), binTop = 3.8 + 1.6 + 0.4 * (8 + 3) + 0.4 + 1.2;
    EXPECT_EQ(cell("blend", 1, labTop, 5, 3, 1), "23.4");
    EXPECT_EQ(cell("hot bins", 2, binTop, 6, 3, 1), "23.4");
    EXPECT_EQ(cell("blend", 1, labTop, 5, 3, 2), "11.3");
    EXPECT_EQ(cell("hot bins", 2, binTop, 6, 3, 2), "11.3");
    ReadPage(1);
    EXPECT_TRUE(AnyIn(u"68.3"_s, X + 13.0, labTop + 0.8, X + 14.5, labTop + 1.2)) << Where(u"68."_s).toStdString();
}

// The correction table holds names cut to 16 bytes: 「スクリーニングス」 and
// 「スクリーニングス（Ａ社）」 both stand there as 「スクリーニングス」, the two
// 「６号砕石硬質砂岩（…社）」 as 「６号砕石硬質砂岩」. The laboratory mix table
// prints each material's own ratio, in the ratio row and in the worked
// example, not the last one that shares its first 16 bytes.
TEST_F(LabSectionsTest, EachMaterialPrintsItsOwnRatioWhereNamesShareSixteenBytes)
{
    const struct {
        bool recycled;
        const char* ratioRow;  // the blending ratios over the columns, left to right
        QStringList example;   // rows of the worked example: ② and the inner percentage, in order
    } cases[] = {
        {false, "20.015.010.030.021.03.01.0", {}},
        {true, "15.010.08.020.012.630.43.01.0", Texts({"15.014.33", "10.09.55", "8.07.64", "20.019.09", "12.612.03"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recycled ? "recycled" : "plain");
        R() = GozaiRecord{};
        Fill(c.recycled);
        // スクリーニングス keeps its name and its ratio; the first aggregate,
        // 6号砕石 and 7号砕石 take names that share their first 16 bytes with
        // another's, the later one's the one a search by them finds last.
        ReportSamples::RenameMaterial(R(), u"粗目砂"_s, u"６号砕石硬質砂岩（Ａ社）"_s);
        ReportSamples::RenameMaterial(R(), u"6号砕石"_s, u"スクリーニングス（Ａ社）"_s);
        ReportSamples::RenameMaterial(R(), u"7号砕石"_s, u"６号砕石硬質砂岩（Ｂ社）"_s);
        ASSERT_EQ(R().HijyuhoseiTable[4][0].Str(), u"スクリーニングス"_s);
        ASSERT_EQ(R().HijyuhoseiTable[5][0].Str(), R().HijyuhoseiTable[1][0].Str());
        PrintToPdf(report, {8}, u"lab-mix-shared-names-%1.pdf"_s.arg(c.recycled ? u"recycled"_s : u"plain"_s));
        // The ratio row, 3.2 to 3.6 cm below the section's top at 2.5 cm.
        EXPECT_EQ(Band(5.75, 6.05).toStdString(), c.ratioRow);
        ExpectInOrder(All(ReadPdfInfo(pdf).pages), c.example);
    }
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
        ExpectInOrder(all, {QString::fromUtf8(c.cited), QString::fromUtf8(c.next)});
        EXPECT_FALSE(all.contains(u"および表－"_s)) << c.cited;
    }
}

TEST_F(LabSectionsTest, PlainMixturePrintsOnlyItsItems)
{
    Fill(false, 3);
    PrintToPdf(report, {4, 5, 6, 7, 8, 9, 17}, "lab-plain.pdf");
    // Item 17 cannot print: no page is started for the site group.
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 2);
    const QString all = All(2);
    ExpectInOrder(all, {u"1）合成粒度"_s, u"表－1合成粒度の計算"_s, u"（注）合成粒度は、試算により求めた。"_s,
                        u"図－1合成粒度曲線図"_s, u"2）室内配合表"_s, u"表－2室内配合表"_s, u"3）理論最大密度の計算"_s,
                        u"表－3理論最大密度の計算"_s, u"(石粉含む)"_s});
    for (const char* absent :
         {"設計針入度", "骨材配合率（", "新アスファルト量", "備考", "抽出試験", "再生", "新ｱｽﾌｧﾙﾄ"})
        EXPECT_FALSE(all.contains(QString::fromUtf8(absent))) << absent;
}

TEST_F(LabSectionsTest, SixContentsAndAModifier)
{
    Fill(true, 7);
    R().ModifierMaster.Name.Set(u"改質剤P"_s);
    for (int c = 0; c < 7; ++c) {
        R().KaisituSotowari[c].Set(QString("0.%1").arg(20 + c));
        R().KaisituUchiwari[c].Set(QString("0.%1").arg(10 + c));
    }
    PrintToPdf(report, {7, 9}, "lab-seven-contents.pdf");
    ExpectInOrder(Page(1), {u"1）新アスファルト量の計算"_s, u"改質剤量0.200.210.220.230.240.250.26（外割）"_s,
                            u"改質剤量0.100.110.120.130.140.150.16（内割）"_s, u"[注２]"_s, u"－改質剤量（外割）"_s});
    // The two tables of the densities do not fit under it.
    const QString page = Page(2);
    ExpectInOrder(page, {u"2）理論最大密度の計算"_s, u"1"_s, u"5"_s, u"6"_s, u"7"_s, u"理論最大密度"_s,
                         u"（100／ΣK）"_s, u"計算に用いる密度は"_s});
    // Contents 6 and 7 in the second table, under the first.
    const qsizetype second = page.indexOf(u"材料名"_s, page.indexOf(u"材料名"_s) + 1);
    EXPECT_GT(page.indexOf(R().RironMaxMitudo[6].Str(), second), second);
    EXPECT_GT(page.indexOf(R().SigmaK[5].Str()), page.indexOf(R().RironMaxMitudo[4].Str()));
}

// Nine contents and eight aggregates with a modifier: the table and its
// remarks fill the page, and the worked example, with a row for the
// modifier, begins the next one instead of running below the frame.
TEST_F(LabSectionsTest, AWorkedExampleWithoutRoomGoesToTheNextPage)
{
    ReportSamples::FillHardReport(R());
    PrintToPdf(report, {8}, "lab-mix-example-next-page.pdf");
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 2);
    ExpectInOrder(Page(1), {u"1）室内配合表"_s, u"表－1室内配合表"_s, u"についての計算例を表－2に示した。"_s});
    EXPECT_FALSE(Page(1).contains(u"室内配合計算例"_s));
    const QString next = Page(2);
    EXPECT_TRUE(next.startsWith(u"表－2室内配合計算例"_s)) << next.left(40).toStdString();
    ExpectInOrder(next, {MaterialPrintName(R(), R().ModifierMaster.Name.Str()).left(4), u"新アスファルト"_s,
                         u"[注]上段：抽出骨材"_s});
    double lowest = 0;
    for (const PdfWord& w : words)
        lowest = std::max(lowest, w.box.bottom());
    EXPECT_LT(lowest, kFrameBottomCm);
}

TEST_F(LabSectionsTest, TrialMixExtractionTakesTwoNumbers)
{
    Fill(true);
    PrintToPdf(report, {17}, "trial-extraction.pdf");
    EXPECT_EQ(Band(2.5, 2.9), u"1）試験練り混合物の抽出試験"_s);
    EXPECT_EQ(Band(3.7, 4.1).remove(' '), u"抽出再生抽出骨材粒度（通過質量百分率）"_s);
    const double w = 11.5 / 8;
    auto col = [&](int c) { return 3.0 + 3.5 + c * w; };
    EXPECT_TRUE(AnyIn(u"19.0"_s, col(0), 4.1, col(1), 4.5));
    EXPECT_TRUE(AnyIn(u"㎜"_s, col(0), 4.5, col(1), 4.9)) << Where(u"㎜"_s).toStdString();
    EXPECT_TRUE(AnyIn(u"600"_s, col(4), 4.1, col(5), 4.5));
    EXPECT_TRUE(AnyIn(u"μm"_s, col(4), 4.5, col(5), 4.9)) << Where(u"m"_s).toStdString();
    EXPECT_TRUE(AnyIn(u"5.38"_s, 4.0, 4.9, 6.5, 5.3));
    EXPECT_TRUE(AnyIn(u"98.1"_s, col(1), 4.9, col(2), 5.3));
    EXPECT_TRUE(AnyIn(u"6.0"_s, col(7), 4.9, col(8), 5.3));
    EXPECT_EQ(Band(5.7, 6.1), u"2）回収アスファルトの針入度"_s);
    EXPECT_EQ(Band(6.5, 6.9), u"試験練り時の混合物から回収したアスファルトの針入度Ｐ＝52(1/10mm)"_s);
}

}  // namespace
