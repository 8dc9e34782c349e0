#include <gtest/gtest.h>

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
