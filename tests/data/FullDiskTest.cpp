/*
 * Checks that saving data files onto a full disk fails with a single EInOutError message that
 * names the file, and leaves every file byte for byte as it was. Each test gets a SmallDisk of
 * 1024*1024 bytes over the data folder. Fill uses up its space, keeping back the bytes given, and
 * Free releases it. Files snapshots the folder without the filler, and Failure runs a save and
 * returns its message. Each test saves on the empty disk, takes a snapshot, fills the disk,
 * expects the failure and an unchanged snapshot, then frees the disk where it goes on.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <functional>

#include "data/Asfalt.h"
#include "data/Gozai.h"
#include "data/KaishitsuSeijo.h"
#include "data/KongouKikaku.h"
#include "data/Plant.h"
#include "data/Sinkotuzai.h"
#include "data/uRyudoKikaku.h"
#include "foundation/Conv.h"
#include "platform/Errors.h"
#include "platform/SaveFile.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

using GozaiBuilder::ReadFile;
using uRyudoKikaku::TRyudoKikaku;

namespace {

class FullDiskTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        disk_ = std::make_unique<SmallDisk>(DataDir(), 1024 * 1024);
    }
    void TearDown() override
    {
        // The small disk is released before the base fixture's teardown runs.
        disk_.reset();
        TestEnv::TearDown();
    }
    SmallDisk& Disk() { return *disk_; }

    // The files of the data folder with their bytes.
    QMap<QString, QByteArray> Files() const
    {
        QMap<QString, QByteArray> files;
        // Hidden files are included so that a leftover hidden file also breaks the comparison; the
        // filler is skipped because Fill changes it.
        for (const QString& name : QDir(DataDir()).entryList(QDir::Files | QDir::Hidden))
            if (name != SmallDisk::FillerName())
                files[name] = ReadFile(DataFile(name));
        return files;
    }
    QString DiskFull(const QString& name) const { return WriteFailureMessage(DataFile(name), DiskFullReason()); }
    static QString Failure(const std::function<void()>& run)
    {
        try {
            run();
        } catch (const EInOutError& e) {
            return e.Message();
        }
        // An empty result never equals a DiskFull message, so a save that wrongly succeeds fails
        // the check; other exception types propagate.
        return QString();
    }

private:
    std::unique_ptr<SmallDisk> disk_;
};

// Stores the last two characters of the date in the record, so a later load shows which save it
// came from: "2004/01/07" gives "07".
void SaveBinder(TAsfalt& a, const QString& date)
{
    a.Header.Name.Set("StAs");
    a.Test.Value.NewAsphalt[0].Set(date.right(2));
    a.Save("StAs", date, 0);
}

TEST_F(FullDiskTest, GradingStandardsStayWhole)
{
    REQUIRE_SMALL_DISK(Disk());
    TRyudoKikaku::InitFile();
    // The assert below expects 23 records, so 12 of them come from InitFile and 11 from this loop.
    for (int i = 0; i < 11; ++i) {
        TRyudoKikaku k;
        k.SetName(u"規格"_s + QString::number(i));
        k.SetRange(7, "100");
        k.Save();
    }
    // 23 records end 4 bytes short of a block: the next one needs a new block.
    const auto before = Files();
    ASSERT_EQ(before["RyudoKikaku.Dat"].size(), 23 * 356);
    Disk().Fill();

    TRyudoKikaku added;
    added.SetName(u"新規格"_s);
    // The message names RyudoKikaku.Dat, the file that could not grow.
    EXPECT_EQ(Failure([&] { added.Save(); }), DiskFull("RyudoKikaku.Dat"));
    EXPECT_EQ(Files(), before);
    QStringList names;
    TRyudoKikaku::ListNames(names);
    // The failed record is not listed.
    EXPECT_EQ(names.size(), 23);

    Disk().Free();
    // After Free the same object saves without being rebuilt.
    added.Save();
    TRyudoKikaku::ListNames(names);
    EXPECT_EQ(names.last(), u"新規格"_s);
}

TEST_F(FullDiskTest, AMaterialSaveChangesNeitherHeaderNorRecords)
{
    REQUIRE_SMALL_DISK(Disk());
    TAsfalt a;
    for (int day = 1; day <= 7; ++day)
        SaveBinder(a, QStringLiteral("2004/01/%1").arg(day, 2, 10, QChar('0')));
    // 387 + 7 x 522 = 4041 bytes: a new record reaches into the next block.
    const auto before = Files();
    ASSERT_EQ(before["StAs.Z01"].size(), 4041);
    Disk().Fill();

    a.Header.PrintName.Set(u"新しい印刷名"_s);
    EXPECT_EQ(Failure([&] { SaveBinder(a, "2004/02/01"); }), DiskFull("StAs.Z01"));
    // Rewriting the date already stored as 2004/01/03 fails as well and keeps the old record.
    EXPECT_EQ(Failure([&] { SaveBinder(a, "2004/01/03"); }), DiskFull("StAs.Z01"));
    TAsfalt other;
    other.Header.Name.Set("New");
    // A brand new file fails under its own name and is not left behind.
    EXPECT_EQ(Failure([&] { other.Save("New", "2004/01/01", 0); }), DiskFull("New.Z01"));
    EXPECT_EQ(Files(), before);

    TAsfalt b;
    ASSERT_TRUE(b.Load("StAs", ""));
    EXPECT_EQ(b.Header.PrintName.Str(), "");
    // The record from the last successful save (the seventh day) is still the one loaded.
    EXPECT_EQ(b.Test.Value.NewAsphalt[0].Str(), "07");
}

// Every file the user saves: on a full disk the one message, naming the file
// that could not be written, and every file as it was.
TEST_F(FullDiskTest, EverySaveSaysTheDiskIsFullAndChangesNothing)
{
    REQUIRE_SMALL_DISK(Disk());
    // Each case saves its file twice: once on the empty disk, once on the full one.
    struct Case {
        const char* what;
        std::function<void(int)> save;
        // Bytes that Fill leaves free; 0 fills the disk completely.
        qint64 room;
        // The file named in the message; for the aggregate this is the companion, not the main
        // file.
        const char* failing;
    };
    TGozai gozai;
    GozaiBuilder::BuildKnownRecord(gozai.Data, "mix", 3);
    TPlant plant;
    TKongouKikaku standard;
    // The standards file gets its entries before the first save.
    standard.InitFile();
    TKaishitsuSeijo set;
    TSinkotuzai aggregate;
    aggregate.Header.Name.Set("ag");
    const Case cases[] = {
        {"mixture",
         [&](int n) {
             gozai.Data.PrintName.Set(QString::number(n));
             gozai.Save("mix");
         },
         0, "mix.Goz"},
        {"plant", [&](int n) { plant.Save(QString::number(n)); }, 0, "Plant.Dat"},
        {"mixture standard",
         [&](int n) {
             standard.Data.Name.Set(QString::number(n));
             standard.Save();
         },
         0, "KongouKikaku.Dat"},
        {"property set",
         [&](int n) {
             set.Slot(0).Set(QString::number(n));
             set.Save("set");
         },
         0, "set.KSei"},
        // Room for the aggregate's file but not for its companion: the two
        // go together or not at all.
        {"aggregate", [&](int n) { aggregate.Save("ag", QStringLiteral("2004/01/0%1").arg(n), 0); }, 4096, "ag.ZEx06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first save on the empty disk makes the file exist, so the failing save must keep its
        // contents.
        c.save(1);
        const auto before = Files();
        Disk().Fill(c.room);
        EXPECT_EQ(Failure([&] { c.save(2); }), DiskFull(c.failing));
        EXPECT_EQ(Files(), before);
        Disk().Free();
    }
}

}  // namespace
