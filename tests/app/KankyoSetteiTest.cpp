/*
 * Tests the environment settings file, which holds 27 named registry values in a fixed order as
 * CP932 lines ending in CR LF. The fixture writes known values, snapshots those 27 plus three
 * settings kept outside the file, and builds file bytes line by line. The cases check the export's
 * order and encoding, and that an import restores only the file's lines. They also check that
 * shorter and longer files are taken, and that a data folder this computer cannot use is refused
 * while the other values are still taken. Damaged input must throw EInOutError and change nothing.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QMap>

#include "app/KankyoSettei.h"
#include "foundation/Conv.h"
#include "foundation/DataFolder.h"
#include "platform/Cp932.h"
#include "platform/Errors.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {

// The file's lines, written out here so that a change of the program's order
// shows as a failure.
const char* const kFileOrder[27] = {
    "value1",
    "value2",
    "HaigoDataPath",
    "OpeningScreenPath",
    "KagamiLogoPath",
    "KaisituKetaCheck",
    "Prn_SbyFGrphHide",
    "Prn_HaigoVKetaFloat1",
    "MrsLineIsRag",
    "MrsLineIsRag2",
    "KagamiMonthHide",
    "LicName",
    "LicJigyosyo",
    "LicAddr1",
    "LicAddr2",
    "LicTel",
    "LicFax",
    "GraphColor",
    "GraphColorMrs",
    "GraphColorMrsRange",
    "FormKotuSentakuShow",
    "PMA_SaiyoMitudo",
    "GozaiDefUpdateSelect",
    "VerSionVisible",
    "MrsKyotsuhaniKeta",
    "MrsKyotsuhaniHyouji",
    "HinkanDataMRyudoIsHaigoPlantMRyudo",
};

// A value of the right kind for each line, distinct from every default.
const char* const kSample[27] = {
    "true",
    "3",
    "/data/haigo/",
    "/pic/open.jpg",
    "/pic/logo.jpg",
    "true",
    "true",
    "false",
    "true",
    "false",
    "FULLDATE",
    "株式会社ケルヴォラ舗装",
    "本社～工場",
    "東京都①",
    "二丁目",
    "03-0000-0000",
    "03-0000-0001",
    "255",
    "65280",
    "16711680",
    "false",
    "true",
    "1",
    "true",
    "false",
    "true",
    "true",
};

class KankyoSetteiTest : public TestEnv {
protected:
    // Reads every file setting plus three outside the file, so a test sees both whether the file's
    // values changed and whether anything else did.
    QMap<QString, QString> Snapshot() const
    {
        QMap<QString, QString> values;
        for (const char* name : kFileOrder)
            values[name] = ReadRegString(name);
        for (const char* name : {"RoundON", "KikakuPenWidth", "MrsDataUpdateSelect"})
            values[name] = ReadRegString(name);
        return values;
    }
    // The sample's values, its data folder one this computer can use.
    void WriteSample()
    {
        for (int i = 0; i < 27; ++i)
            WriteRegString(kFileOrder[i], QString::fromUtf8(kSample[i]));
        // The sample's folder need not exist here, so the test's data folder replaces it.
        WriteRegString("HaigoDataPath", WithTrailingSeparator(DataDir()));
    }
    static void WriteBytes(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        // On failure, ASSERT_TRUE returns from this helper only; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray Lines(const QStringList& lines)
    {
        QByteArray b;
        // Every line, the last one included, is encoded in CP932 and ends with CR LF, the form the
        // export must write.
        for (const QString& l : lines)
            b += Cp932::Encode(l).bytes + "\r\n";
        return b;
    }
};

TEST_F(KankyoSetteiTest, ExportWritesTheValuesInTheFileOrderAsCp932Lines)
{
    WriteSample();
    WriteRegString("VerSionVisible", "");  // absent values give empty lines
    ExportSettingsFile(DataFile("Kelvora.vmz"));
    QFile f(DataFile("Kelvora.vmz"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QStringList expected;
    for (int i = 0; i < 27; ++i)
        expected << (QLatin1String(kFileOrder[i]) == QLatin1String("VerSionVisible") ? QString()
                                                                                     : QString::fromUtf8(kSample[i]));
    // Index 2 is HaigoDataPath, which WriteSample set to the test's folder.
    expected[2] = WithTrailingSeparator(DataDir());  // the sample's data folder
    EXPECT_EQ(bytes, Lines(expected));
    EXPECT_TRUE(bytes.contains(QByteArray("\x87\x40")));  // ① in CP932
}

TEST_F(KankyoSetteiTest, ImportRestoresAnExportedFileAndLeavesTheOtherSettings)
{
    WriteSample();
    ExportSettingsFile(DataFile("s.vmz"));
    // Taken right after the export, so these are the values the file holds.
    const QMap<QString, QString> exported = Snapshot();
    for (const char* name : kFileOrder)
        WriteRegString(name, "changed");
    // Three settings outside the file get new values that the import must keep.
    WriteRegString("RoundON", "TRUE");
    WriteRegString("KikakuPenWidth", "2.5");
    WriteRegString("MrsDataUpdateSelect", "0");

    ImportSettingsFile(DataFile("s.vmz"));
    for (const char* name : kFileOrder)
        EXPECT_EQ(ReadRegString(name), exported[name]) << name;
    EXPECT_EQ(ReadRegString("RoundON"), "TRUE");
    EXPECT_EQ(ReadRegString("KikakuPenWidth"), "2.5");
    EXPECT_EQ(ReadRegString("MrsDataUpdateSelect"), "0");
}

TEST_F(KankyoSetteiTest, AShorterFileOfAnOlderVersionSetsOnlyItsLines)
{
    WriteSample();
    const QMap<QString, QString> before = Snapshot();
    // Eleven lines: the import sets the first eleven names and leaves the other sixteen as they
    // were.
    const QStringList eleven = {
        "false", "0", WithTrailingSeparator(DataDir()), "", "", "false", "false", "true", "false", "true", "true"};
    WriteBytes(DataFile("old.vmz"), Lines(eleven));
    ImportSettingsFile(DataFile("old.vmz"));
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(ReadRegString(kFileOrder[i]), i < 11 ? eleven[i] : before[kFileOrder[i]]) << kFileOrder[i];

    // Lines beyond the 27th are not settings.
    QStringList longer;
    for (int i = 0; i < 27; ++i)
        longer << QString::fromUtf8(kSample[i]);
    // Twenty-nine lines: the import must accept the file and ignore the two extra lines.
    longer << "extra"
           << "lines";
    WriteBytes(DataFile("long.vmz"), Lines(longer));
    ImportSettingsFile(DataFile("long.vmz"));
    EXPECT_EQ(ReadRegString("HinkanDataMRyudoIsHaigoPlantMRyudo"), "true");
}

// A data folder of another computer would move the data out of reach at the
// next start: it is not taken, and the caller is told which; the other
// values are.
TEST_F(KankyoSetteiTest, ADataFolderThisComputerCannotUseIsNotTaken)
{
    WriteSample();
    const QString current = ReadRegString("HaigoDataPath");
    QStringList lines;
    for (int i = 0; i < 27; ++i)
        lines << QString::fromUtf8(kSample[i]);
    // A Windows path, a folder that does not exist and an empty line are each refused, and the
    // import returns the refused text.
    for (const QString& foreign : {u"C:\\配合データ\\"_s, u"/no/such/folder/"_s, u""_s}) {
        lines[2] = foreign;
        // OpeningScreenPath changes with each case, so the check below proves that the other
        // values were still taken.
        lines[3] = u"/pic/"_s + foreign;
        WriteBytes(DataFile("foreign.vmz"), Lines(lines));
        EXPECT_EQ(ImportSettingsFile(DataFile("foreign.vmz")), std::optional<QString>(foreign));
        EXPECT_EQ(ReadRegString("HaigoDataPath"), current);
        EXPECT_EQ(ReadRegString("OpeningScreenPath"), lines[3]);
    }
    // One it can use is taken.
    const QString other = WithTrailingSeparator(DataFile("other"));
    // The folder must exist for the import to take it.
    ASSERT_TRUE(QDir().mkpath(other));
    lines[2] = other;
    WriteBytes(DataFile("other.vmz"), Lines(lines));
    EXPECT_EQ(ImportSettingsFile(DataFile("other.vmz")), std::nullopt);
    EXPECT_EQ(ReadRegString("HaigoDataPath"), other);
}

TEST_F(KankyoSetteiTest, DamagedOrForeignFilesAreRefusedAndChangeNothing)
{
    WriteSample();
    const QMap<QString, QString> before = Snapshot();
    QStringList good;
    for (int i = 0; i < 27; ++i)
        good << "";
    // Twenty-seven empty lines, used for the blank file at the end and as the base for the bad
    // cases.
    const QByteArray full = Lines(good);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Each bad file changes one line of the blank file: index 0 is value1, 17 is GraphColor and 10
    // is KagamiMonthHide.
    QStringList badFlag = good;
    badFlag[0] = "yes";
    QStringList badColour = good;
    badColour[17] = "yellow";
    QStringList badMonth = good;
    badMonth[10] = "month";
    // The binary case is built with an explicit length so its NUL bytes are kept; the cut-off case
    // ends partway through a line.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"cut off in a line", Lines({"true", "1", "/data/"}) + "/pic/op"},
        {"binary", QByteArray("true\r\n1\r\n\0\0\0\r\n", 13)},
        {"not CP932", QByteArray("true\r\n1\r\n\x81\x20x\r\n")},
        {"a word where a switch belongs", Lines(badFlag)},
        {"a name where a colour belongs", Lines(badColour)},
        {"an unknown month switch", Lines(badMonth)},
        {"some other text file", QByteArray("# notes\r\nremember the milk\r\n")},
    };
    // Each case must throw EInOutError and leave all thirty settings unchanged, so a refused file
    // writes nothing at all.
    for (const Case& c : cases) {
        WriteBytes(DataFile("bad.vmz"), c.bytes);
        EXPECT_THROW(ImportSettingsFile(DataFile("bad.vmz")), EInOutError) << c.what;
        EXPECT_EQ(Snapshot(), before) << c.what;
    }
    // A file that does not exist is refused the same way.
    EXPECT_THROW(ImportSettingsFile(DataFile("missing.vmz")), EInOutError);
    // A full file of empty lines is a valid file that empties the values.
    WriteBytes(DataFile("blank.vmz"), full);
    ImportSettingsFile(DataFile("blank.vmz"));
    EXPECT_EQ(ReadRegString("LicName"), "");
}

TEST_F(KankyoSetteiTest, ExportToAFolderThatCannotBeWrittenReportsTheFile)
{
    try {
        // The folder does not exist, so the export must fail, and its message must name the file.
        ExportSettingsFile(DataFile("no/such/folder/s.vmz"));
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.Message().contains("s.vmz"));
    }
}

TEST_F(KankyoSetteiTest, EverySettingOfTheFileIsInTheDialogsTable)
{
    // Names are compared without regard to case, so each file line must have an entry in
    // KankyoSettings.
    for (const char* name : kFileOrder) {
        bool found = false;
        for (const SettingItem& item : KankyoSettings())
            found = found || QString(name).compare(item.name, Qt::CaseInsensitive) == 0;
        EXPECT_TRUE(found) << name;
    }
    // The program's file order must also have exactly 27 entries.
    EXPECT_EQ(SettingsFileOrder().size(), 27);
}

}  // namespace
