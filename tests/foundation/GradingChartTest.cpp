/*
 * Tests for DrawGradingChart, which draws the global GradingChartPoints onto a TCanvas. Sieves sit
 * on a log10 axis from 0.075 mm at the left to 26.5 mm at the right, with a percent line every
 * tenth of the height. A standard's ranges become a band filled in the configured graph colour,
 * and a curve of plain numbers becomes a line in the caller's pen. Chart renders onto a white
 * QImage, and most tests check pixels at positions they recompute from text widths and
 * ChartLabelGap, so those formulas must match the drawing's own layout. The settings GraphColor,
 * toPrinter and KikakuPenWidth change the band colour and outline width.
 */
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <map>
#include <vector>

#include "foundation/Conv.h"
#include "foundation/GradingChart.h"
#include "foundation/MGraphModel.h"
#include "foundation/PageRecorder.h"
#include "tests/support/PrintEnv.h"

namespace {

// One chart point: a sieve index and the text entered for it, either a single value, a "lo_hi"
// range or "-".
struct Entry {
    int sieve;
    const char* text;
};

// Loads the global point array that DrawGradingChart reads.
void Fill(const std::vector<Entry>& entries)
{
    // Clears every slot first, so no entry from an earlier case remains past the new list's end.
    GradingChartPoints.fill(GradingChartPoint{});
    for (size_t i = 0; i < entries.size(); ++i)
        GradingChartPoints[i] = GradingChartPoint{entries[i].sieve, QString::fromUtf8(entries[i].text)};
}

// A dense-graded 13 mm standard over 26.5 … 0.075 (nine sieves).
const std::vector<Entry> kStandard = {
    {7, "100"},    {8, "100"},    {9, "95_100"}, {11, "55_70"}, {12, "35_50"},
    {14, "18_30"}, {16, "10_21"}, {17, "6_16"},  {18, "4_8"},
};
// A blended grading over the same sieves.
const std::vector<Entry> kCurve = {
    {7, "100"},   {8, "100"},   {9, "97.2"}, {11, "62.5"}, {12, "42.0"},
    {14, "24.1"}, {16, "15.3"}, {17, "9.8"}, {18, "6.1"},
};

struct Chart {
    // A white RGB32 image with a canvas drawing into it, set to a 9-point font.
    Chart(int w, int h) : image(w, h, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        canvas = std::make_unique<TCanvas>(&image);
        canvas->Font.Name = QString::fromUtf8("ＭＳ ゴシック");
        canvas->Font.SetSize(9);
    }
    // Sets the canvas pen, then draws over the whole image; overlay is 0 for the first layer and 1
    // for a curve drawn over it.
    void Draw(TPenStyle style, int overlay, TColor pen = clBlack)
    {
        canvas->Pen.Style = style;
        canvas->Pen.Color = pen;
        DrawGradingChart(GradingChartPoints, *canvas, image.rect(), overlay, 1, 1.0);
    }
    // Counts exact colour matches over every pixel, so antialiased edges are not counted.
    int Count(const QColor& c) const
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == c;
        return n;
    }
    // Lightness below 100 accepts grey antialiased pixels as part of a line.
    bool Dark(int x, int y) const { return image.pixelColor(x, y).lightness() < 100; }
    QImage image;
    std::unique_ptr<TCanvas> canvas;
};

}  // namespace

class GradingChartTest : public PrintTestEnv {};

TEST_F(GradingChartTest, SievesLieOnALogAxisFromTheFinestOnTheLeftToTheCoarsestOnTheRight)
{
    Chart c(640, 420);
    // A standard of dashes only draws the frame and grid, without a band.
    Fill({{7, "-"}, {8, "-"}, {9, "-"}, {11, "-"}, {12, "-"}, {14, "-"}, {16, "-"}, {17, "-"}, {18, "-"}});
    c.Draw(psSolid, 0);
    Fill(kCurve);
    c.Draw(psDashDot, 1, clRed);  // a curve without fill leaves every sieve line visible
    SaveShot(c.image, "grading-chart-lines.png");

    // The plot's left edge sits past the widest percent label and its gap.
    const int left = c.canvas->TextWidth("100") + ChartLabelGap(c.canvas->TextHeight("100"));
    // The right edge is moved in by half the "26.5" label's width, so that label, centred on the
    // edge, fits.
    const int right = 640 - c.canvas->TextWidth("26.5") / 2;
    const int th = c.canvas->TextHeight("100");
    const int top = th / 2;
    // Two text heights are left at the bottom for the two rows of sieve labels.
    const int bottom = 420 - 2 * th;
    // 15 % down from the top, plus 2 pixels, lands between the 90 % and 80 % lines.
    const int y = top + (bottom - top) * 15 / 100 + 2;  // between the 90 % and 80 % lines, above the curve
    // The frame's right edge is the coarsest sieve, the finest sieve's line its left edge.
    EXPECT_TRUE(c.Dark(right - 1, y));
    EXPECT_TRUE(c.Dark(left, y));
    const double span = std::log10(26.5) - std::log10(0.075);
    for (double mm : {19.0, 13.2, 4.75, 2.36, 0.6, 0.3, 0.15}) {
        // The log position: 0.6 mm gives log10(0.6/0.075) / log10(26.5/0.075) = 0.903 / 2.548,
        // about 0.354 of the width.
        const int x = int((std::log10(mm) - std::log10(0.075)) / span * (right - left) + left);
        EXPECT_TRUE(c.Dark(x, y)) << mm;
        // Three pixels to the right must be light, so each sieve line is thin.
        EXPECT_FALSE(c.Dark(x + 3, y)) << mm;
    }
    // The percent lines: every tenth of the height.
    for (int g = 1; g <= 9; ++g)
        EXPECT_TRUE(c.Dark((left + right) / 2 + 1, top + (bottom - top) * g / 10)) << g;
    EXPECT_GT(c.Count(QColor(Qt::red)), 50);    // the dash-dot curve in the caller's colour
    EXPECT_EQ(c.Count(QColor(Qt::yellow)), 0);  // and no band
}

TEST_F(GradingChartTest, LabelsReadInMillimetresAndMicrometresOnTwoRows)
{
    // Pages are recorded first, and PrintPages then writes them all to the printer's output file
    // as a PDF.
    TPageRecorder doc;
    doc.BeginDoc();
    for (int page = 1; page <= 2; ++page) {
        if (page == 2) {
            doc.NewPage();
            Fill({kStandard.begin() + 1, kStandard.end()});  // eight sieves from 19.0
        } else {
            Fill(kStandard);  // nine sieves from 26.5
        }
        TCanvas* canvas = doc.GetPageCanvas();
        canvas->Font.Name = QString::fromUtf8("ＭＳ ゴシック");
        canvas->Font.SetSize(9);
        canvas->Pen.Style = psSolid;
        // Pixels per centimetre at 600 dpi: 600 × 100 / 254 = 236.
        const int cm = 600 * 100 / 254;
        DrawGradingChart(GradingChartPoints, *canvas, QRect(3 * cm, 3 * cm, 15 * cm, 10 * cm), 0, 1, 1.0);
    }
    doc.EndDoc();
    Printer().OutputFileName = DataFile("chart.pdf");
    ASSERT_TRUE(doc.PrintPages());
    SavePdfPageShot(DataFile("chart.pdf"), 1, "grading-chart-pdf.png");

    for (int page = 1; page <= 2; ++page) {
        std::map<QString, QRectF> at;
        for (const PdfWord& w : PdfWords(DataFile("chart.pdf"), page))
            at[w.text] = w.box;
        // Sieves under 1 mm are labelled in micrometres with μ, so 0.600 never appears.
        for (const char* label : {"600μ", "300μ", "150μ", "75μ", "2.36", "4.75", "13.2", "19.0", "100", "50", "0"})
            EXPECT_TRUE(at.count(QString::fromUtf8(label))) << page << " " << label;
        EXPECT_FALSE(at.count("0.600"));
        // The finest sieve's label on the lower row, its neighbour on the upper.
        const QRectF l75 = at[QString::fromUtf8("75μ")], l150 = at[QString::fromUtf8("150μ")];
        EXPECT_GT(l75.top(), l150.top() + 5) << page;
        EXPECT_LT(l75.center().x(), l150.center().x()) << page;
        // 3 / 2.54 × 72 is about 85 points, the chart's left edge in PDF units; 40 points of slack
        // are allowed.
        EXPECT_LT(l75.center().x(), 3 / 2.54 * 72 + 40);  // near the left of the chart
    }
    // Only page 1 includes the 26.5 sieve, because page 2's list starts at 19.0.
    EXPECT_TRUE(PdfText(DataFile("chart.pdf"), 1, 1).contains("26.5"));
    EXPECT_FALSE(PdfText(DataFile("chart.pdf"), 2, 2).contains("26.5"));
}

TEST_F(GradingChartTest, BandIsPaintedInTheGraphColour)
{
    const struct {
        const char* setting;
        QColor colour;
    } cases[] = {
        {nullptr, QColor(255, 255, 0)}, {"16711680", QColor(0, 0, 255)},  // colour numbers are blue-green-red
        {"255", QColor(255, 0, 0)},     {"8421376", QColor(0, 128, 128)},
        {"blue", QColor(255, 255, 0)},  {"", QColor(255, 255, 0)},
    };
    // Once written, a setting stays for later rows; a non-numeric or empty one falls back to
    // yellow, as does having no setting.
    for (const auto& k : cases) {
        if (k.setting)
            WriteRegString("GraphColor", QString::fromUtf8(k.setting));
        Chart c(640, 420);
        Fill(kStandard);
        c.Draw(psSolid, 0);
        // Inside the band at 4.75 mm, between 55 % and 70 %.
        const int left = c.canvas->TextWidth("100") + ChartLabelGap(c.canvas->TextHeight("100"));
        const int right = 640 - c.canvas->TextWidth("26.5") / 2;
        const int th = c.canvas->TextHeight("100");
        const int top = th / 2, bottom = 420 - 2 * th;
        const double span = std::log10(26.5) - std::log10(0.075);
        // Four pixels right of the 4.75 mm line, off the line itself.
        const int x = int((std::log10(4.75) - std::log10(0.075)) / span * (right - left) + left) + 4;
        // 100 % is at the top, so 62 %, inside 55 to 70, is 38 % of the height down.
        const int y = top + int((1 - 0.62) * (bottom - top));
        EXPECT_EQ(c.image.pixelColor(x, y), k.colour) << (k.setting ? k.setting : "(none)");
        EXPECT_EQ(c.image.pixelColor(x, top + int(0.15 * (bottom - top))), QColor(Qt::white));  // above the band
        if (!k.setting)
            SaveShot(c.image, "grading-chart.png");
        // After drawing, the canvas brush is white.
        EXPECT_EQ(c.canvas->Brush.Color, clWhite);
    }
}

TEST_F(GradingChartTest, StandardOfDashesDrawsAxesWithoutBand)
{
    Chart c(640, 420);
    // A lone "_" also gives no band.
    Fill({{7, "-"}, {8, "-"}, {9, "_"}, {11, "-"}, {12, "-"}, {14, "-"}, {16, "-"}, {17, "-"}, {18, "-"}});
    c.Draw(psSolid, 0);
    EXPECT_EQ(c.Count(QColor(Qt::yellow)), 0);
    EXPECT_GT(c.Count(QColor(Qt::black)), 1000);
}

TEST_F(GradingChartTest, CurveOfPlainNumbersWithTheSolidPenIsALineWithoutFill)
{
    Chart c(640, 420);
    Fill(kCurve);
    c.Draw(psSolid, 0);
    // Single values drawn with the solid pen form a zero-area polygon, so fewer than 30 yellow
    // pixels appear.
    EXPECT_LT(c.Count(QColor(Qt::yellow)), 30);  // the zero-area polygon shows nothing

    // Over a band, a dotted curve adds no second fill.
    Chart over(640, 420);
    Fill(kStandard);
    over.Draw(psSolid, 0);
    const int yellow = over.Count(QColor(Qt::yellow));
    Fill(kCurve);
    over.Draw(psDashDot, 1, clBlue);
    // The dash-dot curve over the band adds no yellow, only its own blue.
    EXPECT_LE(over.Count(QColor(Qt::yellow)), yellow);
    EXPECT_GT(over.Count(QColor(Qt::blue)), 50);
}

TEST_F(GradingChartTest, BandOutlineWidthFollowsThePrinterResolutionAndSettings)
{
    const struct {
        const char* toPrinter;
        const char* width;
        int pixels;
    } cases[] = {
        {nullptr, nullptr, 2},  // 600 dpi / 254
        {"TRUE", "5", 11},
        {"TRUE", "wide", 1},
        {"true", "5", 2},  // only "TRUE" means printing
    };
    for (const auto& k : cases) {
        if (k.toPrinter)
            WriteRegString("toPrinter", k.toPrinter);
        if (k.width)
            WriteRegString("KikakuPenWidth", k.width);
        Chart c(640, 420);
        c.canvas->Font.SetSize(10);
        Fill(kStandard);
        c.canvas->Pen.Style = psSolid;
        // Font and scale arguments differ from Draw's, so restoring the font is checked.
        DrawGradingChart(GradingChartPoints, *c.canvas, c.image.rect(), 0, 3, 1.5);
        EXPECT_EQ(c.canvas->Pen.Width, k.pixels) << (k.toPrinter ? k.toPrinter : "-") << (k.width ? k.width : "-");
        // The font size the caller set is back after drawing.
        EXPECT_EQ(c.canvas->Font.Size(), 10);  // the scaled font is put back
    }
}

TEST_F(GradingChartTest, FewerThanTwoSievesGiveTheGroundAlone)
{
    Chart c(200, 100);
    c.canvas->Brush.Color = clSilver;
    // Only one sieve comes before the empty entry, so no chart is drawn.
    Fill({{9, "95_100"}, {0, ""}, {11, "55_70"}});  // the list ends at the empty entry
    c.Draw(psSolid, 0);
    // The whole image is painted in the canvas brush's silver.
    EXPECT_EQ(c.Count(QColor(192, 192, 192)), 200 * 100);
    Chart o(200, 100);
    // The global points still hold the single sieve, and the default brush paints the whole image
    // white.
    o.Draw(psSolid, 1);
    EXPECT_EQ(o.Count(QColor(Qt::white)), 200 * 100);
}
