#pragma once
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "foundation/SieveTable.h"
#include "platform/ShortString.h"

// Grading standards of mixtures: for each of the 19 sieves of the sieve table
// the allowed range of the percentage passing. They live in "RyudoKikaku.Dat"
// in the data folder, a file of 356-byte records one after another with no
// header; a record's position is its slot and a deleted standard keeps its
// slot with a blank name. The chosen standard is copied whole into the
// mixture record.

#pragma pack(push, 1)
struct GradingStandardRecord {
    ShortString<32> Name;                // blank = free slot
    ShortString<16> Range[kSieveCount];  // range text of sieve k + 1 ("106.0" first, the pan last)
};
#pragma pack(pop)
static_assert(sizeof(GradingStandardRecord) == 356);
static_assert(offsetof(GradingStandardRecord, Range) == 33);
static_assert(offsetof(GradingStandardRecord, Range[18]) == 33 + 17 * 18);

namespace uRyudoKikaku {

inline const QString kFileName = QStringLiteral("RyudoKikaku.Dat");

// One grading standard with the operations on the file. The file is opened by
// its name in the current directory (Load and InitFile first make the data
// folder current) and closed before each operation returns. File errors, and
// a file whose size is not a whole number of records, throw EInOutError.
class TRyudoKikaku {
public:
    TRyudoKikaku();

    int32_t Index = 0;  // not stored; the editor keeps it at 0
    GradingStandardRecord Data;

    QString Name() const { return Data.Name.Str(); }
    void SetName(const QString& name) { Data.Name.Set(name); }
    // Range text of sieve k + 1 (k = 0 to 18).
    QString Range(int k) const { return Data.Range[k].Str(); }
    void SetRange(int k, const QString& text) { Data.Range[k].Set(text); }

    // Makes the data folder current; when the file is missing there, creates
    // it with the twelve built-in standards in slots 0 to 11.
    static void InitFile();
    // Copies the first record named exactly name (case and blanks count) into
    // the object; returns false and leaves the object as it was when none is.
    // The data folder stays current.
    bool Load(const QString& name);
    // Over the record of the same name; else into the first slot after slot 0
    // whose name is blank after trimming; else at the end. The file must exist.
    void Save();
    // Blanks the name of the first record of the object's name (the rest of
    // the record stays); nothing when no record has it. The object is unchanged.
    void Delete();
    // The names that are not blank after trimming, untrimmed, in file order.
    static void ListNames(QStringList& list);
};

// The twelve standards written into a new file, in slot order.
QList<GradingStandardRecord> BuiltInStandards();

}  // namespace uRyudoKikaku

// The working standard of the grading-standard editor, which creates it; the
// main window, the selection window and a new mixture load standards into it.
extern uRyudoKikaku::TRyudoKikaku* RyudoKikakuObj;
