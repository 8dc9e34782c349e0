/*
 * Stores kinds of work in Kosyu4 by name, each with a numeric ID that orders the list. Load and
 * DeleteKosyu look names up trimmed. SaveKosyu trims and fits the name, then inserts or updates
 * the row of that name.
 */
#include "data/Kosyu.h"

#include "data/ProjectTables.h"
#include "foundation/Conv.h"
#include "foundation/Trim.h"

using Database::Field;
using Database::FieldType;

namespace {
[[maybe_unused]] const bool indexesDeclared = Database::DeclareIndexes("Kosyu4", {{"KOSYUMEI"}});
}

bool TKosyu::CreateKosyuTable()
{
    return ProjectTables::EnsureTable("Kosyu4",
                                      {{"KOSYUMEI", FieldType::String, kNameSize}, {"ID", FieldType::Integer, 0}});
}

void TKosyu::ListKosyu(QStringList& list)
{
    list.clear();
    // Distinct applies to the pair, so a name stored under two IDs is listed twice.
    for (const Database::Row& row :
         ProjectTables::Select("select distinct ID, KOSYUMEI from Kosyu4 order by ID, KOSYUMEI"))
        list << Field(row, "KOSYUMEI").toString();
}

int32_t TKosyu::NextKosyuId()
{
    return MaxTableId("Kosyu4") + 1;
}

void TKosyu::DeleteAllKosyu()
{
    ProjectTables::Exec("delete from Kosyu4");
}

void TKosyu::Load(const QString& name)
{
    const auto rows =
        ProjectTables::Select("select KOSYUMEI, ID from Kosyu4 where KOSYUMEI = :name", {{"name", TrimBlanks(name)}});
    if (rows.isEmpty()) {
        // On a miss the name is kept untrimmed and ID keeps whatever it held.
        Kosyumei = name;
        return;
    }
    Kosyumei = Field(rows.first(), "KOSYUMEI").toString();
    ID = Field(rows.first(), "ID").toInt();
}

void TKosyu::SaveKosyu()
{
    const QString name = ProjectTables::Fit(TrimBlanks(Kosyumei), kNameSize);
    if (name.isEmpty())
        return;
    // Kosyumei takes the stored form, so later lookups by it match.
    Kosyumei = name;
    if (!ProjectTables::Any("select KOSYUMEI from Kosyu4 where KOSYUMEI = :name", {{"name", name}})) {
        // An ID already set, such as one kept from an earlier Load, is used for the new row; only
        // 0 draws the next number.
        if (ID == 0)
            ID = NextKosyuId();
        ProjectTables::Exec("insert into Kosyu4 (KOSYUMEI, ID) values (:name, :id)", {{"name", name}, {"id", ID}});
    } else {
        ProjectTables::Exec("update Kosyu4 set KOSYUMEI = :name, ID = :id where KOSYUMEI = :name",
                            {{"name", name}, {"id", ID}});
    }
}

void TKosyu::DeleteKosyu()
{
    ProjectTables::Exec("delete from Kosyu4 where KOSYUMEI = :name", {{"name", TrimBlanks(Kosyumei)}});
}

void TKosyu::Clear()
{
    Kosyumei.clear();
}
