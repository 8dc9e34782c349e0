#pragma once
#include <QString>
#include <vector>

#include "data/Gozai.h"

// Pass/fail of the Marshall properties against the mixture standard as the
// printed Marshall results show it, and the placing of the admissible ranges
// on the range chart. Charts are indexed as kMarshallChartProperties: 0
// density, 1 air voids, 2 saturation, 3 stability, 4 flow, 5 S/F. Everything
// reads the chart block as the chart step stored it.

// The setting Prn_SbyFGrphHide: S/F is left out of the printed results.
bool SFLeftOut();

// The criterion of a chart as the results table shows it: "-" for none, a
// single value as stored, else the bounds in the chart's format joined by
// "～" or followed by "以上" / "以下".
QString CriterionText(const QString& criterion, int chart);

// Whether v lies within the criterion, both limits included; false for an
// empty criterion or "-".
bool MeetsRange(const QString& criterion, double v);

// Whether the chart's curve meets its criterion at the lowest tested content
// (MeetsCriterion) or the highest (MeetsCriterionAtLast): the curve point of
// the chart there, for S/F the stored S/F of that content.
bool MeetsCriterion(const GozaiRecord& r, int chart);
bool MeetsCriterionAtLast(const GozaiRecord& r, int chart);
// Every chart with a criterion meets it there; true when none has one.
bool MeetsAllCriteria(const GozaiRecord& r);
bool MeetsAllCriteriaAtLast(const GozaiRecord& r);

// Where a range bar starts and ends, in cm from the left edge of the
// plotting area whose `width` cm hold the tested contents ac (ascending) at
// equal steps, content i at (i + 1) x width / (n + 1). A bound between two
// contents lies on the straight line through them, one outside them on the
// line through the nearest two, kept within the plotting area.
struct BarSpan {
    double Start = 0;
    double End = 0;
};
BarSpan RangeBarSpan(const std::vector<double>& ac, double width, const QString& lower, const QString& upper);

// The text of a range row: "lo～hi", with an ideographic blank pair for a
// missing bound. With `open` a bound the criterion still meets at the first
// (metFirst) or last (metLast) tested content is left out.
QString RangeBarText(const QString& lower, const QString& upper, bool open, bool metFirst, bool metLast);
