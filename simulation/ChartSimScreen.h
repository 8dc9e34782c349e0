#pragma once
#include <array>

#include "data/ChartSimSettings.h"
#include "data/Gozai.h"
#include "simulation/ChartSim.h"

// What the chart-method simulation window decides about its targets: the
// rules that tie the six properties of a group together when one of them
// is moved, the texts of the value grid, the groups "実行" ticks in each
// step. The window draws and drags; the arithmetic is here.

// The six properties in the order of the charts.
enum ChartSimProperty : int { SimDensity, SimAirVoids, SimSaturation, SimStability, SimFlow, SimSF };
inline constexpr int kChartSimProperties = 6;

// A saturation of this value is not shown (no saturation could be formed).
inline constexpr double kNoSaturation = -1e12;

using ChartSimTargets = std::array<double, kChartSimProperties>;

ChartSimTargets TargetsOf(const ChartSimSettingsRecord& s, int group);
void SetTargets(ChartSimSettingsRecord& s, int group, const ChartSimTargets& t);

// The tested contents the step has: groups 0 to 8 with an asphalt content.
int ChartSimTestedCount(const GozaiRecord& r);

// What the arithmetic of a group reads from the mixture: its theoretical
// maximum density, its asphalt content (the set asphalt content of the
// laboratory mix for groups 9 to 12) and the asphalt density A.
struct ChartSimGroupBasis {
    double Tmd = 0;
    double Content = 0;
    double A = 0;
};
ChartSimGroupBasis GroupBasis(const GozaiRecord& r, int group);

// A dragged density point: air voids and saturation follow (unrounded, as
// the charts hold them).
void FollowDensity(ChartSimTargets& t, const ChartSimGroupBasis& b);
// A dragged air-voids point: density and saturation follow.
void FollowAirVoids(ChartSimTargets& t, const ChartSimGroupBasis& b);
// A dragged stability or flow point: S/F, 0 when the flow is 0.
void FollowStabilityFlow(ChartSimTargets& t);

// The value grid's texts of a group's targets, each rounded to three
// decimals first; the flow in tenths when `flowTenths`. A target density
// not above 0 gives an empty row.
ChartSimValueRow ValueRowOf(const ChartSimTargets& t, bool flowTenths);
// The targets a value grid row holds (a cell that is no number reads 0).
ChartSimTargets TargetsOfRow(const ChartSimValueRow& row);

// A thickness scatter above 0.6 cm is taken for a typing slip and becomes
// "0.02"; true when one changed.
bool LimitThicknessScatters(ChartSimSettingsRecord& s);

// The groups "実行" generates for the Marshall window's mode: 0 the tested
// contents (the first `tested` groups), 1 the standard and immersion tests,
// any other the plant's two tests.
std::array<bool, kChartSimGroups> ChartSimTicks(int mode, int tested);
