#include <gtest/gtest.h>
#include <cmath>
#include <vector>

#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "foundation/PageRecorder.h"
#include "foundation/PrintCm.h"
#include "report/DesignReport.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/PageInk.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/ReportFixture.h"

using namespace Qt::StringLiterals;

namespace {

class SummarySheetTest : public ReportTestEnv {
protected:
    void SetUp() override
    {
        ReportTestEnv::SetUp();
        ReportSamples::FillSampleReport(R());
    }
    TDesignReport report;
    // The lines of the words whose middle lies in `cell` (cm), top to
    // bottom, each the box around its words; `read` gets their texts.
    std::vector<QRectF> LinesIn(const QRectF& cell, QString& read, QStringList* texts = nullptr) const
    {
        std::vector<QRectF> lines;
        for (const PdfWord& w : words) {
            if (!cell.contains(w.box.center()))
                continue;
            read += w.text;
            if (lines.empty() || std::abs(lines.back().top() - w.box.top()) > 0.02) {
                lines.push_back(w.box);
                if (texts)
                    *texts << w.text;
            } else {
                lines.back() |= w.box;
                if (texts)
                    texts->back() += w.text;
            }
        }
        return lines;
    }
};

TEST_F(SummarySheetTest, FilledMixture)
{
    WriteRegString("KagamiMonthHide", "FULLDATE");
    R().SinnyudoKikaku.Set(u"40_60"_s);
    PrintToPdf(report, {2}, "summary-sheet.pdf");
    EXPECT_EQ(Band(1.5, 1.9), u"アスファルト混合物配合設定総括表"_s);
    EXPECT_TRUE(AnyIn(u"令和6年5月20日"_s, 15.0, 1.0, 19.5, 2.0)) << Where(u"令和"_s).toStdString();
    EXPECT_TRUE(AnyIn(u"密粒度アスコン(13)再生"_s, 15.2, 2.25, 19.5, 2.55));
    EXPECT_TRUE(AnyIn(u"30％(50回)"_s, 15.2, 2.7, 19.5, 3.0)) << Where(u"30"_s).toStdString();
    EXPECT_TRUE(AnyIn(u"【使用瀝青材】"_s, 2.5, 2.9, 6.0, 3.3));
    // Binder: 15 columns of 1.007 cm from 4.4 (no Fraass value).
    EXPECT_TRUE(AnyIn(u"関東アスファルト"_s, 2.5, 3.9, 4.4, 4.5)) << Where(u"関東"_s).toStdString();
    EXPECT_TRUE(AnyIn(u"60～80"_s, 4.4, 4.5, 5.407, 4.75)) << Where(u"60"_s).toStdString();
    EXPECT_TRUE(AnyIn(u"68"_s, 4.4, 4.85, 5.407, 5.1));
    EXPECT_TRUE(AnyIn(u"45"_s, 4.4 + 13 * 1.007, 5.2, 4.4 + 14 * 1.007, 5.5)) << Where(u"45"_s).toStdString();
    // The extracted asphalt's penetration standard reads as every other standard.
    EXPECT_TRUE(AnyIn(u"40～60"_s, 4.4 + 14 * 1.007, 4.5, 19.5, 4.75)) << Where(u"40"_s).toStdString();
    // Stone powders: standards and a row each.
    EXPECT_TRUE(AnyIn(u"2.712"_s, 4.4, 9.188, 5.467, 9.556)) << Where(u"2.71"_s).toStdString();
    EXPECT_TRUE(AnyIn(u"2.680"_s, 4.4, 9.556, 5.467, 9.924));
    // New aggregates: the coarse 6号砕石 in the first coarse row; values of
    // the property columns (w = 15.1 / (8 + 7)).
    const double w = 15.1 / 15;
    EXPECT_TRUE(AnyIn(u"2.601"_s, 4.4 + 2 * w, 13.236, 4.4 + 3 * w, 13.604)) << Where(u"2.601"_s).toStdString();
    // Fine slots whose master is not of the fine class are left out.
    EXPECT_FALSE(AnyIn(u"2.601"_s, 4.4 + 2 * w, 11.764, 4.4 + 3 * w, 12.868));
    // Recycled aggregate: old asphalt content in its column.
    const double rw = 15.1 / 14;
    EXPECT_TRUE(AnyIn(u"5.12"_s, 4.4 + 2 * rw, 16.548, 4.4 + 3 * rw, 16.916)) << Where(u"5.12"_s).toStdString();
    EXPECT_TRUE(AnyIn(u"3.8以上"_s, 4.4 + 2 * rw, 16.18, 4.4 + 3 * rw, 16.548)) << Where(u"3.8"_s).toStdString();
}

TEST_F(SummarySheetTest, ALongBinderNameTakesTwoLinesOfItsCell)
{
    const QString name = u"ストレートアスファルト60～80"_s;
    R().AsphaltMaster.PrintName.Set(name);
    PrintToPdf(report, {2}, "summary-long-binder.pdf");
    // The words inside the name's cell (2.5 to 4.4 across, 3.3 to 3.9 down).
    QString read;
    const std::vector<QRectF> lines = LinesIn(QRectF(QPointF(2.5, 3.3), QPointF(4.4, 3.9)), read);
    EXPECT_EQ(read, name);
    ASSERT_LE(lines.size(), 2u);
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_GE(lines[i].top(), lines[i - 1].bottom() - 0.02) << "line " << i << " overlaps the one above";
    for (const QRectF& line : lines) {
        EXPECT_GE(line.left(), 2.5 - 0.05);
        EXPECT_LE(line.right(), 4.4 + 0.05);
    }
}

// A name too long for one line of its cell breaks between words or kinds of
// character, not where the first line happens to be full.
TEST_F(SummarySheetTest, LongMaterialNamesBreakBetweenWords)
{
    struct Case {
        ShortString<32>* field;
        QString name;
        QRectF cell;
        QStringList lines;
    };
    const Case cases[] = {
        {&R().AsphaltMaster.PrintName,
         u"ストアス60/80（改質剤入り）"_s,
         QRectF(QPointF(2.5, 3.3), QPointF(4.4, 3.9)),
         {u"ストアス60/80"_s, u"（改質剤入り）"_s}},
        {&R().ModifierMaster.Name,
         u"改質剤（SBS系ポリマー）"_s,
         QRectF(QPointF(2.5, 5.876), QPointF(4.4, 6.4)),
         {u"改質剤（SBS系"_s, u"ポリマー）"_s}},
        {&R().RecyclingAdditiveMaster.Name,
         u"再生用添加剤（石油系軟化剤）"_s,
         QRectF(QPointF(11.0, 5.876), QPointF(12.9, 6.4)),
         {u"再生用添加剤"_s, u"（石油系軟化剤）"_s}},
    };
    for (const Case& c : cases)
        c.field->Set(c.name);
    PrintToPdf(report, {2}, "summary-long-names.pdf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QString read;
        QStringList texts;
        LinesIn(c.cell, read, &texts);
        EXPECT_EQ(texts, c.lines) << texts.join(u" / "_s).toStdString();
    }
}

// A print name too long for one line takes two, one under the other, both
// above the underline 0.05 cm under the name's cell (15.2 to 19.5 across),
// large enough to read and clear of the date above them, also when the
// modified binder's rows move the heading up.
TEST_F(SummarySheetTest, ALongPrintNameStaysAboveItsUnderline)
{
    WriteRegString("KagamiMonthHide", "FULLDATE");
    R().PrintName.Set(u"再生密粒度アスファルト混合物１３"_s);
    R().PrintNameSuffix.Set(u"（改質Ⅱ型）表層用ポリマー改質"_s);
    const QString name = R().PrintName.Str() + R().PrintNameSuffix.Str();
    for (const bool modifiedRows : {false, true}) {
        SCOPED_TRACE(modifiedRows ? "modified rows" : "plain");
        R().AddModifiedProperties = modifiedRows ? 1 : 0;
        const double dy = modifiedRows ? -0.7 : 0.0;
        PrintToPdf(report, {2}, "summary-long-print-name.pdf");
        QString read;
        const std::vector<QRectF> lines = LinesIn(QRectF(QPointF(15.2, 1.7 + dy), QPointF(19.5, 2.7 + dy)), read);
        EXPECT_EQ(read, name);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_GE(lines[1].top(), lines[0].bottom() - 0.01) << "the lines overlap";
        for (const QRectF& line : lines) {
            EXPECT_LE(line.bottom(), 2.6 + dy) << "runs into the underline";
            EXPECT_GE(line.height(), 0.2) << "too small to read";
            EXPECT_GE(line.left(), 15.2 - 0.05);
            EXPECT_LE(line.right(), 19.5 + 0.05);
            for (const PdfWord& w : words) {
                if (w.text.contains(u"令和"_s)) {
                    EXPECT_FALSE(w.box.intersects(line)) << "the date runs into the name";
                }
            }
        }
    }
}

// A print name set on two lines breaks between words, not inside 混合物
// where half its characters fall.
TEST_F(SummarySheetTest, ALongPrintNameBreaksBetweenWords)
{
    R().PrintName.Set(u"表層用再生密粒度アスファルト混合"_s);
    R().PrintNameSuffix.Set(u"物（13）ポリマー改質Ⅱ型"_s);
    PrintToPdf(report, {2}, "summary-print-name-words.pdf");
    QString read;
    QStringList texts;
    LinesIn(QRectF(QPointF(15.2, 1.7), QPointF(19.5, 2.7)), read, &texts);
    EXPECT_EQ(texts, (QStringList{u"表層用再生密粒度アスファルト"_s, u"混合物（13）ポリマー改質Ⅱ型"_s}))
        << texts.join(u" / "_s).toStdString();
}

// Two stone powders share the one row of standards: a standard they share
// stands once across its cell, two that differ stand side by side, the first
// powder's on the left, each whole.
TEST_F(SummarySheetTest, BothStonePowdersStandardsCanBeRead)
{
    IsikoMaster& dust = R().StonePowderMaster[1];
    dust.Standard.Property[0].Set(u"2.5_2.8"_s);  // the first powder's: 2.6_
    dust.Standard.Property[1].Set(u"_1.0"_s);     // the same as the first's
    PrintToPdf(report, {2}, "summary-stone-powders.pdf");
    const double w = 1.067;
    // The words of column k's standards cell between fractions `from` and `to` of its width.
    auto cell = [&](int k, double from, double to) {
        QString read;
        for (const PdfWord& word : words) {
            const QPointF at = word.box.center();
            if (at.y() > 8.82 && at.y() < 9.188 && at.x() > 4.4 + w * (k + from) && at.x() < 4.4 + w * (k + to))
                read += word.text;
        }
        return read;
    };
    EXPECT_EQ(cell(0, 0, 0.5), u"2.6以上"_s) << Band(8.82, 9.188).toStdString();
    EXPECT_EQ(cell(0, 0.5, 1), u"2.5～2.8"_s) << Band(8.82, 9.188).toStdString();
    EXPECT_EQ(cell(1, 0, 1), u"1.0以下"_s) << Band(8.82, 9.188).toStdString();
    // The sieves' standards: the first powder's against the second's "-".
    EXPECT_EQ(cell(3, 0, 1), u"90～100-"_s) << Band(8.82, 9.188).toStdString();
}

// Column k of the mix table, of the sieve columns (8 used sieves) and of the
// final site mix table.
double MixX(int k)
{
    return 4.4 + k * 15.1 / 17;
}
double SieveX(int k)
{
    return 5.9 + k * 13.6 / 8;
}
double FinalX(int k)
{
    return 4.4 + k * 15.1 / 13;
}
constexpr double kMixW = 15.1 / 17, kSieveW = 13.6 / 8, kFinalW = 15.1 / 13;

TEST_F(SummarySheetTest, LowerBlocksOfTheFilledMixture)
{
    PrintToPdf(report, {2}, "summary-lower.pdf");
    // Mix proportions: binder columns, the asphalt content over them, stone
    // powders from column 4, the recycled aggregate in column 14, the sums.
    EXPECT_TRUE(AnyIn(u"新アス"_s, MixX(0), 18.02, MixX(1), 18.388));
    EXPECT_TRUE(AnyIn(u"旧アス量"_s, MixX(1), 18.02, MixX(2), 18.388));
    EXPECT_TRUE(AnyIn(u"3.88"_s, MixX(0), 18.756, MixX(1), 19.124));
    EXPECT_TRUE(AnyIn(u"5.40%"_s, MixX(2), 17.652, MixX(4), 18.02)) << Where(u"5.40"_s).toStdString();
    EXPECT_TRUE(AnyIn(u"石灰石粉"_s, MixX(4), 18.02, MixX(5), 18.388));
    EXPECT_TRUE(AnyIn(u"2.84"_s, MixX(4), 18.756, MixX(5), 19.124));
    EXPECT_TRUE(AnyIn(u"粗目砂"_s, MixX(7), 18.02, MixX(8), 18.388));
    EXPECT_TRUE(AnyIn(u"20.0"_s, MixX(10), 18.388, MixX(11), 18.756)) << Where(u"20.0"_s).toStdString();
    EXPECT_TRUE(AnyIn(u"30.4"_s, MixX(14), 18.388, MixX(15), 18.756));
    EXPECT_TRUE(AnyIn(u"100.0"_s, MixX(16), 18.388, MixX(17), 18.756)) << Where(u"100.0"_s).toStdString();
    // "再アス量" matches no column.
    EXPECT_FALSE(Joined().contains(u"再アス"_s));

    // Sieve headings: a unit on the first sieve and on the first of 1 mm or less only.
    EXPECT_EQ(Band(19.124, 19.492), u"フルイ目19.0㎜13.24.752.36600μm30015075"_s);
    EXPECT_TRUE(AnyIn(u"600μm"_s, SieveX(4), 19.124, SieveX(5), 19.492));
    EXPECT_TRUE(AnyIn(u"95～100"_s, SieveX(1), 19.492, SieveX(2), 19.86));
    EXPECT_TRUE(AnyIn(u"62.3"_s, SieveX(2), 19.86, SieveX(3), 20.228));
    EXPECT_TRUE(AnyIn(u"61.0"_s, SieveX(2), 20.228, SieveX(3), 20.596));
    // Hot bins in the plant's order although stored the other way round.
    const double bin = 1.84 / 6;
    EXPECT_TRUE(AnyIn(u"1番ビン"_s, 4.4, 20.596, 5.9, 20.596 + bin));
    EXPECT_TRUE(AnyIn(u"55.1"_s, SieveX(4), 20.596, SieveX(5), 20.596 + bin));
    EXPECT_TRUE(AnyIn(u"5番ビン"_s, 4.4, 20.596 + 4 * bin, 5.9, 20.596 + 5 * bin));
    EXPECT_TRUE(AnyIn(u"12.5"_s, SieveX(1), 20.596 + 4 * bin, SieveX(2), 20.596 + 5 * bin));
    EXPECT_EQ(Band(22.436, 22.804), u"抽出粒度AS=5.38%100.098.160.841.224.015.19.96.0"_s);

    // Marshall: ten columns of 1.51; the stability/flow cell is not printed.
    EXPECT_TRUE(AnyIn(u"3～6"_s, 4.4 + 4 * 1.51, 23.908, 4.4 + 5 * 1.51, 24.276));
    EXPECT_TRUE(AnyIn(u"75以上"_s, 4.4 + 9 * 1.51, 23.908, 19.5, 24.276));
    EXPECT_TRUE(AnyIn(u"85.2"_s, 4.4 + 9 * 1.51, 24.276, 19.5, 24.644));
    EXPECT_TRUE(AnyIn(u"2.381"_s, 4.4 + 1.51, 24.644, 4.4 + 2 * 1.51, 25.012));
    EXPECT_FALSE(Joined().contains(u"0.33"_s));

    // Final site mix table: headings as the sheet names them, "-" for empty
    // cells, sums of rows 0 to 2, the mass totals of the masses above them:
    // the stored weighed total, which is theirs, and for the recorded total
    // stored as 1000.2 the 1000.00 they weigh.
    EXPECT_TRUE(AnyIn(u"新ｱｽﾌｧﾙﾄ"_s, FinalX(0), 25.38, FinalX(1), 26.116));
    EXPECT_TRUE(AnyIn(u"再生13-0"_s, FinalX(6), 25.38, FinalX(7), 26.116));
    EXPECT_TRUE(AnyIn(u"-"_s, FinalX(0), 26.116, FinalX(1), 26.484));
    for (int q = 0; q < 3; ++q)
        EXPECT_TRUE(AnyIn(u"100.00"_s, FinalX(12), 26.116 + 0.368 * q, 19.5, 26.484 + 0.368 * q)) << q;
    EXPECT_TRUE(AnyIn(u"1000.0"_s, FinalX(12), 27.22, 19.5, 27.588));
    EXPECT_TRUE(AnyIn(u"1000.00"_s, FinalX(12), 27.588, 19.5, 27.956));
    EXPECT_FALSE(Joined().contains(u"1000.2"_s));

    // Quality tests below the frame, one per 3.02 cm column.
    EXPECT_EQ(Band(28.543, 28.826), u"規格・基準値3000回/mm以上1.3ｃ㎡以下"_s);
    EXPECT_TRUE(AnyIn(u"ホイールトラッキング試験"_s, 4.4, 28.26, 7.42, 28.543));
    EXPECT_TRUE(AnyIn(u"ラベリング試験"_s, 7.42, 28.26, 10.44, 28.543));
    EXPECT_TRUE(AnyIn(u"3150"_s, 4.4, 28.826, 7.42, 29.11));
}

TEST_F(SummarySheetTest, WithoutRecycledAggregate)
{
    RecordText<32>(R(), FileOffsets::RecycledName).Clear();
    PrintToPdf(report, {2}, "summary-new-only.pdf");
    // One decimal for the asphalt content; row B as the sheet holds it (the
    // plain mixture's site table fills it too), summed as the others.
    EXPECT_TRUE(AnyIn(u"5.4%"_s, MixX(2), 17.652, MixX(4), 18.02)) << Where(u"5.4"_s).toStdString();
    EXPECT_EQ(Band(26.484 + 0.05, 26.852 - 0.05), u"骨材率(B)%-19.615.712.910.37.130.43.01.0100.00"_s);
    EXPECT_TRUE(AnyIn(u"19.6"_s, FinalX(1), 26.484, FinalX(2), 26.852));
    EXPECT_TRUE(AnyIn(u"100.00"_s, FinalX(12), 26.116, 19.5, 26.484));

    // A sheet whose B row was left empty prints it empty, without dashes or
    // a total.
    for (auto& b : R().SummarySiteAggregateB)
        b.Clear();
    PrintToPdf(report, {2}, "summary-new-only-without-b.pdf");
    EXPECT_EQ(Band(26.484 + 0.05, 26.852 - 0.05), u"骨材率(B)%"_s);
}

// A name over a column of the laboratory mix table too long for one line
// at a readable width takes two lines of its cell, broken where a reader
// expects (before a bracket; a long katakana word in the middle), each
// character set at least 0.8 mm wide and in a size that is still read,
// clear of the rules; a name a little too long keeps its one line.
TEST_F(SummarySheetTest, LongNamesOverTheMixTableTakeTwoLegibleLines)
{
    struct Case {
        ShortString<32>* printName;
        QString name;
        int column;
        QStringList lines;
    };
    GozaiRecord& r = R();
    const Case cases[] = {
        {&r.StonePowderMaster[0].PrintName,
         u"石灰石粉（炭酸カルシウム）"_s,
         4,
         {u"石灰石粉"_s, u"（炭酸カルシウム）"_s}},
        {&r.NewAggregateMaster[0].PrintName, u"粗目砂"_s, 7, {u"粗目砂"_s}},
        {&r.NewAggregateMaster[1].PrintName, u"細砂（陸砂）"_s, 8, {u"細砂（陸砂）"_s}},
        {&r.NewAggregateMaster[2].PrintName, u"スクリーニングス"_s, 9, {u"スクリー"_s, u"ニングス"_s}},
        {&r.NewAggregateMaster[3].PrintName, u"6号砕石（硬質砂岩）"_s, 10, {u"6号砕石"_s, u"（硬質砂岩）"_s}},
    };
    for (const Case& c : cases)
        c.printName->Set(c.name);
    PrintToPdf(report, {2}, "summary-mix-heads.pdf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QString read;
        QStringList texts;
        LinesIn(QRectF(QPointF(MixX(c.column), 18.02), QPointF(MixX(c.column + 1), 18.388)), read, &texts);
        EXPECT_EQ(texts, c.lines) << texts.join(u" / "_s).toStdString();
    }

    ReportChecks checked{};
    checked[2] = true;
    TPageRecorder doc;
    SetReportOrigin(25, 20);
    report.DrawReport(doc, checked);
    const PageInk ink = ReadPageInk(doc, 1);
    const QRectF heads(QPointF(4.4, 18.02), QPointF(19.5, 18.388));
    int seen = 0;
    for (const PageInk::Glyph& g : ink.glyphs) {
        if (!heads.contains(g.box.center()))
            continue;
        ++seen;
        const double width = g.run.width() / g.text.toUcs4().size();
        EXPECT_GE(width, 0.08) << g.text.toStdString();
        EXPECT_GE(g.sizePt, kReadableTwoLinePoints) << g.text.toStdString();
    }
    EXPECT_GT(seen, 40);
    PageInk row;
    for (const PageInk::Glyph& g : ink.glyphs)
        if (heads.contains(g.box.center()))
            row.glyphs.push_back(g);
    row.rules = ink.rules;
    EXPECT_EQ(InkOnRules(row, kInkClearanceCm), QStringList());
}

// The laboratory mix figures, the widest of a row too (28.76 beside 11.92,
// the sum 111.0), keep air at both rules of their cells.
TEST_F(SummarySheetTest, MixFiguresStandClearOfTheRules)
{
    GozaiRecord& r = R();
    r.SummaryMixHeadings[10].Set(u"再生骨材13-0"_s);
    RecordText<32>(r, FileOffsets::RecycledName + 340).Set(u"再生骨材13-0"_s);
    r.SummaryAggregateRatios[10].Set(u"12.6"_s);
    r.SummaryMixRatios[10].Set(u"11.92"_s);
    PrintToPdf(report, {2}, "summary-mix-figures.pdf");
    int seen = 0;
    for (const PdfWord& word : words) {
        const QPointF at = word.box.center();
        if (at.x() < 4.4 || at.x() > 19.5 || at.y() < 18.388 || at.y() > 19.124)
            continue;
        ++seen;
        const int column = int((at.x() - 4.4) / kMixW);
        EXPECT_GE(word.box.left() - MixX(column), 0.04) << word.text.toStdString();
        EXPECT_GE(MixX(column + 1) - word.box.right(), 0.04) << word.text.toStdString();
    }
    EXPECT_GE(seen, 20);
    EXPECT_TRUE(AnyIn(u"111.0"_s, MixX(16), 18.756, 19.5, 19.124)) << Band(18.756, 19.124).toStdString();
}

// The final site table's numbers as a reader runs along a row: each row's
// numbers at one size with their points in line, whole kilograms standing
// right-aligned as decimal ones do, and every number, the totals of 1000
// and 1500.50 kg too, clear of the rules at both sides of its cell.
TEST_F(SummarySheetTest, SiteNumbersStandOnTheirPointsClearOfTheRules)
{
    struct Case {
        const char* label;
        QStringList masses;
        QString total;
    };
    const Case cases[] = {
        {"whole", {u"99"_s, u"533"_s, u"196"_s, u"630"_s, u"42"_s}, u"1500"_s},
        {"thousand", {u"100"_s, u"250"_s, u"650"_s}, u"1000"_s},
        {"decimals", {u"38.50"_s, u"532.00"_s, u"930.00"_s}, u"1500.50"_s},
    };
    const double rowY[2] = {26.116 + 0.368 * 3, 26.116 + 0.368 * 4};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ReportSamples::FillSampleReport(R());
        GozaiRecord& r = R();
        for (int q = 0; q < 15; ++q) {
            r.SummarySiteHeadings[q].Set(q < c.masses.size() ? QString::number(q + 1) + u"番ビン"_s : QString());
            r.SummarySiteComputedMass[q].Set(c.masses.value(q));
            r.SummarySiteRecordedMass[q].Set(c.masses.value(q));
        }
        r.SiteTables[1].Total[kSiteWeighed].Set(c.total);
        r.SiteTables[1].Total[kSiteRecorded].Set(c.total);
        PrintToPdf(report, {2}, u"summary-site-numbers-%1.pdf"_s.arg(QString::fromUtf8(c.label)));
        for (const double y : rowY) {
            const QRectF row(QPointF(4.4, y), QPointF(19.5, y + 0.368));
            std::vector<QRectF> numbers;
            for (const PdfWord& w : words)
                if (row.contains(w.box.center()))
                    numbers.push_back(w.box);
            ASSERT_EQ(numbers.size(), size_t(c.masses.size() + 1)) << y;
            for (size_t k = 0; k < numbers.size(); ++k) {
                const QRectF& box = numbers[k];
                const double left = k < size_t(c.masses.size()) ? FinalX(int(k)) : FinalX(12);
                const double right = k < size_t(c.masses.size()) ? left + kFinalW : 19.5;
                EXPECT_GE(box.left() - left, 0.04) << k << " at " << y;
                EXPECT_GE(right - box.right(), 0.04) << k << " at " << y;
                EXPECT_NEAR(box.height(), numbers[0].height(), 0.005) << k << " at " << y;
                // In line with the row's widest number, a little to the left
                // of the cell's middle or right of it, never left of its middle.
                EXPECT_GT(box.right() - left, 0.55 * (right - left)) << k << " at " << y;
            }
            // The masses end in one line as their cells are alike.
            for (size_t k = 1; k < size_t(c.masses.size()); ++k)
                EXPECT_NEAR(numbers[k].right() - FinalX(int(k)), numbers[0].right() - FinalX(0), 0.01) << k;
        }
        EXPECT_TRUE(AnyIn(c.total, FinalX(12), rowY[0], 19.5, rowY[0] + 0.368)) << Where(c.total).toStdString();
    }
}

TEST_F(SummarySheetTest, BinderColumnsInTheirFixedOrder)
{
    GozaiRecord& r = R();
    RecordText<32>(r, FileOffsets::ModifierName).Set(u"SBS改質剤"_s);
    RecordText<32>(r, FileOffsets::ModifierName + 33).Set(u"SBS"_s);
    // Old asphalt first, then the modifier, then the new asphalt; a gap
    // before the modifier does not hide it.
    const char* rows[5][2] = {{"旧アス量", "1.52"}, {"", ""}, {"SBS改質剤", "0.25"}, {"新アス量", "3.88"}, {"", ""}};
    for (int i = 0; i < 5; ++i) {
        r.SummaryMixHeadings[i].Set(QString::fromUtf8(rows[i][0]));
        r.SummaryAggregateRatios[i].Clear();
        r.SummaryMixRatios[i].Set(QString::fromUtf8(rows[i][1]));
    }
    PrintToPdf(report, {2}, "summary-binders.pdf");
    EXPECT_TRUE(AnyIn(u"新アス"_s, MixX(0), 18.02, MixX(1), 18.388));
    EXPECT_TRUE(AnyIn(u"SBS"_s, MixX(1), 18.02, MixX(2), 18.388)) << Where(u"SBS"_s).toStdString();
    EXPECT_TRUE(AnyIn(u"0.25"_s, MixX(1), 18.756, MixX(2), 19.124));
    EXPECT_TRUE(AnyIn(u"旧アス量"_s, MixX(2), 18.02, MixX(3), 18.388));
    EXPECT_TRUE(AnyIn(u"5.65%"_s, MixX(2), 17.652, MixX(4), 18.02)) << Where(u"5.65"_s).toStdString();
}

TEST_F(SummarySheetTest, DecimalsOfTheSiteTotals)
{
    struct Case {
        uint8_t forAll;
        const char* digits;
        const char* total;
    };
    const Case cases[] = {{0, "3", "100.00"}, {1, "3", "100.000"}, {1, "1", "100.0"}, {1, "x", "100"}};
    // The sample uses recycled aggregate: its decimals are the "_R" ones, as
    // in the final table step; the plain mixture's setting says otherwise.
    ASSERT_TRUE(UsesRecycledAggregate(R()));
    for (const Case& c : cases) {
        R().BinDecimalsForAll = c.forAll;
        WriteRegString("Saisyu_keiryoketa_R", c.digits);
        WriteRegString("Saisyu_keiryoketa", "2");
        PrintToPdf(report, {2}, "summary-decimals.pdf");
        EXPECT_TRUE(AnyIn(QString::fromUtf8(c.total), FinalX(12), 26.852, 19.5, 27.22)) << c.forAll << c.digits;
        // The mass totals are the stored ones whatever the setting.
        EXPECT_TRUE(AnyIn(u"1000.0"_s, FinalX(12), 27.22, 19.5, 27.588));
    }
}

TEST_F(SummarySheetTest, OptionalColumnsAndTests)
{
    GozaiRecord& r = R();
    r.HideRetainedStability = 1;
    r.PrintWheelTracking = 0;
    PrintToPdf(report, {2}, "summary-options.pdf");
    // Nine Marshall columns of 15.1 / 9 cm; value cells 1.5 cm from each left edge.
    const double w = 15.1 / 9;
    EXPECT_FALSE(Joined().contains(u"残留安定度"_s));
    EXPECT_FALSE(Joined().contains(u"85.2"_s));
    EXPECT_TRUE(AnyIn(u"20～40"_s, 4.4 + 8 * w, 23.908, 4.4 + 8 * w + 1.5, 24.276)) << Where(u"20"_s).toStdString();
    // The raveling test moves to the first column.
    EXPECT_TRUE(AnyIn(u"ラベリング試験"_s, 4.4, 28.26, 7.42, 28.543));
    EXPECT_FALSE(Joined().contains(u"ホイール"_s));

    r.AddQualityResults = 0;
    PrintToPdf(report, {2}, "summary-no-tests.pdf");
    for (const PdfWord& word : words)
        EXPECT_LT(word.box.bottom(), 27.956 + 0.05) << word.text.toStdString();
}

TEST_F(SummarySheetTest, AMixtureWithoutADatePrintsItsSheet)
{
    R().DateText.Clear();
    WriteRegString("KagamiMonthHide", "FULLDATE");
    PrintToPdf(report, {1, 2}, "summary-nodate.pdf", 2);
    EXPECT_EQ(Band(1.5, 1.9), u"アスファルト混合物配合設定総括表"_s);
}

}  // namespace

// Materials of one name on the summary: both stone powders alike, two
// recycled aggregates of one name, two hot bins named alike. Each takes its
// own column of the mix proportions (or its own hot-bin line) with its own
// values, nothing is printed twice or over the next column, and the recycled
// ratio adds each aggregate once.
TEST_F(SummarySheetTest, MaterialsOfOneNameEachPrintTheirOwnValuesOnce)
{
    const double bin = 1.84 / 6;
    struct Cell {
        double x1, y1, x2, y2;
        const char* text;  // all that is read there
    };
    struct Case {
        const char* label;
        void (*make)(GozaiRecord& r);
        std::vector<Cell> cells;
    };
    const Case cases[] = {
        {"stone-powders",
         [](GozaiRecord& r) {
             RecordText<32>(r, FileOffsets::StonePowderName + 439).Set(u"石灰石粉"_s);
             RecordText<32>(r, FileOffsets::StonePowderName + 439 + 33).Set(u"石灰石粉"_s);
             r.SummaryMixHeadings[10].Set(u"石灰石粉"_s);
         },
         {{MixX(4), 18.756, MixX(5), 19.124, "2.84"},
          {MixX(5), 18.756, MixX(6), 19.124, "0.95"},
          {MixX(6), 18.388, MixX(7), 19.124, ""},
          {MixX(7), 18.756, MixX(8), 19.124, "14.19"},
          {MixX(16), 18.388, MixX(17), 18.756, "100.0"}}},
        {"recycled",
         [](GozaiRecord& r) {
             RecordText<32>(r, FileOffsets::RecycledName + 340).Set(u"再生骨材13-0"_s);
             RecordText<32>(r, FileOffsets::RecycledName + 340 + 33).Set(u"再生13-0"_s);
             r.SummaryAggregateRatios[8].Set(u"20.4"_s);
             r.SummaryMixRatios[8].Set(u"19.30"_s);
             r.SummaryMixHeadings[11].Set(u"再生骨材13-0"_s);
             r.SummaryAggregateRatios[11].Set(u"10.0"_s);
             r.SummaryMixRatios[11].Set(u"9.46"_s);
         },
         {{MixX(14), 18.388, MixX(15), 18.756, "20.4"},
          {MixX(15), 18.388, MixX(16), 18.756, "10.0"},
          {MixX(16), 18.388, MixX(17), 18.756, "100.0"},
          {15.2, 2.7, 19.5, 3.0, "30％(50回)"}}},
        {"bins",
         [](GozaiRecord& r) {
             MixturePlant(r).BinName[1].Set(u"1番ビン"_s);
             // The summary's hot-bin rows in the order the site mix test made them.
             const char* at600[5] = {"55.1", "2.1", "1.1", "0.8", "0.7"};
             for (int k = 0; k < 5; ++k) {
                 r.SummaryHotBinNames[k].Set(k == 1 ? u"1番ビン"_s : QString::number(k + 1) + u"番ビン"_s);
                 r.SummaryHotBinGradings[k][4].Set(QString::fromUtf8(at600[k]));
             }
         },
         {{SieveX(4), 20.596, SieveX(5), 20.596 + bin, "55.1"},
          {SieveX(4), 20.596 + bin, SieveX(5), 20.596 + 2 * bin, "2.1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ReportSamples::FillSampleReport(R());
        c.make(R());
        PrintToPdf(report, {2}, u"summary-alike-%1.pdf"_s.arg(QString::fromUtf8(c.label)));
        for (const Cell& cell : c.cells) {
            QString read;
            for (const PdfWord& word : words)
                if (QRectF(QPointF(cell.x1, cell.y1), QPointF(cell.x2, cell.y2)).contains(word.box.center()))
                    read += word.text;
            EXPECT_EQ(read.toStdString(), cell.text) << "at " << cell.x1 << ", " << cell.y1;
        }
    }
}
