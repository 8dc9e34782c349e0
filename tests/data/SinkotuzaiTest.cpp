/*
 * Tests TSinkotuzai, which keeps each aggregate in a ".Z06" file and a companion ".ZEx06" file.
 * Both files have a 340-byte header followed by 237-byte dated records. Save writes or replaces
 * the record for a date in both files, mode 1 marks it deleted, and deleting the last live date
 * asks through a message box whether to remove both files. Load chooses the main and the companion
 * record separately, by the given date or else the latest live one. The tests read raw bytes
 * through MaterialFixture and RecordText, and script the dialog answers through MessageScript.
 */
#include <gtest/gtest.h>
#include <QFile>

#include "data/Sinkotuzai.h"
#include "foundation/Conv.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "tests/support/MaterialFixture.h"
#include "tests/support/RecordText.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace MF = MaterialFixture;
using RecordText::At;

namespace {

constexpr int H = 340;
constexpr int R = 237;
// Offset of the first property within a record. The properties follow 9 bytes apart.
constexpr int kPropertyAt = 183;

class SinkotuzaiTest : public TestEnv {
protected:
    // One object is shared by every Register call in a test, so fields set earlier and not set
    // again carry over.
    TSinkotuzai s;

    // An aggregate of `cls`, graded at sieves 8 to 18, its values tagged.
    void Register(const QString& name, int cls, const QString& date, const QString& tag, int mode = 0)
    {
        s.Header.Name.Set(name);
        s.Header.Standard.GradingName.Set(u"[0]標準"_s);
        s.Header.Standard.Range[7].Set("100");
        s.Header.Standard.Class = cls;
        for (int k = 7; k < 18; ++k)
            s.Test.Value.Passing[k].Set(tag + QString::number(k));
        // Property i gets the tag plus i, so index 5 reads "a5".
        for (int i = 0; i < kSinkotuzaiProperties; ++i)
            s.Test.Value.Property[i].Set(tag + QString::number(i));
        s.Extension.Value.Property[kFlatElongatedContent].Set(tag + "x");
        TryStrToDate(date, s.Test.Date);
        // Mode 0 saves the record for the date and mode 1 deletes it.
        s.Save(name, date, mode);
    }
    QByteArray Z06(const QString& name) const { return MF::ReadAll(DataFile(name + ".Z06")); }
    QByteArray ZEx(const QString& name) const { return MF::ReadAll(DataFile(name + ".ZEx06")); }
};

TEST_F(SinkotuzaiTest, BothFilesTakeEachDate)
{
    Register("G5", kCoarseAggregate, "2005/06/01", "a");
    Register("G5", kCoarseAggregate, "2005/07/01", "b");
    QByteArray z = Z06("G5"), x = ZEx("G5");
    // Two dates give 340 + 2 * 237 = 814 bytes in each file.
    ASSERT_EQ(z.size(), H + 2 * R);
    ASSERT_EQ(x.size(), H + 2 * R);
    // One header, in both files.
    EXPECT_EQ(z.left(H), x.left(H));
    EXPECT_EQ(At(z, 132), u"[0]標準"_s);
    // Range[7] in the header is at 165 + 63 = 228.
    EXPECT_EQ(At(z, 165 + 9 * 7), "100");
    // The coarse class is stored as four zero bytes.
    EXPECT_EQ(z.mid(336, 4), QByteArray(4, '\0'));
    EXPECT_EQ(At(z, H + 12 + 9 * 7), "a7");
    // The expected "a5" shows that kAbrasionLoss indexes property 5.
    EXPECT_EQ(At(z, H + kPropertyAt + 9 * kAbrasionLoss), "a5");
    // The companion's record carries the test date and the one value.
    EXPECT_EQ(MF::DateAt(x, H + R), MF::DateAt(z, H + R));
    // The companion's value sits at offset 183, the same place as the main record's first
    // property.
    EXPECT_EQ(At(x, H + R + kPropertyAt), "bx");
    // The companion leaves the passing fields at offset 12 empty.
    EXPECT_EQ(At(x, H + R + 12), "");

    // A live date again replaces its record in place, in both files.
    Register("G5", kCoarseAggregate, "2005/06/01", "c");
    z = Z06("G5");
    x = ZEx("G5");
    // The sizes stay at 814, so the first date's record was overwritten, not appended.
    EXPECT_EQ(z.size(), H + 2 * R);
    EXPECT_EQ(x.size(), H + 2 * R);
    EXPECT_EQ(At(z, H + kPropertyAt), "c0");
    EXPECT_EQ(At(x, H + kPropertyAt), "cx");

    TSinkotuzai loaded;
    ASSERT_TRUE(loaded.Load("G5", "2005/07/01"));
    // kApparentDensity is property 0, so it reads "b0".
    EXPECT_EQ(loaded.Test.Value.Property[kApparentDensity].Str(), "b0");
    EXPECT_EQ(loaded.Extension.Value.Property[kFlatElongatedContent].Str(), "bx");
    ASSERT_TRUE(loaded.Load("G5", "2005/06/01"));
    EXPECT_EQ(loaded.Extension.Value.Property[kFlatElongatedContent].Str(), "cx");
    EXPECT_EQ(loaded.HeaderBytes(), z.left(H));
}

TEST_F(SinkotuzaiTest, CompanionRecordsAreChosenOnTheirOwn)
{
    // Both kinds share the same header and record sizes, and each record is given as date,
    // deletion flag and tag.
    const MaterialKind z{".Z06", H, R}, x{".ZEx06", H, R};
    MF::Write(DataFile("S1.Z06"), MF::Header(z, "S1"),
              {MF::Record(z, {"2005/06/01", 0, "t1"}), MF::Record(z, {"2005/08/01", 0, "t2"})});
    // The companion's latest live record is an older date; the newest is deleted.
    MF::Write(DataFile("S1.ZEx06"), MF::Header(x, "S1"),
              {MF::Record(x, {"2005/07/01", 0, "e1"}), MF::Record(x, {"2005/09/01", 1, "e2"})});
    ASSERT_TRUE(s.Load("S1", ""));
    // Without a date each file gives its own latest live record: the main file its second record,
    // the companion its first.
    EXPECT_EQ(s.Test.Value.Property[0].Str(), "t2t2t2t2");
    EXPECT_EQ(s.Extension.Value.Property[0].Str(), "e1e1e1e1");
    // With a date the companion must have that date, else its values are empty.
    ASSERT_TRUE(s.Load("S1", "2005/06/01"));
    EXPECT_EQ(s.Test.Value.Property[0].Str(), "t1t1t1t1");
    EXPECT_EQ(s.Extension.Value.Property[0].Str(), "");

    // Without a companion the values are empty too.
    QFile::remove(DataFile("S1.ZEx06"));
    // A stale value shows that Load empties the companion values when the companion file is
    // missing.
    s.Extension.Value.Property[0].Set("old");
    ASSERT_TRUE(s.Load("S1", ""));
    EXPECT_EQ(s.Extension.Value.Property[0].Str(), "");
    // An aggregate without its file changes nothing.
    EXPECT_FALSE(s.Load("Nothing", ""));
    // The failed Load left the loaded fields untouched.
    EXPECT_EQ(s.Header.Name.Str(), "S1");
}

TEST_F(SinkotuzaiTest, NamesAreListedByClass)
{
    Register("Sand", kFineAggregate, "2005/06/01", "s");
    Register("No6", kCoarseAggregate, "2005/06/02", "c");
    Register("Screenings", kFineAggregate, "2005/06/03", "f");
    QStringList list;
    s.ListNames(list, kFineAggregate);
    EXPECT_EQ(list, (QStringList{"Sand", "Screenings"}));
    s.ListNames(list, kCoarseAggregate);
    EXPECT_EQ(list, QStringList{"No6"});
    s.ListNameDates(list, kFineAggregate);
    EXPECT_EQ(list, (QStringList{"Sand:2005/06/01", "Screenings:2005/06/03"}));

    // A header cut short cannot tell its class.
    QFile f(DataFile("Cut.Z06"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(H - 1, '\0'));
    f.close();
    // A 339-byte header ends before the class field at 336 to 339 is complete, so listing throws.
    EXPECT_THROW(s.ListNames(list, kFineAggregate), EInOutError);
}

TEST_F(SinkotuzaiTest, DeletingADateAndTheAggregate)
{
    Register("G6", kCoarseAggregate, "2005/06/01", "a");
    Register("G6", kCoarseAggregate, "2005/07/01", "b");
    Register("G6", kCoarseAggregate, "2005/06/01", "a", 1);
    // Mode 1 flags the first record in both files and leaves the second unflagged.
    EXPECT_EQ(MF::FlagAt(Z06("G6"), H), 1);
    EXPECT_EQ(MF::FlagAt(ZEx("G6"), H), 1);
    EXPECT_EQ(MF::FlagAt(Z06("G6"), H + R), 0);
    EXPECT_EQ(MF::FlagAt(ZEx("G6"), H + R), 0);

    // The last live date offers the aggregate for deletion: No keeps both files.
    MessageScript::Queue(mrNo);
    Register("G6", kCoarseAggregate, "2005/07/01", "b", 1);
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"材料名 G6 が失われます。本当に削除しますか？"_s});
    // After No, the record is not flagged either.
    EXPECT_EQ(MF::FlagAt(Z06("G6"), H + R), 0);
    EXPECT_EQ(MF::FlagAt(ZEx("G6"), H + R), 0);
    // Yes deletes the aggregate with its companion.
    MessageScript::Queue(mrYes);
    Register("G6", kCoarseAggregate, "2005/07/01", "b", 1);
    EXPECT_FALSE(QFile::exists(DataFile("G6.Z06")));
    EXPECT_FALSE(QFile::exists(DataFile("G6.ZEx06")));

    Register("G7", kCoarseAggregate, "2005/06/01", "a");
    MessageScript::Queue(mrYes);
    // Delete by name also asks, and Yes removes both files and returns true.
    EXPECT_TRUE(s.Delete("G7"));
    EXPECT_FALSE(QFile::exists(DataFile("G7.Z06")));
    EXPECT_FALSE(QFile::exists(DataFile("G7.ZEx06")));
}

TEST_F(SinkotuzaiTest, ANewAggregateNeverInheritsAnOldCompanion)
{
    // A companion left behind without its aggregate.
    const MaterialKind x{".ZEx06", H, R};
    MF::Write(DataFile("G8.ZEx06"), MF::Header(x, "G8"),
              {MF::Record(x, {"2005/07/01", 0, "old"}), MF::Record(x, {"2005/06/01", 0, "old"})});
    Register("G8", kFineAggregate, "2005/06/01", "n");
    const QByteArray companion = ZEx("G8");
    ASSERT_EQ(companion.size(), H + R);
    // Saving the new aggregate rewrote the companion, so it holds the one new record instead of
    // the two old ones.
    EXPECT_EQ(At(companion, H + kPropertyAt), "nx");
    TSinkotuzai loaded;
    ASSERT_TRUE(loaded.Load("G8", ""));
    EXPECT_EQ(loaded.Extension.Value.Property[0].Str(), "nx");
}

TEST_F(SinkotuzaiTest, AShortCompanionLoadsNothing)
{
    Register("G10", kFineAggregate, "2005/06/01", "a");
    Register("G11", kCoarseAggregate, "2005/06/01", "b");
    QFile companion(DataFile("G11.ZEx06"));
    // Cuts the companion below its 340-byte header.
    ASSERT_TRUE(companion.resize(100));
    TSinkotuzai loaded;
    ASSERT_TRUE(loaded.Load("G10", ""));
    const QByteArray header = loaded.HeaderBytes();
    const QByteArray record = loaded.RecordBytes();
    // Copies the Extension member as 237 raw bytes, to compare after the failed load.
    const QByteArray extension(reinterpret_cast<const char*>(&loaded.Extension), R);

    // Load throws, and the object keeps G10's header, record and companion values.
    EXPECT_THROW(loaded.Load("G11", ""), EInOutError);
    EXPECT_EQ(loaded.HeaderBytes(), header);
    EXPECT_EQ(loaded.RecordBytes(), record);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&loaded.Extension), R), extension);
}

TEST_F(SinkotuzaiTest, ClearAndTitles)
{
    Register("G9", kFineAggregate, "2005/06/01", "a");
    s.Clear();
    EXPECT_EQ(s.HeaderBytes(), QByteArray(H, '\0'));
    EXPECT_EQ(s.RecordBytes(), QByteArray(R, '\0'));
    // Clear zeros the companion values too.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&s.Extension), R), QByteArray(R, '\0'));

    // Stays false until the registry value below is written.
    EXPECT_FALSE(TSinkotuzai::BulkDensityAdopted());
    QStringList plain, bulk;
    for (int r = 1; r <= 7; ++r) {
        plain << TSinkotuzai::PropertyTitle(r, false);
        bulk << TSinkotuzai::PropertyTitle(r, true);
    }
    EXPECT_EQ(plain, (QStringList{u"見掛密度"_s, u"表乾密度"_s, u"かさ密度"_s, u"吸水量"_s, u"安定性損失量"_s,
                                  u"ロス減量"_s, u"細長扁平含有率(1:3)"_s}));
    // With the option, title 2 takes plain title 3's text and title 3 becomes "-".
    EXPECT_EQ(bulk[1], u"かさ密度"_s);
    EXPECT_EQ(bulk[2], "-");
    // Writing "true" under PMA_SaiyoMitudo turns the option on.
    WriteRegString("PMA_SaiyoMitudo", "true");
    EXPECT_TRUE(TSinkotuzai::BulkDensityAdopted());
}

}  // namespace
