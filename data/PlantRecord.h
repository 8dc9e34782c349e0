#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/ShortString.h"

// One asphalt plant: the record of "Plant.Dat", copied whole into a mixture.
#pragma pack(push, 1)
struct PlantRecord {
    static constexpr int kBins = 6;

    ShortString<32> Name;             // blank name = free slot
    ShortString<8> BatchWeight;       // バッチの計量値 (kg)
    ShortString<8> GaugeCoefficient;  // 力計の係数
    int32_t InitialWeighing;          // 0 細骨計量 (fine first), 1 粗骨計量 (coarse first)
    ShortString<12> BinName[kBins];   // hot bins in weighing order; empty = no such bin
    ShortString<12> BinRange[kBins];  // grading range of each bin (free text)
    int32_t StandardFlag;             // 1 = the standard plant
};
#pragma pack(pop)

static_assert(sizeof(PlantRecord) == 215);
static_assert(offsetof(PlantRecord, BatchWeight) == 33);
static_assert(offsetof(PlantRecord, GaugeCoefficient) == 42);
static_assert(offsetof(PlantRecord, InitialWeighing) == 51);
static_assert(offsetof(PlantRecord, BinName) == 55);
static_assert(offsetof(PlantRecord, BinRange) == 133);
static_assert(offsetof(PlantRecord, StandardFlag) == 211);
