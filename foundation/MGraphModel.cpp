#include "foundation/MGraphModel.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QStringList>

#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "platform/Errors.h"

namespace {

constexpr double kNoUpper = 1e12;
constexpr double kNoLower = -1e12;
// Pixel coordinates are kept well inside what a painter can rasterise.
constexpr int kPixelLimit = 1000000;
// More grid lines than a chart has pixel rows serve nobody.
constexpr int kMaxTicks = 1000;

int ClampPixel(int64_t v)
{
    return int(std::clamp<int64_t>(v, -kPixelLimit, kPixelLimit));
}

struct Vec {
    double x = 0, y = 0;
};
Vec operator+(Vec a, Vec b)
{
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b)
{
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(double k, Vec a)
{
    return {k * a.x, k * a.y};
}
double Length(Vec a)
{
    return std::hypot(a.x, a.y);
}

// Direction of v; none at all for a vector of zero length, so that two
// coincident markers leave the segment straight instead of dividing 0 by 0.
Vec Unit(Vec v)
{
    const double len = Length(v);
    if (len == 0 || !std::isfinite(len))
        return {};
    return {v.x / len, v.y / len};
}

bool HasRepeatedX(std::span<const TGraphPoint> points, int count)
{
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (points[i].X == points[j].X)
                return true;
    return false;
}

// Decimal text of a fixed-point value (ten-thousandths) with the given
// decimals; tick values are multiples of their step, so nothing is lost.
QString FixedText(int64_t value4, int decimals)
{
    const bool negative = value4 < 0;
    const int64_t mag = negative ? -value4 : value4;
    QString text = QString::number(mag / 10000);
    if (decimals > 0) {
        const QString frac = QString::number(mag % 10000).rightJustified(4, '0');
        text += "." + frac.left(decimals);
    }
    return negative ? "-" + text : text;
}

}  // namespace

int TMGraphModel::Count() const
{
    return std::clamp<int32_t>(PointCount, 0, kMaxPoints);
}

void TMGraphModel::CalcScale(const ChartFrame& frame)
{
    const int n = Count();
    std::optional<double> smallestX, largestX, lowest, highest;
    for (int i = 0; i < n; ++i) {
        const double x = DataPoints[i].X;
        const double y = MarkerPoints[i].Y;
        smallestX = smallestX ? std::min(*smallestX, x) : x;
        largestX = largestX ? std::max(*largestX, x) : x;
        lowest = lowest ? std::min(*lowest, y) : y;
        highest = highest ? std::max(*highest, y) : y;
    }
    if (BandUpper < kNoUpper && (!highest || BandUpper > *highest))
        highest = BandUpper;
    if (BandLower > kNoLower && (!lowest || BandLower < *lowest))
        lowest = BandLower;

    XMin = smallestX.value_or(0) - 0.2;
    XMax = largestX.value_or(0) + 0.2;
    XScale = (frame.Width() - frame.LabelWidth) / (XMax - XMin);
    if (!std::isfinite(XScale))
        XScale = 0;

    if (ManualYAxis) {
        YMax = ManualYMax;
        YMin = ManualYMin;
    } else {
        const double high = highest.value_or(0);
        const double low = lowest.value_or(0);
        const double span = lowest ? high - low : 0;
        YMax = RoundDigits(2, high + span);
        YMin = RoundDigits(2, low - span);
        if (YMin < 0)
            YMin = 0;
    }
    YScale = (YMax != YMin) ? (frame.Height() - frame.TextHeight) / (YMax - YMin) : 0;
    if (!std::isfinite(YScale))
        YScale = 0;
}

int TMGraphModel::XToPixel(const ChartFrame& frame, double x) const
{
    return ClampPixel(int64_t(frame.PlotLeft()) + TruncToInt((x - XMin) * XScale));
}

int TMGraphModel::YToPixel(const ChartFrame& frame, double y) const
{
    return ClampPixel(int64_t(frame.Bottom) - TruncToInt((y - YMin) * YScale) - frame.TextHeight);
}

double TMGraphModel::PixelToX(int px, int labelWidth) const
{
    if (XScale == 0)
        return XMin;
    return (px - labelWidth) / XScale + XMin;
}

double TMGraphModel::PixelToY(int py, int chartHeight, int textHeight) const
{
    if (YScale == 0)
        return YMin;
    return double(chartHeight - py - textHeight) / YScale + YMin;
}

CurveMode TMGraphModel::Mode() const
{
    if (!SmoothCurve)
        return CurveMode::Spline;
    return ReadRegString("MrsLineIsRag2") == "true" ? CurveMode::Interpolation : CurveMode::Regression;
}

namespace {

void SampleSpline(std::span<const TGraphPoint> markers, int n, SampledCurve& curve)
{
    // y is divided by 100 so that the tangents weigh x and y alike.
    std::vector<Vec> p(n + 3);
    for (int i = 1; i <= n; ++i)
        p[i] = {markers[i - 1].X, markers[i - 1].Y / 100};
    p[0] = p[1];
    p[n + 1] = p[n];
    curve.Start = {markers[0].X, markers[0].Y};
    curve.Samples.reserve(100 * n);
    for (int i = 1; i <= n; ++i) {
        const Vec b0 = p[i], b3 = p[i + 1];
        const double l = 0.3 * Length(b3 - b0);
        const Vec b1 = b0 + l * Unit(p[i + 1] - p[i - 1]);
        const Vec b2 = b3 + l * Unit(p[i] - p[i + 2]);
        for (int j = 1; j <= 100; ++j) {
            const double t = j / 100.0, u = 1 - t;
            const Vec b = (u * u * u) * b0 + (3 * t * u * u) * b1 + (3 * t * t * u) * b2 + (t * t * t) * b3;
            curve.Samples.push_back({b.x, b.y * 100});
        }
    }
}

// The x values of the regression and interpolation curves, counted in
// hundredths from the first marker's x to the last one's.
bool SampleRange(std::span<const TGraphPoint> markers, int n, int64_t& first, int64_t& last)
{
    try {
        first = std::llround(RoundDigits(2, markers[0].X) * 100);
        last = std::llround(RoundDigits(2, markers[n - 1].X) * 100);
    } catch (const EConvertError&) {
        return false;
    }
    return true;
}

}  // namespace

SampledCurve TMGraphModel::SampleCurve()
{
    SampledCurve curve;
    curve.Mode = Mode();
    if (BandLower > BandUpper)
        std::swap(BandLower, BandUpper);
    BandFirstX = 0;
    BandLastX = 0;

    const int n = Count();
    // A single point makes no curve.
    if (n >= 2) {
        switch (curve.Mode) {
        case CurveMode::Spline: SampleSpline(MarkerPoints, n, curve); break;
        case CurveMode::Regression: {
            if (MarkerPoints[0].X == 0)
                MarkerPoints[0].X = DataPoints[0].X;
            if (MarkerPoints[n - 1].X == 0)
                MarkerPoints[n - 1].X = DataPoints[n - 1].X;
            double xs[kMaxPoints], ys[kMaxPoints];
            for (int i = 0; i < n; ++i) {
                xs[i] = MarkerPoints[i].X;
                ys[i] = MarkerPoints[i].Y;
            }
            FitCoefficients c{};
            int64_t first = 0, last = 0;
            // A singular fit draws no curve.
            if (FitCurve(n, std::span(xs, n), std::span(ys, n), CurveKind, c) != 0 ||
                !SampleRange(MarkerPoints, n, first, last))
                break;
            for (int64_t k = first; k <= last && int(curve.Samples.size()) < kMaxSamples; ++k) {
                const double x = k / 100.0;
                const double y = FitCurveValue(CurveKind, c, x);
                if (std::isfinite(y))
                    curve.Samples.push_back({x, y});
            }
            break;
        }
        case CurveMode::Interpolation: {
            int64_t first = 0, last = 0;
            if (HasRepeatedX(MarkerPoints, n) || !SampleRange(MarkerPoints, n, first, last))
                break;
            int64_t markerX1000[kMaxPoints];
            for (int i = 0; i < n; ++i) {
                try {
                    markerX1000[i] = std::llround(RoundDigits(3, MarkerPoints[i].X) * 1000);
                } catch (const EConvertError&) {
                    return curve;
                }
            }
            for (int64_t k = first; k <= last && int(curve.Samples.size()) < kMaxSamples; ++k) {
                const double x = k / 100.0;
                std::optional<double> y;
                for (int i = 0; i < n && !y; ++i)
                    if (markerX1000[i] == k * 10)
                        y = MarkerPoints[i].Y;
                if (!y)
                    y = LagrangeValue(MarkerPoints, n, x);
                if (y)
                    curve.Samples.push_back({x, *y});
            }
            break;
        }
        }
    }

    for (const CurveSample& s : curve.Samples) {
        if (BandLower < s.Y && s.Y < BandUpper) {
            if (!curve.BandFound)
                BandFirstX = s.X;
            curve.BandFound = true;
            BandLastX = s.X;
        }
    }
    if (TargetLine) {
        // A curve that starts at or below the target never reaches it (the
        // regression curve counts its first two samples as its start).
        const size_t startSamples = curve.Mode == CurveMode::Regression ? 2 : 1;
        for (size_t i = 0; i < curve.Samples.size(); ++i) {
            if (curve.Samples[i].Y <= TargetY) {
                if (i >= startSamples)
                    curve.TargetCrossingX = curve.Samples[i].X;
                break;
            }
        }
    }
    return curve;
}

int64_t TMGraphModel::TickStep4(int64_t range4)
{
    struct Step {
        int64_t from, step;
    };
    static constexpr Step steps[] = {
        {1000000, 200000}, {500000, 100000}, {250000, 50000}, {100000, 20000}, {50000, 10000},
        {25000, 5000},     {10000, 2000},    {5000, 1000},    {2000, 500},     {1000, 200},
    };
    // Past the table the steps go on 1, 2, 5 apart, each used from five of
    // it, so that a slipped value (a stability typed with three zeros too
    // many) still gets a handful of lines instead of a smudge of them.
    if (range4 >= 2500000) {
        int64_t step = 500000;
        for (int64_t decade = 1000000; decade <= INT64_MAX / 50; decade *= 10)
            for (const int64_t m : {1, 2, 5})
                if (range4 / 5 >= m * decade)
                    step = m * decade;
        return step;
    }
    for (const Step& s : steps)
        if (range4 >= s.from)
            return s.step;
    return 100;
}

std::vector<YTick> TMGraphModel::YTicks() const
{
    std::vector<YTick> ticks;
    if (!std::isfinite(YMin) || !std::isfinite(YMax) || std::fabs(YMin) > 1e12 || std::fabs(YMax) > 1e12)
        return ticks;
    const int64_t low = std::llround(YMin * 10000);
    const int64_t high = std::llround(YMax * 10000);
    const int64_t range = high - low;
    const int64_t step = TickStep4(range);
    const int decimals = step >= 10000 ? 0 : range >= 10000 ? 1 : 2;
    // The first multiple of the step at or above YMin.
    int64_t v = low >= 0 ? (low + step - 1) / step * step : -((-low) / step * step);
    for (; v < high && int(ticks.size()) < kMaxTicks; v += step)
        ticks.push_back({v, v < 0 ? QString() : FixedText(v, decimals)});
    return ticks;
}

std::vector<bool> LabelsKeptApart(std::span<const double> centres, std::span<const double> widths, double space)
{
    std::vector<bool> kept(centres.size(), false);
    bool any = false;
    double lastRight = 0;
    for (size_t i = 0; i < centres.size() && i < widths.size(); ++i) {
        const double left = centres[i] - widths[i] / 2;
        if (any && left - lastRight <= space)
            continue;
        kept[i] = true;
        any = true;
        lastRight = left + widths[i];
    }
    return kept;
}

int ChartLabelGap(int textHeight)
{
    return std::max(1, textHeight / 6);
}

ChartAxes TMGraphModel::LayoutAxes(const ChartFrame& f, const std::function<int(const QString&)>& textWidth) const
{
    ChartAxes axes;
    const int th = f.TextHeight;
    // The y labels keep a little air from the axis line they name and from
    // the margin's left edge, where the next chart's frame may stand.
    const int gap = ChartLabelGap(th);
    const int64_t bottom4 = std::llround(YMin * 10000);
    for (const YTick& t : YTicks()) {
        const int row = YToPixel(f, t.Value4 / 10000.0);
        axes.Rows.push_back(row);
        if (t.Label.isEmpty())
            continue;
        // The label at the bottom sits above the line, clear of the x labels;
        // one on a line near the top stays whole inside the chart.
        const int top = t.Value4 == bottom4 ? row - th : std::max(f.Top, row - th / 2);
        const int w = textWidth(t.Label);
        // A label wider than the margin leaves between its air, or one that
        // would touch the label under it, is left out; its grid line stays.
        if (w + 2 * gap > f.LabelWidth)
            continue;
        const QRect box(f.PlotLeft() - gap - w, top, w, th);
        if (!axes.YLabels.empty() && box.bottom() >= axes.YLabels.back().Box.top())
            continue;
        axes.YLabels.push_back({t.Label, box});
    }
    // The x labels stand at least a character apart, else one is left out.
    std::vector<double> centres, widths;
    std::vector<QRect> boxes;
    QStringList labels;
    for (int i = 0; i < Count(); ++i) {
        const int col = XToPixel(f, DataPoints[i].X);
        axes.Columns.push_back(col);
        labels << XLabel(DataPoints[i].X);
        const int w = textWidth(labels.back());
        boxes.emplace_back(col - w / 2, f.Bottom - th, w, th);
        centres.push_back(boxes.back().left() + w / 2.0);
        widths.push_back(w);
    }
    const std::vector<bool> kept = LabelsKeptApart(centres, widths, textWidth(QStringLiteral("0")));
    for (size_t i = 0; i < kept.size(); ++i)
        if (kept[i])
            axes.XLabels.push_back({labels[qsizetype(i)], boxes[i]});
    return axes;
}

void TMGraphModel::FitDataToMarkerCurve()
{
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (const auto y = LagrangeValue(MarkerPoints, n, DataPoints[i].X))
            DataPoints[i].Y = *y;
}

void TMGraphModel::FitMarkersToDataCurve()
{
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (const auto y = LagrangeValue(DataPoints, n, MarkerPoints[i].X))
            MarkerPoints[i].Y = *y;
}

TGraphPoint TMGraphModel::PointAtPixel(int cx, int cy, int chartHeight, const ChartFrame& ownFrame,
                                       bool snapXToTenth) const
{
    const double x = PixelToX(cx, ownFrame.LabelWidth);
    const double y = PixelToY(cy, chartHeight, ownFrame.TextHeight);
    return {RoundDigits(snapXToTenth ? 1 : 2, x), RoundDigits(3, y)};
}

QString TMGraphModel::XLabel(double x)
{
    return FormatC("%1.1f", x);
}

QString TMGraphModel::CrossingLabel(double x)
{
    return FormatFloat("0.0", x);
}

std::optional<double> LagrangeValue(std::span<const TGraphPoint> points, int count, double x)
{
    count = std::clamp<int>(count, 0, int(points.size()));
    for (int i = 0; i < count; ++i)
        if (points[i].X == x)
            return points[i].Y;
    if (HasRepeatedX(points, count))
        return std::nullopt;
    double l = 1, sum = 0;
    for (int i = 0; i < count; ++i) {
        double w = 1;
        for (int j = 0; j < count; ++j)
            if (j != i)
                w *= points[i].X - points[j].X;
        l *= x - points[i].X;
        sum += points[i].Y / (w * (x - points[i].X));
    }
    const double value = l * sum;
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

QColor ColorFromInteger(int64_t value)
{
    const auto v = uint32_t(value);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QColor GraphColorMrs()
{
    bool ok = false;
    const qlonglong v = ReadRegString("GraphColorMrs").trimmed().toLongLong(&ok);
    return ColorFromInteger(ok && v >= INT32_MIN && v <= INT32_MAX ? v : 0);
}

ChartFrame ChartFrameFor(const QFontMetrics& fm, const QRect& rect)
{
    // The y label margin holds four digits and the air on either side of them.
    return ChartFrame{rect.left(),
                      rect.top(),
                      rect.left() + rect.width(),
                      rect.top() + rect.height(),
                      fm.horizontalAdvance("0000") + 2 * ChartLabelGap(fm.height()),
                      fm.height()};
}

void CalcScaleFor(TMGraphModel& chart, QPainter& canvas, const QRect& rect)
{
    chart.CalcScale(ChartFrameFor(QFontMetrics(canvas.font(), canvas.device()), rect));
}

void PaintChart(TMGraphModel& m, QPainter& p, const QRect& rect)
{
    const QFontMetrics fm(p.font(), p.device());
    const ChartFrame f = ChartFrameFor(fm, rect);
    const SampledCurve curve = m.SampleCurve();
    const int th = f.TextHeight;

    p.save();
    p.setClipRect(rect, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen = p.pen();
    pen.setColor(Qt::black);
    pen.setStyle(Qt::SolidLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const int plotRight = f.PlotRight() - 1;

    // 1. Ground and frame.
    p.fillRect(rect, Qt::white);
    p.drawLine(f.PlotLeft(), f.PlotTop(), f.PlotLeft(), f.PlotBottom());
    p.drawLine(f.PlotLeft(), f.PlotBottom(), plotRight, f.PlotBottom());
    p.drawLine(plotRight, f.PlotBottom(), plotRight, f.PlotTop());
    p.drawLine(plotRight, f.PlotTop(), f.PlotLeft(), f.PlotTop());

    // 2. The acceptance band, drawn only when it leaves part of the range free.
    {
        const double upper = std::min(m.BandUpper, m.YMax);
        const double lower = std::max(m.BandLower, m.YMin);
        if ((upper < m.YMax || lower > m.YMin) && lower < upper) {
            const int top = m.YToPixel(f, upper);
            const int bottom = m.YToPixel(f, lower);
            p.setBrush(GraphColorMrs());
            p.drawRect(f.PlotLeft(), top, f.PlotRight() - f.PlotLeft() - 1, bottom - top);
            p.setBrush(Qt::NoBrush);
        }
    }

    // 3. Axes: y grid lines with their labels, x lines at the data points.
    QPen gridPen = pen;
    gridPen.setStyle(Qt::DotLine);
    const ChartAxes axes = m.LayoutAxes(f, [&](const QString& text) { return fm.horizontalAdvance(text); });
    p.setPen(gridPen);
    for (const int row : axes.Rows)
        p.drawLine(f.PlotLeft(), row, plotRight, row);
    for (const int col : axes.Columns)
        p.drawLine(col, f.PlotBottom(), col, f.PlotTop());
    p.setPen(pen);
    for (const AxisLabel& label : axes.YLabels)
        p.drawText(label.Box, Qt::AlignRight | Qt::AlignVCenter, label.Text);
    for (const AxisLabel& label : axes.XLabels)
        p.drawText(label.Box, Qt::AlignHCenter | Qt::AlignBottom, label.Text);

    // 4. The curve; with a zero scale its pixels mean nothing and it is left out.
    const bool scaled = m.XScale != 0 && m.YScale != 0;
    if (scaled && !curve.Samples.empty()) {
        auto pixel = [&](const CurveSample& s) { return QPoint(m.XToPixel(f, s.X), m.YToPixel(f, s.Y)); };
        if (curve.Mode == CurveMode::Regression) {
            // A sample outside the chart's height is not joined, so that the
            // curve is cut off above and below.
            QPoint prev = pixel(curve.Samples.front());
            for (size_t i = 1; i < curve.Samples.size(); ++i) {
                const QPoint q = pixel(curve.Samples[i]);
                if (q.y() > f.Top && q.y() < f.Bottom)
                    p.drawLine(prev, q);
                prev = q;
            }
        } else {
            QPolygon line;
            line.reserve(int(curve.Samples.size()) + 1);
            if (curve.Mode == CurveMode::Spline)
                line << pixel(curve.Start);
            for (const CurveSample& s : curve.Samples)
                line << pixel(s);
            p.drawPolyline(line);
        }
    }

    // Target line: across to the crossing, down to the axis, and the
    // crossing's value at the end of a short stroke.
    if (scaled && m.TargetLine && curve.TargetCrossingX) {
        QPen wide = pen;
        wide.setWidth(std::max(1, pen.width()) * 2);
        p.setPen(wide);
        const int row = m.YToPixel(f, m.TargetY);
        const int col = m.XToPixel(f, *curve.TargetCrossingX);
        const QPoint strokeEnd(col - f.LabelWidth / 4, f.PlotBottom() - th / 2);
        p.drawPolyline(QPolygon{QPoint(f.PlotLeft(), row), QPoint(col, row), QPoint(col, f.PlotBottom()), strokeEnd});
        const QString text = m.CrossingLabel(*curve.TargetCrossingX);
        const int w = fm.horizontalAdvance(text);
        const QRect box(strokeEnd.x() - w, strokeEnd.y() - th, w, th);
        // The value stands inside the plot: on a ground of its own, with a
        // little air, rather than on the grid lines it crosses.
        const int air = ChartLabelGap(th);
        p.fillRect(box.adjusted(-air, 0, air, 0), Qt::white);
        p.drawText(box, Qt::AlignRight | Qt::AlignBottom, text);
        p.setPen(pen);
    }

    // The range of x inside the band, as a bracket over the plot.
    if (scaled && curve.BandFound) {
        const int x1 = m.XToPixel(f, m.BandFirstX);
        const int x2 = m.XToPixel(f, m.BandLastX);
        QPen bracket = pen;
        if (curve.Mode == CurveMode::Spline)
            bracket.setColor(QColor(0, 128, 0));
        p.setPen(bracket);
        p.drawPolyline(QPolygon{QPoint(x1, f.PlotBottom()), QPoint(x1, f.PlotTop()), QPoint(x2, f.PlotTop()),
                                QPoint(x2, f.PlotBottom())});
        p.setPen(pen);
    }

    // Measured points.
    const int r = qRound(fm.horizontalAdvance("0") / 2.0);
    p.setBrush(curve.Mode == CurveMode::Spline ? QColor(Qt::yellow) : QColor(Qt::white));
    for (int i = 0; i < m.Count(); ++i) {
        const int x = m.XToPixel(f, m.DataPoints[i].X);
        const int y = m.YToPixel(f, m.DataPoints[i].Y);
        p.drawEllipse(QRect(x - r, y - r, 2 * r, 2 * r));
    }
    p.restore();
}
