#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>

#include "foundation/Conv.h"
#include "foundation/gui/MGraph.h"
#include "tests/support/GraphSamples.h"
#include "tests/support/TestEnv.h"

namespace {

bool HasDecimals(double v, int decimals)
{
    const double scaled = v * std::pow(10.0, decimals);
    return std::fabs(scaled - std::round(scaled)) < 1e-6;
}

class MGraphTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        WriteRegString("GraphColorMrs", "65535");
        chart = std::make_unique<TMGraph>();
        QFont font("IPAGothic");
        font.setPixelSize(12);
        chart->setFont(font);
        chart->resize(360, 240);
        FillDensityChart(*chart);
        chart->SetPointCount(chart->PointCount);
        chart->DragSetsValues = true;
        chart->CalcScale();
        chart->DrawGraph();
        chart->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    }

    // Centre of a point on the chart's own picture.
    QPoint PixelOf(double x, double y) const
    {
        const QFontMetrics fm(chart->font());
        const ChartFrame f = ChartFrameFor(fm, QRect(0, 0, chart->width(), chart->height()));
        return {chart->XToPixel(f, x), chart->YToPixel(f, y)};
    }

    // A mouse move with the left button held, as the window system sends it
    // to the marker that took the press.
    void DragTo(TCir* marker, QPoint chartPos, Qt::KeyboardModifiers mods = {})
    {
        const QPoint local = marker->mapFromParent(chartPos);
        QMouseEvent move(QEvent::MouseMove, local, marker->mapToGlobal(local), Qt::NoButton, Qt::LeftButton, mods);
        QApplication::sendEvent(marker, &move);
    }

    std::unique_ptr<TMGraph> chart;
};

TEST_F(MGraphTest, MarkersSitOnTheirPoints)
{
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(chart->Marker(i)->isVisible(), i < 5) << i;
    const QPoint p = PixelOf(chart->MarkerPoints[2].X, chart->MarkerPoints[2].Y);
    EXPECT_LE((chart->Marker(2)->geometry().center() - p).manhattanLength(), 2);
    chart->SetPointCount(3);
    EXPECT_FALSE(chart->Marker(3)->isVisible());
    EXPECT_FALSE(chart->Marker(3)->isEnabled());
    chart->SetPointCount(15);
    EXPECT_EQ(chart->PointCount, 10);
}

TEST_F(MGraphTest, DraggingMovesThePointWithRoundingAndRedraws)
{
    TCir* m = chart->Marker(3);
    const double before = chart->BandLastX;
    const QImage pictureBefore = chart->Picture();
    QSignalSpy moves(chart.get(), &TMGraph::MouseMove);
    QSignalSpy ups(chart.get(), &TMGraph::MouseUp);

    QTest::mousePress(m, Qt::LeftButton, {}, QPoint(2, 2));
    const QPoint target = PixelOf(5.53, 2.340);
    DragTo(m, target);
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(moves.at(0).at(1).toInt(), target.x());
    // The point follows at once: x to two decimals, y to three, within a pixel.
    const TGraphPoint p = chart->MarkerPoints[3];
    EXPECT_TRUE(HasDecimals(p.X, 2)) << p.X;
    EXPECT_TRUE(HasDecimals(p.Y, 3)) << p.Y;
    EXPECT_NEAR(p.X, 5.53, 1.5 / chart->XScale);
    EXPECT_NEAR(p.Y, 2.340, 1.5 / chart->YScale);
    // Pulled below the band, the curve leaves it before 5.5 and the picture changes.
    EXPECT_LT(chart->BandLastX, 5.5);
    EXPECT_GT(before, 5.8);
    EXPECT_NE(chart->Picture(), pictureBefore);
    // Other markers stay.
    EXPECT_DOUBLE_EQ(chart->MarkerPoints[2].Y, 2.377);

    // Releasing where the drag left it keeps the point.
    QTest::mouseRelease(m, Qt::LeftButton, {}, m->mapFromParent(m->geometry().center()));
    EXPECT_EQ(ups.count(), 1);
    EXPECT_DOUBLE_EQ(chart->MarkerPoints[3].X, p.X);
    EXPECT_DOUBLE_EQ(chart->MarkerPoints[3].Y, p.Y);
}

TEST_F(MGraphTest, ClickingAMarkerWithoutMovingKeepsItsPoint)
{
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 5; ++i) {
            TCir* m = chart->Marker(i);
            const TGraphPoint before = chart->MarkerPoints[i];
            QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(2, 2));
            EXPECT_EQ(chart->MarkerPoints[i].X, before.X) << i;
            EXPECT_EQ(chart->MarkerPoints[i].Y, before.Y) << i;
        }
    }
}

TEST_F(MGraphTest, ShiftSnapsXAndCtrlMovesTheWholeCurve)
{
    TCir* m = chart->Marker(1);
    QTest::mousePress(m, Qt::LeftButton, Qt::ShiftModifier, QPoint(2, 2));
    DragTo(m, PixelOf(4.57, 2.368), Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(chart->MarkerPoints[1].X, 4.6);

    const TGraphPoint old0 = chart->MarkerPoints[0];
    const double old4 = chart->MarkerPoints[4].Y;
    const double old1 = chart->MarkerPoints[1].Y;
    DragTo(m, PixelOf(4.6, 2.390), Qt::ControlModifier);
    const double change = chart->MarkerPoints[1].Y - old1;
    EXPECT_GT(change, 0.015);
    EXPECT_NEAR(chart->MarkerPoints[0].Y, old0.Y + change, 1e-12);
    EXPECT_NEAR(chart->MarkerPoints[4].Y, old4 + change, 1e-12);
    EXPECT_EQ(chart->MarkerPoints[0].X, old0.X);  // only heights move
    QTest::mouseRelease(m, Qt::LeftButton, {}, QPoint(2, 2));
}

TEST_F(MGraphTest, WithoutDragSetsValuesOnlyTheReleaseSetsThePoint)
{
    chart->DragSetsValues = false;
    TCir* m = chart->Marker(3);
    const TGraphPoint before = chart->MarkerPoints[3];
    QTest::mousePress(m, Qt::LeftButton, {}, QPoint(2, 2));
    const QPoint target = PixelOf(5.5, 2.355);
    DragTo(m, target);
    EXPECT_EQ(chart->MarkerPoints[3].Y, before.Y);
    EXPECT_EQ(m->geometry().center(), target);
    // With Ctrl held the release moves only this marker.
    QTest::mouseRelease(m, Qt::LeftButton, Qt::ControlModifier, m->mapFromParent(target));
    EXPECT_NEAR(chart->MarkerPoints[3].Y, 2.355, 1.5 / chart->YScale);
    EXPECT_DOUBLE_EQ(chart->MarkerPoints[2].Y, 2.377);
}

TEST_F(MGraphTest, MarkerCannotLeaveTheChart)
{
    chart->DragSetsValues = false;
    TCir* m = chart->Marker(0);
    const QPoint start = m->pos();
    QTest::mousePress(m, Qt::LeftButton, {}, QPoint(2, 2));
    DragTo(m, QPoint(-20, start.y() + 10));
    EXPECT_EQ(m->x(), start.x());  // x kept, y followed
    DragTo(m, QPoint(start.x() + 12, chart->height() + 30));
    EXPECT_NE(m->x(), start.x());
    EXPECT_LE(m->y() + m->height(), chart->height());
    QTest::mouseRelease(m, Qt::LeftButton, {}, QPoint(2, 2));
    for (const TGraphPoint& p : chart->MarkerPoints)
        ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
}

TEST_F(MGraphTest, ChartMouseEventsReachTheCaller)
{
    QSignalSpy downs(chart.get(), &TMGraph::MouseDown);
    QSignalSpy clicks(chart.get(), &TMGraph::Click);
    QSignalSpy doubles(chart.get(), &TMGraph::DblClick);
    QTest::mousePress(chart.get(), Qt::RightButton, {}, QPoint(100, 60));
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(downs.at(0).at(2).toInt(), 100);
    QTest::mouseRelease(chart.get(), Qt::RightButton, {}, QPoint(100, 60));
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseClick(chart.get(), Qt::LeftButton, {}, QPoint(100, 60));
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseDClick(chart.get(), Qt::LeftButton, {}, QPoint(100, 60));
    EXPECT_EQ(doubles.count(), 1);
    // PixelToX/Y read the value under the mouse.
    const QPoint p = PixelOf(5.0, 2.35);
    EXPECT_NEAR(chart->PixelToX(p.x()), 5.0, 1.0 / chart->XScale);
    EXPECT_NEAR(chart->PixelToY(p.y()), 2.35, 1.0 / chart->YScale);
}

// Drawing onto a page: inside the rectangle only, in the band colour, and the
// results are those of the chart's own picture.
TEST_F(MGraphTest, DrawsOntoAnyPainterInsideItsRectangle)
{
    const double first = chart->BandFirstX, last = chart->BandLastX;
    QImage page(800, 600, QImage::Format_RGB32);
    page.fill(Qt::blue);
    const QRect r(100, 150, 400, 300);
    {
        QPainter p(&page);
        QFont font("IPAGothic");
        font.setPixelSize(14);
        p.setFont(font);
        QPen pen(Qt::red);
        pen.setWidth(3);
        p.setPen(pen);
        chart->CalcScale(p, r);
        chart->DrawGraph(p, r);
        EXPECT_EQ(p.pen().color(), QColor(Qt::red));  // the page's pen comes back
    }
    EXPECT_DOUBLE_EQ(chart->BandFirstX, first);
    EXPECT_DOUBLE_EQ(chart->BandLastX, last);
    EXPECT_EQ(page.pixelColor(99, 300), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(300, 149), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(500, 300), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(300, 450), QColor(Qt::blue));
    int yellow = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            yellow += page.pixelColor(x, y) == QColor(255, 255, 0);
    EXPECT_GT(yellow, 1000);
}

// A y label on a line just under the chart's top edge is drawn whole: its
// ink is as tall as the same text drawn alone.
TEST_F(MGraphTest, ALabelNearTheTopIsDrawnWhole)
{
    QFont font("IPAGothic");
    font.setPixelSize(14);
    const auto inkRows = [](const QImage& image, const QRect& area) {
        int rows = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            bool ink = false;
            for (int x = area.left(); x <= area.right() && !ink; ++x)
                ink = qGray(image.pixel(x, y)) < 128;
            rows += ink;
        }
        return rows;
    };
    QImage alone(100, 60, QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
        QPainter p(&alone);
        p.setFont(font);
        p.drawText(QRect(0, 0, 100, 60), Qt::AlignCenter, "10");
    }
    const int whole = inkRows(alone, alone.rect());
    ASSERT_GT(whole, 5);

    QImage page(500, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    const QRect r(50, 50, 400, 300);
    chart->ManualYAxis = true;
    chart->ManualYMin = 0;
    chart->ManualYMax = 10.05;  // the line of 10 lies a pixel or two under the top
    {
        QPainter p(&page);
        p.setFont(font);
        chart->CalcScale(p, r);
        chart->DrawGraph(p, r);
    }
    const QFontMetrics fm(font);
    const QRect labels(r.left(), r.top(), ChartFrameFor(fm, r).LabelWidth - 1, fm.height());
    EXPECT_EQ(inkRows(page, labels), whole);
}

TEST_F(MGraphTest, DegenerateChartsDrawWithoutCurve)
{
    // One x for every marker, a flat y range and a regression that cannot be
    // fitted: the chart still draws, markers stay finite.
    FillChart(*chart, {{5, 2}, {5, 2}, {5, 2}});
    chart->SmoothCurve = true;
    chart->CalcScale();
    EXPECT_EQ(chart->YScale, 0);
    chart->DrawGraph();
    EXPECT_EQ(chart->BandFirstX, 0);
    EXPECT_EQ(chart->PixelToY(10), chart->YMin);
    TCir* m = chart->Marker(0);
    QTest::mousePress(m, Qt::LeftButton, {}, QPoint(2, 2));
    DragTo(m, QPoint(150, 50));
    QTest::mouseRelease(m, Qt::LeftButton, {}, m->mapFromParent(QPoint(150, 50)));
    EXPECT_TRUE(std::isfinite(chart->MarkerPoints[0].Y));
}

int CountColour(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

TEST_F(MGraphTest, BandAndBracketOnlyWhereTheyMeanSomething)
{
    // A cyan band, apart from the yellow data points.
    WriteRegString("GraphColorMrs", "16776960");
    chart->DrawGraph();
    const QColor cyan(0, 255, 255), green(0, 128, 0);
    EXPECT_GT(CountColour(chart->Picture(), cyan), 1000);
    EXPECT_GT(CountColour(chart->Picture(), green), 100);

    // A band covering the whole fixed range is not drawn.
    chart->ManualYAxis = true;
    chart->ManualYMin = 2.36;
    chart->ManualYMax = 2.40;
    chart->BandLower = 2.30;
    chart->BandUpper = 2.50;
    chart->CalcScale();
    chart->DrawGraph();
    EXPECT_EQ(CountColour(chart->Picture(), cyan), 0);

    // A band the curve never enters: no bracket, and 0 to 0.
    chart->BandLower = 2.385;
    chart->BandUpper = 2.39;
    chart->DrawGraph();
    EXPECT_GT(CountColour(chart->Picture(), cyan), 100);
    EXPECT_EQ(CountColour(chart->Picture(), green), 0);
    EXPECT_EQ(chart->BandFirstX, 0);
    EXPECT_EQ(chart->BandLastX, 0);
}

// Saves pictures of typical charts for a person to look at, when
// MIXDESIGN_SHOTS names a folder.
TEST_F(MGraphTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("MIXDESIGN_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "MIXDESIGN_SHOTS not set";
    QDir().mkpath(dir);
    chart->resize(300, 220);
    chart->CalcScale();
    chart->DrawGraph();
    chart->grab().save(dir + "/mgraph_density_spline.png");
    // Magnified, to judge the labels pixel by pixel.
    const QPixmap shot = chart->grab();
    shot.scaled(shot.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(dir + "/mgraph_density_spline_x3.png");

    chart->SmoothCurve = true;
    chart->CalcScale();
    chart->DrawGraph();
    chart->grab().save(dir + "/mgraph_density_regression.png");

    FillChart(*chart, {{4.0, 6.1}, {4.5, 4.9}, {5.0, 3.9}, {5.5, 3.1}, {6.0, 2.6}});
    chart->BandLower = 3;
    chart->BandUpper = 5;
    chart->TargetLine = true;
    chart->TargetY = 4;
    chart->SmoothCurve = false;
    chart->CalcScale();
    chart->DrawGraph();
    chart->grab().save(dir + "/mgraph_voids_target.png");

    // As on a report page: a larger font and a wider pen.
    QImage page(460, 340, QImage::Format_RGB32);
    page.fill(Qt::lightGray);
    {
        QPainter p(&page);
        QFont font("IPAGothic");
        font.setPixelSize(16);
        p.setFont(font);
        p.setPen(QPen(Qt::black, 2));
        const QRect r(20, 20, 420, 300);
        chart->SmoothCurve = true;
        chart->CalcScale(p, r);
        chart->DrawGraph(p, r);
    }
    page.save(dir + "/mgraph_voids_page.png");

    // An S/F from a stability typed with zeros too many: a few lines, not a smudge.
    FillChart(*chart, {{4.0, 2.7}, {4.5, 1000000}, {5.0, 3.1}, {5.5, 2.9}});
    chart->BandLower = 0;
    chart->BandUpper = 0;
    chart->TargetLine = false;
    chart->SmoothCurve = false;
    chart->CalcScale();
    chart->DrawGraph();
    chart->grab().save(dir + "/mgraph_sf_slipped.png");
}

}  // namespace
