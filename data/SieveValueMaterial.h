#pragma once
#include <QString>
#include <QStringList>
#include <span>

#include "foundation/SieveTable.h"
#include "platform/ShortString.h"

// Stone powders and pigments keep, besides their properties, values at a few
// fine sieves. Their header and test record each end in one block of the same
// shape: the property values, then nineteen slots that follow the sieve table
// (slot k is sieve k + 1, the pan at slot 18), of which only the kind's
// sieves are ever filled.

#pragma pack(push, 1)
template <int Properties>
struct SieveValueBlock {
    ShortString<16> Property[Properties];
    ShortString<8> Sieve[kSieveCount];
};
#pragma pack(pop)

// One row of a kind's property grid: a sieve slot or a property.
struct SieveValueRow {
    const char* title;  // UTF-8
    int sieveSlot;      // 0 to 18, or -1
    int property;       // or -1
};

// A block seen through its texts, whatever the kind's property count.
struct SieveValueView {
    std::span<ShortString<16>> property;
    std::span<ShortString<8>> sieve;

    SieveValueView() = default;
    template <int P>
    SieveValueView(SieveValueBlock<P>& block) : property(block.Property), sieve(block.Sieve)
    {}

    // The texts of the rows, in row order.
    QStringList Values(std::span<const SieveValueRow> rows) const;
    // Fills the rows from `values` (row order) and empties every sieve slot
    // that is not a row of the kind, so only the kind's sieves are ever
    // stored. Properties that are no row keep what they hold.
    void SetValues(std::span<const SieveValueRow> rows, const QStringList& values);
};
