/*
 * Tests DataFolderPath, which finds the data folder from the HaigoDataPath setting, makes any
 * folder named by an AliasPath_ setting, and throws AppError when a folder cannot be made. The
 * fixture creates a "start" folder under the test root and makes it current, so the fallback
 * folder lands under Start(). The cases cover an empty or missing setting, which falls back to
 * HaigoData there and writes that path back. They also cover an existing folder, which is returned
 * as stored, and a plain file in the way, which blocks creation and leaves the setting unchanged.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include "data/DataFolder.h"
#include "foundation/Conv.h"
#include "platform/Errors.h"
#include "tests/support/TestEnv.h"

class DataFolderTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        QDir(Root()).mkdir("start");
        QDir::setCurrent(Root() + "/start");
    }
    // canonicalPath resolves links in the root, so expected paths match the resolved form that
    // DataFolderPath returns.
    QString Start() const { return QDir(Root() + "/start").canonicalPath(); }
};

TEST_F(DataFolderTest, FallsBackToHaigoDataUnderTheCurrentFolder)
{
    const QString cases[] = {"", Root() + "/no/such/folder"};
    for (const QString& setting : cases) {
        SCOPED_TRACE(setting.toStdString());
        // The folder made by the previous case is removed so that each case has to create it
        // again.
        QDir(Start() + "/HaigoData").removeRecursively();
        WriteRegString("HaigoDataPath", setting);
        // The fallback always ends in a slash.
        const QString expected = Start() + "/HaigoData/";
        EXPECT_EQ(DataFolderPath(), expected);
        EXPECT_TRUE(QFileInfo(expected).isDir());
        // The key is read in lower case, and the test expects the stored value to be found all the
        // same.
        EXPECT_EQ(ReadRegString("haigodatapath"), expected);
    }
}

TEST_F(DataFolderTest, AnExistingFolderIsUsedAsStored)
{
    // Both the form with and the form without a trailing slash come back exactly as written; no
    // slash is added.
    for (const QString& setting : {DataDir(), DataDir() + "/"}) {
        WriteRegString("HaigoDataPath", setting);
        EXPECT_EQ(DataFolderPath(), setting);
        EXPECT_EQ(ReadRegString("HaigoDataPath"), setting);
    }
    EXPECT_FALSE(QFileInfo::exists(Start() + "/HaigoData"));
}

TEST_F(DataFolderTest, CreatesTheAliasFolder)
{
    WriteRegString("AliasPath_velmont", Root() + "/tables/velmont");
    DataFolderPath();
    EXPECT_TRUE(QFileInfo(Root() + "/tables/velmont").isDir());
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsReported)
{
    WriteRegString("HaigoDataPath", "");
    // A plain file named HaigoData takes the fallback path, so the folder cannot be made there.
    QFile blocker(Start() + "/HaigoData");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        DataFolderPath();
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.Message(), Start() + QString::fromUtf8("/HaigoDataフォルダを作成できませんでした"));
    }
    // A failed fallback writes nothing back to the setting.
    EXPECT_EQ(ReadRegString("HaigoDataPath"), "");

    // The blocker is removed so the data folder can be made and the alias step is reached.
    QFile::remove(Start() + "/HaigoData");
    QFile aliasBlocker(Root() + "/dbfile");
    ASSERT_TRUE(aliasBlocker.open(QIODevice::WriteOnly));
    aliasBlocker.close();
    // The alias lies under a plain file, so its folder cannot be made either.
    WriteRegString("AliasPath_velmont", Root() + "/dbfile/velmont");
    try {
        DataFolderPath();
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.Message().endsWith(QString::fromUtf8("フォルダを作成できませんでした")));
        EXPECT_TRUE(e.Message().startsWith(Root() + "/dbfile/velmont"));
    }
}
