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

using Database::Field;

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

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
        MessageScript::Queue(mrYes);
        TKojiInfo::CreateTables();
    }
};

TEST_F(ProjectRegistryTest, TablesAreCreatedOnFirstUseWithTheirFields)
{
    EXPECT_FALSE(Database::TableExists("Simei"));
    EXPECT_FALSE(TSimei::CreateTable());
    EXPECT_TRUE(TSimei::CreateTable());
    {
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
    EXPECT_EQ(MessageScript::Shown()[0].text, U("テーブルを作成しますか?"));
    EXPECT_EQ(MessageScript::Shown()[0].caption, "KojiInfo");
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
    EXPECT_FALSE(TKojiInfo::CreateTables());
    EXPECT_FALSE(Database::TableExists("KojiInfo"));
    for (const char* t : {"Koji1", "Kosyu4", "Kouku", "Kosyumei", "Simei"})
        EXPECT_TRUE(Database::TableExists(t)) << t;
    // Later uses of the missing table fail with the database's message.
    TKojiInfo info;
    info.Koji.Code = "0001";
    info.SikenID = 3;
    EXPECT_THROW(info.AddIfMissing(), EDatabaseError);
}

TEST_F(ProjectRegistryTest, AnUnusableDatabaseFolderIsADatabaseError)
{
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
    const QString quoted = U("O'N\"; drop --");
    for (const auto& [reading, name] : {std::pair{U(" やまだ "), U(" 山田　太郎 ")},
                                        {U("あべ"), U("阿部")},
                                        {U(""), quoted},
                                        {U("さとう"), U("佐藤")},
                                        {U("さとう"), U("左藤")}}) {
        p.Clear();
        p.Furigana = reading;
        p.Name = name;
        p.Save();
    }

    QStringList names;
    TSimei::ListNames(names);
    EXPECT_EQ(names, (QStringList{quoted, U("阿部"), U("佐藤"), U("左藤"), U("山田　太郎")}));

    p.Load(U("山田　太郎"));  // the full-width blank inside stays
    EXPECT_EQ(p.Furigana, U("やまだ"));
    // Saving a registered name changes only its reading.
    p.Furigana = U("やまだ たろう");
    p.Save();
    p.Load(U("山田　太郎"));
    EXPECT_EQ(p.Furigana, U("やまだ たろう"));
    EXPECT_EQ(Rows("select count(*) from Simei"), QStringList{"5"});

    // A name the table does not hold: cleared, name kept.
    p.Load(U("未登録"));
    EXPECT_EQ(p.Name, U("未登録"));
    EXPECT_EQ(p.Furigana, "");

    // Without a name nothing is stored.
    p.Clear();
    p.Furigana = U("なし");
    p.Name = "   ";
    p.Save();
    EXPECT_EQ(Rows("select count(*) from Simei"), QStringList{"5"});

    // Deleting one person leaves the one who shares the reading.
    p.Load(U("佐藤"));
    p.Delete();
    TSimei::ListNames(names);
    EXPECT_FALSE(names.contains(U("佐藤")));
    EXPECT_TRUE(names.contains(U("左藤")));
    p.Load(quoted);
    EXPECT_EQ(p.Furigana, quoted);  // an empty reading became the name
}

TEST_F(ProjectRegistryTest, TextsAreCutToTheirColumns)
{
    TSimei p;
    p.Name = U("一二三四五六七八九十一二三四五六七八");  // 18 characters
    p.Save();
    EXPECT_EQ(p.Name.size(), 16);
    QStringList names;
    TSimei::ListNames(names);
    EXPECT_EQ(names, QStringList{p.Name});
    // Saving the same long name again finds the stored person.
    TSimei again;
    again.Name = U("一二三四五六七八九十一二三四五六七八");
    again.Save();
    EXPECT_EQ(Rows("select count(*) from Simei"), QStringList{"1"});
}

TEST_F(ProjectRegistryTest, ClientsAndContractorsAreKeyedByName)
{
    THacchusya h;
    h.Hacchusyamei = U(" 北海道開発局 ");
    h.Syokusimei = U("局長 'A'");
    h.SaveHacchusya();
    h.ClearHacchusya();
    h.Hacchusyamei = U("札幌市");
    h.SaveHacchusya();
    h.LoadHacchusya(U("北海道開発局"));
    EXPECT_EQ(h.Syokusimei, U("局長 'A'"));
    h.Syokusimei = U("部長");
    h.SaveHacchusya();
    QStringList list;
    THacchusya::ListHacchusya(list);
    EXPECT_EQ(list, (QStringList{U("北海道開発局"), U("札幌市")}));
    EXPECT_EQ(Rows("select SYOKUSIMEI from Hacchusya where HACCHUSYAMEI = '北海道開発局'"), QStringList{U("部長")});
    h.LoadHacchusya(U("札幌市"));
    h.DeleteHacchusya();
    THacchusya::ListHacchusya(list);
    EXPECT_EQ(list, QStringList{U("北海道開発局")});
    h.LoadHacchusya(U("なし"));
    EXPECT_EQ(h.Hacchusyamei, U("なし"));
    EXPECT_EQ(h.Syokusimei, "");

    TUkeoisya u;
    u.Ukeoisyamei = U("○○・△△JV");
    u.Jusyo = U("札幌市中央区");
    u.Kaisya = U("○○建設(株)");
    u.Daihyosya = U("代表 \"B\"");
    u.JVFlag = true;
    u.SaveUkeoisya();
    u.ClearUkeoisya();
    EXPECT_FALSE(u.JVFlag);
    u.LoadUkeoisya(U("○○・△△JV"));
    EXPECT_EQ(u.Jusyo, U("札幌市中央区"));
    EXPECT_EQ(u.Kaisya, U("○○建設(株)"));
    EXPECT_EQ(u.Daihyosya, U("代表 \"B\""));
    EXPECT_TRUE(u.JVFlag);
    u.JVFlag = false;
    u.Jusyo = U("旭川市");
    u.SaveUkeoisya();
    u.LoadUkeoisya(U("○○・△△JV"));
    EXPECT_FALSE(u.JVFlag);
    EXPECT_EQ(u.Jusyo, U("旭川市"));
    u.Ukeoisyamei = " ";
    u.SaveUkeoisya();  // no name: nothing
    TUkeoisya::ListUkeoisya(list);
    EXPECT_EQ(list, QStringList{U("○○・△△JV")});
    u.Ukeoisyamei = U("○○・△△JV");
    u.DeleteUkeoisya();
    TUkeoisya::ListUkeoisya(list);
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(ProjectRegistryTest, ProjectsBringTheirClientContractorAndSiteAgent)
{
    TKoji::CreateKojiTables();
    TKoji k;
    k.Code = " 0009 ";
    k.Kojimei = U("一般国道５号 札幌市 改良工事");
    k.Yoshiki = 2;
    k.Hacchusya.LoadHacchusya(U("札幌開発建設部"));
    k.Ukeoisya.LoadUkeoisya(U("○○建設"));
    k.Dairinin.Load(U("鈴木"));
    k.SaveKoji();
    // The new client, contractor and site agent are registered on the way.
    QStringList list;
    THacchusya::ListHacchusya(list);
    EXPECT_EQ(list, QStringList{U("札幌開発建設部")});
    TUkeoisya::ListUkeoisya(list);
    EXPECT_EQ(list, QStringList{U("○○建設")});
    TSimei::ListNames(list);
    EXPECT_EQ(list, QStringList{U("鈴木")});

    TKoji other;
    other.Code = "0010";
    other.Kojimei = U("道道 'x' 舗装工事");
    other.Hacchusya.LoadHacchusya(U("札幌開発建設部"));
    other.Hacchusya.Syokusimei = U("所長");
    other.SaveKoji();  // updates the client
    other.Clear();
    other.Code = "   ";
    other.Kojimei = U("コードなし");
    other.SaveKoji();  // nothing without a code

    TKoji::ListCodeNames(list);
    EXPECT_EQ(list, (QStringList{U("0010:道道 'x' 舗装工事"), U("0009:一般国道５号 札幌市 改良工事")}));

    TKoji loaded;
    loaded.Load(" 0009");
    EXPECT_EQ(loaded.Code, "0009");
    EXPECT_EQ(loaded.Kojimei, U("一般国道５号 札幌市 改良工事"));
    EXPECT_EQ(loaded.Yoshiki, 2);
    EXPECT_EQ(loaded.Hacchusya.Hacchusyamei, U("札幌開発建設部"));
    EXPECT_EQ(loaded.Hacchusya.Syokusimei, U("所長"));
    EXPECT_EQ(loaded.Ukeoisya.Ukeoisyamei, U("○○建設"));
    EXPECT_EQ(loaded.Dairinin.Name, U("鈴木"));

    loaded.Kojimei = U("改名");
    loaded.SaveKoji();
    EXPECT_EQ(Rows("select KOJIMEI from Koji1 where CODE = '0009'"), QStringList{U("改名")});
    EXPECT_EQ(Rows("select count(*) from Koji1"), QStringList{"2"});

    loaded.DeleteKoji();
    loaded.Load("0009");
    EXPECT_EQ(loaded.Code, "0009");
    EXPECT_EQ(loaded.Kojimei, "");
    EXPECT_EQ(loaded.Hacchusya.Hacchusyamei, "");
    TKoji::ListCodeNames(list);
    EXPECT_EQ(list, QStringList{U("0010:道道 'x' 舗装工事")});
}

TEST_F(ProjectRegistryTest, ProjectsKeepLongClientNamesWhole)
{
    TKoji::CreateKojiTables();
    TKoji k;
    k.Code = "1";
    k.Hacchusya.Hacchusyamei = U("二十文字を超える発注者の名前がここにありますよね");  // 25 characters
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
    k.Load(U(" 表層工 "));
    EXPECT_EQ(k.ID, 0);
    k.SaveKosyu();
    EXPECT_EQ(k.ID, 1);
    k.Clear();
    k.ID = 0;
    k.Load(U("基層工 'b'"));
    k.SaveKosyu();
    EXPECT_EQ(k.ID, 2);
    EXPECT_EQ(Rows("select KOSYUMEI || '|' || ID from Kosyu4 order by ID"),
              (QStringList{U("表層工|1"), U("基層工 'b'|2")}));

    // The editor's rewrite: everything deleted, then the list with 1, 2, 3.
    const QStringList edited = {U("基層工 'b'"), U("上層路盤工"), U("表層工")};
    ProjectTables::Rewrite([&] {
        TKosyu::DeleteAllKosyu();
        TKosyu item;
        for (int i = 0; i < edited.size(); ++i) {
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
    info.AddIfMissing();  // no project: nothing
    info.Koji.Load("0001");
    info.SikenID = 0;
    info.AddIfMissing();  // no test id: nothing
    EXPECT_EQ(Rows("select count(*) from KojiInfo"), QStringList{"0"});

    Kosyumei::SaveOrder({U("路盤工")});  // ID 0
    info.SikenID = 7;
    info.Kosyu.Load(U("表層工"));
    info.Kouku.Koukumei = U("第1工区");
    info.AddIfMissing();
    info.AddIfMissing();
    EXPECT_EQ(Rows("select KojiID || '|' || Kosyumei || '|' || Kouku || '|' || KubunID || '|' || SikenID || '|' || "
                   "Tekiyou from KojiInfo"),
              QStringList{U("0001|表層工|第1工区|1|7|")});
    EXPECT_EQ(Rows("select KOSYUMEI || '|' || ID from Kosyu4"), QStringList{U("表層工|1")});
    EXPECT_EQ(Rows("select ID || '|' || Kosyumei from Kosyumei order by ID"),
              (QStringList{U("0|路盤工"), U("1|表層工")}));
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
    Kosyumei::SaveOrder({U("表層工"), "  ", U("基層工 \"x\"")});
    EXPECT_EQ(Rows("select ID || '|' || Kosyumei from Kosyumei order by ID"),
              (QStringList{U("0|表層工"), U("2|基層工 \"x\"")}));
    EXPECT_EQ(Kosyumei::OrderedNames(), (QStringList{U("表層工"), U("基層工 \"x\""), U("A工"), U("Z工")}));

    Kosyumei::SaveOrder(Kosyumei::OrderedNames());
    EXPECT_EQ(Rows("select ID from Kosyumei order by ID"), (QStringList{"0", "1", "2", "3"}));

    Kosyumei::DeleteName(U("表層工"));
    EXPECT_EQ(Kosyumei::OrderedNames(), (QStringList{U("基層工 \"x\""), U("A工"), U("Z工")}));
    EXPECT_EQ(Rows("select SikenID from KojiInfo order by SikenID"), (QStringList{"1", "3", "4"}));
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
    EXPECT_FALSE(TKouku::CreateKoukuTable());
    EXPECT_TRUE(Database::TableExists("Koji1"));
    EXPECT_TRUE(TKouku::CreateKoukuTable());
}

}  // namespace
