#pragma once
#include <QString>
#include <QStringList>

#include "data/Aggregate.h"
#include "data/MaterialFile.h"

// The new aggregate (".Z06"): crushed stone, sand, screenings. Coarse or fine
// by the class in its header, which filters every list of names, so the
// mixture's fine slots offer fine aggregates and its coarse slots coarse ones.
//
// A companion file ".ZEx06" of the same name carries one more property, the
// content of flat and elongated particles, in records dated like the test
// records. The two files belong together: saved together, and deleted
// together, so a later aggregate of the same name never inherits old records.

enum SinkotuzaiProperty {
    kApparentDensity,  // "見掛密度"
    kSecondDensity,    // "表乾密度", or "かさ密度" when the bulk density is adopted
    kThirdDensity,     // "かさ密度", or unused ("-") when the bulk density is adopted
    kWaterAbsorption,  // "吸水量"
    kSoundnessLoss,    // "安定性損失量"
    kAbrasionLoss,     // "ロス減量"
    kSinkotuzaiProperties
};

// The one value the companion file uses: "細長扁平含有率(1:3)".
inline constexpr int kFlatElongatedContent = 0;

#pragma pack(push, 1)
struct SinkotuzaiValues {
    ShortString<8> Passing[kSieveCount];  // % passing of sieve k + 1; empty for unused sieves
    ShortString<8> Property[kSinkotuzaiProperties];
};
#pragma pack(pop)

using SinkotuzaiMaster = MaterialMaster<AggregateStandards>;
using SinkotuzaiTestRecord = MaterialTestRecord<SinkotuzaiValues>;
static_assert(sizeof(SinkotuzaiMaster) == 340);
static_assert(offsetof(SinkotuzaiMaster, Standard.Range) == 165);
static_assert(offsetof(SinkotuzaiMaster, Standard.Class) == 336);
static_assert(sizeof(SinkotuzaiTestRecord) == 237);
static_assert(offsetof(SinkotuzaiTestRecord, Value.Passing) == 12);
static_assert(offsetof(SinkotuzaiTestRecord, Value.Property) == 183);

class TSinkotuzai;

// The companion file ".ZEx06": the aggregate's header again and the extension
// records, handled with the operations of every material file.
class TSinkotuzaiExtension : public TMaterial {
public:
    explicit TSinkotuzaiExtension(TSinkotuzai& owner);
    // The aggregate saves its companion in one go with its own file.
    using TMaterial::PrepareSave;
    // The companion goes only with its aggregate (TSinkotuzai::Delete); a
    // date deleted from a companion with one live record leaves it as it is.
    bool Delete(const QString&) override { return false; }
};

class TSinkotuzai : public TMaterialOf<AggregateStandards, SinkotuzaiValues> {
public:
    TSinkotuzai();

    static inline const QString kExtension = QStringLiteral(".ZEx06");

    // The extension record of the test record's date: shaped like the test
    // record, only Value.Property[kFlatElongatedContent] is used.
    SinkotuzaiTestRecord Extension{};

    // Loads the test record as every material does, then the companion's
    // header and its record of the same date (with no date: its latest live
    // record, chosen on its own). Without a companion, or without a record of
    // that date, the extension values are empty. False when the aggregate has
    // no ".Z06" file: then nothing changes. A file that cannot be read (also
    // a short companion) throws EInOutError and changes nothing either.
    bool Load(const QString& name, const QString& dateText);
    // Saves the test record (mode 0) or deletes its date (mode 1), and does
    // the same with the extension record in the companion; the two files are
    // replaced together, or neither when one cannot be written. A ".Z06" file
    // this save creates starts with a fresh companion.
    bool Save(const QString& name, const QString& dateText, int mode);
    // Asks, then deletes the aggregate and its companion.
    bool Delete(const QString& name) override;
    void Clear() override;

    // Names (and names with dates) of the aggregates of one class.
    void ListNames(QStringList& list, int aggregateClass);
    void ListNameDates(QStringList& list, int aggregateClass);

    LiveCount CountSinkotuzai(const QString& name, TDateTime date) { return Count(name, date); }

    // The title of property row 1 to 7 of the registration window; rows 2
    // and 3 follow the setting PMA_SaiyoMitudo (bulk density adopted).
    static QString PropertyTitle(int row, bool bulkDensityAdopted);
    // The setting PMA_SaiyoMitudo as it stands.
    static bool BulkDensityAdopted();

private:
    TSinkotuzaiExtension extension_;
};

// The working instance, owned by the new-aggregate registration window.
extern TSinkotuzai* Sinkotuzai;
