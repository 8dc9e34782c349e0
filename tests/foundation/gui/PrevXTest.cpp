/*
 * Records sample report pages on the print-preview control, then checks how it sizes itself and
 * how the recorded drawing shows on screen. Drawing happens between BeginDoc and EndDoc on the
 * canvas from GetPageCanvas, in units of a 600 dpi page, with Cm converting centimetres to those
 * units. After a zoom is set, the widget is grabbed as an image and dark pixels are counted where
 * known text should lie. These screen positions use 96 pixels per inch scaled by the zoom, with
 * the sheet assumed to begin 10 pixels in. A last test checks the order of the printer list.
 */
#include <gtest/gtest.h>
#include <QScrollArea>

#include "foundation/GradingChart.h"
#include "foundation/StyleLine.h"
#include "foundation/gui/PrevX.h"
#include "platform/gui/SystemPrinters.h"
#include "tests/support/PrintEnv.h"

namespace {

int Cm(double cm)
{
    // At 600 units to the inch, 2.54 cm is 600 units, so Cm(6.0) = int(600 * 6 / 2.54) = 1417.
    return int(600 * cm / 2.54);
}

// A sample report page: a heading, a frame with a table, dashed rules.
void RecordSamplePage(TPrevX& prev)
{
    prev.BeginDoc();
    TCanvas* c = prev.GetPageCanvas();
    c->Font.Name = QString::fromUtf8("ＭＳ 明朝");
    c->Font.SetSize(16);
    c->Brush.Style = bsClear;
    c->TextOut(Cm(6.0), Cm(2.0), QString::fromUtf8("アスファルト混合物の配合設計書"));
    c->Font.Name = QString::fromUtf8("ＭＳ ゴシック");
    c->Font.SetSize(10);
    c->Pen.Width = prev.CalcPenWidth(10);
    c->Rectangle(Cm(2.0), Cm(3.5), Cm(19.0), Cm(10.0));
    c->Pen.Width = prev.CalcPenWidth(3);
    const char* rows[] = {"混合物の種類", "骨材の最大粒径", "設計アスファルト量", "理論最大密度"};
    for (int i = 0; i < 4; ++i) {
        // The rules lie 1.3 cm apart below the frame's top edge at 3.5 cm, from 4.8 cm down to 8.7
        // cm, and each label sits 0.9 cm above its rule.
        const int y = Cm(3.5 + 1.3 * (i + 1));
        c->MoveTo(Cm(2.0), y);
        c->LineTo(Cm(19.0), y);
        c->TextOut(Cm(2.3), y - Cm(0.9), QString::fromUtf8(rows[i]));
    }
    c->MoveTo(Cm(7.0), Cm(3.5));
    c->LineTo(Cm(7.0), Cm(10.0));
    // The patterned line draws on the same canvas; styles 4 and 2 give the two rules at 12 and 13
    // cm different patterns.
    TStyleLine line;
    line.Canvas = c;
    line.SetWidth(prev.CalcPenWidth(5));
    line.SetStyle(4);
    line.MoveTo(Cm(2.0), Cm(12.0));
    line.LineTo(Cm(19.0), Cm(12.0));
    line.SetStyle(2);
    line.MoveTo(Cm(2.0), Cm(13.0));
    line.LineTo(Cm(19.0), Cm(13.0));

    // A grading chart: the standard band, then the blend dash-dotted over it.
    c->Font.SetSize(9);
    c->Pen.Width = 1;
    c->Brush = TBrush{clWhite, bsSolid};
    // Each row holds a sieve number, the standard as text such as "95_100", and the blend as a
    // single value.
    const struct {
        int sieve;
        const char* standard;
        const char* blend;
    } grading[] = {
        {8, "100", "100"},     {9, "95_100", "97.5"}, {11, "55_70", "63.0"}, {12, "35_50", "41.2"},
        {14, "18_30", "22.4"}, {16, "10_21", "14.9"}, {17, "6_16", "9.3"},   {18, "4_8", "5.8"},
    };
    const QRect chart(Cm(3.0), Cm(15.0), Cm(15.0), Cm(10.0));
    // GradingChartPoints is a shared global, so it is emptied before the eight entries are filled,
    // and the same array is refilled between the two drawings.
    GradingChartPoints.fill(GradingChartPoint{});
    for (int i = 0; i < 8; ++i)
        GradingChartPoints[i] = {grading[i].sieve, grading[i].standard};
    c->Pen.Style = psSolid;
    DrawGradingChart(GradingChartPoints, *c, chart, 0, prev.CalcPenWidth(5), 1.0);
    for (int i = 0; i < 8; ++i)
        GradingChartPoints[i] = {grading[i].sieve, grading[i].blend};
    c->Pen.Style = psDashDot;
    c->Pen.Color = clRed;
    // The chart rectangle, pen width and scale match the first call, so the red blend line lies
    // over the standard band.
    DrawGradingChart(GradingChartPoints, *c, chart, 1, prev.CalcPenWidth(5), 1.0);
    prev.EndDoc();
}

}  // namespace

class PrevXTest : public PrintTestEnv {};

TEST_F(PrevXTest, ShowsTheRecordedPageOnTheZoomedSheet)
{
    QScrollArea area;
    auto* prev = new TPrevX;
    area.setWidget(prev);
    area.resize(900, 900);
    RecordSamplePage(*prev);
    // After recording and after each zoom, the control sizes itself to PreviewSize; at 75% it is
    // more than twice its starting width.
    EXPECT_EQ(prev->size(), prev->PreviewSize());
    const QSize small = prev->size();
    prev->SetZoomScale(75);
    EXPECT_EQ(prev->size(), prev->PreviewSize());
    EXPECT_GT(prev->width(), 2 * small.width());

    area.show();
    const QImage shot = prev->grab().toImage();
    SaveShot(shot, "prevx.png");
    // The heading's ink lies in its place on the white sheet (about 6 cm in, 2 cm down).
    const double f = 96 / 2.54 * 0.75;
    int ink = 0;
    for (int y = int(10 + 2.0 * f); y < int(10 + 3.0 * f); ++y)
        for (int x = int(10 + 6.0 * f); x < int(10 + 15.0 * f); ++x)
            ink += shot.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(ink, 100);
    // One centimetre in from the corner lies in the blank margin, which must stay white.
    EXPECT_EQ(shot.pixelColor(int(10 + 1.0 * f), int(10 + 1.0 * f)), QColor(Qt::white));
}

TEST_F(PrevXTest, BoldTextStaysBoldAndReadableAtEveryZoom)
{
    // The same text plain and bold at 7 and 10 points: 3, 5, 7 and 9 cm
    // down the page of a 600 dpi printer. The face has no bold of its own.
    UseFakePrinters({{"Office Laser", FakeMetrics(600)}});
    TPrevX prev;
    prev.BeginDoc();
    TCanvas* c = prev.GetPageCanvas();
    c->Font.Name = QString::fromUtf8("ＭＳ ゴシック");
    c->Brush.Style = bsClear;
    const QString text = QString::fromUtf8("As= 6.9%");
    for (int i = 0; i < 4; ++i) {
        c->Font.SetSize(i < 2 ? 7 : 10);
        c->Font.Style = i % 2 ? unsigned(fsBold) : 0u;
        c->TextOut(Cm(3.0), Cm(3.0 + 2 * i), text);
    }
    prev.EndDoc();
    for (int zoom : {60, 80, 100}) {
        prev.SetZoomScale(zoom);
        // Outside a scroll area the control is resized by hand to its preview size before the
        // grab.
        prev.resize(prev.PreviewSize());
        const QImage shot = prev.grab().toImage();
        SaveShot(shot, QString("prevx-bold-%1.png").arg(zoom));
        const double f = 96 / 2.54 * zoom / 100;
        // How much darker than white the line is, grey edges counted in part.
        auto ink = [&](int line) {
            // Line i is measured in a band from 0.1 cm above the point it was drawn at, 0.6 cm
            // tall and 2.5 to 6 cm across.
            const double top = 2.9 + 2 * line;
            int n = 0;
            for (int y = int(10 + top * f); y < int(10 + (top + 0.6) * f); ++y)
                for (int x = int(10 + 2.5 * f); x < int(10 + 6.0 * f); ++x)
                    n += 255 - shot.pixelColor(x, y).lightness();
            return n;
        };
        for (int size = 0; size < 2; ++size) {
            const int plain = ink(2 * size), bold = ink(2 * size + 1);
            // Clearly heavier than the plain letters (about 1.6 times), but
            // not run into one blot.
            EXPECT_GT(bold, plain * 6 / 5) << zoom << "% " << (size ? 10 : 7) << " pt";
            EXPECT_LT(bold, plain * 5 / 2) << zoom << "% " << (size ? 10 : 7) << " pt";
        }
    }
}

TEST_F(PrevXTest, SystemPrintersComeBeforeThePdfOutput)
{
    // After the system printers are installed, the PDF output comes last in the list, there is a
    // current printer, and its metrics have a vertical resolution.
    InstallSystemPrinters();
    const QStringList names = Printer().Printers();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.last(), PdfOutputName());
    EXPECT_TRUE(Printer().IsPdfOutput(names.size() - 1));
    EXPECT_GE(Printer().PrinterIndex(), 0);
    EXPECT_GT(Printer().Metrics().LogPixelsY, 0);
}
