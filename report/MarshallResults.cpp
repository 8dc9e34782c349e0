// Report item 11 "マーシャル試験結果（図表）": the results of the tested
// asphalt contents against the mixture standard, the six charts as the chart
// step left them, and the admissible asphalt-content ranges with the common
// range and the set asphalt content. Nothing is recomputed: the chart block
// of the record holds the points, markers, standards and ranges.
#include <QPainter>
#include <algorithm>
#include <array>

#include "data/Sokatuhyo.h"
#include "design/MarshallCharts.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/MGraphModel.h"
#include "foundation/PageRecorder.h"
#include "foundation/PrintCm.h"
#include "foundation/Trim.h"
#include "platform/Canvas.h"
#include "platform/Errors.h"
#include "report/DesignReport.h"
#include "report/MarshallCriteria.h"
#include "report/ReportHelpers.h"

using namespace Qt::StringLiterals;

namespace {

bool Setting(const char* name)
{
    return ReadRegString(QString::fromLatin1(name)) == "true"_L1;
}

TColor SettingColour(const char* name)
{
    return StrToIntLoose(ReadRegString(QString::fromLatin1(name)));
}

// The stored value of property `row` (1 TMD, 2 density ... 7 S/F) of a point.
QString PointValue(const MarshallChartPoint& p, int row)
{
    switch (row) {
    case 1: return p.MaxDensity.Str();
    case 2: return p.Density.Str();
    case 3: return p.AirVoids.Str();
    case 4: return p.Saturation.Str();
    case 5: return p.Stability.Str();
    case 6: return p.Flow.Str();
    case 7: return p.SF.Str();
    default: return {};
    }
}

}  // namespace

void TDesignReport::DrawMarshallResults(TPageRecorder& prev, int sectionNo, int tableNo, double X, double Y)
{
    const GozaiRecord& r = Record();
    const int n = MarshallLevelCount(r);
    const bool sfOut = SFLeftOut();
    SectionPainter p(prev, FontFace, LineWidthScale, X, Y);

    p.Text(sectionNo == 0 ? u" マーシャル試験結果"_s : QString::number(sectionNo) + u"） マーシャル試験結果"_s, 0, 0, 0,
           5, 0.4);
    p.Text(tableNo == 0 ? u" マーシャル試験結果一覧表"_s
                        : u"表－"_s + QString::number(tableNo) + u"  マーシャル試験結果一覧表"_s,
           1, 1, 1.2, 15, 1.6);

    const double column = 8.5 / n;
    p.Pen(10);
    p.Frame(1, 1.6, 15, 5.6);
    p.Pen(5);
    p.Line(1, 2.4, 15, 2.4);
    p.Line(6.5, 2.0, 15, 2.0);
    p.Line(4, 1.6, 4, 5.6);
    p.Line(6.5, 1.6, 6.5, 5.6);
    p.Pen(2);
    for (int i = 1; i <= 7; ++i)
        p.Line(1, 2.4 + 0.4 * i, 15, 2.4 + 0.4 * i);
    for (int k = 1; k < n; ++k)
        p.Line(6.5 + k * column, 2.0, 6.5 + k * column, 5.6);

    const QString labels[8] = {u"理論密度"_s,
                               u"実際密度"_s,
                               u"空隙率"_s,
                               u"飽和度"_s,
                               u"安定度"_s,
                               u"フロー値"_s,
                               sfOut ? QString() : u"Ｓ／Ｆ"_s,
                               QString()};
    const QString units[8] = {u"g/cm"_s, u"g/cm"_s, u"％"_s, u"％"_s, u"ｋＮ"_s, u"1/100cm"_s, QString(), QString()};
    for (int i = 1; i <= 8; ++i) {
        const double y1 = 2.0 + 0.4 * i, y2 = y1 + 0.4;
        p.Size(10);
        p.Text(labels[i - 1], 3, 1.1, y1, 3, y2);
        if (units[i - 1].isEmpty())
            continue;
        // Clear of the column's rules on either side.
        p.Fit(units[i - 1], 0.9);
        p.Text(units[i - 1], 1, 3, y1, 4, y2);
        if (i <= 2) {
            // Raised right after the unit's "m", not into it, and hanging
            // from just under the row's top line rather than touching it.
            const double unitEnd = 3.5 + TextWidthCm(p.Canvas(), units[i - 1]) / 2;
            p.Size(6);
            p.Text(u"3"_s, 0, unitEnd - kCellTextInsetCm, y1 + 0.03, 4, y1 + 0.23);
        }
    }
    p.Size(10);
    p.Text(u"項目"_s, 3, 1.5, 1.6, 3.5, 2.4);
    p.Text(u"基準値"_s, 3, 4.5, 1.6, 6, 2.4);
    p.Text(UsesRecycledAggregate(r) ? u"再生アスファルト量（％）"_s : u"アスファルト量（％）"_s, 1, 6.5, 1.6, 15, 2.0);
    for (int k = 0; k < n && k < kMarshallChartPoints; ++k)
        p.Text(TrimBlanks(r.MarshallChart.Points[k].AsphaltContent.Str()), 1, 6.5 + k * column, 2.0,
               6.5 + (k + 1) * column, 2.4);

    p.Text(u"-"_s, 1, 4, 2.4, 6.5, 2.8);
    for (int c = 0; c < kMarshallCharts; ++c) {
        if (c == 5 && sfOut)
            continue;
        const double y1 = 2.8 + 0.4 * c;
        p.Text(CriterionText(r.MarshallChart.Standards[c].Str(), c), 1, 4, y1, 6.5, y1 + 0.4);
    }
    for (int k = 0; k < n && k < kMarshallChartPoints; ++k) {
        const MarshallChartPoint& point = r.MarshallChart.Points[k];
        for (int row = 1; row <= 7; ++row) {
            if (row == 7 && sfOut)
                continue;
            // The values as the chart step shows them, corrections included.
            const QString value = row == 1 ? PointValue(point, row) : GridValue(r, row - 2, k);
            const double y1 = 2.0 + 0.4 * row;
            // As wide as the column leaves with a little air at either rule.
            p.Fit(value, std::min(1.0333, column - 0.1));
            p.Text(value, 1, 6.5 + k * column, y1, 6.5 + (k + 1) * column, y1 + 0.4);
        }
    }
    p.Size(10);

    if (n >= 3) {
        DrawMarshallCharts(prev, X + 0.5, Y + 6.6);
        DrawCommonRangeChart(prev, X, Y);
    } else {
        // Without charts the block moves up under the table; the chart
        // captions would only cover the table.
        DrawCommonRangeChart(prev, X, Y - 6.6, false);
    }
}

void TDesignReport::DrawMarshallCharts(TPageRecorder& prev, double X, double Y)
{
    const GozaiRecord& r = Record();
    const int n = MarshallLevelCount(r);
    SectionPainter p(prev, FontFace, LineWidthScale, 0, 0);
    TCanvas& c = p.Canvas();
    const int size = c.Font.Size();
    c.Font.SetSize(size - 2);
    c.Pen.Width = prev.CalcPenWidth(5);
    QPainter& painter = *c.Painter();
    painter.save();
    painter.setFont(c.Font.ToQFont());
    QPen pen(Qt::black);
    pen.setWidth(std::max(1, c.Pen.Width));
    painter.setPen(pen);
    TMGraphModel charts[kMarshallCharts];
    QRect rects[kMarshallCharts];
    std::array<TMGraphModel*, kMarshallCharts> printed{};
    for (int k = 0; k < kMarshallCharts; ++k) {
        if (k == 5 && SFLeftOut())
            continue;
        const double x = X + 5.0 * (k % 3), y = Y + 6.0 * (k / 3);
        rects[k] = p.PixelRect(x, y, x + 5, y + 5);
        FillChartModel(r, k, n, charts[k]);
        printed[k] = &charts[k];
    }
    // A chart whose values cannot be scaled stops the print with the step's
    // own words for it, as any value the report cannot print does, rather
    // than a page with that chart left out.
    const QString refused = ScaleCharts(printed, [&](int k) { CalcScaleFor(charts[k], painter, rects[k]); });
    if (!refused.isEmpty()) {
        painter.restore();
        c.Font.SetSize(size);
        throw EConvertError(refused);
    }
    for (int k = 0; k < kMarshallCharts; ++k)
        if (printed[k])
            PaintChart(charts[k], painter, rects[k]);
    painter.restore();
    c.Font.SetSize(size);
}

void TDesignReport::DrawCommonRangeChart(TPageRecorder& prev, double X, double Y, bool chartCaptions)
{
    const GozaiRecord& r = Record();
    const MarshallChartRecord& chart = r.MarshallChart;
    const int n = MarshallLevelCount(r);
    const bool open = Setting("MrsKyotsuhaniHyouji");
    const bool sfOut = SFLeftOut();
    SectionPainter p(prev, FontFace, LineWidthScale, X, Y);
    TCanvas& c = p.Canvas();
    const TColor brush = c.Brush.Color;

    std::vector<double> ac;
    for (int i = 0; i < n && i < kMarshallChartPoints; ++i)
        ac.push_back(StrToFloatDef0(r.AsRyo[i].Str()));
    const double step = 6.0 / (n + 1);
    constexpr double kTop = 19.5, kRow = 0.7, kPlot = 4.5;
    auto rowTop = [&](int row) { return kTop + kRow * row; };

    // One bar with, when the range stays open at an end, an arrowhead there.
    auto bar = [&](int row, const QString& lower, const QString& upper, TColor colour, bool metFirst, bool metLast) {
        const BarSpan b = RangeBarSpan(ac, 6.0, lower, upper);
        const double y1 = rowTop(row), y2 = y1 + kRow, ym = (y1 + y2) / 2;
        c.Brush.Color = colour;
        p.Pen(5);
        FillRectCm(c, X + kPlot + b.Start, Y + y1, X + kPlot + b.End, Y + y2, LineWidthScale);
        p.Frame(kPlot + b.Start, y1, kPlot + b.End, y2);
        auto triangle = [&](double tip, double base) {
            c.Polygon(QPolygon{QPoint(CmToPixelX(X + base), CmToPixelY(Y + y1)),
                               QPoint(CmToPixelX(X + tip), CmToPixelY(Y + ym)),
                               QPoint(CmToPixelX(X + base), CmToPixelY(Y + y2))});
        };
        if (open && metFirst)
            triangle(kPlot + b.Start - 0.4, kPlot + b.Start);
        if (open && metLast)
            triangle(kPlot + b.End + 0.4, kPlot + b.End);
        p.Pen(2);
        c.Brush.Color = brush;
    };

    c.Font.SetSize(10);
    for (int k = 0; k < kMarshallCharts; ++k) {
        if (k == 5 && sfOut)
            continue;
        const QString lower = chart.PropertyLower[k].Str(), upper = chart.PropertyUpper[k].Str();
        if (lower.trimmed().isEmpty() || upper.trimmed().isEmpty())
            continue;
        bar(k, lower, upper, SettingColour("GraphColorMrs"), MeetsCriterion(r, k), MeetsCriterionAtLast(r, k));
    }
    const bool allFirst = MeetsAllCriteria(r), allLast = MeetsAllCriteriaAtLast(r);
    // Without any Marshall standard the chart step leaves the common range
    // blank: no bar and no middle then, rather than a range at 0.
    const QString lower = chart.CommonRange[0].Str(), upper = chart.CommonRange[1].Str();
    const bool commonRange = !lower.trimmed().isEmpty() && !upper.trimmed().isEmpty();
    if (commonRange)
        bar(6, lower, upper, SettingColour("GraphColorMrsRange"), allFirst, allLast);

    // The summary table of the common range.
    const QString middle =
        commonRange ? FormatFloat(u"0.00"_s, RoundDigitsAnySize(2, (StrToFloatDef0(lower) + StrToFloatDef0(upper)) / 2))
                    : QString();
    const QString summary[4][2] = {
        {u"共通範囲の上限値"_s, open && allLast ? QString() : upper},
        {u"共通範囲の下限値"_s, open && allFirst ? QString() : lower},
        {u"共通範囲の中央値"_s, open && (allFirst || allLast) ? QString() : middle},
        {u"設定アスファルト量"_s, r.LabMix.SetAsphaltContent.Str()},
    };
    for (int row = 0; row < 4; ++row) {
        p.Fit(summary[row][0], 3.0);
        p.Text(summary[row][0], 1, 11, rowTop(row), 14, rowTop(row) + kRow);
        p.Fit(summary[row][1], 3.0);
        p.Text(summary[row][1], 1, 14, rowTop(row), 16, rowTop(row) + kRow);
    }
    p.Size(10);

    // The grid over the bars.
    p.Pen(10);
    p.Frame(1, kTop, 10.5, kTop + 8 * kRow);
    for (int row = 1; row <= 7; ++row) {
        p.Pen(row == 7 ? 5 : 2);
        p.Line(1, rowTop(row), 10.5, rowTop(row));
    }
    p.Pen(5);
    p.Line(2.5, kTop, 2.5, rowTop(7));
    p.Line(kPlot, kTop, kPlot, rowTop(8));
    p.Pen(2);
    for (int k = 1; k <= n; ++k)
        p.Line(kPlot + k * step, kTop, kPlot + k * step, rowTop(7));
    // The contents under their lines, a character apart at least: with many
    // contents some are left out rather than run together into one number.
    // Each is centred on its line by its figure alone: blanks stored around
    // it ("5.5   ") would stand it off the line, or break it in two.
    std::vector<double> centres, widths;
    QStringList contents;
    for (int i = 0; i < int(ac.size()); ++i) {
        contents << TrimBlanks(r.AsRyo[i].Str());
        centres.push_back(kPlot + (i + 1) * step);
        widths.push_back(TextWidthCm(c, contents.back(), LineWidthScale));
    }
    const std::vector<bool> kept = LabelsKeptApart(centres, widths, TextWidthCm(c, u"0"_s, LineWidthScale));
    for (int i = 0; i < int(ac.size()); ++i)
        if (kept[size_t(i)])
            p.Text(contents[i], 1, kPlot + (i + 0.5) * step, rowTop(7), kPlot + (i + 1.5) * step, rowTop(8));

    p.Text(u"【アスファルト量の共通範囲及び設定アス量】"_s, 0, 0, 18.5, 18, 18.9);
    p.Text(u"アスファルト量(％)"_s, 1, 1, rowTop(7), kPlot, rowTop(8));

    const QString names[7] = {u"実際密度"_s, u"空隙率"_s,   u"飽和度"_s,
                              u"安定度"_s,   u"フロー値"_s, sfOut ? QString() : u"Ｓ／Ｆ"_s,
                              u"共通範囲"_s};
    for (int row = 0; row < 7; ++row) {
        p.Fit(names[row], 1.3);
        p.Text(names[row], 1, 1.1, rowTop(row), 2.4, rowTop(row) + kRow);
    }
    const QString units[6] = {u"(g/cm3)"_s, u"(%)"_s, u"(%)"_s, u"(kN)"_s, u"(1/100cm)"_s, QString()};
    for (int q = 1; q <= 6 && chartCaptions; ++q) {
        if (q == 6 && sfOut)
            continue;
        const QString caption = names[q - 1] + units[q - 1];
        const double x1 = 1 + 5.0 * ((q - 1) % 3), y1 = q <= 3 ? 6.0 : 12.0;
        p.Fit(caption, 4.0);
        p.Text(caption, 1, x1, y1, x1 + 5, y1 + 0.4);
    }
    if (chartCaptions && StrToFloatDef0(r.TargetAirVoids.Str()) > 0) {
        const QString target = u"目標空隙率＝"_s + r.TargetAirVoids.Str() + u"％"_s;
        p.Fit(target, 2.5);
        p.Text(target, 1, 6, 11.6, 11, 12.0);
    }

    for (int k = 0; k <= kMarshallCharts; ++k) {
        if (k == 5 && sfOut)
            continue;
        const bool common = k == kMarshallCharts;
        const QString lo = common ? chart.CommonRange[0].Str() : chart.PropertyLower[k].Str();
        const QString hi = common ? chart.CommonRange[1].Str() : chart.PropertyUpper[k].Str();
        const QString text = common ? RangeBarText(lo, hi, open, allFirst, allLast)
                                    : RangeBarText(lo, hi, open, MeetsCriterion(r, k), MeetsCriterionAtLast(r, k));
        p.Fit(text, 1.8);
        p.Text(text, 1, 2.6, rowTop(k), 4.4, rowTop(k) + kRow);
    }
    p.Size(10);

    p.Pen(10);
    p.Frame(11, kTop, 16, kTop + 4 * kRow);
    p.Pen(2);
    p.Line(14, kTop, 14, kTop + 4 * kRow);
    for (int row = 1; row <= 3; ++row)
        p.Line(11, rowTop(row), 16, rowTop(row));

    const QString within = u"それぞれの基準値を満足する範囲"_s, all = u"すべてを満足する範囲"_s;
    p.Fit(within, 4.5);
    auto legend = [&](TColor colour, double y1, double y2, double line, double t1, double t2, const QString& text) {
        c.Brush.Color = colour;
        FillRectCm(c, X + 11, Y + y1, X + 11.5, Y + y2, LineWidthScale);
        p.Frame(11, y1, 11.5, y2);
        p.Line(11.6, line, 12, line);
        p.Text(text, 0, 12, t1, 16.5, t2);
    };
    legend(SettingColour("GraphColorMrs"), 22.65, 23.15, 22.9, 22.7, 23.1, within);
    legend(SettingColour("GraphColorMrsRange"), 23.5, 24.0, 23.75, 23.55, 23.95, all);
    c.Brush.Color = brush;
    p.Size(10);
}
