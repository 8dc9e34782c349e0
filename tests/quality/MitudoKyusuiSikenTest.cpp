/*
 * Tests for TMitudoKyusuiSiken: creating its table only on the user's consent, saving rows and
 * asking before an overwrite, loading and listing by name and date, project links, and deleting.
 * MessageScript::Queue supplies answers to the dialogs in the order they appear, and Shown records
 * each dialog. The fixture builds the record first and then the table; each of these steps raises
 * a prompt that takes the next queued answer. It then resets the script, so each test's Shown()
 * lists only its own dialogs.
 */
#include <gtest/gtest.h>
#include <memory>

#include "data/Koji.h"
#include "data/Simei.h"
#include "platform/Database.h"
#include "platform/MessageDlg.h"
#include "quality/MitudoKyusuiSiken.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {

// Goes through QDate so expected dates use the same TDateTime representation as rec->Hiduke.
TDateTime Day(int y, int m, int d)
{
    return DateToDateTime(QDate(y, m, d));
}

// A record with KojiInfo and the test table in place.
class MitudoKyusuiSikenTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        MessageScript::Queue(mrYes);  // KojiInfo
        rec = std::make_unique<TMitudoKyusuiSiken>();
        MessageScript::Queue(mrYes);
        TMitudoKyusuiSiken::CreateTable();
        MessageScript::Reset();
    }
    // Clears first so nothing from an earlier Fill or load carries over. Grid2[17] is the last
    // cell of the second grid, and the trailing \r in Bikou must not yield an empty third line
    // from BikouLines.
    void Fill(const QString& name, TDateTime date, const QString& value)
    {
        rec->Clear();
        rec->DataName = name;
        rec->PrintName = name + u"（印刷）"_s;
        rec->Hiduke = date;
        rec->Simei.Name = u"山田"_s;
        rec->Tenkou = u"八王子"_s;
        rec->Kotuzaisyu = 1;
        rec->Furasuko = "500";
        rec->Grid1[0] = value;
        rec->Grid2[17] = "ERR";
        rec->Bikou = u"一行目\r二行目\r"_s;
    }
    // ListProjects later shows each project saved here as "code:name".
    static void AddProject(const QString& code, const QString& name)
    {
        TKoji k;
        k.Code = code;
        k.Kojimei = name;
        k.SaveKoji();
    }
    // Loads the stored row first so the save writes its own values plus the link. The queued Yes
    // answers the overwrite prompt, because that name and date already exist.
    void SaveLinked(const QString& name, TDateTime date, const QString& code, const QString& kosyu)
    {
        rec->LoadByNameDate(name, date);
        rec->KojiInfo.Koji.Load(code);
        rec->KojiInfo.Kosyu.Load(kosyu);
        MessageScript::Queue(mrYes);
        rec->Save(name, date);
    }
    // Counts every row, including ones inserted directly with SQL.
    static int Rows() { return Database::SelectValue("select count(*) from MitudoKyusuiSiken").toInt(); }
    std::unique_ptr<TMitudoKyusuiSiken> rec;
};

}  // namespace

// Uses plain TestEnv, so the table does not exist when the test starts.
class MitudoKyusuiSikenTableTest : public TestEnv {};

// Building the record takes the first Yes. CreateTable returns 0 whenever it asks, whether the
// answer is No or Yes. Once the table exists it returns 1 without asking, which is why only three
// dialogs are shown.
TEST_F(MitudoKyusuiSikenTableTest, CreatedOnlyAfterYesWithItsFields)
{
    MessageScript::Queue(mrYes);
    TMitudoKyusuiSiken rec;
    MessageScript::Queue(mrNo);
    EXPECT_EQ(TMitudoKyusuiSiken::CreateTable(), 0);
    EXPECT_FALSE(Database::TableExists("MitudoKyusuiSiken"));
    MessageScript::Queue(mrYes);
    EXPECT_EQ(TMitudoKyusuiSiken::CreateTable(), 0);
    EXPECT_TRUE(Database::TableExists("MitudoKyusuiSiken"));
    EXPECT_EQ(TMitudoKyusuiSiken::CreateTable(), 1);
    const auto shown = MessageScript::Shown();
    ASSERT_EQ(shown.size(), 3);  // KojiInfo, No, Yes
    EXPECT_EQ(shown[1].text, u"骨材の密度及び吸水率試験を保存するテーブルがありません。\rテーブルを作成しますか?"_s);
    EXPECT_EQ(shown[1].caption, QString());
    EXPECT_EQ(shown[1].buttons, mbYesNo);

    QStringList columns;
    for (const Database::Row& r : Database::Select("PRAGMA table_info(MitudoKyusuiSiken)"))
        columns << Database::Field(r, "name").toString();
    // The 48 columns are 11 fields, then Grid1_0 to Grid1_17 at 11 to 28, then Grid2_0 to Grid2_17
    // at 29 to 46, then bikou at 47.
    ASSERT_EQ(columns.size(), 48);
    EXPECT_EQ(columns[3], "hiduke");
    EXPECT_EQ(columns[10], "Kotuzaisyu");
    EXPECT_EQ(columns[11], "Grid1_0");
    EXPECT_EQ(columns[28], "Grid1_17");
    EXPECT_EQ(columns[29], "Grid2_0");
    EXPECT_EQ(columns[47], "bikou");
}

TEST_F(MitudoKyusuiSikenTest, SavesNewRowsAndAsksBeforeOverwriting)
{
    // With id 41 already stored, new ids are the largest plus one: 42, then 43.
    Database::Exec("insert into MitudoKyusuiSiken (id, DataName, hiduke) values (41, 'other', '2001-01-01')");
    Fill(u"砕石"_s, Day(2004, 3, 15), "1523.4");
    rec->Save(rec->DataName, rec->Hiduke);
    EXPECT_EQ(rec->Id, 42);  // one more than the largest id
    // A new name and date is saved without any prompt.
    EXPECT_TRUE(MessageScript::Shown().isEmpty());
    Fill(u"砕石"_s, Day(2004, 3, 16), "1.0");
    rec->Save(rec->DataName, rec->Hiduke);
    EXPECT_EQ(rec->Id, 43);
    // The three rows are the inserted 41, plus 42 and 43.
    EXPECT_EQ(Rows(), 3);

    // The tester went into the person table.
    QStringList persons;
    // Two saves with the same tester still list that name once.
    TSimei::ListNames(persons);
    EXPECT_EQ(persons, QStringList{u"山田"_s});

    // Same name and date: asked; No keeps the row as it was.
    Fill(u"砕石"_s, Day(2004, 3, 15), "9.9");
    MessageScript::Queue(mrNo);
    // Answering No leaves the stored row untouched, which the reload below confirms.
    rec->Save(rec->DataName, rec->Hiduke);
    ASSERT_EQ(MessageScript::ShownTexts(), QStringList{u"データを上書き保存しますか？"_s});
    EXPECT_EQ(MessageScript::Shown()[0].type, MsgType::Information);
    EXPECT_EQ(DefaultAnswer(MessageScript::Shown()[0]), mrNo) << "Enter keeps the stored test";
    rec->LoadByNameDate(u"砕石"_s, Day(2004, 3, 15));
    EXPECT_EQ(rec->Grid1[0], "1523.4");

    // Yes overwrites under the same id.
    Fill(u"砕石"_s, Day(2004, 3, 15), "9.9");
    MessageScript::Queue(mrYes);
    rec->Save(rec->DataName, rec->Hiduke);
    // Overwriting keeps id 42 and adds no row.
    EXPECT_EQ(rec->Id, 42);
    EXPECT_EQ(Rows(), 3);

    // Clearing first means every field checked below comes from the database.
    rec->Clear();
    rec->LoadByNameDate(u"砕石"_s, Day(2004, 3, 15));
    EXPECT_EQ(rec->Id, 42);
    EXPECT_EQ(rec->Grid1[0], "9.9");
    EXPECT_EQ(rec->Grid2[17], "ERR");
    EXPECT_EQ(rec->PrintName, u"砕石（印刷）"_s);
    EXPECT_EQ(rec->Hiduke, Day(2004, 3, 15));
    EXPECT_EQ(rec->Simei.Name, u"山田"_s);
    EXPECT_EQ(rec->Kotuzaisyu, 1);
    EXPECT_EQ(rec->Furasuko, "500");
    EXPECT_EQ(TMitudoKyusuiSiken::BikouLines(rec->Bikou), (QStringList{u"一行目"_s, u"二行目"_s}));
}

TEST_F(MitudoKyusuiSikenTest, LoadsAndListsByNameAndDate)
{
    // Saved out of date order, so LoadLatest must pick the 12th by date rather than by save order.
    for (int d : {10, 12, 11}) {
        Fill(u"砂"_s, Day(2005, 1, d), QString::number(d));
        rec->Save(rec->DataName, rec->Hiduke);
    }
    Fill(u"砕石"_s, Day(2004, 1, 1), "1");
    rec->Save(rec->DataName, rec->Hiduke);

    rec->LoadLatest(u"砂"_s, {}, {});
    EXPECT_EQ(rec->Grid1[0], "12");
    EXPECT_EQ(TMitudoKyusuiSiken::ListDates(u"砂"_s), (QStringList{"2005/01/12", "2005/01/11", "2005/01/10"}));
    EXPECT_EQ(TMitudoKyusuiSiken::ListDataNames(), (QStringList{u"砂"_s, u"砕石"_s}));
    const auto pairs = TMitudoKyusuiSiken::ListNameDates();
    ASSERT_EQ(pairs.size(), 4);
    EXPECT_EQ(pairs[0].name, u"砂"_s);
    EXPECT_EQ(pairs[0].date, "2005/01/12");
    EXPECT_EQ(pairs[3].name, u"砕石"_s);

    // No row: emptied, but the names stay for a new test.
    rec->SimRanges[0][0] = "1000_1200";
    rec->LoadByNameDate(u"砂"_s, Day(2006, 1, 1));
    EXPECT_EQ(rec->DataName, u"砂"_s);
    EXPECT_EQ(rec->PrintName, u"砂（印刷）"_s);
    EXPECT_EQ(rec->Grid1[0], "");
    // A missing row leaves the zero TDateTime.
    EXPECT_EQ(rec->Hiduke, 0);
    EXPECT_EQ(rec->Simei.Name, "");
    EXPECT_EQ(rec->SimRanges[0][0], "1000_1200");
}

TEST_F(MitudoKyusuiSikenTest, NameDateListingTakesEachPairOnceNewestFirst)
{
    // Rows as an older program may have left them: a (name, date) stored
    // twice, a missing date, names and dates out of order.
    struct Stored {
        int id;
        const char16_t* name;
        QVariant date;
    } rows[] = {
        {1, u"砂", QDate(2005, 1, 10)}, {2, u"砕石", QDate(2004, 12, 31)}, {3, u"砂", QDate(2005, 1, 12)},
        {4, u"砂", QVariant()},         {5, u"砂", QDate(2005, 1, 10)},    {6, u"砕石", QDate(2005, 2, 1)},
        {7, u"砂", QDate(2004, 3, 3)},
    };
    // A null QVariant binds as a NULL date. Seven rows give six lines, because id 5 repeats id 1.
    for (const Stored& r : rows)
        Database::Exec("insert into MitudoKyusuiSiken (id, DataName, hiduke) values (:id, :name, :date)",
                       {{"id", r.id}, {"name", QString::fromUtf16(r.name)}, {"date", r.date}});
    QStringList lines;
    for (const auto& nd : TMitudoKyusuiSiken::ListNameDates())
        lines << nd.name + ' ' + nd.date;
    // The missing date comes last, shown as the zero day.
    EXPECT_EQ(lines, (QStringList{u"砂 2005/01/12"_s, u"砂 2005/01/10"_s, u"砂 2004/03/03"_s, u"砂 1899/12/30"_s,
                                  u"砕石 2005/02/01"_s, u"砕石 2004/12/31"_s}));
}

// Links are made only on the 10th, K02 first, yet ListProjects returns them ordered K01 before
// K02.
TEST_F(MitudoKyusuiSikenTest, ProjectLinksFilterListAndUnlink)
{
    AddProject("K01", u"一号線"_s);
    AddProject("K02", u"二号線"_s);
    Fill(u"砂"_s, Day(2005, 1, 10), "a");
    rec->Save(rec->DataName, rec->Hiduke);
    Fill(u"砂"_s, Day(2005, 1, 11), "b");
    rec->Save(rec->DataName, rec->Hiduke);
    SaveLinked(u"砂"_s, Day(2005, 1, 10), "K02", u"表層"_s);
    SaveLinked(u"砂"_s, Day(2005, 1, 10), "K01", u"基層"_s);

    EXPECT_EQ(TMitudoKyusuiSiken::ListProjects(u"砂"_s, Day(2005, 1, 10)),
              (QStringList{u"K01:一号線"_s, u"K02:二号線"_s}));
    EXPECT_TRUE(TMitudoKyusuiSiken::ListProjects(u"砂"_s, Day(2005, 1, 11)).isEmpty());
    rec->LoadLatest(u"砂"_s, "K01", u"基層"_s);
    EXPECT_EQ(rec->Grid1[0], "a");  // the newest linked one, not the newest
    EXPECT_EQ(TMitudoKyusuiSiken::ListDates(u"砂"_s, "K01", u"基層"_s), QStringList{"2005/01/10"});
    // K01 is linked with 基層, not 表層, so the kosyu also filters.
    EXPECT_TRUE(TMitudoKyusuiSiken::ListDataNames("K01", u"表層"_s).isEmpty());
    const auto tree = TMitudoKyusuiSiken::FillProjectTree("K02");
    ASSERT_EQ(tree.size(), 1);
    EXPECT_EQ(tree[0].name, u"砂"_s);
    EXPECT_EQ(tree[0].dates, QStringList{"2005/01/10"});

    // Removes only K02's link to that test.
    TMitudoKyusuiSiken::UnlinkProject(u"砂"_s, "K02", Day(2005, 1, 10));
    EXPECT_EQ(TMitudoKyusuiSiken::ListProjects(u"砂"_s, Day(2005, 1, 10)), QStringList{u"K01:一号線"_s});
}

TEST_F(MitudoKyusuiSikenTest, DeleteRefusesALinkedTestAndListsItsLinks)
{
    AddProject("K01", u"一号線"_s);
    AddProject("K02", u"二号線"_s);
    Fill(u"砂"_s, Day(2005, 1, 10), "a");
    rec->Save(rec->DataName, rec->Hiduke);
    SaveLinked(u"砂"_s, Day(2005, 1, 10), "K01", u"基層"_s);
    SaveLinked(u"砂"_s, Day(2005, 1, 10), "K02", u"表層"_s);
    // Clears the overwrite prompts raised by SaveLinked.
    MessageScript::Reset();

    // Without a project, a linked test is not deleted. The one message lists each link as
    // [code]name[kosyu], with \r\n after each.
    rec->Delete(u"砂"_s, {}, {}, Day(2005, 1, 10));
    EXPECT_EQ(Rows(), 1);
    ASSERT_EQ(MessageScript::Shown().size(), 1);
    const QString text = MessageScript::Shown()[0].text;
    EXPECT_TRUE(text.startsWith(u"このデータを削除するには、すべての工事データとの\r\n"_s));
    EXPECT_TRUE(text.endsWith(u"。\r\n\r\n[K01]一号線[基層]\r\n[K02]二号線[表層]\r\n"_s)) << text.toStdString();

    // With a project: that link goes; asked about the rest only when it was the last.
    MessageScript::Reset();
    // While another link remains, removing this one asks nothing.
    rec->Delete(u"砂"_s, "K01", u"基層"_s, Day(2005, 1, 10));
    EXPECT_TRUE(MessageScript::Shown().isEmpty());
    EXPECT_EQ(TMitudoKyusuiSiken::ListProjects(u"砂"_s, Day(2005, 1, 10)), QStringList{u"K02:二号線"_s});
    MessageScript::Queue(mrYes);
    // Removing the last link asks whether to delete the test; Yes removes the row.
    rec->Delete(u"砂"_s, "K02", u"表層"_s, Day(2005, 1, 10));
    EXPECT_EQ(MessageScript::ShownTexts(),
              QStringList{u"工事データとの関連付けは削除されました\r\nこのデータを完全に削除しますか？"_s});
    EXPECT_EQ(DefaultAnswer(MessageScript::Shown()[0]), mrNo) << "Enter keeps the test";
    EXPECT_EQ(Rows(), 0);

    // Unlinked: deleted at once.
    Fill(u"砕石"_s, Day(2005, 2, 1), "x");
    rec->Save(rec->DataName, rec->Hiduke);
    MessageScript::Reset();
    // A test with no links is deleted without a prompt.
    rec->Delete(u"砕石"_s, {}, {}, Day(2005, 2, 1));
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(MessageScript::Shown().isEmpty());
}
