#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <cstring>

#include "data/Asfalt.h"
#include "data/Convert.h"
#include "data/Ganryo.h"
#include "data/Gozai.h"
#include "data/GozaiDef.h"
#include "data/Isiko.h"
#include "data/Kaisituzai.h"
#include "data/SaiSeikotuzai.h"
#include "data/Sinkotuzai.h"
#include "data/Tenkazai.h"
#include "foundation/Conv.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "quality/SelectDataSource.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {

const QString kConvertQuestion =
    u"このファイルは古いファイル形式だと思われます。現在の形式に変換しますか？\r"
    u"(変換後のファイル名は”ファイル名+conv”となります。)"_s;

// The grading standard of the sample mixtures: sieves 7 (26.5) to 18 (75μ)
// have a range, 9 (13.2) and 15 (300μ) only "-", 12 (2.36) a range of blanks.
QString RangeOf(int sieve)
{
    if (sieve == 9 || sieve == 15)
        return "-";
    if (sieve == 12)
        return "  ";
    return sieve >= 7 && sieve <= 18 ? QString("%1_100").arg(sieve) : QString();
}
// The extraction grading of the summary sheet: one value per sieve that
// takes part, in order.
QString Extracted(int k)
{
    return QString("e%1").arg(k);
}

class SelectDataSourceTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        // The lists and choices find the data folder by the setting, not by
        // whatever folder happens to be current.
        QDir(Root()).mkpath("elsewhere");
        elsewhere_ = Root() + "/elsewhere";
    }

    // Saves a material under a name and date, its print name and % passing
    // (the value of sieve k + 1 is "p<k>") set.
    template <class M>
    void SaveMaterial(M& m, const QString& name, const QString& date)
    {
        m.Header.Name.Set(name);
        m.Header.PrintName.Set(name + u"（印刷）"_s);
        if constexpr (requires { m.Test.Value.Passing; }) {
            for (int k = 0; k < 19; ++k)
                m.Test.Value.Passing[k].Set(QString("p%1").arg(k));
        } else if constexpr (requires { m.Test.Value.Sieve; }) {
            for (int k = 0; k < 19; ++k)
                m.Test.Value.Sieve[k].Set(QString("p%1").arg(k));
        }
        TryStrToDate(date, m.Test.Date);
        ASSERT_TRUE(m.Save(name, date, 0));
    }

    // One material of every kind; the asphalt with two dates.
    void SaveMaterials()
    {
        TAsfalt asphalt;
        SaveMaterial(asphalt, u"ストアス60"_s, "2004/04/05");
        SaveMaterial(asphalt, u"ストアス60"_s, "2004/05/10");
        TSinkotuzai sand;
        sand.Header.Standard.Class = kFineAggregate;
        sand.Header.Standard.GradingName.Set(u"砂の規格"_s);
        SaveMaterial(sand, u"細砂"_s, "2004/04/01");
        TSinkotuzai stone;
        stone.Header.Standard.Class = kCoarseAggregate;
        stone.Header.Standard.GradingName.Set(u"6号の規格"_s);
        SaveMaterial(stone, u"6号砕石"_s, "2004/04/02");
        TSaiSeikotuzai recycled;
        recycled.Header.Standard.GradingName.Set(u"再生の規格"_s);
        SaveMaterial(recycled, u"再生13"_s, "2004/04/03");
        TIsiko powder;
        SaveMaterial(powder, u"石灰石粉"_s, "2004/04/04");
        TGanryo pigment;
        SaveMaterial(pigment, u"ベンガラ"_s, "2004/04/06");
        TKaisituzai modifier;
        SaveMaterial(modifier, u"SBS"_s, "2004/04/07");
        TTenkazai additive;
        SaveMaterial(additive, u"再生用添加剤"_s, "2004/04/08");
    }

    // A mixture in the current layout, with the sample grading standard.
    void SaveMixture(const QString& name)
    {
        TGozai g;
        std::memset(&g.Data, 0, sizeof g.Data);
        g.Data.MixtureName.Set(name);
        g.Data.PrintName.Set(name + u"（印刷）"_s);
        g.Data.DateText.Set("2004/06/01");
        g.Data.GradingStandardData.Name.Set(u"[2]密粒度アスコン(13)"_s);
        for (int j = 1; j <= 19; ++j)
            g.Data.GradingStandardData.Range[j - 1].Set(RangeOf(j));
        for (int k = 0; k < 19; ++k)
            g.Data.SummaryExtractionGrading[k].Set(Extracted(k));
        ASSERT_TRUE(g.Save(name));
    }

    // A mixture file of the previous layout with the same standard and grading.
    void WriteOldMixture(const QString& name)
    {
        OldGozaiRecord old;
        std::memset(&old, 0, sizeof old);
        old.MixtureName.Set(name);
        old.PrintName.Set(u"旧印刷名"_s);
        old.DateText.Set("1999/04/05");
        GradingStandardRecord standard{};
        standard.Name.Set(u"[2]密粒度アスコン(13)"_s);
        for (int j = 1; j <= 19; ++j)
            standard.Range[j - 1].Set(RangeOf(j));
        std::memcpy(old.Head + FileOffsets::GradingStandardName, &standard, sizeof standard);
        // The extraction grading opens the tables after the old summary's.
        for (int k = 0; k < 19; ++k) {
            ShortString<8> v{};
            v.Set(Extracted(k));
            std::memcpy(old.SummaryTail + 9 * k, &v, sizeof v);
        }
        QFile f(DataFile(name + ".Goz"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(&old), sizeof old);
    }

    QByteArray GozaiBytes(const QString& name) const
    {
        QFile f(DataFile(name + ".Goz"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Chooses from a folder other than the data folder and checks that the
    // folder is current again afterwards.
    bool Choose(SelectDataKind kind, const QString& line, SelectDataResult& r)
    {
        QDir::setCurrent(elsewhere_);
        const bool chosen = ChooseSelectData(kind, line, r);
        EXPECT_EQ(QDir::currentPath(), elsewhere_);
        return chosen;
    }

    // Results left from an earlier choice.
    static SelectDataResult Stale()
    {
        SelectDataResult r;
        r.Name = "before";
        r.PrintName = r.DateText = r.StandardName = "stale";
        r.Percent.fill("stale");
        return r;
    }

    QString elsewhere_;
};

TEST_F(SelectDataSourceTest, EveryListComesFromTheDataFolder)
{
    SaveMaterials();
    SaveMixture(u"密粒13"_s);
    MessageScript::Queue(mrYes);
    TGozaiDef::CreateTables();
    TGozaiDef def;
    def.DataName = u"合材A"_s;
    def.Save(def.DataName);

    const struct {
        SelectDataKind kind;
        QStringList lines;
    } cases[] = {
        {SelectDataKind::Asphalt, {u"ストアス60:2004/04/05"_s, u"ストアス60:2004/05/10"_s}},
        {SelectDataKind::FineAggregate, {u"細砂:2004/04/01"_s}},
        {SelectDataKind::CoarseAggregate, {u"6号砕石:2004/04/02"_s}},
        {SelectDataKind::RecycledAggregate, {u"再生13:2004/04/03"_s}},
        {SelectDataKind::StonePowder, {u"石灰石粉:2004/04/04"_s}},
        {SelectDataKind::Pigment, {u"ベンガラ:2004/04/06"_s}},
        {SelectDataKind::Modifier, {u"SBS:2004/04/07"_s}},
        {SelectDataKind::RecyclingAdditive, {u"再生用添加剤:2004/04/08"_s}},
        {SelectDataKind::Mixture, {u"密粒13"_s}},
        {SelectDataKind::QualityMix, {u"合材A"_s}},
    };
    QDir::setCurrent(elsewhere_);
    for (const auto& c : cases) {
        EXPECT_EQ(ListSelectData(c.kind), c.lines) << int(c.kind);
        EXPECT_EQ(QDir::currentPath(), elsewhere_) << int(c.kind);
    }
}

TEST_F(SelectDataSourceTest, AMaterialGivesItsNamesDateStandardAndPassing)
{
    SaveMaterials();

    const struct {
        SelectDataKind kind;
        QString line;
        QString standard;  // the grading standard's name
        bool grading;      // % passing taken
    } cases[] = {
        // The date of the line picks the test record.
        {SelectDataKind::Asphalt, u"ストアス60:2004/04/05"_s, "", false},
        {SelectDataKind::FineAggregate, u"細砂:2004/04/01"_s, u"砂の規格"_s, true},
        {SelectDataKind::CoarseAggregate, u"6号砕石:2004/04/02"_s, u"6号の規格"_s, true},
        {SelectDataKind::RecycledAggregate, u"再生13:2004/04/03"_s, u"再生の規格"_s, true},
        // Stone powder and pigment have no grading standard: the caller
        // takes its default.
        {SelectDataKind::StonePowder, u"石灰石粉:2004/04/04"_s, "", true},
        {SelectDataKind::Pigment, u"ベンガラ:2004/04/06"_s, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        SelectDataResult r = Stale();
        EXPECT_TRUE(Choose(c.kind, c.line, r));
        const QString name = c.line.section(':', 0, 0);
        EXPECT_EQ(r.Name, name);
        EXPECT_EQ(r.PrintName, name + u"（印刷）"_s);
        EXPECT_EQ(r.DateText, c.line.section(':', 1));
        EXPECT_EQ(r.StandardName, c.standard);
        for (int k = 0; k < 19; ++k)
            EXPECT_EQ(r.Percent[k], c.grading ? QString("p%1").arg(k) : QString()) << k;
    }

    // A modifier or a recycling additive gives nothing but keeps Name.
    for (SelectDataKind kind : {SelectDataKind::Modifier, SelectDataKind::RecyclingAdditive}) {
        SelectDataResult r = Stale();
        EXPECT_TRUE(Choose(kind, u"SBS:2004/04/07"_s, r));
        EXPECT_EQ(r.Name, "before");
        EXPECT_EQ(r.PrintName + r.DateText + r.StandardName + r.Percent.front() + r.Percent.back(), "");
    }
}

TEST_F(SelectDataSourceTest, AMixtureGivesItsExtractionGradingOnTheSievesThatTakePart)
{
    SaveMixture(u"密粒13"_s);
    // Without value1 the sieves of "-" take no part; with it they do.
    const struct {
        const char* value1;
        QList<int> sieves;
    } cases[] = {
        {"false", {7, 8, 10, 11, 13, 14, 16, 17, 18}},
        {"true", {7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value1);
        WriteRegString("value1", c.value1);
        SelectDataResult r = Stale();
        EXPECT_TRUE(Choose(SelectDataKind::Mixture, u"密粒13"_s, r));
        EXPECT_EQ(r.Name, u"密粒13"_s);
        EXPECT_EQ(r.PrintName, u"密粒13（印刷）"_s);
        EXPECT_EQ(r.DateText, "2004/06/01");
        EXPECT_EQ(r.StandardName, u"[2]密粒度アスコン(13)"_s);
        std::array<QString, 19> expected;
        for (int k = 0; k < c.sieves.size(); ++k)
            expected[c.sieves[k] - 1] = Extracted(k);
        EXPECT_EQ(r.Percent, expected);
    }
}

TEST_F(SelectDataSourceTest, AnOldMixtureIsReadOnlyOnceConverted)
{
    WriteOldMixture(u"旧合材"_s);
    const QByteArray old = GozaiBytes(u"旧合材"_s);

    // Declined: no file written, nothing taken, Name kept.
    MessageScript::Queue(mrNo);
    SelectDataResult r = Stale();
    EXPECT_FALSE(Choose(SelectDataKind::Mixture, u"旧合材"_s, r));
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{kConvertQuestion});
    EXPECT_EQ(r.Name, "before");
    EXPECT_EQ(r.PrintName + r.DateText + r.StandardName + r.Percent[6], "");
    EXPECT_FALSE(QFile::exists(DataFile(u"旧合材conv.Goz"_s)));

    // Agreed: the converted file is written beside the old one and read.
    MessageScript::Reset();
    MessageScript::Queue(mrYes);
    r = Stale();
    EXPECT_TRUE(Choose(SelectDataKind::Mixture, u"旧合材"_s, r));
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{kConvertQuestion});
    EXPECT_EQ(QFile(DataFile(u"旧合材conv.Goz"_s)).size(), qint64(sizeof(GozaiRecord)));
    EXPECT_EQ(GozaiBytes(u"旧合材"_s), old);
    EXPECT_EQ(r.Name, u"旧合材conv"_s);
    EXPECT_EQ(r.PrintName, u"旧印刷名"_s);
    EXPECT_EQ(r.DateText, "1999/04/05");
    EXPECT_EQ(r.StandardName, u"[2]密粒度アスコン(13)"_s);
    EXPECT_EQ(r.Percent[6], Extracted(0));
    EXPECT_EQ(r.Percent[9], Extracted(2));
    EXPECT_EQ(r.Percent[8], "");
}

// An earlier conversion may have been edited and saved since: converting the
// old file again replaces it only on the user's word, as opening it does.
TEST_F(SelectDataSourceTest, AnEarlierConversionIsReplacedOnlyOnTheUsersWord)
{
    WriteOldMixture(u"旧合材"_s);
    SaveMixture(u"旧合材conv"_s);
    const QByteArray edited = GozaiBytes(u"旧合材conv"_s);
    const QString replace = u"混合物 旧合材conv は既にあります。上書きしますか？"_s;

    // Kept: nothing written, nothing taken.
    MessageScript::Queue(mrYes);
    MessageScript::Queue(mrNo);
    SelectDataResult r = Stale();
    EXPECT_FALSE(Choose(SelectDataKind::Mixture, u"旧合材"_s, r));
    EXPECT_EQ(MessageScript::ShownTexts(), (QStringList{kConvertQuestion, replace}));
    EXPECT_EQ(GozaiBytes(u"旧合材conv"_s), edited);
    EXPECT_EQ(r.PrintName, "");

    // Replaced: the old file's conversion is read.
    MessageScript::Reset();
    MessageScript::Queue(mrYes);
    MessageScript::Queue(mrYes);
    r = Stale();
    EXPECT_TRUE(Choose(SelectDataKind::Mixture, u"旧合材"_s, r));
    EXPECT_EQ(MessageScript::ShownTexts(), (QStringList{kConvertQuestion, replace}));
    EXPECT_NE(GozaiBytes(u"旧合材conv"_s), edited);
    EXPECT_EQ(r.PrintName, u"旧印刷名"_s);
}

TEST_F(SelectDataSourceTest, FilesGoneOrBrokenTakeNothing)
{
    // Gone since they were listed: nothing taken, Name kept.
    const std::pair<SelectDataKind, QString> gone[] = {
        {SelectDataKind::Asphalt, u"無い:2004/04/01"_s},
        {SelectDataKind::FineAggregate, u"無い:2004/04/01"_s},
        {SelectDataKind::Pigment, u"無い:2004/04/01"_s},
        {SelectDataKind::Mixture, u"無い"_s},
    };
    for (const auto& [kind, line] : gone) {
        SelectDataResult r = Stale();
        EXPECT_FALSE(Choose(kind, line, r)) << int(kind);
        EXPECT_EQ(r.Name, "before");
        EXPECT_EQ(r.DateText, "");
    }
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());

    // A file cut inside its header ends the choice with the file error, and
    // the folder is current again.
    QFile f(DataFile(u"切れた.Z04"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(100, 'x'));
    f.close();
    QDir::setCurrent(elsewhere_);
    SelectDataResult r = Stale();
    EXPECT_THROW(ChooseSelectData(SelectDataKind::StonePowder, u"切れた:2004/04/01"_s, r), EInOutError);
    EXPECT_EQ(QDir::currentPath(), elsewhere_);
}

}  // namespace
