#include <gtest/gtest.h>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>

#include "data/DataEntrySequence.h"
#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/GenbaHaigoHyo.h"
#include "design/KotuHaigo.h"
#include "design/gui/FormGenbaHaigoHyo.h"
#include "design/gui/FormGenbaHaigoSiken.h"
#include "design/gui/FormHijyuhosei.h"
#include "design/gui/FormKotuHaigo.h"
#include "design/gui/FormMokuhyoRyudo.h"
#include "design/gui/FormMrs.h"
#include "design/gui/FormMrsZuhyo.h"
#include "design/gui/FormRironMax.h"
#include "design/gui/FormSaisyuGenbaHaigoHyo.h"
#include "design/gui/FormSinAsRyo.h"
#include "design/gui/FormSitunai.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RironMaxSamples.h"
#include "tests/support/SiteTableSamples.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

namespace {

// A step window whose computation meets a value it cannot compute with: the
// message names the value in the user's terms, "次へ＞" stores nothing and
// says why, and no mixture file is written.
struct FailingStep {
    const char* step;
    // Puts the failing value into the record and creates the window.
    std::function<QDialog*(GozaiRecord&)> open;
    // What runs the computation once the window is shown; none when the
    // show itself computes.
    std::function<void(QDialog*)> act;
    // Part of the message that names the value.
    QString names;
};

void PrintTo(const FailingStep& c, std::ostream* out)
{
    *out << c.step;
}

// Types into a grid cell as the window's own change handler sees it.
void Type(TvaSpread* grid, int col, int row, const QString& text)
{
    grid->SetCellText(col, row, text);
    emit grid->Change(col, row);
}

void SetMarshallSpecimen(GozaiRecord& r, int group, const char* gauge)
{
    MarshallSpecimen& s = r.Marshall.Groups[group].Specimens[0];
    s.Thickness.Set(u"6.30"_s);
    s.MassInAir.Set(u"1180.5"_s);
    s.MassInWater.Set(u"690.2"_s);
    s.SsdMass.Set(u"1182.0"_s);
    s.GaugeReading.Set(QString::fromLatin1(gauge));
    s.Flow.Set(u"30"_s);
}

// The Marshall test in the mode of its step; an eight-digit gauge reading
// with a load-gauge coefficient of 10 gives a stability beyond any number.
QDialog* MarshallStep(GozaiRecord& r, int mode, int group)
{
    MixtureSamples::FillMarshallStart(r);
    r.PlantData.GaugeCoefficient.Set(u"10"_s);
    for (int g = kMarshallTestedGroups; g < kMarshallShownGroups; ++g)
        r.Marshall.Groups[g].AsphaltContent.Set(u"5.0"_s);
    SetMarshallSpecimen(r, group, "99999999");
    FormMrs = new TFormMrs;
    FormMrs->SetMode(mode, 635);
    return FormMrs;
}

const FailingStep kSteps[] = {
    {"1 target grading",
     [](GozaiRecord& r) -> QDialog* {
         r.GradingStandardData.Range[10].Set(u"0_99999999999999"_s);
         return FormMokuhyoRyudo = new TFormMokuhyoRyudo;
     },
     {},
     u"粒度範囲 0_99999999999999 では、中央粒度が計算できる数値の範囲を超えます。"_s},
    {"2 blending", [](GozaiRecord&) -> QDialog* { return FormKotuHaigo = new TFormKotuHaigo; },
     [](QDialog*) {
         Type(FormKotuHaigo->vaSpread11, 2, 2, u"100"_s);
         Type(FormKotuHaigo->vaSpread11, 2, 4, u"99999999999"_s);
     },
     u"「石灰石粉」のフルイ目 13.2 の通過率 99999999999 では、合成粒度が計算できる数値の範囲を超えます。"_s},
    {"3 density correction",
     [](GozaiRecord& r) -> QDialog* {
         r.NarabekaeFlag = 1;
         TKotuHaigo::BuildKotuTable(r, true);
         for (auto& column : r.KotuHaigoTable)
             if (!column[0].IsEmpty())
                 column[1].Set(u"10.0"_s);
         auto& density = r.NewAggregateTest[3].Value.Property;
         density[kWaterAbsorption].Set(u"1.0"_s);
         density[kApparentDensity].Set(u"99999999"_s);
         return FormHijyuhosei = new TFormHijyuhosei;
     },
     {},
     u"「6号砕石」の①配合比 10.0 と②密度 99999999 では、①×② が計算できる数値の範囲を超えます。"_s},
    {"5 new asphalt",
     [](GozaiRecord& r) -> QDialog* {
         r.KotuIndex[7] = 2;
         r.HijyuhoseiSentaku = 1;
         r.HijyuhoseiTable[2][1].Set(u"30.0"_s);
         return FormSinAsRyo = new TFormSinAsRyo;
     },
     [](QDialog*) { Type(FormSinAsRyo->vaSpread11, 2, 1, u"100"_s); },
     u"アスファルト量（内割）100 からは、外割を計算できません"_s},
    {"7 theoretical maximum density",
     [](GozaiRecord& r) -> QDialog* {
         RironMaxSamples::UseDecimalSettings();
         RironMaxSamples::Build(r, {{"６号砕石", "55", "0.000001"}, {"粗目砂", "45", "2.600"}});
         RironMaxSamples::SetContents(r, {5.0});
         r.MixtureName.Set(u"密粒13再生"_s);
         return FormRironMax = new TFormRironMax;
     },
     {},
     u"「６号砕石」の採用密度 0.000001 では、アスファルト量 5 % の K が計算できる数値の範囲を超えます。"_s},
    {"8 Marshall test",
     [](GozaiRecord& r) { return MarshallStep(r, 0, 0); },
     {},
     u"アスファルト量 4.5 %の供試体 1 の値では、安定度が計算できる数値の範囲を超えます。"_s},
    {"9 Marshall charts",
     [](GozaiRecord& r) -> QDialog* {
         MixtureSamples::FillMarshallChartGroups(r, u"30000000"_s);
         return FormMrsZuhyo = new TFormMrsZuhyo;
     },
     {},
     u"アスファルト量 5.0 % の安定度 30000000 が大きすぎるため、安定度のグラフの目盛りを決められません。"_s},
    {"10 laboratory mix",
     [](GozaiRecord& r) -> QDialog* {
         RironMaxSamples::UseDecimalSettings();
         RironMaxSamples::Build(r, {{"6号砕石", "55.0", "0.000001"}, {"細目砂", "45.0", "2.600"}});
         r.NewAggregateMaster[3].Name.Set(u"6号砕石"_s);
         r.NewAggregateMaster[1].Name.Set(u"細目砂"_s);
         RironMaxSamples::SetContents(r, {4.5, 5.0, 5.5});
         r.MarshallChart.DesignAsphaltContent.Set(u"5.0"_s);
         r.MixtureName.Set(u"密粒13再生"_s);
         return FormSitunai = new TFormSitunai;
     },
     {},
     u"「6号砕石」の採用密度 0.000001 では、K が計算できる数値の範囲を超えます。"_s},
    {"11 standard Marshall test",
     [](GozaiRecord& r) { return MarshallStep(r, 1, kMarshallStandardGroup); },
     {},
     u"標準試験の供試体 1 の値では、安定度が計算できる数値の範囲を超えます。"_s},
    {"12 site mix test",
     [](GozaiRecord& r) -> QDialog* {
         SiteTableSamples::FillSampleSiteMixTest(r);
         WriteRegString(u"value2"_s, u"3"_s);
         r.SiteMixTestBlock.HotBin[0].Passing[1].Set(u"99999999"_s);
         return FormGenbaHaigoSiken = new TFormGenbaHaigoSiken;
     },
     {},
     u"「1番ビン」のフルイ目 13.2 の通過率 99999999 では、合成粒度が計算できる数値の範囲を超えます。"_s},
    {"13 site mix table",
     [](GozaiRecord& r) -> QDialog* {
         SiteTableSamples::FillSampleSiteMixTest(r);
         MixturePlant(r).BatchWeight.Set(u"99999999"_s);
         return FormGenbaHaigoHyo = new TFormGenbaHaigoHyo;
     },
     {},
     u"プラントのバッチ量 99999999 では、"_s},
    {"15 plant Marshall test",
     [](GozaiRecord& r) { return MarshallStep(r, 2, kMarshallPlantStandardGroup); },
     {},
     u"プラント標準試験の供試体 1 の値では、安定度が計算できる数値の範囲を超えます。"_s},
    {"16 final site mix table",
     [](GozaiRecord& r) -> QDialog* {
         WriteRegString(u"value2"_s, u"1"_s);
         SiteTableSamples::FillSampleSiteMixTest(r);
         GenbaHaigoHyo::FullComputation(r);
         r.SiteTables[0].Row[0].Value[kSiteWeighed].Set(u"99999999"_s);
         return FormSaisyuGenbaHaigoHyo = new TFormSaisyuGenbaHaigoHyo;
     },
     [](QDialog*) {
         // Enter in the table recomputes the recorded column.
         FormSaisyuGenbaHaigoHyo->vaSpread11->SetActiveCell(3, 1);
         QChar enter(u'\r');
         emit FormSaisyuGenbaHaigoHyo->vaSpread11->KeyPress(enter);
     },
     u"の計量値 99999999 では、記録値が計算できる数値の範囲を超えます。"_s},
};

// The sample mixture (value1 off) as the live record.
class SampleMixtureTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        WriteRegString("value1", "false");
        MixtureSamples::FillSampleMixture(mixture.Data);
        Gozai = &mixture;
        MessageScript::Reset();
    }
    void TearDown() override
    {
        Gozai = nullptr;
        TestEnv::TearDown();
    }
    TGozai mixture;
};

class StepComputationTest : public SampleMixtureTest, public ::testing::WithParamInterface<FailingStep> {
protected:
    void TearDown() override
    {
        delete window;
        SampleMixtureTest::TearDown();
    }
    QDialog* window = nullptr;
};

TEST_P(StepComputationTest, AFailedComputationIsNamedAndNextStoresNothing)
{
    const FailingStep& c = GetParam();
    window = c.open(mixture.Data);
    const QString name = mixture.Data.MixtureName.Str();
    WhenModalIs(window, [&] {
        [&] {
            if (c.act)
                c.act(window);
            ASSERT_FALSE(MessageScript::ShownTexts().isEmpty());
            const QString told = MessageScript::ShownTexts()[0];
            EXPECT_TRUE(told.contains(c.names)) << MessageScript::ShownTexts().join(u'|').toStdString();
            const bool charts = QString(c.step).startsWith(u"9"_s);
            if (charts)
                SaveMessageShot(window, told, u"StepComputation-MarshallCharts-message"_s);
            MessageScript::Reset();
            // "次へ＞" says why: a click is refused with the message, or the
            // button waits with the reason beside it.
            QPushButton* next = Child<QPushButton>(window, "BitBtn3");
            if (next->isEnabled()) {
                next->click();
                ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
                const QString said = MessageScript::ShownTexts()[0];
                EXPECT_TRUE(said.startsWith(u"計算できない値があるため、「次へ＞」には進めません。"_s))
                    << said.toStdString();
                EXPECT_TRUE(said.contains(c.names)) << said.toStdString();
            } else {
                bool beside = false;
                for (const QLabel* label : window->findChildren<QLabel*>())
                    beside = beside || (label->isVisibleTo(window) && label->text().contains(c.names));
                EXPECT_TRUE(beside) << "no reason beside the button";
            }
            EXPECT_TRUE(window->isVisible());
            if (charts)
                SaveShot(window, u"StepComputation-MarshallCharts"_s);
        }();
        Child<QPushButton>(window, "BitBtn4")->click();
    });
    EXPECT_EQ(window->exec(), StepClose);
    EXPECT_FALSE(QFile::exists(DataFile(name + u".Goz"_s))) << "the half-made step was saved";
}

INSTANTIATE_TEST_SUITE_P(EveryStep, StepComputationTest, ::testing::ValuesIn(kSteps),
                         [](const ::testing::TestParamInfo<FailingStep>& info) {
                             QString name = QString::fromLatin1(info.param.step);
                             name.replace(u' ', u'_');
                             return u"Step"_s.append(name).toStdString();
                         });

// The blending step and the site mix test.
class RatioCommandsTest : public SampleMixtureTest {
protected:
    void TearDown() override
    {
        delete FormKotuHaigo;
        delete FormGenbaHaigoSiken;
        SampleMixtureTest::TearDown();
    }
    int Run(QDialog* window, std::function<void()> act)
    {
        WhenModalIs(window, [window, act] {
            act();
            Child<QPushButton>(window, "BitBtn4")->click();
        });
        return window->exec();
    }
    // The automatic calculation behind `button` says where a passing next
    // to nothing at 2.36 stopped it, changing no ratio (each `ratio` still).
    void ExpectStoppedAtTheSmallPassing(QWidget* window, const char* button, const QString& passing,
                                        const QString& shot, TvaSpread* g, int firstCol, int lastCol,
                                        const QString& ratio)
    {
        MessageScript::Reset();
        Child<QPushButton>(window, button)->click();
        ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
        const QString text = MessageScript::ShownTexts()[0];
        SaveMessageShot(window, text, shot);
        EXPECT_TRUE(text.startsWith(u"自動計算で配合率を求めることができませんでした。配合率は変更していません。"_s))
            << text.toStdString();
        EXPECT_TRUE(text.contains(u"のフルイ目 2.36 の通過率 %1 がごく小さいため"_s.arg(passing)))
            << text.toStdString();
        for (int c = firstCol; c <= lastCol; ++c)
            EXPECT_EQ(g->GetCellText(c, 2), ratio) << c;
    }
};

// "補完" where the other ratios already add up past 100 writes no ratio
// below 0: it says so and the cell keeps what it held, in both windows.
TEST_F(RatioCommandsTest, CompletionBeyondAHundredIsRefused)
{
    const QString refused = u"ほかの配合率の合計が 120 で、すでに 100 を超えているため、補完できません。"_s;
    FormKotuHaigo = new TFormKotuHaigo;
    Run(FormKotuHaigo, [&] {
        TvaSpread* g = FormKotuHaigo->vaSpread11;
        Type(g, 2, 2, u"60"_s);
        Type(g, 3, 2, u"60"_s);
        Type(g, 4, 2, u"5"_s);
        g->SetActiveCell(4, 2);
        MessageScript::Reset();
        FormKotuHaigo->N1Click();
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{refused});
        EXPECT_EQ(g->GetCellText(4, 2), u"5.0"_s);
    });
    delete FormKotuHaigo;

    mixture.Data.LabMix.SetAsphaltContent.Set(u"5.0"_s);
    FormGenbaHaigoSiken = new TFormGenbaHaigoSiken;
    Run(FormGenbaHaigoSiken, [&] {
        TvaSpread* g = FormGenbaHaigoSiken->vaSpread11;
        g->SetCellText(3, 2, u"60"_s);
        g->SetCellText(4, 2, u"60"_s);
        g->SetCellText(5, 2, u"5"_s);
        Child<QPushButton>(FormGenbaHaigoSiken, "Button2")->click();
        g->SetActiveCell(5, 2);
        MessageScript::Reset();
        FormGenbaHaigoSiken->I1->trigger();
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{refused});
        EXPECT_EQ(g->GetCellText(5, 2), u"5.0"_s);
        EXPECT_EQ(mixture.Data.SiteMixTestBlock.HotBin[2].Ratio.Str(), u"5.0"_s);
    });
}

// A passing next to nothing at a control sieve sends the automatic
// calculation's ratio beyond any number: it ends there and says which
// aggregate, sieve and passing, the ratios left as they were.
TEST_F(RatioCommandsTest, AutomaticCalculationAtAPassingNextToNothingNamesIt)
{
    MixtureSamples::FillFiveAggregateMixture(mixture.Data);
    FormKotuHaigo = new TFormKotuHaigo;
    Run(FormKotuHaigo, [&] {
        TvaSpread* g = FormKotuHaigo->vaSpread11;
        int row236 = 0;
        for (int row = 3; row <= g->MaxRows(); ++row)
            if (g->GetCellText(1, row) == u"2.36"_s)
                row236 = row;
        ASSERT_GT(row236, 0);
        for (int c = 2; c <= 6; ++c)
            Type(g, c, 2, u"20"_s);
        // The stone powder is kept; the others pass next to nothing at 2.36.
        FormKotuHaigo->CheckBoxes[0]->setChecked(true);
        for (int c = 3; c <= 6; ++c)
            Type(g, c, row236, u"0.0001"_s);
        ExpectStoppedAtTheSmallPassing(FormKotuHaigo, "Button1", u"0.0001"_s,
                                       u"FormKotuHaigo-auto-passing-next-to-nothing"_s, g, 2, 6, u"20.0"_s);
    });
    delete FormKotuHaigo;

    // The site mix test's four bins hold the four aggregates, finest first.
    GozaiRecord& r = mixture.Data;
    r.LabMix.StonePowder[0].Outer.Set(u"5.0"_s);
    // The cold design the targets come from.
    r.HijyuhoseiSentaku = 1;
    const char* design[5] = {"36", "19", "25", "15", "5"};
    for (int a = 0; a < 5; ++a)
        r.HijyuhoseiTable[a + 1][1].Set(QString::fromUtf8(design[a]));
    TKotuHaigo::BuildKotuTable(r, true);
    MixturePlant(r).BinName[4].Clear();
    // The table keeps passings to its decimals: three let one next to
    // nothing be typed.
    WriteRegString(u"value2"_s, u"3"_s);
    FormGenbaHaigoSiken = new TFormGenbaHaigoSiken;
    Run(FormGenbaHaigoSiken, [&] {
        TvaSpread* g = FormGenbaHaigoSiken->vaSpread11;
        const int binSource[4] = {3, 2, 1, 0};
        int row236 = 0;
        for (int b = 0; b < 4; ++b) {
            g->SetCellText(3 + b, 2, u"20"_s);
            for (int k = 0; k < MixtureSamples::kRangedSieveCount; ++k) {
                g->SetCellText(3 + b, 3 + k, r.KotuHaigoTable[binSource[b]][2 + k].Str());
                if (g->GetCellText(2, 3 + k) == u"2.36"_s)
                    row236 = 3 + k;
            }
        }
        ASSERT_GT(row236, 0);
        for (int b = 0; b < 4; ++b)
            g->SetCellText(3 + b, row236, u"0.001"_s);
        FormGenbaHaigoSiken->FixBoxes[4]->setChecked(true);
        Child<QPushButton>(FormGenbaHaigoSiken, "Button2")->click();
        ExpectStoppedAtTheSmallPassing(FormGenbaHaigoSiken, "Button4", u"0.001"_s,
                                       u"FormGenbaHaigoSiken-auto-passing-next-to-nothing"_s, g, 3, 6, u"20.000"_s);
    });
}

}  // namespace
