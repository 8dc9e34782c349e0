#pragma once
#include <QString>
#include <QStringList>

#include "data/MaterialFile.h"

// The additive material (".Z08"): a header of names only and test records of
// five values, of which only the first, the density, has a title.

inline constexpr int kTenkaZairyoValues = 5;

#pragma pack(push, 1)
struct TenkaZairyoValues {
    ShortString<16> Value[kTenkaZairyoValues];  // value 0: "密度"
};
#pragma pack(pop)

using TenkaZairyoMaster = MaterialMaster<void>;
using TenkaZairyoTestRecord = MaterialTestRecord<TenkaZairyoValues>;

class TTenkaZairyo : public TMaterialOf<void, TenkaZairyoValues> {
public:
    TTenkaZairyo() : TMaterialOf(".Z08") {}

    LiveCount CountTenkaZairyo(const QString& name, TDateTime date) { return Count(name, date); }

    // Additive materials are chosen through their window only, never from
    // the selection window's list of names and dates.
    void ListNameDates(QStringList& list, const HeaderFilter& keep = {}) = delete;
};
static_assert(sizeof(TTenkaZairyo::Master) == 132 && sizeof(TTenkaZairyo::TestRecord) == 97);
static_assert(offsetof(TTenkaZairyo::TestRecord, Value) == 12);

// The working instance, owned by the additive-material registration window.
extern TTenkaZairyo* TenkaZairyo;
