// The master tables are searched by their ids, names and dates: new tables
// get keys and indexes for that, and the tables of a database file written by
// an earlier version (no key, no index) gain the indexes when the file is
// opened, every row kept.
#include <gtest/gtest.h>
#include <QFile>

#include "data/GozaiDef.h"
#include "data/KojiInfo.h"
#include "data/Kosyumei.h"
#include "data/Simei.h"
#include "data/UnitRyudoKikaku.h"
#include "foundation/Conv.h"
#include "platform/Database.h"
#include "platform/MessageDlg.h"
#include "quality/FuruiwakeSiken.h"
#include "quality/HinkanSimdata.h"
#include "quality/KotuzaiSikenItiranhyo.h"
#include "quality/MitudoKyusuiSiken.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {

using Database::FieldDef;
using Database::FieldType;

QList<FieldDef> Numbered(const QString& prefix, int from, int count, FieldType type, int size = 0, int width = 0)
{
    QList<FieldDef> fields;
    for (int i = from; i < from + count; ++i)
        fields.append({prefix + QStringLiteral("%1").arg(i, width, 10, QChar('0')), type, size});
    return fields;
}

QList<FieldDef> WithoutKey(QList<FieldDef> fields)
{
    for (FieldDef& f : fields)
        f.key = false;
    return fields;
}

// The tables as the previous version made them: the same columns, no key and
// no index.
QMap<QString, QList<FieldDef>> PreviousLayout()
{
    QMap<QString, QList<FieldDef>> t;
    QList<FieldDef> def{{"id", FieldType::Integer},           {"DataName", FieldType::String, 64},
                        {"PrintName", FieldType::String, 64}, {"RyudoID", FieldType::Integer},
                        {"Kosyu", FieldType::Integer},        {"Ruiseki", FieldType::Boolean}};
    def << Numbered("Mitudo", 0, 7, FieldType::String, 32) << Numbered("RituID", 0, 2, FieldType::Integer)
        << Numbered("RyudoID", 0, 12, FieldType::Integer) << Numbered("Jyuryo", 0, 12, FieldType::String, 20);
    t["GozaiDef"] = def;
    t["HBHaigoritu"] = QList<FieldDef>{{"ID", FieldType::Integer}} + Numbered("D", 0, 14, FieldType::Float, 0, 2);
    t["RyudoRange"] = QList<FieldDef>{{"ID", FieldType::Integer}} + Numbered("R", 0, 20, FieldType::String, 10);
    t["ZairyoIndex"] = {{"ZKubun", FieldType::Integer}, {"LNO", FieldType::Integer}, {"ZName", FieldType::String, 64}};
    t["Ryudokikaku"] = QList<FieldDef>{{"id", FieldType::Integer}, {"Kikakumei", FieldType::String, 30}} +
                       Numbered("ryudo", 1, 19, FieldType::String, 8);
    t["KojiInfo"] = {{"KojiID", FieldType::String, 16}, {"Kosyumei", FieldType::String, 64},
                     {"Kouku", FieldType::String, 64},  {"KubunID", FieldType::Integer},
                     {"SikenID", FieldType::Integer},   {"Tekiyou", FieldType::String, 255}};
    t["Koji1"] = {{"CODE", FieldType::String, 8},       {"KOJIMEI", FieldType::String, 64},
                  {"HACCHUSYA", FieldType::String, 20}, {"UKEOISYA", FieldType::String, 40},
                  {"DAIRININ", FieldType::String, 16},  {"YOSHIKI", FieldType::Integer}};
    t["Kosyumei"] = {{"ID", FieldType::Integer}, {"Kosyumei", FieldType::String, 64}};
    t["SIMEI"] = {{"FURIGANA", FieldType::String, 32}, {"SIMEI", FieldType::String, 16}};
    t["Hinkansim"] = {{"id", FieldType::Integer}, {"SimData", FieldType::String, 255}};
    t["FuruiwakeSiken"] = WithoutKey(TFuruiwakeSiken::TableFields());
    t["mitudoKyusuiSiken"] = WithoutKey(TMitudoKyusuiSiken::TableFields());
    t["KotuzaiSikenItiranhyo"] = WithoutKey(TKotuzaiSikenItiranhyo::TableFields());
    return t;
}

// A value for a column of the row with that number; every third text is
// left NULL, as an older program may have stored it.
QVariant Value(const FieldDef& f, int row)
{
    switch (f.type) {
    case FieldType::Integer: return row % 4 + 1;  // ids repeat: an old table may hold a twice-used id
    case FieldType::Float: return 0.25 * row;
    case FieldType::Boolean: return row % 2 == 0;
    case FieldType::Date: return QDate(2020, 1, 1).addDays(row);
    default: return row % 3 == 2 ? QVariant() : QVariant(u"値%1"_s.arg(row));
    }
}

QString ColumnType(const FieldDef& f)
{
    switch (f.type) {
    case FieldType::Integer: return u"INTEGER"_s;
    case FieldType::Float: return u"REAL"_s;
    case FieldType::Boolean: return u"BOOLEAN"_s;
    case FieldType::Date: return u"DATE"_s;
    default: return u"VARCHAR(%1)"_s.arg(f.size);
    }
}

// Writes the tables as the previous version did, each with six rows.
void WritePreviousVersionTables(const QMap<QString, QList<FieldDef>>& layout)
{
    Database::Session db;
    db.Begin();
    for (auto it = layout.cbegin(); it != layout.cend(); ++it) {
        QStringList definitions, columns, binds;
        for (const FieldDef& f : it.value()) {
            definitions << Database::QuoteName(f.name) + ' ' + ColumnType(f);
            columns << Database::QuoteName(f.name);
            binds << ":" + f.name;
        }
        db.Exec(u"create table %1 (%2)"_s.arg(Database::QuoteName(it.key()), definitions.join(',')));
        for (int row = 0; row < 6; ++row) {
            Database::Params p;
            for (const FieldDef& f : it.value())
                p.insert(f.name, Value(f, row));
            db.Exec(u"insert into %1 (%2) values (%3)"_s.arg(Database::QuoteName(it.key()), columns.join(','),
                                                             binds.join(',')),
                    p);
        }
    }
    db.Commit();
}

// Puts a copy of the database file in its place, as a user restoring a
// saved file does: the next statement opens the file anew.
void ReplaceDatabaseFile()
{
    const QString file = Database::DatabaseFile();
    ASSERT_TRUE(QFile::copy(file, file + ".copy"));
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(file + ".copy", file));
}

using Snapshot = QMap<QString, QList<Database::Row>>;

Snapshot Rows(const QStringList& tables)
{
    Snapshot s;
    for (const QString& t : tables)
        s[t] = Database::Select("select * from " + Database::QuoteName(t) + " order by rowid");
    return s;
}

QStringList Indexes(const QString& table)
{
    QStringList names;
    for (const Database::Row& r : Database::Select(
             "select name from sqlite_master where type = 'index' and lower(tbl_name) = lower(:t) order by name",
             {{"t", table}}))
        names << Database::Field(r, "name").toString();
    return names;
}

// How SQLite would run a statement: "SEARCH" lines use an index or key,
// "SCAN" lines read a whole table.
QString Plan(const QString& sql, const Database::Params& params)
{
    QStringList lines;
    for (const Database::Row& r : Database::Select("explain query plan " + sql, params))
        lines << Database::Field(r, "detail").toString();
    return lines.join(" | ");
}

void OpenAsTheProgramDoes()
{
    for (int i = 0; i < 20; ++i)
        MessageScript::Queue(mrYes);
    TGozaiDef::CreateTables();
    TZairyoIndex::CreateTable();
    TKojiInfo::CreateTables();
    TFuruiwakeSiken::CreateTable();
    TMitudoKyusuiSiken::CreateTable();
    TKotuzaiSikenItiranhyo::CreateTable();
    THinkanSimdata::CreateTable();
    MessageScript::Reset();
}

class TableIndexesTest : public TestEnv {};

}  // namespace

TEST_F(TableIndexesTest, TablesOfThePreviousLayoutGainTheirIndexesAndKeepEveryRow)
{
    const auto layout = PreviousLayout();
    const QStringList tables = layout.keys();
    // Written on a connection opened before the tables were there, so
    // nothing has indexed them yet.
    WritePreviousVersionTables(layout);
    for (const QString& t : tables)
        ASSERT_TRUE(Indexes(t).isEmpty()) << t.toStdString();
    const Snapshot before = Rows(tables);

    // Opening the file is enough: no table's creation routine runs.
    ReplaceDatabaseFile();
    EXPECT_EQ(Rows(tables), before);
    ReplaceDatabaseFile();  // a second opening finds them there
    EXPECT_EQ(Rows(tables), before);
    const QMap<QString, QStringList> expected{
        {"GozaiDef", {"gozaidef_dataname", "gozaidef_id"}},
        {"HBHaigoritu", {"hbhaigoritu_id"}},
        {"RyudoRange", {"ryudorange_id"}},
        {"ZairyoIndex", {"zairyoindex_zkubun_lno", "zairyoindex_zkubun_zname"}},
        {"Ryudokikaku", {"ryudokikaku_id", "ryudokikaku_kikakumei"}},
        {"KojiInfo", {"kojiinfo_kosyumei", "kojiinfo_kubunid_kojiid_kosyumei_sikenid", "kojiinfo_kubunid_sikenid"}},
        {"Koji1", {"koji1_code_kojimei"}},
        {"Kosyumei", {"kosyumei_id", "kosyumei_kosyumei"}},
        {"SIMEI", {"simei_simei"}},
        {"Hinkansim", {"hinkansim_id"}},
        {"FuruiwakeSiken", {"furuiwakesiken_dataname_hiduke", "furuiwakesiken_id"}},
        {"mitudoKyusuiSiken", {"mitudokyusuisiken_dataname_hiduke", "mitudokyusuisiken_id"}},
        {"KotuzaiSikenItiranhyo", {"kotuzaisikenitiranhyo_dataname_shiduke", "kotuzaisikenitiranhyo_id"}},
    };
    for (const QString& t : tables)
        EXPECT_EQ(Indexes(t), expected.value(t)) << t.toStdString();

    // The rows are still found as before: the first of a twice-used id.
    TRyudoRange range;
    range.LoadRyudoRange(1);
    EXPECT_EQ(range.R[0], u"値0"_s);
    TFuruiwakeSiken sieve;
    sieve.LoadByNameDate(u"値1"_s, DateToDateTime(QDate(2020, 1, 2)));
    EXPECT_EQ(sieve.DataName, u"値1"_s);
    EXPECT_EQ(sieve.Id, 2);
}

TEST_F(TableIndexesTest, NewTablesAreKeyedAndEveryLookupUsesAnIndex)
{
    OpenAsTheProgramDoes();
    Kosyumei::CreateKosyumeiTable();
    TSimei::CreateTable();

    // The id is the key of the id-numbered tables.
    for (const char* table : {"GozaiDef", "HBHaigoritu", "RyudoRange", "Ryudokikaku", "Kosyumei", "Hinkansim",
                              "FuruiwakeSiken", "MitudoKyusuiSiken", "KotuzaiSikenItiranhyo"}) {
        const QVariant pk = Database::SelectValue(
            QStringLiteral("select lower(name) from pragma_table_info('%1') where pk = 1").arg(table));
        EXPECT_EQ(pk.toString(), "id") << table;
    }
    // Opened again, the file gains no index that only repeats a key.
    ReplaceDatabaseFile();
    EXPECT_EQ(Indexes("GozaiDef"), QStringList{"gozaidef_dataname"});
    EXPECT_EQ(Indexes("Ryudokikaku"), QStringList{"ryudokikaku_kikakumei"});
    EXPECT_TRUE(Indexes("Hinkansim").isEmpty());

    struct Lookup {
        const char* table;
        const char* sql;
        Database::Params params;
    } lookups[] = {
        {"GozaiDef", "select * from GozaiDef where DataName = :n limit 1", {{"n", "a"}}},
        {"RyudoRange", "select * from RyudoRange where ID = :n limit 1", {{"n", 1}}},
        {"ZairyoIndex", "select 1 from ZairyoIndex where ZKubun = 0 and ZName = :n limit 1", {{"n", "a"}}},
        {"ZairyoIndex", "select Max(Lno) from ZairyoIndex where ZKubun = :n", {{"n", 0}}},
        {"Ryudokikaku", "select id from Ryudokikaku where kikakumei = :n limit 1", {{"n", "a"}}},
        {"FuruiwakeSiken",
         "select * from FuruiwakeSiken where DataName = :n and hiduke = :d order by id limit 1",
         {{"n", "a"}, {"d", QDate(2020, 1, 1)}}},
        {"FuruiwakeSiken", "select Max(ID) from FuruiwakeSiken", {}},
        {"MitudoKyusuiSiken",
         "select hiduke from MitudoKyusuiSiken where DataName = :n order by hiduke desc, id",
         {{"n", "a"}}},
        {"KojiInfo", "select SikenID from KojiInfo where KubunID = 1 and KojiID = :n and Kosyumei = :n", {{"n", "a"}}},
        {"KojiInfo", "select KojiID from KojiInfo where KubunID = 2 and SikenID = :n", {{"n", 1}}},
    };
    for (const Lookup& l : lookups) {
        const QString plan = Plan(l.sql, l.params);
        EXPECT_FALSE(plan.contains(QStringLiteral("SCAN ") + l.table, Qt::CaseInsensitive))
            << l.sql << ": " << plan.toStdString();
    }
}
