/*
 * Stores contractors in the table Ukeoisya, one row per name, through the ProjectTables helpers.
 * The constructor ensures the table exists. LoadUkeoisya fills the public fields from a row, and
 * SaveUkeoisya writes them back by name. DeleteUkeoisya removes every row matching the current
 * name. The public fields are the state these calls share, so Save and Delete act on whatever name
 * was loaded or set last.
 */
#include "data/Ukeoisya.h"

#include "data/ProjectTables.h"
#include "foundation/Trim.h"

using Database::Field;
using Database::FieldType;
using ProjectTables::Fit;

TUkeoisya::TUkeoisya()
{
    CreateUkeoisyaTable();
}

bool TUkeoisya::CreateUkeoisyaTable()
{
    // Every text column is a String of kTextSize, and JVFLAG is the only Boolean. The result is
    // whatever EnsureTable returns.
    return ProjectTables::EnsureTable("UKEOISYA", {{"UKEOISYAMEI", FieldType::String, kTextSize},
                                                   {"JUSYO", FieldType::String, kTextSize},
                                                   {"KAISYA", FieldType::String, kTextSize},
                                                   {"DAIHYOSYA", FieldType::String, kTextSize},
                                                   {"JVFLAG", FieldType::Boolean, 0}});
}

void TUkeoisya::ListUkeoisya(QStringList& list)
{
    list.clear();
    ProjectTables::SelectEach("select UKEOISYAMEI from Ukeoisya order by UKEOISYAMEI",
                              [&](const QVariantList& v) { list << v[0].toString(); });
}

void TUkeoisya::LoadUkeoisya(const QString& name)
{
    const auto rows = ProjectTables::Select(
        "select UKEOISYAMEI, JUSYO, KAISYA, DAIHYOSYA, JVFLAG from Ukeoisya where UKEOISYAMEI = :name",
        {{"name", name}});
    // An unknown name leaves a blank contractor that carries that name, ready to be saved as a new
    // row.
    if (rows.isEmpty()) {
        ClearUkeoisya();
        Ukeoisyamei = name;
        return;
    }
    const Database::Row& row = rows.first();
    Ukeoisyamei = Field(row, "UKEOISYAMEI").toString();
    Jusyo = Field(row, "JUSYO").toString();
    Kaisya = Field(row, "KAISYA").toString();
    Daihyosya = Field(row, "DAIHYOSYA").toString();
    JVFlag = Field(row, "JVFLAG").toBool();
}

void TUkeoisya::SaveUkeoisya()
{
    // Each text is passed through Fit with the column size, but only the name is trimmed. A name
    // of blanks therefore ends up empty, and the save stops.
    Ukeoisyamei = Fit(TrimBlanks(Ukeoisyamei), kTextSize);
    Jusyo = Fit(Jusyo, kTextSize);
    Kaisya = Fit(Kaisya, kTextSize);
    Daihyosya = Fit(Daihyosya, kTextSize);
    if (Ukeoisyamei.isEmpty())
        return;
    const Database::Params params{
        {"name", Ukeoisyamei}, {"jusyo", Jusyo}, {"kaisya", Kaisya}, {"daihyosya", Daihyosya}, {"jv", JVFlag}};
    ProjectTables::Run([&](Database::Session& db) {
        // The lookup and the write share one session. The update both keys on the name and sets
        // it, so it never renames a row.
        if (db.Select("select UKEOISYAMEI from Ukeoisya where UKEOISYAMEI = :name", params).isEmpty())
            db.Exec(
                "insert into Ukeoisya (UKEOISYAMEI, JUSYO, KAISYA, DAIHYOSYA, JVFLAG) "
                "values (:name, :jusyo, :kaisya, :daihyosya, :jv)",
                params);
        else
            db.Exec(
                "update Ukeoisya set UKEOISYAMEI = :name, JUSYO = :jusyo, KAISYA = :kaisya, "
                "DAIHYOSYA = :daihyosya, JVFLAG = :jv where UKEOISYAMEI = :name",
                params);
    });
}

void TUkeoisya::DeleteUkeoisya()
{
    // The name is used as it stands, untrimmed, unlike in SaveUkeoisya.
    ProjectTables::Exec("delete from Ukeoisya where UKEOISYAMEI = :name", {{"name", Ukeoisyamei}});
}

void TUkeoisya::ClearUkeoisya()
{
    Ukeoisyamei.clear();
    Jusyo.clear();
    Kaisya.clear();
    Daihyosya.clear();
    JVFlag = false;
}
