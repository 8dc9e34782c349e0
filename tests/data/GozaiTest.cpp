/*
 * Exercises TGozai, which keeps one fixed-size mixture record in Data and reads and writes it as
 * "<name>.Goz" in the test data folder, with settings files and a ".Gmf" file holding the MadeFrom
 * entries beside it. Each test gets a fresh TGozai from SetUp on top of TestEnv and builds files
 * with the GozaiBuilder helpers. It then drives Load, Save, SaveAs, Delete, ClearData or ListNames
 * and compares raw bytes. Dialogs are scripted through MessageScript: answers are queued before a
 * call that asks, and the texts and beeps shown are checked afterwards.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <cstring>
#include <memory>

#include "data/Gozai.h"
#include "foundation/Conv.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/TestEnv.h"

using namespace GozaiBuilder;

namespace {

// Full-width name used both as the file name and as the record's name, so double-byte CP932 text
// goes through the name and path handling.
const QString kName = QString::fromUtf8("密粒度１３Ｆ");

// Reads a native-endian 32-bit integer at offset; memcpy avoids an unaligned read, since offsets
// checked below such as 48039 are odd.
int32_t IntAt(const QByteArray& b, int offset)
{
    int32_t v;
    std::memcpy(&v, b.constData() + offset, 4);
    return v;
}

// A ShortString as it sits in the file: length byte, then the bytes.
QString TextAt(const QByteArray& b, int offset)
{
    // The length byte is taken as unsigned so that lengths above 127 are not read as negative.
    return Cp932::Decode(b.constData() + offset + 1, uint8_t(b[offset]));
}

}  // namespace

class GozaiTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        gozai = std::make_unique<TGozai>();
    }
    // Builds the path with the extension spelled exactly ".Goz"; other tests spell it differently
    // on purpose.
    QString GozFile(const QString& name) const { return DataFile(name + ".Goz"); }

    // Recreated in every SetUp, so no record state passes from one test to the next.
    std::unique_ptr<TGozai> gozai;
};

TEST_F(GozaiTest, NewRecordIsZero)
{
    // A freshly built record is zero over all kGozaiRecordSize bytes.
    EXPECT_EQ(Bytes(gozai->Data), QByteArray(kGozaiRecordSize, '\0'));
}

TEST_F(GozaiTest, LoadAndSaveGiveAnIdenticalFile)
{
    GozaiRecord known;
    BuildKnownRecord(known, kName);
    WriteFile(GozFile(kName), Bytes(known));

    // Load must copy the file into Data byte for byte.
    ASSERT_EQ(gozai->Load(kName), GozaiLoadResult::Loaded);
    EXPECT_EQ(Bytes(gozai->Data), Bytes(known));
    std::memset(&known, 0, sizeof known);  // the file alone is the reference now
    // The file is removed first, so Save has to create it from the loaded record alone.
    QFile::remove(GozFile(kName));
    ASSERT_TRUE(gozai->Save(kName));
    GozaiRecord reference;
    BuildKnownRecord(reference, kName);
    // The saved file is compared with a second, independently built record, not with the buffer
    // that Load filled.
    EXPECT_EQ(ReadFile(GozFile(kName)), Bytes(reference));
    // Neither loading nor saving a good file shows any message.
    EXPECT_TRUE(MessageScript::Shown().isEmpty());
}

TEST_F(GozaiTest, SlackAfterATextSurvivesEditAndSave)
{
    GozaiRecord known;
    // Every byte, including the unused bytes after each text, gets the pattern for seed 3.
    FillKnownBytes(known, 3);
    WriteFile(GozFile("a"), Bytes(known));
    ASSERT_EQ(gozai->Load("a"), GozaiLoadResult::Loaded);
    gozai->Data.PrintName.Set(QString::fromUtf8("表層"));  // 4 bytes of 32
    ASSERT_TRUE(gozai->Save("a"));

    const QByteArray file = ReadFile(GozFile("a"));
    // The text field is one length byte followed by 32 bytes, so it spans at through at + 32.
    const int at = offsetof(GozaiRecord, PrintName);
    EXPECT_EQ(TextAt(file, at), QString::fromUtf8("表層"));
    // After the length byte and the 4 text bytes, bytes at + 5 through at + 32 must still hold the
    // loaded pattern instead of being zeroed by Set or Save.
    for (int i = at + 1 + 4; i < at + 33; ++i)
        EXPECT_EQ(uint8_t(file[i]), PatternByte(i, 3)) << "offset " << i;
    // Everything outside the 33-byte field is also unchanged.
    EXPECT_EQ(file.mid(0, at), PatternBytes(kGozaiRecordSize, 3).mid(0, at));
    EXPECT_EQ(file.mid(at + 33), PatternBytes(kGozaiRecordSize, 3).mid(at + 33));
}

TEST_F(GozaiTest, SaveKeepsTheTailOfALongerFileAndTheWholeName)
{
    // As long a name as the record holds (a longer one is refused).
    const QString longName = QString(32, 'x');
    // The existing file is 60000 bytes, longer than one record.
    WriteFile(GozFile(longName), PatternBytes(60000, 9));
    FillKnownBytes(gozai->Data, 1);
    const QByteArray before = Bytes(gozai->Data);

    // Save overwrites only the first kGozaiRecordSize bytes in place, so the file keeps its 60000
    // bytes and its tail.
    ASSERT_TRUE(gozai->Save(longName));
    const QByteArray file = ReadFile(GozFile(longName));
    ASSERT_EQ(file.size(), 60000);
    EXPECT_EQ(file.left(kGozaiRecordSize), before);
    EXPECT_EQ(file.mid(kGozaiRecordSize), PatternBytes(60000, 9).mid(kGozaiRecordSize));
    // Save puts the name into MixtureName, and a 32-character name is stored whole.
    EXPECT_EQ(gozai->Data.MixtureName.Str(), QString(32, 'x'));
}

TEST_F(GozaiTest, FailedWriteIsReportedNotPassedOffAsSaved)
{
    // A folder of that name cannot be replaced by a file, whatever the rights.
    ASSERT_TRUE(QDir(DataDir()).mkdir("blocked.Goz"));
    gozai->Data.MixtureName.Set("before");
    // The failed write surfaces as an EInOutError rather than a return value, and the record's
    // name and the folder are left as they were.
    EXPECT_THROW(gozai->Save("blocked"), EInOutError);
    EXPECT_EQ(gozai->Data.MixtureName.Str(), "before");
    EXPECT_TRUE(QFileInfo(GozFile("blocked")).isDir());
}

TEST_F(GozaiTest, LoadLeavesTheRecordUntouchedUnlessTheFileIsWhole)
{
    struct Case {
        int size;
        GozaiLoadResult result;  // ignored when the load throws
        bool throws;
    };
    // The old layout's size is reported as OldLayout without touching Data. The other sizes
    // smaller than the record throw, and a file longer than the record has its first
    // kGozaiRecordSize bytes loaded.
    const Case cases[] = {
        {kOldGozaiRecordSize, GozaiLoadResult::OldLayout, false},
        {1000, {}, true},
        {0, {}, true},
        {kGozaiRecordSize - 1, {}, true},
        {kGozaiRecordSize + 1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        WriteFile(GozFile("f"), PatternBytes(c.size, 2));
        // Data is refilled with another seed (5) before each load, so any change made by Load
        // shows.
        FillKnownBytes(gozai->Data, 5);
        const QByteArray before = Bytes(gozai->Data);
        if (c.throws) {
            EXPECT_THROW(gozai->Load("f"), EInOutError);
            EXPECT_EQ(Bytes(gozai->Data), before);
        } else if (c.size > kGozaiRecordSize) {
            EXPECT_EQ(gozai->Load("f"), GozaiLoadResult::Loaded);
            EXPECT_EQ(Bytes(gozai->Data), PatternBytes(kGozaiRecordSize, 2));
        } else {
            EXPECT_EQ(gozai->Load("f"), c.result);
            EXPECT_EQ(Bytes(gozai->Data), before);
        }
    }
    FillKnownBytes(gozai->Data, 5);
    // A missing file gives NotFound and leaves Data as it was.
    EXPECT_EQ(gozai->Load("absent"), GozaiLoadResult::NotFound);
    EXPECT_EQ(Bytes(gozai->Data), PatternBytes(kGozaiRecordSize, 5));
    // No case shows a message, including the ones that throw.
    EXPECT_TRUE(MessageScript::Shown().isEmpty());
}

TEST_F(GozaiTest, NamesAreMatchedWithoutCase)
{
    GozaiRecord known;
    BuildKnownRecord(known, "Dense13");
    // The file on disk has a lower-case ".goz" extension, and the calls below spell the stem in
    // other cases.
    WriteFile(DataFile("Dense13.goz"), Bytes(known));

    ASSERT_EQ(gozai->Load("DENSE13"), GozaiLoadResult::Loaded);
    // The name in the record comes from the file, not from the spelling passed to Load.
    EXPECT_EQ(gozai->Data.MixtureName.Str(), "Dense13");
    ASSERT_TRUE(gozai->Save("dense13"));
    // The existing file was rewritten, not joined by a second one.
    EXPECT_EQ(QDir(DataDir()).entryList(QDir::Files), QStringList{"Dense13.goz"});
    // ListNames gives the stem as it is spelled on disk.
    EXPECT_EQ(TGozai::ListNames(), QStringList{"Dense13"});
}

TEST_F(GozaiTest, NamesLeavingTheFolderAreRefused)
{
    QDir(Root()).mkdir("elsewhere");
    WriteFile(Root() + "/elsewhere/x.Goz", PatternBytes(kGozaiRecordSize, 4));
    WriteFile(Root() + "/up.Goz", PatternBytes(kGozaiRecordSize, 4));
    // Parent steps, slashes of either kind, a bare ".." and an absolute path are all refused.
    const QString names[] = {"../up", "../elsewhere/x", "a/b", "..", "a\\b", "/tmp/x"};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        MessageScript::Reset();
        // mrYes is queued, so if Delete reached its question it would go ahead; the file checks
        // after the loop would then catch any removal.
        MessageScript::Queue(mrYes);
        FillKnownBytes(gozai->Data, 6);
        EXPECT_FALSE(gozai->Save(name));
        EXPECT_EQ(gozai->Load(name), GozaiLoadResult::Refused);
        EXPECT_FALSE(gozai->Delete(name));
        EXPECT_EQ(Bytes(gozai->Data), PatternBytes(kGozaiRecordSize, 6));
        // Save, Load and Delete each show the bad-name warning once, three in all, and Load leaves
        // Data untouched.
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList(3, BadMixtureNameMessage()));
    }
    EXPECT_TRUE(QFile::exists(Root() + "/up.Goz"));
    EXPECT_TRUE(QFile::exists(Root() + "/elsewhere/x.Goz"));
    // Nothing is written into the data folder either.
    EXPECT_TRUE(QDir(DataDir()).entryList(QDir::Files).isEmpty());
}

TEST_F(GozaiTest, EmptyNameOnSaveWarnsAndWritesNothing)
{
    EXPECT_FALSE(gozai->Save(""));
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{BadMixtureNameMessage()});
    // The empty name is refused with the warning and one beep.
    EXPECT_EQ(MessageScript::Beeps(), 1);
    EXPECT_TRUE(QDir(DataDir()).entryList(QDir::Files).isEmpty());
}

TEST_F(GozaiTest, ListNamesGivesTheMixtureFilesOnly)
{
    // An empty data folder gives an empty list.
    EXPECT_TRUE(TGozai::ListNames().isEmpty());
    // Only names ending in ".goz" in any case are listed; .Gs1, .txt and ".Goz.bak" files are left
    // out.
    for (const char* f : {"b.Goz", "a.goz", "c.Gs1", "d.txt", "e.GOZ", "ab.Goz", "ab!.Goz", "B.Goz", "合材.Goz",
                          ".hidden.Goz", "x.Goz.bak"})
        WriteFile(DataFile(QString::fromUtf8(f)), "x");
    // A folder with the extension is left out, while symbolic links are listed, even one whose
    // target is missing.
    ASSERT_TRUE(QDir(DataDir()).mkdir("folder.Goz"));
    ASSERT_TRUE(QFile::link(DataFile("b.Goz"), DataFile("linked.Goz")));
    // In the expected order, '.' sorts before capitals, and '!' (0x21) sorts before '.' (0x2E), so
    // comparing whole file names puts "ab!.Goz" before "ab.Goz".
    ASSERT_TRUE(QFile::link(DataFile("gone"), DataFile("broken.Goz")));
    // In the order of the whole file names (so "ab!" before "ab"), capitals first.
    EXPECT_EQ(TGozai::ListNames(),
              (QStringList{".hidden", "B", "a", "ab!", "ab", "b", "broken", "e", "linked", QString::fromUtf8("合材")}));
}

// Delete fixture: MakeMixture writes a mixture file plus one settings file per
// kCompanionExtensions entry. Files also lists folders, sorted, so a folder left behind shows up.
class GozaiDeleteTest : public GozaiTest {
protected:
    void MakeMixture(const QString& name)
    {
        WriteFile(GozFile(name), PatternBytes(kGozaiRecordSize, 1));
        for (const QString& ext : kCompanionExtensions)
            WriteFile(DataFile(name + ext), "settings");
    }
    QStringList Files() const
    {
        QStringList l = QDir(DataDir()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        l.sort();
        return l;
    }
    // Question that names m1, expected as the first message Delete shows.
    const QString question = QString::fromUtf8("材料名 m1 が失われます。本当に削除しますか？");
};

TEST_F(GozaiDeleteTest, YesDeletesTheMixtureThenItsSettingsFiles)
{
    MakeMixture("m1");
    MakeMixture("m2");
    // One answer is queued for the single question.
    MessageScript::Queue(mrYes);
    EXPECT_TRUE(gozai->Delete("m1"));
    // The question is followed by a notice that the files were deleted.
    EXPECT_EQ(MessageScript::ShownTexts(), (QStringList{question, QString::fromUtf8("ファイルは削除されました")}));
    EXPECT_EQ(MessageScript::Shown().first().type, MsgType::Confirmation);
    // Enter keeps the mixture: いいえ is the default.
    EXPECT_EQ(DefaultAnswer(MessageScript::Shown().first()), mrNo);
    // One beep across both messages.
    EXPECT_EQ(MessageScript::Beeps(), 1);
    // Only m1's four files go; m2's stay.
    EXPECT_EQ(Files(), (QStringList{"m2.Goz", "m2.Gs1", "m2.Gs2", "m2.Gs3"}));
}

TEST_F(GozaiDeleteTest, NoOrAMissingFileLeavesEverything)
{
    MakeMixture("m1");
    MessageScript::Queue(mrNo);
    // No returns false, and only the question is shown.
    EXPECT_FALSE(gozai->Delete("m1"));
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{question});
    EXPECT_EQ(Files().size(), 4);

    MessageScript::Reset();
    QFile::remove(GozFile("m1"));
    // With the mixture file gone, Delete returns false without asking or reporting, and the
    // settings files stay.
    EXPECT_FALSE(gozai->Delete("m1"));
    EXPECT_TRUE(MessageScript::Shown().isEmpty());
    EXPECT_EQ(Files(), (QStringList{"m1.Gs1", "m1.Gs2", "m1.Gs3"}));
}

TEST_F(GozaiDeleteTest, SettingsFilesStayWhileTheMixtureCannotBeDeleted)
{
    MakeMixture("m1");
    QFile::remove(GozFile("m1"));
    // A non-empty folder in the mixture file's place cannot be removed.
    ASSERT_TRUE(QDir(DataDir()).mkpath("m1.Goz/inner"));
    MessageScript::Queue(mrYes);
    // Answered Yes, Delete fails on the mixture, shows a failure notice, and leaves every settings
    // file in place.
    EXPECT_FALSE(gozai->Delete("m1"));
    EXPECT_EQ(MessageScript::ShownTexts(), (QStringList{question, QString::fromUtf8("削除できませんでした")}));
    EXPECT_EQ(Files(), (QStringList{"m1.Goz", "m1.Gs1", "m1.Gs2", "m1.Gs3"}));
}

TEST_F(GozaiDeleteTest, ResolvesTheMixtureAndItsSettingsWithoutCase)
{
    // Each file has a different case in its stem and extension; Delete("mix") still removes all
    // three, though none matches exactly.
    WriteFile(DataFile("Mix.gOZ"), "x");
    WriteFile(DataFile("MIX.gs1"), "x");
    WriteFile(DataFile("mix.Gs3"), "x");
    MessageScript::Queue(mrYes);
    EXPECT_TRUE(gozai->Delete("mix"));
    EXPECT_TRUE(Files().isEmpty()) << Files().join(",").toStdString();
}

TEST_F(GozaiTest, ClearDataSetsTheDefaultsAndKeepsTheRest)
{
    // Registry strings that ClearData copies into the record's company fields.
    WriteRegString("LicName", QString::fromUtf8("株式会社ケルヴォラ舗装"));
    WriteRegString("LicJigyosyo", QString::fromUtf8("技術センター"));
    WriteRegString("LicTel", "03-0000-0000");
    // 70 characters, longer than the field holds.
    WriteRegString("LicFax", QString(70, '9'));
    // Record filled with seed 8, so the kept ranges can be compared with before.
    BuildKnownRecord(gozai->Data, kName, 8);
    const QByteArray before = Bytes(gozai->Data);
    // The global MrsSimSettei also gets a pattern, since ClearData empties parts of it.
    FillKnownBytes(MrsSimSettei, 4);

    gozai->ClearData();
    const QByteArray after = Bytes(gozai->Data);

    // Fifteen 4-byte codes from offset 48039, at a stride of 4.
    const int32_t codes[15] = {1, 2, 3, 4, 5, 6, 7, 8, 3, 0, 1, 2, 1, 3, 2};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(IntAt(after, 48039 + 4 * i), codes[i]) << "code " << i;
    EXPECT_EQ(IntAt(after, 48611), 1);
    for (int i = 0; i < 6; ++i) {
        // Six pairs of texts at an 8-byte stride.
        EXPECT_EQ(TextAt(after, 50031 + 8 * i), "100.00");
        EXPECT_EQ(TextAt(after, 50079 + 8 * i), "0.00");
    }
    // The five flags at 50127 to 50131 are cleared.
    for (int at = 50127; at <= 50131; ++at)
        EXPECT_EQ(after[at], 0) << "flag " << at;
    EXPECT_EQ(after[50230], 0);  // ReservedText
    EXPECT_EQ(after[50250], 0);  // remarks
    // Six company fields at a 65-byte stride (length byte plus 64): the 70-character value is cut
    // to 64, and the two with no value written here come out empty.
    const QString company[6] = {QString::fromUtf8("株式会社ケルヴォラ舗装"),
                                QString::fromUtf8("技術センター"),
                                "",
                                "",
                                "03-0000-0000",
                                QString(64, '9')};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(TextAt(after, 49631 + 65 * i), company[i]) << "company " << i;

    // Left alone: plant, standards, materials, names, the reserved blocks,
    // SinnyudoKikaku and the options after the five flags.
    const struct {
        int from, to;
    } kept[] = {{0, 10503}, {16672, 17028}, {35005, 36607}, {50021, 50031}, {50132, 50230}};
    for (const auto& k : kept)
        EXPECT_EQ(after.mid(k.from, k.to - k.from), before.mid(k.from, k.to - k.from))
            << "bytes " << k.from << " to " << k.to;
    // Emptied: the step blocks.
    const struct {
        int from, to;
    } zeroed[] = {{10503, 16308}, {17028, 35005}, {36607, 48039}, {48099, 48611}, {49550, 49631}};
    // Byte ranges that ClearData must fill with zeros.
    for (const auto& z : zeroed)
        EXPECT_EQ(after.mid(z.from, z.to - z.from), QByteArray(z.to - z.from, '\0'))
            << "bytes " << z.from << " to " << z.to;
    // Only single bytes are checked here: 16308, 16317, and 38 entries at a 9-byte stride from
    // 16330. The bytes between them are not checked.
    for (int at : {16308, 16317})
        EXPECT_EQ(after[at], 0) << at;
    for (int i = 0; i < 38; ++i)
        EXPECT_EQ(after[16330 + 9 * i], 0) << "grading " << i;
    // Only the first byte of each of 55 entries at a 17-byte stride from 48615 must be zero.
    for (int i = 0; i < 55; ++i)
        EXPECT_EQ(after[48615 + 17 * i], 0) << "density correction " << i;

    // In MrsSimSettei, Name and the 13 GroupFlags are emptied, along with the first byte of each
    // of 7 × 13 entries laid out 221 bytes (13 × 17) per group from offset 46. Byte 1593, which is
    // 46 + 221 × 7, follows right after that grid.
    EXPECT_EQ(MrsSimSettei.Name.len, 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(MrsSimSettei.GroupFlags), 13), QByteArray(13, '\0'));
    for (int t = 0; t < 7; ++t)
        for (int j = 0; j < 13; ++j)
            EXPECT_EQ(Bytes(MrsSimSettei)[46 + 221 * t + 17 * j], 0);
    EXPECT_EQ(Bytes(MrsSimSettei)[1593], 0);
}

TEST_F(GozaiTest, CompanionFilesAreCopiedByteForByte)
{
    // The Gs1 source is exactly kMrsSimSetteiSize bytes and Gs3 another size; both must arrive
    // unchanged.
    const QByteArray gs1 = PatternBytes(kMrsSimSetteiSize, 1);
    const QByteArray gs3 = PatternBytes(2656, 3);
    WriteFile(DataFile("old.Gs1"), gs1);
    WriteFile(DataFile("old.Gs3"), gs3);
    // A stale target is overwritten in full.
    WriteFile(DataFile("new.Gs1"), "stale");
    CopyCompanionFiles("old", "new");
    EXPECT_EQ(ReadFile(DataFile("new.Gs1")), gs1);
    EXPECT_EQ(ReadFile(DataFile("new.Gs3")), gs3);
    // Gs2 has no source, so no file is created for it.
    EXPECT_FALSE(QFile::exists(DataFile("new.Gs2")));
    EXPECT_EQ(ReadFile(DataFile("old.Gs1")), gs1);
}

// ---- what the steps were made from, beside the mixture's file ----

namespace {

// Step 8 has two entries and an empty second list, step 11 has one entry in each list, each step
// has a digest string, and step 12 is listed as unmade.
MadeFromRecord SampleMadeFrom()
{
    MadeFromRecord m;
    m.steps[8] = {{{QString::fromUtf8("配合率 6号砕石"), "27.0"}, {QString::fromUtf8("アスファルト"), "StAs 60-80"}},
                  {},
                  "digest8"};
    m.steps[11] = {{{QString::fromUtf8("設定アスファルト量"), "5.2"}},
                   {{QString::fromUtf8("設定アスファルト量"), "5.3"}},
                   "digest11"};
    // The site mix test left keeping what was typed.
    m.unmade = {12};
    return m;
}

}  // namespace

TEST_F(GozaiTest, TheMadeFromRecordTravelsWithTheMixtureFile)
{
    gozai->MadeFrom = SampleMadeFrom();
    // Saving with entries also writes "m1.Gmf".
    ASSERT_TRUE(gozai->Save("m1"));
    ASSERT_TRUE(QFile::exists(DataFile("m1.Gmf")));
    // The mixture's own file stays the record alone.
    EXPECT_EQ(QFileInfo(GozFile("m1")).size(), kGozaiRecordSize);

    TGozai other;
    ASSERT_EQ(other.Load("m1"), GozaiLoadResult::Loaded);
    // Loaded on another object, the entries compare equal.
    EXPECT_EQ(other.MadeFrom, SampleMadeFrom());
    // Step 11, whose second list is not empty, reads as Kept; step 8, whose second list is empty,
    // does not.
    EXPECT_TRUE(other.MadeFrom.Find(11)->Kept());
    EXPECT_FALSE(other.MadeFrom.Find(8)->Kept());

    // Save As writes the record's entries under the new name; the old
    // mixture keeps its own.
    ASSERT_TRUE(other.SaveAs("m2"));
    TGozai copy;
    ASSERT_EQ(copy.Load("m2"), GozaiLoadResult::Loaded);
    EXPECT_EQ(copy.MadeFrom, SampleMadeFrom());
    // The old mixture's m1.Gmf is still there.
    EXPECT_TRUE(QFile::exists(DataFile("m1.Gmf")));

    // Deleted with its mixture.
    MessageScript::Queue(mrYes);
    ASSERT_TRUE(copy.Delete("m2"));
    // Delete removes the ".Gmf" file together with the mixture and leaves m1's.
    EXPECT_FALSE(QFile::exists(DataFile("m2.Gmf")));
    EXPECT_TRUE(QFile::exists(DataFile("m1.Gmf")));

    // A new mixture, and a record saved without entries over a name that
    // had some, leave none behind to be read with another record.
    gozai->ClearData();
    EXPECT_TRUE(gozai->MadeFrom.IsEmpty());
    ASSERT_TRUE(gozai->Save("m1"));
    // After ClearData the entries are empty, and saving then removes the m1.Gmf that was written
    // earlier.
    EXPECT_FALSE(QFile::exists(DataFile("m1.Gmf")));
}

TEST_F(GozaiTest, AMadeFromFileThatIsMissingOrDamagedReadsAsNone)
{
    GozaiRecord known;
    BuildKnownRecord(known, kName);
    WriteFile(GozFile(kName), Bytes(known));
    gozai->MadeFrom = SampleMadeFrom();
    ASSERT_EQ(gozai->Load(kName), GozaiLoadResult::Loaded);
    // Entries set before Load are dropped when the mixture has no ".Gmf" file.
    EXPECT_TRUE(gozai->MadeFrom.IsEmpty());

    // Damaged contents tried: empty, cut in half, not JSON, an array, version 2, a made entry of
    // one element, and a step key that is not a number.
    const QByteArray whole = WriteMadeFrom(SampleMadeFrom());
    for (const QByteArray& bytes :
         {QByteArray(), whole.left(whole.size() / 2), QByteArray("\xff\xfe garbage", 10), QByteArray("[]"),
          QByteArray(R"({"kind":"mixture-made-from","version":2,"steps":{}})"),
          QByteArray(R"({"kind":"mixture-made-from","version":1,"steps":{"8":{"made":[["a"]],"results":"x"}}})"),
          QByteArray(R"({"kind":"mixture-made-from","version":1,"steps":{"x":{"made":[],"results":"x"}}})")}) {
        WriteFile(DataFile(kName + ".Gmf"), bytes);
        gozai->MadeFrom = SampleMadeFrom();
        ASSERT_EQ(gozai->Load(kName), GozaiLoadResult::Loaded) << bytes.toStdString();
        EXPECT_TRUE(gozai->MadeFrom.IsEmpty()) << bytes.toStdString();
        // In every case the record itself loads unchanged.
        EXPECT_EQ(Bytes(gozai->Data), Bytes(known));
    }
    WriteFile(DataFile(kName + ".Gmf"), whole);
    ASSERT_EQ(gozai->Load(kName), GozaiLoadResult::Loaded);
    // With the whole file restored the sample reads back, so the failures above came from the
    // contents alone.
    EXPECT_EQ(gozai->MadeFrom, SampleMadeFrom());
}
