/*
 * Maintains the user-ordered list of work-type names in the table Kosyumei and merges in names
 * used by KojiInfo rows that the list lacks. Changes that touch more than one row run inside
 * ProjectTables::Rewrite; the single-row addition does not.
 */
#include "data/Kosyumei.h"

#include <QSet>

#include "data/ProjectTables.h"
#include "foundation/Conv.h"
#include "foundation/Trim.h"

using Database::Field;
using Database::FieldType;

namespace Kosyumei {

namespace {
[[maybe_unused]] const bool indexesDeclared = Database::DeclareIndexes("Kosyumei", {{"ID"}, {"Kosyumei"}});
}

bool CreateKosyumeiTable()
{
    return ProjectTables::EnsureTable(
        "Kosyumei", {{"ID", FieldType::Integer, 0, true}, {"Kosyumei", FieldType::String, kNameSize}});
}

QStringList OrderedNames()
{
    // Filled inside the session callback and returned from it, so the result holds the stored
    // names first, in ID order, then the others.
    QStringList names;
    return ProjectTables::Run([&](Database::Session& db) {
        for (const Database::Row& row : db.Select("select Kosyumei from Kosyumei order by ID"))
            if (const QString name = Field(row, "Kosyumei").toString(); !TrimBlanks(name).isEmpty())
                names << name;
        // Without the classification table (its creation declined) the stored
        // order is still worth editing.
        if (db.TableExists("KojiInfo")) {
            // A name equal to a stored one is skipped, so each name appears once; names are
            // compared untrimmed. With stored ["B", "A"] and links using A and C, the result is
            // ["B", "A", "C"].
            QSet<QString> listed(names.cbegin(), names.cend());
            // Each next name is sought in the index, one step per distinct
            // name instead of a pass over every link.
            for (const Database::Row& row :
                 db.Select("with recursive kinds(name) as (select min(Kosyumei) from KojiInfo union all "
                           "select (select min(Kosyumei) from KojiInfo where Kosyumei > kinds.name) from kinds "
                           "where kinds.name is not null) "
                           "select name as Kosyumei from kinds where name is not null"))
                if (const QString name = Field(row, "Kosyumei").toString();
                    !TrimBlanks(name).isEmpty() && !listed.contains(name)) {
                    names << name;
                    listed.insert(name);
                }
        }
        return names;
    });
}

void SaveOrder(const QStringList& names)
{
    ProjectTables::Rewrite([&] {
        ProjectTables::Exec("delete from Kosyumei");
        // IDs are positions in names with blank items counted, so ["A", "", "B"] stores A as 0 and
        // B as 2.
        for (int i = 0; i < names.size(); ++i)
            if (!TrimBlanks(names[i]).isEmpty())
                ProjectTables::Exec("insert into Kosyumei (ID, Kosyumei) values (:id, :name)",
                                    {{"id", i}, {"name", ProjectTables::Fit(names[i], kNameSize)}});
    });
}

void DeleteName(const QString& name)
{
    ProjectTables::Rewrite([&] {
        // The name is matched exactly, untrimmed, in both tables.
        ProjectTables::Exec("delete from Kosyumei where Kosyumei = :name", {{"name", name}});
        // KojiInfo may be missing, so its rows are deleted only when the table exists.
        if (ProjectTables::Run([](Database::Session& db) { return db.TableExists("KojiInfo"); }))
            ProjectTables::Exec("delete from KojiInfo where Kosyumei = :name", {{"name", name}});
    });
}

void AddIfMissing(const QString& name)
{
    const QString trimmed = ProjectTables::Fit(TrimBlanks(name), kNameSize);
    if (trimmed.isEmpty())
        return;
    if (ProjectTables::Any("select ID from Kosyumei where Kosyumei = :name limit 1", {{"name", trimmed}}))
        return;
    // The new name is numbered after every stored one and so goes to the end of the order.
    ProjectTables::Exec("insert into Kosyumei (ID, Kosyumei) values (:id, :name)",
                        {{"id", MaxTableId("Kosyumei") + 1}, {"name", trimmed}});
}

}  // namespace Kosyumei
