#pragma once
#include <array>

#include "data/MaterialFile.h"
#include "data/SieveValueMaterial.h"

// The pigment (".Z05"): values at the sieves 300, 150 and 75 μm and five
// properties.

inline constexpr int kGanryoProperties = 5;

using GanryoValues = SieveValueBlock<kGanryoProperties>;
using GanryoMaster = MaterialMaster<GanryoValues>;
using GanryoTestRecord = MaterialTestRecord<GanryoValues>;
static_assert(sizeof(GanryoMaster) == 388);
static_assert(offsetof(GanryoMaster, Standard.Sieve) == 217);
static_assert(sizeof(GanryoTestRecord) == 268);
static_assert(offsetof(GanryoTestRecord, Value.Sieve) == 97);

class TGanryo : public TMaterialOf<GanryoValues, GanryoValues> {
public:
    TGanryo() : TMaterialOf(".Z05") {}

    LiveCount CountGanryo(const QString& name, TDateTime date) { return Count(name, date); }

    // The rows 1 to 8 of the property grid, in order.
    static const std::array<SieveValueRow, 8> Rows;
};

// The working instance, owned by the pigment registration window.
extern TGanryo* Ganryo;
