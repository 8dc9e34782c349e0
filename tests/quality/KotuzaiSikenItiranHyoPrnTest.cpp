#include <gtest/gtest.h>
#include <QFile>
#include <QRectF>
#include <vector>

#include "data/Sinkotuzai.h"
#include "foundation/Conv.h"
#include "foundation/PageRecorder.h"
#include "platform/Database.h"
#include "quality/KotuzaiSikenItiranHyoPrn.h"
#include "quality/KotuzaiSikenItiranhyo.h"
#include "tests/support/PageInk.h"
#include "tests/support/PrintEnv.h"

using namespace Qt::StringLiterals;

namespace {

double Cm(double pt)
{
    return pt / 72.0 * 2.54;
}

// A summary sheet drawn into a PDF, and its words with their boxes in cm.
class SummarySheetTest : public PrintTestEnv {
protected:
    void SetUp() override
    {
        PrintTestEnv::SetUp();
        summary = std::make_unique<TKotuzaiSikenItiranhyo>();
        summary->Clear();
        KotuzaiSikenItiranhyoObj = summary.get();
    }
    void TearDown() override
    {
        KotuzaiSikenItiranhyoObj = nullptr;
        summary.reset();
        PrintTestEnv::TearDown();
    }

    // Prints the sheet as the new-aggregate print does, and reads it back.
    void Print(const QString& name)
    {
        // The user's own names, which must not break into a lonely character
        // or with punctuation at a line's start.
        const QStringList names{summary->PrintName, summary->Santi, summary->Nounyusya};
        pdf = DataFile(name);
        Printer().Orientation = TPrinterOrientation::poLandscape;
        TPageRecorder doc;
        doc.Title = u"骨材試験一覧表"_s;
        doc.BeginDoc();
        TKotuzaiSikenItiranHyoPrn sheet;
        sheet.DrawFrame(doc, u"ＭＳ ゴシック"_s);
        sheet.DrawData(doc, u"ＭＳ ゴシック"_s);
        doc.EndDoc();
        // Whatever the sheet holds, no character runs into a line.
        const QStringList faults = InkFaults(doc, names);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        Printer().OutputFileName = pdf;
        ASSERT_TRUE(doc.PrintPages());
        text = PdfText(pdf);
        words.clear();
        for (const PdfWord& w : PdfWords(pdf, 1))
            // The IPA font maps its wave dash so that poppler reads 〜 for ～.
            words.push_back(
                {QString(w.text).replace(QChar(0x301C), QChar(0xFF5E)),
                 QRectF(QPointF(Cm(w.box.left()), Cm(w.box.top())), QPointF(Cm(w.box.right()), Cm(w.box.bottom())))});
        SavePdfPageShot(pdf, 1, name + ".png");
        if (!qEnvironmentVariable("MIXDESIGN_SHOT_DIR").isEmpty())
            QFile::copy(pdf, qEnvironmentVariable("MIXDESIGN_SHOT_DIR") + "/" + name);
    }
    // The box (cm) of the first word that is `w`; an empty box when none is.
    QRectF At(const QString& w) const
    {
        for (const PdfWord& word : words)
            if (word.text == w)
                return word.box;
        return {};
    }
    int Count(const QString& w) const
    {
        int n = 0;
        for (const PdfWord& word : words)
            n += word.text == w;
        return n;
    }
    // Some word `w` lies in the cell x1..x2, y1..y2 (cm, a little slack);
    // the chart's axis repeats the sieve labels elsewhere.
    bool AnyIn(const QString& w, double x1, double y1, double x2, double y2) const
    {
        const double slack = 0.15;
        for (const PdfWord& word : words) {
            const QRectF& b = word.box;
            if (word.text == w && b.left() >= x1 - slack && b.right() <= x2 + slack && b.center().y() >= y1 - slack &&
                b.center().y() <= y2 + slack)
                return true;
        }
        return false;
    }
    void ExpectIn(const QString& w, double x1, double y1, double x2, double y2) const
    {
        EXPECT_TRUE(AnyIn(w, x1, y1, x2, y2)) << w.toStdString() << " at " << Where(w).toStdString();
    }
    QString Where(const QString& w) const
    {
        QStringList at;
        for (const PdfWord& word : words)
            if (word.text.contains(w) || w.contains(word.text))
                at << QString("%1(%2,%3-%4,%5)")
                          .arg(word.text)
                          .arg(word.box.left(), 0, 'f', 2)
                          .arg(word.box.top(), 0, 'f', 2)
                          .arg(word.box.right(), 0, 'f', 2)
                          .arg(word.box.bottom(), 0, 'f', 2);
        return at.join(' ');
    }

    std::unique_ptr<TKotuzaiSikenItiranhyo> summary;
    QString pdf;
    QString text;
    std::vector<PdfWord> words;
};

}  // namespace

TEST_F(SummarySheetTest, FilledCoarseSummaryWithBothStandards)
{
    TKotuzaiSikenItiranhyo& s = *summary;
    s.PrintName = u"6号砕石"_s;
    s.Santi = u"八王子"_s;
    s.Nounyusya = u"多摩砕石"_s;
    s.Simei.Name = u"山田太郎"_s;
    s.SHiduke = DateToDateTime(QDate(2004, 3, 15));
    s.KeijouSiken = "4.2";
    s.NendokairyoSiken = "0.11";
    s.Syurui = 0;
    s.KikakuHyoji = 3;
    const char* const values[6] = {"2.701", "2.735", "2.682", "0.71", "3.4", "18.5"};
    for (int j = 0; j < 6; ++j) {
        s.Seijo[j] = values[j];
        s.SeijoKikaku[j] = j == 3 ? "_3.0" : "2.45_";
    }
    // Twelve sieves, from 53 mm down to 75 μm, the others outside the standard.
    const std::vector<int> used = {4, 5, 6, 7, 8, 9, 11, 12, 14, 16, 17, 18};
    for (int i = 0; i < 18; ++i)
        s.Furui[i] = s.Kikaku[i] = "-";
    for (size_t k = 0; k < used.size(); ++k) {
        s.Furui[used[k] - 1] = QString::number(100 - 7 * int(k)) + ".5";
        s.Kikaku[used[k] - 1] = QString::number(90 - 7 * int(k)) + "_100";
    }
    s.Bikou.Set(u"一行目\r二行目\r切れた行"_s);
    WriteRegString("KagamiMonthHide", "FULLDATE");
    Print("summary-coarse.pdf");

    EXPECT_EQ(ReadPdfInfo(pdf).pages, 1);
    EXPECT_TRUE(ReadPdfInfo(pdf).pageSize.startsWith("842 x 595")) << ReadPdfInfo(pdf).pageSize.toStdString();
    ExpectIn(u"アスファルト混合物の骨材試験一覧表"_s, 0, 0, 23.7, 2);
    ExpectIn(u"6号砕石"_s, 0.5, 2.7, 8, 3.5);
    ExpectIn(u"八王子"_s, 8.2, 2.7, 11.5, 3.5);
    ExpectIn(u"多摩砕石"_s, 11.7, 2.7, 15, 3.5);
    ExpectIn(u"山田太郎"_s, 18.5, 2.2, 23.3, 2.7);
    ExpectIn(u"測定者"_s, 17.3, 2.2, 18.5, 2.7);
    ExpectIn(u"平成16年3月15日"_s, 18.5, 1, 23.3, 1.5);
    ExpectIn(u"作成月"_s, 17.3, 1, 18.5, 1.5);

    // Twelve columns of 17.5 / 12 cm: labels on top, standards, then values.
    const double p = 17.5 / 12;
    for (size_t k = 0; k < used.size(); ++k) {
        const double x1 = 0.3 + k * p, x2 = x1 + p;
        const QString value = QString::number(100 - 7 * int(k)) + ".5";
        ExpectIn(value, x1, 4.8, x2, 5.3);
    }
    ExpectIn("53.0", 0.3, 3.8, 0.3 + p, 4.3);
    ExpectIn(u"600μ"_s, 0.3 + 8 * p, 3.8, 0.3 + 9 * p, 4.3);
    ExpectIn(u"75μ"_s, 0.3 + 11 * p, 3.8, 17.8, 4.3);
    EXPECT_FALSE(AnyIn("106.0", 0.3, 3.8, 17.8, 4.3));  // outside the standard: not in the table
    ExpectIn(FormatSpecRange("90_100"), 0.3, 4.3, 0.3 + p, 4.8);
    ExpectIn(FormatSpecRange("13_100"), 0.3 + 11 * p, 4.3, 17.8, 4.8);

    // Properties: the value in 22 - 23, the standard in 23 - 24, row by row.
    for (int j = 0; j < 6; ++j)
        ExpectIn(values[j], 22, 5.2 + 0.5 * j, 23, 5.7 + 0.5 * j);
    ExpectIn(FormatSpecRange("_3.0"), 23, 6.7, 24, 7.2);
    EXPECT_TRUE(text.contains(u"すり減り量"_s));
    ExpectIn(u"粗骨材"_s, 18, 5.2, 19.5, 8.2);
    ExpectIn(u"性状"_s, 22, 4.8, 23, 5.2);
    ExpectIn(u"規格"_s, 23, 4.8, 24, 5.2);

    // Shape and clay lumps; remarks: only lines ended by a carriage return.
    ExpectIn("4.2", 22, 3.8, 23.5, 4.3);
    ExpectIn("0.11", 22, 4.3, 23.5, 4.8);
    ExpectIn(u"一行目"_s, 18.1, 12, 23.5, 12.5);
    ExpectIn(u"二行目"_s, 18.1, 12.5, 23.5, 13);
    EXPECT_FALSE(text.contains(u"切れた行"_s));
}

// A property cell takes eight characters; at 9 points so many would break
// into two half-height lines over the row's lines.
TEST_F(SummarySheetTest, AFullPropertyValueStaysWholeOnOneLineOfItsCell)
{
    TKotuzaiSikenItiranhyo& s = *summary;
    s.PrintName = u"細砂"_s;
    s.Syurui = 1;
    s.KikakuHyoji = 1;
    s.Seijo = {"2.654321", "2.66", "", "1.52", "12345.67", ""};
    s.SeijoKikaku[0] = s.SeijoKikaku[1] = "2.5";
    Print("summary-long-values.pdf");
    ExpectIn("2.654321", 22, 5.2, 23, 5.7);
    ExpectIn("2.66", 22, 5.7, 23, 6.2);
    ExpectIn("12345.67", 22, 6.7, 23, 7.2);
    // A value that fits keeps the sheet's 9 points.
    EXPECT_GT(At("2.66").height(), At("2.654321").height());
    // A standard beside a shrunk value is fitted from 9 points as well, not
    // from the value's size.
    std::vector<QRectF> standards;
    for (const PdfWord& w : words)
        if (w.text == u"2.5"_s && w.box.left() >= 23 && w.box.right() <= 24.1)
            standards.push_back(w.box);
    ASSERT_EQ(standards.size(), 2u) << Where(u"2.5"_s).toStdString();
    EXPECT_NEAR(standards[0].height(), standards[1].height(), 0.01);
    EXPECT_NEAR(standards[0].height(), Cm(9), 0.02);
}

// An origin, a supplier and a name too long for their cells wrap between
// words or kinds of character, with no lonely character and no punctuation
// starting a line (Print checks the sheet's ink).
TEST_F(SummarySheetTest, LongNamesOriginsAndSuppliersWrapBetweenWords)
{
    TKotuzaiSikenItiranhyo& s = *summary;
    const struct {
        QString name, origin, supplier;
    } cases[] = {
        {u"再生骨材13-0（高炉スラグ混入・水洗い済み）"_s, u"茨城県つくば市大字作谷（採石場第２工区）"_s,
         u"(株)関東アスコン第3工場（13-0、2.5mm）"_s},
        {u"スクリーニングス（石灰岩）"_s, u"岐阜県大垣市赤坂町金生"_s, u"株式会社ヤマダ砕石、大垣営業所"_s},
        {u"粗砂（陸砂）"_s, u"栃木県佐野市葛生東二丁目（第１山）"_s, u"関東砕石株式会社、佐野営業所（出荷係）"_s},
    };
    int n = 0;
    for (const auto& c : cases) {
        s.PrintName = c.name;
        s.Santi = c.origin;
        s.Nounyusya = c.supplier;
        s.Syurui = 0;
        Print(QString("summary-long-names-%1.pdf").arg(++n));
    }
}

TEST_F(SummarySheetTest, FineSummaryWithFewSievesAndOnlyTheMonth)
{
    TKotuzaiSikenItiranhyo& s = *summary;
    s.PrintName = u"細砂"_s;
    s.Syurui = 1;
    s.KikakuHyoji = 0;
    s.SHiduke = DateToDateTime(QDate(2004, 3, 15));
    s.Seijo = {"2.61", "2.66", "", "1.52", "5.1", "27.7"};
    const std::vector<int> used = {11, 12, 14, 16, 18};
    for (int i = 0; i < 18; ++i)
        s.Furui[i] = s.Kikaku[i] = "-";
    for (size_t k = 0; k < used.size(); ++k)
        s.Furui[used[k] - 1] = QString::number(99 - 11 * int(k)) + ".1";
    WriteRegString("KagamiMonthHide", "false");
    Print("summary-fine.pdf");

    // Five sieves still give eight columns of 17.5 / 8 cm.
    const double p = 17.5 / 8;
    for (size_t k = 0; k < used.size(); ++k)
        ExpectIn(QString::number(99 - 11 * int(k)) + ".1", 0.3 + k * p, 4.3, 0.3 + (k + 1) * p, 4.8);
    ExpectIn("4.75", 0.3, 3.8, 0.3 + p, 4.3);
    ExpectIn(u"300μ"_s, 0.3 + 3 * p, 3.8, 0.3 + 4 * p, 4.3);

    // A fine aggregate has no abrasion row; an empty property takes no row.
    EXPECT_FALSE(text.contains(u"すり減り量"_s));
    EXPECT_FALSE(text.contains("27.7"));
    ExpectIn("2.61", 22, 5.2, 23, 5.7);
    ExpectIn("1.52", 22, 6.2, 23, 6.7);
    ExpectIn("5.1", 22, 6.7, 23, 7.2);
    ExpectIn(u"細骨材"_s, 18, 5.2, 19.5, 8.2);
    EXPECT_FALSE(text.contains(u"規格"_s));

    ExpectIn(u"平成16年3月"_s, 18.5, 1, 23.3, 1.5);
    EXPECT_FALSE(text.contains(u"15日"_s));
    EXPECT_FALSE(text.contains(u"骨材の形状試験"_s));
}

TEST_F(SummarySheetTest, NoDateNoMonth)
{
    summary->PrintName = "X";
    Print("summary-empty.pdf");
    EXPECT_FALSE(text.contains(u"作成月"_s));
    EXPECT_TRUE(text.contains(u"記事"_s));
}

// The new aggregate's part of the summary.
class NewAggregateSummaryTest : public TestEnv {};

TEST_F(NewAggregateSummaryTest, FillsNamesGradingAndPropertiesOnly)
{
    TKotuzaiSikenItiranhyo s;
    s.Clear();
    s.KeijouSiken = "4.0";
    s.Furui[18] = "kept";
    s.SeijoKikaku[0] = "2.5_";
    TSinkotuzai a;
    a.Header.PrintName.Set(u"5号砕石"_s);
    a.Header.Origin.Set(u"青梅"_s);
    a.Header.Supplier.Set(u"奥多摩"_s);
    a.Header.Standard.Class = kFineAggregate;
    for (int i = 0; i < kSieveCount; ++i) {
        a.Header.Standard.Range[i].Set(i == 2 || i == 5 || i == 18 ? "95_100" : "");
        a.Test.Value.Passing[i].Set(QString::number(i));
    }
    a.Header.Standard.Range[7].Set("-");  // a sieve of the standard without a range
    for (int i = 0; i < kSinkotuzaiProperties; ++i)
        a.Test.Value.Property[i].Set("p" + QString::number(i));
    a.Extension.Value.Property[kFlatElongatedContent].Set("ext");

    TSimei person;
    person.Name = u"佐藤"_s;
    person.Furigana = u"さとう"_s;
    person.Save();
    FillSummaryFromNewAggregate(s, a, u"佐藤"_s);
    EXPECT_EQ(s.PrintName, u"5号砕石"_s);
    EXPECT_EQ(s.Santi, u"青梅"_s);
    EXPECT_EQ(s.Nounyusya, u"奥多摩"_s);
    EXPECT_EQ(s.Simei.Furigana, u"さとう"_s);
    EXPECT_EQ(s.Syurui, 1);
    for (int i = 0; i < 18; ++i) {
        const bool inStandard = i == 2 || i == 5 || i == 7;
        EXPECT_EQ(s.Furui[i], inStandard ? QString::number(i) : "-") << i;
        EXPECT_EQ(s.Kikaku[i], i == 7 ? "-" : inStandard ? "95_100" : "-") << i;
    }
    EXPECT_EQ(s.Furui[18], "kept");  // the pan is not copied
    EXPECT_EQ(s.Seijo[0], "p1");
    EXPECT_EQ(s.Seijo[1], "p0");
    EXPECT_EQ(s.Seijo[2], "p2");
    EXPECT_EQ(s.Seijo[5], "p5");
    EXPECT_EQ(s.KeijouSiken, "4.0");
    EXPECT_EQ(s.SeijoKikaku[0], "2.5_");

    // A tester the table does not know is printed as typed.
    FillSummaryFromNewAggregate(s, a, u"未登録"_s);
    EXPECT_EQ(s.Simei.Name, u"未登録"_s);
    EXPECT_EQ(s.Simei.Furigana, "");

    // An aggregate without a print name is printed under its own name.
    a.Header.Name.Set(u"5号砕石（青梅）"_s);
    a.Header.PrintName.Clear();
    FillSummaryFromNewAggregate(s, a, u"佐藤"_s);
    EXPECT_EQ(s.PrintName, u"5号砕石（青梅）"_s);
}
