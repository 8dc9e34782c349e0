/*
 * Exercises TPlant against its single data file, Plant.Dat, where each plant is one record of kRec
 * bytes. The helpers read the raw file and a slot's standard flag, so each case can check both
 * what the object reports and what lies on disk. The cases follow how the standard flag moves
 * between plants, which slot a new plant takes, which changes are refused and with which message,
 * damaged files, and how the folder and the file are found.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include "data/Plant.h"
#include "foundation/Conv.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "tests/support/TestEnv.h"

namespace {

// The flag sits in the last four bytes of each record (211 + 4 = 215). For slot 2, FlagOfSlot
// reads from byte 641 (2 * 215 + 211).
constexpr int kRec = 215;
const QString kCannotUnmark =
    QString::fromUtf8("標準のプラントのチェックをオフにする場合は、他のプラントを標準のプラントにして下さい。");
const QString kCannotDelete = QString::fromUtf8("標準のプラントに設定されているため、削除できません。");

class PlantTest : public TestEnv {
protected:
    QByteArray FileBytes() const
    {
        QFile f(DataFile("Plant.Dat"));
        // A missing file gives an empty array rather than an error, so tests can compare bytes
        // before and after even when nothing was written.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Saves a plant with a batch weight, marked standard or not.
    void SavePlant(const QString& name, bool standard, const QString& batch = "1000")
    {
        TPlant p;
        p.Data.BatchWeight.Set(batch);
        p.Data.StandardFlag = standard ? 1 : 0;
        ASSERT_TRUE(p.Save(name));
    }
    int32_t FlagOfSlot(int slot) const
    {
        int32_t v = 0;
        memcpy(&v, FileBytes().constData() + slot * kRec + 211, 4);
        return v;
    }
};

TEST_F(PlantTest, WithoutFileTheStandardIsTheClearedPlant)
{
    TPlant p;
    p.Data.Name.Set("残り");
    p.Data.InitialWeighing = 1;
    // With no file, the standard is a cleared record whose flag reads 1. The object itself is
    // cleared too, so the name and weighing set above are gone.
    const PlantRecord r = p.GetStandard();
    EXPECT_TRUE(r.Name.IsEmpty());
    EXPECT_EQ(int(r.StandardFlag), 1);
    EXPECT_EQ(int(r.InitialWeighing), 0);
    EXPECT_TRUE(p.Name().isEmpty());  // the object itself is cleared as well
    EXPECT_TRUE(p.ListNames().isEmpty());
    p.Data.Name.Set("X");
    EXPECT_FALSE(p.Load("X"));
    EXPECT_FALSE(p.Delete("X"));
    EXPECT_EQ(p.Name(), "X");
    EXPECT_FALSE(QFile::exists(DataFile("Plant.Dat")));
}

TEST_F(PlantTest, SavingANewStandardPlantMovesTheFlag)
{
    SavePlant("第一", true, "1000");
    SavePlant("第二", false, "2000");
    EXPECT_EQ(TPlant().GetStandard().Name.Str(), "第一");
    const QByteArray before = FileBytes();
    SavePlant("第二", false, "2500");  // not standard: the other plant is untouched
    EXPECT_EQ(FileBytes().left(kRec), before.left(kRec));

    SavePlant("第三", true);
    EXPECT_EQ(FileBytes().size(), 3 * kRec);
    EXPECT_EQ(FlagOfSlot(0), 0);
    EXPECT_EQ(FlagOfSlot(1), 0);
    EXPECT_EQ(FlagOfSlot(2), 1);
    TPlant p;
    EXPECT_EQ(p.GetStandard().Name.Str(), "第三");
    p.LoadStandard();
    EXPECT_EQ(p.Name(), "第三");
    EXPECT_EQ(p.ListNames(), QStringList({"第一", "第二", "第三"}));
    ASSERT_TRUE(p.Load("第二"));
    EXPECT_EQ(p.Data.BatchWeight.Str(), "2500");
}

TEST_F(PlantTest, TheStandardPlantCannotBeUnmarkedOrDeleted)
{
    SavePlant("A", true);
    SavePlant("B", false);
    const QByteArray before = FileBytes();

    TPlant p;
    ASSERT_TRUE(p.Load("A"));
    p.Data.StandardFlag = 0;
    p.Data.BatchWeight.Set("9");
    // Clearing the flag of the standard plant is refused just as deleting it is. Both messages
    // appear in call order, and the file keeps every byte.
    EXPECT_FALSE(p.Save("A"));
    EXPECT_FALSE(p.Delete("A"));
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList({kCannotUnmark, kCannotDelete}));
    EXPECT_EQ(FileBytes(), before);

    EXPECT_TRUE(p.Delete("B"));  // no question asked
    EXPECT_EQ(p.ListNames(), QStringList({"A"}));
    EXPECT_EQ(MessageScript::Shown().size(), 2);
}

TEST_F(PlantTest, WithoutAFlaggedPlantTheLastRecordIsTheStandardEvenDeleted)
{
    SavePlant("A", false);
    SavePlant("B", false, "77");
    TPlant p;
    // No record carries the flag, so the last one is taken. It still is after its deletion: Delete
    // empties the name, but the batch weight 77 remains.
    EXPECT_EQ(p.GetStandard().Name.Str(), "B");
    ASSERT_TRUE(p.Delete("B"));
    const PlantRecord r = p.GetStandard();
    EXPECT_TRUE(r.Name.IsEmpty());
    EXPECT_EQ(r.BatchWeight.Str(), "77");
}

TEST_F(PlantTest, NewPlantTakesTheFirstFreeSlotAfterSlotZero)
{
    SavePlant("A", true);
    SavePlant("B", false);
    SavePlant("C", false);
    TPlant p;
    ASSERT_TRUE(p.Delete("B"));
    // D reuses slot 1, which B's deletion freed, so the file keeps three records and the list
    // shows D in B's place.
    SavePlant("D", false);
    EXPECT_EQ(FileBytes().size(), 3 * kRec);
    EXPECT_EQ(p.ListNames(), QStringList({"A", "D", "C"}));

    // With only slot 0 free the new plant is appended.
    SavePlant("E", true);
    ASSERT_TRUE(p.Load("D"));
    p.Data.StandardFlag = 1;
    ASSERT_TRUE(p.Save("D"));  // lets A be deleted
    ASSERT_TRUE(p.Delete("A"));
    // Slot 0 is free after A's deletion, yet F is appended as the fifth record. The emptied slot 0
    // is left out of the list.
    SavePlant("F", false);
    EXPECT_EQ(FileBytes().size(), 5 * kRec);
    EXPECT_EQ(p.ListNames(), QStringList({"D", "C", "E", "F"}));
}

TEST_F(PlantTest, AFullLengthNameIsComparedAsStoredSoSavingTwiceUpdatesOneRecord)
{
    // 16 double-byte characters: the 32 bytes the record holds (a longer
    // name is refused).
    const QString longName = QString::fromUtf8("第一アスファルトプラント株式会社");
    SavePlant(longName, true, "1000");
    SavePlant(longName, true, "1500");
    EXPECT_EQ(FileBytes().size(), kRec);
    TPlant p;
    ASSERT_TRUE(p.Load(longName));
    EXPECT_EQ(p.Name(), longName);
    EXPECT_EQ(p.Data.BatchWeight.Str(), "1500");
}

TEST_F(PlantTest, BlankNameIsNeverSaved)
{
    TPlant p;
    EXPECT_FALSE(p.Save(""));
    EXPECT_FALSE(p.Save("   "));
    EXPECT_FALSE(QFile::exists(DataFile("Plant.Dat")));
}

TEST_F(PlantTest, DamagedFileIsReportedAndNeverRewritten)
{
    SavePlant("A", true);
    QFile f(DataFile("Plant.Dat"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    // Two extra bytes make the file 217 bytes, which is not a whole number of 215-byte records.
    // Save and ListNames then throw and leave those bytes as they were.
    f.write("12");
    f.close();
    const QByteArray damaged = FileBytes();
    TPlant p;
    EXPECT_THROW(p.Save("B"), EInOutError);
    EXPECT_THROW(p.ListNames(), EInOutError);
    EXPECT_EQ(FileBytes(), damaged);
}

TEST_F(PlantTest, DataFolderComesFromTheSettingOrIsCreatedUnderTheCurrentDirectory)
{
    EXPECT_EQ(GetHaigoDataFolder(), DataDir());
    TPlant p;
    EXPECT_EQ(QFileInfo(TPlant::FilePath()).absolutePath(), DataDir());

    // A setting naming no folder: HaigoData under the current directory,
    // written back to the setting; the current directory stays.
    WriteRegString("HaigoDataPath", Root() + "/gone");
    QDir::setCurrent(Root());
    EXPECT_EQ(GetHaigoDataFolder(), Root() + "/HaigoData/");
    // The setting is read back under an upper-case key, so it is found without regard to case. The
    // fallback path is stored with a trailing slash.
    EXPECT_EQ(ReadRegString("HAIGODATAPATH"), Root() + "/HaigoData/");
    EXPECT_EQ(QDir::currentPath(), Root());

    // A file in the way of the folder.
    const QString other = Root() + "/other";
    QDir().mkpath(other);
    QFile blocker(other + "/HaigoData");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QDir::setCurrent(other);
    WriteRegString("HaigoDataPath", "");
    try {
        GetHaigoDataFolder();
        FAIL() << "expected an error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.Message(), other + QString::fromUtf8("/HaigoDataフォルダを作成できませんでした"));
    }
}

TEST_F(PlantTest, FileNameIsFoundWithoutRegardToCase)
{
    SavePlant("A", true);
    ASSERT_TRUE(QFile::rename(DataFile("Plant.Dat"), DataFile("PLANT.DAT")));
    // The renamed file is found and written to. No second file with the usual spelling appears,
    // and both plants are listed from it.
    SavePlant("B", false);
    EXPECT_FALSE(QFile::exists(DataFile("Plant.Dat")));
    EXPECT_EQ(TPlant().ListNames(), QStringList({"A", "B"}));
}

}  // namespace
