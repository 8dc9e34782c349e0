/*
 * Tests TGozaiDef, a mixture definition kept in database tables, and TZairyoIndex, its list of
 * names. TGozaiDef's tables are made after one Yes/No question, answered through MessageScript. A
 * definition saves to one GozaiDef row plus HBHaigoritu rows for the ratios and RyudoRange rows
 * per column, while its mass ranges also go to the Juryo settings. Saving under a stored name
 * updates rows, saving under a new name adds rows, and a failed save leaves tables, ids and
 * settings unchanged. GetPlantTest covers GetPlant, which reads a mixture's .Goz file to choose a
 * plant and restores the current folder afterwards.
 */
#include <gtest/gtest.h>
#include <QDir>

#include "data/Gozai.h"
#include "data/GozaiDef.h"
#include "data/Plant.h"
#include "foundation/Conv.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {

// The closing words of the table question, checked on their own with endsWith.
const QString kAskTable = QString::fromUtf8("テーブルを作成しますか?");

int Count(const QString& table)
{
    // Row count of the given table, used to see how many sub-rows a save or delete wrote.
    return Database::SelectValue("select count(*) from " + table).toInt();
}

class GozaiDefTest : public TestEnv {
protected:
    // All tables in place, every question answered Yes.
    void CreateAll()
    {
        // The Yes answer is queued before CreateTables asks; Reset then clears the answers and the
        // recorded dialogs for the test's own checks.
        MessageScript::Queue(mrYes);
        TGozaiDef::CreateTables();
        MessageScript::Reset();
    }
    // A definition with every kind of value filled in.
    static void Fill(TGozaiDef& d, const QString& name, double seed)
    {
        d.DataName = name;
        d.PrintName = name + "（印刷）";
        // Loads a real standard so that its id can be compared after the round trip.
        d.Kikaku().LoadByName("[S2]S-13");
        d.Kosyu = 2;
        d.Ruiseki = true;
        for (int r = 0; r < TGozaiDef::kRatioRows; ++r)
            for (int c = 0; c < THotbinHaigoritu::kCount; ++c)
                d.Haigoritu[r]->D[c] = seed + r * 100 + c + 0.25;
        for (int i = 0; i < TGozaiDef::kDensities; ++i)
            d.Mitudo[i] = QString::number(seed + i, 'f', 1);
        for (int c = 0; c < TGozaiDef::kColumns; ++c) {
            for (int k = 0; k < 3; ++k)
                d.Ryudo[c]->R[k] = QString("%1_%2").arg(c).arg(k + 90);
        }
        d.Jyuryo[0] = "10_20";
    }
};

TEST_F(GozaiDefTest, TablesAreCreatedAsAskedAndOnlyOnce)
{
    TGozaiDef def;  // the name index needs no question
    EXPECT_TRUE(Database::TableExists("ZairyoIndex"));
    EXPECT_TRUE(MessageScript::Shown().isEmpty());

    // One question for the three missing tables; No: nothing of the master
    // but the standards table.
    EXPECT_FALSE(TGozaiDef::CreateTables());
    ASSERT_EQ(MessageScript::Shown().size(), 1);
    // In the user's words: what the tables keep, not their names.
    EXPECT_EQ(MessageScript::Shown()[0].text,
              u"品質管理の合材データを保存するテーブルがありません。\rテーブルを作成しますか?"_s);
    EXPECT_TRUE(MessageScript::Shown()[0].text.endsWith(kAskTable));
    EXPECT_EQ(MessageScript::Shown()[0].caption, QString());
    EXPECT_FALSE(Database::TableExists("GozaiDef"));
    EXPECT_FALSE(Database::TableExists("HBHaigoritu"));
    EXPECT_FALSE(Database::TableExists("RyudoRange"));
    EXPECT_TRUE(Database::TableExists("Ryudokikaku"));

    // Without the table the list fails with the database's message.
    EXPECT_THROW(TGozaiDef::ListNames(), EDatabaseError);

    // Yes to the one question creates all three.
    MessageScript::Reset();
    MessageScript::Queue(mrYes);
    EXPECT_FALSE(TGozaiDef::CreateTables());
    EXPECT_EQ(MessageScript::Shown().size(), 1);
    // No answer is left over, so the one queued Yes was used by the single question.
    EXPECT_EQ(MessageScript::Unanswered(), 0);
    EXPECT_TRUE(Database::TableExists("GozaiDef"));
    EXPECT_TRUE(Database::TableExists("HBHaigoritu"));
    EXPECT_TRUE(Database::TableExists("RyudoRange"));
    MessageScript::Reset();
    EXPECT_TRUE(TGozaiDef::CreateTables());
    EXPECT_TRUE(MessageScript::Shown().isEmpty());
    EXPECT_TRUE(TGozaiDef::ListNames().isEmpty());
    // The first id in an empty table is 1.
    EXPECT_EQ(TGozaiDef::NextId(), 1);

    // One table lost: the same one question brings it back.
    Database::Exec("drop table RyudoRange");
    MessageScript::Reset();
    MessageScript::Queue(mrYes);
    EXPECT_TRUE(TGozaiDef::CreateTables());
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{TGozaiDef::MissingTablesQuestion()});
    EXPECT_TRUE(Database::TableExists("RyudoRange"));
}

TEST_F(GozaiDefTest, LoadingAMissingNameGivesAClearedDefinition)
{
    CreateAll();
    TGozaiDef d;
    Fill(d, "前の", 1);
    d.ID = 7;
    // Load returns false and fills the definition with defaults, taking the asked name as both
    // data name and print name.
    EXPECT_FALSE(d.Load("無い合材"));
    EXPECT_EQ(d.ID, 0);
    EXPECT_EQ(d.DataName, "無い合材");
    EXPECT_EQ(d.PrintName, "無い合材");
    EXPECT_EQ(d.Kikaku().Name(), "[0]標準");
    // The standard "[0]標準" itself, not its name over S-13's id and ranges.
    EXPECT_EQ(d.Kikaku().ID, 1);
    EXPECT_EQ(d.Kikaku().CountRanges(), 19);
    EXPECT_EQ(d.Kosyu, 0);
    EXPECT_FALSE(d.Ruiseki);
    EXPECT_EQ(d.Haigoritu[1]->D[5], 0.0);
    EXPECT_EQ(d.Haigoritu[1]->ID, 0);
    EXPECT_TRUE(d.Ryudo[11]->IsRyudoRangeEmpty());
    EXPECT_TRUE(d.Mitudo[3].isEmpty());
    EXPECT_TRUE(d.Jyuryo[0].isEmpty());
}

TEST_F(GozaiDefTest, SaveAndLoadKeepEveryValue)
{
    CreateAll();
    TGozaiDef d;
    // Quotes in the name must survive being stored and loaded.
    Fill(d, "密粒度13 'x\"", 3);
    d.Save(d.DataName);
    EXPECT_EQ(d.ID, 1);
    // One HBHaigoritu row for each of the two ratio rows and one RyudoRange row for each of the 12
    // columns.
    EXPECT_EQ(Count("HBHaigoritu"), 2);
    EXPECT_EQ(Count("RyudoRange"), 12);

    TGozaiDef e;
    ASSERT_TRUE(e.Load("密粒度13 'x\""));
    EXPECT_EQ(e.ID, 1);
    EXPECT_EQ(e.PrintName, "密粒度13 'x\"（印刷）");
    EXPECT_EQ(e.Kikaku().Name(), "[S2]S-13");
    EXPECT_EQ(e.Kikaku().ID, d.Kikaku().ID);
    EXPECT_EQ(e.Kosyu, 2);
    EXPECT_TRUE(e.Ruiseki);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < THotbinHaigoritu::kCount; ++c)
            EXPECT_DOUBLE_EQ(e.Haigoritu[r]->D[c], d.Haigoritu[r]->D[c]);
    EXPECT_EQ(e.Mitudo, d.Mitudo);
    for (int c = 0; c < TGozaiDef::kColumns; ++c)
        EXPECT_EQ(e.Ryudo[c]->R, d.Ryudo[c]->R);
    EXPECT_EQ(e.Jyuryo[0], "10_20");
    // The save also copies each mass range to its Juryo setting.
    EXPECT_EQ(ReadRegString("Juryo0"), "10_20");

    TGozaiDef other;
    Fill(other, "Ａ合材", 5);
    other.Save("Ａ合材");
    EXPECT_EQ(TGozaiDef::ListNames(), (QStringList{"密粒度13 'x\"", "Ａ合材"}));
}

TEST_F(GozaiDefTest, SavingUnderAStoredNameUpdatesInPlaceAndANewNameMakesNewRows)
{
    CreateAll();
    TGozaiDef d;
    Fill(d, "元", 1);
    d.Save("元");
    // The row ids are kept so that the update below can be shown to reuse them.
    const int32_t ratioId = d.Haigoritu[0]->ID;
    const int32_t rangeId = d.Ryudo[11]->ID;

    d.Haigoritu[0]->D[0] = 42.5;
    d.Ryudo[11]->R[0] = "更新";
    d.Save("元");
    EXPECT_EQ(d.ID, 1);
    EXPECT_EQ(d.Haigoritu[0]->ID, ratioId);
    EXPECT_EQ(d.Ryudo[11]->ID, rangeId);
    EXPECT_EQ(Count("GozaiDef"), 1);
    EXPECT_EQ(Count("HBHaigoritu"), 2);
    EXPECT_EQ(Count("RyudoRange"), 12);

    // Save as: new rows; the first definition keeps its own.
    d.DataName = "写し";
    d.Haigoritu[0]->D[0] = 7.0;
    // A new name gives a new definition id and new sub-rows: 2 and 12 more.
    d.Save("写し");
    EXPECT_EQ(d.ID, 2);
    EXPECT_NE(d.Haigoritu[0]->ID, ratioId);
    EXPECT_EQ(Count("HBHaigoritu"), 4);
    EXPECT_EQ(Count("RyudoRange"), 24);
    TGozaiDef first;
    ASSERT_TRUE(first.Load("元"));
    EXPECT_DOUBLE_EQ(first.Haigoritu[0]->D[0], 42.5);
    EXPECT_EQ(first.Ryudo[11]->R[0], "更新");

    // Deleting the copy removes its rows only.
    d.Delete();
    EXPECT_EQ(Count("GozaiDef"), 1);
    EXPECT_EQ(Count("HBHaigoritu"), 2);
    EXPECT_EQ(Count("RyudoRange"), 12);
    EXPECT_EQ(TGozaiDef::ListNames(), QStringList{"元"});
    // The id of a deleted highest row is given again.
    EXPECT_EQ(TGozaiDef::NextId(), 2);
}

TEST_F(GozaiDefTest, MassRangesFollowTheLastSaveForColumnsWithARange)
{
    CreateAll();
    TGozaiDef a;
    Fill(a, "A", 1);
    a.Ryudo[5]->ClearRyudoRange();
    a.Jyuryo[3] = "30_40";
    a.Jyuryo[5] = "1_2";  // column without a range: loads empty
    a.Save("A");
    TGozaiDef b;
    Fill(b, "B", 2);
    b.Jyuryo[3] = "50_80";
    b.Save("B");
    // B's save replaced the Juryo3 setting written by A's.
    EXPECT_EQ(ReadRegString("Juryo3"), "50_80");

    TGozaiDef x;
    ASSERT_TRUE(x.Load("A"));
    // A is loaded with the value from the setting, not with the 30_40 it saved.
    EXPECT_EQ(x.Jyuryo[3], "50_80");
    EXPECT_TRUE(x.Jyuryo[5].isEmpty());
    // A column no save has written to the settings loads the row's own text.
    WriteRegString("Juryo0", "");
    ASSERT_TRUE(x.Load("A"));
    EXPECT_EQ(x.Jyuryo[0], "10_20");
}

TEST_F(GozaiDefTest, TheNameIndexListsEachNameOnceInOrder)
{
    CreateAll();
    TGozaiDef d;
    Fill(d, "二番", 1);
    // Saving the same name twice still lists it once.
    d.Save("二番");
    d.Save("二番");
    Fill(d, "一番", 1);
    d.Save("一番");
    EXPECT_EQ(TZairyoIndex::ListKind(0), (QStringList{"二番", "一番"}));

    TZairyoIndex z;
    z.ZName = "三番";
    z.AddZairyoIndexName();
    // Two names are already stored, so the new one gets number 3.
    EXPECT_EQ(z.Lno, 3);
    z.AddZairyoIndexName();
    // Adding the same name again does not add a row.
    EXPECT_EQ(TZairyoIndex::ListKind(0).size(), 3);
    z.DeleteZairyoIndexKind();
    EXPECT_TRUE(TZairyoIndex::ListKind(0).isEmpty());
    // With the kind emptied, numbering starts again at 1.
    EXPECT_EQ(z.NextZairyoIndexLno(), 1);
}

TEST_F(GozaiDefTest, StoringAListNumbersEachStoredNameOnceAndLeavesOtherKindsAlone)
{
    TZairyoIndex::CreateTable();
    TZairyoIndex other;
    other.ZKubun = 5;
    other.ZName = "別の種類";
    // A name of kind 5 must survive every StoreKind call for kind 0.
    other.AddZairyoIndexName();

    // 32 "あ" (64 bytes) with different tails: stored, both are cut to the
    // same 64 bytes, so the second is a repeat.
    const QString longA = QString(32, QChar(0x3042)) + "1";
    const QString longB = QString(32, QChar(0x3042)) + "2";
    // The empty name and the repeats of "C", "A" and the cut long name are dropped, and first
    // appearances keep their order.
    TZairyoIndex::StoreKind(0, {"C", "", "A", "C", longA, "B", longB, "A"});
    EXPECT_EQ(TZairyoIndex::ListKind(0), (QStringList{"C", "A", QString(32, QChar(0x3042)), "B"}));
    QList<int> numbers;
    for (const Database::Row& r : Database::Select("select Lno from ZairyoIndex where ZKubun = 0 order by Lno"))
        numbers << Database::Field(r, "Lno").toInt();
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(TZairyoIndex::ListKind(5), QStringList{"別の種類"});

    // Stored again in another order, the list is replaced, not added to.
    TZairyoIndex::StoreKind(0, {"B", "C"});
    EXPECT_EQ(TZairyoIndex::ListKind(0), (QStringList{"B", "C"}));
    TZairyoIndex z;
    // After the list is replaced by two names, the next number is 3.
    EXPECT_EQ(z.NextZairyoIndexLno(), 3);
}

TEST_F(GozaiDefTest, StoringAListWritesOnlyTheRowsThatDifferAndMendsOddOnes)
{
    // A table of a previous version, without a key: repeated and stray
    // numbers, a number held as text, a missing name.
    Database::Exec("create table ZairyoIndex (ZKubun INTEGER, LNO INTEGER, ZName VARCHAR(64))");
    Database::Exec(
        "insert into ZairyoIndex (ZKubun, LNO, ZName) values (0, 1, 'A'), (0, 1, 'A'), "
        "(0, '2x', 'B'), (0, 7, 'X'), (0, 3, null), (0, 2, 'Z'), (5, 1, 'other')");
    const auto rows = [] {
        QStringList all;
        for (const Database::Row& r :
             Database::Select("select ZKubun || '|' || typeof(Lno) || '|' || Lno || '|' || ifnull(ZName, '-') as x "
                              "from ZairyoIndex order by ZKubun, Lno"))
            all << Database::Field(r, "x").toString();
        return all;
    };
    // total_changes is SQLite's running count of rows changed on the connection, so the difference
    // across one StoreKind call gives the rows it wrote.
    const auto changes = [] { return Database::SelectValue("select total_changes()").toInt(); };

    struct Case {
        QStringList names;
        QStringList rows;
        int written;  // rows deleted, renamed or added
    } cases[] = {
        {{"A", "B", "C"}, {"0|integer|1|A", "0|integer|2|B", "0|integer|3|C", "5|integer|1|other"}, 5},
        {{"A", "B", "C"}, {"0|integer|1|A", "0|integer|2|B", "0|integer|3|C", "5|integer|1|other"}, 0},
        {{"A", "B", "C", "D"},
         {"0|integer|1|A", "0|integer|2|B", "0|integer|3|C", "0|integer|4|D", "5|integer|1|other"},
         1},
        {{"D", "C", "B", "A"},
         {"0|integer|1|D", "0|integer|2|C", "0|integer|3|B", "0|integer|4|A", "5|integer|1|other"},
         4},
        {{"C"}, {"0|integer|1|C", "5|integer|1|other"}, 4},
        {{}, {"5|integer|1|other"}, 1},
    };
    for (const Case& c : cases) {
        const int before = changes();
        TZairyoIndex::StoreKind(0, c.names);
        EXPECT_EQ(rows(), c.rows) << c.names.join(',').toStdString();
        EXPECT_EQ(changes() - before, c.written) << c.names.join(',').toStdString();
    }
}

TEST_F(GozaiDefTest, AFailedSaveLeavesTablesAndIdsAsTheyWere)
{
    // The row tables exist, the definition table does not.
    CreateAll();
    Database::Exec("drop table GozaiDef");
    TGozaiDef d;
    Fill(d, "失敗", 1);
    d.Haigoritu[0]->ID = 5;
    // The sub-rows are written before the missing GozaiDef table fails the save.
    EXPECT_THROW(d.Save("失敗"), EDatabaseError);
    // Both the definition id and the sub-row id are put back to their values before the save.
    EXPECT_EQ(d.ID, 0);
    EXPECT_EQ(d.Haigoritu[0]->ID, 5);
    EXPECT_EQ(Count("HBHaigoritu"), 0);
    EXPECT_EQ(Count("RyudoRange"), 0);
    // No mass range reaches the settings from a failed save.
    EXPECT_TRUE(ReadRegString("Juryo0").isEmpty());
}

TEST_F(GozaiDefTest, SubRowsLoadAndSaveByTheirIds)
{
    CreateAll();
    THotbinHaigoritu h;
    h.D[13] = 1.5;
    h.SaveHotbinHaigoritu();
    EXPECT_EQ(h.ID, 1);
    h.D[13] = 2.5;
    // The second save updates row 1 in place, so the next id is still 2.
    h.SaveHotbinHaigoritu();
    EXPECT_EQ(THotbinHaigoritu::NextHotbinHaigorituId(), 2);
    THotbinHaigoritu g;
    g.LoadHotbinHaigoritu(1);
    EXPECT_DOUBLE_EQ(g.D[13], 2.5);
    g.LoadHotbinHaigoritu(9);  // missing: cleared, keeps the asked id
    EXPECT_EQ(g.ID, 9);
    EXPECT_EQ(g.D[13], 0.0);

    TRyudoRange r;
    r.R[19] = "12345678901";  // cut by the field's ten characters
    r.SaveRyudoRange();
    TRyudoRange s;
    s.LoadRyudoRange(r.ID);
    EXPECT_EQ(s.R[19], "1234567890");
    s.DeleteRyudoRange();
    // Deleting the only row makes 1 the next id again.
    EXPECT_EQ(TRyudoRange::NextRyudoRangeId(), 1);
}

// ---- the plant of a mixture ----

class GetPlantTest : public GozaiDefTest {
protected:
    void SetUp() override
    {
        GozaiDefTest::SetUp();
        // Only this plant is saved with StandardFlag 1, so it is the fallback in the tests below.
        SavePlant("標準プラント", 1);
        SavePlant("第二プラント", 0);
    }
    static void SavePlant(const QString& name, int standard)
    {
        TPlant p;
        p.Data.StandardFlag = standard;
        p.Data.BinName[0].Set(name.left(2));
        ASSERT_TRUE(p.Save(name));
    }
    void WriteMixture(const QString& name, const QString& plant)
    {
        TGozai g;
        GozaiBuilder::BuildKnownRecord(g.Data, name);
        // Value-initialised so that only the name is set.
        PlantRecord rec{};
        rec.Name.Set(plant);
        g.Data.PlantData = rec;
        ASSERT_TRUE(g.Save(name));
    }
};

TEST_F(GetPlantTest, ThePlantNamedInTheMixtureElseTheStandard)
{
    WriteMixture("合材Ａ", "第二プラント");
    // The plant named here does not exist.
    WriteMixture("合材Ｂ", "消えたプラント");
    QDir::setCurrent(Root());  // the mixture is found through the setting, not the current folder
    EXPECT_EQ(TGozaiDef::GetPlant("合材Ａ").Name.Str(), "第二プラント");
    // GetPlant leaves the current folder as it found it.
    EXPECT_EQ(QDir::currentPath(), QDir(Root()).absolutePath());
    EXPECT_EQ(TGozaiDef::GetPlant("合材Ｂ").Name.Str(), "標準プラント");
    EXPECT_EQ(TGozaiDef::GetPlant("無い").Name.Str(), "標準プラント");

    // With this setting on, the plant named in the mixture is ignored.
    WriteRegString("PlantDataAlwaysDefaultUse", "TRUE");
    EXPECT_EQ(TGozaiDef::GetPlant("合材Ａ").Name.Str(), "標準プラント");
}

TEST_F(GetPlantTest, AnOldLayoutFileFailsAndTheFolderIsRestored)
{
    // A file of the old record size cannot be read in the current layout.
    GozaiBuilder::WriteFile(DataFile("旧.Goz"), GozaiBuilder::PatternBytes(kOldGozaiRecordSize, 1));
    QDir::setCurrent(Root());
    EXPECT_THROW(TGozaiDef::GetPlant("旧"), EInOutError);
    // The current folder is restored even though GetPlant threw.
    EXPECT_EQ(QDir::currentPath(), QDir(Root()).absolutePath());
}

}  // namespace
