/*
 * Tests TFuruiwakeSiken's storage against the test database: creating the table only after a
 * yes/no question, saving rows keyed by data name and date with an overwrite prompt, loading by
 * id, by name and date or the latest row, listing names, dates and projects, filtering through
 * KojiInfo links, refusing deletion while linked, and splitting remarks, plus THinkanSimdata
 * preset rows. Each test starts from TestEnv's setup with a new record object and an existing
 * table. MessageScript answers dialogs in queue order and records what was shown, so each Queue
 * call has to come before the call that asks.
 */
#include <gtest/gtest.h>

#include "data/Koji.h"
#include "data/KojiInfo.h"
#include "foundation/Conv.h"
#include "platform/Database.h"
#include "platform/MessageDlg.h"
#include "quality/FuruiwakeSiken.h"
#include "quality/HinkanSimdata.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {

// Builds the TDateTime that Save, the loaders and the Hiduke checks compare, from a calendar day.
TDateTime Day(int y, int m, int d)
{
    return DateToDateTime(QDate(y, m, d));
}

class FuruiwakeSikenTest : public TestEnv {
protected:
    // Two Yes answers are queued in order, the first used while the record object is built and the
    // second by CreateTable; the Reset afterwards is what lets tests such as
    // SaveNewRowsAndOverwriteAfterAsking expect no shown dialogs from their own saves.
    void SetUp() override
    {
        TestEnv::SetUp();
        MessageScript::Queue(mrYes);  // KojiInfo
        test = std::make_unique<TFuruiwakeSiken>();
        MessageScript::Queue(mrYes);
        TFuruiwakeSiken::CreateTable();
        MessageScript::Reset();
    }
    // Clear comes first so that nothing from an earlier load or save reaches the next save;
    // Zan_g1[0] carries a distinct value per row so tests can tell which row was loaded, and
    // Tuka_per[18] is read back in the round-trip check.
    void Fill(const QString& name, TDateTime date, const QString& first)
    {
        test->Clear();
        test->DataName = name;
        test->Hiduke = date;
        test->Simei.Name = u"山田"_s;
        test->Zan_g1[0] = first;
        test->Tuka_per[18] = "0.0";
    }
    // The project's code and name reappear in ListProjects as "K1:国道1号" and in the delete refusal
    // as "[K1]国道1号[表層]".
    void Project(const QString& code, const QString& name)
    {
        TKoji k;
        k.Code = code;
        k.Kojimei = name;
        k.SaveKoji();
    }
    // Links the row whose Id is id to the project through SikenID; the filter, tree and delete
    // tests find rows only through these links.
    void Link(int id, const QString& code, const QString& kosyu = {})
    {
        TKojiInfo link;
        link.Koji.Load(code);
        link.Kosyu.Load(kosyu);
        link.KubunID = 1;
        link.SikenID = id;
        link.AddIfMissing();
    }
    std::unique_ptr<TFuruiwakeSiken> test;
};

}  // namespace

// The table is dropped first so that CreateTable has to ask; answering No returns false and
// creates nothing.
TEST_F(FuruiwakeSikenTest, TableCreatedOnlyAfterTheQuestion)
{
    Database::Exec("drop table FuruiwakeSiken");
    MessageScript::Queue(mrNo);
    EXPECT_FALSE(TFuruiwakeSiken::CreateTable());
    EXPECT_FALSE(Database::TableExists("FuruiwakeSiken"));
    ASSERT_EQ(MessageScript::Shown().size(), 1);
    EXPECT_EQ(MessageScript::Shown()[0].text,
              u"フルイ分け試験を保存するテーブルがありません。\rテーブルを作成しますか?"_s);
    EXPECT_EQ(MessageScript::Shown()[0].caption, QString());
    MessageScript::Queue(mrYes);
    // Even when answered Yes this call returns false; the next call, with nothing queued, returns
    // true.
    EXPECT_FALSE(TFuruiwakeSiken::CreateTable());
    EXPECT_TRUE(TFuruiwakeSiken::CreateTable());
    // Fixes the column layout: 73 fields, with Zan_g10 at index 16 and Tuka_per18 last at index
    // 72.
    EXPECT_EQ(TFuruiwakeSiken::TableFields().size(), 73);
    EXPECT_EQ(TFuruiwakeSiken::TableFields()[16].name, "Zan_g10");
    EXPECT_EQ(TFuruiwakeSiken::TableFields()[72].name, "Tuka_per18");
}

TEST_F(FuruiwakeSikenTest, SaveNewRowsAndOverwriteAfterAsking)
{
    Fill(u"砂A"_s, Day(2024, 5, 1), "10");
    // JoinRemarks ends every line with \r, so the two lines are read back as "a\rb\r".
    test->Kousatu1 = TFuruiwakeSiken::JoinRemarks({"a", "b"});
    // The first two saves differ only in date, so each one adds a row (Ids 1 and 2) without any
    // prompt.
    test->Save(u"砂A"_s, Day(2024, 5, 1));
    EXPECT_EQ(test->Id, 1);
    Fill(u"砂A"_s, Day(2024, 6, 1), "20");
    test->Save(u"砂A"_s, Day(2024, 6, 1));
    EXPECT_EQ(test->Id, 2);
    EXPECT_TRUE(MessageScript::Shown().isEmpty());

    // Same name and date: asked; No leaves the row, Yes writes over it.
    Fill(u"砂A"_s, Day(2024, 5, 1), "99");
    MessageScript::Queue(mrNo);
    test->Save(u"砂A"_s, Day(2024, 5, 1));
    ASSERT_EQ(MessageScript::Shown().size(), 1);
    EXPECT_EQ(MessageScript::Shown()[0].text, u"データを上書き保存しますか？"_s);
    EXPECT_EQ(DefaultAnswer(MessageScript::Shown()[0]), mrNo) << "Enter keeps the stored test";
    test->LoadById(1);
    EXPECT_EQ(test->Zan_g1[0], "10");
    EXPECT_EQ(test->Kousatu1, "a\rb\r");
    EXPECT_EQ(test->Simei.Name, u"山田"_s);
    EXPECT_EQ(test->Tuka_per[18], "0.0");
    EXPECT_EQ(test->Hiduke, Day(2024, 5, 1));

    Fill(u"砂A"_s, Day(2024, 5, 1), "99");
    MessageScript::Queue(mrYes);
    test->Save(u"砂A"_s, Day(2024, 5, 1));
    EXPECT_EQ(test->Id, 1);
    test->LoadByNameDate(u"砂A"_s, Day(2024, 5, 1));
    EXPECT_EQ(test->Id, 1);
    EXPECT_EQ(test->Zan_g1[0], "99");
    // After the overwrite, row 1 has the new value and the highest id is still 2, so no row was
    // added.
    EXPECT_EQ(MaxTableId("FuruiwakeSiken"), 2);

    // An empty name stores nothing.
    Fill({}, Day(2024, 7, 1), "1");
    test->Save({}, Day(2024, 7, 1));
    EXPECT_EQ(MaxTableId("FuruiwakeSiken"), 2);
}

// The months are saved in the order 3, 5, 4, so the results follow date order and not insertion
// order; the other name gets a single January row.
TEST_F(FuruiwakeSikenTest, LoadsListsAndProjectFilter)
{
    Project("K1", u"国道1号"_s);
    for (int m : {3, 5, 4}) {
        Fill(u"砂A"_s, Day(2024, m, 1), QString::number(m));
        test->Save(u"砂A"_s, Day(2024, m, 1));
    }
    Fill(u"砕石"_s, Day(2024, 1, 1), "1");
    test->Save(u"砕石"_s, Day(2024, 1, 1));
    // Id 3 is the third save, month 4, which is why the filtered LoadLatest finds "4" while the
    // unfiltered one finds the May row "5".
    Link(3, "K1");  // 2024/04/01

    test->LoadLatest(u"砂A"_s);
    EXPECT_EQ(test->Zan_g1[0], "5");
    test->LoadLatest(u"砂A"_s, "K1");
    EXPECT_EQ(test->Zan_g1[0], "4");

    QStringList list;
    TFuruiwakeSiken::ListDates(list, u"砂A"_s);
    // Dates are listed newest first in yyyy/MM/dd form.
    EXPECT_EQ(list, QStringList({"2024/05/01", "2024/04/01", "2024/03/01"}));
    TFuruiwakeSiken::ListDataNames(list);
    EXPECT_EQ(list, QStringList({u"砂A"_s, u"砕石"_s}));
    TFuruiwakeSiken::ListDataNames(list, "K1");
    EXPECT_EQ(list, QStringList({u"砂A"_s}));
    const auto pairs = TFuruiwakeSiken::ListNameDates();
    ASSERT_EQ(pairs.size(), 4);
    EXPECT_EQ(pairs[0], qMakePair(u"砂A"_s, QString("2024/05/01")));
    EXPECT_EQ(pairs[3], qMakePair(u"砕石"_s, QString("2024/01/01")));
    TFuruiwakeSiken::ListProjects(list, u"砂A"_s, Day(2024, 4, 1));
    EXPECT_EQ(list, QStringList({u"K1:国道1号"_s}));
    const auto tree = TFuruiwakeSiken::ProjectTree("K1");
    ASSERT_EQ(tree.size(), 1);
    EXPECT_EQ(tree[0].second, QStringList({"2024/04/01"}));

    // A name without tests clears the record.
    test->LoadLatest(u"無い"_s);
    EXPECT_EQ(test->Id, 0);
    EXPECT_TRUE(test->DataName.isEmpty());
}

// Rows 1 to 4 fall on January 1 to 4. A NULL or empty code or work type in a link must match an
// empty filter argument in ListDates, ListDataNames and LoadLatest alike.
TEST_F(FuruiwakeSikenTest, ProjectFilterTakesAMissingCodeOrWorkTypeAsEmpty)
{
    // Tests 1 to 4 on four days; links as an older program may have stored
    // them, with NULL or empty codes and work types.
    for (int d = 1; d <= 4; ++d) {
        Fill(u"砂A"_s, Day(2024, 1, d), QString::number(d));
        test->Save(u"砂A"_s, Day(2024, 1, d));
    }
    Database::Exec("delete from KojiInfo");
    const QVariant null;
    const struct {
        int id;
        QVariant code, kosyu;
    } links[] = {{1, "K1", null}, {2, "K1", ""}, {3, "K1", u"表層"_s}, {4, null, u"表層"_s}};
    // The links are written with raw SQL so that real NULLs reach the table, which TKojiInfo would
    // not store.
    for (const auto& l : links)
        Database::Exec("insert into KojiInfo (KojiID, Kosyumei, Kouku, KubunID, SikenID) values (:c, :k, '', 1, :i)",
                       {{"c", l.code}, {"k", l.kosyu}, {"i", l.id}});

    const struct {
        const char* code;
        const char* kosyu;
        QStringList dates;
    } cases[] = {
        {"K1", "", {"2024/01/02", "2024/01/01"}},
        {"K1", "表層", {"2024/01/03"}},
        {"", "表層", {"2024/01/04"}},
        {"K2", "", {}},
    };
    for (const auto& c : cases) {
        QStringList list;
        TFuruiwakeSiken::ListDates(list, u"砂A"_s, c.code, QString::fromUtf8(c.kosyu));
        EXPECT_EQ(list, c.dates) << c.code << c.kosyu;
        TFuruiwakeSiken::ListDataNames(list, c.code, QString::fromUtf8(c.kosyu));
        EXPECT_EQ(list, c.dates.isEmpty() ? QStringList() : QStringList{u"砂A"_s}) << c.code << c.kosyu;
        test->LoadLatest(u"砂A"_s, c.code, QString::fromUtf8(c.kosyu));
        // LoadLatest must land on the newest matching date; K2 has no links, so the record is
        // cleared and Hiduke is 0.
        EXPECT_EQ(test->Hiduke, c.dates.isEmpty() ? 0 : StrToDateTimeLoose(c.dates.first())) << c.code << c.kosyu;
    }
}

// The refusal is a single message that ends with one "[code]name[work type]" line per link, each
// followed by \r\n; the row stays until both links are removed.
TEST_F(FuruiwakeSikenTest, DeleteRefusedWhileLinked)
{
    Project("K1", u"国道1号"_s);
    Project("K2", u"市道2号"_s);
    Fill(u"砂A"_s, Day(2024, 5, 1), "1");
    test->Save(u"砂A"_s, Day(2024, 5, 1));
    Link(1, "K1", u"表層"_s);
    Link(1, "K2", u"基層"_s);
    test->Delete(u"砂A"_s, Day(2024, 5, 1));
    ASSERT_EQ(MessageScript::Shown().size(), 1);
    const QString text = MessageScript::Shown()[0].text;
    EXPECT_TRUE(text.startsWith(u"このデータを削除するには、すべての工事データとの\r\n"_s));
    EXPECT_TRUE(text.endsWith(u"\r\n\r\n[K1]国道1号[表層]\r\n[K2]市道2号[基層]\r\n"_s)) << text.toStdString();
    test->LoadById(1);
    EXPECT_EQ(test->Id, 1);

    TFuruiwakeSiken::UnlinkProject(u"砂A"_s, "K1", Day(2024, 5, 1));
    TFuruiwakeSiken::UnlinkProject(u"砂A"_s, "K2", Day(2024, 5, 1));
    test->Delete(u"砂A"_s, Day(2024, 5, 1));
    test->LoadById(1);
    // LoadById on an id that is no longer stored leaves Id at 0.
    EXPECT_EQ(test->Id, 0);
}

// RyudoID 9999 matches no standard; Kikaku is loaded beforehand so the test can show that LoadById
// clears it rather than keeping the previous one, while RyudoID itself is kept.
TEST_F(FuruiwakeSikenTest, MissingStandardLeavesItCleared)
{
    Fill(u"砂A"_s, Day(2024, 5, 1), "1");
    test->RyudoID = 9999;
    test->Save(u"砂A"_s, Day(2024, 5, 1));
    test->Kikaku.LoadByName(u"[0]標準"_s);
    ASSERT_NE(test->Kikaku.ID, 0);
    test->LoadById(1);
    EXPECT_EQ(test->RyudoID, 9999);
    EXPECT_EQ(test->Kikaku.ID, 0);
    EXPECT_TRUE(test->Kikaku.Name().isEmpty());
}

TEST_F(FuruiwakeSikenTest, RemarksLines)
{
    // Splits on \r; a trailing \r adds no empty last line, and an empty string gives an empty
    // list.
    EXPECT_EQ(TFuruiwakeSiken::RemarksLines("a\rb\r"), QStringList({"a", "b"}));
    EXPECT_EQ(TFuruiwakeSiken::RemarksLines("a\rb"), QStringList({"a", "b"}));
    EXPECT_TRUE(TFuruiwakeSiken::RemarksLines("").isEmpty());
}

TEST_F(FuruiwakeSikenTest, SimulationPresets)
{
    THinkanSimdata sim;
    EXPECT_TRUE(Database::TableExists("Hinkansim"));
    // Loading an id that has no row sets Id and leaves Lines empty.
    sim.Load(1005);
    EXPECT_EQ(sim.Id, 1005);
    EXPECT_TRUE(sim.Lines.isEmpty());
    sim.Lines = {"95_100", "", u"砂"_s, "1000_1200"};
    sim.Save();
    sim.Lines = {"x"};
    // The second Save writes over the row for 1005 rather than adding one, and SimData holds each
    // line followed by \r.
    sim.Save();  // over the stored row
    EXPECT_EQ(Database::SelectValue("select count(*) from Hinkansim").toInt(), 1);
    THinkanSimdata other;
    other.Load(1005);
    EXPECT_EQ(other.Lines, QStringList({"x"}));
    EXPECT_EQ(Database::SelectValue("select SimData from Hinkansim where id = 1005").toString(), "x\r");
}
