/*
 * Builds the target charts of the chart-method simulation and converts between their values.
 * SetUpChartSimChart caps ChartSimPointCount at the model's maximum and sets point i's x to group
 * i's asphalt content, leaving y to the caller. The formulas give 0 rather than divide by zero.
 */
#include "simulation/ChartSimCharts.h"

#include <algorithm>

#include "data/Sokatuhyo.h"
#include "design/MarshallCharts.h"
#include "foundation/Conv.h"

int ChartSimPointCount(const GozaiRecord& r)
{
    int n = 0;
    for (int i = 0; i < kMarshallTestedGroups; ++i)
        if (StrToFloatDef0(r.Marshall.Groups[i].AsphaltContent.Str()) > 0)
            ++n;
    return n;
}

void SetUpChartSimChart(const GozaiRecord& r, int k, TMGraphModel& m)
{
    const int n = std::min(ChartSimPointCount(r), int(TMGraphModel::kMaxPoints));
    m.PointCount = n;
    m.OverRange = false;
    m.TargetLine = false;
    SetChartSettings(r, k, r.MixStandardData.Marshall[k].Str(), m);
    for (int i = 0; i < n; ++i) {
        const double x = StrToFloatDef0(r.Marshall.Groups[i].AsphaltContent.Str());
        m.DataPoints[i].X = x;
        m.MarkerPoints[i].X = x;
    }
}

double ChartSimVoids(double density, double tmd)
{
    // Density 2.350 with tmd 2.450 gives (1 − 0.95918) × 100 = 4.08 % air voids.
    return tmd != 0 ? (1 - density / tmd) * 100 : 0;
}

double ChartSimDensity(double voids, double tmd)
{
    return (1 - voids / 100) * tmd;
}

double ChartSimSaturation(double voids, double density, double ac, double a)
{
    const double va = a != 0 ? ac * density / a : 0;
    // The asphalt volume is ac × density / a. With ac 5.0, density 2.350, a 1.03 and voids 4.08
    // that is 11.41 / 15.49 × 100 = 73.7 %.
    return va + voids != 0 ? va / (va + voids) * 100 : 0;
}

double ChartSimRatio(double stability, double flow)
{
    return flow != 0 ? stability / flow : 0;
}
