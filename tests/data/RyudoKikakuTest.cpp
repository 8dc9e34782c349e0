/*
 * Tests TRyudoKikaku against a file of fixed 356-byte slots in the test data folder. In each slot
 * the first byte is the name length, the name follows, and then come length-prefixed range texts.
 * The tests cover the file Load builds when none exists, and how Delete frees a slot by zeroing
 * only its length byte. They check that Save reuses a freed slot other than slot 0 or else appends
 * one, and that names match exactly. They also cover errors on a missing file or one with bytes
 * appended, and finding the file whatever its case or the current directory.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include "data/uRyudoKikaku.h"
#include "platform/Errors.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

using uRyudoKikaku::TRyudoKikaku;

namespace {

class RyudoKikakuTest : public TestEnv {
protected:
    // Reads the whole data file. A file that cannot be opened reads as an empty array, so size
    // checks fail rather than throw.
    QByteArray FileBytes() const
    {
        QFile f(DataFile("RyudoKikaku.Dat"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Builds a fresh list on each call, so the result shows the file as it is at that moment.
    QStringList Names() const
    {
        QStringList list;
        TRyudoKikaku::ListNames(list);
        return list;
    }
    // The name stored in a slot, as bytes.
    QByteArray SlotName(int slot) const
    {
        const QByteArray b = FileBytes();
        // Slot s starts at s * 356, so slot 3 has its length byte at 1068 and its name from 1069.
        return b.mid(slot * 356 + 1, uint8_t(b[slot * 356]));
    }
};

// The new file written out by hand: names in CP932, ranges at 33 + 17 k.
QByteArray ExpectedFreshFile()
{
    const char* names[12] = {
        "5b305d95578f80",
        "5b315d916597b19378834183588352839328323029",
        "5b325d96a797b19378834183588352839328323029",
        "5b325d96a797b19378834183588352839328313329",
        "5b335d8dd797b19378834183588352839328313329",
        "5b345d96a797b193788266834183588352839328313329",
        "5b355d96a797b1937883418358835283932832304629",
        "5b355d96a797b1937883418358835283932831334629",
        "5b365d8dd797b19378826683418358835283932831334629",
        "5b375d8dd797b1937883418358835283932831334629",
        "5b385d96a797b19378826683418358835283932831334629",
        "5b395d8a4a97b19378834183588352839328313329",
    };
    // Columns 26.5, 19.0, 13.2, 4.75, 2.36, 0.600, 0.300, 0.150, 0.075.
    const int sieves[9] = {6, 7, 8, 10, 11, 13, 15, 16, 17};
    const char* ranges[12][9] = {
        {"-", "-", "-", "-", "-", "-", "-", "-", "-"},
        {"100", "95_100", "70_90", "35_55", "20_35", "11_23", "5_16", "4_12", "2_7"},
        {"100", "95_100", "75_90", "45_65", "35_50", "18_30", "10_21", "6_16", "4_8"},
        {"", "100", "95_100", "55_70", "35_50", "18_30", "10_21", "6_16", "4_8"},
        {"", "100", "95_100", "65_80", "50_65", "25_40", "12_27", "8_20", "4_10"},
        {"", "100", "95_100", "35_55", "30_45", "20_40", "15_30", "5_15", "4_10"},
        {"100", "95_100", "75_95", "52_72", "40_60", "25_45", "16_33", "8_21", "6_11"},
        {"", "100", "95_100", "52_72", "40_60", "25_45", "16_33", "8_21", "6_11"},
        {"", "100", "95_100", "60_80", "45_65", "40_60", "20_45", "10_25", "8_13"},
        {"", "100", "95_100", "75_90", "65_80", "40_65", "20_45", "15_30", "8_15"},
        {"", "100", "95_100", "45_65", "30_45", "25_40", "20_40", "10_25", "8_12"},
        {"", "100", "95_100", "23_45", "15_30", "8_20", "4_15", "4_10", "2_7"},
    };
    // Starts all zero, so every byte that put does not write stays zero, including empty ranges.
    // The 12 slots make 4272 bytes.
    QByteArray out(12 * 356, '\0');
    // Writes a length byte at `at` and the text right after it. For example, "95_100" in slot 1 at
    // sieve 7 puts 6 at 356 + 33 + 119 = 508 and the text at 509 to 514.
    auto put = [&out](int at, const QByteArray& text) {
        out[at] = char(text.size());
        out.replace(at + 1, text.size(), text);
    };
    for (int s = 0; s < 12; ++s) {
        put(s * 356, QByteArray::fromHex(names[s]));
        for (int i = 0; i < 9; ++i)
            put(s * 356 + 33 + 17 * sieves[i], ranges[s][i]);
    }
    // "[0]標準" also lists 53.0, 37.5 and 31.5 without a standard.
    for (int k : {3, 4, 5})
        put(33 + 17 * k, "-");
    return out;
}

TEST_F(RyudoKikakuTest, NewFileHoldsTheBuiltInStandardsByteForByte)
{
    // No file may exist at the start, because the bytes checked below must be the ones Load
    // writes.
    ASSERT_FALSE(QFile::exists(DataFile("RyudoKikaku.Dat")));
    TRyudoKikaku k;
    ASSERT_TRUE(k.Load(u"[0]標準"_s));
    const QByteArray bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 4272);
    EXPECT_EQ(bytes.toHex(), ExpectedFreshFile().toHex());

    EXPECT_EQ(k.Name(), u"[0]標準"_s);
    // Range takes the sieve index k of the 33 + 17 k layout. In slot 0, indices 3 and 17 were
    // written, while 0, 9 and 18 never were.
    EXPECT_EQ(k.Range(3), "-");
    EXPECT_EQ(k.Range(17), "-");
    EXPECT_EQ(k.Range(0), "");
    EXPECT_EQ(k.Range(9), "");
    EXPECT_EQ(k.Range(18), "");
    ASSERT_TRUE(k.Load(u"[9]開粒度アスコン(13)"_s));
    EXPECT_EQ(k.Range(7), "100");
    EXPECT_EQ(k.Range(17), "2_7");
    // Names follow slot order, so index 5 is the sixth slot.
    EXPECT_EQ(Names().size(), 12);
    EXPECT_EQ(Names()[5], u"[4]密粒度Ｇアスコン(13)"_s);
}

TEST_F(RyudoKikakuTest, DeletedSlotIsTakenByTheNextNewStandard)
{
    // InitFile writes the fresh file without loading a standard, which gives the baseline compared
    // byte for byte below.
    TRyudoKikaku::InitFile();
    const QByteArray before = FileBytes();

    TRyudoKikaku k;
    ASSERT_TRUE(k.Load(u"[2]密粒度アスコン(13)"_s));
    k.Delete();
    QByteArray after = FileBytes();
    ASSERT_EQ(after.size(), 4272);
    // The standard loaded above sits in slot 3, whose length byte drops to zero.
    EXPECT_EQ(uint8_t(after[3 * 356]), 0);
    // Only the length byte changes; the rest of the record stays in the file.
    after[3 * 356] = before[3 * 356];
    EXPECT_EQ(after, before);
    EXPECT_FALSE(Names().contains(u"[2]密粒度アスコン(13)"_s));
    EXPECT_EQ(k.Name(), u"[2]密粒度アスコン(13)"_s);  // the object keeps its standard

    TRyudoKikaku fresh;
    fresh.SetName(u"社内規格A"_s);
    fresh.SetRange(7, "100");
    fresh.SetRange(8, "90_100");
    fresh.Save();
    // With slot 3 free, the new standard takes it and the file does not grow.
    EXPECT_EQ(FileBytes().size(), 4272);
    EXPECT_EQ(SlotName(3), QByteArray::fromHex("8ed093e08b4b8a6941"));  // 社内規格A
    EXPECT_EQ(Names()[3], u"社内規格A"_s);

    // Saving under an existing name rewrites its slot in place.
    fresh.SetRange(8, "95_100");
    fresh.Save();
    EXPECT_EQ(FileBytes().size(), 4272);
    // A separate object reads the standard back, so the check goes through the file rather than
    // through fresh's own fields.
    TRyudoKikaku back;
    ASSERT_TRUE(back.Load(u"社内規格A"_s));
    EXPECT_EQ(back.Range(8), "95_100");
}

TEST_F(RyudoKikakuTest, SlotZeroIsNeverReused)
{
    TRyudoKikaku k;
    ASSERT_TRUE(k.Load(u"[0]標準"_s));
    k.Delete();
    TRyudoKikaku fresh;
    fresh.SetName("X");
    fresh.Save();
    // Even with slot 0 free, Save appends slot 12, giving 13 * 356 = 4628 bytes, and slot 0 stays
    // empty.
    EXPECT_EQ(FileBytes().size(), 13 * 356);
    EXPECT_EQ(SlotName(12), "X");
    EXPECT_EQ(SlotName(0), "");
}

TEST_F(RyudoKikakuTest, NamesMatchExactly)
{
    TRyudoKikaku k;
    ASSERT_TRUE(k.Load(u"[1]粗粒度アスコン(20)"_s));
    // A trailing blank makes another name: not found, the object stays.
    EXPECT_FALSE(k.Load(u"[0]標準 "_s));
    EXPECT_EQ(k.Name(), u"[1]粗粒度アスコン(20)"_s);

    TRyudoKikaku other;
    other.SetName(u"[0]標準 "_s);
    // Deleting a name that is not in the file leaves every slot as it was.
    other.Delete();
    EXPECT_TRUE(Names().contains(u"[0]標準"_s));
    other.Save();
    // No slot is free, so the name with the trailing blank is appended as slot 12.
    EXPECT_EQ(FileBytes().size(), 13 * 356);
    EXPECT_EQ(Names().size(), 13);
    // Names are listed untrimmed; a name of blanks only is a free slot.
    EXPECT_EQ(Names().last(), u"[0]標準 "_s);
    TRyudoKikaku blanks;
    blanks.SetName("  ");
    blanks.Save();
    // The blank name adds no listed entry, so the count stays at 13.
    EXPECT_EQ(Names().size(), 13);
}

TEST_F(RyudoKikakuTest, MissingOrDamagedFileIsReportedAndKept)
{
    QStringList list{"old"};
    // Without a file, ListNames and Save throw instead of creating it, unlike Load in the first
    // test.
    EXPECT_THROW(TRyudoKikaku::ListNames(list), EInOutError);
    TRyudoKikaku k;
    k.SetName("A");
    EXPECT_THROW(k.Save(), EInOutError);
    EXPECT_FALSE(QFile::exists(DataFile("RyudoKikaku.Dat")));

    TRyudoKikaku::InitFile();
    {
        // The scope closes the file, so the appended bytes are on disk before FileBytes reads
        // them.
        QFile f(DataFile("RyudoKikaku.Dat"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        // Ten extra bytes make 4282, which is no longer a whole number of 356-byte slots.
        f.write("0123456789");
    }
    const QByteArray damaged = FileBytes();
    try {
        k.Load(u"[0]標準"_s);
        FAIL() << "a damaged file loaded";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.Message().contains("RyudoKikaku.Dat"));
    }
    EXPECT_THROW(k.Save(), EInOutError);
    EXPECT_THROW(k.Delete(), EInOutError);
    // None of the failed calls changed the file.
    EXPECT_EQ(FileBytes(), damaged);
}

TEST_F(RyudoKikakuTest, FileIsFoundWhateverItsCase)
{
    TRyudoKikaku::InitFile();
    ASSERT_TRUE(QFile::rename(DataFile("RyudoKikaku.Dat"), DataFile("RYUDOKIKAKU.DAT")));
    TRyudoKikaku k;
    EXPECT_TRUE(k.Load(u"[5]密粒度アスコン(13F)"_s));
    // Load used the upper-case file and created no second file under the usual name.
    EXPECT_FALSE(QFile::exists(DataFile("RyudoKikaku.Dat")));
    k.SetName("B");
    k.Save();
    // "B" is a new name and no slot is free, so it is appended to the upper-case file.
    EXPECT_EQ(QFile(DataFile("RYUDOKIKAKU.DAT")).size(), 13 * 356);
}

TEST_F(RyudoKikakuTest, LoadWorksInTheDataFolderWhateverTheCurrentDirectory)
{
    QDir::setCurrent(Root());
    TRyudoKikaku k;
    EXPECT_TRUE(k.Load(u"[0]標準"_s));
    // After Load the current directory is the data folder, compared in canonical form.
    EXPECT_EQ(QDir::currentPath(), QDir(DataDir()).canonicalPath());
    EXPECT_TRUE(QFile::exists(DataFile("RyudoKikaku.Dat")));
    // The file is built in the data folder, not in the directory that was current before.
    EXPECT_FALSE(QFile::exists(Root() + "/RyudoKikaku.Dat"));
}

}  // namespace
