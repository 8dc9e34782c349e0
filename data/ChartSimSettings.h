/*
 * Fixes the byte layout of the .Gs3 record so it can be read and written as one block: packing to
 * 1 removes padding, and the asserts below pin each offset.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/ShortString.h"

// The settings of one chart-method simulation set: the ".Gs3" file, written
// whole. Group i is Marshall group i (0 to 8 the tested contents, 9 to 12
// the standard, immersion, plant standard and plant immersion tests).

inline constexpr int kChartSimGroups = 13;

#pragma pack(push, 1)
struct ChartSimSettingsRecord {
    ShortString<32> Name;
    uint8_t Caliper;  // 1: specimens measured by caliper
    // One byte per Marshall group.
    uint8_t GroupFlags[kChartSimGroups];
    ShortString<16> ThicknessScatter[kChartSimGroups];  // ± around 6.35 cm
    ShortString<16> MassInAirRange[kChartSimGroups];    // g
    ShortString<16> SsdDifferenceRange[kChartSimGroups];
    ShortString<16> DensityScatter[kChartSimGroups];
    ShortString<16> StabilityScatter[kChartSimGroups];
    ShortString<16> FlowScatter[kChartSimGroups];
    ShortString<16> DiameterRange[kChartSimGroups];  // cm
    // Held as text, like the scatter and range fields.
    ShortString<8> SpecimenCount;
    // Each target array holds 13 doubles, 104 bytes, hence 1603 + 104 = 1707 for the next one.
    double TargetDensity[kChartSimGroups];
    double TargetAirVoids[kChartSimGroups];
    double TargetSaturation[kChartSimGroups];
    double TargetStability[kChartSimGroups];
    double TargetFlow[kChartSimGroups];
    double TargetSF[kChartSimGroups];
    // Fills the record out to its fixed size: 2227 + 429 = 2656.
    uint8_t Reserved[429];
};
#pragma pack(pop)

inline constexpr int kChartSimSettingsSize = 2656;
// A field added or resized changes these numbers and stops the build, instead of shifting every
// later field in existing files.
static_assert(sizeof(ChartSimSettingsRecord) == kChartSimSettingsSize);
static_assert(offsetof(ChartSimSettingsRecord, Caliper) == 33);
static_assert(offsetof(ChartSimSettingsRecord, GroupFlags) == 34);
static_assert(offsetof(ChartSimSettingsRecord, ThicknessScatter) == 47);
// ShortString<16> takes 17 bytes here: 47 + 13 × 17 = 268.
static_assert(offsetof(ChartSimSettingsRecord, MassInAirRange) == 268);
static_assert(offsetof(ChartSimSettingsRecord, SsdDifferenceRange) == 489);
static_assert(offsetof(ChartSimSettingsRecord, DensityScatter) == 710);
static_assert(offsetof(ChartSimSettingsRecord, StabilityScatter) == 931);
static_assert(offsetof(ChartSimSettingsRecord, FlowScatter) == 1152);
static_assert(offsetof(ChartSimSettingsRecord, DiameterRange) == 1373);
// ShortString<8> takes 9 bytes, so the doubles start at 1594 + 9 = 1603.
static_assert(offsetof(ChartSimSettingsRecord, SpecimenCount) == 1594);
static_assert(offsetof(ChartSimSettingsRecord, TargetDensity) == 1603);
static_assert(offsetof(ChartSimSettingsRecord, TargetAirVoids) == 1707);
static_assert(offsetof(ChartSimSettingsRecord, TargetSaturation) == 1811);
static_assert(offsetof(ChartSimSettingsRecord, TargetStability) == 1915);
static_assert(offsetof(ChartSimSettingsRecord, TargetFlow) == 2019);
static_assert(offsetof(ChartSimSettingsRecord, TargetSF) == 2123);
static_assert(offsetof(ChartSimSettingsRecord, Reserved) == 2227);
