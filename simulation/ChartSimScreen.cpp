/*
 * Holds the arithmetic the chart-method window applies to a group's six targets. TargetsOf and
 * SetTargets copy the targets between the settings record's per-property arrays and a
 * ChartSimTargets array indexed by ChartSimProperty. GroupBasis reads a group's reference values
 * for the Follow functions, which recompute dependent properties after a drag. ValueRowOf and
 * TargetsOfRow convert between targets and grid texts. LimitThicknessScatters and ChartSimTicks
 * prepare the settings and ticks that "実行" uses.
 */
#include "simulation/ChartSimScreen.h"

#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "simulation/ChartSimCharts.h"

using namespace Qt::StringLiterals;

ChartSimTargets TargetsOf(const ChartSimSettingsRecord& s, int group)
{
    return {s.TargetDensity[group],   s.TargetAirVoids[group], s.TargetSaturation[group],
            s.TargetStability[group], s.TargetFlow[group],     s.TargetSF[group]};
}

void SetTargets(ChartSimSettingsRecord& s, int group, const ChartSimTargets& t)
{
    s.TargetDensity[group] = t[SimDensity];
    s.TargetAirVoids[group] = t[SimAirVoids];
    s.TargetSaturation[group] = t[SimSaturation];
    s.TargetStability[group] = t[SimStability];
    s.TargetFlow[group] = t[SimFlow];
    s.TargetSF[group] = t[SimSF];
}

// Counts any non-empty content text, while ChartSimPointCount needs a number above 0, so a text
// reading 0 is counted here but gets no chart point.
int ChartSimTestedCount(const GozaiRecord& r)
{
    int n = 0;
    for (int i = 0; i < kMarshallTestedGroups; ++i)
        if (!r.Marshall.Groups[i].AsphaltContent.IsEmpty())
            ++n;
    return n;
}

ChartSimGroupBasis GroupBasis(const GozaiRecord& r, int group)
{
    const MarshallGroup& g = r.Marshall.Groups[group];
    ChartSimGroupBasis b;
    b.Tmd = StrToFloatDef0(g.MaxDensity.Str());
    b.Content =
        StrToFloatDef0(group < kMarshallTestedGroups ? g.AsphaltContent.Str() : r.LabMix.SetAsphaltContent.Str());
    b.A = StrToFloatDef0(r.Marshall.AsphaltDensity.Str());
    return b;
}

void FollowDensity(ChartSimTargets& t, const ChartSimGroupBasis& b)
{
    // Air voids are formed first because the saturation below is computed from them.
    t[SimAirVoids] = ChartSimVoids(t[SimDensity], b.Tmd);
    t[SimSaturation] = ChartSimSaturation(t[SimAirVoids], t[SimDensity], b.Content, b.A);
}

void FollowAirVoids(ChartSimTargets& t, const ChartSimGroupBasis& b)
{
    // The density is set before the saturation, which reads it.
    t[SimDensity] = ChartSimDensity(t[SimAirVoids], b.Tmd);
    t[SimSaturation] = ChartSimSaturation(t[SimAirVoids], t[SimDensity], b.Content, b.A);
}

void FollowStabilityFlow(ChartSimTargets& t)
{
    t[SimSF] = ChartSimRatio(t[SimStability], t[SimFlow]);
}

ChartSimValueRow ValueRowOf(const ChartSimTargets& t, bool flowTenths)
{
    ChartSimValueRow row;
    // The negated comparison makes a NaN density give the empty row as well.
    if (!(t[SimDensity] > 0))
        return row;
    // Each value is rounded to three decimals before the mask trims it to its shown places.
    auto text = [&](int k, const char* mask) { return FormatFloat(QString::fromLatin1(mask), RoundDigits(3, t[k])); };
    row.Density = text(SimDensity, "0.000");
    row.AirVoids = text(SimAirVoids, "0.0");
    if (t[SimSaturation] != kNoSaturation)
        row.Saturation = text(SimSaturation, "0.0");
    row.Stability = text(SimStability, "0.00");
    row.Flow = text(SimFlow, flowTenths ? "0.0" : "0");
    row.SF = text(SimSF, "0.00");
    return row;
}

ChartSimTargets TargetsOfRow(const ChartSimValueRow& row)
{
    return {StrToFloatDef0(row.Density),   StrToFloatDef0(row.AirVoids), StrToFloatDef0(row.Saturation),
            StrToFloatDef0(row.Stability), StrToFloatDef0(row.Flow),     StrToFloatDef0(row.SF)};
}

bool LimitThicknessScatters(ChartSimSettingsRecord& s)
{
    bool changed = false;
    for (ShortString<16>& e : s.ThicknessScatter)
        if (StrToFloatLoose(e.Str()) > 0.6) {
            e.Set(u"0.02"_s);
            changed = true;
        }
    return changed;
}

std::array<bool, kChartSimGroups> ChartSimTicks(int mode, int tested)
{
    std::array<bool, kChartSimGroups> ticked{};
    switch (mode) {
    case 0:
        for (int i = 0; i < kMarshallTestedGroups; ++i)
            ticked[size_t(i)] = i < tested;
        break;
    case 1: ticked[kMarshallStandardGroup] = ticked[kMarshallImmersionGroup] = true; break;
    default: ticked[kMarshallPlantStandardGroup] = ticked[kMarshallPlantImmersionGroup] = true;
    }
    return ticked;
}
