/*
 * Tests TSaiSeikotuzai data in ".Z07" files, which hold a 340-byte header with the grading
 * standard and class, then one 219-byte record per test date. Register fills and saves one dated
 * record. The tests read raw bytes back through RecordText::At to check field offsets, reloading
 * by date or by latest, listing across both classes, and clearing.
 */
#include <gtest/gtest.h>
#include <QFile>

#include "data/SaiSeikotuzai.h"
#include "tests/support/MaterialFixture.h"
#include "tests/support/RecordText.h"
#include "tests/support/TestEnv.h"

namespace MF = MaterialFixture;
using RecordText::At;

namespace {

constexpr int H = 340;
constexpr int R = 219;

class SaiSeikotuzaiTest : public TestEnv {
protected:
    // An aggregate of `cls` graded at sieves 7 to 18, tested on `date`.
    void Register(TSaiSeikotuzai& s, const QString& name, int cls, const QString& date, const QString& tag)
    {
        // Clears first, so each call saves only the fields set here.
        s.Clear();
        s.Header.Name.Set(name);
        s.Header.Standard.GradingName.Set(QString::fromUtf8("[0]標準"));
        s.Header.Standard.Class = cls;
        // Indices 6 to 17 each get the tag plus the index, for example "a6" in Passing[6].
        for (int k = 6; k < 18; ++k)
            s.Test.Value.Passing[k].Set(tag + QString::number(k));
        const char* properties[] = {"4.8", "23", "2.41", "3.0"};
        for (int i = 0; i < kSaiSeikotuzaiProperties; ++i)
            s.Test.Value.Property[i].Set(tag + properties[i]);
        TryStrToDate(date, s.Test.Date);
        ASSERT_TRUE(s.Save(name, date, 0));
    }
};

TEST_F(SaiSeikotuzaiTest, GradingsAndPropertiesRoundTrip)
{
    TSaiSeikotuzai s;
    Register(s, "RA20", kFineAggregate, "2005/06/01", "a");
    Register(s, "RA20", kFineAggregate, "2005/07/01", "b");
    const QByteArray file = MF::ReadAll(DataFile("RA20.Z07"));
    // Two dates under one name give 340 + 2 * 219 = 778 bytes.
    ASSERT_EQ(file.size(), H + 2 * R);
    EXPECT_EQ(At(file, 132), QString::fromUtf8("[0]標準"));
    // The class takes the header's last four bytes, 336 to 339.
    EXPECT_EQ(file.mid(336, 4), QByteArray("\x01\0\0\0", 4));
    // Passing fields sit 9 bytes apart from offset 12 of a record, so Passing[6] is at 340 + 12 +
    // 54 = 406.
    EXPECT_EQ(At(file, H + 12 + 9 * 6), "a6");
    EXPECT_EQ(At(file, H + 183), "a4.8");
    // Properties start at offset 183 of a record, 9 bytes apart, so the fourth is at 183 + 27 =
    // 210.
    EXPECT_EQ(At(file, H + 210), "a3.0");

    TSaiSeikotuzai loaded;
    ASSERT_TRUE(loaded.Load("RA20", "2005/06/01"));
    EXPECT_EQ(+loaded.Header.Standard.Class, kFineAggregate);
    EXPECT_EQ(loaded.Test.Value.Passing[0].Str(), "");
    EXPECT_EQ(loaded.Test.Value.Passing[17].Str(), "a17");
    EXPECT_EQ(loaded.Test.Value.Property[kOldAsphaltContent].Str(), "a4.8");
    EXPECT_EQ(loaded.Test.Value.Property[kOldAsphaltPenetration].Str(), "a23");
    EXPECT_EQ(loaded.Test.Value.Property[kRecycledDensity].Str(), "a2.41");
    EXPECT_EQ(loaded.Test.Value.Property[kWashingLoss].Str(), "a3.0");
    // An empty date loads the latest record, the "b" one saved second.
    ASSERT_TRUE(loaded.Load("RA20", ""));
    EXPECT_EQ(loaded.Test.Value.Passing[17].Str(), "b17");
    EXPECT_EQ(QByteArray(loaded.RecordBytes()), file.mid(H + R, R));
}

TEST_F(SaiSeikotuzaiTest, BothClassesAreListed)
{
    TSaiSeikotuzai s;
    Register(s, "Coarse", kCoarseAggregate, "2005/06/01", "c");
    Register(s, "Fine", kFineAggregate, "2005/06/02", "f");
    QStringList names;
    s.ListNames(names);
    EXPECT_EQ(names, (QStringList{"Coarse", "Fine"}));
    s.ListNameDates(names);
    // ListNameDates replaces the list's contents with "name:date" entries.
    EXPECT_EQ(names, (QStringList{"Coarse:2005/06/01", "Fine:2005/06/02"}));
}

TEST_F(SaiSeikotuzaiTest, ClearEmptiesTheWindowsStandardsToo)
{
    TSaiSeikotuzai s;
    Register(s, "RA", kFineAggregate, "2005/06/01", "x");
    s.Header.Standard.Range[3].Set("5_20");
    s.PropertyStandard[0].Set("3.8_");
    // PropertyStandard lies outside the header and record bytes, yet Clear empties it as well.
    s.Clear();
    EXPECT_EQ(s.HeaderBytes(), QByteArray(H, '\0'));
    EXPECT_EQ(s.RecordBytes(), QByteArray(R, '\0'));
    EXPECT_TRUE(s.PropertyStandard[0].IsEmpty());
}

}  // namespace
