#include <gtest/gtest.h>
#include <QImage>
#include <QRectF>

#include "foundation/Conv.h"
#include "report/DesignReport.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/ReportFixture.h"

using namespace Qt::StringLiterals;

namespace {

class CoverPageTest : public ReportTestEnv {
protected:
    void SetUp() override
    {
        ReportTestEnv::SetUp();
        ReportSamples::FillSampleReport(R());
    }
    TDesignReport report;
};

TEST_F(CoverPageTest, FilledRecycledMixture)
{
    WriteRegString("Haigo_Printbikou", "on");
    WriteRegString("StampBox", "TRUE");
    PrintToPdf(report, {1}, "cover-recycled.pdf");
    const QString all = Joined();
    EXPECT_EQ(Band(5.8, 7.4), u"再生加熱アスファルト"_s);
    EXPECT_EQ(Band(7.4, 9.0), u"混合物配合設計書"_s);
    EXPECT_EQ(Band(11.0, 12.0), u"混合物名：密粒度アスコン(13)再生"_s);
    EXPECT_EQ(Band(12.0, 13.0), u"再生骨材配合率：３０％"_s);
    // A date of 2024 is in the era of its own day.
    EXPECT_EQ(Band(15.0, 16.0), u"令和６年５月"_s);
    // Company lines centred under the name; an empty fax prints nothing.
    EXPECT_TRUE(AnyIn(u"技術研究所"_s, 4.0, 24.0, 18.0, 24.5)) << Where(u"技術研究所"_s).toStdString();
    EXPECT_TRUE(AnyIn(u"丸の内ビル3階"_s, 4.0, 25.0, 18.0, 25.5)) << Where(u"丸の内"_s).toStdString();
    EXPECT_TRUE(all.contains(u"TEL"_s));
    EXPECT_FALSE(all.contains(u"FAX"_s));
    // Remarks, a line each, and the seal box.
    EXPECT_TRUE(AnyIn(u"夏季施工"_s, 5.5, 17.5, 20.5, 18.0)) << Where(u"夏季"_s).toStdString();
    EXPECT_TRUE(AnyIn(u"報告者"_s, 17.5, 25.45, 19.5, 25.95)) << Where(u"報告者"_s).toStdString();
    // The title's first character begins at its box's left edge.
    bool titleAtLeft = false;
    for (const PdfWord& w : words)
        titleAtLeft =
            titleAtLeft || (w.text.startsWith(u"再"_s) && std::abs(w.box.left() - 6.5) < 0.2 && w.box.top() < 7.4);
    EXPECT_TRUE(titleAtLeft);
}

TEST_F(CoverPageTest, PlainMixtureWithoutOptions)
{
    for (int k = 0; k < 2; ++k)
        R().RecycledMaster[k].Name.Clear();
    WriteRegString("KagamiMonthHide", "true");
    PrintToPdf(report, {1}, "cover-plain.pdf");
    const QString all = Joined();
    EXPECT_EQ(Band(5.8, 7.4), u"アスファルト混合物"_s);
    EXPECT_EQ(Band(7.4, 9.0), u"配合設計書"_s);
    EXPECT_FALSE(all.contains(u"再生骨材配合率"_s));
    EXPECT_EQ(Band(15.0, 16.0), u"令和６年度"_s);
    EXPECT_FALSE(all.contains(u"夏季施工"_s));
    EXPECT_FALSE(all.contains(u"報告者"_s));
}

TEST_F(CoverPageTest, LongRemarkLinesStayInsideTheFrameAndReadable)
{
    WriteRegString("Haigo_Printbikou", "on");
    // One line far too long for the frame; one that would fit between the
    // remarks' left edge and the paper's but not the frame.
    const QString lines[] = {
        u"This remark line is deliberately very long so that it runs past the right edge of the frame on the "
        "cover page 0123456789"_s,
        u"0123456789012345678901234567890123456789012345678901234567890123456789ABCD"_s,
    };
    R().Remarks.Set(lines[0] + u"\r"_s + lines[1] + u"\r夏季施工\r"_s);
    PrintToPdf(report, {1}, "cover-longremarks.pdf");
    for (int k = 0; k < 2; ++k) {
        // The words of remark line k and where the two halves it is wrapped
        // into stand.
        const double top = 17.0 + 0.5 * k, mid = top + 0.25, bottom = top + 0.5;
        QRectF upper, lower;
        QString read;
        for (const PdfWord& w : words) {
            const double y = w.box.center().y();
            if (y > top && y < bottom) {
                (y < mid ? upper : lower) |= w.box;
                read += w.text;
            }
        }
        EXPECT_EQ(read, QString(lines[k]).remove(' ')) << k;
        EXPECT_LT((upper | lower).right(), 19.5) << k;  // the frame's right line
        ASSERT_FALSE(upper.isEmpty()) << k;
        ASSERT_FALSE(lower.isEmpty()) << k;
        EXPECT_LE(upper.bottom(), lower.top() + 0.01) << k;  // not over each other
        EXPECT_GE(upper.top(), top - 0.01) << k;
        EXPECT_LE(lower.bottom(), bottom + 0.01) << k;
    }
    EXPECT_TRUE(AnyIn(u"夏季施工"_s, 5.5, 18.0, 19.5, 18.5)) << Where(u"夏季"_s).toStdString();
}

TEST(CoverDateText, EraFormsOfTheDate)
{
    const struct {
        const char* date;
        const char* setting;
        const char* text;
    } cases[] = {
        {"2005/04/12", "true", "平成１７年度"},
        {"2005/04/12", "", "平成１７年　４月"},
        {"2005/04/12", "FULLDATE", "平成17年4月12日"},
        {"2019/04/30", "true", "平成３１年度"},
        {"2019/05/01", "true", "令和１年度"},
        {"2024/11/03", "", "令和６年　１１月"},
        {"2024/13/03", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoverDateText(QString::fromUtf8(c.date), QString::fromUtf8(c.setting)), QString::fromUtf8(c.text))
            << c.date << " " << c.setting;
}

}  // namespace
