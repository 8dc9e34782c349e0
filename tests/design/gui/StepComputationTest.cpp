#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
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
#include "design/gui/FormSaiTenkaryo.h"
#include "design/gui/FormSaisyuGenbaHaigoHyo.h"
#include "design/gui/FormSinAsRyo.h"
#include "design/gui/FormSitunai.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RironMaxSamples.h"
#include "tests/support/SiteTableSamples.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"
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
     // The table just made is weighed at the recorder's decimals as it opens.
     u"「1番ビン」の計量値 99999999.00 では、記録値が計算できる数値の範囲を超えます。"_s},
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
        // A step that puts itself back asks first about what was typed.
        Child<QPushButton>(window, "BitBtn4")->click();
        if (window->isVisible()) {
            MessageScript::Queue(mrYes);
            Child<QPushButton>(window, "BitBtn4")->click();
        }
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

// A value no computation can take, reached by one of the ways a user gives
// it: a block pasted, a value typed and entered, the message answered with
// Enter, the dose's test points. The step tells it once, in the user's
// terms and never by a conversion's own text, keeps it until the value is
// mended, so that "次へ＞" stores nothing and says why, and keeps no figure
// of the earlier values beside it.
struct FailurePath {
    const char* path;
    // Puts the record as it stood and creates the window.
    std::function<QDialog*(GozaiRecord&)> open;
    // What the user does in the shown window.
    std::function<void(QDialog*)> act;
    // Part of what is told, in a message or beside "次へ＞".
    QString names;
    // Each message is answered with Enter on the real box, whose release
    // then reaches the window as the keyboard sends it.
    bool enterOnMessage = false;
    // What the record must hold afterwards; none to look at when empty.
    std::function<void(const GozaiRecord&)> holds = {};
};

void PrintTo(const FailurePath& c, std::ostream* out)
{
    *out << c.path;
}

// A block of the clipboard's text pasted over the cells col..col2 of a row,
// as the block menu's "貼り付け" does.
void PasteOver(TvaSpread* grid, int col, int row, int col2, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    grid->SetActiveCell(col, row);
    grid->SetCol(col);
    grid->SetRow(row);
    grid->SetCol2(col2);
    grid->SetRow2(row);
    grid->SetAction(TvaSpread::ActionSelectBlock);
    grid->PasteBlock();
}

// Typed into a cell and entered; the grids that compute at Enter's release
// get it where the editor did not pass it on.
void EnterInCell(TvaSpread* grid, int col, int row, const QString& text)
{
    TypeInCell(grid, col, row, text);
    if (MessageScript::Shown().isEmpty())
        QTest::keyRelease(grid, Qt::Key_Return);
}

// The real box, answered with Enter; past a handful of boxes with Escape,
// which ends any run of them.
int AnswerWithEnter(const MessageRequest& m)
{
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        QWidget* target = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyPress(target, MessageScript::Shown().size() > 6 ? Qt::Key_Escape : Qt::Key_Return);
        if (QApplication::activeModalWidget() == box) {
            ADD_FAILURE() << "the box took no key";
            box->close();
        }
    });
    return ShowMessageBox(m);
}

// The step-13 window over the sample site mix test.
QDialog* SiteTableStep(GozaiRecord& r)
{
    SiteTableSamples::FillSampleSiteMixTest(r);
    return FormGenbaHaigoHyo = new TFormGenbaHaigoHyo;
}

// The new asphalt's B cell of the step-13 table.
constexpr int kSiteTableBCol = 3;
int NewAsphaltRow()
{
    return GenbaHaigoHyo::GridRowOf(GenbaHaigoHyo::kNewAsphalt);
}

// ⑥ is never kept cut to its field.
void SixNotCut(const GozaiRecord& r)
{
    EXPECT_NE(r.SiteTables[0].Total[kSiteB].Str(), u"100000000010"_s);
    EXPECT_FALSE(r.SiteTables[0].Total[kSiteB].Str().startsWith(u"1000000000"_s));
}

QDialog* DoseStep(GozaiRecord& r)
{
    r.RecyclingAdditiveMaster.Name.Set(u"再生添加剤A"_s);
    r.SinnyudoKikaku.Set(u"40_60"_s);
    // Earlier points and the dose they gave.
    const char* doses[3] = {"0", "5", "10"};
    const char* pens[3] = {"20", "45", "80"};
    for (int i = 0; i < 3; ++i) {
        r.TenkaRyo[i].Set(QString::fromLatin1(doses[i]));
        r.TenkaSinnyudo[i].Set(QString::fromLatin1(pens[i]));
    }
    r.SekkeiSinnyudo.Set(u"60"_s);
    r.SaiyoTenkaRyo.Set(u"7.7"_s);
    return FormSaiTenkaryo = new TFormSaiTenkaryo;
}

// A mixture saved with two test points (the third empty) beside the dose
// of earlier ones.
std::function<QDialog*(GozaiRecord&)> DoseStepWith(const char* dose1, const char* pen1, const char* dose2,
                                                   const char* pen2)
{
    return [=](GozaiRecord& r) {
        QDialog* w = DoseStep(r);
        const char* doses[3] = {dose1, dose2, ""};
        const char* pens[3] = {pen1, pen2, ""};
        for (int i = 0; i < 3; ++i) {
            r.TenkaRyo[i].Set(QString::fromLatin1(doses[i]));
            r.TenkaSinnyudo[i].Set(QString::fromLatin1(pens[i]));
        }
        return w;
    };
}

// "計算" over the points as they stand.
void Recalculate(QDialog* w)
{
    Child<QPushButton>(w, "Button2")->click();
}

// Two test points (the third emptied), entered with Enter in the design
// penetration's box.
std::function<void(QDialog*)> DosePoints(const char* dose1, const char* pen1, const char* dose2, const char* pen2)
{
    return [=](QDialog* w) {
        const std::pair<const char*, const char*> boxes[] = {{"Edit1", dose1}, {"Edit2", pen1}, {"Edit3", dose2},
                                                             {"Edit4", pen2},  {"Edit7", ""},   {"Edit8", ""}};
        for (const auto& [name, text] : boxes)
            TypeInBox(Child<QLineEdit>(w, name), QString::fromLatin1(text));
        TypeInBox(Child<QLineEdit>(w, "Edit5"), u"60"_s);
        QTest::keyClick(Child<QLineEdit>(w, "Edit5"), Qt::Key_Return);
    };
}

// No dose of earlier points beside points that give none.
void NoDoseKept(const GozaiRecord& r)
{
    EXPECT_EQ(r.SaiyoTenkaRyo.Str(), QString());
    EXPECT_EQ(Child<QLineEdit>(FormSaiTenkaryo, "Edit6")->text(), QString());
}

const FailurePath kPaths[] = {
    {"16 weighed mass pasted over two columns",
     [](GozaiRecord& r) -> QDialog* {
         WriteRegString(u"value2"_s, u"1"_s);
         SiteTableSamples::FillSampleSiteMixTest(r);
         GenbaHaigoHyo::FullComputation(r);
         return FormSaisyuGenbaHaigoHyo = new TFormSaisyuGenbaHaigoHyo;
     },
     [](QDialog*) {
         // The weighed and the recorded mass of the first bin.
         PasteOver(FormSaisyuGenbaHaigoHyo->vaSpread11, 5, GenbaHaigoHyo::GridRowOf(0), 6, u"99999999\t1\n"_s);
     },
     u"の計量値 99999999 では、記録値が計算できる数値の範囲を超えます。"_s},
    {"16 weighed mass pasted, then Enter in the recorded column",
     [](GozaiRecord& r) -> QDialog* {
         WriteRegString(u"value2"_s, u"1"_s);
         SiteTableSamples::FillSampleSiteMixTest(r);
         GenbaHaigoHyo::FullComputation(r);
         return FormSaisyuGenbaHaigoHyo = new TFormSaisyuGenbaHaigoHyo;
     },
     [](QDialog*) {
         TvaSpread* g = FormSaisyuGenbaHaigoHyo->vaSpread11;
         PasteOver(g, 5, GenbaHaigoHyo::GridRowOf(0), 5, u"99999999\n"_s);
         g->SetActiveCell(6, GenbaHaigoHyo::GridRowOf(1));
         QChar enter(u'\r');
         emit g->KeyPress(enter);
     },
     u"の計量値 99999999 では、記録値が計算できる数値の範囲を超えます。"_s},
    {"13 new asphalt B typed", SiteTableStep,
     [](QDialog*) {
         TvaSpread* g = FormGenbaHaigoHyo->vaSpread11;
         g->SetCellText(kSiteTableBCol, NewAsphaltRow(), u"999999999999"_s);
         QTest::keyRelease(g, Qt::Key_Return);
     },
     u"⑥（②配合（B）の合計）が 1000000000"_s, false, SixNotCut},
    {"13 new asphalt B pasted", SiteTableStep,
     [](QDialog*) {
         PasteOver(FormGenbaHaigoHyo->vaSpread11, kSiteTableBCol, NewAsphaltRow(), kSiteTableBCol, u"999999999999\n"_s);
     },
     u"⑥（②配合（B）の合計）が 1000000000"_s, false, SixNotCut},
    {"13 weighing option clicked after the new asphalt B", SiteTableStep,
     [](QDialog* w) {
         // Told at the paste; the recorded masses made again do not mend ⑥.
         PasteOver(FormGenbaHaigoHyo->vaSpread11, kSiteTableBCol, NewAsphaltRow(), kSiteTableBCol, u"999999999999\n"_s);
         Child<QAbstractButton>(w, "RadioGroup2No")->click();
     },
     u"⑥（②配合（B）の合計）が 1000000000"_s, false, SixNotCut},
    {"13 balance of a laboratory binder beyond any mixture",
     [](GozaiRecord& r) -> QDialog* {
         SiteTableSamples::FillSampleSiteMixTest(r);
         r.LabMix.Asphalt.Inner.Set(u"99999999"_s);
         return FormGenbaHaigoHyo = new TFormGenbaHaigoHyo;
     },
     {},
     u"を 100 に合わせる"_s},
    {"8 gauge reading entered, Enter on the message",
     [](GozaiRecord& r) {
         QDialog* w = MarshallStep(r, 0, 0);
         SetMarshallSpecimen(r, 0, "500");
         return w;
     },
     [](QDialog*) { EnterInCell(FormMrs->vaSpread12, 14, TFormMrs::SpecimenRow(0, 0), u"99999999"_s); },
     u"アスファルト量 4.5 %の供試体 1 の値では、安定度が計算できる数値の範囲を超えます。"_s, true},
    {"9 stability entered, Enter on the message",
     [](GozaiRecord& r) -> QDialog* {
         MixtureSamples::FillMarshallChartGroups(r);
         return FormMrsZuhyo = new TFormMrsZuhyo;
     },
     [](QDialog*) { EnterInCell(FormMrsZuhyo->vaSpread11, 4, 6, u"30000000"_s); },
     u"の安定度 30000000 が大きすぎるため、安定度のグラフの目盛りを決められません。"_s, true},
    {"9 stability left with Tab",
     [](GozaiRecord& r) -> QDialog* {
         MixtureSamples::FillMarshallChartGroups(r);
         return FormMrsZuhyo = new TFormMrsZuhyo;
     },
     [](QDialog*) {
         StartTypingInCell(FormMrsZuhyo->vaSpread11, 4, 6, u"30000000"_s);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
         QCoreApplication::processEvents();
     },
     u"の安定度 30000000 が大きすぎるため、安定度のグラフの目盛りを決められません。"_s},
    {"12 passing left with a click on the next cell",
     [](GozaiRecord& r) -> QDialog* {
         SiteTableSamples::FillSampleSiteMixTest(r);
         WriteRegString(u"value2"_s, u"3"_s);
         return FormGenbaHaigoSiken = new TFormGenbaHaigoSiken;
     },
     [](QDialog*) {
         TvaSpread* g = FormGenbaHaigoSiken->vaSpread11;
         StartTypingInCell(g, 3, 4, u"99999999"_s);
         QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(4, 2)).center());
         QCoreApplication::processEvents();
     },
     u"「1番ビン」のフルイ目 13.2 の通過率 99999999 では、合成粒度が計算できる数値の範囲を超えます。"_s},
    {"13 new asphalt B entered, Enter on the message", SiteTableStep,
     [](QDialog*) {
         TvaSpread* g = FormGenbaHaigoHyo->vaSpread11;
         g->SetCellText(kSiteTableBCol, NewAsphaltRow(), u"999999999999"_s);
         QTest::keyRelease(g, Qt::Key_Return);
     },
     u"⑥（②配合（B）の合計）が 1000000000"_s, true, SixNotCut},
    {"4 dose points that fall steeply, opened", DoseStepWith("1", "100", "1.0001", "10"), Recalculate,
     u"添加量を増やしても針入度が大きくならないため"_s, false, NoDoseKept},
    {"4 dose points on a line next to flat, opened", DoseStepWith("0", "10", "99999999", "10.00001"), Recalculate,
     u"設計針入度での添加量が計算できる数値の範囲を超えるため"_s, false, NoDoseKept},
    {"4 dose points on a line next to flat, typed", DoseStep, DosePoints("0", "10", "99999999", "10.00001"),
     u"設計針入度での添加量が計算できる数値の範囲を超えるため"_s, false, NoDoseKept},
};

class FailurePathTest : public SampleMixtureTest, public ::testing::WithParamInterface<FailurePath> {
protected:
    void TearDown() override
    {
        SetMessageHandler({});
        delete window;
        SampleMixtureTest::TearDown();
    }
    QDialog* window = nullptr;
};

TEST_P(FailurePathTest, AFailedValueIsToldOnceAndStopsTheStep)
{
    const FailurePath& c = GetParam();
    window = c.open(mixture.Data);
    const QString name = mixture.Data.MixtureName.Str();
    WhenModalIs(window, [&] {
        [&] {
            if (c.enterOnMessage) {
                SetMessageHandler(&AnswerWithEnter);
                MessageScript::PassOn();
            }
            if (c.act)
                c.act(window);
            if (c.enterOnMessage) {
                // The release of each Enter that answered a box reaches the
                // window, where the focus has gone back.
                for (qsizetype told = 0; MessageScript::Shown().size() > told && told < 8;) {
                    told = MessageScript::Shown().size();
                    QWidget* focus = window->focusWidget();
                    QTest::keyRelease(focus ? focus : window, Qt::Key_Return);
                }
            }
            // A block pasted over a computed cell also names that cell, which
            // is no part of the failure.
            QStringList told = MessageScript::ShownTexts();
            told.removeIf([](const QString& text) {
                return text.startsWith(u"次の欄には計算で求めた値が入ります。貼り付けた値は入れていません。"_s);
            });
            for (const QString& text : told) {
                EXPECT_FALSE(text.contains(u"整数ではありません"_s)) << text.toStdString();
                EXPECT_FALSE(text.contains(u"数値の範囲を超えています"_s)) << text.toStdString();
            }
            bool beside = false;
            for (const QLabel* label : window->findChildren<QLabel*>())
                beside = beside || (label->isVisibleTo(window) && label->text().contains(c.names));
            if (told.isEmpty()) {
                EXPECT_TRUE(beside) << "not told";
            } else {
                EXPECT_EQ(told.size(), 1) << told.join(u'|').toStdString();
                EXPECT_TRUE(told[0].contains(c.names)) << told.join(u'|').toStdString();
            }
            if (c.holds)
                c.holds(mixture.Data);
            QString shot = QString::fromLatin1(c.path);
            shot.replace(u' ', u'-');
            SaveShot(window, u"FailurePath-"_s + shot);
            if (!told.isEmpty())
                SaveMessageShot(window, told[0], u"FailurePath-"_s + shot + u"-message"_s);
            SetMessageHandler({});
            MessageScript::Reset();
            QPushButton* next = Child<QPushButton>(window, "BitBtn3");
            if (next->isEnabled()) {
                next->click();
                ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
                EXPECT_TRUE(MessageScript::ShownTexts()[0].contains(c.names))
                    << MessageScript::ShownTexts()[0].toStdString();
            } else {
                EXPECT_TRUE(beside) << "no reason beside the button";
            }
            EXPECT_TRUE(window->isVisible());
        }();
        // A step that puts itself back asks first about what was typed.
        Child<QPushButton>(window, "BitBtn4")->click();
        if (window->isVisible()) {
            MessageScript::Queue(mrYes);
            Child<QPushButton>(window, "BitBtn4")->click();
        }
    });
    EXPECT_EQ(window->exec(), StepClose);
    EXPECT_FALSE(QFile::exists(DataFile(name + u".Goz"_s))) << "the failed step was saved";
}

INSTANTIATE_TEST_SUITE_P(EveryPath, FailurePathTest, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<FailurePath>& info) {
                             QString name = QString::fromLatin1(info.param.path);
                             for (QChar& ch : name)
                                 if (!ch.isLetterOrNumber())
                                     ch = u'_';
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
            // What was typed is let go when the step asks.
            Child<QPushButton>(window, "BitBtn4")->click();
            if (window->isVisible()) {
                MessageScript::Queue(mrYes);
                Child<QPushButton>(window, "BitBtn4")->click();
            }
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
