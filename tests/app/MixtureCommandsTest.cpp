#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <cstring>

#include "app/KankyoSettei.h"
#include "app/MixtureCommands.h"
#include "data/Convert.h"
#include "data/Gozai.h"
#include "foundation/Conv.h"
#include "platform/Cp932.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "platform/Registry.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

using namespace GozaiBuilder;

class MixtureCommandsTest : public TestEnv {
protected:
    QString GozFile(const QString& name) const { return DataFile(name + ".Goz"); }
};

TEST_F(MixtureCommandsTest, CaptionCutsPlantPartTo40Bytes)
{
    EXPECT_EQ(MixtureCaption(u"第一プラント"_s, u"密粒13"_s), u"総括表：第一プラント:密粒13.Goz"_s);
    // "総括表：" is 8 bytes; 33 more double-byte characters leave 16 of them.
    const QString longPlant = QString(33, QChar(0x3042));
    EXPECT_EQ(MixtureCaption(longPlant, "x"), u"総括表："_s + QString(16, QChar(0x3042)) + ":x.Goz");
    EXPECT_EQ(PlainCaption(), u"総括表"_s);
    // No mixture name yet: the plant alone, no empty name.
    for (const QString& none : {QString(), u"  "_s})
        EXPECT_EQ(MixtureCaption(u"第一プラント"_s, none), u"総括表：第一プラント"_s);
}

TEST_F(MixtureCommandsTest, CommandLinePathSplitsIntoFolderAndName)
{
    struct Case {
        QStringList args;
        QString folder, name;
    };
    const Case cases[] = {
        {{"/data/My Mixes/dense 13.Goz"}, "/data/My Mixes/", "dense 13"},
        // A path split at its blanks by the shell that started us.
        {{"/data/My", "Mixes/dense", "13.Goz"}, "/data/My Mixes/", "dense 13"},
        {{"dense.v2.Goz"}, "", "dense.v2"},
        {{"C:\\Haigo\\mix.Goz"}, "C:\\Haigo\\", "mix"},
    };
    for (const Case& c : cases) {
        const MixturePath p = MixturePathFromArguments(c.args);
        EXPECT_EQ(p.folder, c.folder) << c.args.join('|').toStdString();
        EXPECT_EQ(p.name, c.name) << c.args.join('|').toStdString();
    }
}

TEST_F(MixtureCommandsTest, DefaultsFillOnlyEmptySettings)
{
    WriteRegString("HaigoDataPath", "");
    WriteRegString("value2", "3");
    WriteRegString("FormKotuSentakuShow", "false");
    EnsureDefaultSettings();
    EXPECT_EQ(ReadRegString("HaigoDataPath"), QDir::currentPath() + "/");
    EXPECT_EQ(ReadRegString("value2"), "3");
    EXPECT_EQ(ReadRegString("FormKotuSentakuShow"), "false");
    const std::pair<const char*, const char*> defaults[] = {
        {"value1", "false"},          {"KaisituKetaCheck", "false"}, {"Prn_HaigoVKetaFloat1", "true"},
        {"MrsLineIsRag", "false"},    {"MrsKyotsuhaniKeta", "true"}, {"RoundON", "false"},
        {"GraphColor", "65535"},      {"GraphColorMrs", "65535"},    {"GraphColorMrsRange", "32768"},
        {"KagamiMonthHide", "false"}, {"Prn_SbyFGrphHide", "false"},
    };
    for (const auto& [name, value] : defaults)
        EXPECT_EQ(ReadRegString(name), value) << name;
    // Values without a default stay absent.
    for (const char* name : {"MrsLineIsRag2", "VerSionVisible", "GozaiDefUpdateSelect", "LicName"})
        EXPECT_EQ(ReadRegString(name), "") << name;
}

TEST_F(MixtureCommandsTest, DefaultsAreWrittenToTheSettingsFileAtOnce)
{
    // The first start's defaults reach the disk in one write of the file (a
    // write reads the file first: two changes of the settings' generation,
    // where a write for each value would make dozens).
    const uint64_t before = Registry::Generation();
    EnsureDefaultSettings();
    const uint64_t after = Registry::Generation();
    EXPECT_LE(after - before, 2u);
    EXPECT_EQ(ReadRegString("GraphColorMrsRange"), "32768");
    QSettings file(Registry::KeyFile(Registry::kVelmontKey), QSettings::IniFormat);
    EXPECT_EQ(file.value("RoundON").toString(), "false");
    // Nothing missing, nothing written.
    EnsureDefaultSettings();
    EXPECT_EQ(Registry::Generation(), after);
}

TEST_F(MixtureCommandsTest, NameChecksAndTheReplaceQuestion)
{
    EXPECT_TRUE(CheckMixtureName(u"密粒13"_s));
    EXPECT_FALSE(CheckMixtureName(""));
    EXPECT_FALSE(CheckMixtureName("a/b"));
    EXPECT_FALSE(CheckMixtureName("a?"));
    EXPECT_EQ(MessageScript::ShownTexts(),
              QStringList({u"混合物名を入力して下さい"_s, u"混合物名には \\/:,;*?\"<>| の文字は使用できません"_s,
                           u"混合物名には \\/:,;*?\"<>| の文字は使用できません"_s}));

    MessageScript::Reset();
    WriteFile(GozFile("Other"), QByteArray(kGozaiRecordSize, '\0'));
    EXPECT_TRUE(ConfirmReplaceMixture("new", "mine"));     // no such file
    EXPECT_TRUE(ConfirmReplaceMixture("OTHER", "other"));  // the mixture itself
    EXPECT_EQ(MessageScript::Shown().size(), 0);
    MessageScript::Queue(mrNo);
    EXPECT_FALSE(ConfirmReplaceMixture("other", "mine"));
    MessageScript::Queue(mrYes);
    EXPECT_TRUE(ConfirmReplaceMixture("other", "mine"));
}

TEST_F(MixtureCommandsTest, SaveAsRenamesAndCopiesTheSimulationFiles)
{
    TGozai g;
    BuildKnownRecord(g.Data, "old");
    ASSERT_TRUE(g.Save("old"));
    const QByteArray gs[3] = {PatternBytes(1602, 1), PatternBytes(700, 2), PatternBytes(90, 3)};
    const char* const ext[3] = {".Gs1", ".Gs2", ".Gs3"};
    for (int i = 0; i < 3; ++i)
        WriteFile(DataFile(QString("old") + ext[i]), gs[i]);
    WriteFile(DataFile("new.Gs2"), "stale");

    ASSERT_TRUE(SaveMixtureAs(g, "new"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ReadFile(DataFile(QString("new") + ext[i])), gs[i]) << ext[i];
        EXPECT_EQ(ReadFile(DataFile(QString("old") + ext[i])), gs[i]) << ext[i];
    }
    EXPECT_TRUE(QFileInfo::exists(GozFile("old")));
    TGozai saved;
    ASSERT_EQ(saved.Load("new"), GozaiLoadResult::Loaded);
    EXPECT_EQ(saved.Data.MixtureName.Str(), "new");
    EXPECT_EQ(saved.Data.SimSettingsName.Str(), "new");
    EXPECT_EQ(Bytes(saved.Data).mid(0, 10417), Bytes(g.Data).mid(0, 10417));
}

TEST_F(MixtureCommandsTest, AFailedSaveAsChangesNothing)
{
    SmallDisk disk(DataDir(), 1024 * 1024);
    REQUIRE_SMALL_DISK(disk);
    TGozai g;
    BuildKnownRecord(g.Data, "old");
    g.Data.SimSettingsName.Set("old");
    ASSERT_TRUE(g.Save("old"));
    WriteFile(DataFile("old.Gs1"), PatternBytes(1602, 1));
    WriteFile(DataFile("new.Gs1"), "replaced only with the mixture");
    const QByteArray record = Bytes(g.Data);
    auto files = [this] {
        QMap<QString, QByteArray> all;
        for (const QString& name : QDir(DataDir()).entryList(QDir::Files))
            if (name != SmallDisk::FillerName())
                all[name] = ReadFile(DataFile(name));
        return all;
    };
    const auto before = files();

    // A name the record cannot hold is refused before anything is written.
    EXPECT_FALSE(SaveMixtureAs(g, u"new😀"_s));
    EXPECT_EQ(Bytes(g.Data), record);

    // Room for the settings set but not for the mixture: neither is written,
    // and the record keeps its names, so the next plain save still writes
    // the old mixture under the old set.
    disk.Fill(8192);
    EXPECT_THROW(SaveMixtureAs(g, "new"), EInOutError);
    EXPECT_EQ(Bytes(g.Data), record);
    EXPECT_EQ(files(), before);
}

TEST_F(MixtureCommandsTest, OpeningAnOldFileConvertsOnlyOnYes)
{
    QByteArray old = PatternBytes(kOldGozaiSize, 5);
    OldGozaiRecord rec;
    std::memcpy(&rec, old.constData(), sizeof rec);
    rec.MixtureName.Set("old13");
    std::memcpy(old.data(), &rec, sizeof rec);
    WriteFile(GozFile("old13"), old);

    TGozai g;
    MessageScript::Queue(mrNo);
    EXPECT_EQ(OpenMixtureFile(g, "old13"), "");
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{OldLayoutQuestion()});
    TGozai fresh;
    fresh.New();
    EXPECT_EQ(Bytes(g.Data), Bytes(fresh.Data)) << "no half-read bytes of the old file";
    EXPECT_FALSE(QFileInfo::exists(GozFile("old13conv")));

    MessageScript::Queue(mrYes);
    EXPECT_EQ(OpenMixtureFile(g, "old13"), "old13conv");
    EXPECT_EQ(g.Data.MixtureName.Str(), "old13conv");
    EXPECT_EQ(Bytes(g.Data).mid(0, 2953), old.mid(0, 2953));
    EXPECT_EQ(ReadFile(GozFile("old13")), old);

    // Converted again, the old file would replace the converted one and
    // whatever was saved into it since: that is asked first.
    g.Data.Remarks.Set("edited");
    g.Save("old13conv");
    const QByteArray edited = ReadFile(GozFile("old13conv"));
    MessageScript::Reset();
    MessageScript::Queue(mrYes);
    MessageScript::Queue(mrNo);
    EXPECT_EQ(OpenMixtureFile(g, "old13"), "");
    EXPECT_EQ(MessageScript::ShownTexts(),
              (QStringList{OldLayoutQuestion(), u"混合物 old13conv は既にあります。上書きしますか？"_s}));
    // Enter keeps the file that is there: いいえ is the default.
    EXPECT_EQ(DefaultAnswer(MessageScript::Shown()[1]), mrNo);
    EXPECT_EQ(ReadFile(GozFile("old13conv")), edited);
    MessageScript::Queue(mrYes);
    MessageScript::Queue(mrYes);
    EXPECT_EQ(OpenMixtureFile(g, "old13"), "old13conv");
    EXPECT_NE(g.Data.Remarks.Str(), "edited");
    EXPECT_NE(ReadFile(GozFile("old13conv")), edited);
}

TEST_F(MixtureCommandsTest, OpeningMissingOrDamagedFiles)
{
    TGozai g;
    g.Data.Remarks.Set("earlier");
    EXPECT_EQ(OpenMixtureFile(g, "nothing"), "nothing");
    EXPECT_TRUE(g.Data.Remarks.IsEmpty());
    EXPECT_EQ(MessageScript::Shown().size(), 0);

    WriteFile(GozFile("broken"), PatternBytes(30000, 1));
    EXPECT_EQ(OpenMixtureFile(g, "broken"), "");
    ASSERT_EQ(MessageScript::Shown().size(), 1);
    EXPECT_TRUE(MessageScript::ShownTexts().first().contains("broken.Goz"));
    EXPECT_EQ(ReadFile(GozFile("broken")).size(), 30000);

    // A file whose name the record cannot hold whole (an older file of 21
    // full-width characters) is refused with the limit, not opened under
    // the cut name of another mixture.
    MessageScript::Reset();
    const QString longName = u"密粒度アスファルト混合物（１３）改質Ⅱ型再"_s;
    TGozai older;
    BuildKnownRecord(older.Data, longName.left(16), 2);
    WriteFile(GozFile(longName), Bytes(older.Data));
    g.Data.Remarks.Set("earlier");
    EXPECT_EQ(OpenMixtureFile(g, longName), "");
    EXPECT_TRUE(g.Data.Remarks.IsEmpty());
    EXPECT_EQ(MessageScript::ShownTexts(),
              QStringList(u"混合物名「%1」は長すぎます。\r混合物名は全角16文字（半角32文字）までにして下さい。"_s.arg(
                  longName)));
}
