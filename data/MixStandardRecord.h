#pragma once
#include <cstddef>

#include "platform/ShortString.h"

// One mixture standard: the acceptance values of the fine and the coarse
// aggregate and of the Marshall test, each a range text or "-" (no standard).
// It is the record of "KongouKikaku.Dat" and is copied whole into a mixture.
#pragma pack(push, 1)
struct MixStandardRecord {
    // Aggregate entries 0 to 6: 見掛密度, 表乾密度, かさ密度, 吸水率,
    // 安定性損失, ロス減量, 細長扁平石含有量; 7 and 8 are kept but never shown.
    static constexpr int kAggregateEntries = 9;
    static constexpr int kShownAggregateEntries = 7;
    // Marshall entries: 実際密度, 空隙率, 飽和度, 安定度, フロー値, Ｓ／Ｆ, 残留安定度.
    static constexpr int kMarshallEntries = 7;

    ShortString<32> Name;  // blank name = free slot
    ShortString<16> Fine[kAggregateEntries];
    ShortString<16> Coarse[kAggregateEntries];
    ShortString<16> Marshall[kMarshallEntries];
};
#pragma pack(pop)

static_assert(sizeof(MixStandardRecord) == 458);
static_assert(offsetof(MixStandardRecord, Fine) == 33);
static_assert(offsetof(MixStandardRecord, Coarse) == 186);
static_assert(offsetof(MixStandardRecord, Marshall) == 339);
