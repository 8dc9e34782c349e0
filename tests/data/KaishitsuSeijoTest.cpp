/*
 * Tests TKaishitsuSeijo, which holds thirty text slots and loads and saves them as "<name>.KSei",
 * one CP932 line per slot. Measured fills slots 0 to 14 and Standard fills slots 15 to 29.
 * WriteRaw puts exact bytes in the data folder so that line ends and encodings can be varied.
 * Results are read back through Slot(k), the named arrays or the raw file.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include "data/KaishitsuSeijo.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "tests/support/MaterialFixture.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {

class KaishitsuSeijoTest : public TestEnv {
protected:
    void WriteRaw(const QString& fileName, const QByteArray& bytes)
    {
        // Writes the bytes as given, with none of the line handling Save applies.
        QFile f(DataFile(fileName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // "v1", "v2", ... one per line, with the given line end.
    static QByteArray Numbered(int lines, const QByteArray& end)
    {
        QByteArray text;
        for (int k = 1; k <= lines; ++k)
            text += "v" + QByteArray::number(k) + end;
        return text;
    }
};

TEST_F(KaishitsuSeijoTest, LinesFillTheSlotsInOrder)
{
    struct Case {
        const char* what;
        QByteArray text;
        int filled;
    };
    // Lines past thirty are dropped, ends of LF only, CR only and CRLF all split lines, and a last
    // line without an end still counts.
    const Case cases[] = {
        {"12 CRLF lines", Numbered(12, "\r\n"), 12},
        {"40 CRLF lines", Numbered(40, "\r\n"), 30},
        {"30 LF lines", Numbered(30, "\n"), 30},
        {"30 CR lines", Numbered(30, "\r"), 30},
        {"last line without end", Numbered(4, "\r\n") + "v5", 5},
    };
    for (const Case& c : cases) {
        WriteRaw("Set.KSei", c.text);
        TKaishitsuSeijo s;
        ASSERT_TRUE(s.Load("Set")) << c.what;
        for (int k = 0; k < TKaishitsuSeijo::kLines; ++k) {
            // A fresh object's slots that the file does not reach stay empty.
            const QString expected = k < c.filled ? "v" + QString::number(k + 1) : QString();
            EXPECT_EQ(s.Slot(k).Str(), expected) << c.what << " slot " << k;
        }
        EXPECT_EQ(s.Measured[0].Str(), "v1");
        if (c.filled == 30) {
            // The thirtieth line lands in Standard[14], the last slot.
            EXPECT_EQ(s.Standard[14].Str(), "v30") << c.what;
        }
    }

    // Mixed line ends; an empty line is an empty value, not a missing one.
    WriteRaw("Mixed.KSei", "a\r\rb\nc\r\nd");
    TKaishitsuSeijo m;
    for (int k = 0; k < TKaishitsuSeijo::kLines; ++k)
        m.Slot(k).Set("old");
    ASSERT_TRUE(m.Load("mixed"));  // found without regard to case
    const QStringList expected = {"a", "", "b", "c", "d", "old"};
    for (int k = 0; k < expected.size(); ++k)
        EXPECT_EQ(m.Slot(k).Str(), expected[k]) << k;
}

TEST_F(KaishitsuSeijoTest, SavesThirtyCrLfLinesInCp932)
{
    TKaishitsuSeijo empty;
    ASSERT_TRUE(empty.Save("Empty"));
    // An empty object still writes 30 CRLF lines, 60 bytes.
    EXPECT_EQ(MaterialFixture::ReadAll(DataFile("Empty.KSei")), QByteArray("\r\n").repeated(30));

    TKaishitsuSeijo s;
    s.Measured[0].Set("58");
    s.Measured[11].Set(u"１２．５"_s);
    s.Standard[0].Set("40_60");
    // Longer than 16 bytes: cut at a character boundary (8 x 2 bytes = 16).
    s.Standard[14].Set(u"あいうえおかきくけこ"_s);
    ASSERT_TRUE(s.Save(u"改質Ⅱ型"_s));
    const QByteArray file = MaterialFixture::ReadAll(DataFile(u"改質Ⅱ型.KSei"_s));
    // Splitting on '\n' gives 31 pieces: thirty lines that keep their '\r', plus the empty piece
    // after the last '\n'.
    const QList<QByteArray> lines = file.split('\n');
    ASSERT_EQ(lines.size(), 31);
    EXPECT_TRUE(lines[30].isEmpty());
    EXPECT_EQ(lines[0], "58\r");
    EXPECT_EQ(lines[11], Cp932::Encode(u"１２．５"_s).bytes + "\r");
    EXPECT_EQ(lines[15], "40_60\r");
    EXPECT_EQ(lines[29], Cp932::Encode(u"あいうえおかきく"_s).bytes + "\r");

    TKaishitsuSeijo back;
    ASSERT_TRUE(back.Load(u"改質Ⅱ型"_s));
    EXPECT_EQ(back.Measured[11].Str(), u"１２．５"_s);
    EXPECT_EQ(back.Standard[0].Str(), "40_60");
    EXPECT_EQ(back.Standard[14].Str(), u"あいうえおかきく"_s);

    // Saving again replaces the file, keeping the spelling of its name.
    back.Clear();
    ASSERT_TRUE(back.Save(u"改質Ⅱ型"_s));
    EXPECT_EQ(MaterialFixture::ReadAll(DataFile(u"改質Ⅱ型.KSei"_s)), QByteArray("\r\n").repeated(30));
}

TEST_F(KaishitsuSeijoTest, NoNameOrNoFileChangesNothing)
{
    TKaishitsuSeijo s;
    s.Measured[3].Set("kept");
    // An empty name or a missing file returns false with no message and no change to the slots.
    EXPECT_FALSE(s.Load(""));
    EXPECT_FALSE(s.Load("Missing"));
    EXPECT_EQ(s.Measured[3].Str(), "kept");
    EXPECT_FALSE(s.Save(""));
    EXPECT_FALSE(TKaishitsuSeijo::Delete("Missing"));
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    EXPECT_TRUE(QDir(DataDir()).entryList(QDir::Files).isEmpty());

    // Names stay inside the data folder.
    QDir().mkpath(Root() + "/outside");
    MaterialFixture::Write(Root() + "/outside/x.KSei", "secret\r\n", {});
    // Each call with a path-like name shows BadNameMessage once, three per name, and touches no
    // file inside or outside the folder.
    for (const QString& name : {QString("../outside/x"), QString("a/b"), QString("..\\x")}) {
        MessageScript::Reset();
        EXPECT_FALSE(s.Save(name));
        EXPECT_FALSE(s.Load(name));
        EXPECT_FALSE(TKaishitsuSeijo::Delete(name));
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList(3, TKaishitsuSeijo::BadNameMessage())) << name.toStdString();
    }
    EXPECT_EQ(s.Measured[3].Str(), "kept");
    EXPECT_EQ(QDir(Root() + "/outside").entryList(QDir::Files), QStringList{"x.KSei"});
    EXPECT_TRUE(QDir(DataDir()).entryList(QDir::Files).isEmpty());
}

TEST_F(KaishitsuSeijoTest, ListsAndDeletes)
{
    WriteRaw("B.KSei", "");
    WriteRaw("a.ksei", "");
    WriteRaw("C.Z02", "");
    WriteRaw(".KSei", "");
    QStringList names{"stale"};
    // ListNames replaces what the list held, matches the extension in any case, skips ".KSei" with
    // its empty stem, and puts "B" before "a".
    TKaishitsuSeijo::ListNames(names);
    EXPECT_EQ(names, QStringList({"B", "a"}));

    MessageScript::Queue(mrNo);
    // Delete asks first and finds "B.KSei" from "b"; answered No, the file stays.
    EXPECT_FALSE(TKaishitsuSeijo::Delete("b"));
    EXPECT_TRUE(QFile::exists(DataFile("B.KSei")));
    MessageScript::Queue(mrYes);
    EXPECT_TRUE(TKaishitsuSeijo::Delete("b"));
    EXPECT_FALSE(QFile::exists(DataFile("B.KSei")));
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList(2, u"本当に削除しますか？"_s));
}

TEST_F(KaishitsuSeijoTest, AFileThatCannotBeWrittenIsReported)
{
    // A folder in the way of the file: it can be neither written nor read.
    QDir().mkpath(DataFile("Blocked.KSei"));
    TKaishitsuSeijo s;
    s.Measured[0].Set("1");
    try {
        s.Save("Blocked");
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        // The error message includes the file's name.
        EXPECT_TRUE(e.Message().contains("Blocked.KSei")) << e.Message().toStdString();
    }
    // Reading the folder gives false instead of throwing, and the slot keeps its value.
    EXPECT_FALSE(s.Load("Blocked"));
    EXPECT_EQ(s.Measured[0].Str(), "1");
}

}  // namespace
