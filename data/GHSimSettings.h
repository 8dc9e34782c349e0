#pragma once
#include <cstddef>

#include "platform/ShortString.h"

// One hot-bin grading simulation set: the ".Gs2" file, written whole. Per
// hot bin of the plant its name and a range text of its percentage passing
// on each sieve from "106.0" to "0.075" (the pan has none); an empty range
// means the bin has no value on that sieve.

inline constexpr int kGHSimBins = 6;
inline constexpr int kGHSimSieves = 18;

#pragma pack(push, 1)
struct GHSimBinRecord {
    ShortString<32> Name;
    ShortString<12> Range[kGHSimSieves];
};

struct GHSimulationRecord {
    ShortString<32> Name;
    GHSimBinRecord Bin[kGHSimBins];
};
#pragma pack(pop)

inline constexpr int kGHSimulationSize = 1635;
static_assert(sizeof(GHSimBinRecord) == 267);
static_assert(sizeof(GHSimulationRecord) == kGHSimulationSize);
static_assert(offsetof(GHSimulationRecord, Bin) == 33);
static_assert(offsetof(GHSimulationRecord, Bin[1].Range[2]) == 66 + 267 + 13 * 2);
