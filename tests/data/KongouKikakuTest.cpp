/*
 * Tests TKongouKikaku, which keeps named standards in the single file KongouKikaku.Dat as fixed
 * 458-byte records. Each record holds a name of one length byte plus 32, then 25 value fields of
 * one plus 16 bytes: nine fine ones from offset 33, nine coarse from 186 and seven Marshall from
 * 339. InitFile writes twelve built-in records, Load copies the record of an exact name into Data,
 * Save writes Data back by name, and Delete blanks a name. ListNames gives the non-blank names in
 * slot order.
 */
#include <gtest/gtest.h>
#include <QFile>

#include "data/KongouKikaku.h"
#include "platform/Cp932.h"
#include "platform/Errors.h"
#include "tests/support/TestEnv.h"

namespace {

// One record: 33 + 25 × 17 = 458 bytes.
constexpr int kRec = 458;

class KongouKikakuTest : public TestEnv {
protected:
    QByteArray FileBytes() const
    {
        // Reads the whole file directly, so the layout is checked apart from the class.
        QFile f(DataFile("KongouKikaku.Dat"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // The short string at byte offset off of the file, decoded.
    QString TextAt(const QByteArray& bytes, int off) const
    {
        return Cp932::Decode(bytes.constData() + off + 1, uchar(bytes[off]));
    }
    void BlankName(int slot)
    {
        TKongouKikaku k;
        ASSERT_TRUE(k.Load(ListAll()[slot]));
        ASSERT_TRUE(k.Delete());
    }
    QStringList ListAll() const { return TKongouKikaku().ListNames(); }
};

// Expected contents of the fresh file, written out independently of the code:
// per slot the ten listed fields in the order fine 表乾密度, fine 安定性損失,
// coarse 表乾密度, 吸水率, 安定性損失, ロス減量, 空隙率, 飽和度, 安定度, フロー値.
struct Expected {
    const char* name;
    const char* v[10];
};
// Twelve built-in slots, 12 × 458 = 5496 bytes.
const Expected kBuiltIn[12] = {
    {"[0]標準", {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
    {"[1]粗粒度アスコン(20)", {"2.50_", "_12", "2.50_", "_3.0", "_12", "_30", "3_7", "65_85", "4.90_", "20_40"}},
    {"[2]密粒度アスコン(20)", {"2.50_", "_10", "2.60_", "_2.5", "_12", "_30", "3_6", "70_85", "7.35_", "20_40"}},
    {"[2]密粒度アスコン(13)", {"2.50_", "_10", "2.60_", "_2.5", "_12", "_30", "3_6", "70_85", "7.35_", "20_40"}},
    {"[3]細粒度アスコン(13)", {"2.55_", "_10", "2.55_", "_2.5", "_12", "_30", "3_6", "70_85", "4.90_", "20_40"}},
    {"[4]密粒度Ｇアスコン(13)", {"2.50_", "_10", "2.60_", "_2.5", "_12", "_30", "3_7", "65_85", "4.90_", "20_40"}},
    {"[5]密粒度アスコン(20F)", {"2.50_", "_10", "2.60_", "_2.5", "_12", "_30", "3_5", "75_85", "4.90_", "20_40"}},
    {"[5]密粒度アスコン(13F)", {"2.50_", "_10", "2.60_", "_2.5", "_12", "_30", "3_5", "75_85", "4.90_", "20_40"}},
    {"[6]細粒度Ｇアスコン(13F)", {"2.55_", "_10", "2.55_", "_2.5", "_12", "_30", "3_5", "75_85", "4.90_", "20_40"}},
    {"[7]細粒度アスコン(13F)", {"2.55_", "_10", "2.55_", "_2.5", "_12", "_30", "2_5", "75_90", "3.43_", "20_80"}},
    {"[8]密粒度Ｇアスコン(13F)", {"2.50_", "_10", "2.60_", "_2.5", "_12", "_30", "3_5", "75_85", "4.90_", "20_40"}},
    {"[9]開粒度アスコン(13)", {"-", "-", "-", "-", "-", "-", "-", "-", "3.43_", "20_40"}},
};
// Offsets inside a record of those ten fields.
const int kListedOffsets[10] = {33 + 17,      33 + 17 * 4, 186 + 17,     186 + 17 * 3, 186 + 17 * 4,
                                186 + 17 * 5, 339 + 17,    339 + 17 * 2, 339 + 17 * 3, 339 + 17 * 4};

TEST_F(KongouKikakuTest, FreshFileHoldsTheBuiltInStandardsAtTheirOffsets)
{
    TKongouKikaku().InitFile();
    const QByteArray bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 5496);
    // The name of slot 0 in CP932, byte for byte: "[0]標準".
    EXPECT_EQ(bytes.left(8), QByteArray::fromHex("075b305d95578f80"));
    // "Ｇ" of slot 5 is the double-byte 0x8266.
    EXPECT_TRUE(bytes.mid(5 * kRec, 33).contains(QByteArray::fromHex("8266")));
    for (int slot = 0; slot < 12; ++slot) {
        const int base = slot * kRec;
        SCOPED_TRACE(slot);
        EXPECT_EQ(TextAt(bytes, base), QString::fromUtf8(kBuiltIn[slot].name));
        // Every one of the 25 value fields: the listed ones as the table says,
        // the others (entries 7 and 8, 見掛密度, かさ密度 ...) "-".
        for (int off = 33; off < kRec; off += 17) {
            QString want = "-";
            for (int k = 0; k < 10; ++k) {
                if (kListedOffsets[k] == off)
                    want = QString::fromUtf8(kBuiltIn[slot].v[k]);
            }
            EXPECT_EQ(TextAt(bytes, base + off), want) << "offset " << off;
        }
    }
    // A second InitFile leaves an existing file alone.
    TKongouKikaku k;
    ASSERT_TRUE(k.Load("[0]標準"));
    ASSERT_TRUE(k.Delete());
    k.InitFile();
    EXPECT_EQ(FileBytes().size(), 5496);
    // The second InitFile did not restore the deleted name, so 11 names remain.
    EXPECT_EQ(ListAll().size(), 11);
}

TEST_F(KongouKikakuTest, NewNameTakesTheLastFreeSlotOtherThanSlotZero)
{
    TKongouKikaku().InitFile();
    // Frees slot 3.
    BlankName(3);
    BlankName(6);  // the old slot 7 after slot 3 left the list
    TKongouKikaku k;
    ASSERT_TRUE(k.Load("[1]粗粒度アスコン(20)"));
    k.Data.Name.Set("新規A");
    // A new name takes slot 7, the higher free one, and the other fields come from the record
    // loaded from slot 1, such as Marshall[3] "4.90_".
    ASSERT_TRUE(k.Save());
    QByteArray bytes = FileBytes();
    EXPECT_EQ(bytes.size(), 5496);
    EXPECT_EQ(TextAt(bytes, 7 * kRec), "新規A");
    EXPECT_EQ(TextAt(bytes, 7 * kRec + 339 + 17 * 3), "4.90_");

    k.Data.Name.Set("新規B");
    // The next new name takes the remaining free slot, 3.
    ASSERT_TRUE(k.Save());
    EXPECT_EQ(TextAt(FileBytes(), 3 * kRec), "新規B");

    // Slot 0 is never reused: with only it free, a new name is appended.
    TKongouKikaku zero;
    ASSERT_TRUE(zero.Load("[0]標準"));
    ASSERT_TRUE(zero.Delete());
    k.Data.Name.Set("新規C");
    ASSERT_TRUE(k.Save());
    bytes = FileBytes();
    // Appended as a thirteenth record, 13 × 458 = 5954 bytes, while slot 0's length byte stays 0.
    ASSERT_EQ(bytes.size(), 13 * kRec);
    EXPECT_EQ(TextAt(bytes, 12 * kRec), "新規C");
    EXPECT_EQ(uchar(bytes[0]), 0);
}

TEST_F(KongouKikakuTest, SavingAnExistingNameRewritesItsSlotKeepingBlanks)
{
    TKongouKikaku().InitFile();
    TKongouKikaku k;
    ASSERT_TRUE(k.Load("[3]細粒度アスコン(13)"));
    // Spaces around a value are kept as typed, and Fine[8], the last fine field, is written too.
    k.Data.Marshall[6].Set(" 75_ ");
    k.Data.Fine[8].Set("x");
    ASSERT_TRUE(k.Save());
    const QByteArray bytes = FileBytes();
    EXPECT_EQ(bytes.size(), 5496);
    // "[3]細粒度アスコン(13)" is the record in slot 4.
    EXPECT_EQ(TextAt(bytes, 4 * kRec + 339 + 17 * 6), " 75_ ");
    EXPECT_EQ(TextAt(bytes, 4 * kRec + 33 + 17 * 8), "x");
}

TEST_F(KongouKikakuTest, DeleteKeepsTheSlotAndTheRestOfTheRecord)
{
    TKongouKikaku().InitFile();
    const QByteArray before = FileBytes();
    TKongouKikaku k;
    ASSERT_TRUE(k.Load("[7]細粒度アスコン(13F)"));
    ASSERT_TRUE(k.Delete());
    const QByteArray after = FileBytes();
    ASSERT_EQ(after.size(), before.size());
    // Only the name's length byte at the start of slot 9 becomes zero; every other byte of the
    // file is kept.
    EXPECT_EQ(uchar(after[9 * kRec]), 0);
    QByteArray expected = before;
    expected[9 * kRec] = 0;
    EXPECT_EQ(after, expected);
    EXPECT_FALSE(ListAll().contains("[7]細粒度アスコン(13F)"));
    EXPECT_EQ(k.Name(), "[7]細粒度アスコン(13F)");  // the object keeps its name
    // A second Delete finds no record of that name and returns false.
    EXPECT_FALSE(k.Delete());
}

TEST_F(KongouKikakuTest, LoadMatchesExactlyAndLeavesTheObjectOnNoMatch)
{
    TKongouKikaku().InitFile();
    TKongouKikaku k;
    ASSERT_TRUE(k.Load("[9]開粒度アスコン(13)"));
    // A trailing space or a missing character gives no match, and the object keeps its earlier
    // name and data.
    EXPECT_FALSE(k.Load("[9]開粒度アスコン(13) "));
    EXPECT_FALSE(k.Load("[9]開粒度アスコン(13"));
    EXPECT_EQ(k.Name(), "[9]開粒度アスコン(13)");
    EXPECT_EQ(k.Data.Marshall[3].Str(), "3.43_");
}

TEST_F(KongouKikakuTest, BlankNameIsNeverSaved)
{
    TKongouKikaku().InitFile();
    BlankName(5);
    const QByteArray before = FileBytes();
    TKongouKikaku k;
    // An empty or all-space name is refused, and the file stays byte for byte the same.
    for (const char* blank : {"", "  "}) {
        k.Data.Name.Set(blank);
        EXPECT_FALSE(k.Save());
    }
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(KongouKikakuTest, MissingOrDamagedFileIsReportedAndLeftAlone)
{
    TKongouKikaku k;
    k.Data.Name.Set("A");
    // Without the file, Load, Save and ListNames all throw, and none of them creates it.
    EXPECT_THROW(k.Load("A"), EInOutError);
    EXPECT_THROW(k.Save(), EInOutError);
    EXPECT_THROW(k.ListNames(), EInOutError);
    EXPECT_FALSE(QFile::exists(DataFile("KongouKikaku.Dat")));

    TKongouKikaku().InitFile();
    QFile f(DataFile("KongouKikaku.Dat"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    // Three extra bytes make 5499, which is not a multiple of 458.
    f.write("xyz");
    f.close();
    const QByteArray damaged = FileBytes();
    try {
        // Save and Delete refuse a file of that size with an error that names it, and write
        // nothing.
        k.Save();
        FAIL() << "a damaged file must not be written";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.Message().contains("KongouKikaku.Dat")) << e.Message().toStdString();
    }
    EXPECT_THROW(k.Delete(), EInOutError);
    EXPECT_EQ(FileBytes(), damaged);
}

TEST_F(KongouKikakuTest, FileNameIsFoundWithoutRegardToCase)
{
    TKongouKikaku().InitFile();
    // With the name in upper case, InitFile finds the file without creating a second one, and Save
    // appends to it, making 13 records.
    ASSERT_TRUE(QFile::rename(DataFile("KongouKikaku.Dat"), DataFile("KONGOUKIKAKU.DAT")));
    TKongouKikaku k;
    k.InitFile();
    EXPECT_FALSE(QFile::exists(DataFile("KongouKikaku.Dat")));
    EXPECT_TRUE(k.Load("[0]標準"));
    k.Data.Name.Set("新規");
    EXPECT_TRUE(k.Save());
    EXPECT_EQ(QFile(DataFile("KONGOUKIKAKU.DAT")).size(), 13 * kRec);
}

}  // namespace
