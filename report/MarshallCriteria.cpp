/*
 * Judges each Marshall chart's curve against its stored standard and places the admissible-range
 * bars. CurveValueAt rebuilds a chart model through FillChartModel up to a content and reads its
 * last marker, or for S/F the stored S/F of the last drawn point. MeetsAt and AllMeetAt compare
 * that value with the standard, and the public checks pick the content as the first drawn one or
 * the last level the chart block holds. RangeBarSpan turns bounds into positions by linear
 * interpolation between contents, and RangeBarText writes the row text from which bounds are set
 * and which are still met.
 */
#include "report/MarshallCriteria.h"

#include <algorithm>

#include "data/Sokatuhyo.h"
#include "design/MarshallCharts.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/Trim.h"
#include "report/ReportHelpers.h"

using namespace Qt::StringLiterals;

namespace {

// The curve's value of the chart at tested content k, or at the last drawn
// one before it when the charts leave k out.
double CurveValueAt(const GozaiRecord& r, int chart, int k)
{
    TMGraphModel m;
    // Asking for k + 1 points makes the model's last marker the one at content k, or the last one
    // drawn before it.
    FillChartModel(r, chart, k + 1, m);
    if (m.Count() == 0)
        return 0;
    // S/F reads the stored value instead of the marker: the model's last index maps through
    // DrawnChartPoints back to the point it came from.
    if (chart == 5)
        return StrToFloatDef0(r.MarshallChart.Points[DrawnChartPoints(r)[m.Count() - 1]].SF.Str());
    return m.MarkerPoints[size_t(m.Count() - 1)].Y;
}

bool HasCriterion(const QString& criterion)
{
    // An empty criterion and "-" both mean the chart has no standard.
    return !criterion.isEmpty() && criterion != "-"_L1;
}

bool MeetsAt(const GozaiRecord& r, int chart, int k)
{
    const QString criterion = r.MarshallChart.Standards[chart].Str();
    // A chart without a standard does not meet it here, while AllMeetAt skips such charts instead.
    return HasCriterion(criterion) && MeetsRange(criterion, CurveValueAt(r, chart, k));
}

bool AllMeetAt(const GozaiRecord& r, int k)
{
    for (int c = 0; c < kMarshallCharts; ++c)
        if (HasCriterion(r.MarshallChart.Standards[c].Str()) && !MeetsAt(r, c, k))
            return false;
    return true;
}

// The first content the charts draw.
int FirstPoint(const GozaiRecord& r)
{
    // Falls back to content 0 when nothing is drawn.
    return DrawnChartPoints(r).value(0, 0);
}

int LastPoint(const GozaiRecord& r)
{
    // The last level the chart block can hold: with 4 levels and room for more, this is content 3.
    return std::min(MarshallLevelCount(r), kMarshallChartPoints) - 1;
}

}  // namespace

bool SFLeftOut()
{
    return ReadRegString(u"Prn_SbyFGrphHide"_s) == "true"_L1;
}

QString CriterionText(const QString& criterion, int chart)
{
    if (criterion.isEmpty())
        return u"-"_s;
    const QString format = QString::fromLatin1(kMarshallChartProperties[chart].Format);
    const double lower = RangeLower(criterion), upper = RangeUpper(criterion);
    QString shown;
    // Bounds that print alike, as with a single stored value, show the criterion as stored.
    if (FormatFloat(format, upper) == FormatFloat(format, lower))
        shown = criterion;
    else if (upper != kMissingUpper || lower != kMissingLower) {
        // A leading '_' leaves only an upper bound, and a trailing one only a lower bound.
        if (criterion.startsWith('_'))
            shown = FormatFloat(format, upper) + u"以下"_s;
        else if (criterion.endsWith('_'))
            shown = FormatFloat(format, lower) + u"以上"_s;
        else
            shown = FormatFloat(format, lower) + u"～"_s + FormatFloat(format, upper);
    } else
        shown = u"-"_s;
    return TrimBlanks(shown).isEmpty() ? u"-"_s : shown;
}

bool MeetsRange(const QString& criterion, double v)
{
    if (!HasCriterion(criterion))
        return false;
    // Both limits are inclusive: a v equal to either bound meets the criterion.
    if (v > RangeUpper(criterion))
        return false;
    return v >= RangeLower(criterion);
}

bool MeetsCriterion(const GozaiRecord& r, int chart)
{
    return MeetsAt(r, chart, FirstPoint(r));
}

bool MeetsCriterionAtLast(const GozaiRecord& r, int chart)
{
    return MeetsAt(r, chart, LastPoint(r));
}

bool MeetsAllCriteria(const GozaiRecord& r)
{
    return AllMeetAt(r, FirstPoint(r));
}

bool MeetsAllCriteriaAtLast(const GozaiRecord& r)
{
    return AllMeetAt(r, LastPoint(r));
}

BarSpan RangeBarSpan(const std::vector<double>& ac, double width, const QString& lower, const QString& upper)
{
    const int n = int(ac.size());
    // With width 6 and 5 contents, step is 1 and the contents sit at 1 to 5 cm.
    const double step = width / (n + 1);
    // Content i sits at (i + 1) steps; a value between two contents lies on
    // the line through them, one outside on the line through the nearest two.
    auto position = [&](double v) {
        // With no content every bound lands at 0; with one content, only a bound equal to it lands
        // on it.
        if (n < 2)
            return n == 1 && v == ac[0] ? step : 0.0;
        int i = 1;
        // Stops at the first content not below v, but never before index 1 or past n - 1, so the
        // segment always spans two contents.
        while (i < n - 1 && v > ac[i])
            ++i;
        const double d = ac[i] - ac[i - 1];
        // For ac {4.5, 5.0, 5.5} and width 4 (step 1), v 4.75 gives i 1, d 0.5 and x 0.25 / 0.5 +
        // 1 = 1.5, halfway between the first two contents. Two equal neighbouring contents give i
        // steps.
        const double x = d != 0 ? (v - ac[i - 1]) * step / d + i * step : i * step;
        return std::clamp(x, 0.0, width);
    };
    return {position(StrToFloatDef0(lower)), position(StrToFloatDef0(upper))};
}

QString RangeBarText(const QString& lower, const QString& upper, bool open, bool metFirst, bool metLast)
{
    const QString lo = TrimBlanks(lower), hi = TrimBlanks(upper);
    const QString gap = u"　　"_s;
    // Closed: whichever bound is blank becomes the gap.
    if (!open) {
        if (lo.isEmpty() && hi.isEmpty())
            return {};
        if (hi.isEmpty())
            return lower + u"～"_s + gap;
        if (lo.isEmpty())
            return gap + u"～"_s + upper;
        return lower + u"～"_s + upper;
    }
    // Open: a set lower bound that is not met at the first content is printed, with the upper
    // bound too unless that is blank or met at the last. Otherwise only an unmet upper bound
    // shows, and a met one gives an empty text.
    if (!lo.isEmpty() && !metFirst)
        return !hi.isEmpty() && !metLast ? lower + u"～"_s + upper : lower + u"～"_s + gap;
    if (!hi.isEmpty())
        return metLast ? QString() : gap + u"～"_s + upper;
    return {};
}
