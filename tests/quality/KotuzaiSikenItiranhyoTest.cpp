/*
 * Tests the stored aggregate-test summary: its table is created only after a Yes, Clear resets
 * every field but the id, and persons are listed by their reading. A summary round-trips through
 * Save and LoadByNameDate with its Japanese text, saving over a stored name and date asks first
 * and keeps the row's id, and remarks are cut to 255 characters. Stored sieve and density tests
 * fill the summary's grading and its first four properties. MessageScript queues the answers that
 * dialogs get and records what was shown, so the fixtures queue Yes answers before creating
 * tables.
 */
#include <gtest/gtest.h>

#include "data/KojiInfo.h"
#include "data/Simei.h"
#include "data/UnitRyudoKikaku.h"
#include "platform/Database.h"
#include "platform/MessageDlg.h"
#include "quality/FuruiwakeSiken.h"
#include "quality/KotuzaiSikenItiranhyo.h"
#include "quality/MitudoKyusuiSiken.h"
#include "tests/support/SieveTestSample.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

class KotuzaiSikenItiranhyoTest : public TestEnv {};

TEST_F(KotuzaiSikenItiranhyoTest, TableCreatedOnlyAfterYes)
{
    MessageScript::Queue(mrYes);     // the project links of the working tests
    TKotuzaiSikenItiranhyo summary;  // the person table comes with the tester
    // Reset drops unused answers and the record of shown dialogs, so the counts below start from
    // zero.
    MessageScript::Reset();
    EXPECT_TRUE(Database::TableExists("Simei"));
    EXPECT_FALSE(Database::TableExists("KotuzaiSikenItiranhyo"));

    MessageScript::Queue(mrNo);
    // CreateTable returns false when the user declines and also right after it creates the table
    // (460); only a table that already exists gives true (462).
    EXPECT_FALSE(TKotuzaiSikenItiranhyo::CreateTable());
    EXPECT_FALSE(Database::TableExists("KotuzaiSikenItiranhyo"));
    ASSERT_EQ(MessageScript::Shown().size(), 1);
    EXPECT_EQ(MessageScript::Shown()[0].text,
              u"骨材試験一覧表を保存するテーブルがありません。\rテーブルを作成しますか?"_s);
    EXPECT_EQ(MessageScript::Shown()[0].caption, QString());
    EXPECT_EQ(MessageScript::Shown()[0].buttons, mbYesNo);

    MessageScript::Queue(mrYes);
    EXPECT_FALSE(TKotuzaiSikenItiranhyo::CreateTable());
    ASSERT_TRUE(Database::TableExists("KotuzaiSikenItiranhyo"));
    EXPECT_TRUE(TKotuzaiSikenItiranhyo::CreateTable());
    // Still two dialogs: the call on 462 found the table and asked nothing.
    EXPECT_EQ(MessageScript::Shown().size(), 2);

    // 64 fields, in order, from id to bikou.
    QStringList columns;
    for (const Database::Row& r : Database::Select("PRAGMA table_info(KotuzaiSikenItiranhyo)"))
        columns << Database::Field(r, "name").toString();
    // With Furui1 at 25 and Kikaku19 at 62, 38 columns hold the 19 sieve values and 19 standards,
    // one per array slot 0..18.
    ASSERT_EQ(columns.size(), 64);
    EXPECT_EQ(columns.first(), "id");
    EXPECT_EQ(columns[6], "Simei");
    EXPECT_EQ(columns[13], "Seijo1");
    EXPECT_EQ(columns[25], "Furui1");
    EXPECT_EQ(columns[62], "Kikaku19");
    EXPECT_EQ(columns.last(), "bikou");
}

TEST_F(KotuzaiSikenItiranhyoTest, ClearEmptiesAllButTheId)
{
    TKotuzaiSikenItiranhyo s;
    // Every kind of field is set, so any member that Clear leaves alone fails one of the checks
    // below.
    s.Id = 7;
    s.PrintName = "a";
    s.Simei.Name = "b";
    s.SHiduke = 38000;
    s.Syurui = 1;
    s.KikakuHyoji = 3;
    s.Seijo[5] = "c";
    s.SeijoKikaku[0] = "d";
    s.Furui[18] = "e";
    s.Kikaku[0] = "f";
    // The remark keeps a trailing CR, as the stored form does.
    s.Bikou.Set("g\r");
    s.Clear();
    EXPECT_EQ(s.Id, 7);
    EXPECT_EQ(s.PrintName, "");
    EXPECT_EQ(s.Simei.Name, "");
    EXPECT_EQ(s.SHiduke, 0);
    EXPECT_EQ(s.Syurui, 0);
    EXPECT_EQ(s.KikakuHyoji, 0);
    EXPECT_EQ(s.Seijo[5], "");
    EXPECT_EQ(s.SeijoKikaku[0], "");
    EXPECT_EQ(s.Furui[18], "");
    EXPECT_EQ(s.Kikaku[0], "");
    EXPECT_TRUE(s.Bikou.IsEmpty());
}

TEST_F(KotuzaiSikenItiranhyoTest, PersonsListedByReading)
{
    TSimei p;
    for (auto [name, reading] : {std::pair{"渡辺", "わたなべ"}, {"阿部", "あべ"}, {"鈴木", ""}}) {
        p.Name = QString::fromUtf8(name);
        p.Furigana = QString::fromUtf8(reading);
        p.Save();
    }
    p.Name = u"阿部"_s;
    p.Furigana = u"あべ２"_s;
    // Saving a name already stored updates its reading and adds no row, so three names are listed,
    // not four.
    p.Save();  // the same person again: its reading changes
    QStringList names;
    TSimei::ListNames(names);
    // Sorted by reading: あべ２, わたなべ, then 鈴木, whose empty reading was replaced by the name and
    // sorts after the kana readings.
    EXPECT_EQ(names, (QStringList{u"阿部"_s, u"渡辺"_s, u"鈴木"_s}));
    TSimei q;
    q.Load(u"鈴木"_s);
    EXPECT_EQ(q.Furigana, u"鈴木"_s);  // an empty reading became the name
}

namespace {
// A summary with every field set, the texts Japanese.
void Fill(TKotuzaiSikenItiranhyo& s, const QString& name, TDateTime created)
{
    s.DataName = name;
    s.PrintName = u"６号砕石（印刷）"_s;
    s.SHiduke = created;
    // Both dates differ from the creation date and from each other, so swapped columns would fail
    // the round trip.
    s.FHiduke = created - 10;
    s.MHiduke = created - 5;
    s.Simei.Name = u"山田太郎"_s;
    s.Santi = u"栃木県葛生"_s;
    s.Nounyusya = u"関東砕石株式会社"_s;
    s.KeijouSiken = "8.5";
    s.NendokairyoSiken = "0.12";
    s.Syurui = 1;
    s.KikakuHyoji = 3;
    for (int i = 0; i < TKotuzaiSikenItiranhyo::kProperties; ++i) {
        s.Seijo[i] = QString::number(2.6 + i / 10.0);
        // Seijo gets 2.6, 2.7, ... and each standard a distinct text, so a shifted column shows.
        s.SeijoKikaku[i] = u"%1以上"_s.arg(i + 1);
    }
    for (int i = 0; i < TKotuzaiSikenItiranhyo::kSieves; ++i) {
        // The first three sieves hold "-" so that dashes and numbers both round-trip; sieve 3 gets
        // 85 and "75_100".
        s.Furui[i] = i < 3 ? "-" : QString::number(100 - 5 * i);
        s.Kikaku[i] = i < 3 ? "-" : QString("%1_100").arg(90 - 5 * i);
    }
    s.SetBikouLines({u"一行目の記事"_s, u"二行目"_s});
}

TDateTime Day(int y, int m, int d)
{
    return DateToDateTime(QDate(y, m, d));
}
}  // namespace

// Two Yes answers, one for the project tables and one for the summary table, so each test starts
// with both tables and an empty dialog record.
class KotuzaiSikenItiranhyoTableTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        MessageScript::Queue(mrYes);
        MessageScript::Queue(mrYes);
        TKojiInfo::CreateTables();  // which the working tests ask for
        TKotuzaiSikenItiranhyo::CreateTable();
        MessageScript::Reset();
    }
};

TEST_F(KotuzaiSikenItiranhyoTableTest, SavedAndLoadedWithJapaneseTextIntact)
{
    TKotuzaiSikenItiranhyo s;
    Fill(s, u"６号砕石"_s, Day(2009, 6, 15));
    // Name and date key the row; the first row of a fresh table gets id 1, and a new row asks
    // nothing.
    s.Save(s.DataName, s.SHiduke);
    EXPECT_EQ(s.Id, 1);
    EXPECT_TRUE(MessageScript::Shown().isEmpty());

    TKotuzaiSikenItiranhyo t;
    // A stale id, to show that loading replaces it with the stored one.
    t.Id = 99;
    t.LoadByNameDate(u"６号砕石"_s, Day(2009, 6, 15));
    EXPECT_EQ(t.Id, 1);
    EXPECT_EQ(t.DataName, s.DataName);
    EXPECT_EQ(t.PrintName, s.PrintName);
    EXPECT_EQ(t.SHiduke, s.SHiduke);
    EXPECT_EQ(t.FHiduke, s.FHiduke);
    EXPECT_EQ(t.MHiduke, s.MHiduke);
    EXPECT_EQ(t.Simei.Name, u"山田太郎"_s);
    EXPECT_EQ(t.Santi, s.Santi);
    EXPECT_EQ(t.Nounyusya, s.Nounyusya);
    EXPECT_EQ(t.KeijouSiken, "8.5");
    EXPECT_EQ(t.NendokairyoSiken, "0.12");
    EXPECT_EQ(t.Syurui, 1);
    EXPECT_EQ(t.KikakuHyoji, 3);
    EXPECT_EQ(t.Seijo, s.Seijo);
    EXPECT_EQ(t.SeijoKikaku, s.SeijoKikaku);
    EXPECT_EQ(t.Furui, s.Furui);
    EXPECT_EQ(t.Kikaku, s.Kikaku);
    EXPECT_EQ(t.BikouLines(), (QStringList{u"一行目の記事"_s, u"二行目"_s}));
    EXPECT_EQ(t.Bikou.Str(), u"一行目の記事\r二行目\r"_s);

    // The tester went into the person table.
    QStringList persons;
    TSimei::ListNames(persons);
    // Saving the summary also stored its tester in the person table.
    EXPECT_EQ(persons, QStringList{u"山田太郎"_s});

    // No row of that name and date: cleared, the id kept.
    t.LoadByNameDate(u"６号砕石"_s, Day(2009, 6, 16));
    EXPECT_EQ(t.DataName, "");
    EXPECT_EQ(t.Furui[5], "");
    EXPECT_EQ(t.Id, 1);
}

TEST_F(KotuzaiSikenItiranhyoTableTest, SavingAgainAsksAndKeepsTheId)
{
    TKotuzaiSikenItiranhyo s;
    Fill(s, u"砂"_s, Day(2010, 1, 5));
    s.Save(s.DataName, s.SHiduke);
    Fill(s, u"砂"_s, Day(2010, 1, 6));
    // A new date makes a second row, id 2.
    s.Save(s.DataName, s.SHiduke);
    EXPECT_EQ(s.Id, 2);

    // Over the first: No leaves the row, Yes overwrites it under its id.
    Fill(s, u"砂"_s, Day(2010, 1, 5));
    s.Santi = u"千葉県"_s;
    MessageScript::Queue(mrNo);
    // No leaves the stored row as it was: its origin stays 栃木県葛生.
    s.Save(s.DataName, s.SHiduke);
    ASSERT_EQ(MessageScript::Shown().size(), 1);
    EXPECT_EQ(MessageScript::Shown()[0].text, u"データを上書き保存しますか？"_s);
    EXPECT_EQ(MessageScript::Shown()[0].buttons, mbYesNo);
    EXPECT_EQ(DefaultAnswer(MessageScript::Shown()[0]), mrNo) << "Enter keeps the stored list";
    TKotuzaiSikenItiranhyo t;
    t.LoadByNameDate(u"砂"_s, Day(2010, 1, 5));
    EXPECT_EQ(t.Santi, u"栃木県葛生"_s);

    MessageScript::Queue(mrYes);
    s.Save(s.DataName, s.SHiduke);
    // Yes overwrites under the old id 1, and the table still holds two rows.
    EXPECT_EQ(s.Id, 1);
    t.LoadByNameDate(u"砂"_s, Day(2010, 1, 5));
    EXPECT_EQ(t.Santi, u"千葉県"_s);
    EXPECT_EQ(t.Id, 1);
    EXPECT_EQ(Database::SelectValue("select count(*) from KotuzaiSikenItiranhyo").toInt(), 2);

    // An empty name does nothing at all.
    s.DataName.clear();
    s.Save(QString(), s.SHiduke);
    EXPECT_EQ(Database::SelectValue("select count(*) from KotuzaiSikenItiranhyo").toInt(), 2);
    // Still two dialogs: an empty name is not even asked about.
    EXPECT_EQ(MessageScript::Shown().size(), 2);
}

TEST_F(KotuzaiSikenItiranhyoTableTest, ListedAndDeletedByNameAndCreationDate)
{
    TKotuzaiSikenItiranhyo s;
    for (auto [name, day] : {std::pair{"砂", 5}, {"砕石", 7}, {"砂", 9}, {"砂", 7}}) {
        Fill(s, QString::fromUtf8(name), Day(2011, 3, day));
        s.Save(s.DataName, s.SHiduke);
    }
    QList<std::pair<QString, QString>> pairs;
    for (const auto& nd : TKotuzaiSikenItiranhyo::ListNameDates())
        pairs << std::pair{nd.name, nd.date};
    // By name, then the newest first.
    const QList<std::pair<QString, QString>> expected = {
        {u"砂"_s, "2011/03/09"}, {u"砂"_s, "2011/03/07"}, {u"砂"_s, "2011/03/05"}, {u"砕石"_s, "2011/03/07"}};
    EXPECT_EQ(pairs, expected);

    QStringList dates;
    TKotuzaiSikenItiranhyo::ListDates(dates, u"砂"_s);
    EXPECT_EQ(dates, (QStringList{"2011/03/09", "2011/03/07", "2011/03/05"}));

    // Only the row matching both name and date goes; 砕石 on the same day stays.
    s.Delete(u"砂"_s, Day(2011, 3, 7));
    TKotuzaiSikenItiranhyo::ListDates(dates, u"砂"_s);
    EXPECT_EQ(dates, (QStringList{"2011/03/09", "2011/03/05"}));
    TKotuzaiSikenItiranhyo::ListDates(dates, u"砕石"_s);
    EXPECT_EQ(dates, QStringList{"2011/03/07"});
}

TEST_F(KotuzaiSikenItiranhyoTableTest, RemarksCutAt255)
{
    TKotuzaiSikenItiranhyo s;
    Fill(s, "a", Day(2012, 1, 1));
    // Stored as 200 x, CR, 100 y, CR: 302 characters, cut to 255 = 200 + 1 + 54.
    s.SetBikouLines({QString(200, 'x'), QString(100, 'y')});
    s.Save(s.DataName, s.SHiduke);
    TKotuzaiSikenItiranhyo t;
    t.LoadByNameDate("a", Day(2012, 1, 1));
    EXPECT_EQ(t.Bikou.Str().size(), 255);
    // The cut line, without its CR, is still a line.
    EXPECT_EQ(t.BikouLines(), (QStringList{QString(200, 'x'), QString(54, 'y')}));
}

// Summaries taken from stored sieve and density tests.
class SummaryFromTestsTest : public KotuzaiSikenItiranhyoTableTest {
protected:
    void SetUp() override
    {
        KotuzaiSikenItiranhyoTableTest::SetUp();
        for (int i = 0; i < 3; ++i)
            MessageScript::Queue(mrYes);  // the project links, the sieve and the density tables
        summary = std::make_unique<TKotuzaiSikenItiranhyo>();
        TFuruiwakeSiken::CreateTable();
        TMitudoKyusuiSiken::CreateTable();
        MessageScript::Reset();
    }
    std::unique_ptr<TKotuzaiSikenItiranhyo> summary;
};

TEST_F(SummaryFromTestsTest, SieveTestTakenOverWithItsStandard)
{
    // A standard without ranges for 106 and 75 mm; 63 mm has a range but
    // the test no value there.
    StoreSampleSieveTest(u"砕石"_s, Day(2013, 4, 1), u"砕石（印刷）"_s, 2);

    // Values already in the summary, to see which cells LoadSieveTest overwrites and which it
    // leaves.
    summary->Kikaku[0] = "a";
    summary->Kikaku[1] = "b";
    summary->Furui[0] = "99";
    summary->Furui[18] = "pan";
    summary->LoadSieveTest(u"砕石"_s, Day(2013, 4, 1));
    EXPECT_EQ(summary->PrintName, u"砕石（印刷）"_s);
    EXPECT_EQ(summary->Santi, u"青梅"_s);
    EXPECT_EQ(summary->Simei.Name, u"佐藤"_s);
    EXPECT_EQ(summary->Furui[0], "");  // no range, no value: emptied, the standard kept
    EXPECT_EQ(summary->Kikaku[0], "a");
    EXPECT_EQ(summary->Kikaku[1], "b");
    EXPECT_EQ(summary->Furui[2], "-");  // a range without value
    EXPECT_EQ(summary->Kikaku[2], "-");
    EXPECT_EQ(summary->Furui[3], "85");
    EXPECT_EQ(summary->Kikaku[3], "15_100");
    EXPECT_EQ(summary->Furui[18], "pan");  // the pan stays
    // The loaded sieve test stays reachable through the summary, with its standard's name.
    EXPECT_EQ(summary->FuruiwakeSiken->Kikaku.Name(), u"試験用規格"_s);
}

TEST_F(SummaryFromTestsTest, DensityTestTakenOverIntoTheFirstFourProperties)
{
    TMitudoKyusuiSiken test;
    test.DataName = u"細砂"_s;
    test.Hiduke = Day(2013, 5, 2);
    test.Kotuzaisyu = 1;
    test.Grid2[9] = "2.650";   // SSD density, grid row 11
    test.Grid2[15] = "2.700";  // apparent density, row 17
    test.Grid2[12] = "2.600";  // bulk density, row 14
    test.Grid2[17] = "1.50";   // water absorption, row 19
    // Stored under name and date so that LoadDensityTest finds it by the same pair.
    test.Save(test.DataName, test.Hiduke);

    summary->Seijo[4] = "3.0";
    summary->SeijoKikaku[0] = u"2.45以上"_s;
    // SSD density goes to Seijo[0], apparent to [1], bulk to [2] and absorption to [3]; the
    // aggregate kind becomes Syurui.
    summary->LoadDensityTest(u"細砂"_s, Day(2013, 5, 2));
    EXPECT_EQ(summary->Syurui, 1);
    EXPECT_EQ(summary->Seijo[0], "2.650");
    EXPECT_EQ(summary->Seijo[1], "2.700");
    EXPECT_EQ(summary->Seijo[2], "2.600");
    EXPECT_EQ(summary->Seijo[3], "1.50");
    // Properties past the fourth and all standards are left as they were.
    EXPECT_EQ(summary->Seijo[4], "3.0");
    EXPECT_EQ(summary->SeijoKikaku[0], u"2.45以上"_s);
}
