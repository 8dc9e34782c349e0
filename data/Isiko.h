#pragma once
#include <array>

#include "data/MaterialFile.h"
#include "data/SieveValueMaterial.h"

// The stone powder, the mineral filler (".Z04"): values at the sieves 600,
// 300, 150 and 75 μm and seven properties; an eighth property slot is kept
// in the file but never filled here. A mixture has two stone-powder slots;
// one instance serves both.

inline constexpr int kIsikoProperties = 8;  // the last one reserved

using IsikoValues = SieveValueBlock<kIsikoProperties>;
using IsikoMaster = MaterialMaster<IsikoValues>;
using IsikoTestRecord = MaterialTestRecord<IsikoValues>;
static_assert(sizeof(IsikoMaster) == 439);
static_assert(offsetof(IsikoMaster, Standard.Sieve) == 268);
static_assert(sizeof(IsikoTestRecord) == 319);
static_assert(offsetof(IsikoTestRecord, Value.Sieve) == 148);

class TIsiko : public TMaterialOf<IsikoValues, IsikoValues> {
public:
    TIsiko() : TMaterialOf(".Z04") {}

    LiveCount CountIsiko(const QString& name, TDateTime date) { return Count(name, date); }

    // The rows 1 to 11 of the property grid, in order.
    static const std::array<SieveValueRow, 11> Rows;
};

// The working instance, owned by the stone-powder registration window.
extern TIsiko* Isiko;
