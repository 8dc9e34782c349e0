#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <functional>

#include "foundation/PageRecorder.h"
#include "foundation/RecordedPage.h"
#include "foundation/StyleLine.h"
#include "tests/support/PrintEnv.h"

namespace {

int CmToPx(double cm, int dpi)
{
    return int(dpi * cm / 2.54);
}

// Three pages, each with a heading in Japanese at 2 cm from the left edge, a
// frame, and a dashed rule through the styled line.
void RecordThreePages(TPageRecorder& doc)
{
    doc.BeginDoc();
    for (int page = 1; page <= 3; ++page) {
        if (page > 1)
            doc.NewPage();
        TCanvas* c = doc.GetPageCanvas();
        ASSERT_NE(c, nullptr);
        const int dpi = c->PixelsPerInchX();
        c->Font.Name = QString::fromUtf8("ＭＳ 明朝");
        c->Font.SetSize(10);
        c->Brush.Style = bsClear;
        c->TextOut(CmToPx(2.0, dpi), CmToPx(2.0, dpi), QString::fromUtf8("配合設計書 第%1頁").arg(page));
        c->Pen.Width = doc.CalcPenWidth(10);
        c->Rectangle(CmToPx(2.0, dpi), CmToPx(3.0, dpi), CmToPx(19.0, dpi), CmToPx(27.0, dpi));
        TStyleLine line;
        line.Canvas = c;
        line.SetStyle(3);
        line.SetWidth(doc.CalcPenWidth(5));
        line.MoveTo(CmToPx(2.0, dpi), CmToPx(5.0, dpi));
        line.LineTo(CmToPx(19.0, dpi), CmToPx(5.0, dpi));
    }
    doc.EndDoc();
}

}  // namespace

class PageRecorderTest : public PrintTestEnv {};

TEST_F(PageRecorderTest, ThreePagesPrintToAnA4PdfWithTheirText)
{
    TPageRecorder doc;
    doc.Title = QString::fromUtf8("配合設計書");
    RecordThreePages(doc);
    EXPECT_EQ(doc.PageCount(), 3);
    EXPECT_EQ(doc.GetPageCanvas(), nullptr);

    Printer().OutputFileName = DataFile("report.pdf");
    ASSERT_TRUE(doc.PrintPages());
    SavePdfPageShot(DataFile("report.pdf"), 2, "report-page2.png");
    const PdfInfo info = ReadPdfInfo(DataFile("report.pdf"));
    EXPECT_EQ(info.pages, 3);
    EXPECT_TRUE(info.pageSize.contains("A4")) << info.pageSize.toStdString();
    for (int page = 1; page <= 3; ++page) {
        const QString text = PdfText(DataFile("report.pdf"), page, page);
        EXPECT_TRUE(text.contains(QString::fromUtf8("配合設計書 第%1頁").arg(page))) << text.toStdString();
    }

    // Page pixels are printer pixels from the sheet's edge: 2 cm lands at
    // 56.69 pt, within the one printer pixel a whole-pixel position loses.
    const auto words = PdfWords(DataFile("report.pdf"), 1);
    ASSERT_FALSE(words.empty());
    EXPECT_NEAR(words[0].box.left(), 56.69, 0.13);
    // A 10 point font prints 10 points high, not rescaled by the recording.
    EXPECT_NEAR(words[0].box.height(), 10.0, 0.6);
}

TEST_F(PageRecorderTest, RecordsAndPrintsInTheOrientationTheOutputWasSetUpFor)
{
    Printer().SetSetup(0, {TPrinterOrientation::poLandscape, {}});
    TPageRecorder doc;
    RecordThreePages(doc);
    EXPECT_GT(doc.Metrics().HorzRes, doc.Metrics().VertRes);
    Printer().OutputFileName = DataFile("wide.pdf");
    ASSERT_TRUE(doc.PrintPages());
    const PdfInfo info = ReadPdfInfo(DataFile("wide.pdf"));
    EXPECT_EQ(info.pages, 3);
    EXPECT_TRUE(info.pageSize.startsWith("842 x 595")) << info.pageSize.toStdString();
}

TEST_F(PageRecorderTest, PrintsTheChosenPageRange)
{
    TPageRecorder doc;
    RecordThreePages(doc);
    doc.SetFromPage(2);
    Printer().OutputFileName = DataFile("from2.pdf");
    ASSERT_TRUE(doc.PrintPages());
    EXPECT_EQ(ReadPdfInfo(DataFile("from2.pdf")).pages, 2);
    EXPECT_TRUE(PdfText(DataFile("from2.pdf"), 1, 1).contains(QString::fromUtf8("第2頁")));

    doc.SetFromPage(4);  // beyond the document: ignored
    EXPECT_EQ(doc.FromPage(), 2);
    doc.SetFromPage(1);
    doc.SetToPage(2);
    Printer().OutputFileName = DataFile("to2.pdf");
    ASSERT_TRUE(doc.PrintPages());
    EXPECT_EQ(ReadPdfInfo(DataFile("to2.pdf")).pages, 2);

    doc.SetToPage(0);
    EXPECT_EQ(doc.ToPage(), 2);
    doc.SetFromPage(3);
    Printer().OutputFileName = DataFile("empty.pdf");
    EXPECT_FALSE(doc.PrintPages());  // an empty range starts no job
    EXPECT_FALSE(QFile::exists(DataFile("empty.pdf")));

    // A new document discards the old pages and resets the range.
    doc.BeginDoc();
    doc.EndDoc();
    EXPECT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(doc.FromPage(), 1);
    EXPECT_EQ(doc.ToPage(), 9999);
}

TEST_F(PageRecorderTest, PagesAndZoomIgnoreValuesOutOfRange)
{
    TPageRecorder doc;
    RecordThreePages(doc);
    EXPECT_EQ(doc.CurrentPage(), 1);
    doc.SetCurrentPage(3);
    EXPECT_EQ(doc.CurrentPage(), 3);
    doc.SetCurrentPage(4);
    doc.SetCurrentPage(0);
    EXPECT_EQ(doc.CurrentPage(), 3);

    EXPECT_EQ(doc.ZoomScale(), 25);
    const struct {
        int set;
        int expected;
    } zooms[] = {{24, 25}, {201, 25}, {200, 200}, {25, 25}, {100, 100}};
    for (const auto& z : zooms) {
        doc.SetZoomScale(z.set);
        EXPECT_EQ(doc.ZoomScale(), z.expected) << z.set;
    }
}

TEST_F(PageRecorderTest, PenWidthsInPrinterPixels)
{
    TPageRecorder doc;
    const struct {
        int tenths;
        int pixels;
    } cases[] = {{10, 6}, {1, 1}, {5, 3}, {2, 1}, {0, 1}, {20, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(doc.CalcPenWidth(c.tenths), c.pixels) << c.tenths;  // 600 dpi, 96 pixels per inch
}

TEST_F(PageRecorderTest, NoPrinterIsReported)
{
    Printer().SetPrinterSource([] { return PrinterList{}; });
    TPageRecorder doc;
    const QString message = QString::fromUtf8("プリンタが登録されていません");
    try {
        doc.BeginDoc();
        FAIL();
    } catch (const EPrevError& e) {
        EXPECT_EQ(e.Message(), message);
    }
    EXPECT_THROW(doc.NewPage(), EPrevError);
    EXPECT_THROW(doc.PrintPages(), EPrevError);
    EXPECT_THROW(doc.CheckPrinter(), EPrevError);
    EXPECT_EQ(doc.CalcPenWidth(10), 1);
}

TEST_F(PageRecorderTest, PreviewStretchesThePageOntoTheZoomedSheet)
{
    TPageRecorder doc;
    doc.BeginDoc();
    TCanvas* c = doc.GetPageCanvas();
    c->Brush.Color = clBlack;
    c->FillRect(RectLTRB(CmToPx(2, 600), CmToPx(2, 600), CmToPx(4, 600), CmToPx(4, 600)));
    // Not shown while the page is still being drawn.
    const QSize size = doc.PreviewSize();
    QImage open(size, QImage::Format_RGB32);
    open.fill(Qt::gray);
    {
        QPainter p(&open);
        doc.PaintPreview(p);
    }
    doc.EndDoc();

    doc.SetZoomScale(50);
    const TPageRecorder::ScreenSheet sheet = doc.Sheet();
    EXPECT_NEAR(sheet.paperWidth, 210 / 25.4 * 96 * 0.5, 1.5);
    EXPECT_EQ(doc.PreviewSize(), QSize(sheet.paperWidth + 20, sheet.paperHeight + 20));
    QImage image(doc.PreviewSize(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        QPainter p(&image);
        doc.PaintPreview(p);
    }
    SaveShot(image, "page-recorder-preview.png");
    // 2 cm to 4 cm at 96 pixels per inch and half size, 10 pixels in.
    const int inside = 10 + int(3.0 / 2.54 * 96 * 0.5);
    EXPECT_EQ(image.pixelColor(inside, inside), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(10 + int(1.0 / 2.54 * 48), inside), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(10 + int(5.0 / 2.54 * 48), inside), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::gray));  // the ground around the sheet
    EXPECT_EQ(open.pixelColor(inside / 2 + 5, inside / 2 + 5), QColor(Qt::white));
}

namespace {

// A page of what the report draws: texts in several fonts, colours and
// styles, squeezed and turned texts, a clipped and a faded text, lines and
// shapes set between the texts, and a picture.
void DrawMixedPage(TCanvas& c)
{
    QPainter& painter = *c.Painter();
    c.Font.Name = QString::fromUtf8("ＭＳ 明朝");
    c.Font.SetSize(10);
    c.Brush.Style = bsClear;
    c.TextOut(20, 20, QString::fromUtf8("配合設計書 Marshall 2.345"));
    c.Font.Color = clRed;
    c.Font.Style = fsBold;
    c.TextOut(20, 60, QString::fromUtf8("太字の見出し"));
    c.Font.Style = fsUnderline;
    c.Font.Color = clBlue;
    c.TextOut(20, 100, QString::fromUtf8("下線つき"));
    c.Font.Style = 0;
    c.Pen = TPen{clLime, 3, psSolid};
    c.MoveTo(10, 140);
    c.LineTo(380, 140);
    c.Font.Color = clBlack;
    c.TextOutTransformed(300, 380, QString::fromUtf8("縦の軸"), 60, 90);
    c.TextOut(20, 160, QString::fromUtf8("線のあと"));
    c.Brush = TBrush{clYellow, bsSolid};
    c.Rectangle(20, 200, 120, 260);
    c.TextOut(30, 210, QString::fromUtf8("地の上"));
    painter.save();
    painter.setClipRect(QRect(140, 200, 40, 30));
    c.Brush.Style = bsClear;
    c.TextOut(140, 200, QString::fromUtf8("切り取られる文字"));
    painter.restore();
    painter.save();
    painter.setOpacity(0.5);
    painter.translate(0, 40);
    c.TextOut(140, 240, QString::fromUtf8("薄い文字"));
    painter.restore();
    QImage logo(16, 16, QImage::Format_RGB32);
    logo.fill(Qt::magenta);
    painter.drawImage(QRect(300, 20, 32, 32), logo);
    c.Pen = TPen{clBlack, 1, psDash};
    c.Polyline(QPolygon({QPoint(20, 300), QPoint(200, 330), QPoint(20, 360)}));
    c.TextOut(20, 370, QString::fromUtf8("最後"));
    // Table cells: a text in the rule's colour between rules of other pens,
    // an outline with no pen, a red text after a black rule.
    c.Pen = TPen{clBlack, 4, psSolid};
    c.MoveTo(220, 280);
    c.LineTo(390, 280);
    c.TextOut(230, 285, QString::fromUtf8("表の欄"));
    c.Pen = TPen{clBlack, 1, psDot};
    c.MoveTo(220, 310);
    c.LineTo(390, 310);
    c.Pen.Style = psClear;
    c.Brush = TBrush{clSilver, bsSolid};
    c.Rectangle(220, 320, 300, 350);
    c.Brush.Style = bsClear;
    c.TextOut(230, 325, QString::fromUtf8("枠なし"));
    c.Pen = TPen{clBlack, 1, psSolid};
    c.MoveTo(310, 320);
    c.LineTo(310, 390);
    c.Font.Color = clRed;
    c.TextOut(320, 330, QString::fromUtf8("赤"));
    c.MoveTo(380, 320);
    c.LineTo(380, 390);
}

QImage Replayed(const std::function<void(QPainter&)>& replay)
{
    QImage image(400, 400, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(96 / 0.0254));
    image.setDotsPerMeterY(qRound(96 / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    replay(painter);
    return image;
}

}  // namespace

// A recorded page replays as the same picture the painter's own recording
// gives: the texts handed over straight from the canvas keep the colour,
// transform, clip and fading they were drawn with.
TEST_F(PageRecorderTest, ARecordedPageReplaysAsThePainterDrewIt)
{
    QPicture picture;
    {
        TCanvas canvas(&picture, 96, 96);
        DrawMixedPage(canvas);
    }
    RecordedPage page(400, 400, 96, 96);
    {
        TCanvas canvas(&page, 96, 96);
        DrawMixedPage(canvas);
    }
    const QImage expected = Replayed([&](QPainter& p) { p.drawPicture(0, 0, picture); });
    const QImage replayed = Replayed([&](QPainter& p) { page.Replay(p); });
    SaveShot(replayed, "recorded-page.png");
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            differing += expected.pixel(x, y) != replayed.pixel(x, y);
    EXPECT_EQ(differing, 0);
}
