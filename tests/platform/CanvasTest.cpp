/*
 * Tests the Qt-backed drawing and printing layer: point-sized fonts, Windows-style MulDiv
 * rounding, colour numbers, and what the canvas draws and measures. Canvas tests draw onto small
 * QImages filled white or red and read single pixels back. A drawing is checked only after its
 * canvas has ended, either by calling End or by leaving the canvas's scope. Printer tests run on
 * the PrintTestEnv fixture, whose printer list holds the PDF output. They check its metrics, its
 * per-printer setups and the files a job writes, reading those files back with ReadPdfInfo and
 * PdfText.
 */
#include <gtest/gtest.h>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <functional>
#include <limits>

#include "platform/Canvas.h"
#include "platform/Errors.h"
#include "platform/Printer.h"
#include "tests/support/PrintEnv.h"

namespace {

// The RGB32 image starts all white, so any dark pixel found later was put there by the canvas.
QImage WhiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// QColor lightness runs 0 to 255, so the cut at 80 also counts slightly grey pixels, such as
// softened edges, as black.
bool IsBlack(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y).lightness() < 80;
}

}  // namespace

TEST(FontTest, SizeInPointsAtTheSurfaceResolution)
{
    struct Case {
        int ppi;
        int size;
        int height;
    };
    // Each expected height is minus size * ppi / 72, rounded: 10 pt at 600 ppi is 83.33, so -83; 9
    // pt at 96 ppi is exactly -12; 8 pt at 1200 ppi is 133.33, so -133.
    for (const Case c : {Case{600, 10, -83}, Case{96, 9, -12}, Case{96, 10, -13}, Case{1200, 8, -133}}) {
        TFont f;
        f.PixelsPerInch = c.ppi;
        f.SetSize(c.size);
        EXPECT_EQ(f.Height, c.height) << c.ppi << " " << c.size;
        EXPECT_EQ(f.Size(), c.size);
        // The Qt font's pixel size is the positive of the negative Height stored on the TFont.
        EXPECT_EQ(f.ToQFont().pixelSize(), -c.height);
    }
}

// QFontInfo reports the family Qt actually resolved, so each stored face name must end up as its
// paired IPA font on this system.
TEST(FontTest, StoredFaceNamesFindTheIpaFonts)
{
    const struct {
        const char* face;
        const char* family;
    } cases[] = {
        {"ＭＳ ゴシック", "IPAGothic"},
        {"ＭＳ 明朝", "IPAMincho"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"},
    };
    for (const auto& c : cases) {
        TFont f;
        f.Name = QString::fromUtf8(c.face);
        EXPECT_EQ(QFontInfo(f.ToQFont()).family(), QString::fromUtf8(c.family)) << c.face;
    }
}

// The rounding cases follow: 1*1/2 = 0.5 gives 1 and -1*1/2 gives -1, while 3/4 gives 1 and 5/3
// gives 2. A zero divisor, or a result outside int (kMax*2 gives -1), returns -1.
TEST(CanvasTest, MulDivRoundsHalfAwayFromZeroAsWindowsDoes)
{
    const int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        int a, b, c, expected;
    } const cases[] = {
        {9, 96, 72, 12},
        {10, 96, 72, 13},
        {1, 1, 2, 1},
        {-1, 1, 2, -1},
        {1, -1, 2, -1},
        {1, 1, -2, -1},
        {-1, -1, 2, 1},
        {3, 1, 4, 1},
        {-3, 1, 4, -1},
        {5, 1, 3, 2},
        {0, 7, -3, 0},
        {7, 1, 0, -1},
        {kMax, kMax, kMax, kMax},
        {kMin, kMin, kMin, kMin},
        {kMax, 2, 1, -1},
        {kMin, -1, 1, -1},
        {kMin, 1, 1, kMin},
        {kMax, kMax, 2, -1},
        // Products beyond a double's exact range, halves included.
        {kMax, kMax, kMax - 1, -1},
        {1000000007, 999999937, 1999999999, 499999972},
        {46341, 46341, 2, 1073744141},
    };
    // On failure the message shows the operands as a * b / c.
    for (const Case& t : cases)
        EXPECT_EQ(MulDiv(t.a, t.b, t.c), t.expected) << t.a << " * " << t.b << " / " << t.c;
}

// Colour numbers hold red in the low byte and blue in the third, so 0x00FF0000 is pure blue and
// RGB 12,34,56 packs to 0x563412.
TEST(CanvasTest, ColourNumbersAreBlueGreenRed)
{
    EXPECT_EQ(ColorFromTColor(clYellow), QColor(255, 255, 0));
    EXPECT_EQ(ColorFromTColor(0x00FF0000), QColor(0, 0, 255));
    EXPECT_EQ(ColorToTColor(QColor(0x12, 0x34, 0x56)), 0x563412);
}

// Corners drawn at (10,10)-(20,20) blacken pixel 19 but not pixel 20, for both the pen outline and
// FillRect.
TEST(CanvasTest, RectangleCoversUpToButNotIncludingItsRightAndBottomEdges)
{
    QImage image = WhiteImage(40, 40);
    {
        TCanvas c(&image);
        c.Brush.Style = bsClear;
        c.Rectangle(10, 10, 20, 20);
        // The brush switches to solid black so that FillRect has something to show against the
        // white image.
        c.Brush = TBrush{clBlack, bsSolid};
        c.FillRect(RectLTRB(25, 25, 30, 30));
    }
    EXPECT_TRUE(IsBlack(image, 10, 10));
    EXPECT_TRUE(IsBlack(image, 19, 19));
    EXPECT_FALSE(IsBlack(image, 20, 20));
    EXPECT_FALSE(IsBlack(image, 15, 15));  // a clear brush leaves the inside
    EXPECT_TRUE(IsBlack(image, 25, 25));
    EXPECT_TRUE(IsBlack(image, 29, 29));
    EXPECT_FALSE(IsBlack(image, 30, 30));
}

TEST(CanvasTest, TextCellIsFilledWithTheBrushUnlessClear)
{
    // A red background separates the cell the text brush fills, which turns white, from pixels the
    // text never touched.
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::red);
    TCanvas c(&image);
    c.Font.Name = QString::fromUtf8("ＭＳ ゴシック");
    c.Font.SetSize(12);
    // TextOut moves PenPos right by the text's own width and leaves y where it was.
    c.TextOut(10, 5, "i");
    EXPECT_EQ(c.PenPos, QPoint(10 + c.TextWidth("i"), 5));
    c.Brush.Style = bsClear;
    c.TextOut(100, 5, "i");
    // Painting ends here so the pixels below hold the finished drawing.
    c.End();
    EXPECT_EQ(image.pixelColor(10, 5), QColor(Qt::white));  // cell corner: the brush
    EXPECT_EQ(image.pixelColor(100, 5), QColor(Qt::red));   // transparent text
}

// The test changes size, style, face, raw Height, resolution and colour in turn. After each
// change, both measures must match a fresh QFontMetricsF built from ToQFont.
TEST(CanvasTest, MeasuresFollowTheFontThroughEveryChange)
{
    // One canvas whose font is changed field by field, as the report code
    // does between measurements; each measure is the font's own as it now is.
    QImage image = WhiteImage(10, 10);
    TCanvas c(&image, 600, 600);
    const QString texts[] = {QString::fromUtf8("配合設計書"), "12.345", "illW", QString()};
    const std::function<void(TFont&)> changes[] = {
        [](TFont& f) { f.SetSize(10); },        [](TFont& f) { f.SetSize(9); },
        [](TFont& f) { f.Style = fsBold; },     [](TFont& f) { f.Name = QString::fromUtf8("ＭＳ ゴシック"); },
        [](TFont& f) { f.Style = 0; },          [](TFont& f) { f.Height = 120; },  // a cell height
        [](TFont& f) { f.PixelsPerInch = 96; }, [](TFont& f) { f.Color = clRed; },
        [](TFont& f) { f.SetSize(10); },
    };
    int step = 0;
    for (const auto& change : changes) {
        change(c.Font);
        const QFontMetricsF fresh(c.Font.ToQFont());
        for (const QString& text : texts) {
            // The second measurement of the same text catches a value cached by the first call
            // that was not refreshed after a font change.
            for (int again = 0; again < 2; ++again) {
                EXPECT_EQ(c.TextWidth(text), qRound(fresh.horizontalAdvance(text)))
                    << step << " " << text.toStdString();
                EXPECT_EQ(c.TextHeight(text), qRound(fresh.height())) << step;
            }
        }
        ++step;
    }
}

// The canvas's fonts skip the text shaper: the texts the program writes get
// the same glyphs at the same places as a shaped font gives them.
TEST(CanvasTest, TextsGetTheGlyphsAndPlacesTheShaperWouldGive)
{
    // The lambda lays the text out as one line and joins the glyph indexes and positions of every
    // glyph run, so two fonts compare glyph for glyph.
    const auto glyphs = [](const QFont& font, const QString& text) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        QList<quint32> indexes;
        QList<QPointF> places;
        for (const QGlyphRun& run : line.glyphRuns()) {
            indexes += run.glyphIndexes();
            places += run.positions();
        }
        return std::pair(indexes, places);
    };
    const char* const texts[] = {
        "密粒度アスコン(13)再生（配合率 ３０ ％）",
        "ｽｸﾘｰﾆﾝｸﾞｽ 回収ﾀﾞｽﾄ",
        "600 μm  (1/10mm) ①②",
        "ffi fl Wa AV 12.345 -0.5 ±",
        "ロサンゼルス減量(%)",
        "ﾏｰｼｬﾙ安定度試験 7,520 N",
    };
    QImage image = WhiteImage(10, 10);
    TCanvas c(&image, 600, 600);
    c.Font.SetSize(10);
    // Each stored face is tried both regular and bold, at 10 pt on a 600 ppi canvas.
    for (const QString& face : StoredFaceNames()) {
        for (const unsigned style : {0u, unsigned(fsBold)}) {
            c.Font.Name = face;
            c.Font.Style = style;
            const QFont font = c.Font.ToQFont();
            QFont shaped(font);
            // The copy differs from the canvas's font only in having its style strategy reset to
            // PreferDefault, so it serves as the shaped reference.
            shaped.setStyleStrategy(QFont::PreferDefault);
            for (const char* text : texts) {
                const QString t = QString::fromUtf8(text);
                EXPECT_EQ(glyphs(font, t), glyphs(shaped, t)) << face.toStdString() << " " << text;
                EXPECT_EQ(QFontMetricsF(font).horizontalAdvance(t), QFontMetricsF(shaped).horizontalAdvance(t))
                    << face.toStdString() << " " << text;
            }
        }
    }
}

// As with rectangles, the end point is left out: from (5,5) to (20,5), pixel 19 is black and pixel
// 20 stays white.
TEST(CanvasTest, LineLeavesItsEndPointAndMovesThePen)
{
    QImage image = WhiteImage(40, 10);
    TCanvas c(&image);
    c.MoveTo(5, 5);
    c.LineTo(20, 5);
    EXPECT_EQ(c.PenPos, QPoint(20, 5));
    c.End();
    EXPECT_TRUE(IsBlack(image, 5, 5));
    EXPECT_TRUE(IsBlack(image, 19, 5));
    EXPECT_FALSE(IsBlack(image, 20, 5));
}

class PrinterTest : public PrintTestEnv {};

// The expected sizes are A4 at 600 dpi: 210 / 25.4 * 600 ≈ 4960.6 wide and 297 / 25.4 * 600 ≈
// 7015.7 high, each within 3 pixels. The printable area equals the sheet, with no offset.
TEST_F(PrinterTest, PdfOutputIsAlwaysThereAndIsAnA4SheetAt600Dpi)
{
    TPrinter& p = Printer();
    ASSERT_EQ(p.Printers(), QStringList{PdfOutputName()});
    EXPECT_EQ(p.PrinterIndex(), 0);
    EXPECT_TRUE(p.IsPdfOutput(0));
    const PrinterMetrics m = p.Metrics();
    EXPECT_EQ(m.LogPixelsX, 600);
    EXPECT_EQ(m.LogPixelsY, 600);
    EXPECT_NEAR(m.PhysicalWidth, 210 / 25.4 * 600, 3);
    EXPECT_NEAR(m.PhysicalHeight, 297 / 25.4 * 600, 3);
    EXPECT_EQ(m.PhysicalOffsetX, 0);
    EXPECT_EQ(m.HorzRes, m.PhysicalWidth);
    EXPECT_EQ(m.VertRes, m.PhysicalHeight);
    p.Orientation = TPrinterOrientation::poLandscape;
    // Turning to landscape swaps the axes, so the new width is the portrait height.
    EXPECT_EQ(p.Metrics().HorzRes, m.VertRes);
}

TEST_F(PrinterTest, ASetupIsKeptPerPrinterAndGivesItsMetrics)
{
    // The list is read as the two fakes followed by the PDF output, which this test reaches as
    // index 2.
    UseFakePrinters({{"Laser A", FakeMetrics(600, 50, 60)}, {"Laser B", FakeMetrics(300)}}, true);
    TPrinter& p = Printer();
    const PrinterMetrics portraitA = p.Metrics();

    // Setting up a printer that is not current leaves the current one alone.
    p.SetSetup(1, {TPrinterOrientation::poLandscape, {}});
    EXPECT_EQ(p.Orientation, TPrinterOrientation::poPortrait);
    EXPECT_EQ(p.Metrics().HorzRes, portraitA.HorzRes);

    // Made current, the printer brings its orientation; leaving it, the other
    // printer prints as it was set up (here: never, so portrait).
    p.SetPrinterIndex(1);
    EXPECT_EQ(p.Orientation, TPrinterOrientation::poLandscape);
    EXPECT_GT(p.Metrics().HorzRes, p.Metrics().VertRes);
    p.SetPrinterIndex(0);
    EXPECT_EQ(p.Orientation, TPrinterOrientation::poPortrait);
    EXPECT_EQ(p.Metrics().HorzRes, portraitA.HorzRes);

    // Setting up the current printer applies at once; its offsets turn too.
    p.SetSetup(0, {TPrinterOrientation::poLandscape, {}});
    EXPECT_EQ(p.Metrics().HorzRes, portraitA.VertRes);
    // In landscape the offsets swap along with the sides, so the new X offset is the portrait Y
    // offset.
    EXPECT_EQ(p.Metrics().PhysicalOffsetX, portraitA.PhysicalOffsetY);

    // The PDF output takes any paper.
    p.SetPrinterIndex(2);
    p.SetSetup(2, {TPrinterOrientation::poPortrait, QPageSize(QPageSize::A5)});
    // A5 is 148 x 210 mm, which at 600 dpi is about 3496 x 4961 pixels.
    EXPECT_NEAR(p.Metrics().HorzRes, 148 / 25.4 * 600, 5);
    EXPECT_NEAR(p.Metrics().VertRes, 210 / 25.4 * 600, 5);

    // Kept by name over a re-read list; an index outside the list is ignored.
    p.Refresh();
    EXPECT_EQ(p.Setup(0).Orientation, TPrinterOrientation::poLandscape);
    EXPECT_TRUE(p.Setup(2).PaperSize.isEquivalentTo(QPageSize(QPageSize::A5)));
    // Index 7 is outside the list, so the setup is dropped. Reading it back gives the default:
    // portrait with an invalid paper size.
    p.SetSetup(7, {TPrinterOrientation::poLandscape, {}});
    EXPECT_EQ(p.Setup(7).Orientation, TPrinterOrientation::poPortrait);
    EXPECT_FALSE(p.Setup(7).PaperSize.isValid());
}

TEST_F(PrinterTest, PdfAfterChoosingLandscapeHasLandscapePages)
{
    TPrinter& p = Printer();
    p.SetSetup(0, {TPrinterOrientation::poLandscape, {}});
    p.OutputFileName = DataFile("wide.pdf");
    ASSERT_TRUE(p.BeginDoc());
    p.Canvas()->TextOut(600, 600, "1");
    p.NewPage();
    p.Canvas()->TextOut(600, 600, "2");
    p.EndDoc();
    const PdfInfo info = ReadPdfInfo(DataFile("wide.pdf"));
    EXPECT_EQ(info.pages, 2);
    // 842 x 595 is A4 in PDF points with width and height swapped, which shows the landscape setup
    // reached the file.
    EXPECT_TRUE(info.pageSize.startsWith("842 x 595")) << info.pageSize.toStdString();
}

TEST_F(PrinterTest, PrintsPagesIntoTheNamedPdfFile)
{
    TPrinter& p = Printer();
    p.OutputFileName = DataFile("out.pdf");
    p.Title = "job";
    ASSERT_TRUE(p.BeginDoc());
    p.Canvas()->Font.SetSize(12);
    p.Canvas()->TextOut(600, 600, QString::fromUtf8("一頁目"));
    p.NewPage();
    p.Canvas()->TextOut(600, 600, QString::fromUtf8("二頁目"));
    // PageNumber counts from 1, so one NewPage makes it 2.
    EXPECT_EQ(p.PageNumber(), 2);
    p.EndDoc();
    EXPECT_FALSE(p.Printing());
    const PdfInfo info = ReadPdfInfo(DataFile("out.pdf"));
    EXPECT_EQ(info.pages, 2);
    EXPECT_TRUE(info.pageSize.contains("A4")) << info.pageSize.toStdString();
    EXPECT_TRUE(PdfText(DataFile("out.pdf"), 2, 2).contains(QString::fromUtf8("二頁目")));
}

TEST_F(PrinterTest, NoFileNameMeansNoJob)
{
    TPrinter& p = Printer();
    // With no OutputFileName and no asker set, BeginDoc declines and no job starts.
    EXPECT_FALSE(p.BeginDoc());
    EXPECT_FALSE(p.Printing());
    QString asked;
    p.Title = QString::fromUtf8("骨材試験一覧表");
    // The asker receives the job title; an empty answer cancels the job, and DataDir must stay
    // without files.
    p.SetFileNameAsker([&](const QString& title) {
        asked = title;
        return QString();
    });
    EXPECT_FALSE(p.BeginDoc());
    EXPECT_EQ(asked, p.Title);
    EXPECT_TRUE(QDir(DataDir()).entryList(QDir::Files).isEmpty());
}

TEST_F(PrinterTest, UnwritableFolderIsReportedAndLeavesNoFile)
{
    TPrinter& p = Printer();
    p.OutputFileName = DataDir() + "/missing/folder/out.pdf";
    try {
        p.BeginDoc();
        // Reaching this line means BeginDoc returned without the expected EInOutError.
        FAIL() << "expected EInOutError";
    } catch (const EInOutError& e) {
        // The error message names the file that could not be written.
        EXPECT_TRUE(e.Message().contains("out.pdf"));
    }
    EXPECT_FALSE(p.Printing());
}

TEST_F(PrinterTest, AbortedJobLeavesAnEarlierFileAlone)
{
    QFile old(DataFile("keep.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    TPrinter& p = Printer();
    p.OutputFileName = DataFile("keep.pdf");
    ASSERT_TRUE(p.BeginDoc());
    p.Canvas()->TextOut(10, 10, "x");
    // Abort ends the job without finishing, so the earlier file at the same path must still hold
    // its three bytes.
    p.Abort();
    QFile again(DataFile("keep.pdf"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("old"));
}

TEST_F(PrinterTest, EmptyListHasNoCurrentPrinter)
{
    TPrinter& p = Printer();
    // An empty source leaves no current printer: the index is -1, the metrics are zero, and
    // BeginDoc throws AppError.
    p.SetPrinterSource([] { return PrinterList{}; });
    EXPECT_TRUE(p.Printers().isEmpty());
    EXPECT_EQ(p.PrinterIndex(), -1);
    EXPECT_EQ(p.Metrics().LogPixelsY, 0);
    EXPECT_THROW(p.BeginDoc(), AppError);
}
