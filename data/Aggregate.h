#pragma once
#include <QList>
#include <QString>
#include <cstdint>

#include "foundation/SieveTable.h"
#include "platform/ShortString.h"

namespace uRyudoKikaku {
class TRyudoKikaku;
}

// What new and recycled aggregates share: the standard values of their header
// (a grading standard of "RyudoKikaku.Dat" by name, its range per sieve, the
// class) and the grading grid, whose rows are the sieves the standard uses.

enum AggregateClass : int32_t { kCoarseAggregate = 0, kFineAggregate = 1 };

inline const QString kDefaultGradingStandard = QString::fromUtf8("[0]標準");

#pragma pack(push, 1)
struct AggregateStandards {
    ShortString<32> GradingName;        // "粒度規格名"
    ShortString<8> Range[kSieveCount];  // standard range of sieve k + 1
    int32_t Class;                      // AggregateClass
};
#pragma pack(pop)
static_assert(sizeof(AggregateStandards) == 340 - 132);
static_assert(offsetof(AggregateStandards, Range) == 165 - 132);
static_assert(offsetof(AggregateStandards, Class) == 336 - 132);

// The row label of sieve 1 to 19 in the grading grids ("106" … "    75μ", "  受皿").
QString AggregateSieveLabel(int sieve);

// The sieves (1 to 19) whose range in the standard is not empty, coarsest first.
QList<int> UsedSieves(const uRyudoKikaku::TRyudoKikaku& standard);
