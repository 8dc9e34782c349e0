// Report item 5 "合成粒度": the blend table "合成粒度の計算" (ratios and
// gradings of the aggregates, their products and the blended grading) and
// the grading chart; with the density correction also the blend before the
// correction and the correction table, the blend after it on a page of its own.
#include <algorithm>
#include <functional>

#include "data/Sokatuhyo.h"
#include "design/KotuHaigo.h"
#include "foundation/Conv.h"
#include "foundation/GradingChart.h"
#include "foundation/PageRecorder.h"
#include "foundation/PrintCm.h"
#include "foundation/SieveTable.h"
#include "platform/Canvas.h"
#include "report/BlendArithmetic.h"
#include "report/DesignReport.h"
#include "report/ReportHelpers.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double kSieveRow = 0.4;
// Room kept above and below a stacked label within its cell.
constexpr double kStackMarginCm = 0.05;

// How a section of two grading tables and a chart fits above the frame's
// foot: the pitch of its sieve rows and the height of its chart. As designed
// when the section fits; else the chart gives up to 30 % of its height
// first, and only then the sieve rows close up, so that nothing it draws
// passes the foot. Only a section too tall for a page of its own (or for the
// page of its group's heading) is squeezed: the report moves any other to a
// new page first.
struct GradingFit {
    double row = kSieveRow;
    double chart = 0;
};

// t sieve rows in each table, `others` cm of the section besides the rows
// and the chart, the chart `chart` cm high; the section starts at y.
GradingFit FitGradingSection(int t, double others, double chart, double y)
{
    GradingFit f{kSieveRow, chart};
    const double end = y + others + 2 * kSieveRow * t + chart;
    if (end <= kFrameBottomCm + 1e-9)
        return f;
    // Squeezed, it keeps the page's margin above the foot.
    double excess = end - kPageBottomCm;
    f.chart = std::max(0.7 * chart, chart - excess);
    excess -= chart - f.chart;
    if (excess > 1e-9)
        f.row = kSieveRow - excess / (2 * t);
    return f;
}

// Size of one blend table: n aggregate columns (at least five), t sieve rows
// `row` cm apart, each block 1.2 + row t cm high; the values of the sieve
// rows at `points` at most, so that closer rows keep them apart.
struct BlendGeometry {
    int n = 5, t = 1;
    double row = kSieveRow;
    double h = 1.6;
    int points = 10;
    double w() const { return 12.4 / n; }
    double w2() const { return 9.4 / n; }
};

// The empty pair of blend tables with their headings and sieve labels, n
// material columns, sieve rows `row` cm apart and the note under the lower
// table (none when empty).
BlendGeometry DrawBlendGradingTable(SectionPainter& p, const GozaiRecord& r, int columns, const QString& note,
                                    double row)
{
    BlendGeometry g;
    g.n = columns;
    g.t = SieveRowCount(r);
    g.row = row;
    g.h = 1.2 + row * g.t;
    // The largest size whose height (one em) takes no more than eight tenths
    // of a row: at a whole row's em the digits and the "μ" of "600 μm" all
    // but met the row lines. Rows closed up far keep a readable size.
    g.points = std::clamp(TruncToInt(0.8 * row * 72 / 2.54), kSmallestFittedPoints, 10);
    const int n = g.n, t = g.t;
    const double h = g.h, w = g.w(), w2 = g.w2();

    // Upper block: ratios and gradings.
    p.Pen(10);
    p.Frame(0.9, 1.6, 16.0, 1.6 + h);
    p.Pen(5);
    p.Line(0.9, 2.4, 16.0, 2.4);
    p.Line(0.9, 2.8, 16.0, 2.8);
    p.Line(0.9, 1.6, 3.6, 2.4);
    p.Line(1.6, 2.8, 1.6, 1.6 + h);
    p.Line(3.6, 1.6, 3.6, 1.6 + h);
    p.Size(10);
    p.Text(u"骨　材"_s, 1, 2.4, 1.6, 3.6, 2.0);
    p.Text(u"項　目"_s, 1, 0.9, 2.0, 2.2, 2.4);
    p.Text(u"配合率％（Ａ）"_s, 1, 0.9, 2.4, 3.6, 2.8);
    // The stacked label at 9 points at most, so that its first character
    // stays under the line above it.
    const QString passing = u"通過質量百分率"_s;
    const double passingHeight = 0.8 * h - 1.2;
    p.FitStacked(passing, passingHeight - 2 * kStackMarginCm, 9);
    p.Text(passing, 1, 1.0, 2.8, 1.5, 1.6 + 0.8 * h, true);
    p.Fit(u"（％）"_s, 0.7);
    p.Text(u"（％）"_s, 1, 0.9, 1.6 + 0.8 * h, 1.6, 1.6 + 0.9 * h);
    p.Text(u"（Ｂ）"_s, 1, 0.9, 1.6 + 0.9 * h, 1.6, 1.6 + h);
    p.Size(10);
    p.Pen(2);
    for (int i = 0; i < n; ++i) {
        p.Line(3.6 + i * w, 1.6, 3.6 + i * w, 1.6 + h);
        p.Text(QString::number(i + 1), 1, 3.6 + i * w, 1.6, 3.6 + i * w + w / 4, 2.0);
    }

    // Lower block: products and the blended and target grading.
    p.Pen(10);
    p.Frame(0.9, 2.0 + h, 16.0, 2.0 + 2 * h);
    p.Pen(5);
    p.Line(0.9, 3.2 + h, 16.0, 3.2 + h);
    for (double x : {3.6, 13.0, 14.5})
        p.Line(x, 2.0 + h, x, 2.0 + 2 * h);
    p.Line(3.6, 2.8 + h, 13.0, 2.8 + h);
    p.Line(1.6, 3.2 + h, 1.6, 2.0 + 2 * h);
    p.FitStacked(passing, passingHeight - 2 * kStackMarginCm, 9);
    p.Text(passing, 1, 1.0, 3.2 + h, 1.5, 2.0 + 1.8 * h, true);
    p.Fit(u"（％）"_s, 0.7);
    p.Text(u"（％）"_s, 1, 0.9, 2.0 + 1.8 * h, 1.6, 2.0 + 2 * h);
    p.Size(10);
    p.Text(u"（Ａ）×（Ｂ）"_s, 1, 3.6, 2.0 + h, 13.0, 2.8 + h);
    p.Text(u"合 成\\\\粒 度"_s, 1, 13.0, 2.0 + h, 14.5, 3.2 + h);
    p.Text(u"目 標\\\\粒 度"_s, 1, 14.5, 2.0 + h, 16.0, 3.2 + h);
    p.Pen(2);
    for (int i = 0; i < n; ++i) {
        p.Line(3.6 + i * w2, 2.8 + h, 3.6 + i * w2, 2.0 + 2 * h);
        p.Text(QString::number(i + 1), 1, 3.6 + i * w2, 2.8 + h, 3.6 + i * w2 + w2 / 4, 3.2 + h);
    }

    if (!note.isEmpty()) {
        p.Fit(note, 10);
        p.Text(note, 1, 1.6, 2.0 + 2 * h, 11.6, 2.4 + 2 * h);
        p.Size(10);
    }

    for (int k = 0; k < t; ++k) {
        p.Line(1.6, 2.8 + row * k, 16.0, 2.8 + row * k);
        p.Line(1.6, 3.2 + h + row * k, 16.0, 3.2 + h + row * k);
    }

    // Sieve labels of both blocks.
    const QList<int> sieves = ReportSieves(r);
    const QStringList units = ReportSieveUnits(sieves);
    for (int k = 0; k < sieves.size(); ++k) {
        const int sieve = sieves[k];
        const bool small = SieveSize(sieve) <= 1.0;
        const QString label = ReportSieveLabel(sieve);
        const QString& unit = units[k];
        for (double y : {2.8 + row * k, 3.2 + h + row * k}) {
            p.Fit(label, 1.4, g.points);
            if (small)
                p.Text(label, 2, 1.6, y, 3.0, y + row);
            else
                p.Decimal(label, 1.6, y, 3.0, y + row);
            if (!unit.isEmpty()) {
                p.Fit(u"μm"_s, 0.6, g.points);
                p.Text(unit, 1, 3.0, y, 3.6, y + row);
            }
        }
    }
    p.Size(10);
    return g;
}

// The stacked title of a grading chart's axis from the chart's top down to
// its unit, at the size at which it fits there, and the unit below it.
void DrawGradingAxisTitle(SectionPainter& p, double chartTop, double unitTop)
{
    const QString title = u"粒　度　　通過質量百分率"_s;
    p.FitStacked(title, unitTop - chartTop);
    p.Text(title, 1, 0.9, chartTop, 1.6, unitTop, true);
    p.Size(10);
    p.Text(u"(％)"_s, 1, 0.5, unitTop, 2.0, unitTop + 0.5);
}

// The grading chart in rect: the empty chart, then the standard's ranges
// dotted, the target dash-dotted and the blend solid, over the used sieves 1
// to lastSieve; value(series, j) is the j-th point's text of the blend
// (series 0) or the target (series 1).
void DrawGradingCurves(SectionPainter& p, TPageRecorder& prev, const GozaiRecord& r, const QRect& rect, int lastSieve,
                       double scale, const std::function<QString(int, int)>& value)
{
    auto curve = [&](int mode, int series, TPenStyle style) {
        for (GradingChartPoint& point : GradingChartPoints)
            point = GradingChartPoint();
        int j = 0;
        for (int s = 1; s <= lastSieve; ++s) {
            const QString range = GradingRangeText(r, s);
            if (!IsSieveUsed(range))
                continue;
            const QString text = series == 3 ? QStringLiteral("_") : series == 2 ? range : value(series, j);
            GradingChartPoints[j] = GradingChartPoint{s, text};
            ++j;
        }
        p.Canvas().Pen.Style = style;
        DrawGradingChart(GradingChartPoints, p.Canvas(), rect, mode, prev.CalcPenWidth(5), scale);
    };
    curve(0, 3, psSolid);
    curve(1, 2, psDot);
    curve(1, 1, psDashDot);
    curve(1, 0, psSolid);
    p.Canvas().Pen.Style = psSolid;
}

// The table counts each share on the fixed point of four decimals, which
// holds any ratio and passing a design gives. A file may hold larger ones:
// the page is refused with the words of the blending step, naming the
// aggregate and its ratio or its passing, rather than the product the
// table could not hold.
void RefuseFiguresBeyondTheTable(const GozaiRecord& r, const QList<BlendAggregate>& aggregates)
{
    const QList<int> sieves = ReportSieves(r);
    for (qsizetype i = 0; i < aggregates.size(); ++i) {
        const BlendAggregate& a = aggregates[i];
        const QString name = r.KotuHaigoTable[i][0].Str();
        const double ratio = StrToFloatDef0(a.Ratio);
        NamingOutOfRange([&] { return RatioOutOfRangeText(name, a.Ratio); }, [&] { return ToCurrency(ratio); });
        for (qsizetype row = 0; row < a.Passing.size(); ++row)
            NamingOutOfRange(
                [&] {
                    return PassingOutOfRangeText(name, SieveColumnHeading(sieves.value(row)), a.Passing[row],
                                                 u"合成粒度"_s);
                },
                [&] { return ToCurrency(ratio * StrToFloatDef0(a.Passing[row]) / 100); });
    }
}

}  // namespace

void TDesignReport::DrawBlendGrading(TPageRecorder& prev, int itemNo, int tableNo, int figureNo, double X, double Y)
{
    const GozaiRecord& r = Record();
    const bool corrected = DensityCorrected(r);
    const int k = AggregateRowCount(r);
    const int t = SieveRowCount(r);
    const BlendFormat format = BlendFormatOf(ReadRegString(QStringLiteral("value2")));
    const bool dashWhereTargetDash = ReadRegString(QStringLiteral("CalcNoneRyudoKikaku")) == QLatin1String("TRUE");
    QStringList targets;
    for (int row = 0; row < t && row < 19; ++row)
        targets << r.GoseiMokuhyo[row].Str();

    // The blend of the ratios in correction-table cell `ratioCell`; without
    // the correction in force, of the blend's own ratios, so that the page
    // holds the blend's stored state alone. The grading the blending step
    // stored is printed where it is this blend's.
    auto calculate = [&](BlendTableKind kind, int ratioCell) {
        QList<BlendAggregate> aggregates;
        for (int i = 0; i < k && i < 9; ++i) {
            BlendAggregate a;
            a.Ratio = kind == BlendTableKind::Uncorrected ? r.KotuHaigoTable[i][1].Str()
                                                          : r.HijyuhoseiTable[i + 1][ratioCell].Str();
            for (int row = 0; row < t && 2 + row < 21; ++row)
                a.Passing << r.KotuHaigoTable[i][2 + row].Str();
            aggregates << a;
        }
        RefuseFiguresBeyondTheTable(r, aggregates);
        return std::pair(aggregates, CalcBlendGradingTable(aggregates, targets, t, kind, format, dashWhereTargetDash,
                                                           StoredBlendedGrading(r, aggregates, t)));
    };
    // One titled blend table with its values, sieve rows `row` cm apart; the
    // geometry it took.
    auto blendTable = [&](SectionPainter& p, const QString& title, int table, BlendTableKind kind, int ratioCell,
                          double row) {
        p.Size(10);
        p.Text(title, 0, 0.5, 0, 4.0, 0.4);
        p.Text(u"表－"_s + QString::number(table) + u"　合成粒度の計算"_s, 1, 0, 1.2, 16.0, 1.5);
        const QString note = UsesRecycledAggregate(r)
                                 ? u"（注）合成粒度は、再生骨材の配合率を一定として試算により求めた。"_s
                                 : u"（注）合成粒度は、試算により求めた。"_s;
        const BlendGeometry g = DrawBlendGradingTable(p, r, std::max(AggregateRowCount(r), 5), note, row);
        const auto [aggregates, blend] = calculate(kind, ratioCell);
        const double w = g.w(), w2 = g.w2();
        // The aggregates' names, all at one size.
        int headPoints = 10;
        for (int i = 0; i < aggregates.size(); ++i)
            headPoints = std::min(headPoints, p.HeadPoints(RowPrintName(r, r.KotuHaigoTable[i][0].Str()), 3.6 + i * w,
                                                           2.0, 3.6 + (i + 1) * w, 2.4));
        for (int i = 0; i < aggregates.size(); ++i) {
            const double x1 = 3.6 + i * w, x2 = x1 + w;
            p.Head(RowPrintName(r, r.KotuHaigoTable[i][0].Str()), x1, 2.0, x2, 2.4, headPoints);
            p.Fit(aggregates[i].Ratio, w);
            p.Decimal(aggregates[i].Ratio, x1, 2.4, x2, 2.8);
            for (int k = 0; k < t; ++k) {
                const QString passing = aggregates[i].Passing.value(k);
                p.Fit(passing, w, g.points);
                p.Decimal(passing, x1, 2.8 + row * k, x2, 2.8 + row * (k + 1));
                const QString product = blend.Products[i].value(k);
                p.Fit(product, w2, g.points);
                p.Decimal(product, 3.6 + i * w2, 3.2 + g.h + row * k, 3.6 + (i + 1) * w2, 3.2 + g.h + row * (k + 1));
            }
        }
        for (int k = 0; k < t; ++k) {
            const double y1 = 3.2 + g.h + row * k, y2 = y1 + row;
            p.Fit(blend.Blended[k], w2, g.points);
            p.Decimal(blend.Blended[k], 13.0, y1, 14.5, y2);
            p.Fit(targets.value(k), w2, g.points);
            p.Decimal(targets.value(k), 14.5, y1, 16.0, y2);
        }
        p.Size(10);
        return std::pair(g, blend);
    };

    int item = itemNo, table = tableNo;
    double y = Y;
    if (corrected) {
        SectionPainter p(prev, FontFace, LineWidthScale, X, y);
        const auto [g, blend] = blendTable(p, QString::number(item) + u"）補正前合成粒度"_s, table,
                                           BlendTableKind::BeforeCorrection, 1, kSieveRow);
        Q_UNUSED(blend);
        // The correction table.
        const double h2 = 2 * g.h;
        const int n = g.n;
        const double w3 = 12.4 / (n + 1);
        p.Text(u"表－"_s + QString::number(table + 1) + u"　骨材の密度による配合率の補正計算"_s, 1, 0.9, 3.6 + h2, 16.0,
               4.6 + h2);
        p.Pen(10);
        p.Frame(0.9, 4.6 + h2, 16.0, 7.1 + h2);
        p.Line(3.6, 4.6 + h2, 3.6, 7.1 + h2);
        for (int c = 0; c <= n; ++c)
            p.Line(3.6 + (c + 1) * w3, 4.6 + h2, 3.6 + (c + 1) * w3, 7.1 + h2);
        p.Pen(3);
        const char* labels[5] = {"骨　材", "①骨材配合率", "②骨材の比重", "①　×　②", "補正配合率"};
        for (int i = 0; i < 5; ++i) {
            const double y1 = 4.6 + h2 + 0.5 * i;
            p.Line(0.9, y1, 16.0, y1);
            p.Size(10);
            p.Text(QString::fromUtf8(labels[i]), 1, 0.9, y1, 3.6, y1 + 0.5);
        }
        int headPoints = 10;
        for (int c = 0; c < k && c < 9; ++c)
            headPoints = std::min(headPoints, p.HeadPoints(RowPrintName(r, r.KotuHaigoTable[c][0].Str()), 3.6 + c * w3,
                                                           4.6 + h2, 3.6 + (c + 1) * w3, 5.1 + h2));
        auto column = [&](int c, const QString& heading, int entry) {
            const double x1 = 3.6 + c * w3, x2 = x1 + w3;
            p.Head(heading, x1, 4.6 + h2, x2, 5.1 + h2, headPoints);
            for (int row = 1; row <= 4; ++row) {
                const QString value = entry < 11 ? r.HijyuhoseiTable[entry][row].Str() : QString();
                p.Fit(value, w3 - 0.1);
                p.Text(value, 1, x1, 4.6 + h2 + 0.5 * row, x2, 5.1 + h2 + 0.5 * row);
            }
        };
        for (int c = 0; c < k && c < 9; ++c)
            column(c, RowPrintName(r, r.KotuHaigoTable[c][0].Str()), c + 1);
        column(n, u"合　計"_s, k + 1);
        p.Size(10);

        prev.NewPage();
        DrawPageFrame(prev);
        y = 2.5;
        ++item;
        table += 2;
    }

    SectionPainter p(prev, FontFace, LineWidthScale, X, y);
    const QString title = QString::number(item) + (corrected ? u"）補正後合成粒度"_s : u"）合成粒度"_s);
    // Besides the rows and the chart: the title and the tables' headings, the
    // caption above the chart, the legend under it and, after the
    // correction, the note.
    constexpr double kChart = 7.4;
    const GradingFit fit = FitGradingSection(t, 4.4 + 1.6 + 1.2 + (corrected ? 0.6 : 0.0), kChart, y);
    const auto [g, blend] =
        blendTable(p, title, table, corrected ? BlendTableKind::AfterCorrection : BlendTableKind::Uncorrected,
                   corrected ? 4 : 1, fit.row);
    const double h2 = 2 * g.h;

    // The grading chart.
    const double top = 3.6 + h2, bottom = top + fit.chart;
    p.Text(u"図－"_s + QString::number(figureNo) + u"　合成粒度曲線図"_s, 1, 2.0, 2.6 + h2, 16.3, 3.2 + h2);
    DrawGradingAxisTitle(p, top, top + 4.9 * fit.chart / kChart);
    p.Text(u"ふるい目（mm）"_s, 1, 6.0, bottom + 0.2, 12.5, bottom + 0.6);
    const struct {
        const char* label;
        double x;
        TPenStyle style;
    } legend[3] = {{"合成粒度", 3.0, psSolid}, {"目標粒度", 7.0, psDashDot}, {"粒度規格", 11.0, psDot}};
    for (const auto& l : legend) {
        p.Pen(2);
        p.Text(QString::fromUtf8(l.label), 1, l.x, bottom + 0.8, l.x + 2.0, bottom + 1.2);
        p.Pen(5);
        p.Canvas().Pen.Style = l.style;
        p.Line(l.x + 2.0, bottom + 1.0, l.x + 3.8, bottom + 1.0);
        p.Canvas().Pen.Style = psSolid;
    }
    if (corrected)
        p.Text(u"[注]配合率及び合成粒度は密度補正後の値を使用しています"_s, 1, 2.0, bottom + 1.4, 16.0, bottom + 1.8);

    DrawGradingCurves(p, prev, r, p.PixelRect(2.0, top, 16.3, bottom), 19, LineWidthScale,
                      [&](int series, int j) { return series == 0 ? blend.ChartBlended.value(j) : targets.value(j); });
    p.Canvas().Pen.Style = psSolid;
    p.Size(10);
}

int RecycledSlotCount(const GozaiRecord& r)
{
    return !r.RecycledMaster[0].Name.IsEmpty() + !r.RecycledMaster[1].Name.IsEmpty();
}

void TDesignReport::DrawHotBinGrading(TPageRecorder& prev, int itemNo, int tableNo, int figureNo, double X, double Y)
{
    const GozaiRecord& r = Record();
    const SiteMixTestBlockRecord& site = r.SiteMixTestBlock;
    const PlantRecord& plant = MixturePlant(r);
    SectionPainter p(prev, FontFace, LineWidthScale, X, Y);
    p.Size(10);
    p.Text(QString::number(itemNo) + u"）ホットビンの性状と合成粒度"_s, 0, 0.5, 0, 15, 0.4);
    p.Text(u"表－"_s + QString::number(tableNo) + u"　ホットビンの性状と合成粒度"_s, 1, 1.5, 0.8, 15, 1.2);
    const QString note =
        UsesRecycledAggregate(r) ? u"[注]合成粒度は、再生骨材の配合率を一定として試算により求めた。"_s : QString();
    // Besides the rows and the chart: the title and the tables' headings, the
    // caption above the chart, the legend under it.
    constexpr double kChart = 7.0;
    const GradingFit fit = FitGradingSection(SieveRowCount(r), 4.4 + 1.9 + 1.7, kChart, Y);
    const BlendGeometry g = DrawBlendGradingTable(p, r, HotBinRowCount(r), note, fit.row);
    const int ns = g.t;
    const double h = g.h, w = g.w(), w2 = g.w2(), row = g.row;

    // The column's heading: a plant bin by its name, the recycled aggregates
    // weighed as one bin as such, any other material by its print name.
    auto columnName = [&](const QString& name) {
        for (const auto& bin : plant.BinName)
            if (bin.Str() == name)
                return name;
        if (name == u"再生骨材"_s && RecycledSlotCount(r) == 2 && r.RecycledAsOneBin)
            return name;
        return RowPrintName(r, name);
    };
    const int nb = HotBinRowCount(r);
    int headPoints = 10;
    for (int i = 0; i < nb; ++i)
        headPoints = std::min(
            headPoints, p.HeadPoints(columnName(site.HotBin[i].Name.Str()), 3.6 + i * w, 2.0, 3.6 + (i + 1) * w, 2.4));
    for (int i = 0; i < nb; ++i) {
        const HotBinRecord& bin = site.HotBin[i];
        const double x1 = 3.6 + i * w, x2 = x1 + w;
        const QString name = columnName(bin.Name.Str());
        p.Head(name, x1, 2.0, x2, 2.4, headPoints);
        p.Fit(bin.Ratio.Str(), w);
        p.Decimal(bin.Ratio.Str(), x1, 2.4, x2, 2.8);
        for (int k = 0; k < ns && k < 18; ++k) {
            const QString passing = bin.Passing[k].Str();
            p.Fit(passing, w, g.points);
            p.Decimal(passing, x1, 2.8 + row * k, x2, 2.8 + row * (k + 1));
            if (bin.Name.IsEmpty())
                continue;
            // The step stores a product wherever it counted the bin, its whole
            // ratio on the sieves above its first passing too: shown as stored,
            // the row adds up to the blended value.
            const QString product = bin.Weighted[k].Str();
            p.Fit(product, w2, g.points);
            p.Decimal(product, 3.6 + i * w2, 3.2 + h + row * k, 3.6 + (i + 1) * w2, 3.2 + h + row * (k + 1));
        }
    }
    // A row that passes 100 like the row below it shows "-".
    auto gradingCell = [&](const ShortString<8>* grading, int row) {
        const auto value = [&](int k) { return k < 18 ? StrToFloatDef0(grading[k].Str()) : 0.0; };
        return value(row) == 100 && value(row + 1) == 100 ? u"-"_s : grading[row].Str();
    };
    for (int k = 0; k < ns && k < 18; ++k) {
        const double y1 = 3.2 + h + row * k, y2 = y1 + row;
        const QString blended = gradingCell(site.BlendedGrading, k);
        p.Fit(blended, w2, g.points);
        p.Decimal(blended, 13.0, y1, 14.5, y2);
        const QString target = gradingCell(site.TargetGrading, k);
        p.Fit(target, w2, g.points);
        p.Decimal(target, 14.5, y1, 16.0, y2);
    }
    p.Size(10);

    // The grading chart below the tables.
    const double B = 2.0 + 2 * h, top = B + 1.9, bottom = top + fit.chart;
    // Bin ratios the user kept over a changed target say which target they
    // were fitted to, under the chart's caption.
    if (const QString note = KeptResultsNote(r, 12); !note.isEmpty()) {
        p.Fit(note, 14, 9);
        p.Text(note, 0, 2.0, B + 1.05, 16.3, B + 1.45);
        p.Size(10);
    }
    DrawGradingAxisTitle(p, top, top + 4.6 * fit.chart / kChart);
    p.Text(u"ふるい目（mm）"_s, 1, 8.0, bottom + 0.5, 10.5, bottom + 0.9);
    p.Text(u"図－"_s + QString::number(figureNo) + u"　合成粒度曲線図"_s, 1, 2.0, B + 0.6, 16.3, B + 1.0);
    p.Pen(5);
    const struct {
        const char16_t* label;
        double x;
        TPenStyle style;
    } legend[3] = {{u"合成粒度", 3.0, psSolid}, {u"目標粒度", 7.0, psDashDot}, {u"粒度規格", 11.0, psDot}};
    for (const auto& l : legend) {
        p.Text(QString::fromUtf16(l.label), 1, l.x, bottom + 1.3, l.x + 2.0, bottom + 1.7);
        p.Canvas().Pen.Style = l.style;
        p.Line(l.x + 2.0, bottom + 1.5, l.x + 3.8, bottom + 1.5);
    }
    p.Canvas().Pen.Style = psSolid;

    // The j-th point takes the j-th stored value, as the step stored them.
    DrawGradingCurves(p, prev, r, p.PixelRect(2.0, top, 16.3, bottom), 18, LineWidthScale, [&](int series, int j) {
        return (series == 0 ? site.BlendedGrading : site.TargetGrading)[j].Str();
    });
    p.Canvas().Pen.Style = psSolid;
    p.Size(10);
}
