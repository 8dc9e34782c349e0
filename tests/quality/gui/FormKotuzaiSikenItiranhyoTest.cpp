#include <gtest/gtest.h>

#include "app/gui/StartupWindows.h"
#include "data/KojiInfo.h"
#include "platform/Database.h"
#include "platform/MessageDlg.h"
#include "quality/KotuzaiSikenItiranhyo.h"
#include "quality/gui/FormKotuzaiSikenItiranhyo.h"
#include "tests/support/TestEnv.h"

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

TEST_F(FormKotuzaiSikenItiranhyoTest, CreatedAtStartUpAsTheSeventhWindow)
{
    const StartupWindow& w = StartupWindows()[6];
    EXPECT_STREQ(w.className, "TFormKotuzaiSikenItiranhyo");
    ASSERT_NE(w.create, nullptr);
    MessageScript::Queue(mrYes);
    std::unique_ptr<QWidget> window(w.create());
    EXPECT_EQ(window.get(), FormKotuzaiSikenItiranhyo);
    EXPECT_NE(KotuzaiSikenItiranhyoObj, nullptr);
    window.reset();
    EXPECT_EQ(FormKotuzaiSikenItiranhyo, nullptr);
}
