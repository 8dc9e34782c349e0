#include <gtest/gtest.h>
#include <QDir>
#include <QMap>
#include <functional>

#include "data/Asfalt.h"
#include "data/Gozai.h"
#include "data/KaishitsuSeijo.h"
#include "data/Plant.h"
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

// A name longer than its field is refused with a message that says the
// limit, before anything is written: cut to fit, it would be the name of the
// mixture, material or plant that already has that cut name, and the save
// would replace it.
TEST_F(BadNameTest, NamesLongerThanTheirFieldAreRefusedNotCut)
{
    const QString full = u"密粒度アスファルト混合物（１３）改質Ⅱ型再"_s;
    ASSERT_EQ(full.size(), 21);
    const QString cut = full.left(16);  // 32 bytes: what the field would keep
    TGozai gozai;
    GozaiBuilder::BuildKnownRecord(gozai.Data, cut, 1);
    ASSERT_TRUE(gozai.Save(cut));
    TAsfalt binder;
    binder.Header.Name.Set(cut);
    ASSERT_TRUE(binder.Save(cut, "2004/04/05", 0));
    TPlant plant;
    plant.Clear();
    ASSERT_TRUE(plant.Save(cut));
    TKaishitsuSeijo set;
    QMap<QString, QByteArray> files;
    for (const QString& f : QDir(DataDir()).entryList(QDir::Files))
        files[f] = GozaiBuilder::ReadFile(DataFile(f));
    const QByteArray record = GozaiBuilder::Bytes(gozai.Data);

    struct Saver {
        const char* what;
        std::function<bool()> save;
        QString message;
    };
    const QString words = u"は全角16文字（半角32文字）までにして下さい。"_s;
    const Saver savers[] = {
        {"mixture", [&] { return gozai.Save(full); }, u"混合物名「%1」は長すぎます。\r混合物名"_s.arg(full) + words},
        {"mixture save as", [&] { return gozai.SaveAs(full); },
         u"混合物名「%1」は長すぎます。\r混合物名"_s.arg(full) + words},
        {"material", [&] { return binder.Save(full, "2004/04/05", 0); },
         u"材料名「%1」は長すぎます。\r材料名"_s.arg(full) + words},
        {"plant", [&] { return plant.Save(full); }, u"プラント名「%1」は長すぎます。\rプラント名"_s.arg(full) + words},
        // A property set's name is kept by the mixture in 16 bytes.
        {"property set", [&] { return set.Save(u"改質Ⅱ型性状値表１"_s); },
         u"データ名「改質Ⅱ型性状値表１」は長すぎます。\rデータ名は全角8文字（半角16文字）までにして下さい。"_s},
    };
    for (const Saver& s : savers) {
        SCOPED_TRACE(s.what);
        MessageScript::Reset();
        EXPECT_FALSE(s.save());
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList(s.message));
    }
    QMap<QString, QByteArray> after;
    for (const QString& f : QDir(DataDir()).entryList(QDir::Files))
        after[f] = GozaiBuilder::ReadFile(DataFile(f));
    EXPECT_EQ(after, files);
    EXPECT_EQ(GozaiBuilder::Bytes(gozai.Data), record);
    // Nor is the longer name taken for the plant of the cut name.
    EXPECT_FALSE(plant.Load(full));
}

}  // namespace
