/*
 * Keeps projects in the table Koji1 and ties each to a client, a contractor and a site agent held
 * by their own classes. Load fills those three from the names stored in the project row. SaveKoji
 * saves them first and then writes the names they hold, so a project's parts must be set before it
 * is saved. Codes are trimmed for lookup and saving, while DeleteKoji matches Code exactly as
 * held, which after a successful Load is the stored code.
 */
#include "data/Koji.h"

#include "data/ProjectTables.h"
#include "foundation/Trim.h"

using Database::Field;
using Database::FieldType;

namespace {
// Projects are found by code, and listed by code with their names straight
// from the index, without a visit to each row.
[[maybe_unused]] const bool indexesDeclared = Database::DeclareIndexes("Koji1", {{"CODE", "KOJIMEI"}});

}  // namespace

TKoji::TKoji() = default;

bool TKoji::CreateKojiTables()
{
    // Only Koji1's own existence is returned; the tables made after it are the ones the project's
    // parts refer to, and their results are dropped.
    const bool existed = ProjectTables::EnsureTable("Koji1", {{"CODE", FieldType::String, kCodeSize},
                                                              {"KOJIMEI", FieldType::String, kKojimeiSize},
                                                              {"HACCHUSYA", FieldType::String, 20},
                                                              {"UKEOISYA", FieldType::String, 40},
                                                              {"DAIRININ", FieldType::String, 16},
                                                              {"YOSHIKI", FieldType::Integer, 0}});
    THacchusya::CreateHacchusyaTable();
    TUkeoisya::CreateUkeoisyaTable();
    TSimei::CreateTable();
    return existed;
}

void TKoji::ListCodeNames(QStringList& list)
{
    list.clear();
    // Each line is put together by the database: one text a row to take
    // over instead of two. A code of blanks only is no project.
    ProjectTables::SelectEach(
        "select CODE || ':' || ifnull(KOJIMEI, ''), length(CODE) from Koji1 order by CODE desc",
        [&](const QVariantList& v) {
            QString line = v[0].toString();
            const qsizetype codeSize = v[1].toLongLong();
            // codeSize guards line[0]: a null CODE makes both the line and the length null, which
            // read as an empty text and 0. A first character above a space settles the test at
            // once; otherwise only the code part is trimmed. So "  :Bridge" with length 2 is
            // dropped, while "A1:Bridge" is kept on its first character.
            if (codeSize > 0 && (line[0].unicode() > 32 || !TrimBlanks(line.left(codeSize)).isEmpty()))
                list << std::move(line);
        });
}

void TKoji::Load(const QString& code)
{
    const auto rows = ProjectTables::Select(
        "select CODE, KOJIMEI, HACCHUSYA, UKEOISYA, DAIRININ, YOSHIKI from Koji1 where CODE = :code",
        {{"code", TrimBlanks(code)}});
    // A code not found leaves the object cleared but holding the code as given, untrimmed, so a
    // following SaveKoji creates that project.
    if (rows.isEmpty()) {
        Clear();
        Code = code;
        return;
    }
    const Database::Row& row = rows.first();
    // Code takes the stored value, which may differ from the argument by surrounding blanks.
    Code = Field(row, "CODE").toString();
    Kojimei = Field(row, "KOJIMEI").toString();
    Yoshiki = Field(row, "YOSHIKI").toInt();
    Hacchusya.LoadHacchusya(Field(row, "HACCHUSYA").toString());
    Ukeoisya.LoadUkeoisya(Field(row, "UKEOISYA").toString());
    Dairinin.Load(Field(row, "DAIRININ").toString());
}

void TKoji::Clear()
{
    Code.clear();
    Kojimei.clear();
    Hacchusya.LoadHacchusya({});
    Ukeoisya.LoadUkeoisya({});
    Dairinin.Load({});
}

void TKoji::SaveKoji()
{
    // The trimmed code, fitted to kCodeSize, is what is looked up and written; an all-blank code
    // saves nothing, not even the client, contractor or site agent.
    const QString code = ProjectTables::Fit(TrimBlanks(Code), kCodeSize);
    if (code.isEmpty())
        return;
    // Whether the row exists is checked before the parts are saved, and this alone decides between
    // insert and update.
    const bool stored = ProjectTables::Any("select CODE from Koji1 where CODE = :code", {{"code", code}});
    Hacchusya.SaveHacchusya();
    Ukeoisya.SaveUkeoisya();
    Dairinin.Save();
    // Code and Kojimei are replaced by their stored forms so the object matches the row it writes.
    Code = code;
    Kojimei = ProjectTables::Fit(Kojimei, kKojimeiSize);
    // The client and contractor go in as their own tables hold them, so the
    // project always finds them again.
    const Database::Params params{{"code", Code},
                                  {"kojimei", Kojimei},
                                  {"hacchusya", Hacchusya.Hacchusyamei},
                                  {"ukeoisya", Ukeoisya.Ukeoisyamei},
                                  {"dairinin", Dairinin.Name},
                                  {"yoshiki", Yoshiki}};
    if (!stored)
        ProjectTables::Exec(
            "insert into Koji1 (CODE, KOJIMEI, HACCHUSYA, UKEOISYA, DAIRININ, YOSHIKI) "
            "values (:code, :kojimei, :hacchusya, :ukeoisya, :dairinin, :yoshiki)",
            params);
    else
        ProjectTables::Exec(
            "update Koji1 set CODE = :code, KOJIMEI = :kojimei, HACCHUSYA = :hacchusya, "
            "UKEOISYA = :ukeoisya, DAIRININ = :dairinin, YOSHIKI = :yoshiki where CODE = :code",
            params);
}

void TKoji::DeleteKoji()
{
    ProjectTables::Exec("delete from Koji1 where CODE = :code", {{"code", Code}});
}
