#pragma once
#include <QString>
#include <QStringList>

#include "data/MaterialFile.h"

// The asphalt binder (".Z01"): fifteen properties, measured on the new
// asphalt and after mixing, with their standard values in the header.

inline constexpr int kAsfaltProperties = 15;

// The properties the mix design reads, by their row (from 0).
enum AsfaltProperty {
    kAsfaltDensity = 8,             // "密度[15℃](g/cm3)"
    kAsfaltDesignPenetration = 13,  // "設計針入度"
};

#pragma pack(push, 1)
struct AsfaltStandards {
    ShortString<16> Value[kAsfaltProperties];  // column "規格値"
};
struct AsfaltValues {
    ShortString<16> NewAsphalt[kAsfaltProperties];   // column "新アス"
    ShortString<16> AfterMixing[kAsfaltProperties];  // column "混合後"
};
#pragma pack(pop)

using AsfaltMaster = MaterialMaster<AsfaltStandards>;
using AsfaltTestRecord = MaterialTestRecord<AsfaltValues>;
static_assert(sizeof(AsfaltMaster) == 387);
static_assert(offsetof(AsfaltMaster, Standard) == 132);
static_assert(sizeof(AsfaltTestRecord) == 522);
static_assert(offsetof(AsfaltTestRecord, Value.NewAsphalt) == 12);
static_assert(offsetof(AsfaltTestRecord, Value.AfterMixing) == 267);

class TAsfalt : public TMaterialOf<AsfaltStandards, AsfaltValues> {
public:
    TAsfalt() : TMaterialOf(".Z01") {}

    // The type flag: "HF" for a binder of type H-F, else empty. The file keeps
    // it in the supplier field as supplier + ":" + flag; Load splits it off, so
    // the header the mixture copies holds the supplier alone. Clear leaves it.
    ShortString<2> TypeFlag{};
    bool IsTypeHF() const { return TypeFlag.Bytes() == "HF"; }
    void SetTypeHF(bool hf) { TypeFlag.SetBytes(hf ? "HF" : ""); }

    LiveCount CountAsfalt(const QString& name, TDateTime date) { return Count(name, date); }

    // The property titles of the grid rows 1 to 15 (rows 12 and 13 follow the type).
    static QString PropertyTitle(int i, bool typeHF);

protected:
    void HeaderLoaded() override;
    QByteArray HeaderToWrite() const override;
};

// The working instance, owned by the asphalt registration window.
extern TAsfalt* Asfalt;
