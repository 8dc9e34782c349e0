/*
 * Tests that a save through SaveWholeFile, SaveWholeFiles or SaveFileStream either writes its
 * files or throws an EInOutError whose message comes from WriteFailureMessage. A SmallDisk mounted
 * on the data folder is filled or made read-only to force failures. Each failure must leave the
 * old contents in place and no extra file in the folder. For a pair of files, either both are
 * written or neither is.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <functional>

#include "platform/Errors.h"
#include "platform/SaveFile.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestEnv.h"

using GozaiBuilder::PatternBytes;
using GozaiBuilder::ReadFile;
using GozaiBuilder::WriteFile;

namespace {

class SaveFileTest : public TestEnv {
protected:
    // The files of the data folder but the disk's filler.
    QStringList Files() const
    {
        QStringList files = QDir(DataDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        // The disk's filler file is left out, so the list shows only saved files and anything a
        // failed save leaves behind.
        files.removeAll(SmallDisk::FillerName());
        return files;
    }
    // The message of the failure of `run`, empty when it did not fail.
    static QString Failure(const std::function<void()>& run)
    {
        try {
            run();
        } catch (const EInOutError& e) {
            // Only EInOutError is caught; any other exception escapes and fails the test.
            return e.Message();
        }
        return QString();
    }
};

TEST_F(SaveFileTest, AFullDiskChangesNoFileAndSaysSo)
{
    SmallDisk disk(DataDir(), 256 * 1024);
    REQUIRE_SMALL_DISK(disk);
    const QByteArray old = PatternBytes(5000, 1);
    WriteFile(DataFile("a.Dat"), old);
    WriteFile(DataFile("b.Dat"), "b");
    disk.Fill();

    // The message is also checked as literal text, so both its layout and the disk-full reason are
    // fixed.
    const QString full = WriteFailureMessage(DataFile("a.Dat"), DiskFullReason());
    EXPECT_EQ(full, QString::fromUtf8("ファイル %1 に書き込めません。\nディスクの空き容量が足りません。")
                        .arg(QDir::toNativeSeparators(DataFile("a.Dat"))));
    EXPECT_EQ(Failure([] { SaveWholeFile("a.Dat", PatternBytes(9000, 2)); }), full);
    EXPECT_EQ(Failure([] { SaveWholeFile("new.Dat", PatternBytes(9000, 2)); }),
              WriteFailureMessage(DataFile("new.Dat"), DiskFullReason()));
    // A streamed save that fails must give the same message as a whole-file save, wherever the
    // stream fails.
    EXPECT_EQ(Failure([] {
                  SaveFileStream stream("a.Dat");
                  stream.Device()->write(PatternBytes(20000, 3));
                  stream.Commit();
              }),
              full);

    // Room for the first of two files that belong together: neither changes.
    disk.Free();
    // About 8192 bytes are left free: enough for "bb" but not for 40000 bytes, so the pair must
    // fail as a whole and leave b.Dat unchanged too.
    disk.Fill(8192);
    EXPECT_EQ(Failure([] { SaveWholeFiles({{"b.Dat", "bb"}, {"a.Dat", PatternBytes(40000, 4)}}); }), full);

    EXPECT_EQ(ReadFile(DataFile("a.Dat")), old);
    EXPECT_EQ(ReadFile(DataFile("b.Dat")), "b");
    // Only the two original files remain, so no temporary copy was left behind.
    EXPECT_EQ(Files(), QStringList({"a.Dat", "b.Dat"}));

    disk.Free();
    SaveWholeFiles({{"b.Dat", "bb"}, {"a.Dat", "aa"}});
    EXPECT_EQ(ReadFile(DataFile("a.Dat")), "aa");
    EXPECT_EQ(ReadFile(DataFile("b.Dat")), "bb");
}

// A write the system refuses is told in the program's words, with the
// file's name; the system's own text may follow, but only in brackets.
TEST_F(SaveFileTest, RefusedWritesAreToldInJapaneseWithTheFilesName)
{
    SmallDisk disk(DataDir(), 256 * 1024);
    REQUIRE_SMALL_DISK(disk);
    WriteFile(DataFile("a.Dat"), "old");
    ASSERT_TRUE(disk.SetReadOnly(true));
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {"a.Dat", "ディスクが読み取り専用になっています。"},
        {"new.Dat", "ディスクが読み取り専用になっています。"},
        {"missing/x.Dat", "保存先のフォルダが見つかりません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QString message = Failure([&] { SaveWholeFile(c.path, "x"); });
        // The header built with an empty reason is the common start of every message; the rest is
        // the reason.
        const QString head = WriteFailureMessage(DataFile(c.path), QString());
        ASSERT_TRUE(message.startsWith(head)) << message.toStdString();
        QString reason = message.mid(head.size());
        EXPECT_TRUE(reason.startsWith(QString::fromUtf8(c.reason))) << reason.toStdString();
        // System text is allowed only in full-width brackets; once that is removed, no Latin
        // letter may remain.
        reason.remove(QRegularExpression(QString::fromUtf8("（[^）]*）")));
        EXPECT_FALSE(reason.contains(QRegularExpression("[A-Za-z]"))) << reason.toStdString();
    }
    EXPECT_EQ(ReadFile(DataFile("a.Dat")), "old");
    // The disk is made writable again so later steps can write to the folder.
    disk.SetReadOnly(false);
}

TEST_F(SaveFileTest, OtherFailuresGiveTheSystemsReason)
{
    // The disk is writable here, so the missing folder is the only cause of the failure.
    const QString path = DataFile("missing/x.Dat");
    const QString message = Failure([&] { SaveWholeFile(path, "x"); });
    const QString head = WriteFailureMessage(path, QString());
    ASSERT_TRUE(message.startsWith(head)) << message.toStdString();
    const QString reason = message.mid(head.size());
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_NE(reason, DiskFullReason());
    EXPECT_NE(reason, "Unknown error");
}

}  // namespace
