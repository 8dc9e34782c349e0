#pragma once
#include "data/Aggregate.h"
#include "data/MaterialFile.h"

// The recycled aggregate (".Z07"): milled or crushed old pavement, with its
// grading and four properties of the old material. A mixture holds up to two.

enum SaiSeikotuzaiProperty {
    kOldAsphaltContent,      // "旧アス含有量"
    kOldAsphaltPenetration,  // "旧アス針入度"
    kRecycledDensity,        // "密度"
    kWashingLoss,            // "洗い損失量"
    kSaiSeikotuzaiProperties
};

#pragma pack(push, 1)
struct SaiSeikotuzaiValues {
    ShortString<8> Passing[kSieveCount];  // % passing of sieve k + 1; empty for unused sieves
    ShortString<8> Property[kSaiSeikotuzaiProperties];
};
#pragma pack(pop)

using SaiSeikotuzaiMaster = MaterialMaster<AggregateStandards>;
using SaiSeikotuzaiTestRecord = MaterialTestRecord<SaiSeikotuzaiValues>;
static_assert(sizeof(SaiSeikotuzaiMaster) == 340);
static_assert(offsetof(SaiSeikotuzaiMaster, Standard.GradingName) == 132);
static_assert(offsetof(SaiSeikotuzaiMaster, Standard.Class) == 336);
static_assert(sizeof(SaiSeikotuzaiTestRecord) == 219);
static_assert(offsetof(SaiSeikotuzaiTestRecord, Value.Property[kOldAsphaltContent]) == 183);
static_assert(offsetof(SaiSeikotuzaiTestRecord, Value.Property[kWashingLoss]) == 210);

class TSaiSeikotuzai : public TMaterialOf<AggregateStandards, SaiSeikotuzaiValues> {
public:
    TSaiSeikotuzai() : TMaterialOf(".Z07") {}

    // The standards of the four properties as the window last stored them;
    // they belong to the window's grid and are never saved.
    ShortString<8> PropertyStandard[kSaiSeikotuzaiProperties]{};

    LiveCount CountSaiSeikotuzai(const QString& name, TDateTime date) { return Count(name, date); }
    void Clear() override;

    // The titles of the property rows and the standards the window shows.
    static QString PropertyTitle(int i);
    static QString DefaultPropertyStandard(int i);
};

// The working instance, owned by the recycled-aggregate registration window.
extern TSaiSeikotuzai* SaiSeikotuzai;
