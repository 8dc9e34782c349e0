/*
 * Records which project, kind of work and section each test belongs to in KojiInfo, and creates
 * the tables those parts need. AddIfMissing is the write path. It skips tests without an id or a
 * project code and stores a row only when no identical one exists. It also keeps the work-type
 * order list in step.
 */
#include "data/KojiInfo.h"

#include "data/Kosyumei.h"
#include "data/ProjectTables.h"
#include "foundation/Trim.h"

using Database::FieldType;

namespace {
// A test's links are found by its kind and id, a project's by kind, code and
// work type, and a work type's by its name.
[[maybe_unused]] const bool indexesDeclared = Database::DeclareIndexes(
    "KojiInfo", {{"KubunID", "SikenID"}, {"KubunID", "KojiID", "Kosyumei", "SikenID"}, {"Kosyumei"}});
}  // namespace

bool TKojiInfo::CreateTables()
{
    // Existence is checked first so the user is asked only about a missing table; if the user
    // declines, KojiInfo stays absent while the other tables are still made.
    const bool existed = ProjectTables::Run([](Database::Session& db) { return db.TableExists("KojiInfo"); });
    if (existed || AskToCreateTable(Offered()))
        ProjectTables::EnsureTable("KojiInfo", {{"KojiID", FieldType::String, 16},
                                                {"Kosyumei", FieldType::String, 64},
                                                {"Kouku", FieldType::String, 64},
                                                {"KubunID", FieldType::Integer, 0},
                                                {"SikenID", FieldType::Integer, 0},
                                                {"Tekiyou", FieldType::String, 255}});
    TKoji::CreateKojiTables();
    TKosyu::CreateKosyuTable();
    TKouku::CreateKoukuTable();
    Kosyumei::CreateKosyumeiTable();
    return existed;
}

OfferedTable TKojiInfo::Offered()
{
    return {QStringLiteral("KojiInfo"), QStringLiteral("試験ごとの工事名・工種・工区")};
}

void TKojiInfo::Clear()
{
    Koji.Clear();
    Kosyu.Load({});
    // After Koji.Clear the project code is empty, so the section's project is loaded from an empty
    // code as well.
    Kouku.Koji.Load(Koji.Code);
    Kouku.ID = 0;
    Kouku.Koukumei.clear();
    KubunID = 0;
    SikenID = 0;
    Tekiyou.clear();
}

void TKojiInfo::AddIfMissing()
{
    if (SikenID == 0 || TrimBlanks(Koji.Code).isEmpty())
        return;
    // Compared as stored: saving a kind of work trims its name.
    const QString kosyu = TrimBlanks(Kosyu.Kosyumei);
    const QString kouku = TrimBlanks(Kouku.Koukumei);
    // The project code goes in as held, untrimmed, while the work type and section are trimmed;
    // Tekiyou is not written, and a new row gets an empty one.
    const Database::Params params{
        {"koji", Koji.Code}, {"kosyu", kosyu}, {"kouku", kouku}, {"kubun", KubunID}, {"siken", SikenID}};
    const bool stored = ProjectTables::Any(
        "select SikenID from KojiInfo where KojiID = :koji and Kosyumei = :kosyu and Kouku = :kouku "
        "and KubunID = :kubun and SikenID = :siken limit 1",
        params);
    if (!stored) {
        // The kind of work is saved only along with a new row.
        Kosyu.SaveKosyu();
        Kouku.Koji.Load(Koji.Code);
        ProjectTables::Exec(
            "insert into KojiInfo (KojiID, Kosyumei, Kouku, KubunID, SikenID, Tekiyou) "
            "values (:koji, :kosyu, :kouku, :kubun, :siken, '')",
            params);
    }
    // Runs for stored rows too, so a work type linked before it was in the order list is added to
    // that list.
    Kosyumei::AddIfMissing(kosyu);
}
