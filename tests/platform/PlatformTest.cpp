#include <gtest/gtest.h>

#include <iconv.h>
#include <sys/stat.h>
#include <QFile>
#include <QSettings>

#include "platform/Cp932.h"
#include "platform/MessageDlg.h"
#include "platform/Registry.h"
#include "platform/ShortString.h"
#include "tests/support/TestEnv.h"

using namespace Registry;

class RegistryTest : public TestEnv {};

TEST_F(RegistryTest, NamesCompareWithoutCase)
{
    Write(kVelmontKey, "HaigoDataPath", "/x/y");
    EXPECT_EQ(Read(kVelmontKey, "Haigodatapath"), "/x/y");
    Write(kVelmontKey, "HAIGODATAPATH", "/z");
    EXPECT_EQ(Read(kVelmontKey, "HaigoDataPath"), "/z");
    int matches = 0;
    for (const QString& n : ValueNames(kVelmontKey))
        matches += n.compare("haigodatapath", Qt::CaseInsensitive) == 0;
    EXPECT_EQ(matches, 1);
}

TEST_F(RegistryTest, AbsentValueIsEmptyAndCreatesKey)
{
    EXPECT_EQ(Read(kDeveloperKey, "Zadidur"), QString());
    EXPECT_TRUE(QFile::exists(KeyFile(kDeveloperKey)) || QDir(SettingsDir()).exists());
    EXPECT_FALSE(Exists(kDeveloperKey, "Zadidur"));
}

// The store keeps its values in memory, but every write is in the file at
// once for other programs and the next start, and a write keeps what another
// program wrote to the file meanwhile.
TEST_F(RegistryTest, WritesGoToTheFileAtOnceAndKeepOtherProgramsValues)
{
    EXPECT_EQ(Read(kVelmontKey, "RoundON"), QString());
    Write(kVelmontKey, "RoundON", "TRUE");
    {
        QSettings file(KeyFile(kVelmontKey), QSettings::IniFormat);
        EXPECT_EQ(file.value("RoundON").toString(), "TRUE");
        file.setValue("WrittenElsewhere", "1");
    }
    Write(kVelmontKey, "roundon", "FALSE");
    QSettings file(KeyFile(kVelmontKey), QSettings::IniFormat);
    EXPECT_EQ(file.value("RoundON").toString(), "FALSE");
    EXPECT_EQ(file.value("WrittenElsewhere").toString(), "1");
    EXPECT_EQ(Read(kVelmontKey, "writtenelsewhere"), "1");
    Remove(kVelmontKey, "ROUNDON");
    file.sync();
    EXPECT_FALSE(file.contains("RoundON"));
    EXPECT_FALSE(Exists(kVelmontKey, "RoundON"));
}

TEST_F(RegistryTest, KeepsJapaneseAndSeparators)
{
    const QString v = QString::fromUtf8("株式会社 テスト, 舗装=1");
    Write(kVelmontKey, "Organisation", v);
    EXPECT_EQ(Read(kVelmontKey, "organisation"), v);
}

// Several values in one write: each lands in the file under the spelling
// the file already has, the others' values kept.
TEST_F(RegistryTest, SeveralValuesGoToTheFileInOneWrite)
{
    Write(kVelmontKey, "Juryo3", "50_80");
    {
        QSettings file(KeyFile(kVelmontKey), QSettings::IniFormat);
        file.setValue("WrittenElsewhere", "1");
    }
    Write(kVelmontKey, {{"JURYO3", "60_90"}, {"Juryo4", "500_550"}, {"juryo4", "700_800"}});
    QSettings file(KeyFile(kVelmontKey), QSettings::IniFormat);
    EXPECT_EQ(file.value("Juryo3").toString(), "60_90");
    EXPECT_EQ(file.value("Juryo4").toString(), "700_800");
    EXPECT_FALSE(file.contains("JURYO3"));
    EXPECT_FALSE(file.contains("juryo4"));
    EXPECT_EQ(file.value("WrittenElsewhere").toString(), "1");
    EXPECT_EQ(Read(kVelmontKey, "juryo3"), "60_90");
    EXPECT_EQ(Read(kVelmontKey, "JURYO4"), "700_800");
}

// A write of what the file holds already (another program's value
// included) leaves the file as it is: nothing to write, nothing to sync.
TEST_F(RegistryTest, AWriteOfTheStoredValuesLeavesTheFileAlone)
{
    auto inode = [] {
        struct stat st {};
        return ::stat(QFile::encodeName(KeyFile(kVelmontKey)).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    Write(kVelmontKey, "RoundON", "TRUE");
    {
        QSettings file(KeyFile(kVelmontKey), QSettings::IniFormat);
        file.setValue("Juryo3", "50_80");
    }
    const ino_t before = inode();
    EXPECT_EQ(Read(kVelmontKey, "Juryo3"), "");  // not read again yet
    Write(kVelmontKey, {{"ROUNDON", "TRUE"}, {"juryo3", "50_80"}});
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(Read(kVelmontKey, "Juryo3"), "50_80");
    Write(kVelmontKey, "Juryo3", "60_90");
    EXPECT_NE(inode(), before);
    QSettings file(KeyFile(kVelmontKey), QSettings::IniFormat);
    EXPECT_EQ(file.value("Juryo3").toString(), "60_90");
    EXPECT_EQ(file.value("RoundON").toString(), "TRUE");
}

TEST(Cp932Test, EncodesAsWindowsDoes)
{
    struct Case {
        const char* utf8;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"～", QByteArray("\x81\x60", 2)}, {"①", QByteArray("\x87\x40", 2)}, {"㎜", QByteArray("\x87\x6f", 2)},
        {"－", QByteArray("\x81\x7c", 2)}, {"ｱ", QByteArray("\xb1", 1)},     {"μ", QByteArray("\x83\xca", 2)},
        {"A1", QByteArray("A1")},
    };
    for (const Case& c : cases) {
        const QString s = QString::fromUtf8(c.utf8);
        const Cp932::Encoded e = Cp932::Encode(s);
        EXPECT_TRUE(e.ok) << c.utf8;
        EXPECT_EQ(e.bytes.toHex(), c.bytes.toHex()) << c.utf8;
        EXPECT_EQ(Cp932::Decode(c.bytes), s) << c.utf8;
    }
}

TEST(Cp932Test, ReportsUnencodableAndToleratesDanglingLead)
{
    const Cp932::Encoded e = Cp932::Encode(QString::fromUtf8("a😀b"));
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.bytes, QByteArray("a?b"));
    EXPECT_EQ(Cp932::Decode(QByteArray("ab\x82", 3)), QString("ab"));
}

// The system's CP932 converter, asked one character at a time.
class SystemCp932 {
public:
    SystemCp932() : from_(iconv_open("UTF-32LE", "CP932")), to_(iconv_open("CP932", "UTF-32LE")) {}
    ~SystemCp932()
    {
        iconv_close(from_);
        iconv_close(to_);
    }
    // The one character the bytes stand for; U+FFFD when they are not one
    // valid character.
    char32_t Decode(QByteArray bytes)
    {
        char32_t out[4] = {};
        char* ip = bytes.data();
        char* op = reinterpret_cast<char*>(out);
        size_t il = size_t(bytes.size()), ol = sizeof out;
        iconv(from_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(from_, &ip, &il, &op, &ol) == size_t(-1) || il != 0 || ol != sizeof out - 4 || out[0] == 0)
            return QChar::ReplacementCharacter;
        return out[0];
    }
    // The bytes of one character; empty when it has none.
    QByteArray Encode(char32_t cp)
    {
        char out[8];
        char* ip = reinterpret_cast<char*>(&cp);
        char* op = out;
        size_t il = 4, ol = sizeof out;
        iconv(to_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(to_, &ip, &il, &op, &ol) == size_t(-1) || il != 0)
            return {};
        return QByteArray(out, qsizetype(sizeof out - ol));
    }

private:
    iconv_t from_, to_;
};

// Every byte, every byte pair and every character of the basic plane
// converts as the system converter says, so no faster path can drift.
TEST(Cp932Test, EveryCharacterConvertsAsTheSystemConverter)
{
    SystemCp932 sys;
    for (int b = 0; b < 256; ++b) {
        if (Cp932::IsLeadByte(uchar(b)))
            continue;
        const QByteArray byte(1, char(b));
        const char32_t expected = b == 0 ? U'\0' : sys.Decode(byte);
        ASSERT_EQ(Cp932::Decode(byte), QString::fromUcs4(&expected, 1)) << "byte " << b;
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!Cp932::IsLeadByte(uchar(lead)))
            continue;
        // All 256 pairs of the lead byte in one text: a lead byte always
        // takes the next byte with it, valid or not.
        QByteArray pairs;
        QString expected;
        for (int trail = 0; trail < 256; ++trail) {
            const QByteArray two = QByteArray(1, char(lead)) + char(trail);
            pairs += two;
            const char32_t cp = sys.Decode(two);
            expected += QString::fromUcs4(&cp, 1);
        }
        ASSERT_EQ(Cp932::Decode(pairs), expected) << "lead " << lead;
    }
    for (char32_t cp = 1; cp <= 0xFFFF; ++cp) {
        if (QChar::isSurrogate(cp))
            continue;
        const QByteArray bytes = sys.Encode(cp);
        const Cp932::Encoded e = Cp932::Encode(QString(QChar(char16_t(cp))));
        ASSERT_EQ(e.ok, !bytes.isEmpty()) << "U+" << std::hex << uint32_t(cp);
        ASSERT_EQ(e.bytes, bytes.isEmpty() ? QByteArray("?") : bytes) << "U+" << std::hex << uint32_t(cp);
    }
}

TEST(Cp932Test, TextsKeepTheirShapeAroundInvalidAndCutCharacters)
{
    struct DecodeCase {
        QByteArray bytes;
        const char* utf8;
    };
    const DecodeCase decodes[] = {
        {QByteArray("\x81\x60\x87\x40\x87\x6f\x81\x7c", 8), "～①㎜－"},
        {QByteArray("a\x80"
                    "b",
                    3),
         "a\uFFFDb"},  // a byte that is no character
        {QByteArray("\x81\x20"
                    "5",
                    3),
         "\uFFFD5"},  // an invalid pair takes its second byte
        {QByteArray("1\x00"
                    "2",
                    3),
         nullptr},                              // a zero byte stays a character
        {QByteArray("\x88\x9f\x88", 3), "亜"},  // a lead byte cut at the end is dropped
    };
    for (const DecodeCase& c : decodes) {
        const QString expected = c.utf8 ? QString::fromUtf8(c.utf8) : QString(QStringLiteral("1")) + QChar(0) + u'2';
        EXPECT_EQ(Cp932::Decode(c.bytes), expected) << c.bytes.toHex().constData();
    }

    // Beyond the basic plane, a lone surrogate, a cut at a character boundary.
    Cp932::Encoded e = Cp932::Encode(QString::fromUtf8("a😀b") + QChar(0xD800) + u'c');
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.bytes, QByteArray("a?b?c"));
    EXPECT_EQ(e.unencodable, QString::fromUtf8("😀\uFFFD"));
    e = Cp932::Encode(QString::fromUtf8("～①㎜"), 5);
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.bytes, QByteArray("\x81\x60\x87\x40", 4));
}

TEST(ShortStringTest, CutsAtCharacterBoundaryAndKeepsSlack)
{
    ShortString<32> s;
    std::memset(&s, 0x55, sizeof s);
    // 31 single bytes and then a double-byte character: the 32nd byte would be a lead byte.
    const QString text = QString(31, 'x') + QString::fromUtf8("配");
    s.Set(text);
    EXPECT_EQ(s.len, 31);
    EXPECT_EQ(s.Str(), QString(31, 'x'));
    EXPECT_EQ(uchar(s.data[31]), 0x55);

    ShortString<8> t;
    std::memset(&t, 0x77, sizeof t);
    t.Set("ab");
    EXPECT_EQ(t.Str(), "ab");
    EXPECT_EQ(uchar(t.data[2]), 0x77);  // the bytes after the text stay as they were
    t.len = 200;                        // a corrupt length never reads past the field
    EXPECT_EQ(t.Length(), 8);
}

TEST(MessageScriptTest, AnswersInOrderAndRecordsUnanswered)
{
    MessageScript::Enable();
    MessageScript::Reset();
    MessageScript::Queue(mrYes);
    EXPECT_TRUE(AskYesNo("q1"));
    EXPECT_FALSE(AskYesNo("q2"));  // no answer queued: the safe default
    EXPECT_EQ(MessageScript::Unanswered(), 1);
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList({"q1", "q2"}));
}

// Within one scope a notice is told once with its beep; questions, other
// texts and everything after the scope are told as always. While paused for
// the user's own work every notice is shown, and the last one counts as told.
TEST(MessageScriptTest, AScopeTellsEachNoticeOnce)
{
    MessageScript::Enable();
    MessageScript::Reset();
    {
        WarnOnceScope outer;
        MessageBeep();
        ShowWarning("full");
        {
            WarnOnceScope inner;
            MessageBeep();
            ShowWarning("full");
            ShowWarning("other");
        }
        MessageBeep();
        ShowWarning("full");
        EXPECT_FALSE(AskYesNo("again?"));
        EXPECT_FALSE(AskYesNo("again?"));
        {
            WarnOncePause pause;
            ShowWarning("full");
            ShowWarning("typed");
            ShowWarning("typed");
        }
        ShowWarning("typed");
        MessageBeep();
    }
    ShowWarning("full");
    EXPECT_EQ(MessageScript::ShownTexts(),
              QStringList({"full", "other", "again?", "again?", "full", "typed", "typed", "full"}));
    // The first notice's beep and the one with nothing after it.
    EXPECT_EQ(MessageScript::Beeps(), 2);
}
