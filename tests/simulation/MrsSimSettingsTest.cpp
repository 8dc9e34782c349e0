/*
 * Checks TMrs's ".Gs1" sets, which live in the global MrsSimSettei record. It covers round trips,
 * case-insensitive lookup, defaults for a missing set, Reset, damaged or long files, Delete and
 * listing. It also covers rules all three set kinds share: bad or over-long names are refused with
 * a message and nothing written, and a set that cannot be created on a read-only disk leaves
 * memory as it was. The fixture points the global Gozai at its own mixture and restores
 * MrsSimSettei afterwards, because every test writes into the global.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <functional>

#include "data/ChartSimSettings.h"
#include "data/GHSimSettings.h"
#include "data/Gozai.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "simulation/ChartSim.h"
#include "simulation/GHSimulation.h"
#include "simulation/Mrs.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestEnv.h"

using namespace GozaiBuilder;
using namespace Qt::StringLiterals;

namespace {

const QString kMix = QString::fromUtf8("密粒度13");

class MrsSimSettingsTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        // Loading falls back to this mixture's name.
        Gozai = &gozai_;
        gozai_.Data.MixtureName.Set(kMix);
        saved_ = MrsSimSettei;
        MessageScript::Reset();
    }
    void TearDown() override
    {
        MrsSimSettei = saved_;
        // Clears the pointer so no later code sees the destroyed fixture member.
        Gozai = nullptr;
        TestEnv::TearDown();
    }
    QString Gs1(const QString& name) const { return DataFile(name + ".Gs1"); }

    TGozai gozai_;
    TMrs mrs_;
    MrsSimSetteiRecord saved_{};
};

template <class R>
QByteArray RecordBytes(const R& r)
{
    return QByteArray(reinterpret_cast<const char*>(&r), sizeof r);
}
template <class R>
void FillPattern(R& r, uint8_t seed)
{
    const QByteArray pattern = GozaiBuilder::PatternBytes(int(sizeof r), seed);
    std::memcpy(&r, pattern.constData(), sizeof r);
}

// True when every entry of tables `from` to 6 has zero length.
bool TablesEmpty(int from)
{
    for (int t = from; t < 7; ++t)
        for (const auto& e : MrsSimSettei.RangeTables[t])
            if (e.len != 0)
                return false;
    return true;
}

TEST_F(MrsSimSettingsTest, SaveThenLoadRoundTripsEveryByteButTheCount)
{
    FillKnownBytes(MrsSimSettei, 7);
    MrsSimSettei.Name.Set(QString::fromUtf8("夏用"));
    MrsSimSettei.SpecimenCount.Set("5");
    const QByteArray written = Bytes(MrsSimSettei);
    ASSERT_TRUE(mrs_.SaveSimSettings(QString::fromUtf8("夏用")));
    EXPECT_EQ(ReadFile(Gs1(QString::fromUtf8("夏用"))), written);

    FillKnownBytes(MrsSimSettei, 9);
    mrs_.LoadSimSettings(QString::fromUtf8("夏用"));
    // The count always comes back as "3"; only its text is rewritten.
    QByteArray expected = written;
    // The count field starts at byte 1593: a length of 1 followed by '3'.
    expected[1593] = 1;
    expected[1594] = '3';
    EXPECT_EQ(Bytes(MrsSimSettei), expected);
}

TEST_F(MrsSimSettingsTest, LoadReadsAFileOfAnotherNameWithoutCaseAndAFileWrittenElsewhere)
{
    // A set written by another mixture (or another program) is read as is.
    const QByteArray bytes = PatternBytes(kMrsSimSetteiSize, 3);
    // A lower-case file is found for an upper-case name. Everything before the count is read
    // unchanged.
    WriteFile(DataFile("other.gs1"), bytes);
    mrs_.LoadSimSettings("OTHER");
    EXPECT_EQ(Bytes(MrsSimSettei).left(1593), bytes.left(1593));
    EXPECT_EQ(MrsSimSettei.SpecimenCount.Str(), "3");
}

TEST_F(MrsSimSettingsTest, MissingSetStartsTheMixturesDefaultSetFromMemory)
{
    FillKnownBytes(MrsSimSettei, 5);
    MrsSimSettei.RangeTables[0][2].Set("5.4");
    // Bytes 33 to 45 must survive the defaults.
    const QByteArray flags = Bytes(MrsSimSettei).mid(33, 13);
    mrs_.LoadSimSettings("nothing");

    EXPECT_EQ(MrsSimSettei.Name.Str(), kMix);
    EXPECT_EQ(MrsSimSettei.SpecimenCount.Str(), "3");
    // Tables 1 to 6 are emptied while table 0 keeps its values. Only the mixture's file is
    // written, holding the record in memory.
    EXPECT_TRUE(TablesEmpty(1));
    EXPECT_EQ(MrsSimSettei.RangeTables[0][2].Str(), "5.4");
    EXPECT_EQ(Bytes(MrsSimSettei).mid(33, 13), flags);
    EXPECT_FALSE(QFileInfo::exists(Gs1("nothing")));
    EXPECT_EQ(ReadFile(Gs1(kMix)), Bytes(MrsSimSettei));
}

TEST_F(MrsSimSettingsTest, MissingSetLoadsTheMixturesExistingSetInsteadOfEmptyingIt)
{
    // An existing mixture file is read, not overwritten.
    const QByteArray own = PatternBytes(kMrsSimSetteiSize, 11);
    WriteFile(Gs1(kMix), own);
    FillKnownBytes(MrsSimSettei, 2);
    mrs_.LoadSimSettings("nothing");
    EXPECT_EQ(ReadFile(Gs1(kMix)), own);
    EXPECT_EQ(Bytes(MrsSimSettei).left(1593), own.left(1593));
}

TEST_F(MrsSimSettingsTest, ResetNamesTheSetAfterTheMixtureAndEmptiesTheTablesOnly)
{
    FillKnownBytes(MrsSimSettei, 4);
    MrsSimSettei.SpecimenCount.Set("4");
    const QByteArray before = Bytes(MrsSimSettei);
    // Unlike loading, Reset keeps the count "4" and every byte from 1593 on, and it empties all
    // seven tables.
    mrs_.ResetSimSettings();
    EXPECT_EQ(MrsSimSettei.Name.Str(), kMix);
    EXPECT_TRUE(TablesEmpty(0));
    EXPECT_EQ(Bytes(MrsSimSettei).mid(33, 13), before.mid(33, 13));
    EXPECT_EQ(Bytes(MrsSimSettei).mid(1593), before.mid(1593));
}

TEST_F(MrsSimSettingsTest, ShortOrDamagedFilesAreReportedAndChangeNothing)
{
    // An empty file, a one-byte file and a file one byte short of a record all throw; no fallback
    // file is created.
    for (const int size : {0, 1, 1601}) {
        SCOPED_TRACE(size);
        const QByteArray bytes = PatternBytes(size, 1);
        WriteFile(Gs1("short"), bytes);
        FillKnownBytes(MrsSimSettei, 6);
        const QByteArray before = Bytes(MrsSimSettei);
        EXPECT_THROW(mrs_.LoadSimSettings("short"), EInOutError);
        EXPECT_EQ(Bytes(MrsSimSettei), before);
        EXPECT_EQ(ReadFile(Gs1("short")), bytes);
        EXPECT_FALSE(QFileInfo::exists(Gs1(kMix)));
    }
}

TEST_F(MrsSimSettingsTest, ALongerFileIsReadInItsFirstRecordAndKeepsTheRest)
{
    // Not a whole number of records, and two whole records.
    for (const int extra : {5, 1602}) {
        SCOPED_TRACE(extra);
        const QByteArray bytes = PatternBytes(kMrsSimSetteiSize + extra, 12);
        WriteFile(Gs1("long"), bytes);
        mrs_.LoadSimSettings("long");
        EXPECT_EQ(Bytes(MrsSimSettei).left(1593), bytes.left(1593));

        MrsSimSettei.Name.Set("long");
        // Saving overwrites the first record and keeps the bytes after it.
        ASSERT_TRUE(mrs_.SaveSimSettings("long"));
        const QByteArray saved = ReadFile(Gs1("long"));
        EXPECT_EQ(saved.left(kMrsSimSetteiSize), Bytes(MrsSimSettei));
        EXPECT_EQ(saved.mid(kMrsSimSetteiSize), bytes.mid(kMrsSimSetteiSize));
    }
}

TEST_F(MrsSimSettingsTest, BadNamesAreRefusedAndNothingIsWritten)
{
    FillKnownBytes(MrsSimSettei, 8);
    const QByteArray before = Bytes(MrsSimSettei);
    // An empty name is refused without a message.
    EXPECT_FALSE(mrs_.SaveSimSettings(""));
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    // Names holding separators, dot names or a NUL each give the same message once from save, load
    // and delete.
    for (const QString& name : {QString("../escape"), QString("sub/x"), QString("a\\b"), QString(".."), QString("."),
                                QString::fromLatin1("a\0b", 3)}) {
        SCOPED_TRACE(name.toStdString());
        MessageScript::Reset();
        EXPECT_FALSE(mrs_.SaveSimSettings(name));
        mrs_.LoadSimSettings(name);
        mrs_.DeleteSimSettings(name);
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList(3, BadSimSettingsNameMessage()));
        EXPECT_EQ(Bytes(MrsSimSettei), before);
    }
    // A name the record cannot hold is refused where it would be written.
    MessageScript::Reset();
    // A character the record cannot hold is named in the message, and nothing is written.
    EXPECT_FALSE(mrs_.SaveSimSettings(QString::fromUtf8("x😀")));
    EXPECT_EQ(MessageScript::ShownTexts(),
              QStringList(BadSimSettingsNameMessage() + QString::fromUtf8("\n名前に使えない文字があります：😀")));
    EXPECT_TRUE(QDir(DataDir()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Root() + "/escape.Gs1"));
    QStringList names{"stale"};
    // Listing empties the stale entry and finds no file.
    TMrs::ListSimSettings(names);
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(MrsSimSettingsTest, DeleteAsksAndKeepsTheFileOnNo)
{
    WriteFile(Gs1("a"), PatternBytes(kMrsSimSetteiSize, 1));
    FillKnownBytes(MrsSimSettei, 1);
    const QByteArray before = Bytes(MrsSimSettei);
    MessageScript::Queue(mrNo);
    mrs_.DeleteSimSettings("a");
    EXPECT_TRUE(QFileInfo::exists(Gs1("a")));
    EXPECT_EQ(MessageScript::ShownTexts().value(0),
              QString::fromUtf8("設定データ a が失われます。本当に削除しますか？"));
    // Memory is untouched by deleting. Deleting a missing file later shows nothing.
    MessageScript::Queue(mrYes);
    mrs_.DeleteSimSettings("a");
    EXPECT_FALSE(QFileInfo::exists(Gs1("a")));
    EXPECT_EQ(Bytes(MrsSimSettei), before);
    MessageScript::Reset();
    mrs_.DeleteSimSettings("a");
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
}

TEST_F(MrsSimSettingsTest, ListGivesTheSetNamesWithoutExtension)
{
    WriteFile(Gs1("a"), PatternBytes(kMrsSimSetteiSize, 1));
    // Both extension cases are listed, and other extensions are ignored.
    WriteFile(DataFile("b.gs1"), PatternBytes(kMrsSimSetteiSize, 1));
    WriteFile(DataFile("c.Gs2"), PatternBytes(10, 1));
    WriteFile(DataFile("d.Goz"), PatternBytes(10, 1));
    QStringList names{"stale"};
    TMrs::ListSimSettings(names);
    names.sort();
    EXPECT_EQ(names, QStringList({"a", "b"}));
}

// A missing set of the mixture is created from the one in memory; when the
// new file cannot be written, the failure is reported and the set in memory
// is the one the user had, not a renamed and emptied one.
TEST_F(MrsSimSettingsTest, ASetThatCannotBeCreatedLeavesTheOneInMemory)
{
    SmallDisk disk(DataDir(), 256 * 1024);
    REQUIRE_SMALL_DISK(disk);
    // A full, read-only small disk makes every attempt to create a set fail.
    ASSERT_TRUE(disk.SetReadOnly(true));

    ChartSimSettingsRecord chart{};
    TGHSimulation site;
    struct Kind {
        const char* what;
        std::function<QByteArray()> memory;
        std::function<void()> load;
    };
    // Each kind pairs a snapshot of its memory with a load of the missing "夏用".
    const Kind kinds[] = {
        {".Gs1", [] { return RecordBytes(MrsSimSettei); }, [&] { mrs_.LoadSimSettings(u"夏用"_s); }},
        {".Gs3", [&] { return RecordBytes(chart); }, [&] { LoadChartSimSettings(chart, u"夏用"_s, gozai_.Data); }},
        {".Gs2", [&] { return RecordBytes(site.Data); }, [&] { site.LoadOrCreate(u"夏用"_s, gozai_.Data); }},
    };
    FillPattern(MrsSimSettei, 3);
    FillPattern(chart, 4);
    FillPattern(site.Data, 5);
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        const QByteArray before = k.memory();
        EXPECT_THROW(k.load(), EInOutError);
        EXPECT_EQ(k.memory(), before);
    }
    // No kind leaves a file behind.
    EXPECT_EQ(QDir(DataDir()).entryList(QDir::Files), QStringList());
}

// A set name longer than the sets' name field is refused, not cut: cut, the
// set would carry the name of another.
TEST_F(MrsSimSettingsTest, ASetNameLongerThanItsFieldIsRefused)
{
    const QString name = u"密粒度アスファルト混合物１３ｍｍ用"_s;
    // 17 characters, one more than the 16 full-width characters the message allows.
    ASSERT_EQ(name.size(), 17);
    ChartSimSettingsRecord chart{};
    TGHSimulation site;
    const std::function<bool()> saves[] = {
        [&] { return mrs_.SaveSimSettings(name); },
        [&] { return SaveChartSimSettings(chart, name); },
        [&] { return site.Save(name); },
    };
    // Every kind refuses with the same message and writes nothing.
    for (const auto& save : saves) {
        MessageScript::Reset();
        EXPECT_FALSE(save());
        EXPECT_EQ(
            MessageScript::ShownTexts(),
            QStringList(
                u"設定データ名「%1」は長すぎます。\r設定データ名は全角16文字（半角32文字）までにして下さい。"_s.arg(
                    name)));
    }
    EXPECT_EQ(QDir(DataDir()).entryList(QDir::Files), QStringList());
}

}  // namespace
