#include <gtest/gtest.h>
#include <QImage>
#include <algorithm>
#include <map>

#include "foundation/PageRecorder.h"
#include "foundation/PrintCm.h"
#include "foundation/TextBreaks.h"
#include "platform/Cp932.h"
#include "tests/support/PageInk.h"
#include "tests/support/PrintEnv.h"

using namespace Qt::StringLiterals;

namespace {

// A white picture of a piece of the page at the printer's resolution,
// starting at the page's top-left, to look at pixels of what was drawn.
struct Raster {
    QImage image;
    std::unique_ptr<TCanvas> canvas;
    Raster(int dpi, double widthCm, double heightCm)
        : image(int(widthCm / 2.54 * dpi), int(heightCm / 2.54 * dpi), QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        canvas = std::make_unique<TCanvas>(&image, dpi, dpi);
        canvas->Font.Name = u"ＭＳ ゴシック"_s;
        canvas->Font.SetSize(10);
    }
    QImage Done()
    {
        canvas->End();
        return image;
    }
};

bool Ink(const QImage& image, int x, int y)
{
    return image.rect().contains(x, y) && image.pixelColor(x, y).lightness() < 160;
}

// Bounding box of the ink inside a region (empty when there is none).
QRect InkBox(const QImage& image, const QRect& region)
{
    QRect box;
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Ink(image, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

class PrintCmTest : public PrintTestEnv {
protected:
    void SetUp() override
    {
        PrintTestEnv::SetUp();
        PrintOriginXCm = PrintOriginYCm = 0;
    }
    void TearDown() override
    {
        PrintOriginXCm = PrintOriginYCm = 0;
        PrintTestEnv::TearDown();
    }
};

TEST(FullWidthTest, HalfWidthTextBecomesFullWidth)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"A1", "Ａ１"},
        {"ｶﾞ", "ガ"},
        {"ﾊﾟ", "パ"},
        {"ｶﾟ", "カ゜"},  // a mark that does not merge follows in full width
        {"ｳﾞ", "ウ゛"},
        {"(kg)", "（ｋｇ）"},
        {"ﾃﾞｰﾀ", "データ"},
        {"ﾎﾟﾝﾌﾟ", "ポンプ"},
        {"ｦｧｯｬﾝ", "ヲァッャン"},
        {"ﾞ", "ﾞ"},            // a lone mark is kept as it is
        {"配合ア", "配合ア"},  // double-byte text is kept
        {"2.5%", "２．５％"},
        {"a_b", "ａ＿ｂ"},
        {"｢､｣", "「、」"},
        {"", ""},
        {"\t", "\t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToFullWidth(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // Symbols whose full-width forms differ between code tables: compare
    // with the Shift-JIS codes themselves.
    EXPECT_EQ(ToFullWidth("\\~-"), Cp932::Decode(QByteArray("\x81\x8F\x81\x50\x81\x7C", 6)));
}

TEST(FullWidthTest, EveryHalfWidthKatakanaHasItsFullWidthForm)
{
    // Unicode's compatibility mapping is the standard correspondence.
    for (char16_t c = 0xFF66; c <= 0xFF9D; ++c) {
        const QString half(QChar{c});
        EXPECT_EQ(ToFullWidth(half), half.normalized(QString::NormalizationForm_KC)) << int(c);
    }
    for (const char* voiced : {"ｶﾞ", "ｷﾞ", "ｻﾞ", "ｿﾞ", "ﾀﾞ", "ﾄﾞ", "ﾊﾞ", "ﾎﾞ", "ﾊﾟ", "ﾋﾟ", "ﾎﾟ"})
        EXPECT_EQ(ToFullWidth(QString::fromUtf8(voiced)),
                  QString::fromUtf8(voiced).normalized(QString::NormalizationForm_KC))
            << voiced;
}

TEST(FullWidthTest, JisCodesBecomeShiftJis)
{
    const struct {
        uint16_t jis, sjis;
    } cases[] = {
        {0x2330, 0x824F}, {0x2341, 0x8260}, {0x2361, 0x8281}, {0x2422, 0x82A0},
        {0x2521, 0x8340}, {0x2560, 0x8380}, {0x3021, 0x889F}, {0x7426, 0xEAA4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JisToShiftJis(c.jis), c.sjis) << std::hex << c.jis;
    EXPECT_EQ(FullWidthSymbolCode('('), 0x8169);
    EXPECT_EQ(FullWidthSymbolCode('A'), 0);
    EXPECT_TRUE(IsShiftJisLeadByte(0x81));
    EXPECT_FALSE(IsShiftJisLeadByte(0xA0));
}

TEST_F(PrintCmTest, CentimetresBecomePrinterPixels)
{
    struct Case {
        int dpi, offsetX, offsetY;
        float originX, originY;
        double x, y;
        int px, py;
    };
    const Case cases[] = {
        {600, 100, 100, 0, 0, 2.54, 2.54, 500, 500},
        {600, 100, 80, 0, 0, 0.0, 0.0, -100, -80},
        {600, 0, 0, 0, 0, 2.0, 3.0, 472, 708},
        // the origin shift: one cm further in moves the drawing left and up
        {600, 100, 100, 1.0f, 1.0f, 2.54, 2.54, 264, 264},
        {600, 0, 0, -0.5f, -0.5f, 2.0, 3.0, 590, 826},
        {300, 50, 40, 0, 0, 10.0, 20.0, 1131, 2322},
    };
    for (const Case& c : cases) {
        UseFakePrinters({{"P", FakeMetrics(c.dpi, c.offsetX, c.offsetY)}});
        PrintOriginXCm = c.originX;
        PrintOriginYCm = c.originY;
        EXPECT_EQ(CmToPixelX(c.x), c.px) << c.dpi << " " << c.x << " " << c.originX;
        EXPECT_EQ(CmToPixelY(c.y), c.py) << c.dpi << " " << c.y << " " << c.originY;
        EXPECT_EQ(PrintDpiX, c.dpi);
    }
}

TEST_F(PrintCmTest, AShiftFarOutOfRangePinsTheOriginInsteadOfWrapping)
{
    // The printable area's offset plus a shift beyond the pixel range must
    // not wrap round: far left stays far left, far right stays far right.
    UseFakePrinters({{"P", FakeMetrics(600, 100, 100)}});
    PrintOriginXCm = 1e30f;
    PrintOriginYCm = -1e30f;
    EXPECT_EQ(CmToPixelX(2.54), 600 - INT32_MAX);
    EXPECT_EQ(CmToPixelY(2.54), INT32_MAX);
    EXPECT_EQ(PageOriginXPx, INT32_MAX);
    EXPECT_EQ(PageOriginYPx, INT32_MIN + 100);
}

TEST_F(PrintCmTest, NoPrinterEndsTheDrawingWithTheRecordersError)
{
    UseFakePrinters({});
    EXPECT_THROW(CmToPixelX(1.0), EPrevError);
}

TEST_F(PrintCmTest, PortNameIsThePrintersDeviceNameOrEmpty)
{
    UseFakePrinters({{"Laser1", FakeMetrics(600)}, {"Laser2", FakeMetrics(600)}});
    EXPECT_EQ(PrinterPortName(1), "Laser2");
    EXPECT_EQ(PrinterPortName(2), "");
    EXPECT_EQ(PrinterPortName(-1), "");
}

TEST_F(PrintCmTest, MeasuresAndFittedFontSizes)
{
    UseFakePrinters({{"P", FakeMetrics(600, 0, 0)}});
    Raster r(600, 1, 1);
    TCanvas& c = *r.canvas;
    const QString text = u"設計アスファルト量"_s;
    EXPECT_FLOAT_EQ(TextWidthCm(c, text), float(c.TextWidth(text) * 2.54 / 600));
    EXPECT_FLOAT_EQ(TextHeightCm(c, text), float(c.TextHeight(text) * 2.54 / 600));
    EXPECT_FLOAT_EQ(MaxLineWidthMm(c, u"AB\\\\"_s + text), float(c.TextWidth(text) * 25.4 / 600));

    const int height = c.Font.Height;
    EXPECT_EQ(FitFontSize(c, text, 20.0), 10);  // already fits
    EXPECT_EQ(FitFontSize(c, text, 0.5), 6);    // never fits: no smaller than can be read
    const int fitted = FitFontSize(c, text, TextWidthCm(c, text) * 0.7);
    EXPECT_LT(fitted, 10);
    EXPECT_GT(fitted, 6);
    EXPECT_EQ(c.Font.Height, height);  // the canvas keeps its size

    const double w = ScaledMaxLineWidthCm(c, text, 1.5);
    EXPECT_EQ(c.Font.Size(), 15);
    EXPECT_NEAR(w, c.TextWidth(text) * 2.54 / 600, 1e-6);
}

TEST_F(PrintCmTest, FittedSizeIsTheOneLoweringAPointAtATimeReaches)
{
    UseFakePrinters({{"P", FakeMetrics(600, 0, 0)}});
    Raster r(600, 1, 1);
    TCanvas& c = *r.canvas;
    // Lowers the size a point at a time while the text is too wide.
    auto stepwise = [&c](const QString& text, double widthCm) {
        const int saved = c.Font.Height;
        const double limit = 600 * widthCm / 2.54;
        int size = c.Font.Size();
        while (c.TextWidth(text) > limit && size > 6)
            c.Font.SetSize(--size);
        c.Font.Height = saved;
        return size;
    };
    const QString texts[] = {u"残留安定度"_s, u"0000.0"_s, u"マーシャル安定度試験結果一覧表"_s, u"g/cm3 (1/100cm)"_s};
    for (const int start : {6, 8, 10, 15, 40})
        for (const QString& text : texts)
            for (int tenths = 1; tenths <= 120; tenths += 3) {
                c.Font.SetSize(start);
                const int height = c.Font.Height;
                const double width = tenths / 10.0;
                EXPECT_EQ(FitFontSize(c, text, width), stepwise(text, width))
                    << start << " " << text.toStdString() << " " << width;
                EXPECT_EQ(c.Font.Height, height);
            }
}

TEST_F(PrintCmTest, TextInBoxAlignsAndCentresAndLeavesTheCanvasAsItWas)
{
    UseFakePrinters({{"P", FakeMetrics(254, 0, 0)}});  // 1 mm is 10 pixels
    Raster r(254, 12, 8);
    TCanvas& c = *r.canvas;
    c.Brush.Style = bsSolid;
    const int height = c.Font.Height;
    DrawTextInBox(c, "ABC", 0, 1.0, 1.0, 5.0, 2.0);
    DrawTextInBox(c, "ABC", 1, 1.0, 2.0, 5.0, 3.0);
    DrawTextInBox(c, "ABC", 2, 1.0, 3.0, 5.0, 4.0);
    DrawTextInBox(c, "ABC", 3, 1.0, 4.0, 5.0, 5.0);
    DrawTextInBox(c, "ABC", 4, 1.0, 5.0, 5.0, 6.0);
    EXPECT_EQ(c.Font.Height, height);
    EXPECT_EQ(c.Brush.Style, bsSolid);
    const QImage img = r.Done();
    SaveShot(img, "printcm-align.png");

    const int textWidth = c.TextWidth("ABC");
    const QRect left = InkBox(img, QRect(100, 100, 400, 100));
    const QRect centre = InkBox(img, QRect(100, 200, 400, 100));
    const QRect right = InkBox(img, QRect(100, 300, 400, 100));
    const QRect spread = InkBox(img, QRect(100, 400, 400, 100));
    const QRect inset = InkBox(img, QRect(100, 500, 400, 100));
    // Set against an edge, a text keeps 0.2 mm (2 pixels) of air from it.
    EXPECT_NEAR(left.left(), 102, 4);
    EXPECT_GE(left.left(), 102);
    EXPECT_NEAR(centre.center().x(), 300, 4);
    EXPECT_NEAR(right.right(), 498, 4);
    EXPECT_LE(right.right(), 497);
    EXPECT_NEAR(spread.left(), 100, 4);
    EXPECT_NEAR(spread.right(), 500, 4);
    EXPECT_NEAR(inset.left(), 140, 4);
    EXPECT_NEAR(inset.right(), 460, 4);
    EXPECT_NEAR(left.width(), textWidth, 4);
    // centred vertically in its 1 cm band
    for (const QRect& box : {left, centre, right, spread, inset})
        EXPECT_NEAR(box.center().y() % 100, 50, 8) << box.center().y();
}

TEST_F(PrintCmTest, DecimalsLineBreaksUnitsAndVerticalText)
{
    UseFakePrinters({{"P", FakeMetrics(254, 0, 0)}});
    Raster r(254, 12, 12);
    TCanvas& c = *r.canvas;
    c.Font.SetSize(12);
    DrawTextInBox(c, "12.34", 5, 1.0, 1.0, 5.0, 2.0);
    DrawTextInBox(c, "AB\\\\CD", 1, 6.0, 1.0, 10.0, 2.0);
    DrawTextInBox(c, "g/cm3", 1, 1.0, 3.0, 5.0, 4.0);
    DrawTextInBox(c, u"ーA"_s, 0, 6.0, 3.0, 7.0, 7.0, true);
    const QImage img = r.Done();
    SaveShot(img, "printcm-text.png");

    // "12" low at the left, ".34" small and high at the right
    const QRect whole = InkBox(img, QRect(100, 100, 400, 100));
    const QRect lowLeft = InkBox(img, QRect(100, 150, 200, 50));
    const QRect highRight = InkBox(img, QRect(300, 100, 200, 50));
    EXPECT_NEAR(lowLeft.left(), 103, 6);  // 0.01 cm in, and the glyph's own margin
    EXPECT_NEAR(highRight.right(), 500, 5);
    EXPECT_TRUE(InkBox(img, QRect(100, 100, 200, 50)).isEmpty() || InkBox(img, QRect(100, 100, 200, 50)).top() > 140);
    EXPECT_LT(highRight.height(), lowLeft.height());
    EXPECT_TRUE(whole.isValid());

    // one line in each 0.5 cm band
    const QRect upper = InkBox(img, QRect(600, 100, 400, 50));
    const QRect lower = InkBox(img, QRect(600, 150, 400, 50));
    ASSERT_TRUE(upper.isValid());
    ASSERT_TRUE(lower.isValid());
    EXPECT_NEAR(upper.center().y(), 125, 6);
    EXPECT_NEAR(lower.center().y(), 175, 6);

    // "g/cm3" left-aligned whatever the alignment, the "3" raised and small
    const QRect unit = InkBox(img, QRect(100, 300, 400, 100));
    EXPECT_NEAR(unit.left(), 100, 5);
    const int mRight = 100 + c.TextWidth("g/cm");
    const QRect digit = InkBox(img, QRect(mRight, 300, 60, 100));
    const QRect m = InkBox(img, QRect(mRight - c.TextWidth("m"), 300, c.TextWidth("m") - 1, 100));
    ASSERT_TRUE(digit.isValid());
    EXPECT_LT(digit.top(), m.top());
    EXPECT_LT(digit.bottom(), m.bottom());

    // vertical: the long-vowel mark stands upright above the "A"
    const QRect bar = InkBox(img, QRect(600, 300, 100, 40));
    ASSERT_TRUE(bar.isValid());
    EXPECT_GT(bar.height(), 2 * bar.width());
    const QRect a = InkBox(img, QRect(600, 340, 100, 60));
    EXPECT_TRUE(a.isValid());
    EXPECT_GT(a.top(), bar.bottom());
}

TEST_F(PrintCmTest, TooWideTextWrapsOnceAndNothingRunsForever)
{
    UseFakePrinters({{"P", FakeMetrics(254, 0, 0)}});
    Raster r(254, 12, 12);
    TCanvas& c = *r.canvas;
    const QString text = "ABCDEFGHIJ";
    const double width = TextWidthCm(c, text);
    DrawTextInBox(c, text, 0, 1.0, 1.0, 1.0 + width * 0.6, 3.0);
    // a character wider than its box, an empty box, a box turned over
    DrawTextInBox(c, u"配"_s, 1, 1.0, 4.0, 1.05, 5.0);
    DrawTextInBox(c, u"配合設計書"_s, 0, 3.0, 4.0, 3.0, 5.0);
    DrawTextInBox(c, u"配合設計書"_s, 2, 9.0, 6.0, 3.0, 5.0);
    const QImage img = r.Done();
    SaveShot(img, "printcm-wrap.png");
    const QRect upper = InkBox(img, QRect(90, 100, 600, 100));
    const QRect lower = InkBox(img, QRect(90, 200, 600, 100));
    ASSERT_TRUE(upper.isValid());
    ASSERT_TRUE(lower.isValid());
    EXPECT_NEAR(upper.center().y(), 150, 8);
    EXPECT_NEAR(lower.center().y(), 250, 8);
    EXPECT_LE(upper.right(), 100 + width * 0.6 / 2.54 * 254 + 2);
    EXPECT_TRUE(InkBox(img, QRect(50, 390, 200, 120)).isValid());
}

TEST_F(PrintCmTest, AWrappedTextWithNoPlaceToBreakGivesItsUpperLineTheLongestBeginningNarrowerThanTheBox)
{
    UseFakePrinters({{"P", FakeMetrics(254, 0, 0)}});
    // One Latin word, one figure: nothing between words or kinds to break at.
    const QString texts[] = {u"ABCDEFGHIJ"_s, u"1234567890"_s, u"ＡＢＣＤＥＦＧＨ"_s};
    for (const QString& text : texts)
        for (const double share : {0.15, 0.3, 0.45, 0.6, 0.8, 0.95}) {
            Raster wrapped(254, 10, 3), expected(254, 10, 3);
            const double width = TextWidthCm(*wrapped.canvas, text) * share;
            DrawTextInBox(*wrapped.canvas, text, 0, 0.5, 0.5, 0.5 + width, 2.5);
            // Characters taken one by one until the beginning is as wide as
            // the box; all but the last go up.
            TCanvas& c = *expected.canvas;
            const int box = int(width * 254 / 2.54);
            qsizetype taken = 1;
            while (taken < text.size() && c.TextWidth(text.left(taken)) < box)
                ++taken;
            const qsizetype first = std::max<qsizetype>(1, taken - 1);
            DrawTextInBox(c, text.left(first), 0, 0.5, 0.5, 0.5 + width, 1.5);
            DrawTextInBox(c, text.mid(first), 0, 0.5, 1.5, 0.5 + width, 2.5);
            EXPECT_EQ(wrapped.Done(), expected.Done()) << text.toStdString() << " " << share;
        }
}

// Long texts a user types (an origin, a supplier, a note) wrap where a reader
// expects a line to end: between words or kinds of character, never inside
// a figure, never into a line of one character or a lone bracket, never with
// 、。）」 beginning a line or （「 ending one.
TEST_F(PrintCmTest, LongTextsWrapBetweenWordsAndKeepJapaneseLineRules)
{
    const struct {
        QString text;
        double widthShare;  // of the text's width at 10 point
        double heightCm;
    } cases[] = {
        {u"茨城県つくば市大字作谷（採石場第２工区）"_s, 0.75, 1.0},
        {u"茨城県つくば市大字作谷（採石場第２工区）"_s, 0.55, 1.0},
        {u"(株)関東アスコン第3工場（13-0、2.5mm）"_s, 0.8, 1.0},
        {u"(株)関東アスコン第3工場（13-0、2.5mm）"_s, 0.6, 1.0},
        {u"山砂は水洗いしたもの。粒度は規格の範囲内であることを確認した。"
         u"次回の試験は３か月後に行う。"_s,
         0.3, 2.0},
        {u"スクリーニングスとアスファルトコンクリート再生骨材"_s, 0.7, 1.0},
    };
    TPageRecorder doc;
    doc.BeginDoc();
    TCanvas& c = *doc.GetPageCanvas();
    c.Font.Name = u"ＭＳ ゴシック"_s;
    c.Font.SetSize(10);
    std::vector<QRectF> boxes;
    for (const auto& k : cases) {
        const double top = 2.0 + 2.5 * double(boxes.size());
        const double right = 1.0 + TextWidthCm(c, k.text) * k.widthShare;
        DrawTextInBox(c, k.text, 0, 1.0, top, right, top + k.heightCm);
        boxes.emplace_back(QPointF(1.0, top), QPointF(right, top + k.heightCm));
    }
    doc.EndDoc();
    if (qEnvironmentVariableIsSet("MIXDESIGN_SHOT_DIR")) {
        Printer().OutputFileName = DataFile("long-texts.pdf");
        ASSERT_TRUE(doc.PrintPages());
        SavePdfPageShot(DataFile("long-texts.pdf"), 1, "printcm-long-texts.png");
    }
    const PageInk ink = ReadPageInk(doc, 1);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const QString& text = cases[i].text;
        // The box's lines, top to bottom: the drawn texts (a run of another
        // script is drawn as a piece of its own) at one height make a line.
        std::map<int, std::pair<QPointF, QString>> drawn;
        for (const PageInk::Glyph& g : ink.glyphs)
            if (boxes[i].contains(g.run.center()))
                drawn[g.item] = {g.run.topLeft(), g.text};
        std::map<std::pair<int, double>, QString> pieces;  // by height (0.1 mm) and left
        for (const auto& [item, piece] : drawn)
            pieces[{qRound(piece.first.y() * 100), piece.first.x()}] = piece.second;
        std::vector<std::pair<int, QString>> lines;
        for (const auto& [at, piece] : pieces) {
            if (lines.empty() || lines.back().first != at.first)
                lines.emplace_back(at.first, QString());
            lines.back().second += piece;
        }
        const std::string name = text.toStdString() + " at " + std::to_string(cases[i].widthShare);
        ASSERT_GE(lines.size(), 2u) << name;
        QString read;
        for (const auto& [top, line] : lines) {
            if (!read.isEmpty()) {
                // Where this line starts, the text may break between words.
                EXPECT_TRUE(WordBreaks(text).contains(read.size()))
                    << name << ": \"" << read.toStdString() << "\" / \"" << line.toStdString() << "\"";
            }
            read += line;
            int letters = 0;
            for (const QChar ch : line)
                letters += ch.category() != QChar::Punctuation_Open && ch.category() != QChar::Punctuation_Close;
            EXPECT_GE(letters, 2) << name << ": a lonely line \"" << line.toStdString() << "\"";
            EXPECT_FALSE(QStringLiteral("、。）」・").contains(line.front())) << name << ": " << line.toStdString();
            EXPECT_FALSE(QStringLiteral("（「").contains(line.back())) << name << ": " << line.toStdString();
        }
        EXPECT_EQ(read, text) << name;
    }
}

TEST_F(PrintCmTest, FittedTextIsSqueezedIntoItsBox)
{
    UseFakePrinters({{"P", FakeMetrics(254, 0, 0)}});
    Raster r(254, 12, 4);
    TCanvas& c = *r.canvas;
    const QString text = u"アスファルト混合物"_s;
    const double width = TextWidthCm(c, text);
    DrawTextFitted(c, text, 0, 1.0, 1.0, 1.0 + width / 2, 2.0);
    DrawTextFitted(c, text, 1, 6.0, 1.0, 6.0 + width / 2, 2.0);
    DrawTextFitted(c, "AB", 1, 1.0, 2.0, 5.0, 3.0);  // fits: drawn as usual
    const QImage img = r.Done();
    SaveShot(img, "printcm-fitted.png");
    const int boxPx = int(width / 2 / 2.54 * 254);
    const QRect squeezed = InkBox(img, QRect(50, 50, 550, 140));
    ASSERT_TRUE(squeezed.isValid());
    EXPECT_GE(squeezed.left(), 99);
    EXPECT_LE(squeezed.right(), 100 + boxPx + 1);
    EXPECT_GT(squeezed.width(), boxPx * 0.8);
    EXPECT_LT(squeezed.height(), c.TextHeight(text));  // one line
    EXPECT_NEAR(squeezed.center().y(), 150, 8);
    const QRect insetBox = InkBox(img, QRect(550, 50, 600, 140));
    EXPECT_GE(insetBox.left(), 600 + boxPx / 10 - 1);
    EXPECT_LE(insetBox.right(), 600 + boxPx - boxPx / 10 + 1);
    EXPECT_NEAR(InkBox(img, QRect(100, 200, 400, 100)).center().x(), 300, 4);
}

TEST_F(PrintCmTest, DashedLinesStepByMillimetresInEitherDirection)
{
    UseFakePrinters({{"P", FakeMetrics(254, 0, 0)}});
    Raster r(254, 12, 6);
    TCanvas& c = *r.canvas;
    c.Pen.Width = 3;
    DrawDashedLineCm(c, 0, 1.0, 1.0, 9.0, 1.0);
    DrawDashedLineCm(c, 0, 9.0, 2.0, 1.0, 2.0);  // right to left
    DrawDashedLineCm(c, 2, 1.0, 3.0, 9.0, 3.0);
    DrawDashedLineCm(c, 1, 1.0, 4.0, 9.0, 4.0);
    DrawDashedLineCm(c, 0, 10.0, 1.0, 10.0, 5.0);  // straight down
    EXPECT_EQ(c.Pen.Width, 3);
    const QImage img = r.Done();
    SaveShot(img, "printcm-dashed.png");
    // Middle of each millimetre: drawn where the mask's bit is set.
    for (int k = 0; k < 80; ++k) {
        const int x = 100 + 10 * k + 5;
        EXPECT_EQ(Ink(img, x, 100), k % 2 == 0) << k;
        EXPECT_EQ(Ink(img, x, 200), k % 2 == 0) << k;
        EXPECT_TRUE(Ink(img, x, 300)) << k;
        EXPECT_EQ(Ink(img, x, 400), bool(235 & (1 << (k % 8)))) << k;
    }
    EXPECT_TRUE(Ink(img, 1000, 105));
    EXPECT_FALSE(Ink(img, 1000, 115));
}

TEST_F(PrintCmTest, StyledLinesFramesFillsAndCircles)
{
    UseFakePrinters({{"P", FakeMetrics(254, 0, 0)}});
    Raster r(254, 12, 8);
    TCanvas& c = *r.canvas;
    c.Pen = TPen{clBlack, 2, psDot};
    DrawStyledLineCm(c, 1.0, 1.0, 11.0, 1.0, 2.0);
    EXPECT_EQ(c.Pen.Width, 2);
    EXPECT_EQ(c.Pen.Style, psDot);
    c.Pen.Style = psSolid;
    DrawFrameCm(c, 1.0, 2.0, 5.0, 4.0, 3.0);
    EXPECT_EQ(c.Pen.Width, 2);
    c.Brush = TBrush{clGray, bsSolid};
    FillRectCm(c, 6.0, 2.0, 8.0, 4.0);
    c.Brush = TBrush{clWhite, bsClear};
    DrawCircleCm(c, 3.0, 6.0, 1.0);
    DrawFilledTextBox(c, "XY", 1, 6.0, 5.0, 10.0, 7.0);
    const QImage img = r.Done();
    SaveShot(img, "printcm-lines.png");

    // dots of 4 points at 254 dpi: 14 pixels on, 14 off, 4 pixels wide; the
    // round ends of a wide pen lengthen each dot by its width
    int on = 0;
    for (int x = 100; x < 1100; ++x)
        on += Ink(img, x, 100);
    EXPECT_NEAR(on, 1000 * 18 / 28, 40);
    EXPECT_TRUE(Ink(img, 107, 101));
    EXPECT_FALSE(Ink(img, 107, 104));
    // frame 6 pixels wide, empty inside
    EXPECT_TRUE(Ink(img, 300, 202));
    EXPECT_FALSE(Ink(img, 300, 300));
    EXPECT_TRUE(Ink(img, 500, 300));
    EXPECT_EQ(img.pixelColor(700, 300), QColor(0x80, 0x80, 0x80));
    // circle of 1 cm radius around (3, 6) cm: outline 100 pixels from its centre
    EXPECT_TRUE(Ink(img, 300, 500));
    EXPECT_TRUE(Ink(img, 200, 600));
    EXPECT_FALSE(Ink(img, 300, 600));
    EXPECT_TRUE(InkBox(img, QRect(700, 520, 200, 160)).isValid());
}

TEST_F(PrintCmTest, APageOfEveryPrimitivePrintsWhereItWasDrawn)
{
    // The PDF output: 600 dpi, the whole sheet printable.
    TPageRecorder doc;
    doc.Title = u"配合設計書"_s;
    doc.BeginDoc();
    TCanvas& c = *doc.GetPageCanvas();
    c.Font.Name = u"ＭＳ ゴシック"_s;
    c.Font.SetSize(10);
    c.Pen.Width = doc.CalcPenWidth(10);
    DrawTextCondensed(c, 0, 100, 2.0, 3.0, "Origin");
    DrawTextInBox(c, "Left", 0, 2.0, 4.0, 10.0, 5.0);
    DrawTextInBox(c, "Right", 2, 2.0, 5.0, 10.0, 6.0);
    DrawTextInBox(c, u"均　等"_s, 4, 11.0, 4.0, 19.0, 5.0);
    DrawTextInBox(c, "12.34", 5, 11.0, 5.0, 14.0, 6.0);
    DrawTextInBox(c, u"配合率\\\\（％）"_s, 1, 15.0, 5.0, 19.0, 6.4);
    DrawTextInBox(c, "g/cm3", 1, 2.0, 6.5, 6.0, 7.5);
    DrawTextInBox(c, u"縦書きテキスト"_s, 1, 19.5, 3.0, 20.3, 9.0, true);
    DrawFrameCm(c, 1.5, 2.5, 19.0, 9.5);
    c.Brush = TBrush{clSilver, bsSolid};
    DrawFilledTextBox(c, u"セル"_s, 1, 11.0, 6.5, 15.0, 7.5);
    c.Brush = TBrush{clWhite, bsClear};
    DrawCircleCm(c, 17.0, 8.0, 1.0);
    c.Pen = TPen{clBlack, doc.CalcPenWidth(5), psDashDot};
    DrawStyledLineCm(c, 2.0, 10.0, 19.0, 10.0);
    c.Pen.Style = psDot;
    DrawStyledLineCm(c, 2.0, 10.5, 19.0, 10.5);
    c.Pen = TPen{clBlack, doc.CalcPenWidth(3), psSolid};
    DrawDashedLineCm(c, 0, 2.0, 11.0, 19.0, 12.0);
    DrawTextFitted(c, u"マーシャル安定度試験結果一覧表"_s, 1, 2.0, 12.5, 6.0, 13.5);
    PrintOriginXCm = -0.5f;  // the user's offset of 5 mm to the right
    DrawTextInBox(c, "Shifted", 0, 2.0, 14.0, 10.0, 15.0);
    doc.EndDoc();

    Printer().OutputFileName = DataFile("primitives.pdf");
    ASSERT_TRUE(doc.PrintPages());
    SavePdfPageShot(DataFile("primitives.pdf"), 1, "printcm-page.png");

    const auto words = PdfWords(DataFile("primitives.pdf"), 1);
    auto find = [&](const QString& text) -> QRectF {
        for (const PdfWord& w : words)
            if (w.text == text)
                return w.box;
        ADD_FAILURE() << "no word " << text.toStdString();
        return {};
    };
    const double pt = 72 / 2.54;  // points per cm
    const double halfMm = 0.05 * pt;
    // The top-left of the text's cell at (2.0 cm, 3.0 cm); the recorder works in
    // whole printer pixels, so up to one 1/600 inch (0.04 mm) less.
    const QRectF origin = find("Origin");
    EXPECT_NEAR(origin.left(), 2.0 * pt, halfMm);
    EXPECT_NEAR(origin.top(), 3.0 * pt, halfMm);
    EXPECT_NEAR(find("Left").left(), 2.0 * pt, halfMm);
    EXPECT_NEAR(find("Right").right(), 10.0 * pt, halfMm);
    EXPECT_NEAR(find("Shifted").left(), 2.5 * pt, halfMm);
    EXPECT_NEAR(find("Left").center().y(), 4.5 * pt, 0.15 * pt);
    EXPECT_TRUE(PdfText(DataFile("primitives.pdf")).contains(u"マーシャル安定度試験結果一覧表"_s));
}

TEST_F(PrintCmTest, SplitTextsLinesStayInTheirOwnPartOfTheBox)
{
    // Boxes too short for two lines of the font: the lines of a wrapped text
    // must not print over each other nor out of the box, and none is printed
    // smaller than can be read: halves too short for that keep the line
    // whole, narrowed to the box.
    const struct {
        QString text;
        double widthShare;  // of the text's width at 10 point
        double heightCm;
        int lines;  // at least
    } cases[] = {
        {u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"_s, 0.6, 0.5, 2},
        {u"配合設計書の骨材性状試験結果一覧"_s, 0.6, 0.4, 1},  // halves shorter than 6 points
        {u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"_s, 0.3, 0.5, 2},    // the lower half narrowed
        {u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"_s, 0.3, 0.2, 1},
    };
    TPageRecorder doc;
    doc.BeginDoc();
    TCanvas& c = *doc.GetPageCanvas();
    c.Font.Name = u"ＭＳ ゴシック"_s;
    c.Font.SetSize(10);
    const double left = 2.0;
    std::vector<QRectF> boxes;
    for (const auto& k : cases) {
        const double top = 2.0 + 2.0 * double(boxes.size());
        const double right = left + TextWidthCm(c, k.text) * k.widthShare;
        DrawTextInBox(c, k.text, 0, left, top, right, top + k.heightCm);
        boxes.emplace_back(QPointF(left, top), QPointF(right, top + k.heightCm));
    }
    EXPECT_EQ(c.Font.Size(), 10);
    doc.EndDoc();
    const QString pdf = DataFile("split.pdf");
    Printer().OutputFileName = pdf;
    ASSERT_TRUE(doc.PrintPages());
    SavePdfPageShot(pdf, 1, "printcm-split.png");

    const double pt = 72 / 2.54;  // points per cm
    const double slack = 0.01 * pt;
    const auto words = PdfWords(pdf, 1);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const QRectF box(boxes[i].topLeft() * pt, boxes[i].bottomRight() * pt);
        std::vector<PdfWord> lines;
        QString read;
        for (const PdfWord& w : words)
            if (w.box.center().y() > box.top() - pt && w.box.center().y() < box.bottom() + pt)
                lines.push_back(w);
        std::sort(lines.begin(), lines.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.box.top() < b.box.top(); });
        for (const PdfWord& w : lines)
            read += w.text;
        const std::string name = cases[i].text.toStdString() + " in " + std::to_string(cases[i].heightCm) + " cm";
        EXPECT_EQ(read, cases[i].text) << name;
        ASSERT_GE(int(lines.size()), cases[i].lines) << name;
        EXPECT_GE(lines.front().box.top(), box.top() - slack) << name;
        EXPECT_LE(lines.back().box.bottom(), box.bottom() + slack) << name;
        for (size_t j = 0; j + 1 < lines.size(); ++j)
            EXPECT_LE(lines[j].box.bottom(), lines[j + 1].box.top() + slack) << name << " line " << j;
        for (const PdfWord& w : lines) {
            EXPECT_LE(w.box.right(), box.right() + slack) << name;
            EXPECT_GE(w.box.height(), kSmallestFittedPoints - 0.1) << name << " " << w.text.toStdString();
        }
    }
}
