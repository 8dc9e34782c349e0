/*
 * Exercises TStyleLine drawing on a TCanvas that wraps a QPainter over a white image. Surface
 * builds the image, painter and canvas at a chosen dpi and points the line at that canvas. Each
 * test then sets a style, reads the pattern back through Pattern, draws with MoveTo and LineTo,
 * and probes pixels with Ink. The dash phase carries over between LineTo calls and restarts on
 * MoveTo.
 */
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <vector>

#include "foundation/StyleLine.h"

namespace {

// Members are destroyed in reverse order of declaration, so the line and canvas go first, and the
// painter ends before the image it paints on.
struct Surface {
    // A canvas that claims the resolution but draws in the image's pixels.
    explicit Surface(int w, int h, int dpi = 96) : image(w, h, QImage::Format_RGB32)
    {
        // The white fill means only drawn pixels fall below Ink's lightness threshold of 128.
        image.fill(Qt::white);
        painter.begin(&image);
        canvas = std::make_unique<TCanvas>(&painter, dpi, dpi);
        line.Canvas = canvas.get();
    }
    bool Ink(int x, int y) { return image.pixelColor(x, y).lightness() < 128; }
    QImage image;
    QPainter painter;
    std::unique_ptr<TCanvas> canvas;
    TStyleLine line;
};

// Pattern lengths are 1-based, running from 1 to PatternCount.
std::vector<int> Pattern(const TStyleLine& l)
{
    std::vector<int> v;
    for (int i = 1; i <= l.PatternCount(); ++i)
        v.push_back(l.PatternLength(i));
    return v;
}

}  // namespace

// The 96 dpi lengths are the 600 dpi ones scaled by 96/600 and rounded: 200 becomes 32, and 67
// becomes 10.7, rounded to 11.
TEST(StyleLineTest, PatternsAreGivenInPointsAtTheCanvasResolution)
{
    const struct {
        int dpi;
        int style;
        std::vector<int> pixels;
    } cases[] = {
        {600, 2, {33, 33}}, {600, 3, {200, 67}}, {600, 4, {100, 67, 33, 67}}, {600, 5, {100, 33, 33, 33, 33, 33}},
        {96, 2, {5, 5}},    {96, 3, {32, 11}},   {96, 4, {16, 11, 5, 11}},
    };
    for (const auto& c : cases) {
        Surface s(10, 10, c.dpi);
        s.line.SetStyle(c.style);
        EXPECT_EQ(Pattern(s.line), c.pixels) << c.dpi << " " << c.style;
        int total = 0;
        for (int p : c.pixels)
            total += p;
        EXPECT_EQ(s.line.PatternTotal(), total);
    }
}

// Before any SetStyle the pattern is two 20-pixel elements. Styles 1 and 9 leave style 2's pattern
// in place. Widths below 1 read back as 1, and the test expects MoveTo to put the width on the
// canvas pen with a solid style.
TEST(StyleLineTest, StartsAsTwentyPixelDashesAndKeepsThePatternForOtherStyles)
{
    Surface s(10, 10, 600);
    EXPECT_EQ(Pattern(s.line), (std::vector<int>{20, 20}));
    EXPECT_EQ(s.line.PatternTotal(), 40);
    EXPECT_EQ(s.line.Width(), 1);
    s.line.SetStyle(2);
    s.line.SetStyle(1);
    s.line.SetStyle(9);
    EXPECT_EQ(Pattern(s.line), (std::vector<int>{33, 33}));
    s.line.SetWidth(0);
    EXPECT_EQ(s.line.Width(), 1);
    s.line.SetWidth(-4);
    EXPECT_EQ(s.line.Width(), 1);
    s.line.SetWidth(3);
    s.line.MoveTo(0, 0);
    EXPECT_EQ(s.canvas->Pen.Width, 3);
    EXPECT_EQ(s.canvas->Pen.Style, psSolid);
}

// Dash style at 96 dpi: 32 pixels drawn, 11 skipped.
TEST(StyleLineTest, ThePatternRunsOnAcrossLineTo)
{
    Surface s(120, 80);
    s.line.SetStyle(3);
    s.line.MoveTo(10, 10);
    s.line.LineTo(30, 10);  // 20 pixels into the first dash
    // Element 1 is the first dash; position 21 counts pixels 10 to 30 with both ends included.
    EXPECT_EQ(s.line.PhaseElement(), 1);
    EXPECT_EQ(s.line.PhasePosition(), 21);
    // The dash begun at 10 ends at 41, the 11-pixel gap covers 42..52, and the next 32-pixel dash
    // covers 53..84.
    s.line.LineTo(100, 10);  // 12 more drawn, then the gap at 42..52
    EXPECT_TRUE(s.Ink(35, 10));
    EXPECT_TRUE(s.Ink(41, 10));
    EXPECT_FALSE(s.Ink(45, 10));
    EXPECT_FALSE(s.Ink(52, 10));
    EXPECT_TRUE(s.Ink(60, 10));
    EXPECT_TRUE(s.Ink(84, 10));
    EXPECT_FALSE(s.Ink(90, 10));  // the next gap, 85..95
}

TEST(StyleLineTest, ThePatternTurnsTheCornerAndMoveToRestartsIt)
{
    Surface s(120, 120);
    s.line.SetStyle(3);
    s.line.MoveTo(10, 10);
    s.line.LineTo(30, 10);
    s.line.LineTo(30, 100);  // the dash ends 12 pixels down the corner
    EXPECT_TRUE(s.Ink(30, 15));
    EXPECT_FALSE(s.Ink(30, 28));

    // The same path on a fresh surface, with a MoveTo at the corner, restarts the phase: a full
    // dash covers y 10..41, so 28 is inked and 50 falls in the gap.
    Surface r(120, 120);
    r.line.SetStyle(3);
    r.line.MoveTo(10, 10);
    r.line.LineTo(30, 10);
    r.line.MoveTo(30, 10);
    r.line.LineTo(30, 100);  // a new dash of 32 from the corner
    EXPECT_TRUE(r.Ink(30, 28));
    EXPECT_FALSE(r.Ink(30, 50));
}

TEST(StyleLineTest, LinesInEveryDirectionEndAndKeepThePattern)
{
    Surface s(220, 220);
    s.line.SetStyle(3);
    s.line.MoveTo(200, 10);
    s.line.LineTo(10, 10);  // right to left: 190 = 4 periods of 43 and 18
    EXPECT_EQ(s.line.PhaseElement(), 1);
    EXPECT_EQ(s.line.PhasePosition(), 19);
    EXPECT_EQ(s.canvas->PenPos, QPoint(10, 10));
    // Going left, the first dash covers 200..169 and the gap 168..158, so 163 is blank and 150
    // lies in the next dash.
    EXPECT_TRUE(s.Ink(195, 10));
    EXPECT_FALSE(s.Ink(163, 10));
    EXPECT_TRUE(s.Ink(150, 10));

    s.line.MoveTo(10, 200);
    s.line.LineTo(10, 20);    // upwards
    s.line.LineTo(180, 190);  // diagonal
    EXPECT_EQ(s.canvas->PenPos, QPoint(180, 190));
    // Going up from 200 follows the same spacing: ink at 195, and 160 inside the gap 168..158.
    EXPECT_TRUE(s.Ink(10, 195));
    EXPECT_FALSE(s.Ink(10, 160));
}

TEST(StyleLineTest, APatternOfNoLengthDrawsAPlainLine)
{
    Surface s(60, 20, 1);  // one dot per inch: every dash rounds to nothing
    s.line.SetStyle(2);
    // With a total of zero, the line is expected to draw unbroken, so pixel 30 is inked.
    EXPECT_EQ(s.line.PatternTotal(), 0);
    s.line.MoveTo(5, 10);
    s.line.LineTo(50, 10);
    EXPECT_TRUE(s.Ink(30, 10));
}
