#include <gtest/gtest.h>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <map>

#include "foundation/PageRecorder.h"
#include "foundation/PrintCm.h"
#include "report/DesignReport.h"
#include "report/ReportHelpers.h"
#include "tests/support/PageInk.h"
#include "tests/support/ReportFixture.h"

using namespace Qt::StringLiterals;

namespace {

class ReportInkTest : public ReportTestEnv {
protected:
    // The ink of one page that `draw` fills, in the report's face at 10 pt.
    PageInk InkOf(const std::function<void(TCanvas&)>& draw)
    {
        TPageRecorder doc;
        doc.BeginDoc();
        TCanvas& c = *doc.GetPageCanvas();
        c.Font.Name = u"ＭＳ ゴシック"_s;
        c.Font.SetSize(10);
        SetReportOrigin(25, 20);
        draw(c);
        doc.EndDoc();
        return ReadPageInk(doc, 1);
    }
};

// The check itself: a text standing on a line is found, one clear of it is not.
TEST_F(ReportInkTest, FindsACharacterOnALine)
{
    const PageInk ink = InkOf([](TCanvas& c) {
        DrawStyledLineCm(c, 2.0, 3.0, 10.0, 3.0);
        DrawTextInBox(c, u"密度"_s, 0, 2.0, 2.8, 6.0, 3.2);  // centred on the line
        DrawTextInBox(c, u"粒度"_s, 0, 6.0, 2.4, 10.0, 2.9);
        c.Font.SetSize(5);
        DrawTextInBox(c, u"小"_s, 0, 2.0, 4.0, 3.0, 4.5);
    });
    const QStringList on = InkOnRules(ink, kInkClearanceCm);
    ASSERT_EQ(on.size(), 2) << on.join('\n').toStdString();
    EXPECT_TRUE(on[0].startsWith(u"密 of \"密度\""_s)) << on[0].toStdString();
    EXPECT_TRUE(on[1].startsWith(u"度 of \"密度\""_s)) << on[1].toStdString();
    const QStringList small = InkSmallerThan(ink, kReadablePoints);
    ASSERT_EQ(small.size(), 1);
    EXPECT_TRUE(small[0].startsWith(u"小"_s));
}

// A name set on two lines of a low cell may be smaller than a text of its
// own: its lines count only below the two-line size, each being the start or
// the end of a head; a small text that is no part of one counts as before.
TEST_F(ReportInkTest, FindsSmallTextButTheLinesOfATwoLineName)
{
    const PageInk ink = InkOf([](TCanvas& c) {
        c.Font.Height = -36;  // 4.3 pt at the recorder's 600 dpi
        DrawTextCondensed(c, 0, 60, 3.0, 3.0, u"石灰石粉"_s);
        DrawTextCondensed(c, 0, 60, 3.0, 3.18, u"（炭酸カルシウム）"_s);
        DrawTextCondensed(c, 0, 100, 6.0, 3.0, u"小字"_s);
        c.Font.Height = -33;  // 4.0 pt
        DrawTextCondensed(c, 0, 100, 9.0, 3.0, u"細砂"_s);
    });
    const QStringList heads{u"石灰石粉（炭酸カルシウム）"_s, u"細砂（陸砂）"_s};
    const QStringList small = InkSmallerThan(ink, kReadablePoints, heads);
    ASSERT_EQ(small.size(), 4) << small.join('\n').toStdString();
    EXPECT_TRUE(small[0].startsWith(u"小"_s) && small[1].startsWith(u"字"_s)) << small.join('\n').toStdString();
    EXPECT_TRUE(small[2].startsWith(u"細"_s) && small[3].startsWith(u"砂"_s)) << "below the two-line size";
    EXPECT_EQ(InkSmallerThan(ink, kReadablePoints).size(), 4 + 13);
}

// Text over text and ink past the frame are found too: two labels drawn
// into each other and a line of text and a rule below the frame.
TEST_F(ReportInkTest, FindsTextOverTextAndInkOutsideTheFrame)
{
    const PageInk ink = InkOf([](TCanvas& c) {
        DrawFrameCm(c, 2.5, 2.0, 19.5, 27.95);
        DrawTextInBox(c, u"80"_s, 0, 3.0, 3.0, 6.0, 3.4);
        DrawTextInBox(c, u"90"_s, 0, 3.1, 3.1, 6.0, 3.5);
        DrawTextInBox(c, u"100"_s, 0, 8.0, 3.0, 10.0, 3.4);  // clear of both
        DrawTextInBox(c, u"計算例"_s, 0, 3.0, 28.0, 6.0, 28.4);
        DrawStyledLineCm(c, 3.0, 28.5, 10.0, 28.5);
    });
    const QStringList over = InkOverInk(ink);
    ASSERT_FALSE(over.isEmpty());
    for (const QString& fault : over)
        EXPECT_TRUE(fault.contains(u"of \"80\""_s) && fault.contains(u"of \"90\""_s)) << fault.toStdString();
    ASSERT_TRUE(HasFrame(ink, kPageFrameCm));
    const QStringList outside = InkOutsideFrame(ink, kPageFrameCm);
    ASSERT_EQ(outside.size(), 4) << outside.join('\n').toStdString();
    EXPECT_TRUE(outside[0].startsWith(u"計 of"_s)) << outside[0].toStdString();
    EXPECT_TRUE(outside[3].startsWith(u"the rule (2.99"_s) && outside[3].contains(u"28.49"_s))
        << outside[3].toStdString();
}

// Labels that run together are found: two contents in cells too narrow for
// them; those a character apart, a number with its decimals set small, a
// unit with its raised digit and a text spread over its box are not.
TEST_F(ReportInkTest, FindsLabelsThatRunTogether)
{
    const PageInk ink = InkOf([](TCanvas& c) {
        DrawTextInBox(c, u"4.5"_s, 1, 2.0, 3.0, 2.6, 3.4);
        DrawTextInBox(c, u"5.0"_s, 1, 2.6, 3.0, 3.2, 3.4);
        DrawTextInBox(c, u"6.0"_s, 1, 5.0, 3.0, 5.8, 3.4);
        DrawTextInBox(c, u"6.5"_s, 1, 5.8, 3.0, 6.6, 3.4);
        DrawTextInBox(c, u"12.34"_s, 5, 8.0, 3.0, 9.0, 3.6);
        DrawTextInBox(c, u"(g/cm3)"_s, 0, 10.0, 3.0, 12.0, 3.4);
        DrawTextInBox(c, u"密度試験"_s, 3, 13.0, 3.0, 15.0, 3.4);
        DrawTextInBox(c, u"1.5"_s, 1, 2.0, 5.0, 2.6, 5.4);
        DrawStyledLineCm(c, 2.6, 4.8, 2.6, 5.6);
        DrawTextInBox(c, u"2.0"_s, 1, 2.6, 5.0, 3.2, 5.4);  // a rule between them
    });
    const QStringList together = InkRunTogether(ink);
    ASSERT_EQ(together.size(), 1) << together.join('\n').toStdString();
    EXPECT_TRUE(together[0].startsWith(u"5 of \"4.5\""_s) && together[0].contains(u"runs into 5 of \"5.0\""_s))
        << together[0].toStdString();
}

// A name broken into a lonely character or bracket is found; a name broken
// where it reads, lines of a heading split on purpose (a unit under its
// name), vertical writing and lines with a rule between them are not.
TEST_F(ReportInkTest, FindsANameBrokenIntoALonelyCharacter)
{
    const PageInk ink = InkOf([](TCanvas& c) {
        c.Font.SetSize(6);
        DrawTextInBox(c, u"スクリーニング\\\\ス"_s, 1, 2.0, 3.0, 3.6, 3.8);
        DrawTextInBox(c, u"細砂（陸砂\\\\）"_s, 1, 4.0, 3.0, 5.6, 3.8);
        DrawTextInBox(c, u"再生骨材\\\\13-0"_s, 1, 6.0, 3.0, 7.6, 3.8);
        DrawTextInBox(c, u"安定度\\\\％"_s, 1, 8.0, 3.0, 9.6, 3.8);
        DrawTextInBox(c, u"新アスファル"_s, 1, 10.0, 3.0, 11.6, 3.4);
        DrawStyledLineCm(c, 10.0, 3.4, 11.6, 3.4);
        DrawTextInBox(c, u"ト量"_s, 1, 10.0, 3.4, 11.6, 3.8);
        DrawTextInBox(c, u"7号砕石"_s, 1, 12.0, 3.0, 12.5, 5.0, true);
        DrawTextInBox(c, u"新ｱｽﾌ\\\\ｧﾙﾄ量"_s, 1, 14.0, 3.0, 15.6, 3.8);
        DrawTextInBox(c, u"再生ｱｽ\\\\ﾌｧﾙﾄ量"_s, 1, 16.0, 3.0, 17.6, 3.8);
    });
    const QStringList heads{u"スクリーニングス"_s, u"細砂（陸砂）"_s, u"再生骨材13-0"_s, u"新アスファルト量"_s,
                            u"安定度"_s,           u"7号砕石"_s,      u"新ｱｽﾌｧﾙﾄ量"_s,   u"再生ｱｽﾌｧﾙﾄ量"_s};
    const QStringList lonely = InkLonelyLines(ink, heads);
    ASSERT_EQ(lonely.size(), 3) << lonely.join('\n').toStdString();
    EXPECT_TRUE(lonely[0].startsWith(u"\"スクリーニングス\" broken into \"スクリーニング\" / \"ス\""_s))
        << lonely[0].toStdString();
    EXPECT_TRUE(lonely[1].startsWith(u"\"細砂（陸砂）\" broken into \"細砂（陸砂\" / \"）\""_s))
        << lonely[1].toStdString();
    EXPECT_TRUE(lonely[2].startsWith(u"\"新ｱｽﾌｧﾙﾄ量\" broken into \"新ｱｽﾌ\" / \"ｧﾙﾄ量\""_s)) << lonely[2].toStdString();
}

// A head set in its cell at any width a real name takes keeps its ink clear
// of the cell's rules, breaks only where it still reads, and in a cell too
// narrow for it is set smaller or narrowed rather than broken inside a word.
TEST_F(ReportInkTest, HeadsStayWholeAndClearOfTheirRulesAtEveryWidth)
{
    const char16_t* names[] = {u"細砂（陸砂）",  u"スクリーニングス", u"再生骨材13-0",
                               u"再生用添加剤R", u"新アスファルト量", u"石灰石粉（炭酸カルシウム）",
                               u"7号砕石13-5",   u"ｽｸﾘｰﾆﾝｸﾞｽ",        u"小野ヶ原砂",
                               u"砕石12ヵ所混合"};
    for (double width = 0.8; width < 3.0; width += 0.05) {
        const PageInk ink = InkOf([&](TCanvas& c) {
            // The heaviest rule of the report's tables.
            c.Pen.Width = std::max(1, int(PrintDpiY / 96));
            for (int i = 0; i < int(std::size(names)); ++i) {
                const double y = 3.0 + 1.0 * i;
                DrawFrameCm(c, 3.0, y, 3.0 + width, y + 0.8);
                DrawHead(c, QString::fromUtf16(names[i]), 1, 3.0, y, 3.0 + width, y + 0.8, 10, 1.0);
                DrawFrameCm(c, 8.0, y, 8.0 + width, y + 0.368);
                DrawHead(c, QString::fromUtf16(names[i]), 0, 8.0, y, 8.0 + width, y + 0.368, 7, 1.0);
            }
        });
        QStringList heads;
        for (const char16_t* name : names)
            heads << QString::fromUtf16(name);
        const QStringList faults = InkOnRules(ink, kInkClearanceCm) + InkSmallerThan(ink, kReadablePoints) +
                                   InkOverInk(ink) + InkLonelyLines(ink, heads);
        EXPECT_TRUE(faults.isEmpty()) << "width " << width << "\n" << faults.join('\n').toStdString();
    }
    // In a column of the laboratory mix table of eight materials: a name
    // with brackets takes two lines, broken before the bracket; a katakana
    // word keeps one.
    const PageInk ink = InkOf([](TCanvas& c) {
        DrawHead(c, u"細砂（陸砂）"_s, 1, 3.0, 3.0, 3.94, 3.8, 10, 1.0);
        DrawHead(c, u"スクリーニングス"_s, 1, 5.0, 3.0, 5.94, 3.8, 10, 1.0);
        DrawHead(c, u"再生骨材13-0"_s, 1, 7.0, 3.0, 7.94, 3.8, 10, 1.0);
    });
    QStringList lines;
    for (const PageInk::Glyph& g : ink.glyphs)
        if (lines.isEmpty() || lines.back() != g.text)
            lines << g.text;
    EXPECT_EQ(lines, (QStringList{u"細砂"_s, u"（陸砂）"_s, u"スクリーニングス"_s, u"再生骨材"_s, u"13-0"_s}));
}

// A whole grading in a column of decimal ones (100 over 97.5 and 62 over
// 9.8) ends where their integer part ends, at their size, in a wide and in
// a narrow column alike.
TEST_F(ReportInkTest, WholeGradingsAlignWithDecimalOnes)
{
    for (double width : {1.0, 1.6}) {
        const PageInk ink = InkOf([&](TCanvas& c) {
            const char16_t* texts[4] = {u"100", u"97.5", u"62", u"9.8"};
            for (int i = 0; i < 4; ++i) {
                c.Font.SetSize(8);
                DrawDecimalCell(c, QString::fromUtf16(texts[i]), 3.0, 3.0 + 0.4 * i, 3.0 + width, 3.4 + 0.4 * i, 1.0);
            }
        });
        // The right end and size of each text drawn, by its row.
        double right[4] = {}, size[4] = {};
        for (const PageInk::Glyph& g : ink.glyphs) {
            const int row = int((g.run.center().y() - 3.0) / 0.4);
            if (!g.text.startsWith('.')) {
                right[row] = g.run.right();
                size[row] = g.sizePt;
            }
        }
        for (int row : {0, 2}) {
            EXPECT_NEAR(right[row], right[row + 1], 0.005) << "width " << width << " row " << row;
            EXPECT_EQ(size[row], size[row + 1]) << "width " << width << " row " << row;
        }
    }
}

// The whole report of a plain, a recycled and a hard mixture (every name as
// long as its field holds, 17 sieves, nine contents, every kind of material)
// and a plain one tested at nine contents: no character comes near a ruled
// line or border or touches another text, no two labels run together, none
// is shrunk below a readable size, and nothing passes the page frame. Also
// a plain and a recycled mixture whose materials carry names as users give
// them (brackets, digits, long katakana words): none of them is broken into
// a lonely character or bracket either.
enum class InkSample { Plain, Recycled, Hard, NineContents, LongNames, LongNamesRecycled };

class WholeReportInkTest : public ReportInkTest, public ::testing::WithParamInterface<InkSample> {};

TEST_P(WholeReportInkTest, EveryTableStaysClearOfItsLines)
{
    const InkSample sample = GetParam();
    if (sample == InkSample::Hard) {
        ReportSamples::FillHardReport(R());
    } else if (sample == InkSample::LongNames || sample == InkSample::LongNamesRecycled) {
        ReportSamples::FillLongNameReport(R(), sample == InkSample::LongNamesRecycled);
    } else {
        ReportSamples::FillSiteSteps(R(), sample == InkSample::Recycled, sample == InkSample::NineContents ? 9 : 5);
        for (int c = 0; c < 5; ++c)
            R().RironK[c][4].Set(c % 2 ? u"20.861"_s : u"21.007"_s);
    }
    TDesignReport report;
    ReportChecks checked{};
    checked.fill(true);
    const QString name = sample == InkSample::Plain          ? u"ink-plain"_s
                         : sample == InkSample::Recycled     ? u"ink-recycled"_s
                         : sample == InkSample::Hard         ? u"ink-hard"_s
                         : sample == InkSample::NineContents ? u"ink-nine"_s
                         : sample == InkSample::LongNames    ? u"ink-long-names"_s
                                                             : u"ink-long-names-recycled"_s;
    // Each page's picture, for a person to look at.
    if (!qEnvironmentVariableIsEmpty("MIXDESIGN_SHOT_DIR")) {
        PrintToPdf(report, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, name + u".pdf"_s);
        for (int page = 2; page <= ReadPdfInfo(pdf).pages; ++page)
            ReadPage(page);
    }
    TPageRecorder doc;
    SetReportOrigin(25, 20);
    report.DrawReport(doc, checked);
    ASSERT_EQ(doc.PageCount(), sample == InkSample::Plain || sample == InkSample::LongNames              ? 11
                               : sample == InkSample::Recycled || sample == InkSample::LongNamesRecycled ? 15
                               : sample == InkSample::Hard                                               ? 18
                                                                                                         : 13);
    const QStringList faults = InkFaults(doc, ReportSamples::TableHeads(R()));
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults\n" << faults.join('\n').toStdString();
}

// Nine contents narrow the Marshall results table's columns to 8.5 / 9 cm:
// its figures are set smaller so that each leaves half a millimetre of its
// column free at either rule, rather than filling it from rule to rule.
TEST_F(ReportInkTest, NineContentsKeepAirInTheResultsTable)
{
    ReportSamples::FillSiteSteps(R(), false, 9);
    TDesignReport report;
    ReportChecks checked{};
    checked.fill(true);
    TPageRecorder doc;
    SetReportOrigin(25, 20);
    report.DrawReport(doc, checked);
    int tested = 0;
    for (int page = 1; page <= doc.PageCount(); ++page) {
        const PageInk ink = ReadPageInk(doc, page);
        const bool results = std::any_of(ink.glyphs.begin(), ink.glyphs.end(),
                                         [](const PageInk::Glyph& g) { return g.text.contains(u"一覧表"_s); });
        if (!results)
            continue;
        // The densities of the table, 2.497 and the like.
        const QRegularExpression density(u"^2\\.\\d{3}$"_s);
        for (const PageInk::Glyph& g : ink.glyphs) {
            if (!density.match(g.text).hasMatch())
                continue;
            ++tested;
            EXPECT_LE(g.run.width(), 8.5 / 9 - 0.1 + 0.005) << g.text.toStdString();
        }
    }
    EXPECT_GE(tested, 18 * 5);
}

// The theoretical maximum density tables' widest figures (every mass
// percentage and K of nine contents written "20.711") keep most of a
// millimetre of air at the rules on both sides of their cells, the first
// and the second table alike.
TEST_F(ReportInkTest, DensityFiguresKeepAirAtBothRulesOfTheirCells)
{
    ReportSamples::FillSiteSteps(R(), false, 9);
    int widest = 0;
    for (int c = 0; c < 9; ++c)
        for (int e = 1; e < 11; ++e)
            if (!R().RironK[c][e].IsEmpty()) {
                R().RironUchiwari[c][e].Set(u"20.711"_s);
                R().RironK[c][e].Set(u"20.711"_s);
                widest += 2;
            }
    TDesignReport report;
    ReportChecks checked{};
    checked[9] = true;
    TPageRecorder doc;
    SetReportOrigin(25, 20);
    report.DrawReport(doc, checked);
    ASSERT_EQ(doc.PageCount(), 1);
    PageInk figures = ReadPageInk(doc, 1);
    std::erase_if(figures.glyphs, [](const PageInk::Glyph& g) { return g.text != u"20.711"_s; });
    EXPECT_EQ(int(figures.glyphs.size()), widest * 6);
    const QStringList close = InkOnRules(figures, 0.08);
    EXPECT_TRUE(close.isEmpty()) << close.size() << " characters\n" << close.join('\n').toStdString();
}

// The contents under the common-range chart stand on their lines, each
// whole on one line, also those a file holds with blanks around them
// (padded to the field, or typed with one before): a blank is no part of
// the figure to centre.
TEST_F(ReportInkTest, CommonRangeContentsStandOnTheirLines)
{
    for (int n : {7, 9}) {
        SCOPED_TRACE(n);
        ReportSamples::FillSiteSteps(R(), false, n);
        R().AsRyo[2].Set(u"5.5     "_s);
        R().AsRyo[6].Set(u"  7.5"_s);
        TDesignReport report;
        ReportChecks checked{};
        checked[11] = true;
        TPageRecorder doc;
        SetReportOrigin(25, 20);
        report.DrawReport(doc, checked);
        const PageInk ink = ReadPageInk(doc, 1);
        // The axis row: the chart's lowest, with its heading "アスファルト量(％)".
        double axis = 0;
        for (const PageInk::Glyph& g : ink.glyphs)
            if (g.text.contains(u"(％)"_s))
                axis = std::max(axis, g.box.center().y());
        ASSERT_GT(axis, 0);
        std::map<int, QRectF> labels;
        std::map<int, QString> texts;
        for (const PageInk::Glyph& g : ink.glyphs)
            if (std::abs(g.box.center().y() - axis) < 0.2 && g.text.contains(u'.')) {
                labels[g.item] = labels[g.item].isNull() ? g.box : labels[g.item].united(g.box);
                texts[g.item] = g.text;
            }
        QStringList shown;
        for (const auto& [item, box] : labels) {
            shown << texts[item];
            double off = 1e9;
            for (const PageInk::Rule& rule : ink.rules)
                if (rule.line.dx() == 0 && std::abs(rule.line.x1() - box.center().x()) < std::abs(off))
                    off = rule.line.x1() - box.center().x();
            EXPECT_LT(std::abs(off), 0.02) << texts[item].toStdString();
        }
        const QStringList expected =
            n == 7 ? QStringList{u"4.5"_s, u"5.0"_s, u"5.5"_s, u"6.0"_s, u"6.5"_s, u"7.0"_s, u"7.5"_s}
                   : QStringList{u"4.5"_s, u"5.5"_s, u"6.5"_s, u"7.5"_s, u"8.5"_s};
        EXPECT_EQ(shown, expected) << shown.join(u' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, WholeReportInkTest,
                         ::testing::Values(InkSample::Plain, InkSample::Recycled, InkSample::Hard,
                                           InkSample::NineContents, InkSample::LongNames, InkSample::LongNamesRecycled),
                         [](const ::testing::TestParamInfo<InkSample>& info) {
                             return info.param == InkSample::Plain          ? "Plain"
                                    : info.param == InkSample::Recycled     ? "Recycled"
                                    : info.param == InkSample::Hard         ? "Hard"
                                    : info.param == InkSample::NineContents ? "NineContents"
                                    : info.param == InkSample::LongNames    ? "LongNames"
                                                                            : "LongNamesRecycled";
                         });

}  // namespace
