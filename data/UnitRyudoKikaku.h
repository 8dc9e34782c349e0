#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

#include "data/uRyudoKikaku.h"

// Grading standards of aggregate products (S-13, M-30, screenings …), kept in
// the table "Ryudokikaku" of the master database; a different store from the
// mixture standards of "RyudoKikaku.Dat", hence the namespace.
namespace UnitRyudoKikaku {

inline constexpr const char* kTableName = "Ryudokikaku";

class TRyudoKikaku {
public:
    TRyudoKikaku();

    int32_t Id = 0;
    GradingStandardRecord Data;  // name and the 19 range texts

    QString Name() const { return Data.Name.Str(); }
    void SetName(const QString& name) { Data.Name.Set(name); }
    QString Range(int k) const { return Data.Range[k].Str(); }  // sieve k + 1
    void SetRange(int k, const QString& text) { Data.Range[k].Set(text); }

    // True when the table exists; otherwise creates it with the built-in rows
    // and returns false.
    static bool CreateTable();
    // Writes the built-in standards ("[0]標準" first).
    static void FillDefaults();
    // Clears the object, then takes the row of that id or name (the object
    // stays cleared when there is none).
    void LoadById(int32_t id);
    void LoadByName(const QString& name);
    // Over the row of that name (keeping its id), else as a new row with the
    // next id. Nothing for an empty name.
    void Save(const QString& name);
    // Removes every row of that name.
    static void Delete(const QString& name);
    // Names with a number in brackets first, by that number; the others after
    // them in name order.
    static void ListNames(QStringList& list);
    // The ranges that are not blank.
    int CountRanges() const;
    void Clear();
};

}  // namespace UnitRyudoKikaku
