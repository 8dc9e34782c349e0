#pragma once
#include <vector>

#include "foundation/MGraphModel.h"

// Charts filled the way the Marshall chart window fills them: data points and
// markers alike, no band unless one is set.
inline void FillChart(TMGraphModel& chart, const std::vector<TGraphPoint>& points)
{
    chart.PointCount = int(points.size());
    int i = 0;
    for (const TGraphPoint& p : points) {
        chart.DataPoints[i] = p;
        chart.MarkerPoints[i] = p;
        ++i;
    }
    chart.BandUpper = 1e12;
    chart.BandLower = -1e12;
}

// Density (g/cm3) against asphalt content (%) of five Marshall specimens
// groups, with the usual acceptance band of at least 2.35.
inline void FillDensityChart(TMGraphModel& chart)
{
    FillChart(chart, {{4.0, 2.351}, {4.5, 2.368}, {5.0, 2.377}, {5.5, 2.374}, {6.0, 2.362}});
    chart.BandLower = 2.365;
    chart.BandUpper = 1e12;
}
