#include "design/Saitenkaryo.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "data/DataEntrySequence.h"
#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "platform/Canvas.h"
#include "platform/Errors.h"

TSaitenkaryo* Saitenkaryo = nullptr;

namespace {

const double kLogTop = std::log10(150.0) - 1;

// Delphi's Round: halves to even.
int RoundEven(double v)
{
    return TruncToInt(std::nearbyint(v));
}

QString Fixed1(double v)
{
    return FormatCStored(QStringLiteral("%1.1f"), v);
}

struct Plot {
    int left, right, top, bottom;
    int X(double x) const { return right == left ? 0 : RoundEven(right - (1 - x) * (right - left)); }
    int Y(double y) const { return RoundEven(bottom - y * (bottom - top)); }
};

// The labels of the axes, put in the order of each axis: a label that would
// touch one put before it, or reach out of the chart's rectangle, is left out
// (its grid line is drawn all the same), so close ticks never print their
// numbers into one another.
class AxisLabels {
public:
    AxisLabels(TCanvas& canvas, const QRect& area) : canvas_(canvas), area_(area) {}
    void Put(int x, int y, const QString& text)
    {
        const QRect cell(x, y, canvas_.TextWidth(text), canvas_.TextHeight(text));
        // Side by side a space's width apart, so that "9" and "10" never
        // read as "910".
        const int gap = canvas_.TextWidth(QStringLiteral(" "));
        if (!area_.contains(cell))
            return;
        for (const QRect& other : put_)
            if ((other.top() == cell.top() ? other.adjusted(-gap, 0, gap, 0) : other).intersects(cell))
                return;
        canvas_.TextOut(x, y, text);
        put_.push_back(cell);
    }

private:
    TCanvas& canvas_;
    const QRect area_;
    std::vector<QRect> put_;
};

// The dose read from a rising line at the design penetration, rounded as the
// adopted dose is; a line next to flat sends it beyond any number.
double DoseAtDesign(const GozaiRecord& r, const TenkaryoLine& line)
{
    const double q = (TSaitenkaryo::ChartY(StrToFloatDef0(r.SekkeiSinnyudo.Str())) - line.t) / line.o;
    return RoundDigits(1, line.Xmax * q);
}

// Whether the line's dose can be computed and kept whole in its field.
bool DoseFits(const GozaiRecord& r, const TenkaryoLine& line)
{
    try {
        const QString dose = Fixed1(DoseAtDesign(r, line));
        return AsStored<decltype(r.SaiyoTenkaRyo)>(dose) == dose;
    } catch (const EOutOfRange&) {
        return false;
    }
}

}  // namespace

double TSaitenkaryo::ChartY(double penetration)
{
    const double l = penetration > 0 ? std::log10(penetration) : 0;
    return (l - 1) / kLogTop;
}

int TSaitenkaryo::DoseScale(const GozaiRecord& r)
{
    int xmax = 0;
    for (int i = 0; i < 3; ++i)
        xmax = std::max(xmax, TruncToInt(StrToFloatDef0(r.TenkaRyo[i].Str()) * 1.33));
    return xmax < 10 ? 13 : xmax;
}

TenkaryoLine TSaitenkaryo::FitLine(const GozaiRecord& r)
{
    TenkaryoLine line;
    double dose[3], pen[3];
    for (int i = 0; i < 3; ++i) {
        dose[i] = StrToFloatDef0(r.TenkaRyo[i].Str());
        pen[i] = StrToFloatDef0(r.TenkaSinnyudo[i].Str());
        if (pen[i] > 0)
            ++line.Points;
    }
    line.Xmax = DoseScale(r);
    if (line.Points == 3) {
        // Sorted by dose, each penetration going with its dose.
        for (int a = 0; a < 2; ++a)
            for (int b = a + 1; b < 3; ++b)
                if (dose[b] < dose[a]) {
                    std::swap(dose[a], dose[b]);
                    std::swap(pen[a], pen[b]);
                }
    }
    for (int i = 0; i < 3; ++i) {
        line.x[i] = dose[i] / line.Xmax;
        line.y[i] = ChartY(pen[i]);
        line.has[i] = pen[i] > 0;
    }
    if (line.Points < 2)
        return line;
    // Three points: through the first and the midpoint of the other two;
    // two: through the two that have a penetration.
    int a = 0;
    double bx = (line.x[1] + line.x[2]) / 2, by = (line.y[1] + line.y[2]) / 2;
    if (line.Points == 2) {
        int b = -1;
        a = -1;
        for (int i = 0; i < 3; ++i)
            if (line.has[i])
                (a < 0 ? a : b) = i;
        bx = line.x[b];
        by = line.y[b];
    }
    if (line.x[a] == bx) {
        line.Fault = TenkaryoFault::OneDose;
        return line;
    }
    line.o = (line.y[a] - by) / (line.x[a] - bx);
    line.t = line.y[a] - line.o * line.x[a];
    line.Fitted = true;
    if (!(line.o > 0))
        line.Fault = TenkaryoFault::NoRise;
    else if (!(StrToFloatDef0(r.SekkeiSinnyudo.Str()) > 0))
        line.Fault = TenkaryoFault::NoDesignPenetration;
    else if (!DoseFits(r, line))
        line.Fault = TenkaryoFault::DoseOutOfRange;
    else
        line.Fault = TenkaryoFault::None;
    return line;
}

QString TSaitenkaryo::NoDoseReason(const TenkaryoLine& line)
{
    const QString tail = QString::fromUtf8("、添加量を求めることができません。");
    switch (line.Fault) {
    case TenkaryoFault::None: return QString();
    case TenkaryoFault::TooFewPoints: return QString::fromUtf8("針入度が２点以上入力されていないため") + tail;
    case TenkaryoFault::OneDose:
        return (line.Points == 2 ? QString::fromUtf8("針入度を入力した２点の添加量が同じため")
                                 : QString::fromUtf8("３点の添加量がすべて同じため")) +
               tail;
    case TenkaryoFault::NoRise: return QString::fromUtf8("添加量を増やしても針入度が大きくならないため") + tail;
    case TenkaryoFault::NoDesignPenetration: return QString::fromUtf8("設計針入度が入力されていないため") + tail;
    case TenkaryoFault::DoseOutOfRange:
        return QString::fromUtf8(
                   "添加量を増やしても針入度がほとんど変わらず、設計針入度での添加量が計算できる数値の範囲を"
                   "超えるため") +
               tail;
    }
    return QString();
}

double TSaitenkaryo::ResultDose(const GozaiRecord& r, const TenkaryoLine& line, bool useStored)
{
    if (!line.DoseFound())
        return 0;
    if (useStored)
        return StrToFloatDef0(r.SaiyoTenkaRyo.Str()) / line.Xmax;
    return StrToFloatDef0(FormatFloat(QStringLiteral("0.0"), DoseAtDesign(r, line))) / line.Xmax;
}

double TSaitenkaryo::StoreResult(GozaiRecord& r, const TenkaryoLine& line, bool useStored)
{
    // Read before the stored dose is emptied; a line that gives no dose
    // gives 0 without computing.
    const double q = ResultDose(r, line, useStored);
    r.ZeroTenkaSinnyudo.Clear();
    r.SaiyoTenkaRyo.Clear();
    if (line.Fitted) {
        try {
            const QString zero = FormatFloat(QStringLiteral("0"), RoundDigits(0, std::pow(10.0, kLogTop * line.t + 1)));
            if (AsStored<decltype(r.ZeroTenkaSinnyudo)>(zero) == zero)
                r.ZeroTenkaSinnyudo.Set(zero);
        } catch (const EOutOfRange&) {
            // A line that steep or flat meets dose 0 beyond any penetration.
        }
    }
    if (!line.DoseFound())
        return 0;
    r.SaiyoTenkaRyo.Set(Fixed1(line.Xmax * q));
    return q;
}

void TSaitenkaryo::DrawTenkaryoChart(TCanvas& canvas, const QRect& rect, int mode, bool useStored)
{
    DrawTenkaryoChart(Gozai->Data, canvas, rect, mode, useStored);
}

void TSaitenkaryo::DrawTenkaryoChart(GozaiRecord& r, TCanvas& canvas, const QRect& rect, int mode, bool useStored)
{
    if (mode != TenkaryoAxesOnly)
        StoreResult(r, FitLine(r), useStored);
    DrawTenkaryoChart(std::as_const(r), canvas, rect, mode, useStored);
}

void TSaitenkaryo::DrawTenkaryoChart(const GozaiRecord& r, TCanvas& canvas, const QRect& rect, int mode, bool useStored)
{
    const int L = rect.left(), T = rect.top(), R = rect.left() + rect.width(), B = rect.top() + rect.height();
    const double W = R - L, H = B - T;
    const Plot p{RoundEven(L + 0.1 * W), RoundEven(R - 0.05 * W), RoundEven(T + 0.1 * H), RoundEven(B - 0.15 * H)};
    const TenkaryoLine line = mode == TenkaryoAxesOnly ? TenkaryoLine() : FitLine(r);
    const int xmax = DoseScale(r);
    const TPen pen = canvas.Pen;
    const TBrush brush = canvas.Brush;

    if (mode == TenkaryoAll || mode == TenkaryoAxesOnly) {
        canvas.Brush.Style = bsClear;
        canvas.Rectangle(p.left, p.top, p.right + 1, p.bottom + 1);
        const int tx = RoundEven(L + 0.01 * W);
        const int th = canvas.TextHeight(QStringLiteral("0"));
        const char* titles[] = {"針", "入", "度"};
        const double heights[] = {0.8, 0.6, 0.4};
        for (int k = 0; k < 3; ++k)
            canvas.TextOut(tx, RoundEven(B - heights[k] * H), QString::fromUtf8(titles[k]));
        canvas.TextOut(tx, RoundEven(B - 0.99 * H), QStringLiteral("(1/10mm)"));
        const QString xTitle = QString::fromUtf8("添加量（質量部：旧アス１００質量部に対して）％");
        canvas.TextOut(L + (TruncToInt(W) - canvas.TextWidth(xTitle)) / 2, RoundEven(B - 0.08 * H), xTitle);
        // Up the penetration axis, whose steps close in on the log scale, then
        // along the doses, whose "0" would touch the "10" in a small chart.
        AxisLabels labels(canvas, rect);
        labels.Put(p.left - canvas.TextWidth(QStringLiteral("10 ")), p.bottom - th / 2, QStringLiteral("10"));
        canvas.Pen.Style = psDot;
        for (int n = 20; n <= 100; n += 10) {
            const int y = p.Y(ChartY(n));
            const QString label = QString::number(n);
            labels.Put(p.left - canvas.TextWidth(label + QLatin1Char(' ')), y - th / 2, label);
            canvas.MoveTo(p.left, y);
            canvas.LineTo(p.right, y);
        }
        labels.Put(p.left - canvas.TextWidth(QStringLiteral("0")) / 2, p.bottom + 2, QStringLiteral("0"));
        // One tick per whole dose; a dose typed far beyond any real one steps
        // the ticks by 2, 5, 10, ... instead, so the axis is drawn at once,
        // not one grid line per unit up to the dose.
        constexpr qint64 kMostTicks = 50;
        qint64 step = 1;
        for (qint64 decade = 1; (xmax - 1) / step > kMostTicks; decade *= 10)
            for (const int m : {1, 2, 5})
                if ((xmax - 1) / step > kMostTicks)
                    step = decade * m;
        for (qint64 n = step; n < xmax; n += step) {
            const int x = p.X(double(n) / xmax);
            const QString label = QString::number(n);
            labels.Put(x - canvas.TextWidth(label) / 2, p.bottom + 2, label);
            canvas.MoveTo(x, p.top);
            canvas.LineTo(x, p.bottom);
        }
        canvas.Pen = pen;
    }
    if (mode == TenkaryoAxesOnly) {
        canvas.Brush = brush;
        return;
    }

    const int radius = std::max(1, canvas.TextWidth(QStringLiteral("0")) / 2);
    auto circle = [&](double x, double y) {
        const int cx = p.X(x), cy = p.Y(y);
        canvas.Ellipse(cx - radius, cy - radius, cx + radius, cy + radius);
    };
    if (!line.DoseFound()) {
        // The measured points alone, to be looked at against the reason the
        // window gives.
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = canvas.Pen.Color;
        for (int i = 0; i < 3; ++i)
            if (line.has[i])
                circle(line.x[i], line.y[i]);
        canvas.Brush = brush;
        return;
    }

    const double q = ResultDose(r, line, useStored);
    const double o = line.o, t = line.t;

    // The line from its start to where it leaves the plot.
    double sx = 0, sy = t;
    if (line.Points == 2 && t <= 0) {
        sx = o > 0 ? -t / o : -t;
        sy = 0;
    }
    double ex, ey;
    if (o + t >= 1) {
        ex = o > 0 ? (1 - t) / o : 1 - t;
        ey = 1;
    } else {
        ex = 1;
        ey = o + t;
    }
    canvas.Pen.Style = psSolid;
    canvas.MoveTo(p.X(sx), p.Y(sy));
    canvas.LineTo(p.X(ex), p.Y(ey));

    // The dose at the design penetration.
    canvas.Pen.Color = clRed;
    canvas.MoveTo(p.X(q), p.top);
    canvas.LineTo(p.X(q), p.bottom);
    canvas.Pen = pen;

    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = canvas.Pen.Color;
    if (line.Points == 3) {
        for (int i = 0; i < 3; ++i)
            circle(line.x[i], line.y[i]);
    } else {
        circle(sx, sy);
        int second = -1, seen = 0;
        for (int i = 0; i < 3; ++i)
            if (line.has[i] && ++seen == 2)
                second = i;
        circle(line.x[second], line.y[second]);
        circle(q, ChartY(StrToFloatDef0(r.SekkeiSinnyudo.Str())));
    }

    // The dose label on a leader from the foot of the red line, on a white
    // ground: the grid's lines would run through its characters.
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clWhite;
    // A dose near the right end of the axis leans its label to the left, so
    // that the label is not cut at the chart's edge.
    const QString label = QString::fromUtf8("添加量") + Fixed1(line.Xmax * q) + QString::fromUtf8("％");
    const int width = canvas.TextWidth(label), ly = p.Y(0.1);
    int lx = p.X(q + 0.05), tx = lx;
    if (lx + width > R) {
        lx = p.X(q - 0.05);
        tx = lx - width;
    }
    tx = std::max(L, std::min(tx, R - width));
    canvas.MoveTo(p.X(q), p.Y(0));
    canvas.LineTo(lx, ly);
    canvas.MoveTo(std::min(lx, tx), ly);
    canvas.LineTo(std::max(lx, tx + width), ly);
    canvas.TextOut(tx, ly - 2 - canvas.TextHeight(label), label);
    canvas.Brush = brush;
}

void ClearTenkaryo(GozaiRecord& r)
{
    ClearRecyclingAdditiveInputs(r);
}

void ClearTenkaryo()
{
    ClearTenkaryo(Gozai->Data);
}
