/*
 * Turns the Marshall test groups of a record into six property charts and a common range of
 * asphalt contents. Chart points are built from the test groups and stored in the record. Markers,
 * points moved or typed on a chart, are kept beside them and compared with the stored points to
 * tell which markers moved and whether the tested values under them have since changed. Each
 * chart's model is filled from the drawn points, with a marker in place of a point's value
 * wherever one is set. DetermineCommonRange turns each chart's band into bounds, intersects them
 * and takes the middle as the design content, which StoreCommonRange writes back, while
 * ReCalcColumn and ZeroResultRefusal recompute a column of the range table after one typed value
 * and refuse entries that would be recorded as 0.
 */
#include "design/MarshallCharts.h"

#include <algorithm>
#include <cmath>

#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/Trim.h"
#include "platform/Errors.h"

using namespace Qt::StringLiterals;

namespace {
// Formats one number through a C-style format such as "%1.2f".
QString F(const char* format, double v)
{
    return FormatC(QString::fromLatin1(format), v);
}
// Text that is no number reads as 0, so to every caller a blank field and a stored 0 are alike.
double Num(const ShortString<8>& s)
{
    return StrToFloatDef0(s.Str());
}
}  // namespace

// One entry per chart, in chart order: its name, its label, the point field it plots, the place in
// a marker record that holds its marker's y (FieldIndex) and the mask its values are stored with.
// ZeroResultRefusal relies on index k matching the density..S/F cells of a column, and chart 1
// (air voids) is the one given a target line.
const std::array<MarshallChartProperty, kMarshallCharts> kMarshallChartProperties = {{
    {"実際密度", "実際密度（g/cm3）", &MarshallChartPoint::Density, 9, "0.000", 3},
    {"空隙率", "空隙率(%)", &MarshallChartPoint::AirVoids, 11, "0.0", 4},
    {"飽和度", "飽和度(%)", &MarshallChartPoint::Saturation, 13, "0.0", 5},
    {"安定度", "安定度(kN)", &MarshallChartPoint::Stability, 14, "0.00", 6},
    {"フロー値", "フロー値(1/100cm)", &MarshallChartPoint::Flow, 15, "0", 7},
    {"Ｓ／Ｆ", "S/F", &MarshallChartPoint::SF, 16, "0.00", 8},
}};

// Copies the mix standard's text for each chart into the chart record, from which SetChartSettings
// later takes the band.
void LoadChartStandards(GozaiRecord& r)
{
    for (int k = 0; k < kMarshallCharts; ++k)
        r.MarshallChart.Standards[k].Set(r.MixStandardData.Marshall[k].Str());
}

MarshallChartPoint ChartPointOf(const MarshallGroup& g, bool roundSF)
{
    MarshallChartPoint p{};
    p.AsphaltContent.Set(g.AsphaltContent.Str());
    p.Density.Set(g.MeanDensity.Str());
    p.MaxDensity.Set(g.MaxDensity.Str());
    p.AirVoids.Set(g.AirVoids.Str());
    p.Saturation.Set(g.Saturation.Str());
    p.Stability.Set(g.MeanStability.Str());
    p.Flow.Set(g.MeanFlow.Str());
    const double flow = Num(g.MeanFlow);
    // For example, stability 8.40 over flow 30 gives 0.28, while flow 0 gives NaN, which is
    // refused below.
    const double sf = flow != 0 ? Num(g.MeanStability) / flow : NAN;
    // No flow, or one so small beside the stability that the ratio
    // overflows: no S/F. Nor a ratio whose whole part the field cannot
    // hold: cut to fit, it would read as another number.
    const QString text = FormatFloat(u"0.00"_s, sf);
    // The position of the decimal point is the length of the whole part: with an 8-byte field,
    // "12345678.00" has its point at 8 and leaves S/F empty.
    const qsizetype point = text.indexOf(u'.');
    if (!std::isfinite(sf) || text.contains(u'E') || point < 0 ||
        point >= kFieldBytes<decltype(MarshallChartPoint::SF)>)
        return p;
    // With roundSF the quotient is first rounded to two decimals; otherwise the formatted text of
    // the unrounded quotient is kept.
    p.SF.Set(roundSF ? FormatFloat(u"0.00"_s, RoundDigits(2, sf)) : text);
    return p;
}

// Point j comes from test group j, and only the eight computed fields are copied, so the rest of
// each stored point stays as it was.
void BuildChartPoints(GozaiRecord& r, bool roundSF)
{
    for (int j = 0; j < kMarshallChartPoints; ++j) {
        // The reserved texts of a point keep what the file holds.
        MarshallChartPoint& p = r.MarshallChart.Points[j];
        const MarshallChartPoint built = ChartPointOf(r.Marshall.Groups[j], roundSF);
        for (auto field :
             {&MarshallChartPoint::AsphaltContent, &MarshallChartPoint::Density, &MarshallChartPoint::MaxDensity,
              &MarshallChartPoint::AirVoids, &MarshallChartPoint::Saturation, &MarshallChartPoint::Stability,
              &MarshallChartPoint::Flow, &MarshallChartPoint::SF})
            p.*field = built.*field;
    }
}

// Counts points with a positive asphalt content; blank, zero and negative ones are left out, and
// unlike ChartPointDrawn no property is checked.
int ChartPointCount(const GozaiRecord& r)
{
    int n = 0;
    for (const MarshallChartPoint& p : r.MarshallChart.Points)
        if (Num(p.AsphaltContent) > 0)
            ++n;
    return n;
}

bool ChartPointDrawn(const GozaiRecord& r, int point)
{
    const MarshallChartPoint& p = r.MarshallChart.Points[point];
    if (TrimBlanks(p.AsphaltContent.Str()).isEmpty())
        return false;
    // The loop stops before the last chart, S/F, so a point without an S/F (no flow) is still
    // drawn.
    for (int k = 0; k < kMarshallCharts - 1; ++k)
        if (TrimBlanks((p.*kMarshallChartProperties[k].Field).Str()).isEmpty())
            return false;
    return true;
}

QList<int> DrawnChartPoints(const GozaiRecord& r)
{
    QList<int> drawn;
    for (int j = 0; j < kMarshallChartPoints; ++j)
        if (ChartPointDrawn(r, j))
            drawn << j;
    return drawn;
}

// Names each point that has an asphalt content but is not drawn, with the properties it lacks,
// e.g. "アスファルト量 5.0 %（飽和度、安定度がありません）"; empty when every such point is drawn.
QString LeftOutOfChartsText(const GozaiRecord& r)
{
    QStringList parts;
    for (int j = 0; j < kMarshallChartPoints; ++j) {
        const MarshallChartPoint& p = r.MarshallChart.Points[j];
        if (TrimBlanks(p.AsphaltContent.Str()).isEmpty() || ChartPointDrawn(r, j))
            continue;
        QStringList missing;
        for (int k = 0; k < kMarshallCharts - 1; ++k)
            if (TrimBlanks((p.*kMarshallChartProperties[k].Field).Str()).isEmpty())
                missing << QString::fromUtf8(kMarshallChartProperties[k].Name);
        parts << u"アスファルト量 %1 %（%2がありません）"_s.arg(TrimBlanks(p.AsphaltContent.Str()),
                                                                missing.join(u"、"_s));
    }
    return parts.isEmpty() ? QString() : u"グラフに含めていない試験："_s + parts.join(u"　"_s);
}

// The marker table is read both ways: the x of point j on chart k is in record k at place j, its y
// in record j at the chart's FieldIndex. A coordinate of 0 means none was set.
double MarkerX(const GozaiRecord& r, int chart, int point)
{
    return Num(r.MarshallChart.Markers[chart][point]);
}

double MarkerY(const GozaiRecord& r, int chart, int point)
{
    return Num(r.MarshallChart.Markers[point][kMarshallChartProperties[chart].FieldIndex]);
}

// Writes both coordinates as the chart stores them: x with three decimals, y with the chart's
// mask.
void SetMarker(GozaiRecord& r, int chart, int point, double x, double y)
{
    const MarshallChartProperty& p = kMarshallChartProperties[chart];
    r.MarshallChart.Markers[chart][point].Set(FormatStored(u"0.000"_s, x));
    r.MarshallChart.Markers[point][p.FieldIndex].Set(FormatStored(QString::fromLatin1(p.Format), y));
}

namespace {
// Two values alike as the chart stores them; an empty text reads as 0.
bool SameStored(const char* format, double a, double b)
{
    const QString mask = QString::fromLatin1(format);
    return FormatStored(mask, a) == FormatStored(mask, b);
}
}  // namespace

// A marker is moved when a set (non-zero) coordinate differs, at the stored precision, from the
// point under it; e.g. a y of 4.04 on the air-void chart over a stored 4.0 reads "4.0" both ways
// and is not moved.
bool MarkerMoved(const GozaiRecord& r, int chart, int point)
{
    const MarshallChartProperty& p = kMarshallChartProperties[chart];
    const MarshallChartPoint& stored = r.MarshallChart.Points[point];
    const double x = MarkerX(r, chart, point), y = MarkerY(r, chart, point);
    return (x != 0 && !SameStored("0.000", x, Num(stored.AsphaltContent))) ||
           (y != 0 && !SameStored(p.Format, y, Num(stored.*p.Field)));
}

// The point is rebuilt from its test group, and only the asphalt content and this chart's property
// are compared, so a change in another property leaves this chart's marker alone.
bool ChartPointChanged(const GozaiRecord& r, int chart, int point)
{
    const MarshallChartProperty& p = kMarshallChartProperties[chart];
    const MarshallChartPoint& stored = r.MarshallChart.Points[point];
    const MarshallChartPoint now = ChartPointOf(r.Marshall.Groups[point]);
    return !SameStored("0.000", Num(now.AsphaltContent), Num(stored.AsphaltContent)) ||
           !SameStored(p.Format, Num(now.*p.Field), Num(stored.*p.Field));
}

// One line per chart with such markers, e.g. "空隙率：4.5％、5.0％", listing the contents of points whose
// markers were moved while their tested values changed from the stored point.
QStringList MovedMarkersOnChangedPoints(const GozaiRecord& r)
{
    QStringList lines;
    for (int k = 0; k < kMarshallCharts; ++k) {
        QStringList contents;
        for (int j = 0; j < kMarshallChartPoints; ++j)
            if (MarkerMoved(r, k, j) && ChartPointChanged(r, k, j))
                contents << TrimBlanks(r.MarshallChart.Points[j].AsphaltContent.Str()) + u"％"_s;
        if (!contents.isEmpty())
            lines << QString::fromUtf8(kMarshallChartProperties[k].Name) + u"："_s + contents.join(u"、"_s);
    }
    return lines;
}

namespace {
// The place in marker record j that keeps which charts' markers of point j
// were typed: that of the theoretical maximum density, which no chart
// plots, so no marker is ever stored there.
constexpr int kTypedField = 10;

// Chart k is written as the digit '0'+k, one character per chart.
QChar ChartDigit(int chart)
{
    return QChar(u'0' + chart);
}
}  // namespace

// A typed marker must still carry its chart's digit, be moved, and keep x unset or at the point's
// content: only its y was typed, so a marker dragged sideways is not typed even with its digit
// left in place.
bool MarkerTyped(const GozaiRecord& r, int chart, int point)
{
    if (!r.MarshallChart.Markers[point][kTypedField].Str().contains(ChartDigit(chart)))
        return false;
    const double x = MarkerX(r, chart, point);
    return MarkerMoved(r, chart, point) &&
           (x == 0 || SameStored("0.000", x, Num(r.MarshallChart.Points[point].AsphaltContent)));
}

void SetMarkerTyped(GozaiRecord& r, int chart, int point, bool typed)
{
    ShortString<8>& field = r.MarshallChart.Markers[point][kTypedField];
    QString charts = field.Str();
    charts.remove(ChartDigit(chart));
    if (typed)
        charts += ChartDigit(chart);
    // Left as it is when nothing changes, so a file keeps its bytes.
    if (charts != field.Str()) {
        // Sorted so the same set of charts always gives the same text; e.g. marking chart 1 in "3"
        // gives "13".
        std::sort(charts.begin(), charts.end());
        field.Set(charts);
    }
}

// Where a marker was typed, the grid shows its y in the chart's mask; otherwise it shows the
// stored point's text.
QString GridValue(const GozaiRecord& r, int chart, int point)
{
    const MarshallChartProperty& p = kMarshallChartProperties[chart];
    if (MarkerTyped(r, chart, point))
        return FormatStored(QString::fromLatin1(p.Format), MarkerY(r, chart, point));
    return (r.MarshallChart.Points[point].*p.Field).Str();
}

void MarkersFollowTestedPoints(GozaiRecord& r, bool keepMoved)
{
    for (int k = 0; k < kMarshallCharts; ++k)
        for (int j = 0; j < kMarshallChartPoints; ++j) {
            // A marker stays only if moved and either keepMoved is set or its point is unchanged;
            // every other marker, unset ones included, loses both coordinates and its typed mark.
            if (MarkerMoved(r, k, j) && (keepMoved || !ChartPointChanged(r, k, j)))
                continue;
            r.MarshallChart.Markers[k][j].Clear();
            r.MarshallChart.Markers[j][kMarshallChartProperties[k].FieldIndex].Clear();
            SetMarkerTyped(r, k, j, false);
        }
}

// Either setting makes the curve smooth; SetChartSettings picks kind 3 for the second one, else 2.
bool ChartCurveFitted()
{
    return ReadRegString(u"MrsLineIsRag"_s) == QLatin1String("true") ||
           ReadRegString(u"MrsLineIsRag2"_s) == QLatin1String("true");
}

void FillChartModel(const GozaiRecord& r, int chart, int n, TMGraphModel& m)
{
    const MarshallChartProperty& p = kMarshallChartProperties[chart];
    n = std::clamp(n, 0, kMarshallChartPoints);
    int i = 0;
    // Only the first n points are looked at, and drawn ones are packed into consecutive slots:
    // with point 1 not drawn, points 0 and 2 fill slots 0 and 1.
    for (int j = 0; j < n; ++j) {
        if (!ChartPointDrawn(r, j))
            continue;
        const MarshallChartPoint& point = r.MarshallChart.Points[j];
        const double x = Num(point.AsphaltContent);
        const double y = Num(point.*p.Field);
        const double mx = MarkerX(r, chart, j), my = MarkerY(r, chart, j);
        m.DataPoints[i] = {x, y};
        // A marker coordinate of 0 falls back to the point's value, so an unset marker sits on its
        // point.
        m.MarkerPoints[i] = {mx != 0 ? mx : x, my != 0 ? my : y};
        ++i;
    }
    m.PointCount = i;
    // Slots past the last drawn point are zeroed so nothing from an earlier fill remains.
    for (; i < TMGraphModel::kMaxPoints; ++i)
        m.DataPoints[size_t(i)] = m.MarkerPoints[size_t(i)] = {};
    SetChartSettings(r, chart, r.MarshallChart.Standards[chart].Str(), m);
    // Only chart 1, air voids, gets the target line, drawn at the record's target air voids.
    m.TargetLine = chart == 1;
    m.TargetY = chart == 1 ? StrToFloatDef0(r.TargetAirVoids.Str()) : 0;
    m.OverRange = r.MarshallChart.OverRange != 0;
}

void SetChartSettings(const GozaiRecord& r, int chart, const QString& standard, TMGraphModel& m)
{
    // Manual y limits are read only when the record asks for them; otherwise they are 0.
    const bool manual = r.ChartRangeManual != 0;
    m.ManualYAxis = manual;
    m.ManualYMax = manual ? StrToFloatDef0(r.ChartYMax[chart].Str()) : 0;
    m.ManualYMin = manual ? StrToFloatDef0(r.ChartYMin[chart].Str()) : 0;
    m.BandUpper = RangeUpper(standard);
    m.BandLower = RangeLower(standard);
    m.SmoothCurve = ChartCurveFitted();
    m.CurveKind = ReadRegString(u"MrsLineIsRag2"_s) == QLatin1String("true") ? 3 : 2;
}

QString ChartScaleRefusal(const TMGraphModel& m, int chart)
{
    const QString property = QString::fromUtf8(kMarshallChartProperties[chart].Name);
    // The value farthest from 0 stretches the axis beyond what its ends can
    // be rounded to; a value that is no number at all counts as farthest.
    auto farther = [](double y, double than) { return !(std::fabs(y) <= than); };
    // Starting at -1 makes the first marker win even at 0, so point stays -1 only when the model
    // has no points.
    double farthest = -1;
    int point = -1;
    for (int j = 0; j < m.Count(); ++j)
        if (farther(m.MarkerPoints[j].Y, farthest)) {
            farthest = std::fabs(m.MarkerPoints[j].Y);
            point = j;
        }
    double bound = NAN;
    for (double limit : {m.BandUpper, m.BandLower})
        if (limit < kMissingUpper && limit > kMissingLower && farther(limit, farthest)) {
            farthest = std::fabs(limit);
            bound = limit;
        }
    const QString what = u"%1のグラフの目盛りを決められません。"_s.arg(property);
    // When a standard limit is the farthest, or there is no point, the message names the standard
    // value; otherwise it names the point's content and its marker value.
    if (!std::isnan(bound) || point < 0)
        return u"%1の規格値 %2 が大きすぎるため、"_s.arg(property, FloatToStr(bound)) + what;
    return u"アスファルト量 %1 % の%2 %3 が大きすぎるため、"_s.arg(F("%1.1f", m.DataPoints[point].X), property,
                                                                   FloatToStr(m.MarkerPoints[point].Y)) +
           what;
}

void ScaleChart(const TMGraphModel& m, int chart, const std::function<void()>& scale)
{
    // The refusal text is passed as a lambda, so it is built only when called.
    NamingOutOfRange([&] { return ChartScaleRefusal(m, chart); }, scale);
}

// Charts without a model are skipped; each refused chart adds its message, and the result is empty
// when every chart scaled.
QString ScaleCharts(const std::array<TMGraphModel*, kMarshallCharts>& charts, const std::function<void(int)>& scale)
{
    QStringList refusals;
    for (int k = 0; k < kMarshallCharts; ++k) {
        TMGraphModel* m = charts[k];
        if (!m)
            continue;
        try {
            ScaleChart(*m, k, [&] { scale(k); });
        } catch (const EConvertError& e) {
            refusals << e.Message();
            // The points stay in the model for what stores them; only none
            // are drawn.
            m->PointCount = 0;
            m->XMin = m->XMax = m->YMin = m->YMax = 0;
            m->XScale = m->YScale = 0;
            m->BandFirstX = m->BandLastX = 0;
        }
    }
    return refusals.join(u'\n');
}

namespace {

// Why the ranges have nothing in common, naming what to change: each
// property whose curve nowhere meets its standard, and each two whose ranges
// do not meet, with their bounds as the range table shows them.
QString NoCommonRangeText(const CommonRange& c, const ChartBand (&bands)[kMarshallCharts])
{
    auto name = [](int k) { return QString::fromUtf8(kMarshallChartProperties[k].Name); };
    auto range = [&](int k) { return u"%1（%2～%3 %）"_s.arg(name(k), c.Lower[k], c.Upper[k]); };
    auto lower = [&](int k) { return StrToFloatDef0(c.Lower[k]); };
    auto upper = [&](int k) { return StrToFloatDef0(c.Upper[k]); };
    // A chart reports no band as one from 0 to 0.
    auto outside = [&](int k) { return bands[k].First == 0 && bands[k].Last == 0; };
    QStringList lines;
    for (int k = 0; k < kMarshallCharts; ++k)
        if (c.Used[k] && outside(k))
            lines << u"%1の曲線が規格値の範囲に入りません。"_s.arg(name(k));
    auto inside = [&](int k) { return c.Used[k] && !outside(k); };
    // Each range with those wholly below it, so a range that misses several
    // is named once.
    for (int i = 0; i < kMarshallCharts; ++i) {
        if (!inside(i))
            continue;
        QStringList below;
        for (int j = 0; j < kMarshallCharts; ++j)
            if (j != i && inside(j) && upper(j) < lower(i))
                below << range(j);
        if (!below.isEmpty())
            lines << u"%1と%2の範囲が重なりません。"_s.arg(below.join(u"・"_s), range(i));
    }
    // When no line names a cause, the common bounds themselves are given.
    if (lines.isEmpty())
        lines << u"下限値 %1 % が上限値 %2 % を上回っています。"_s.arg(c.CommonLower, c.CommonUpper);
    return u"共通範囲がありません。\n"_s + lines.join(u'\n');
}

}  // namespace

CommonRange DetermineCommonRange(const QString (&standards)[kMarshallCharts], const ChartBand (&bands)[kMarshallCharts],
                                 bool halfSteps)
{
    CommonRange c;
    for (int k = 0; k < kMarshallCharts; ++k) {
        const QString standard = TrimBlanks(standards[k]);
        if (standard.isEmpty())
            continue;
        // A standard with neither bound sets no limit and adds no range.
        if (RangeUpper(standard) == kMissingUpper && RangeLower(standard) == kMissingLower)
            continue;
        // First and Last are the contents bounding chart k's band; 0 and 0 stands for none.
        double lo = bands[k].First, hi = bands[k].Last;
        const double rawLo = lo, rawHi = hi;
        if (halfSteps) {
            // A band of contents far beyond any mixture cannot be put to
            // steps: named by its property, not by the rounding's number.
            NamingOutOfRange(
                [&] {
                    return u"%1の規格を満たすアスファルト量 %2～%3 % が大きすぎるため、共通範囲を決められません。"_s
                        .arg(QString::fromUtf8(kMarshallChartProperties[k].Name), FloatToStr(rawLo), FloatToStr(rawHi));
                },
                [&] {
                    // Doubling, rounding to one decimal and halving puts a bound on steps of 0.05:
                    // 4.37 gives 8.74, then 8.7, then 4.35.
                    lo = RoundDigits(1, lo * 2) / 2;
                    hi = RoundDigits(1, hi * 2) / 2;
                });
        }
        c.Used[k] = true;
        c.AnyUsed = true;
        c.Lower[k] = F("%1.2f", lo);
        c.Upper[k] = F("%1.2f", hi);
        if (c.MaxLower < rawLo)
            c.MaxLower = lo;
        if (c.MinUpper > rawHi)
            c.MinUpper = hi;
    }
    // With no standard in use there is nothing to intersect: the next step is allowed, and no
    // bounds or design content are set.
    if (!c.AnyUsed) {
        c.NextEnabled = true;
        c.Note =
            u"マーシャル性状の規格値が設定されていないため、共通範囲と中央値はありません。"
            u"設定アス量は室内配合で入力して下さい。"_s;
        return c;
    }
    c.CommonLower = F("%1.2f", c.MaxLower);
    c.CommonUpper = F("%1.2f", c.MinUpper);
    // Equal bounds still make a common range of one content.
    c.NextEnabled = c.MaxLower <= c.MinUpper;
    // No common range has no middle: no design content is shown or kept.
    if (!c.NextEnabled) {
        c.Note = NoCommonRangeText(c, bands);
        return c;
    }
    double d = 0;
    NamingOutOfRange(
        [&] {
            return u"共通範囲 %1～%2 % が大きすぎるため、中央値（設定アスファルト量）を決められません。"_s.arg(
                FloatToStr(c.MaxLower), FloatToStr(c.MinUpper));
        },
        [&] {
            // The middle is taken from the two-decimal texts and rounded to two decimals, then to
            // one for the design; 4.30 and 5.26 give 4.78, shown as "4.8(4.78)".
            d = RoundDigits(2, (StrToFloatDef0(c.CommonLower) + StrToFloatDef0(c.CommonUpper)) / 2);
            c.Design = F("%1.1f", RoundDigits(1, d));
        });
    c.DesignShown = c.Design + "(" + F("%1.2f", d) + ")";
    return c;
}

namespace {
// A bound too long for its field is stored empty rather than cut.
void SetFitting(ShortString<8>& field, const QString& text)
{
    // The texts are numbers, one byte a character.
    if (text.size() <= 8)
        field.Set(text);
    else
        field.Clear();
}
}  // namespace

// Every text goes through SetFitting, so any bound or design content over eight characters is
// stored empty.
void StoreCommonRange(GozaiRecord& r, const CommonRange& range)
{
    MarshallChartRecord& c = r.MarshallChart;
    for (int k = 0; k < kMarshallCharts; ++k) {
        SetFitting(c.PropertyLower[k], range.Lower[k]);
        SetFitting(c.PropertyUpper[k], range.Upper[k]);
    }
    SetFitting(c.CommonRange[0], range.CommonLower);
    SetFitting(c.CommonRange[1], range.CommonUpper);
    SetFitting(c.DesignAsphaltContent, range.Design);
}

// kind is the row that was typed. A density entry gives the voids from the maximum density, a
// voids entry gives the density, and either then gives the saturation through va from the content,
// the density and a. Returns false, changing nothing, when a is 0, when a density entry has no
// maximum density, or when va plus the voids is 0.
bool ReCalcColumn(ChartColumn& column, double a, int kind)
{
    const double tmd = StrToFloatDef0(column.MaxDensity);
    double density = StrToFloatDef0(column.Density);
    double voids = StrToFloatDef0(column.AirVoids);
    double saturation = StrToFloatDef0(column.Saturation);
    // The saturation only where the density or the voids changed: one typed
    // is the user's, and a stability or a flow leaves it as the test gave it.
    if (kind == ReCalcDensity || kind == ReCalcAirVoids) {
        if (a == 0 || (tmd == 0 && kind == ReCalcDensity))
            return false;
        if (kind == ReCalcDensity)
            voids = RoundDigits(1, (1 - density / tmd) * 100);
        else
            density = RoundDigits(3, tmd * (100 - voids) / 100);
        const double va = RoundDigits(1, StrToFloatDef0(column.Content) * density / a);
        if (va + voids == 0)
            return false;
        saturation = RoundDigits(1, va / (va + voids) * 100);
    }
    const double stability = StrToFloatDef0(column.Stability);
    const double flow = StrToFloatDef0(column.Flow);
    // Every cell is rewritten in its stored format, computed or not, so a typed stability of 8.4
    // becomes "8.40".
    column.Density = F("%1.3f", density);
    column.AirVoids = F("%1.1f", voids);
    column.Saturation = F("%1.1f", saturation);
    column.Stability = F("%1.2f", stability);
    column.Flow = F("%1.0f", flow);
    // No flow, no ratio: the charts read an empty S/F the same way (and a
    // ratio that overflows is none either).
    if (kind != ReCalcSF)
        column.SF = flow != 0 ? FormatCStored(u"%1.2f"_s, stability / flow) : QString();
    return true;
}

// Empty accepts the text. Otherwise the entry is put into a copy of the column, the copy is
// recomputed, and both the entry and what it computes are checked for values that would be stored
// as 0.
QString ZeroResultRefusal(const ChartColumn& column, double a, int row, const QString& text)
{
    // A blank is no value, which the charts say when they read it.
    if (row < ReCalcDensity || row > ReCalcSF || TrimBlanks(text).isEmpty())
        return {};
    ChartColumn entered = column;
    QString* cells[6] = {&entered.Density,   &entered.AirVoids, &entered.Saturation,
                         &entered.Stability, &entered.Flow,     &entered.SF};
    *cells[row - ReCalcDensity] = text;
    ChartColumn computed = entered;
    // A column that cannot be computed is told so by the computation itself.
    try {
        if (!ReCalcColumn(computed, a, row))
            return {};
    } catch (const AppError&) {
        return {};
    }
    const QString before[6] = {column.Density,   column.AirVoids, column.Saturation,
                               column.Stability, column.Flow,     column.SF};
    const QString after[6] = {computed.Density,   computed.AirVoids, computed.Saturation,
                              computed.Stability, computed.Flow,     computed.SF};
    // A value counts as zero when it reads 0 once put in its chart's mask, as a density of 0.0004
    // stores as "0.000"; a blank is never zero.
    auto zero = [](int k, const QString& value) {
        return !TrimBlanks(value).isEmpty() &&
               StrToFloatDef0(
                   FormatStored(QString::fromLatin1(kMarshallChartProperties[k].Format), StrToFloatDef0(value))) == 0;
    };
    const QString where = u"アスファルト量 %1 % の列の"_s.arg(TrimBlanks(column.Content));
    const int typed = row - ReCalcDensity;
    auto name = [](int k) { return QString::fromUtf8(kMarshallChartProperties[k].Name); };
    const QString why = u"0 は試験の値になりません。\n"_s;
    // What the column computes from the entry (it only reformats the rest).
    auto computes = [row](int k) {
        // S/F follows every entry but its own. A density entry also gives the voids and
        // saturation, and a voids entry the density and saturation; any other entry gives nothing
        // but S/F.
        const int r = k + ReCalcDensity;
        if (r == row)
            return false;
        if (r == ReCalcSF)
            return row != ReCalcSF;
        if (row == ReCalcDensity)
            return r == ReCalcAirVoids || r == ReCalcAirVoids + 1;
        if (row == ReCalcAirVoids)
            return r == ReCalcDensity || r == ReCalcAirVoids + 1;
        return false;
    };
    if (zero(typed, text))
        return where + name(typed) + u"\n「%1」は 0 として記録されます。"_s.arg(text) + why +
               u"0 以外の数値で入力して下さい。"_s;
    // Only a computed value that the entry turns to zero is refused; typing 100 as the air voids
    // makes the density 0.000 where it was not.
    for (int k = 0; k < kMarshallCharts; ++k)
        if (computes(k) && zero(k, after[k]) && !zero(k, before[k]))
            return where + name(typed) + u"\n「%1」では%2が %3 になります。"_s.arg(text, name(k), after[k]) + why +
                   u"別の数値で入力して下さい。"_s;
    return {};
}
