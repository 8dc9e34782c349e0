#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cstring>

#include "data/Asfalt.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "tests/support/MaterialFixture.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace MF = MaterialFixture;

namespace {

constexpr int H = 387;
constexpr int R = 522;

class AsfaltFileTest : public TestEnv {
protected:
    TAsfalt a;

    // Fills the instance as the window would and saves it under `date`.
    void SaveBinder(const QString& name, const QString& date, const QString& penetration, int mode = 0)
    {
        a.Header.Name.Set(name);
        a.Header.Supplier.Set(u"東亜道路"_s);
        a.Header.Standard.Value[0].Set("60_80");
        a.Test.Value.NewAsphalt[0].Set(penetration);
        a.Test.Value.AfterMixing[0].Set("55");
        TryStrToDate(date, a.Test.Date);
        a.Save(name, date, mode);
    }
    QByteArray File(const QString& name = "StAs") const { return MF::ReadAll(DataFile(name + ".Z01")); }
    const MaterialKind& Kind() const { return a.Kind(); }
};

TEST_F(AsfaltFileTest, DatesAreRecordsAfterTheHeader)
{
    SaveBinder("StAs", "2004/04/05", "68");
    SaveBinder("StAs", "2004/05/10", "70");
    QByteArray f = File();
    ASSERT_EQ(f.size(), H + 2 * R);
    EXPECT_EQ(MF::DateAt(f, H), 38082.0);
    EXPECT_EQ(MF::FlagAt(f, H), 0);
    EXPECT_EQ(MF::DateAt(f, H + R), 38117.0);

    // The same date again overwrites its record in place.
    SaveBinder("StAs", "2004/04/05", "66");
    f = File();
    EXPECT_EQ(f.size(), H + 2 * R);
    TAsfalt b;
    ASSERT_TRUE(b.Load("StAs", "2004/04/05"));
    EXPECT_EQ(b.Test.Value.NewAsphalt[0].Str(), "66");
    EXPECT_EQ(b.Test.Value.AfterMixing[0].Str(), "55");
    EXPECT_EQ(b.Header.Standard.Value[0].Str(), "60_80");
    EXPECT_EQ(b.Header.Name.Str(), "StAs");

    // A date typed without leading zeros names the same record.
    SaveBinder("StAs", "2004/5/10", "71");
    EXPECT_EQ(File().size(), H + 2 * R);
    ASSERT_TRUE(b.Load("StAs", "2004/5/10"));
    EXPECT_EQ(b.Test.Value.NewAsphalt[0].Str(), "71");
}

TEST_F(AsfaltFileTest, DeletedDateKeepsItsSlotForTheNextDate)
{
    SaveBinder("StAs", "2004/01/01", "1");
    SaveBinder("StAs", "2004/02/01", "2");
    SaveBinder("StAs", "2004/03/01", "3");
    SaveBinder("StAs", "2004/02/01", "2", 1);
    QByteArray f = File();
    ASSERT_EQ(f.size(), H + 3 * R);
    EXPECT_EQ(MF::FlagAt(f, H + R), 1);
    EXPECT_EQ(MF::FlagAt(f, H), 0);
    EXPECT_EQ(MF::FlagAt(f, H + 2 * R), 0);
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());

    QStringList dates;
    a.ListDates("StAs", dates);
    EXPECT_EQ(dates, QStringList({"2004/01/01", "2004/03/01"}));

    // A deleted record is never loaded by its date: the reading runs on to
    // the file's last record.
    TAsfalt b;
    ASSERT_TRUE(b.Load("StAs", "2004/02/01"));
    EXPECT_EQ(DateToStr(b.Test.Date), "2004/03/01");
    EXPECT_EQ(+b.Test.Deleted, 0);
    EXPECT_EQ(b.Test.Value.NewAsphalt[0].Str(), "3");
    EXPECT_EQ(b.Header.Name.Str(), "StAs");

    SaveBinder("StAs", "2004/04/01", "4");
    f = File();
    EXPECT_EQ(f.size(), H + 3 * R);
    EXPECT_EQ(DateToStr(MF::DateAt(f, H + R)), "2004/04/01");
    EXPECT_EQ(MF::FlagAt(f, H + R), 0);
}

TEST_F(AsfaltFileTest, DeletingTheLastLiveDateOffersTheWholeMaterial)
{
    SaveBinder("StAs", "2004/01/01", "1");
    const QByteArray before = File();

    MessageScript::Queue(mrNo);
    SaveBinder("StAs", "2004/01/01", "1", 1);
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"材料名 StAs が失われます。本当に削除しますか？"_s});
    // Enter keeps the material: いいえ is the default.
    EXPECT_EQ(DefaultAnswer(MessageScript::Shown()[0]), mrNo);
    EXPECT_EQ(File(), before);

    MessageScript::Reset();
    MessageScript::Queue(mrYes);
    SaveBinder("StAs", "2004/01/01", "1", 1);
    EXPECT_FALSE(QFile::exists(DataFile("StAs.Z01")));

    // Deleting a date of a material that has no file creates nothing.
    SaveBinder("Nothing", "2004/01/01", "1", 1);
    EXPECT_FALSE(QFile::exists(DataFile("Nothing.Z01")));
}

TEST_F(AsfaltFileTest, LoadWithoutDateTakesTheLatestLiveRecord)
{
    const MaterialKind& k = Kind();
    MF::Write(DataFile("Mix.Z01"), MF::Header(k, "Mix"),
              {MF::Record(k, {"2004/03/01", 0, "A"}), MF::Record(k, {"2004/05/01", 0, "B"}),
               MF::Record(k, {"2004/05/01", 0, "C"}), MF::Record(k, {"2004/06/01", 1, "D"})});
    ASSERT_TRUE(a.Load("Mix", ""));
    EXPECT_EQ(DateToStr(a.Test.Date), "2004/05/01");
    EXPECT_EQ(a.RecordBytes().at(20), 'B');

    MF::Write(DataFile("Gone.Z01"), MF::Header(k, "Gone"),
              {MF::Record(k, {"2004/03/01", 1, "A"}), MF::Record(k, {"2004/05/01", 1, "B"})});
    ASSERT_TRUE(a.Load("Gone", ""));
    EXPECT_EQ(+a.Test.Date, 0.0);
    EXPECT_EQ(a.RecordBytes(), QByteArray(R, 0));
    EXPECT_EQ(a.Header.Name.Str(), "Gone");

    // No file, or no name: nothing changes.
    a.Header.Name.Set("kept");
    EXPECT_FALSE(a.Load("Missing", ""));
    EXPECT_FALSE(a.Load("", "2004/03/01"));
    EXPECT_EQ(a.Header.Name.Str(), "kept");
}

TEST_F(AsfaltFileTest, LoadByDateTakesThatDayElseTheFilesLastRecord)
{
    const MaterialKind& k = Kind();
    MF::Write(DataFile("Mix.Z01"), MF::Header(k, "Mix"),
              {MF::Record(k, {"2004/03/01", 0, "A"}), MF::Record(k, {"2004/05/01", 0, "B"}),
               MF::Record(k, {"2004/06/01", 1, "C"})},
              QByteArray(100, 'x'));  // a torn record at the end is no record
    const struct {
        const char* date;
        char fill;
        int32_t flag;
    } cases[] = {
        {"2004/05/01", 'B', 0},
        {"2004/3/1", 'A', 0},
        // No live record of the day, also when a deleted one has it, or a
        // text that is no date: the last whole record, deleted or not.
        {"2004/06/01", 'C', 1},
        {"2004/07/01", 'C', 1},
        {"today", 'C', 1},
    };
    for (const auto& c : cases) {
        TAsfalt b;
        ASSERT_TRUE(b.Load("Mix", c.date)) << c.date;
        EXPECT_EQ(b.RecordBytes().at(20), c.fill) << c.date;
        EXPECT_EQ(+b.Test.Deleted, c.flag) << c.date;
        EXPECT_EQ(b.Header.Name.Str(), "Mix") << c.date;
    }

    // A file without records gives its header and leaves the test record.
    MF::Write(DataFile("Bare.Z01"), MF::Header(k, "Bare"), {});
    a.Test.Value.NewAsphalt[0].Set("kept");
    a.Test.Date = 38000;
    ASSERT_TRUE(a.Load("Bare", "2004/03/01"));
    EXPECT_EQ(a.Header.Name.Str(), "Bare");
    EXPECT_EQ(a.Test.Value.NewAsphalt[0].Str(), "kept");
    EXPECT_EQ(+a.Test.Date, 38000.0);
}

TEST_F(AsfaltFileTest, ListsNamesAndLiveDates)
{
    const MaterialKind& k = Kind();
    MF::Write(DataFile("A1.Z01"), MF::Header(k, "A1"),
              {MF::Record(k, {"2004/03/01", 0, "A"}), MF::Record(k, {"2004/02/01", 1, "B"}),
               MF::Record(k, {"2004/01/01", 0, "C"})},
              QByteArray(100, 0));  // a torn record at the end is no record
    MF::Write(DataFile("B2.z01"), MF::Header(k, "B2"), {MF::Record(k, {"2005/01/01", 1, "A"})});
    MF::Write(DataFile("C3.Z02"), QByteArray(251, 0), {});

    QStringList names;
    a.ListNames(names);
    EXPECT_EQ(names, QStringList({"A1", "B2"}));

    QStringList entries{"stale"};
    a.ListNameDates(entries);
    EXPECT_EQ(entries, QStringList({"A1:2004/03/01", "A1:2004/01/01"}));

    // Files chosen by their header.
    const auto onlyB2 = [](const char* header) { return header[1] == 'B'; };
    a.ListNames(names, onlyB2);
    EXPECT_EQ(names, QStringList{"B2"});
    a.ListNameDates(entries, onlyB2);
    EXPECT_TRUE(entries.isEmpty());

    QStringList dates{"kept"};
    a.ListDates("", dates);
    EXPECT_EQ(dates, QStringList{"kept"});
    a.ListDates("a1", dates);  // names are found without regard to case
    EXPECT_EQ(dates, QStringList({"2004/03/01", "2004/01/01"}));
    a.ListDates("NoSuch", dates);
    EXPECT_TRUE(dates.isEmpty());

    const LiveCount c = a.CountAsfalt("A1", 38047.0);  // 2004/03/01
    EXPECT_EQ(c.live, 2);
    EXPECT_TRUE(c.hasDate);
    EXPECT_FALSE(a.CountAsfalt("A1", 38018.0).hasDate);  // the deleted 2004/02/01
}

// Only plain files of the kind are materials: not a folder, a pipe, a
// broken link or a hidden file, whatever their names end in.
TEST_F(AsfaltFileTest, ListsThePlainFilesOfTheKindInNameOrder)
{
    const MaterialKind& k = Kind();
    for (const char* name : {"b.z01", "A1.Z01", "a!.Z01", ".hidden.Z01"})
        MF::Write(DataFile(name), MF::Header(k, "M"), {MF::Record(k, {"2004/03/01", 0, "A"})});
    ASSERT_TRUE(QDir(DataDir()).mkdir("folder.Z01"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(DataFile("pipe.Z01")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(DataFile("b.z01"), DataFile("link.Z01")));
    ASSERT_TRUE(QFile::link(DataFile("gone.Z01"), DataFile("broken.Z01")));

    QStringList names;
    a.ListNames(names);
    EXPECT_EQ(names, QStringList({"A1", "a!", "b", "link"}));
    QStringList entries;
    a.ListNameDates(entries);
    EXPECT_EQ(entries, QStringList({"A1:2004/03/01", "a!:2004/03/01", "b:2004/03/01", "link:2004/03/01"}));
}

TEST_F(AsfaltFileTest, ListsFollowEveryChangeOfAFile)
{
    const MaterialKind& k = Kind();
    MF::Write(DataFile("A1.Z01"), MF::Header(k, "A1"),
              {MF::Record(k, {"2004/03/01", 0, "A"}), MF::Record(k, {"2004/01/01", 0, "C"})});
    // Written long ago, so a listing may keep what it read of it.
    {
        QFile f(DataFile("A1.Z01"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    const auto onlyB = [](const char* header) { return header[1] == 'B'; };
    QStringList entries;
    for (int twice = 0; twice < 2; ++twice) {
        a.ListNameDates(entries);
        EXPECT_EQ(entries, QStringList({"A1:2004/03/01", "A1:2004/01/01"}));
        a.ListNameDates(entries, onlyB);
        EXPECT_TRUE(entries.isEmpty());
    }

    // A date flagged deleted leaves the file as long as it was.
    TAsfalt other;
    ASSERT_TRUE(other.Load("A1", "2004/01/01"));
    EXPECT_TRUE(other.Save("A1", "2004/01/01", 1));
    EXPECT_EQ(MF::ReadAll(DataFile("A1.Z01")).size(), H + 2 * R);
    a.ListNameDates(entries);
    EXPECT_EQ(entries, QStringList{"A1:2004/03/01"});

    // So does a new name in the header.
    other.Header.Name.Set("B1");
    ASSERT_TRUE(other.Save("A1", "2004/03/01", 0));
    a.ListNameDates(entries, onlyB);
    EXPECT_EQ(entries, QStringList{"A1:2004/03/01"});

    // And a file that comes or goes, whatever was listed before.
    MF::Write(DataFile("C1.Z01"), MF::Header(k, "C1"), {MF::Record(k, {"2004/05/01", 0, "A"})});
    a.ListNameDates(entries);
    EXPECT_EQ(entries, QStringList({"A1:2004/03/01", "C1:2004/05/01"}));
    ASSERT_TRUE(QFile::remove(DataFile("C1.Z01")));
    a.ListNameDates(entries);
    EXPECT_EQ(entries, QStringList{"A1:2004/03/01"});
}

TEST_F(AsfaltFileTest, NewDateGoesAfterTheLastWholeRecord)
{
    const MaterialKind& k = Kind();
    MF::Write(DataFile("Torn.Z01"), MF::Header(k, "Torn"), {MF::Record(k, {"2004/03/01", 0, "A"})},
              QByteArray(100, 'x'));
    a.Load("Torn", "");
    TryStrToDate("2004/04/01", a.Test.Date);
    ASSERT_TRUE(a.Save("Torn", "2004/04/01", 0));
    const QByteArray f = MF::ReadAll(DataFile("Torn.Z01"));
    EXPECT_EQ(f.size(), H + 2 * R);
    EXPECT_EQ(DateToStr(MF::DateAt(f, H + R)), "2004/04/01");
}

TEST_F(AsfaltFileTest, ADayIsOneRecordWhateverItsTime)
{
    // A record stamped at noon of 2004/04/05 (38082.5) is that day's record
    // for saving as it is for loading: a save replaces it, never hides behind it.
    const MaterialKind& k = Kind();
    QByteArray noon = MF::Record(k, {"2004/04/05", 0, "N"});
    const double atNoon = 38082.5;
    std::memcpy(noon.data(), &atNoon, sizeof atNoon);
    MF::Write(DataFile("Noon.Z01"), MF::Header(k, "Noon"), {noon, MF::Record(k, {"2004/05/01", 0, "M"})});

    EXPECT_TRUE(a.Count("Noon", 38082.0).hasDate);
    SaveBinder("Noon", "2004/04/05", "70");
    const QByteArray f = MF::ReadAll(DataFile("Noon.Z01"));
    ASSERT_EQ(f.size(), H + 2 * R);
    EXPECT_EQ(MF::DateAt(f, H), 38082.0);
    TAsfalt b;
    ASSERT_TRUE(b.Load("Noon", "2004/04/05"));
    EXPECT_EQ(b.Test.Value.NewAsphalt[0].Str(), "70");
}

TEST_F(AsfaltFileTest, LoadAndSaveKeepEveryByte)
{
    // Slack bytes after each text are whatever the original program's memory
    // held; they must survive a load and a save of the same date.
    const MaterialKind& k = Kind();
    QByteArray header = MF::Header(k, "Slack", '\x5a');
    header[99] = 3;
    std::memcpy(header.data() + 100, "ABC", 3);  // supplier without any flag
    header[99 + 4] = ':';                        // a colon in the slack is not part of the text
    MF::Write(DataFile("Slack.Z01"), header, {MF::Record(k, {"2004/03/01", 0, "\x03xyz"})});
    const QByteArray before = MF::ReadAll(DataFile("Slack.Z01"));

    ASSERT_TRUE(a.Load("Slack", "2004/03/01"));
    EXPECT_EQ(a.Header.Supplier.Str(), "ABC");
    EXPECT_FALSE(a.IsTypeHF());
    ASSERT_TRUE(a.Save("Slack", "2004/03/01", 0));
    QByteArray after = MF::ReadAll(DataFile("Slack.Z01"));
    // The only change is the ":" that now closes the supplier text.
    EXPECT_EQ(after[99], 4);
    after[99] = 3;
    EXPECT_EQ(after, before);
}

TEST_F(AsfaltFileTest, TypeFlagTravelsInsideTheSupplier)
{
    struct Case {
        QString supplier;
        bool hf;
        QByteArray stored;
        bool readBackHF;
    };
    const QByteArray thirty = QByteArray(30, 'S');
    const Case cases[] = {
        {"ABC", true, "ABC:HF", true},
        {"ABC", false, "ABC:", false},
        {QString::fromLatin1(thirty), true, thirty + ":H", false},
        {u"日本舗道"_s, true, Cp932::Encode(u"日本舗道"_s).bytes + ":HF", true},
    };
    for (const Case& c : cases) {
        a.Clear();
        a.Header.Supplier.Set(c.supplier);
        a.SetTypeHF(c.hf);
        ASSERT_TRUE(a.Save("Flag", "2004/04/05", 0));
        const QByteArray f = MF::ReadAll(DataFile("Flag.Z01"));
        EXPECT_EQ(f.mid(100, uchar(f[99])), c.stored) << c.supplier.toStdString();
        // The instance keeps the supplier alone.
        EXPECT_EQ(a.Header.Supplier.Str(), c.supplier);

        TAsfalt b;
        b.SetTypeHF(!c.readBackHF);
        ASSERT_TRUE(b.Load("Flag", "2004/04/05"));
        EXPECT_EQ(b.IsTypeHF(), c.readBackHF) << c.supplier.toStdString();
        EXPECT_EQ(b.Header.Supplier.Str(), c.supplier) << c.supplier.toStdString();
    }
    // Clear leaves the flag.
    a.SetTypeHF(true);
    a.Clear();
    EXPECT_TRUE(a.IsTypeHF());
}

TEST_F(AsfaltFileTest, NamesStayInsideTheDataFolder)
{
    QDir().mkpath(Root() + "/outside");
    const QString bad[] = {"../outside/x", "a/b", "..\\x", "a:b", ".."};
    for (const QString& name : bad) {
        MessageScript::Reset();
        EXPECT_FALSE(a.Save(name, "2004/04/05", 0)) << name.toStdString();
        EXPECT_FALSE(a.Load(name, "")) << name.toStdString();
        EXPECT_FALSE(a.Delete(name)) << name.toStdString();
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList(3, u"材料名には \\ / : の文字と \"..\" は使用できません"_s))
            << name.toStdString();
    }
    EXPECT_TRUE(QDir(Root() + "/outside").isEmpty());
    EXPECT_EQ(QDir(DataDir()).entryList(QDir::Files), QStringList());
}

TEST_F(AsfaltFileTest, CorruptFilesAndBadDatesLoseNothing)
{
    // A file cut inside its header.
    const QByteArray shortFile = MF::Header(Kind(), "Cut").left(200);
    MF::Write(DataFile("Cut.Z01"), shortFile, {});
    a.Header.Name.Set("before");
    EXPECT_THROW(a.Load("Cut", ""), EInOutError);
    EXPECT_EQ(a.Header.Name.Str(), "before");
    EXPECT_THROW(a.Save("Cut", "2004/04/05", 0), EInOutError);
    EXPECT_EQ(MF::ReadAll(DataFile("Cut.Z01")), shortFile);
    try {
        a.Load("Cut", "");
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.Message().contains("Cut.Z01"));
    }

    // A date that is no date writes nothing, not even the header.
    SaveBinder("StAs", "2004/04/05", "68");
    const QByteArray saved = File();
    a.Header.Origin.Set("changed");
    for (const QString& date : {QString(), QString("2004/13/01"), QString("abc")})
        EXPECT_THROW(a.Save("StAs", date, 0), EConvertError) << date.toStdString();
    EXPECT_EQ(File(), saved);
    EXPECT_THROW(a.Save("New", "", 0), EConvertError);
    EXPECT_FALSE(QFile::exists(DataFile("New.Z01")));

    // An empty name or an unknown mode does nothing.
    EXPECT_FALSE(a.Save("", "2004/04/05", 0));
    EXPECT_FALSE(a.Save("StAs", "2004/04/05", 2));
    EXPECT_EQ(File(), saved);
}

TEST_F(AsfaltFileTest, DeleteAsksFirst)
{
    SaveBinder("StAs", "2004/04/05", "68");
    MessageScript::Queue(mrNo);
    EXPECT_FALSE(a.Delete("stas"));
    EXPECT_TRUE(QFile::exists(DataFile("StAs.Z01")));
    MessageScript::Queue(mrYes);
    EXPECT_TRUE(a.Delete("stas"));
    EXPECT_FALSE(QFile::exists(DataFile("StAs.Z01")));
    EXPECT_EQ(MessageScript::ShownTexts().size(), 2);
    EXPECT_FALSE(a.Delete("stas"));  // no file: no question
    EXPECT_EQ(MessageScript::ShownTexts().size(), 2);
}

TEST_F(AsfaltFileTest, SavingAnExistingNameKeepsItsFileSpelling)
{
    SaveBinder("StAs", "2004/04/05", "68");
    SaveBinder("STAS", "2004/05/05", "70");
    EXPECT_EQ(QDir(DataDir()).entryList(QDir::Files), QStringList{"StAs.Z01"});
    EXPECT_EQ(File().size(), H + 2 * R);
}

}  // namespace
