#include <gtest/gtest.h>

#include "foundation/PageRecorder.h"
#include "foundation/PrintCm.h"
#include "report/DesignReport.h"
#include "tests/support/PageInk.h"
#include "tests/support/ReportFixture.h"

using namespace Qt::StringLiterals;

namespace {

class ReportInkTest : public ReportTestEnv {};

// The check itself: a text standing on a line is found, one clear of it is not.
TEST_F(ReportInkTest, FindsACharacterOnALine)
{
    TPageRecorder doc;
    doc.BeginDoc();
    TCanvas& c = *doc.GetPageCanvas();
    c.Font.Name = u"ＭＳ ゴシック"_s;
    c.Font.SetSize(10);
    SetReportOrigin(25, 20);
    DrawStyledLineCm(c, 2.0, 3.0, 10.0, 3.0);
    DrawTextInBox(c, u"密度"_s, 0, 2.0, 2.8, 6.0, 3.2);  // centred on the line
    DrawTextInBox(c, u"粒度"_s, 0, 6.0, 2.4, 10.0, 2.9);
    c.Font.SetSize(5);
    DrawTextInBox(c, u"小"_s, 0, 2.0, 4.0, 3.0, 4.5);
    doc.EndDoc();
    const PageInk ink = ReadPageInk(doc, 1);
    const QStringList on = InkOnRules(ink, kInkClearanceCm);
    ASSERT_EQ(on.size(), 2) << on.join('\n').toStdString();
    EXPECT_TRUE(on[0].startsWith(u"密 of \"密度\""_s)) << on[0].toStdString();
    EXPECT_TRUE(on[1].startsWith(u"度 of \"密度\""_s)) << on[1].toStdString();
    const QStringList small = InkSmallerThan(ink, kReadablePoints);
    ASSERT_EQ(small.size(), 1);
    EXPECT_TRUE(small[0].startsWith(u"小"_s));
}

// The whole report of a plain and a recycled mixture, with the widest values
// a theoretical maximum density table meets: no character touches a ruled
// line or border, and none is shrunk below a readable size.
class WholeReportInkTest : public ReportInkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WholeReportInkTest, EveryTableStaysClearOfItsLines)
{
    const bool recycled = GetParam();
    ReportSamples::FillSiteSteps(R(), recycled);
    for (int c = 0; c < 5; ++c)
        R().RironK[c][4].Set(c % 2 ? u"20.861"_s : u"21.007"_s);
    TDesignReport report;
    ReportChecks checked{};
    checked.fill(true);
    // Each page's picture, for a person to look at.
    if (!qEnvironmentVariableIsEmpty("MIXDESIGN_SHOT_DIR")) {
        PrintToPdf(report, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
                   recycled ? u"ink-recycled.pdf"_s : u"ink-plain.pdf"_s);
        for (int page = 2; page <= ReadPdfInfo(pdf).pages; ++page)
            ReadPage(page);
    }
    TPageRecorder doc;
    SetReportOrigin(25, 20);
    report.DrawReport(doc, checked);
    ASSERT_EQ(doc.PageCount(), recycled ? 15 : 11);
    const QStringList faults = InkFaults(doc);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(RecycledAndPlain, WholeReportInkTest, ::testing::Bool());

}  // namespace
