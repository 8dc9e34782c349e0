/*
 * Exercises FileAssociation inside a TestEnv root. Register writes a desktop entry and a MIME
 * package file under DataHome, and IsRegistered reports them. Remove deletes both and still
 * succeeds when nothing is left. Exec-line quoting is checked on its own, and a data folder that
 * cannot be made must leave Register failing with nothing registered.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include "platform/FileAssociation.h"
#include "tests/support/TestEnv.h"

namespace {

// Gives an empty string when the file cannot be opened, so a missing file shows up as failed
// contains checks rather than an error.
QString ReadText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class FileAssociationTest : public TestEnv {};

TEST_F(FileAssociationTest, RegisterWritesTheMimeTypeAndTheDesktopEntryRemoveTakesThemAway)
{
    EXPECT_EQ(FileAssociation::DataHome(), Root() + "/share");
    EXPECT_FALSE(FileAssociation::IsRegistered());
    ASSERT_TRUE(
        FileAssociation::Register("/opt/my programs/mixdesign", QString::fromUtf8("Kelvora 配合設計プログラム")));
    EXPECT_TRUE(FileAssociation::IsRegistered());

    const QString desktop = ReadText(Root() + "/share/applications/velmont-gozai.desktop");
    EXPECT_TRUE(desktop.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(desktop.contains("\nExec=\"/opt/my programs/mixdesign\" %f\n")) << desktop.toStdString();
    EXPECT_TRUE(desktop.contains("\nMimeType=application/x-velmont-gozai;\n"));
    EXPECT_TRUE(desktop.contains(QString::fromUtf8("\nName=Kelvora 配合設計プログラム\n")));
    const QString mime = ReadText(Root() + "/share/mime/packages/velmont-gozai.xml");
    EXPECT_TRUE(mime.contains("<mime-type type=\"application/x-velmont-gozai\">"));
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.goz\"/>"));  // globs match without regard to case

    EXPECT_TRUE(FileAssociation::Remove());
    EXPECT_FALSE(QFile::exists(Root() + "/share/applications/velmont-gozai.desktop"));
    EXPECT_FALSE(QFile::exists(Root() + "/share/mime/packages/velmont-gozai.xml"));
    EXPECT_TRUE(FileAssociation::Remove()) << "removing twice is no error";
}

TEST_F(FileAssociationTest, ProgramPathsAreQuotedForTheExecLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/mixdesign", "\"/usr/bin/mixdesign\""},
        {"/a b/c", "\"/a b/c\""},
        {"/a\"b", "\"/a\\\\\"b\""},
        {"/a$b`c", "\"/a\\\\$b\\\\`c\""},
        {"/a\\b", "\"/a\\\\\\\\b\""},
        {"/100%/x", "\"/100%%/x\""},
    };
    for (const auto& [path, quoted] : cases)
        EXPECT_EQ(FileAssociation::QuoteExecArgument(path), quoted) << path;
}

TEST_F(FileAssociationTest, AnUnwritableDataFolderFailsWithoutLeavingHalfAnEntry)
{
    QFile blocker(Root() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A plain file as XDG_DATA_HOME, so no folder can be created beneath it.
    qputenv("XDG_DATA_HOME", (Root() + "/file").toLocal8Bit());
    EXPECT_FALSE(FileAssociation::Register("/usr/bin/mixdesign", "x"));
    EXPECT_FALSE(FileAssociation::IsRegistered());
    // A relative XDG_DATA_HOME is to be ignored.
    qputenv("XDG_DATA_HOME", "relative/share");
    EXPECT_EQ(FileAssociation::DataHome(), QDir::homePath() + "/.local/share");
}

}  // namespace
