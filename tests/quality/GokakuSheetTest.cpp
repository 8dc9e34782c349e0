/*
 * Tests the printed judgement sheet: the tolerance and range texts that GokakuToleranceText and
 * GokakuRangeText build for each rule, and the two pages that DrawGokakuSheet records into a
 * TPageRecorder, which are then printed to PDF and read back as text. The fixture's
 * TGokakuHanteiti and the fixture's def are filled per test, and each Print call replaces the page
 * count and page texts of the one before.
 */
#include <gtest/gtest.h>
#include <QFile>

#include "data/GozaiDef.h"
#include "data/Plant.h"
#include "foundation/Conv.h"
#include "foundation/PageRecorder.h"
#include "platform/MessageDlg.h"
#include "quality/GokakuHanteiti.h"
#include "quality/GokakuHanteitiPrn.h"
#include "tests/support/GokakuSamples.h"
#include "tests/support/PrintEnv.h"

using namespace Qt::StringLiterals;

namespace {

// tolerance and range are the exact expected texts, where an empty string means no text is drawn.
struct TextCase {
    const char* what;
    GokakuRule rule;
    GokakuCheck check;
    const char* tolerance;
    const char* range;
};

// Two decimals (a plain mixture, no one-decimal setting).
const TextCase kTexts[] = {
    {"last bin", GokakuRule::LastBin, {1800, 108, -108}, "(±108.00)", "1692.00～1908.00"},
    {"last bin keeps a negative bound", GokakuRule::LastBin, {2, 6, -6}, "(±6.00)", "-4.00～8.00"},
    {"group raises a negative bound", GokakuRule::Group, {2, 6, -6}, "(±6.00)", "0.00～8.00"},
    {"group without values", GokakuRule::Group, {0, 0, 0}, "", ""},
    {"filler I capped", GokakuRule::FillerI, {90, 0, -4}, "(-4.00)", "86.00以上"},
    {"filler I both sides", GokakuRule::FillerI, {90, 29.52, -21.735}, "(29.52)\\\\(-21.74)", "68.26～119.52"},
    {"filler II none", GokakuRule::FillerII, {0, 0, 0}, "", ""},
    {"asphalt I without tolerance", GokakuRule::AsphaltI, {0, 0, 0}, "(±0.00)", ""},
    {"asphalt I below", GokakuRule::AsphaltI, {110, 0, -14.6}, "(-14.60)", "95.40以上"},
    {"asphalt II below", GokakuRule::AsphaltII, {5.5, 0, -1}, "(－1.00)", "4.50以上"},
    {"asphalt II both", GokakuRule::AsphaltII, {5.5, 0.8, -0.8}, "(±0.80)", "4.70～6.30"},
    {"asphalt II above only", GokakuRule::AsphaltII, {5, 1, 0}, "(1.00)\\\\(0.00)", "6.00以下"},
    {"asphalt II none", GokakuRule::AsphaltII, {0, 0, 0}, "", ""},
};

class GokakuSheetTest : public GokakuTestEnv {
protected:
    // Both pages into a PDF; the text of each page, its wave dashes as the
    // program wrote them.
    void Print(const QString& name)
    {
        // The page count is taken before printing, and PrintPages must succeed before the PDF is
        // read; the texts are read back with U+301C replaced by U+FF5E so that the expected
        // strings can use a single character, and a PNG of each page is saved.
        const QString pdf = DataFile(name + ".pdf");
        TPageRecorder doc;
        doc.Title = u"計量自記記録の合格判定値計算表"_s;
        // The offsets of the fixed layout: the guideline line sits above the frame.
        doc.MarginLeft = 20;
        doc.MarginTop = 10;
        doc.BeginDoc();
        DrawGokakuSheet(h, doc, u"ＭＳ ゴシック"_s);
        doc.EndDoc();
        pages = doc.PageCount();
        Printer().OutputFileName = pdf;
        ASSERT_TRUE(doc.PrintPages());
        page1 = PdfText(pdf, 1, 1).replace(QChar(0x301C), QChar(0xFF5E));
        page2 = PdfText(pdf, 2, 2).replace(QChar(0x301C), QChar(0xFF5E));
        SavePdfPageShot(pdf, 1, name + "-1.png");
        SavePdfPageShot(pdf, 2, name + "-2.png");
    }
    TGokakuHanteiti h;
    int pages = 0;
    QString page1, page2;
};

}  // namespace

TEST(GokakuSheetTexts, ToleranceAndRangeOfPageOne)
{
    // A GokakuFormat made from an empty result gives two decimals; for example 1800 ± 108 becomes
    // "1692.00～1908.00", and a lower tolerance of −21.735 is shown as −21.74, giving 68.26.
    GokakuResult plain;
    const GokakuFormat f(plain);
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GokakuToleranceText(f, c.rule, c.check), QString::fromUtf8(c.tolerance));
        EXPECT_EQ(GokakuRangeText(f, c.rule, c.check), QString::fromUtf8(c.range));
    }
}

TEST_F(GokakuSheetTest, PlainMixture)
{
    SaveStandardPlant(SamplePlant(0));
    FillDefinition(*def, PlainRatios(), gkHyosoKiso, u"密粒度13"_s);
    // Besides the expected texts, a plain mix must show no dialogs, must not show the additive
    // variant of the asphalt row, and must not show the calculation-method line on page two.
    Print("gokaku-plain");
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    for (const char* t : {"計量自記記録合格判定値", "第一プラント", "密粒度13", "2000", "1800.00", "(±108.00)",
                          "1692.00～1908.00", "90.00", "新アスファルト", "(±0.80)", "4.70～6.30"})
        EXPECT_TRUE(page1.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(page1.contains(u"新アスファルト＋添加剤"_s));
    for (const char* t : {"計量自記記録の合格判定値計算表", "種別：", "密粒度13", "ｱｽﾌｧﾙﾄ", "合計", "2000.00",
                          "±0.06×1800.00", "155.40", "27.78", "アスファルト量"})
        EXPECT_TRUE(page2.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(page2.contains(u"計算方法は"_s));
}

TEST_F(GokakuSheetTest, RecycledMixtureNamesItsGuideline)
{
    SaveStandardPlant(SamplePlant(1));
    FillDefinition(*def, RecycledRatios(), gkHyosoKiso, u"再生密粒度13"_s);
    h.KeisanHouhou = gmBinran;
    // gmBinran makes page two name its method and print the 0.01×W×(5.64−0.06R) formula; (±6.00)
    // with 34.00～46.00 is the 40 % ratio check.
    Print("gokaku-recycled");
    for (const char* t : {"新アスファルト＋添加剤", "再生骨材累積", "(±6.00)", "34.00～46.00"})
        EXPECT_TRUE(page1.contains(QString::fromUtf8(t))) << t;
    for (const char* t : {"計算方法は舗装再生便覧による", "±0.01×W×(5.64-0.06R)", "添加剤計量値", "Ｒ’"})
        EXPECT_TRUE(page2.contains(QString::fromUtf8(t))) << t;
}

TEST_F(GokakuSheetTest, OneDecimalWalkwayAndNoAggregate)
{
    SaveStandardPlant(SamplePlant(0));
    // Checking for 110.0 but not 110.00 shows the one-decimal setting in effect, and the missing
    // 1692.0 shows that the walkway kind has no last-bin judgement.
    WriteRegString(kGokakuV1ketaSetting, "true");
    FillDefinition(*def, PlainRatios(), gkHodo);
    Print("gokaku-walkway");
    EXPECT_TRUE(page1.contains(u"110.0"_s));
    EXPECT_FALSE(page1.contains(u"1692.0"_s));  // no grading judgement for a walkway
    EXPECT_FALSE(page1.contains(u"110.00"_s));

    // With row 1 cleared the sheet still prints two pages, and two no-aggregate messages have been
    // recorded by the end.
    def->Haigoritu[1]->D = {};
    Print("gokaku-empty");
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(MessageScript::ShownTexts().count(GokakuNoAggregateMessage()), 2);
}
