#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/ShortString.h"

// The blocks of the mixture record written by the Marshall test, the Marshall
// charts and the laboratory mix, field by field as the ".Goz" file lays them
// out. Every number is a text, as the windows show it.

#pragma pack(push, 1)

// One specimen of a Marshall group. With the caliper method the third and
// fourth fields hold the diameter and the cross-section area instead of the
// two masses of the water-displacement method.
struct MarshallSpecimen {
    ShortString<8> Thickness;    // mean thickness (cm)
    ShortString<8> MassInAir;    // (g); a specimen takes part when this is filled
    ShortString<8> MassInWater;  // (g); caliper: diameter (cm)
    ShortString<8> SsdMass;      // saturated-surface-dry mass (g); caliper: area (cm2)
    ShortString<8> Volume;       // computed
    ShortString<8> Density;      // computed
    ShortString<8> GaugeReading;
    ShortString<8> Stability;  // computed (kN)
    ShortString<8> Flow;       // (1/100 cm)
};

inline constexpr int kMarshallSpecimens = 5;

// Five specimens and the group's results.
struct MarshallGroup {
    MarshallSpecimen Specimens[kMarshallSpecimens];
    ShortString<8> AsphaltContent;
    ShortString<8> MeanDensity;
    ShortString<8> MaxDensity;  // theoretical maximum density
    ShortString<8> AsphaltVolume;
    ShortString<8> AirVoids;
    ShortString<8> Vma;  // voids in mineral aggregate
    ShortString<8> Saturation;
    ShortString<8> MeanStability;
    ShortString<8> MeanFlow;
    ShortString<8> SF;
};

// Groups 0 to 8: the tested asphalt contents; 9 standard test, 10 immersion
// test, 11 plant standard test, 12 plant immersion test; 13 is kept unused.
inline constexpr int kMarshallGroups = 14;
inline constexpr int kMarshallShownGroups = 13;
inline constexpr int kMarshallTestedGroups = 9;
enum MarshallGroupIndex : int {
    kMarshallStandardGroup = 9,
    kMarshallImmersionGroup = 10,
    kMarshallPlantStandardGroup = 11,
    kMarshallPlantImmersionGroup = 12,
};

struct MarshallRecord {
    // [0] at mixing, [1] at compaction.
    ShortString<16> Viscosity[2];
    ShortString<16> MixTemperature[2];
    ShortString<8> SetTemperature[2];
    ShortString<16> CompactionCount;
    ShortString<16> TestTemperature;
    ShortString<8> AsphaltDensity;    // A
    ShortString<8> GaugeCoefficient;  // B
    ShortString<32> SimSettingsName;
    uint8_t CaliperMethod;  // 1 caliper, 0 water displacement
    MarshallGroup Groups[kMarshallGroups];
    ShortString<8> LabRetainedStability;
    ShortString<8> PlantRetainedStability;
};

// One data point of the Marshall charts (a tested asphalt content).
struct MarshallChartPoint {
    ShortString<8> AsphaltContent;
    ShortString<8> Reserved[8];
    ShortString<8> Density;
    ShortString<8> MaxDensity;
    ShortString<8> AirVoids;
    ShortString<8> Reserved2;
    ShortString<8> Saturation;
    ShortString<8> Stability;
    ShortString<8> Flow;
    ShortString<8> SF;
};

inline constexpr int kMarshallChartPoints = 9;
inline constexpr int kMarshallCharts = 6;

struct MarshallChartRecord {
    ShortString<12> AsphaltDensity;
    ShortString<8> DesignAsphaltContent;
    uint8_t OverRange;
    // Density, air voids, saturation, stability, flow, S/F; the seventh is kept.
    ShortString<8> Standards[7];
    ShortString<8> CommonRange[2];  // lower, upper
    ShortString<8> PropertyLower[7];
    ShortString<8> PropertyUpper[7];
    MarshallChartPoint Points[kMarshallChartPoints];
    // The moved curve points, as nine texts of nine 17-text records: the x of
    // point j of chart k is Markers[k][j]; its y is Markers[j][f], f being
    // the chart's field index in MarshallChartPoint (see MarshallChartField).
    ShortString<8> Markers[kMarshallChartPoints][17];
};

// A row of the laboratory mix: a material's name and its outer (per 100 of
// aggregate) and inner (of the whole mixture) percentages.
struct LabMixRow {
    ShortString<32> Name;
    ShortString<12> Outer;
    ShortString<12> Inner;
};
struct LabMixAggregateRow {
    uint8_t Fixed;
    ShortString<32> Name;
    ShortString<12> Outer;
    ShortString<12> Inner;
};
// A recycled aggregate, its aggregate part and its old asphalt apart.
struct LabMixRecycledRow {
    ShortString<32> Name;
    ShortString<12> Outer;
    ShortString<12> OldAsphaltOuter;
    ShortString<12> Inner;
    ShortString<12> OldAsphaltInner;
};

struct LabMixRecord {
    uint8_t Reserved;
    ShortString<8> SetAsphaltContent;
    LabMixRow Asphalt;  // the new asphalt
    LabMixRow StonePowder[2];
    LabMixAggregateRow NewAggregate[7];
    LabMixRecycledRow Recycled[2];
    LabMixRow RecyclingAdditive;
    LabMixRow Pigment;
    LabMixRow Modifier;
    LabMixRow AdditiveMaterial;
    // Asphalt outer, asphalt inner, all outer, all inner.
    ShortString<12> Totals[4];
};

#pragma pack(pop)

static_assert(sizeof(MarshallSpecimen) == 81);
static_assert(offsetof(MarshallSpecimen, MassInWater) == 18);
static_assert(offsetof(MarshallSpecimen, SsdMass) == 27);
static_assert(offsetof(MarshallSpecimen, Density) == 45);
static_assert(offsetof(MarshallSpecimen, GaugeReading) == 54);
static_assert(offsetof(MarshallSpecimen, Flow) == 72);
static_assert(sizeof(MarshallGroup) == 495);
static_assert(offsetof(MarshallGroup, AsphaltContent) == 405);
static_assert(offsetof(MarshallGroup, MaxDensity) == 423);
static_assert(offsetof(MarshallGroup, AirVoids) == 441);
static_assert(offsetof(MarshallGroup, Saturation) == 459);
static_assert(offsetof(MarshallGroup, MeanStability) == 468);
static_assert(offsetof(MarshallGroup, SF) == 486);
static_assert(sizeof(MarshallRecord) == 7120);
static_assert(offsetof(MarshallRecord, MixTemperature) == 27919 - 27885);
static_assert(offsetof(MarshallRecord, SetTemperature) == 27953 - 27885);
static_assert(offsetof(MarshallRecord, CompactionCount) == 27971 - 27885);
static_assert(offsetof(MarshallRecord, TestTemperature) == 27988 - 27885);
static_assert(offsetof(MarshallRecord, AsphaltDensity) == 28005 - 27885);
static_assert(offsetof(MarshallRecord, GaugeCoefficient) == 28014 - 27885);
static_assert(offsetof(MarshallRecord, SimSettingsName) == 28023 - 27885);
static_assert(offsetof(MarshallRecord, CaliperMethod) == 28056 - 27885);
static_assert(offsetof(MarshallRecord, Groups) == 28057 - 27885);
static_assert(offsetof(MarshallRecord, Groups[9].AsphaltContent) == 32917 - 27885);
static_assert(offsetof(MarshallRecord, Groups[12].AsphaltContent) == 34402 - 27885);
static_assert(offsetof(MarshallRecord, LabRetainedStability) == 34987 - 27885);
static_assert(offsetof(MarshallRecord, PlantRetainedStability) == 34996 - 27885);

static_assert(sizeof(MarshallChartPoint) == 153);
static_assert(offsetof(MarshallChartPoint, Density) == 81);
static_assert(offsetof(MarshallChartPoint, MaxDensity) == 90);
static_assert(offsetof(MarshallChartPoint, AirVoids) == 99);
static_assert(offsetof(MarshallChartPoint, Saturation) == 117);
static_assert(offsetof(MarshallChartPoint, Stability) == 126);
static_assert(offsetof(MarshallChartPoint, Flow) == 135);
static_assert(offsetof(MarshallChartPoint, SF) == 144);
static_assert(sizeof(MarshallChartRecord) == 2984);
static_assert(offsetof(MarshallChartRecord, DesignAsphaltContent) == 36620 - 36607);
static_assert(offsetof(MarshallChartRecord, OverRange) == 36629 - 36607);
static_assert(offsetof(MarshallChartRecord, Standards) == 36630 - 36607);
static_assert(offsetof(MarshallChartRecord, CommonRange) == 36693 - 36607);
static_assert(offsetof(MarshallChartRecord, PropertyLower) == 36711 - 36607);
static_assert(offsetof(MarshallChartRecord, PropertyUpper) == 36774 - 36607);
static_assert(offsetof(MarshallChartRecord, Points) == 36837 - 36607);
static_assert(offsetof(MarshallChartRecord, Markers) == 38214 - 36607);

static_assert(sizeof(LabMixRow) == 59);
static_assert(offsetof(LabMixRow, Outer) == 33);
static_assert(offsetof(LabMixRow, Inner) == 46);
static_assert(sizeof(LabMixAggregateRow) == 60);
static_assert(offsetof(LabMixAggregateRow, Name) == 1);
static_assert(offsetof(LabMixAggregateRow, Outer) == 34);
static_assert(offsetof(LabMixAggregateRow, Inner) == 47);
static_assert(sizeof(LabMixRecycledRow) == 85);
static_assert(offsetof(LabMixRecycledRow, Outer) == 33);
static_assert(offsetof(LabMixRecycledRow, OldAsphaltOuter) == 46);
static_assert(offsetof(LabMixRecycledRow, Inner) == 59);
static_assert(offsetof(LabMixRecycledRow, OldAsphaltInner) == 72);
static_assert(sizeof(LabMixRecord) == 1065);
static_assert(offsetof(LabMixRecord, Reserved) == 0);
static_assert(offsetof(LabMixRecord, SetAsphaltContent) == 39592 - 39591);
static_assert(offsetof(LabMixRecord, Asphalt) == 39601 - 39591);
static_assert(offsetof(LabMixRecord, Asphalt.Outer) == 39634 - 39591);
static_assert(offsetof(LabMixRecord, Asphalt.Inner) == 39647 - 39591);
static_assert(offsetof(LabMixRecord, StonePowder) == 39660 - 39591);
static_assert(offsetof(LabMixRecord, StonePowder[1].Inner) == 39706 + 59 - 39591);
static_assert(offsetof(LabMixRecord, NewAggregate) == 39778 - 39591);
static_assert(offsetof(LabMixRecord, NewAggregate[6].Fixed) == 39778 + 6 * 60 - 39591);
static_assert(offsetof(LabMixRecord, NewAggregate[0].Name) == 39779 - 39591);
static_assert(offsetof(LabMixRecord, NewAggregate[0].Inner) == 39825 - 39591);
static_assert(offsetof(LabMixRecord, Recycled) == 40198 - 39591);
static_assert(offsetof(LabMixRecord, Recycled[0].Inner) == 40257 - 39591);
static_assert(offsetof(LabMixRecord, Recycled[0].OldAsphaltInner) == 40270 - 39591);
static_assert(offsetof(LabMixRecord, Recycled[1].Inner) == 40257 + 85 - 39591);
static_assert(offsetof(LabMixRecord, Recycled[1].OldAsphaltInner) == 40355 - 39591);
static_assert(offsetof(LabMixRecord, RecyclingAdditive) == 40368 - 39591);
static_assert(offsetof(LabMixRecord, Pigment) == 40427 - 39591);
static_assert(offsetof(LabMixRecord, Modifier) == 40486 - 39591);
static_assert(offsetof(LabMixRecord, AdditiveMaterial) == 40545 - 39591);
static_assert(offsetof(LabMixRecord, Totals) == 40604 - 39591);
static_assert(offsetof(LabMixRecord, Totals[3]) + sizeof(ShortString<12>) == 40656 - 39591);
