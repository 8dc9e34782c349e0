#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "data/uRyudoKikaku.h"

class TvaSpread;

// Grading standards of aggregate products (S-13, M-30, screenings, stone
// powder …), kept in the table "Ryudokikaku" of the database alias: one row
// per standard with its id, its name and the range text of each of the 19
// sieves. The quality-control master refers to a standard by its id, the
// aggregate tests by id and name. Not to be confused with the mixture grading
// standards of "RyudoKikaku.Dat" (uRyudoKikaku).
namespace UnitRyudoKikaku {

inline const QString kTableName = QStringLiteral("Ryudokikaku");
// Sizes of the table's String fields, in CP932 bytes.
inline constexpr int kNameFieldSize = 30;
inline constexpr int kRangeFieldSize = 8;

// One standard: the id of its row (0 = none) and the same name and ranges as
// a mixture grading standard. Every operation opens the database for the call
// and closes it again; database errors throw EDatabaseError and leave the
// table as it was.
class TRyudoKikaku {
public:
    TRyudoKikaku();

    int32_t ID = 0;
    GradingStandardRecord Data;

    QString Name() const { return Data.Name.Str(); }
    void SetName(const QString& name) { Data.Name.Set(name); }
    // Range text of sieve k + 1 (k = 0 to 18).
    QString Range(int k) const { return Data.Range[k].Str(); }
    void SetRange(int k, const QString& text) { Data.Range[k].Set(text); }

    // True when the table exists. Otherwise creates it with the built-in
    // standards and returns false.
    static bool CreateTable();
    // Writes the built-in standards through Save (over rows of the same name).
    void FillDefaults();

    // Clear, then the row of that id or name; with no row the object stays
    // cleared (ID 0).
    void LoadById(int32_t id);
    void LoadByName(const QString& name);
    // Stores the object under name: over the row of that name (keeping its id,
    // which the object takes), else as a new row with the next free id.
    // Nothing when name is empty.
    void Save(const QString& name);
    // Removes every row of that name.
    static void Delete(const QString& name);
    // Names with a whole number in brackets ("[2]…") first, by that number;
    // the rest by name.
    static void ListNames(QStringList& list);

    // The number of ranges that are not blank.
    int CountRanges() const;
    // The labels of the sieves whose range is not blank, coarsest first: the
    // sieve's name above 1 mm, else its opening in micrometres ("600μ").
    QStringList SieveLabels() const;
    // Writes SieveLabels into column 0 of the spread from row 1 on (windows only).
    void FillSieveLabels(TvaSpread* spread) const;
    void Clear();
};

// The label of sieve 1 to 19 in the tables of standards.
QString SieveLabel(int sieve);

// The sixteen standards written into a new table, in order: name, then the
// range of each sieve.
struct BuiltInStandard {
    QString name;
    QStringList ranges;  // 19 texts, sieve 1 first
};
QList<BuiltInStandard> BuiltInStandards();

}  // namespace UnitRyudoKikaku
