#include "foundation/GradingChart.h"

#include <QPolygon>
#include <cmath>
#include <vector>

#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/MGraphModel.h"
#include "foundation/StyleLine.h"
#include "platform/Printer.h"

namespace {

// The label under a sieve line: millimetres down to 1 mm, micrometres below.
QString SieveAxisLabel(int sieve)
{
    const double s = SieveSize(sieve);
    if (s > 1.0)
        return SieveName(sieve);
    return FormatFloat("0", s * 1000.0) + QString::fromUtf8("μ");
}

bool IsListedSieve(int32_t sieve)
{
    return sieve >= 1 && sieve <= 18;
}

// Colour numbers are written as decimal integers, or hexadecimal after "$".
bool ParseColorNumber(const QString& text, TColor& color)
{
    bool ok = false;
    qlonglong v = text.startsWith('$') ? text.mid(1).toLongLong(&ok, 16) : text.toLongLong(&ok, 10);
    if (!ok || v < INT32_MIN || v > UINT32_MAX)
        return false;
    color = TColor(uint32_t(v));
    return true;
}

}  // namespace

TColor GradingBandColor()
{
    TColor color = clYellow;
    const QString setting = ReadRegString("GraphColor");
    if (!setting.isEmpty() && ParseColorNumber(setting, color))
        return color;
    return clYellow;
}

void DrawGradingChart(const GradingChartPointArray& points, TCanvas& canvas, const QRect& rect, int overlay,
                      int printerPenWidth, double fontScale)
{
    const GradingChartPointArray p = points;
    canvas.Pen.Width = 1;
    const int fontSize = canvas.Font.Size();
    canvas.Font.SetSize(TruncToInt(fontSize * fontScale));

    if (overlay == 0)
        canvas.FillRect(rect);

    int n = 0;
    while (n < int(p.size()) && IsListedSieve(p[n].Sieve))
        ++n;
    if (n < 2) {
        canvas.Font.SetSize(fontSize);
        return;
    }
    const int first = p[0].Sieve;
    const int last = p[n - 1].Sieve;

    const TColor penColor = canvas.Pen.Color;
    canvas.Pen.Color = clBlack;
    const int rectRight = rect.left() + rect.width();
    const int rectBottom = rect.top() + rect.height();
    // The percent labels keep a little air from the frame they name.
    const int labelGap = ChartLabelGap(canvas.TextHeight("100"));
    const int left = rect.left() + canvas.TextWidth("100") + labelGap;
    const int right = rectRight - canvas.TextWidth(SieveAxisLabel(first)) / 2;
    const int textHeight = canvas.TextHeight("100");
    const int top = rect.top() + textHeight / 2;
    const int bottom = rectBottom - 2 * textHeight;
    if (overlay == 0)
        canvas.Rectangle(left, top, right, bottom);

    // Percent axis: labels every 10 %, grid lines inside.
    for (int g = 0; g <= 10; ++g) {
        const int y = top + (bottom - top) * g / 10;
        const QString label = QString::number(100 - 10 * g);
        canvas.TextOut(left - labelGap - canvas.TextWidth(label), y - canvas.TextHeight(label) / 2, label);
        if (g >= 1 && g <= 9) {
            canvas.MoveTo(left, y);
            canvas.LineTo(right, y);
        }
    }

    // Sieve axis: log of the opening, the finest listed sieve on the left.
    const double logLast = std::log10(SieveSize(last));
    const double span = std::log10(SieveSize(first)) - logLast;
    auto xOf = [&](int sieve) {
        const double s = SieveSize(sieve);
        if (s <= 0.0 || span == 0.0)  // no logarithm (the pan) or no axis: on the left edge
            return left;
        const double ls = std::log10(s) - logLast;
        return TruncToInt((1.0 - (span - ls) / span) * (right - left) + left);
    };
    for (int i = 1; i < n; ++i) {
        const int x = xOf(p[i].Sieve);
        canvas.MoveTo(x, top);
        canvas.LineTo(x, bottom);
    }
    // The finest sieve's label always sits on the lower of the two rows.
    const bool firstLower = n % 2 == 1;
    // Labels on one row run together where the coarse sieves crowd: they are
    // set smaller until each stands a character clear of the next on its row.
    auto crowded = [&] {
        const int gap = canvas.TextWidth("0");
        for (int i = 2; i < n; ++i) {
            const QString coarser = SieveAxisLabel(p[i - 2].Sieve), label = SieveAxisLabel(p[i].Sieve);
            const int coarserLeft = xOf(p[i - 2].Sieve) - canvas.TextWidth(coarser) / 2;
            const int right = xOf(p[i].Sieve) - canvas.TextWidth(label) / 2 + canvas.TextWidth(label);
            if (coarserLeft - right <= gap)
                return true;
        }
        return false;
    };
    const int axisSize = canvas.Font.Size();
    constexpr int kSmallestLabel = 6;
    while (canvas.Font.Size() > kSmallestLabel && crowded())
        canvas.Font.SetSize(canvas.Font.Size() - 1);
    // Still crowded at the smallest size, a row leaves out a label where it
    // would run into the coarser one beside it (their lines stay), keeping
    // the coarsest sieves' labels.
    std::vector<bool> shown(size_t(n), false);
    for (const bool lower : {false, true}) {
        std::vector<int> row;
        std::vector<double> centres, widths;
        for (int i = 0; i < n; ++i) {
            if (((i % 2 == 0) == firstLower) != lower)
                continue;
            row.push_back(i);
            // Coarse to fine is right to left: mirrored, the coarsest comes first.
            centres.push_back(-xOf(p[i].Sieve));
            widths.push_back(canvas.TextWidth(SieveAxisLabel(p[i].Sieve)));
        }
        const std::vector<bool> kept = LabelsKeptApart(centres, widths, canvas.TextWidth("0"));
        for (size_t k = 0; k < row.size(); ++k)
            shown[size_t(row[k])] = kept[k];
    }
    // Clear of the frame's bottom edge, which the upper row touches.
    const TBrushStyle brushStyle = canvas.Brush.Style;
    canvas.Brush.Style = bsClear;
    for (int i = 0; i < n; ++i) {
        if (!shown[size_t(i)])
            continue;
        const bool lowerRow = (i % 2 == 0) == firstLower;
        const QString label = SieveAxisLabel(p[i].Sieve);
        canvas.TextOut(xOf(p[i].Sieve) - canvas.TextWidth(label) / 2, lowerRow ? bottom + textHeight : bottom, label);
    }
    canvas.Brush.Style = brushStyle;
    canvas.Font.SetSize(axisSize);

    canvas.Pen.Color = penColor;
    const bool toPrinter = ReadRegString("toPrinter") == "TRUE";
    if (toPrinter)
        canvas.Pen.Width = printerPenWidth;

    // The band: out along the upper bounds, back along the lower bounds. A
    // curve of plain numbers gives each point twice.
    auto yOf = [&](double percent) { return TruncToInt((1.0 - percent / 100.0) * (bottom - top) + top); };
    QPolygon band;
    for (const GradingChartPoint& e : p) {
        const double u = RangeUpper(e.Text);
        if (u >= 0.0 && u <= 100.0)
            band << QPoint(xOf(e.Sieve), yOf(u));
    }
    for (auto it = p.rbegin(); it != p.rend(); ++it) {
        const double v = RangeLower(it->Text);
        if (v >= 0.0 && v <= 100.0)
            band << QPoint(xOf(it->Sieve), yOf(v));
    }

    canvas.Brush.Color = GradingBandColor();

    bool anyLower = false;
    for (const GradingChartPoint& e : p)
        anyLower = anyLower || RangeLower(e.Text) > 0.0;
    if (anyLower && band.size() >= 2) {
        int dpiX = Printer().Metrics().LogPixelsX;
        if (dpiX <= 0)
            dpiX = canvas.PixelsPerInchX();
        const double w = toPrinter ? StrToFloatLoose(ReadRegString("KikakuPenWidth")) : 1.0;
        TStyleLine line;
        line.Canvas = &canvas;
        line.SetWidth(std::max(1, TruncToInt(dpiX / 2.54 * w / 100.0)));

        auto drawSegments = [&](int segments, int style) {
            line.SetStyle(style);
            for (int i = 0; i < segments; ++i) {
                line.MoveTo(band[i].x(), band[i].y());
                line.LineTo(band[i + 1].x(), band[i + 1].y());
            }
        };
        const TPenStyle style = canvas.Pen.Style;
        if (style == psSolid || style == psDot) {
            canvas.Pen.Color = clWhite;
            canvas.Polygon(band);
            canvas.Pen.Color = clBlack;
            drawSegments(int(band.size()) - 1, style == psSolid ? 1 : 2);
        } else {
            drawSegments((int(band.size()) - 1) / 2, style == psDashDot ? 4 : 1);
        }
    }

    canvas.Brush.Color = clWhite;
    canvas.Font.SetSize(fontSize);
}

void DrawGradingPass(TCanvas& canvas, const QRect& rect, const std::array<QString, 19>* texts, TPenStyle style,
                     int overlay, int printerPenWidth)
{
    GradingChartPoints.fill(GradingChartPoint{});
    for (int i = 0; i < 18; ++i)
        GradingChartPoints[i] = GradingChartPoint{i + 1, texts ? (*texts)[i] : QString()};
    canvas.Pen.Style = style;
    DrawGradingChart(GradingChartPoints, canvas, rect, overlay, printerPenWidth, 1.0);
    canvas.Pen.Style = psSolid;
}
