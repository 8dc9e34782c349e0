#pragma once
#include "data/Gozai.h"
#include "foundation/MGraphModel.h"

// The target charts of the chart-method simulation: one point per tested
// asphalt content, the mixture standard's criterion as band, and the values
// that follow from a moved point, unrounded as the charts show them.

// Groups 0 to 8 whose asphalt content result is above 0.
int ChartSimPointCount(const GozaiRecord& r);
// Chart of property k (0 density ... 5 S/F): the point count, x of point i
// (data and marker) the asphalt content of group i, band, manual y range and
// curve as the chart step sets them; over-range drawing off. The y values
// are left to the caller.
void SetUpChartSimChart(const GozaiRecord& r, int k, TMGraphModel& m);

// Air voids (%) of a density; 0 without a theoretical maximum density.
double ChartSimVoids(double density, double tmd);
double ChartSimDensity(double voids, double tmd);
// Saturation (%) with the asphalt volume from content ac and asphalt
// density a; 0 when a is 0 or nothing is left to divide by.
double ChartSimSaturation(double voids, double density, double ac, double a);
// S/F; 0 when the flow is 0.
double ChartSimRatio(double stability, double flow);
