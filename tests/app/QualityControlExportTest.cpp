#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <array>
#include <cstring>
#include <memory>

#include "app/QualityControlExport.h"
#include "data/GozaiDef.h"
#include "data/Sokatuhyo.h"
#include "data/UnitRyudoKikaku.h"
#include "foundation/Conv.h"
#include "platform/Database.h"
#include "platform/MessageDlg.h"
#include "tests/support/FinishedMixture.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

using namespace FileOffsets;
using FinishedMixture::BinRow;
using FinishedMixture::Blend;
using FinishedMixture::kBinRows;
using FinishedMixture::Target;

namespace {

int Count(const QString& table)
{
    return Database::SelectValue("select count(*) from " + table).toInt();
}

class QualityControlExportTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        r = std::make_unique<GozaiRecord>();
        FinishedMixture::Fill(*r);
    }
    // The master in place, as after its first creation.
    static void CreateTables()
    {
        MessageScript::Queue(mrYes);
        TGozaiDef::CreateTables();
        MessageScript::Reset();
    }
    std::unique_ptr<TGozaiDef> Stored(const QString& name)
    {
        auto def = std::make_unique<TGozaiDef>();
        EXPECT_TRUE(def->Load(name));
        return def;
    }
    std::unique_ptr<GozaiRecord> r;
};

}  // namespace

TEST_F(QualityControlExportTest, TheDefinitionCarriesTheMixture)
{
    CreateTables();
    WriteRegString("GozaiDefUpdateSelect", "0");
    WriteRegString("Juryo4", "700_800");
    ExportToQualityControl(*r, u"密粒13再生"_s);
    EXPECT_TRUE(MessageScript::Shown().isEmpty()) << MessageScript::ShownTexts().join(u"|"_s).toStdString();

    const auto def = Stored(u"密粒13再生"_s);
    EXPECT_EQ(def->DataName, u"密粒13再生"_s);
    EXPECT_EQ(def->PrintName, u"密粒度アスコン(13)"_s);
    EXPECT_EQ(def->Kosyu, 2);

    // The mixture's grading standard, stored in the table of standards.
    EXPECT_EQ(def->Kikaku().Name(), u"密粒度アスコン(13)"_s);
    EXPECT_GT(def->Kikaku().ID, 0);
    for (int j = 1; j <= 19; ++j)
        EXPECT_EQ(def->Kikaku().Range(j - 1), GradingRangeText(*r, j)) << j;

    EXPECT_EQ(def->Mitudo,
              (std::array<QString, 7>{"0.99_1.00", "0.50_2.30", "2.386", "2.486", "3.8_4.3", "8.9_10.2", "28_30"}));

    // Bins, Ｒ１, Ｒ２, 石粉１, 石粉２, 顔料, アス, ゴム, 添加剤. The plant has no
    // sixth bin and the mixture no second recycled aggregate.
    const std::array<double, 14> aggregate{30.5, 20.0, 15.0, 10.0, 5.5, 0, 12.0, 0, 4.0, 2.0, 1.0, 0, 0, 0};
    const std::array<double, 14> whole{28.8, 18.9, 14.2, 9.5, 5.2, 0, 11.4, 0, 3.8, 1.9, 0.9, 5.40, 0.30, 0.05};
    EXPECT_EQ(def->Haigoritu[0]->D, aggregate);
    EXPECT_EQ(def->Haigoritu[1]->D, whole);

    auto rowOf = [](const BinRow& b) {
        std::array<QString, 20> texts;
        for (int k = 0; k < 8; ++k)
            texts[k] = QString::fromUtf8(b.passing[k]);
        return texts;
    };
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(def->Ryudo[n]->R, rowOf(kBinRows[n])) << n;
    EXPECT_EQ(def->Ryudo[6]->R, rowOf(kBinRows[5]));
    EXPECT_TRUE(def->Ryudo[7]->IsRyudoRangeEmpty());
    EXPECT_EQ(def->Ryudo[8]->R, rowOf(kBinRows[6]));
    EXPECT_TRUE(def->Ryudo[9]->IsRyudoRangeEmpty());
    EXPECT_TRUE(def->Ryudo[10]->IsRyudoRangeEmpty());
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(def->Ryudo[11]->R[k], k < 18 ? Blend(k) : QString()) << k;

    // Sized by the finest sieve each bin passes whole.
    const char* const mass[] = {"500_550", "2500_2750", "5000_5500", "", "700_800"};
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(def->Jyuryo[n], QString::fromUtf8(mass[n])) << n;
    EXPECT_EQ(def->Jyuryo[6], "2500_2750");
    EXPECT_EQ(def->Jyuryo[7], "");
    // The powders weigh 50, stored also for those without a grading range
    // (which loading leaves out).
    EXPECT_EQ(def->Jyuryo[8], "50");
    const Database::Row row = Database::Select("select * from GozaiDef").value(0);
    for (int c : {8, 9, 10})
        EXPECT_EQ(Database::Field(row, QString("Jyuryo%1").arg(c)).toString(), "50") << c;
    EXPECT_EQ(TZairyoIndex::ListKind(0), QStringList{u"密粒13再生"_s});
}

// The sheet lists the named bins one under another: each bin takes the row at
// its place among them, a bin the plant lacks takes none (and keeps none of an
// earlier export), and the recycled aggregate keeps its own row.
TEST_F(QualityControlExportTest, EachBinTakesItsOwnRowWhereThePlantLacksABin)
{
    CreateTables();
    WriteRegString("GozaiDefUpdateSelect", "0");
    auto rowOf = [](int row) {
        std::array<QString, 20> texts;
        for (int k = 0; k < 8; ++k)
            texts[k] = QString::fromUtf8(kBinRows[row].passing[k]);
        return texts;
    };
    struct Case {
        const char* name;
        int lacking;                     // a bin the plant lacks besides the sixth, or -1
        std::array<int, 7> expectedRow;  // kBinRows index per column 0..6, -1 for none
    };
    const Case cases[] = {
        {"five bins", -1, {0, 1, 2, 3, 4, -1, 5}},
        {"second bin lacking", 1, {0, -1, 2, 3, 4, -1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FinishedMixture::Fill(*r);
        if (c.lacking >= 0) {
            MixturePlant(*r).BinName[c.lacking].Clear();
            // The sheet leaves the lacking bin out: the rows under it move up.
            for (int n = c.lacking; n < 14; ++n) {
                r->SummaryHotBinNames[n] = r->SummaryHotBinNames[n + 1];
                for (int k = 0; k < 19; ++k)
                    r->SummaryHotBinGradings[n][k] = r->SummaryHotBinGradings[n + 1][k];
            }
        }
        ExportToQualityControl(*r, u"密粒13再生"_s);
        const auto def = Stored(u"密粒13再生"_s);
        for (int column = 0; column < 7; ++column) {
            if (c.expectedRow[column] < 0) {
                EXPECT_TRUE(def->Ryudo[column]->IsRyudoRangeEmpty()) << column;
                EXPECT_EQ(def->Jyuryo[column], "") << column;
            } else {
                EXPECT_EQ(def->Ryudo[column]->R, rowOf(c.expectedRow[column])) << column;
            }
        }
    }
}

TEST_F(QualityControlExportTest, TheTargetGradingCanComeFromTheRecomputedTarget)
{
    CreateTables();
    WriteRegString("GozaiDefUpdateSelect", "0");
    WriteRegString("HinkanDataMRyudoIsHaigoPlantMRyudo", "true");
    ExportToQualityControl(*r, u"密粒13再生"_s);
    const auto def = Stored(u"密粒13再生"_s);
    for (int k = 0; k < 18; ++k)
        EXPECT_EQ(def->Ryudo[11]->R[k], Target(k)) << k;
}

TEST_F(QualityControlExportTest, ASecondExportUpdatesTheStoredDefinition)
{
    CreateTables();
    WriteRegString("GozaiDefUpdateSelect", "0");
    ExportToQualityControl(*r, u"密粒13再生"_s);
    const auto first = Stored(u"密粒13再生"_s);
    // Set in the quality-control editor meanwhile: kept by the next export.
    first->Ruiseki = true;
    first->Save(u"密粒13再生"_s);

    r->SummarySiteAggregateA[3].Set("31.0");
    r->PrintName.Set(u"密粒度(13)改"_s);
    ExportToQualityControl(*r, u"密粒13再生"_s);

    EXPECT_EQ(Count("GozaiDef"), 1);
    EXPECT_EQ(Count("HBHaigoritu"), 2);
    EXPECT_EQ(Count("RyudoRange"), TGozaiDef::kColumns);
    // The mixture's standard was new to the table: one row, under its name.
    EXPECT_EQ(
        Database::SelectValue("select count(*) from Ryudokikaku where kikakumei=:n", {{"n", u"密粒度アスコン(13)"_s}})
            .toInt(),
        1);
    EXPECT_EQ(Database::SelectValue("select count(*) from Ryudokikaku where kikakumei=''").toInt(), 0);
    const auto second = Stored(u"密粒13再生"_s);
    EXPECT_EQ(second->ID, first->ID);
    EXPECT_EQ(second->Haigoritu[0]->ID, first->Haigoritu[0]->ID);
    EXPECT_EQ(second->Ryudo[11]->ID, first->Ryudo[11]->ID);
    EXPECT_EQ(second->Haigoritu[0]->D[0], 31.0);
    EXPECT_EQ(second->PrintName, u"密粒度(13)改"_s);
    EXPECT_TRUE(second->Ruiseki);
    EXPECT_EQ(TZairyoIndex::ListKind(0), QStringList{u"密粒13再生"_s});
}

TEST_F(QualityControlExportTest, ReferenceValuesWithoutMarshallResults)
{
    TGozaiDef def(nullptr, TGozaiDef::NoTables);
    auto blank = std::make_unique<GozaiRecord>();
    std::memset(blank.get(), 0, sizeof *blank);
    QualityControlRanges(*blank, def);
    EXPECT_EQ(def.Mitudo,
              (std::array<QString, 7>{"10000.00_0.00", "10000.00_0.00", "", "", "10000_0", "10000_0", "10000_0"}));

    // Measured with a caliper: no volume correction, no water taken up.
    reinterpret_cast<uint8_t*>(r.get())[VolumeMethod] = 1;
    QualityControlRanges(*r, def);
    EXPECT_EQ(def.Mitudo[0], "1.0");
    EXPECT_EQ(def.Mitudo[1], "0");
    EXPECT_EQ(def.Mitudo[4], "3.8_4.3");
}

TEST(QualityControlExportRules, KindOfWorkFromTheName)
{
    const std::pair<const char*, int> cases[] = {
        {"密粒13", 2},       {"安定処理40", 0}, {"As処理", 0},       {"上層アス処理", 0},
        {"アス処理歩道", 1}, {"歩道用密粒", 1}, {"透水性歩行者", 1},
    };
    for (const auto& [name, kosyu] : cases)
        EXPECT_EQ(KosyuOfMixtureName(QString::fromUtf8(name)), kosyu) << name;
}

TEST(QualityControlExportRules, DefaultMassRangeByLargestGrain)
{
    const std::pair<double, const char*> cases[] = {
        {0.0, "500_550"},    {4.75, "500_550"},     {4.76, "1000_1100"},   {9.5, "1000_1100"},    {13.2, "2500_2750"},
        {19.0, "5000_5500"}, {26.5, "10000_11000"}, {37.5, "15000_16500"}, {53.0, "25000_27500"}, {63.0, ""},
    };
    for (const auto& [d, range] : cases)
        EXPECT_EQ(DefaultMassRange(d), QString::fromLatin1(range)) << d;
}

TEST_F(QualityControlExportTest, TheSettingDecidesWhetherToExport)
{
    CreateTables();
    struct Case {
        const char* setting;
        int answer;  // mrNone: no question expected
        bool exported;
    };
    const Case cases[] = {
        {"", mrYes, true},    {"", mrNo, false},   {"2", mrYes, true},    {"2", mrNo, false},
        {"1", mrNone, false}, {"0", mrNone, true}, {"abc", mrNone, true},
    };
    for (const Case& c : cases) {
        Database::Exec("delete from GozaiDef");
        MessageScript::Reset();
        WriteRegString("GozaiDefUpdateSelect", c.setting);
        if (c.answer != mrNone)
            MessageScript::Queue(c.answer);
        ExportToQualityControl(*r, u"密粒13再生"_s);
        const QStringList asked = c.answer != mrNone ? QStringList{QualityControlExportQuestion()} : QStringList{};
        EXPECT_EQ(MessageScript::ShownTexts(), asked) << c.setting;
        EXPECT_EQ(Count("GozaiDef"), c.exported ? 1 : 0) << c.setting << " " << c.answer;
    }
}

// A master that cannot be written is told in the program's words with the
// database file's name; the database's own text follows only in brackets.
TEST_F(QualityControlExportTest, ADatabaseFailureIsToldInJapaneseWithTheFilesName)
{
    WriteRegString("GozaiDefUpdateSelect", "0");
    auto told = [&](const char* cannot, const char* reason) {
        const QStringList shown = MessageScript::ShownTexts();
        ASSERT_EQ(shown.size(), 1);
        const QStringList lines = shown[0].split('\r');
        ASSERT_EQ(lines.size(), 3) << shown[0].toStdString();
        EXPECT_EQ(lines[0], QualityControlExportFailure());
        EXPECT_EQ(lines[1], u"データベース %1 %2"_s.arg(QDir::toNativeSeparators(Database::DatabaseFile()),
                                                        QString::fromUtf8(cannot)));
        EXPECT_TRUE(lines[2].startsWith(QString::fromUtf8(reason))) << lines[2].toStdString();
        QString words = lines[2];
        words.remove(QRegularExpression(u"（[^）]*）"_s));
        EXPECT_FALSE(words.contains(QRegularExpression("[A-Za-z]"))) << lines[2].toStdString();
    };

    // A file that is no database.
    GozaiBuilder::WriteFile(Database::DatabaseFile(), QByteArray(4096, 'x'));
    ExportToQualityControl(*r, u"密粒13再生"_s);
    told("を読み込めません。", "データベースのファイルが壊れています。");

    // A database on a disk that takes no writes (a write-protected share).
    QFile::remove(Database::DatabaseFile());
    CreateTables();
    const QByteArray tables = GozaiBuilder::ReadFile(Database::DatabaseFile());
    SmallDisk disk(DbDir(), 1024 * 1024);
    QDir::setCurrent(DataDir());
    REQUIRE_SMALL_DISK(disk);
    GozaiBuilder::WriteFile(Database::DatabaseFile(), tables);
    ASSERT_TRUE(disk.SetReadOnly(true));
    MessageScript::Reset();
    ExportToQualityControl(*r, u"密粒13再生"_s);
    told("に書き込めません。", "データベースが読み取り専用になっています。");
}

// A definition the full disk refuses is told by that reason: the database
// has already rolled back by itself, and what follows must not put its own
// error in the place of the first. The room left decides which write fails
// (the standard's, the definition's or the commit), so several are tried.
TEST_F(QualityControlExportTest, AFullDiskIsToldAsTheReason)
{
    CreateTables();
    const QByteArray tables = GozaiBuilder::ReadFile(Database::DatabaseFile());
    SmallDisk disk(DbDir(), 1024 * 1024);
    QDir::setCurrent(DataDir());
    REQUIRE_SMALL_DISK(disk);
    WriteRegString("GozaiDefUpdateSelect", "0");
    for (qint64 room = 0; room <= 64 * 1024; room += 8 * 1024) {
        SCOPED_TRACE(room);
        disk.Free();
        QFile::remove(Database::DatabaseFile());  // a new file, opened afresh
        GozaiBuilder::WriteFile(Database::DatabaseFile(), tables);
        disk.Fill(room);
        MessageScript::Reset();
        ExportToQualityControl(*r, u"密粒13再生"_s);
        const QStringList shown = MessageScript::ShownTexts();
        disk.Free();
        if (shown.isEmpty()) {
            EXPECT_EQ(Count("GozaiDef"), 1);
            continue;
        }
        ASSERT_EQ(shown.size(), 1);
        const QStringList lines = shown[0].split('\r');
        ASSERT_EQ(lines.size(), 3) << shown[0].toStdString();
        EXPECT_EQ(lines[0], QualityControlExportFailure());
        EXPECT_TRUE(lines[2].startsWith(u"ディスクの空き容量が足りません。"_s)) << lines[2].toStdString();
        EXPECT_EQ(Count("GozaiDef"), 0);
    }
}

TEST_F(QualityControlExportTest, ADatabaseFailureIsShownAndEndsTheExport)
{
    // The definition table is missing and declined when it is offered.
    CreateTables();
    Database::Exec("drop table GozaiDef");
    WriteRegString("GozaiDefUpdateSelect", "0");
    MessageScript::Queue(mrNo);
    ExportToQualityControl(*r, u"密粒13再生"_s);
    const QStringList shown = MessageScript::ShownTexts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], TGozaiDef::MissingTablesQuestion());
    EXPECT_TRUE(shown[1].startsWith(QualityControlExportFailure() + "\r")) << shown[1].toStdString();
    EXPECT_GT(shown[1].size(), QualityControlExportFailure().size() + 1) << "the database's own message follows";
    EXPECT_EQ(Count("HBHaigoritu"), 0);
}

// The first export finds none of the master's tables: it asks once for all
// of them, and Yes stores the definition.
TEST_F(QualityControlExportTest, TheFirstExportAsksOnceForAllItsTables)
{
    WriteRegString("GozaiDefUpdateSelect", "0");
    MessageScript::Queue(mrYes);
    ExportToQualityControl(*r, u"密粒13再生"_s);
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{TGozaiDef::MissingTablesQuestion()});
    EXPECT_EQ(Count("GozaiDef"), 1);
    EXPECT_EQ(Count("HBHaigoritu"), 2);
    MessageScript::Reset();
    ExportToQualityControl(*r, u"密粒13再生"_s);
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty()) << MessageScript::ShownTexts().join(' ').toStdString();
}

// The definition refused by the database after the grading standard was
// stored: the failure is shown, no row of the definition stays, and the
// standard keeps the mixture's ranges.
TEST_F(QualityControlExportTest, AFailedDefinitionKeepsTheStoredStandard)
{
    CreateTables();
    WriteRegString("GozaiDefUpdateSelect", "0");
    Database::Exec("create trigger refuse before insert on GozaiDef begin select raise(abort, 'refused'); end");
    ExportToQualityControl(*r, u"密粒13再生"_s);
    const QStringList shown = MessageScript::ShownTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QualityControlExportFailure() + "\r")) << shown[0].toStdString();
    EXPECT_EQ(Count("GozaiDef"), 0);
    EXPECT_EQ(Count("HBHaigoritu"), 0);
    UnitRyudoKikaku::TRyudoKikaku standard;
    standard.LoadByName(u"密粒度アスコン(13)"_s);
    EXPECT_GT(standard.ID, 0);
    for (int j = 1; j <= 19; ++j)
        EXPECT_EQ(standard.Range(j - 1), GradingRangeText(*r, j)) << j;
}
