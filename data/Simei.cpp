/*
 * Stores persons in the Simei table through ProjectTables, so each statement joins a rewrite in
 * progress or runs on its own connection. The name is the key; the reading only orders lists and
 * never finds a row.
 */
#include "data/Simei.h"

#include "data/ProjectTables.h"
#include "foundation/Trim.h"

using Database::Field;
using Database::FieldType;

namespace {
// The index on SIMEI is declared during static initialization, so EnsureTable can create it along
// with the table.
[[maybe_unused]] const bool indexesDeclared = Database::DeclareIndexes("SIMEI", {{"SIMEI"}});
}

TSimei::TSimei()
{
    CreateTable();
}

bool TSimei::CreateTable()
{
    return ProjectTables::EnsureTable(
        "SIMEI", {{"FURIGANA", FieldType::String, kFuriganaSize}, {"SIMEI", FieldType::String, kNameSize}});
}

void TSimei::ListNames(QStringList& list)
{
    list.clear();
    // Persons who share a reading follow one another in name order.
    for (const Database::Row& row : ProjectTables::Select("select SIMEI from Simei order by FURIGANA, SIMEI"))
        list << Field(row, "SIMEI").toString();
}

void TSimei::Load(const QString& name)
{
    const auto rows = ProjectTables::Select("select FURIGANA, SIMEI from Simei where SIMEI = :name", {{"name", name}});
    if (rows.isEmpty()) {
        // Example: loading a name that is not in the table leaves Name set to it and Furigana
        // empty, ready to be saved as a new row.
        Clear();
        Name = name;
        return;
    }
    Name = Field(rows.first(), "SIMEI").toString();
    Furigana = Field(rows.first(), "FURIGANA").toString();
}

void TSimei::Save()
{
    // Trimming and fitting come before the empty test, so a name of blanks alone is never saved;
    // the object keeps the fitted texts.
    Name = ProjectTables::Fit(TrimBlanks(Name), kNameSize);
    Furigana = ProjectTables::Fit(TrimBlanks(Furigana), kFuriganaSize);
    if (Name.isEmpty())
        return;
    if (Furigana.isEmpty())
        Furigana = Name;
    const Database::Params params{{"furigana", Furigana}, {"name", Name}};
    // The lookup and the write share one connection, so inside a Rewrite both see that
    // transaction's rows.
    ProjectTables::Run([&](Database::Session& db) {
        if (db.Select("select SIMEI from Simei where SIMEI = :name", params).isEmpty())
            db.Exec("insert into Simei (FURIGANA, SIMEI) values (:furigana, :name)", params);
        else
            db.Exec("update Simei set FURIGANA = :furigana, SIMEI = :name where SIMEI = :name", params);
    });
}

void TSimei::Delete()
{
    // By the name, the key: people who share a reading are different people.
    if (Name.isEmpty())
        return;
    ProjectTables::Exec("delete from Simei where SIMEI = :name", {{"name", Name}});
}

void TSimei::Clear()
{
    Name.clear();
    Furigana.clear();
}
