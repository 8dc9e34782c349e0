/*
 * Keeps clients in table Hacchusya through ProjectTables, keyed by HACCHUSYAMEI. Load fills the
 * object from the row of a name, or clears it and keeps the name; Save writes it back as an insert
 * or an update, and Delete removes the row of the current name.
 */
#include "data/Hacchusya.h"

#include "data/ProjectTables.h"
#include "foundation/Trim.h"

using Database::Field;
using Database::FieldType;

namespace {
// Index on HACCHUSYAMEI, the column every lookup, save and delete filters on, declared during
// static initialisation.
[[maybe_unused]] const bool indexesDeclared = Database::DeclareIndexes("Hacchusya", {{"HACCHUSYAMEI"}});
}

THacchusya::THacchusya()
{
    CreateHacchusyaTable();
}

bool THacchusya::CreateHacchusyaTable()
{
    return ProjectTables::EnsureTable("Hacchusya", {{"HACCHUSYAMEI", FieldType::String, kNameSize},
                                                    {"SYOKUSIMEI", FieldType::String, kSyokusimeiSize}});
}

void THacchusya::ListHacchusya(QStringList& list)
{
    list.clear();
    ProjectTables::SelectEach("select HACCHUSYAMEI from Hacchusya order by HACCHUSYAMEI",
                              [&](const QVariantList& v) { list << v[0].toString(); });
}

void THacchusya::LoadHacchusya(const QString& name)
{
    const auto rows = ProjectTables::Select("select HACCHUSYAMEI, SYOKUSIMEI from Hacchusya where HACCHUSYAMEI = :name",
                                            {{"name", name}});
    // Keeping the asked name lets a later Save store it as a new client.
    if (rows.isEmpty()) {
        ClearHacchusya();
        Hacchusyamei = name;
        return;
    }
    Hacchusyamei = Field(rows.first(), "HACCHUSYAMEI").toString();
    Syokusimei = Field(rows.first(), "SYOKUSIMEI").toString();
}

void THacchusya::SaveHacchusya()
{
    // Trimmed and cut to column width before the lookup, so the row found is the one the write
    // keys on.
    Hacchusyamei = ProjectTables::Fit(TrimBlanks(Hacchusyamei), kNameSize);
    Syokusimei = ProjectTables::Fit(Syokusimei, kSyokusimeiSize);
    if (Hacchusyamei.isEmpty())
        return;
    const Database::Params params{{"name", Hacchusyamei}, {"officer", Syokusimei}};
    // One session holds the existence check and the write.
    ProjectTables::Run([&](Database::Session& db) {
        if (db.Select("select HACCHUSYAMEI from Hacchusya where HACCHUSYAMEI = :name", params).isEmpty())
            db.Exec("insert into Hacchusya (HACCHUSYAMEI, SYOKUSIMEI) values (:name, :officer)", params);
        else
            db.Exec("update Hacchusya set HACCHUSYAMEI = :name, SYOKUSIMEI = :officer where HACCHUSYAMEI = :name",
                    params);
    });
}

void THacchusya::DeleteHacchusya()
{
    ProjectTables::Exec("delete from Hacchusya where HACCHUSYAMEI = :name", {{"name", Hacchusyamei}});
}

void THacchusya::ClearHacchusya()
{
    Hacchusyamei.clear();
    Syokusimei.clear();
}
