#pragma once
#include <QColor>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "foundation/CurveFit.h"

class QFontMetrics;
class QPainter;

// The data and the arithmetic of the Marshall chart: its scale, axes, the
// curve through the markers sampled as a list of points, and the range of x
// over which the curve lies inside the acceptance band. The chart widget
// paints what this computes; the Marshall charts and the printed reports read
// the same results.

struct TGraphPoint {
    double X = 0;
    double Y = 0;
};

// A chart rectangle in device pixels (right and bottom exclusive, so the
// width is Right - Left) with the two text measures of the canvas's font
// that make the label margins.
struct ChartFrame {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int LabelWidth = 0;  // the margin of the y labels: "0000" and the air on either side
    int TextHeight = 0;  // height of "0": the margin of the x labels

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    int PlotLeft() const { return Left + LabelWidth; }
    int PlotRight() const { return Right; }
    int PlotTop() const { return Top; }
    int PlotBottom() const { return Bottom - TextHeight; }
};

enum class CurveMode {
    Spline,         // piecewise Bezier curve through the markers
    Regression,     // least-squares curve of CurveKind
    Interpolation,  // the polynomial through every marker
};

struct CurveSample {
    double X = 0;
    double Y = 0;
};

// One sampled curve. Samples are the points tested against the band and the
// target; the spline is drawn from Start through them, the other modes join
// consecutive samples.
struct SampledCurve {
    CurveMode Mode = CurveMode::Spline;
    std::vector<CurveSample> Samples;
    CurveSample Start;
    bool BandFound = false;
    std::optional<double> TargetCrossingX;
};

// A horizontal grid line of the y axis, its value counted in ten-thousandths.
struct YTick {
    int64_t Value4 = 0;
    QString Label;  // empty for a negative value
};

// A label of an axis: its text and the box it is drawn in, as wide as the
// text and as tall as a line of the font.
struct AxisLabel {
    QString Text;
    QRect Box;
};

// Which labels of a row, centred at `centres` (left to right) and `widths`
// wide, are drawn: each more than `space` (a character) clear of the last
// one drawn, from the first on; the others are left out, so that labels
// never run together into one number.
std::vector<bool> LabelsKeptApart(std::span<const double> centres, std::span<const double> widths, double space);

// The axes as they are drawn into a frame: the rows of the y grid lines, the
// columns of the grid lines at the data points and the labels that are
// drawn (the y labels right-aligned in their boxes, the x labels centred).
struct ChartAxes {
    std::vector<int> Rows;
    std::vector<int> Columns;
    std::vector<AxisLabel> YLabels;
    std::vector<AxisLabel> XLabels;
};

class TMGraphModel {
public:
    static constexpr int kMaxPoints = 10;
    static constexpr int kMaxSamples = 60001;

    int32_t PointCount = 0;
    std::array<TGraphPoint, kMaxPoints> DataPoints{};
    std::array<TGraphPoint, kMaxPoints> MarkerPoints{};
    // 1e12 and -1e12 mean no bound.
    double BandUpper = 0;
    double BandLower = 0;
    bool ManualYAxis = false;
    double ManualYMax = 0;
    double ManualYMin = 0;
    bool SmoothCurve = false;
    int32_t CurveKind = 2;
    bool DragSetsValues = false;
    bool TargetLine = false;
    double TargetY = 0;
    bool OverRange = true;  // kept for the callers; the drawing ignores it
    // Results of the last sampling: the first and last x at which the curve
    // lies strictly inside the band, both 0 when it never does.
    double BandFirstX = 0;
    double BandLastX = 0;
    // Scale of the last CalcScale.
    double XMin = 0;
    double XMax = 0;
    double YMin = 0;
    double YMax = 0;
    double XScale = 0;
    double YScale = 0;

    virtual ~TMGraphModel() = default;

    // The point count in use, kept to 0..10 whatever the field holds.
    int Count() const;

    // Throws EConvertError (from the rounding) for values too large to round.
    void CalcScale(const ChartFrame& frame);

    int XToPixel(const ChartFrame& frame, double x) const;
    int YToPixel(const ChartFrame& frame, double y) const;
    // Pixel of the chart's own canvas back to a value; with a zero scale the
    // axis minimum.
    double PixelToX(int px, int labelWidth) const;
    double PixelToY(int py, int chartHeight, int textHeight) const;

    // The curve mode: the settings value MrsLineIsRag2 picks interpolation.
    CurveMode Mode() const;
    // Samples the curve through the markers and sets BandFirstX and
    // BandLastX. A regression marker whose X is 0 (first and last only) takes
    // its data point's X; a band given upside down is turned over.
    SampledCurve SampleCurve();

    // Grid lines of the y axis between YMin and YMax (YMax excluded).
    std::vector<YTick> YTicks() const;
    // Tick step in ten-thousandths for a y range in ten-thousandths.
    static int64_t TickStep4(int64_t range4);
    // The axes drawn into frame with the scale of the last CalcScale; textWidth
    // measures a text in the canvas's font.
    ChartAxes LayoutAxes(const ChartFrame& frame, const std::function<int(const QString&)>& textWidth) const;

    // Each data Y onto the polynomial through the markers, and the reverse.
    // A point stays where it is when the polynomial does not exist.
    void FitDataToMarkerCurve();
    void FitMarkersToDataCurve();

    // The point of a marker whose centre is at (cx, cy) on the chart's own
    // canvas (chart origin at 0, 0). Throws EConvertError from the rounding.
    TGraphPoint PointAtPixel(int cx, int cy, int chartHeight, const ChartFrame& ownFrame, bool snapXToTenth) const;

    // Text of an x label ("%1.1f") and of the target crossing ("0.0").
    static QString XLabel(double x);
    static QString CrossingLabel(double x);
};

// The value at x of the polynomial through the first count points: the Y of a
// point whose X equals x, else the Lagrange form. Nothing when two of the
// points share an X or the value is not a finite number.
std::optional<double> LagrangeValue(std::span<const TGraphPoint> points, int count, double x);

// Brush of the acceptance band: the settings value GraphColorMrs as a colour
// integer (0x00BBGGRR), black when it is not an integer.
QColor GraphColorMrs();
// A colour integer of the settings (0x00BBGGRR) as a colour.
QColor ColorFromInteger(int64_t value);

// The air a y label keeps from the axis and from the margin's edge, for a
// font whose lines are textHeight high.
int ChartLabelGap(int textHeight);
// The chart frame of rect (device pixels) for a font's measures.
ChartFrame ChartFrameFor(const QFontMetrics& fm, const QRect& rect);
// Scale for drawing into rect with the painter's current font.
void CalcScaleFor(TMGraphModel& chart, QPainter& canvas, const QRect& rect);
// Draws the whole chart into rect of any painter (a window's picture, a report
// page) with the scale of the last CalcScale, in the painter's font and pen
// width; sets BandFirstX and BandLastX. The painter's state is restored.
void PaintChart(TMGraphModel& chart, QPainter& canvas, const QRect& rect);
