#include <gtest/gtest.h>

#include "data/Simei.h"
#include "platform/Database.h"
#include "platform/MessageDlg.h"
#include "quality/KotuzaiSikenItiranhyo.h"
#include "tests/support/TestEnv.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
}  // namespace

class KotuzaiSikenItiranhyoTest : public TestEnv {};

TEST_F(KotuzaiSikenItiranhyoTest, TableCreatedOnlyAfterYes)
{
    TKotuzaiSikenItiranhyo summary;  // the person table comes with the tester
    EXPECT_TRUE(Database::TableExists("Simei"));
    EXPECT_FALSE(Database::TableExists("KotuzaiSikenItiranhyo"));

    MessageScript::Queue(mrNo);
    EXPECT_FALSE(TKotuzaiSikenItiranhyo::CreateTable());
    EXPECT_FALSE(Database::TableExists("KotuzaiSikenItiranhyo"));
    ASSERT_EQ(MessageScript::Shown().size(), 1);
    EXPECT_EQ(MessageScript::Shown()[0].text, U("テーブルを作成しますか?"));
    EXPECT_EQ(MessageScript::Shown()[0].caption, "KotuzaiSikenItiranhyo");
    EXPECT_EQ(MessageScript::Shown()[0].buttons, mbYesNo);

    MessageScript::Queue(mrYes);
    EXPECT_FALSE(TKotuzaiSikenItiranhyo::CreateTable());
    ASSERT_TRUE(Database::TableExists("KotuzaiSikenItiranhyo"));
    EXPECT_TRUE(TKotuzaiSikenItiranhyo::CreateTable());
    EXPECT_EQ(MessageScript::Shown().size(), 2);

    // 64 fields, in order, from id to bikou.
    QStringList columns;
    for (const Database::Row& r : Database::Select("PRAGMA table_info(KotuzaiSikenItiranhyo)"))
        columns << Database::Field(r, "name").toString();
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
        p.Name = U(name);
        p.Furigana = U(reading);
        p.Save();
    }
    p.Name = U("阿部");
    p.Furigana = U("あべ２");
    p.Save();  // the same person again: its reading changes
    QStringList names;
    TSimei::ListNames(names);
    EXPECT_EQ(names, (QStringList{U("阿部"), U("渡辺"), U("鈴木")}));
    TSimei q;
    q.Load(U("鈴木"));
    EXPECT_EQ(q.Furigana, U("鈴木"));  // an empty reading became the name
}
