#pragma once
#include <QString>

#include "data/MaterialFile.h"

// The modifier (".Z02") mixed into the asphalt binder: seven properties,
// measured values in the test record, standard values in the header.

inline constexpr int kKaisituzaiProperties = 7;
inline constexpr int kKaisituzaiDensity = 5;  // "密度"

#pragma pack(push, 1)
struct KaisituzaiStandards {
    ShortString<16> Value[kKaisituzaiProperties];  // column "規格値"
};
struct KaisituzaiValues {
    ShortString<16> Value[kKaisituzaiProperties];  // column "性状値"
};
#pragma pack(pop)

using KaisituzaiMaster = MaterialMaster<KaisituzaiStandards>;
using KaisituzaiTestRecord = MaterialTestRecord<KaisituzaiValues>;

class TKaisituzai : public TMaterialOf<KaisituzaiStandards, KaisituzaiValues> {
public:
    TKaisituzai() : TMaterialOf(".Z02") {}

    LiveCount CountKaisituzai(const QString& name, TDateTime date) { return Count(name, date); }

    // The title of property i (grid row i + 1).
    static QString PropertyTitle(int i);
};
static_assert(sizeof(TKaisituzai::Master) == 251 && sizeof(TKaisituzai::TestRecord) == 131);
static_assert(offsetof(TKaisituzai::Master, Standard) == 132);
static_assert(offsetof(TKaisituzai::TestRecord, Value) == 12);

// The working instance, owned by the modifier registration window.
extern TKaisituzai* Kaisituzai;
