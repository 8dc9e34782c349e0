#include <gtest/gtest.h>
#include <QDir>
#include <functional>

#include "data/Asfalt.h"
#include "data/Gozai.h"
#include "data/KaishitsuSeijo.h"
#include "platform/MessageDlg.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {

class BadNameTest : public TestEnv {};

// A name the records cannot hold (no CP932 form), the current folder and a
// name with NUL are refused by every save with the program's bad-name
// message before anything is written; a record keeps its names.
TEST_F(BadNameTest, BadNamesAreRefusedBeforeAnythingIsWritten)
{
    struct Name {
        QString name;
        QString note;  // what the message adds about the characters
    };
    const Name names[] = {
        {u"x😀"_s, u"\n名前に使えない文字があります：😀"_s},
        {".", QString()},
        {QString::fromLatin1("a\0b", 3), QString()},
    };
    TGozai gozai;
    GozaiBuilder::BuildKnownRecord(gozai.Data, "mix", 1);
    const QByteArray record = GozaiBuilder::Bytes(gozai.Data);
    TAsfalt binder;
    binder.Header.Name.Set("binder");
    const QByteArray header = binder.HeaderBytes();
    TKaishitsuSeijo set;
    struct Saver {
        const char* what;
        std::function<bool(const QString&)> save;
        QString message;
    };
    const Saver savers[] = {
        {"mixture", [&](const QString& n) { return gozai.Save(n); }, BadMixtureNameMessage()},
        {"mixture save as", [&](const QString& n) { return gozai.SaveAs(n); }, BadMixtureNameMessage()},
        {"material", [&](const QString& n) { return binder.Save(n, "2004/04/05", 0); }, MaterialMessages::BadName()},
        {"property set", [&](const QString& n) { return set.Save(n); }, TKaishitsuSeijo::BadNameMessage()},
    };
    for (const Saver& s : savers) {
        for (const Name& n : names) {
            SCOPED_TRACE(std::string(s.what) + " " + n.name.toStdString());
            MessageScript::Reset();
            EXPECT_FALSE(s.save(n.name));
            EXPECT_EQ(MessageScript::ShownTexts(), QStringList(s.message + n.note));
        }
    }
    EXPECT_EQ(QDir(DataDir()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(GozaiBuilder::Bytes(gozai.Data), record);
    EXPECT_EQ(binder.HeaderBytes(), header);
}

}  // namespace
