#include <gtest/gtest.h>

#include <QPointer>
#include <functional>

#include "app/gui/Startup.h"
#include "app/gui/StartupWindows.h"
#include "data/KojiInfo.h"
#include "platform/Database.h"
#include "platform/MessageDlg.h"
#include "quality/KotuzaiSikenItiranhyo.h"
#include "quality/gui/FormFuruiwakeSiken.h"
#include "quality/gui/FormKotuzaiSikenItiranhyo.h"
#include "quality/gui/FormMitudoKyusuiSiken.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

class FormKotuzaiSikenItiranhyoTest : public TestEnv {};

TEST_F(FormKotuzaiSikenItiranhyoTest, CreationMakesTheClearedSummaryAndOffersTheTable)
{
    // The project links its working tests ask for are there already.
    MessageScript::Queue(mrYes);
    TKojiInfo::CreateTables();
    MessageScript::Reset();
    {
        MessageScript::Queue(mrNo);
        TFormKotuzaiSikenItiranhyo window;
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8("アスファルト混合物の骨材試験一覧表"));
        ASSERT_NE(KotuzaiSikenItiranhyoObj, nullptr);
        EXPECT_EQ(KotuzaiSikenItiranhyoObj->KikakuHyoji, 0);
        EXPECT_EQ(KotuzaiSikenItiranhyoObj->SHiduke, 0);
        EXPECT_TRUE(Database::TableExists("Simei"));
        EXPECT_FALSE(Database::TableExists("KotuzaiSikenItiranhyo"));
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(KotuzaiSikenItiranhyoObj, nullptr);  // the summary goes with its window

    MessageScript::Queue(mrYes);
    {
        TFormKotuzaiSikenItiranhyo window;
        EXPECT_TRUE(Database::TableExists("KotuzaiSikenItiranhyo"));
    }
    // Once the table is there, nobody is asked.
    {
        TFormKotuzaiSikenItiranhyo window;
    }
    EXPECT_EQ(MessageScript::Shown().size(), 2);
}

// The seventh window of the start-up asks for the tables in its place; the
// window and its summary are built when first used, without asking again,
// also when the table was declined.
TEST_F(FormKotuzaiSikenItiranhyoTest, StartUpOffersTheTablesAndBuildsTheWindowAtFirstUse)
{
    const StartupWindow& w = StartupWindows()[6];
    EXPECT_STREQ(w.className, "TFormKotuzaiSikenItiranhyo");
    ASSERT_NE(w.create, nullptr);
    MessageScript::Queue(mrYes);
    TKojiInfo::CreateTables();
    for (const int answer : {mrNo, mrYes}) {
        MessageScript::Reset();
        MessageScript::Queue(answer);
        EXPECT_EQ(w.create(), nullptr);
        EXPECT_EQ(MessageScript::Shown().size(), 1);
        EXPECT_EQ(Database::TableExists("KotuzaiSikenItiranhyo"), answer == mrYes);
        EXPECT_TRUE(FormKotuzaiSikenItiranhyo.Pending());
        EXPECT_EQ(KotuzaiSikenItiranhyoObj, nullptr);

        const QPointer<TFormKotuzaiSikenItiranhyo> window = FormKotuzaiSikenItiranhyo.get();
        ASSERT_FALSE(window.isNull());
        EXPECT_EQ(MessageScript::Shown().size(), 1);
        EXPECT_NE(KotuzaiSikenItiranhyoObj, nullptr);
        EXPECT_FALSE(window->isVisible());
        DestroyStartupWindows();
        EXPECT_TRUE(window.isNull());
        EXPECT_EQ(FormKotuzaiSikenItiranhyo.Built(), nullptr);
        EXPECT_EQ(KotuzaiSikenItiranhyoObj, nullptr);
    }
}

// On a first start the summary's place in the start-up asks, in the order its
// creation always did, for the project tables of its sieve and density tests
// and then for its own table; building the window later asks nothing more.
TEST_F(FormKotuzaiSikenItiranhyoTest, FirstStartAsksOnceForTheSummaryAndProjectTables)
{
    const StartupWindow& w = StartupWindows()[6];
    ASSERT_NE(w.create, nullptr);
    MessageScript::Reset();
    MessageScript::Queue(mrYes);
    EXPECT_EQ(w.create(), nullptr);
    ASSERT_EQ(MessageScript::Shown().size(), 1) << MessageScript::ShownTexts().join(u' ').toStdString();
    EXPECT_EQ(
        MessageScript::Shown()[0].text,
        u"骨材試験一覧表、試験ごとの工事名・工種・工区を保存するテーブルがありません。\rテーブルを作成しますか?"_s);
    EXPECT_EQ(MessageScript::Shown()[0].caption, QString());
    EXPECT_TRUE(Database::TableExists("KojiInfo"));
    EXPECT_TRUE(Database::TableExists("KotuzaiSikenItiranhyo"));

    const qsizetype asked = MessageScript::Shown().size();
    ASSERT_NE(FormKotuzaiSikenItiranhyo.get(), nullptr);
    EXPECT_EQ(MessageScript::Shown().size(), asked);
    DestroyStartupWindows();
}

// The sieve test and the density test find their own table and that of
// their project links missing: each window asks once for both, in the
// user's words, and Yes makes both.
TEST_F(FormKotuzaiSikenItiranhyoTest, EachTestWindowAsksOnceForItsTables)
{
    const struct {
        const char* table;
        std::function<void()> open;
        const char* words;
    } windows[] = {
        {"FuruiwakeSiken", [] { TFormFuruiwakeSiken window; }, "試験ごとの工事名・工種・工区、フルイ分け試験"},
        {"MitudoKyusuiSiken", [] { TFormMitudoKyusuiSiken window; },
         "試験ごとの工事名・工種・工区、骨材の密度及び吸水率試験"},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.table);
        for (const char* table : {"KojiInfo", w.table})
            if (Database::TableExists(table))
                Database::Exec(u"drop table "_s + table);
        MessageScript::Reset();
        MessageScript::Queue(mrYes);
        w.open();
        EXPECT_EQ(
            MessageScript::ShownTexts(),
            QStringList{QString::fromUtf8(w.words) + u"を保存するテーブルがありません。\rテーブルを作成しますか?"_s});
        EXPECT_TRUE(Database::TableExists("KojiInfo"));
        EXPECT_TRUE(Database::TableExists(w.table));
    }
}
