#pragma once
#include <QString>

#include "data/MaterialFile.h"

// The recycling additive (".Z03"), which restores the aged binder of recycled
// aggregate: five properties, measured values in the test record, standard
// values in the header.

inline constexpr int kTenkazaiProperties = 5;

#pragma pack(push, 1)
struct TenkazaiStandards {
    ShortString<16> Value[kTenkazaiProperties];  // column "規格値"
};
struct TenkazaiValues {
    ShortString<16> Value[kTenkazaiProperties];  // column "性状値"
};
#pragma pack(pop)

using TenkazaiMaster = MaterialMaster<TenkazaiStandards>;
using TenkazaiTestRecord = MaterialTestRecord<TenkazaiValues>;

class TTenkazai : public TMaterialOf<TenkazaiStandards, TenkazaiValues> {
public:
    TTenkazai() : TMaterialOf(".Z03") {}

    LiveCount CountTenkazai(const QString& name, TDateTime date) { return Count(name, date); }

    // The title of property i (grid row i + 1).
    static QString PropertyTitle(int i);
};
static_assert(sizeof(TTenkazai::Master) == 217 && sizeof(TTenkazai::TestRecord) == 97);
static_assert(offsetof(TTenkazai::Master, Standard) == 132);
static_assert(offsetof(TTenkazai::TestRecord, Value) == 12);

// The working instance, owned by the recycling-additive registration window.
extern TTenkazai* Tenkazai;
