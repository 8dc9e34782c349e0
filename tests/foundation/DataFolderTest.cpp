/*
 * Tests for choosing and creating the data folder, probing whether a folder takes files, and
 * trimming entries, run on a TestEnv fixture that provides a scratch Root(), a DataDir() and a
 * settings store reached through WriteRegString and ReadRegString. MakeDataFolderCurrent prefers
 * an existing folder named by the HaigoDataPath setting. Otherwise it creates HaigoData under the
 * base folder, makes it current and stores it back in the setting. A folder it cannot create
 * raises EInOutError and leaves the setting unchanged.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include "foundation/Conv.h"
#include "foundation/DataFolder.h"
#include "foundation/Trim.h"
#include "platform/Errors.h"
#include "tests/support/TestEnv.h"

namespace {

class DataFolderTest : public TestEnv {};

TEST_F(DataFolderTest, SettingNamesTheFolderWhenItExists)
{
    QDir().mkpath(Root() + "/other");
    WriteRegString("HaigoDataPath", Root() + "/other");
    QDir::setCurrent(Root());
    EXPECT_EQ(MakeDataFolderCurrent(Root() + "/base"), QDir(Root() + "/other").canonicalPath());
    EXPECT_EQ(QDir::currentPath(), QDir(Root() + "/other").canonicalPath());
    EXPECT_FALSE(QDir(Root() + "/base").exists());
}

TEST_F(DataFolderTest, OtherwiseHaigoDataUnderTheBaseIsCreatedAndRemembered)
{
    QDir().mkpath(Root() + "/base");
    // Both an empty setting and one naming a folder that does not exist fall back to HaigoData
    // under the base.
    for (const QString& setting : {QString(), Root() + "/gone"}) {
        WriteRegString("HaigoDataPath", setting);
        const QString folder = MakeDataFolderCurrent(Root() + "/base");
        EXPECT_EQ(folder, QDir(Root() + "/base/HaigoData").canonicalPath());
        EXPECT_EQ(QDir::currentPath(), folder);
        // The key is read back in lower case and still finds the stored value.
        EXPECT_EQ(QDir(ReadRegString("haigodatapath")).canonicalPath(), folder);
        EXPECT_TRUE(ReadRegString("HaigoDataPath").endsWith('/'));
    }
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedIsReported)
{
    QDir().mkpath(Root() + "/base");
    // A plain file already holding the HaigoData name makes creating the folder fail.
    QFile blocker(Root() + "/base/HaigoData");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    WriteRegString("HaigoDataPath", "");
    try {
        MakeDataFolderCurrent(Root() + "/base");
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        // The message is the base's absolute path, then the folder name, then a fixed text.
        EXPECT_EQ(e.Message(), QDir(Root() + "/base").absolutePath() +
                                   QString::fromUtf8("/HaigoDataフォルダを作成できませんでした"));
    }
    EXPECT_EQ(ReadRegString("HaigoDataPath"), "");
}

TEST(TrimBlanksTest, TrimsControlsAndBlanksButNotFullWidthBlank)
{
    EXPECT_EQ(TrimBlanks(" \t95_100\r\n"), "95_100");
    // Only ASCII blanks and controls go; the full-width blank on either side stays.
    EXPECT_EQ(TrimBlanks(QString::fromUtf8("　規格　")), QString::fromUtf8("　規格　"));
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks(""), "");
}

}  // namespace

namespace {

class FolderProbeTest : public TestEnv {};

TEST_F(FolderProbeTest, AWritableFolderPassesAndTheUsersFilesStayUntouched)
{
    QFile own(DataFile("tmp.dat"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();
    EXPECT_TRUE(FolderAcceptsFiles(DataDir()));
    EXPECT_TRUE(FolderAcceptsFiles(DataDir() + "/"));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), "mine");
    // The probe writes and then deletes its own file, so only the user's file is listed.
    EXPECT_EQ(QDir(DataDir()).entryList(QDir::Files), QStringList({"tmp.dat"})) << "the probe is removed";

    EXPECT_FALSE(FolderAcceptsFiles(""));
    EXPECT_FALSE(FolderAcceptsFiles(DataFile("tmp.dat")));  // a file, not a folder
    EXPECT_FALSE(FolderAcceptsFiles(Root() + "/missing"));
    // /proc exists but refuses new files.
    EXPECT_FALSE(FolderAcceptsFiles("/proc"));  // not writable even for the superuser
    EXPECT_EQ(WithTrailingSeparator("/a"), "/a/");
    EXPECT_EQ(WithTrailingSeparator("/a/"), "/a/");
}

}  // namespace
