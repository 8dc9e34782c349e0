/*
 * Tests the database registries for persons, clients, contractors, projects, work types, sections
 * and the per-test classification table. Columns and Rows read a table's schema and the first
 * column of any query, so checks compare short string lists. CreateAll queues the one Yes that
 * creating KojiInfo asks for. The cases cover tables made on first use; records saved, loaded,
 * listed and deleted by trimmed name; texts cut to their columns; values holding quotes; rewrites
 * that roll back on failure; and the stored order of work-type names.
 */
#include <gtest/gtest.h>

#include "data/Hacchusya.h"
#include "data/Koji.h"
#include "data/KojiInfo.h"
#include "data/Kosyu.h"
#include "data/Kosyumei.h"
#include "data/Kouku.h"
#include "data/ProjectTables.h"
#include "data/Simei.h"
#include "data/Ukeoisya.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "platform/Registry.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

using Database::Field;

// Defined outside the anonymous namespace so that gtest, looking up PrintTo for a QString
// argument, finds it and prints failing values as readable text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

QStringList Columns(const QString& table)
{
    QStringList names;
    for (const Database::Row& row : Database::Select("select name from pragma_table_info(:t)", {{"t", table}}))
        names << Field(row, "name").toString();
    return names;
}

// The first column of every row of a query ("select a || '|' || b" for
// several), for compact comparisons.
QStringList Rows(const QString& sql)
{
    QStringList out;
    for (const Database::Row& row : Database::Select(sql))
        out << row.first().toString();
    return out;
}

class ProjectRegistryTest : public TestEnv {
protected:
    // Every table, with the creation of KojiInfo answered Yes.
    void CreateAll()
    {
        // The answer must be queued before the call, because the question is shown inside
        // CreateTables.
        MessageScript::Queue(mrYes);
        TKojiInfo::CreateTables();
    }
};

TEST_F(ProjectRegistryTest, TablesAreCreatedOnFirstUseWithTheirFields)
{
    EXPECT_FALSE(Database::TableExists("Simei"));
    // CreateTable returns false when it had to create the table and true when the table was
    // already there, so this pair of calls checks both cases.
    EXPECT_FALSE(TSimei::CreateTable());
    EXPECT_TRUE(TSimei::CreateTable());
    {
        // Constructing a project already creates the tables of its client, contractor and site
        // agent, but not the project table itself.
        TKoji koji;  // its client, contractor and site agent make their tables
        EXPECT_TRUE(Database::TableExists("Hacchusya"));
        EXPECT_TRUE(Database::TableExists("Ukeoisya"));
        EXPECT_FALSE(Database::TableExists("Koji1"));
    }
    EXPECT_FALSE(TKoji::CreateKojiTables());
    EXPECT_TRUE(TKoji::CreateKojiTables());

    MessageScript::Queue(mrYes);
    EXPECT_FALSE(TKojiInfo::CreateTables());
    ASSERT_EQ(MessageScript::Shown().size(), 1);
    EXPECT_EQ(MessageScript::Shown()[0].text,
              u"試験ごとの工事名・工種・工区を保存するテーブルがありません。\rテーブルを作成しますか?"_s);
    EXPECT_EQ(MessageScript::Shown()[0].caption, QString());
    EXPECT_TRUE(TKojiInfo::CreateTables());  // no second question
    EXPECT_EQ(MessageScript::Shown().size(), 1);

    const QList<std::pair<QString, QString>> tables = {
        {"Simei", "FURIGANA SIMEI"},
        {"Hacchusya", "HACCHUSYAMEI SYOKUSIMEI"},
        {"Ukeoisya", "UKEOISYAMEI JUSYO KAISYA DAIHYOSYA JVFLAG"},
        {"Koji1", "CODE KOJIMEI HACCHUSYA UKEOISYA DAIRININ YOSHIKI"},
        {"Kosyu4", "KOSYUMEI ID"},
        {"Kouku", "KojiCODE ID Koukumei"},
        {"Kosyumei", "ID Kosyumei"},
        {"KojiInfo", "KojiID Kosyumei Kouku KubunID SikenID Tekiyou"},
    };
    for (const auto& [table, columns] : tables)
        EXPECT_EQ(Columns(table).join(' '), columns) << table.toStdString();
}

TEST_F(ProjectRegistryTest, DecliningKojiInfoStillMakesTheOtherTables)
{
    MessageScript::Queue(mrNo);
    // Answering No leaves out only KojiInfo. The other tables are still created, and the call
    // returns false.
    EXPECT_FALSE(TKojiInfo::CreateTables());
    EXPECT_FALSE(Database::TableExists("KojiInfo"));
    for (const char* t : {"Koji1", "Kosyu4", "Kouku", "Kosyumei", "Simei"})
        EXPECT_TRUE(Database::TableExists(t)) << t;
    // Later uses of the missing table fail with the database's message.
    TKojiInfo info;
    info.Koji.Code = "0001";
    info.SikenID = 3;
    // With KojiInfo missing, AddIfMissing reaches the database and fails there with
    // EDatabaseError.
    EXPECT_THROW(info.AddIfMissing(), EDatabaseError);
}

TEST_F(ProjectRegistryTest, AnUnusableDatabaseFolderIsADatabaseError)
{
    // Points the database folder setting at a folder that does not exist. Merely constructing a
    // person then throws, and the message names the path.
    Registry::Write(Registry::kVelmontKey, "AliasPath_velmont", Root() + "/no/such/folder");
    try {
        TSimei person;
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("no/such/folder")) << e.Message().toStdString();
    }
}

TEST_F(ProjectRegistryTest, PersonsAreSavedLoadedListedAndDeletedByName)
{
    TSimei p;
    const QString quoted = u"O'N\"; drop --"_s;
    // Outer ASCII blanks are trimmed on save, while the full-width blank inside a name stays.
    for (const auto& [reading, name] : {std::pair{u" やまだ "_s, u" 山田　太郎 "_s},
                                        {u"あべ"_s, u"阿部"_s},
                                        {u""_s, quoted},
                                        {u"さとう"_s, u"佐藤"_s},
                                        {u"さとう"_s, u"左藤"_s}}) {
        p.Clear();
        p.Furigana = reading;
        p.Name = name;
        p.Save();
    }

    QStringList names;
    TSimei::ListNames(names);
    // The list follows the readings. The quoted name comes first because its empty reading was
    // replaced by the name itself, as checked at the end of this test.
    EXPECT_EQ(names, (QStringList{quoted, u"阿部"_s, u"佐藤"_s, u"左藤"_s, u"山田　太郎"_s}));

    p.Load(u"山田　太郎"_s);  // the full-width blank inside stays
    EXPECT_EQ(p.Furigana, u"やまだ"_s);
    // Saving a registered name changes only its reading.
    p.Furigana = u"やまだ たろう"_s;
    p.Save();
    p.Load(u"山田　太郎"_s);
    EXPECT_EQ(p.Furigana, u"やまだ たろう"_s);
    EXPECT_EQ(Rows("select count(*) from Simei"), QStringList{"5"});

    // A name the table does not hold: cleared, name kept.
    p.Load(u"未登録"_s);
    EXPECT_EQ(p.Name, u"未登録"_s);
    EXPECT_EQ(p.Furigana, "");

    // Without a name nothing is stored.
    p.Clear();
    p.Furigana = u"なし"_s;
    p.Name = "   ";
    p.Save();
    EXPECT_EQ(Rows("select count(*) from Simei"), QStringList{"5"});

    // Deleting one person leaves the one who shares the reading.
    p.Load(u"佐藤"_s);
    p.Delete();
    TSimei::ListNames(names);
    EXPECT_FALSE(names.contains(u"佐藤"_s));
    EXPECT_TRUE(names.contains(u"左藤"_s));
    p.Load(quoted);
    EXPECT_EQ(p.Furigana, quoted);  // an empty reading became the name
}

TEST_F(ProjectRegistryTest, TextsAreCutToTheirColumns)
{
    TSimei p;
    p.Name = u"一二三四五六七八九十一二三四五六七八"_s;  // 18 characters
    p.Save();
    // The 18-character name is cut to the column's 16 characters, and the object's own Name is
    // shortened as well.
    EXPECT_EQ(p.Name.size(), 16);
    QStringList names;
    TSimei::ListNames(names);
    EXPECT_EQ(names, QStringList{p.Name});
    // Saving the same long name again finds the stored person.
    TSimei again;
    again.Name = u"一二三四五六七八九十一二三四五六七八"_s;
    // The second save cuts the name the same way before looking it up, so it finds the stored row
    // instead of adding one.
    again.Save();
    EXPECT_EQ(Rows("select count(*) from Simei"), QStringList{"1"});
}

TEST_F(ProjectRegistryTest, ClientsAndContractorsAreKeyedByName)
{
    THacchusya h;
    h.Hacchusyamei = u" 北海道開発局 "_s;
    h.Syokusimei = u"局長 'A'"_s;
    h.SaveHacchusya();
    h.ClearHacchusya();
    h.Hacchusyamei = u"札幌市"_s;
    h.SaveHacchusya();
    // The lookup name has no outer blanks, so the stored name was trimmed on save. The quotes
    // inside the title round-trip unchanged.
    h.LoadHacchusya(u"北海道開発局"_s);
    EXPECT_EQ(h.Syokusimei, u"局長 'A'"_s);
    h.Syokusimei = u"部長"_s;
    h.SaveHacchusya();
    QStringList list;
    THacchusya::ListHacchusya(list);
    EXPECT_EQ(list, (QStringList{u"北海道開発局"_s, u"札幌市"_s}));
    EXPECT_EQ(Rows("select SYOKUSIMEI from Hacchusya where HACCHUSYAMEI = '北海道開発局'"), QStringList{u"部長"_s});
    h.LoadHacchusya(u"札幌市"_s);
    h.DeleteHacchusya();
    THacchusya::ListHacchusya(list);
    EXPECT_EQ(list, QStringList{u"北海道開発局"_s});
    // An unknown client keeps the asked-for name and clears the title, as persons do.
    h.LoadHacchusya(u"なし"_s);
    EXPECT_EQ(h.Hacchusyamei, u"なし"_s);
    EXPECT_EQ(h.Syokusimei, "");

    TUkeoisya u;
    u.Ukeoisyamei = u"○○・△△JV"_s;
    u.Jusyo = u"札幌市中央区"_s;
    u.Kaisya = u"○○建設(株)"_s;
    u.Daihyosya = u"代表 \"B\""_s;
    u.JVFlag = true;
    u.SaveUkeoisya();
    u.ClearUkeoisya();
    EXPECT_FALSE(u.JVFlag);
    u.LoadUkeoisya(u"○○・△△JV"_s);
    EXPECT_EQ(u.Jusyo, u"札幌市中央区"_s);
    EXPECT_EQ(u.Kaisya, u"○○建設(株)"_s);
    EXPECT_EQ(u.Daihyosya, u"代表 \"B\""_s);
    EXPECT_TRUE(u.JVFlag);
    u.JVFlag = false;
    u.Jusyo = u"旭川市"_s;
    u.SaveUkeoisya();
    u.LoadUkeoisya(u"○○・△△JV"_s);
    EXPECT_FALSE(u.JVFlag);
    EXPECT_EQ(u.Jusyo, u"旭川市"_s);
    u.Ukeoisyamei = " ";
    u.SaveUkeoisya();  // no name: nothing
    TUkeoisya::ListUkeoisya(list);
    EXPECT_EQ(list, QStringList{u"○○・△△JV"_s});
    u.Ukeoisyamei = u"○○・△△JV"_s;
    u.DeleteUkeoisya();
    TUkeoisya::ListUkeoisya(list);
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(ProjectRegistryTest, ProjectsBringTheirClientContractorAndSiteAgent)
{
    TKoji::CreateKojiTables();
    TKoji k;
    k.Code = " 0009 ";
    k.Kojimei = u"一般国道５号 札幌市 改良工事"_s;
    k.Yoshiki = 2;
    k.Hacchusya.LoadHacchusya(u"札幌開発建設部"_s);
    k.Ukeoisya.LoadUkeoisya(u"○○建設"_s);
    k.Dairinin.Load(u"鈴木"_s);
    // Saving the project also registers its client, contractor and site agent in their own tables,
    // as the lists below show.
    k.SaveKoji();
    // The new client, contractor and site agent are registered on the way.
    QStringList list;
    THacchusya::ListHacchusya(list);
    EXPECT_EQ(list, QStringList{u"札幌開発建設部"_s});
    TUkeoisya::ListUkeoisya(list);
    EXPECT_EQ(list, QStringList{u"○○建設"_s});
    TSimei::ListNames(list);
    EXPECT_EQ(list, QStringList{u"鈴木"_s});

    TKoji other;
    other.Code = "0010";
    other.Kojimei = u"道道 'x' 舗装工事"_s;
    other.Hacchusya.LoadHacchusya(u"札幌開発建設部"_s);
    other.Hacchusya.Syokusimei = u"所長"_s;
    other.SaveKoji();  // updates the client
    other.Clear();
    other.Code = "   ";
    other.Kojimei = u"コードなし"_s;
    other.SaveKoji();  // nothing without a code

    TKoji::ListCodeNames(list);
    // Entries read "code:name" and run from the highest code down, so 0010 comes before 0009. The
    // first project's code was saved trimmed.
    EXPECT_EQ(list, (QStringList{u"0010:道道 'x' 舗装工事"_s, u"0009:一般国道５号 札幌市 改良工事"_s}));

    TKoji loaded;
    loaded.Load(" 0009");
    EXPECT_EQ(loaded.Code, "0009");
    EXPECT_EQ(loaded.Kojimei, u"一般国道５号 札幌市 改良工事"_s);
    EXPECT_EQ(loaded.Yoshiki, 2);
    EXPECT_EQ(loaded.Hacchusya.Hacchusyamei, u"札幌開発建設部"_s);
    EXPECT_EQ(loaded.Hacchusya.Syokusimei, u"所長"_s);
    EXPECT_EQ(loaded.Ukeoisya.Ukeoisyamei, u"○○建設"_s);
    EXPECT_EQ(loaded.Dairinin.Name, u"鈴木"_s);

    loaded.Kojimei = u"改名"_s;
    loaded.SaveKoji();
    EXPECT_EQ(Rows("select KOJIMEI from Koji1 where CODE = '0009'"), QStringList{u"改名"_s});
    EXPECT_EQ(Rows("select count(*) from Koji1"), QStringList{"2"});

    loaded.DeleteKoji();
    loaded.Load("0009");
    // After deletion, Load finds no row. It keeps the code and clears the other fields, the client
    // included.
    EXPECT_EQ(loaded.Code, "0009");
    EXPECT_EQ(loaded.Kojimei, "");
    EXPECT_EQ(loaded.Hacchusya.Hacchusyamei, "");
    TKoji::ListCodeNames(list);
    EXPECT_EQ(list, QStringList{u"0010:道道 'x' 舗装工事"_s});
}

// Rows another program may have written: a code of blanks or control
// characters is left out, any other code is listed as stored, by code
// from the last.
TEST_F(ProjectRegistryTest, TheProjectListLeavesOutBlankCodesOnly)
{
    TKoji::CreateKojiTables();
    const QVariant null;
    const QList<std::pair<QVariant, QVariant>> rows = {
        {u"0001"_s, u"A"_s},     {u"  "_s, u"blank"_s},  {u"\t\r\n"_s, u"control"_s},
        {null, u"no code"_s},    {u"0002"_s, null},      {u"\u3000"_s, u"full-width blank"_s},
        {u" 3 "_s, u"padded"_s}, {u"a:b"_s, u"colon"_s}, {u"\x1f"_s, u"unit separator"_s},
    };
    for (const auto& [code, name] : rows)
        ProjectTables::Exec("insert into Koji1 (CODE, KOJIMEI) values (:code, :name)",
                            {{"code", code}, {"name", name}});
    QStringList list;
    TKoji::ListCodeNames(list);
    // Codes made of blanks or control characters, and null codes, are left out, but the full-width
    // blank U+3000 counts as a code. The order is descending by code point, so U+3000 comes first
    // and " 3 " (which starts with 0x20) last. A null name leaves the text after the colon empty.
    EXPECT_EQ(list,
              (QStringList{u"\u3000:full-width blank"_s, u"a:b:colon"_s, u"0002:"_s, u"0001:A"_s, u" 3 :padded"_s}));
}

TEST_F(ProjectRegistryTest, ProjectsKeepLongClientNamesWhole)
{
    TKoji::CreateKojiTables();
    TKoji k;
    k.Code = "1";
    // Person names are cut to 16 characters, but a client name saved with a project comes back
    // whole at 25 characters.
    k.Hacchusya.Hacchusyamei = u"二十文字を超える発注者の名前がここにありますよね"_s;  // 25 characters
    k.SaveKoji();
    TKoji loaded;
    loaded.Load("1");
    EXPECT_EQ(loaded.Hacchusya.Hacchusyamei, k.Hacchusya.Hacchusyamei);
}

TEST_F(ProjectRegistryTest, KindsOfWorkTakeTheNextIdAndKeepTheListOrder)
{
    TKosyu::CreateKosyuTable();
    EXPECT_EQ(TKosyu::NextKosyuId(), 1);
    TKosyu k;
    k.Load(u" 表層工 "_s);
    EXPECT_EQ(k.ID, 0);
    // SaveKosyu gives a new work type the next id and writes it back into the object. The stored
    // name is trimmed.
    k.SaveKosyu();
    EXPECT_EQ(k.ID, 1);
    k.Clear();
    // ID is set to 0 after Clear so that the next save is a new work type and takes id 2.
    k.ID = 0;
    k.Load(u"基層工 'b'"_s);
    k.SaveKosyu();
    EXPECT_EQ(k.ID, 2);
    EXPECT_EQ(Rows("select KOSYUMEI || '|' || ID from Kosyu4 order by ID"),
              (QStringList{u"表層工|1"_s, u"基層工 'b'|2"_s}));

    // The editor's rewrite: everything deleted, then the list with 1, 2, 3.
    const QStringList edited = {u"基層工 'b'"_s, u"上層路盤工"_s, u"表層工"_s};
    ProjectTables::Rewrite([&] {
        TKosyu::DeleteAllKosyu();
        TKosyu item;
        for (int i = 0; i < edited.size(); ++i) {
            // The ID is set before Load. The table is empty after DeleteAllKosyu, so Load finds
            // nothing and the ID stays, and the saves store 1, 2 and 3.
            item.ID = i + 1;
            item.Load(edited[i]);
            item.SaveKosyu();
        }
    });
    QStringList list;
    TKosyu::ListKosyu(list);
    EXPECT_EQ(list, edited);
    EXPECT_EQ(Rows("select ID from Kosyu4 order by ID"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(TKosyu::NextKosyuId(), 4);

    TKosyu::DeleteAllKosyu();
    TKosyu::ListKosyu(list);
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(ProjectRegistryTest, AFailedRewriteLeavesTheTablesAsTheyWere)
{
    TKosyu::CreateKosyuTable();
    TKosyu k;
    k.Kosyumei = "A";
    k.SaveKosyu();
    // The insert into a missing table fails inside Rewrite, which throws EDatabaseError and undoes
    // the deletion made before it, so A is still listed.
    EXPECT_THROW(ProjectTables::Rewrite([] {
                     TKosyu::DeleteAllKosyu();
                     ProjectTables::Exec("insert into NoSuchTable values (1)");
                 }),
                 EDatabaseError);
    QStringList list;
    TKosyu::ListKosyu(list);
    EXPECT_EQ(list, QStringList{"A"});
    // The next command runs on its own connection again.
    k.Clear();
    k.ID = 0;
    k.Kosyumei = "B";
    k.SaveKosyu();
    TKosyu::ListKosyu(list);
    EXPECT_EQ(list, (QStringList{"A", "B"}));
}

TEST_F(ProjectRegistryTest, ClassificationRowsAreAddedOnceWithTheirWorkType)
{
    CreateAll();
    TKojiInfo info;
    info.Clear();
    info.KubunID = 1;
    info.SikenID = 7;
    // AddIfMissing needs a project code and a non-zero SikenID; without either, nothing is added.
    // Loading a code that has no project row still keeps the code.
    info.AddIfMissing();  // no project: nothing
    info.Koji.Load("0001");
    info.SikenID = 0;
    info.AddIfMissing();  // no test id: nothing
    EXPECT_EQ(Rows("select count(*) from KojiInfo"), QStringList{"0"});

    // SaveOrder numbers the names by their position from 0.
    Kosyumei::SaveOrder({u"路盤工"_s});  // ID 0
    info.SikenID = 7;
    info.Kosyu.Load(u"表層工"_s);
    info.Kouku.Koukumei = u"第1工区"_s;
    info.AddIfMissing();
    // The second call adds no row. The first call also registered the work type in Kosyu4 with id
    // 1, appended it to the stored order after ID 0, and set the section's project code.
    info.AddIfMissing();
    EXPECT_EQ(Rows("select KojiID || '|' || Kosyumei || '|' || Kouku || '|' || KubunID || '|' || SikenID || '|' || "
                   "Tekiyou from KojiInfo"),
              QStringList{u"0001|表層工|第1工区|1|7|"_s});
    EXPECT_EQ(Rows("select KOSYUMEI || '|' || ID from Kosyu4"), QStringList{u"表層工|1"_s});
    EXPECT_EQ(Rows("select ID || '|' || Kosyumei from Kosyumei order by ID"),
              (QStringList{u"0|路盤工"_s, u"1|表層工"_s}));
    EXPECT_EQ(info.Kouku.Koji.Code, "0001");

    // Another test of the same project without a work type.
    info.Kosyu.Load({});
    info.SikenID = 8;
    info.AddIfMissing();
    EXPECT_EQ(Rows("select Kosyumei from KojiInfo where SikenID = 8"), QStringList{""});
    EXPECT_EQ(Rows("select count(*) from Kosyumei"), QStringList{"2"});

    info.Clear();
    EXPECT_EQ(info.Koji.Code, "");
    EXPECT_EQ(info.Kosyu.Kosyumei, "");
    EXPECT_EQ(info.Kouku.Koukumei, "");
    EXPECT_EQ(info.SikenID, 0);
    EXPECT_EQ(info.KubunID, 0);
}

TEST_F(ProjectRegistryTest, WorkTypeOrderIsRewrittenWholeAndDeletesItsLinks)
{
    CreateAll();
    Database::Exec(
        "insert into KojiInfo (KojiID, Kosyumei, Kouku, KubunID, SikenID, Tekiyou) values "
        "('1', 'Z工', '', 1, 1, ''), ('1', '表層工', '', 1, 2, ''), ('2', 'A工', '', 2, 3, ''), "
        "('2', '', '', 2, 4, '')");
    // The blank second entry is skipped but still uses its position, so the stored IDs are 0 and
    // 2.
    Kosyumei::SaveOrder({u"表層工"_s, "  ", u"基層工 \"x\""_s});
    EXPECT_EQ(Rows("select ID || '|' || Kosyumei from Kosyumei order by ID"),
              (QStringList{u"0|表層工"_s, u"2|基層工 \"x\""_s}));
    // OrderedNames gives the stored order first, then the other names used in KojiInfo in name
    // order. The row with an empty work type adds nothing.
    EXPECT_EQ(Kosyumei::OrderedNames(), (QStringList{u"表層工"_s, u"基層工 \"x\""_s, u"A工"_s, u"Z工"_s}));

    Kosyumei::SaveOrder(Kosyumei::OrderedNames());
    EXPECT_EQ(Rows("select ID from Kosyumei order by ID"), (QStringList{"0", "1", "2", "3"}));

    Kosyumei::DeleteName(u"表層工"_s);
    EXPECT_EQ(Kosyumei::OrderedNames(), (QStringList{u"基層工 \"x\""_s, u"A工"_s, u"Z工"_s}));
    // DeleteName removes the name from the order and deletes the KojiInfo rows that use it, so the
    // row with SikenID 2 is gone.
    EXPECT_EQ(Rows("select SikenID from KojiInfo order by SikenID"), (QStringList{"1", "3", "4"}));
}

TEST_F(ProjectRegistryTest, WorkTypesOfTheLinksFollowTheStoredOrderOnceEachInNameOrder)
{
    CreateAll();
    Database::Exec(
        "insert into KojiInfo (KojiID, Kosyumei, Kouku, KubunID, SikenID, Tekiyou) values "
        "('1', 'B工', '', 1, 1, ''), ('1', 'A工', '', 1, 2, ''), ('2', 'B工', '', 2, 3, ''), "
        "('2', null, '', 2, 4, ''), ('3', 'A工', '', 1, 5, ''), ('3', 'C工', '', 1, 6, ''), ('4', 'a工', '', 1, 7, "
        "'')");
    Kosyumei::SaveOrder({u"C工"_s});
    // After the stored C工, names from KojiInfo appear once each in code-point order, so upper-case
    // A and B come before lower-case a. The null work type is left out.
    EXPECT_EQ(Kosyumei::OrderedNames(), (QStringList{u"C工"_s, u"A工"_s, u"B工"_s, u"a工"_s}));
}

TEST_F(ProjectRegistryTest, WorkTypeOrderWorksWithoutTheClassificationTable)
{
    MessageScript::Queue(mrNo);
    TKojiInfo::CreateTables();
    Kosyumei::SaveOrder({"A", "B"});
    EXPECT_EQ(Kosyumei::OrderedNames(), (QStringList{"A", "B"}));
    Kosyumei::DeleteName("A");
    EXPECT_EQ(Kosyumei::OrderedNames(), QStringList{"B"});
}

TEST_F(ProjectRegistryTest, SectionTableBringsTheProjectTables)
{
    // Creating the section table also creates the project table. As with the others, false means
    // the table had to be created.
    EXPECT_FALSE(TKouku::CreateKoukuTable());
    EXPECT_TRUE(Database::TableExists("Koji1"));
    EXPECT_TRUE(TKouku::CreateKoukuTable());
}

}  // namespace
