#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "app/QualityControlExport.h"
#include "app/gui/DataEntrySequence.h"
#include "app/gui/FrmEditSokatuhyo.h"
#include "app/gui/SheetGrid.h"
#include "data/DataEntrySequence.h"
#include "data/Gozai.h"
#include "data/GozaiDef.h"
#include "data/Sokatuhyo.h"
#include "design/MarshallTest.h"
#include "design/gui/FormGenbaHaigoSiken.h"
#include "design/gui/FormMokuhyoRyudo.h"
#include "design/gui/FormMrs.h"
#include "design/gui/FormSitunai.h"
#include "foundation/Conv.h"
#include "foundation/gui/FitToScreen.h"
#include "platform/MessageDlg.h"
#include "platform/ReportErrors.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/FinishedMixture.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/RironMaxSamples.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/DrawnCell.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

namespace {

// Scripted steps: each shown step is recorded and answers the next queued
// answer; a next stores a mark of the step into the record and saves, as a
// step window does.
struct Script {
    QList<int> answers;
    QList<int> shown;
    std::function<void(int)> onShow;
};
Script* script = nullptr;

template <int N>
int ScriptedStep()
{
    script->shown.append(N);
    if (script->onShow)
        script->onShow(N);
    const int answer = script->answers.isEmpty() ? StepClose : script->answers.takeFirst();
    if (answer == StepNext) {
        Gozai->Data.Remarks.Set(QString("step %1").arg(N));
        Gozai->Save(Gozai->Data.MixtureName.Str());
    }
    return answer;
}

SequenceStep Scripted(int n)
{
    static const std::map<int, int (*)()> all = {
        {1, &ScriptedStep<1>},   {2, &ScriptedStep<2>},   {3, &ScriptedStep<3>},   {4, &ScriptedStep<4>},
        {5, &ScriptedStep<5>},   {8, &ScriptedStep<8>},   {9, &ScriptedStep<9>},   {10, &ScriptedStep<10>},
        {12, &ScriptedStep<12>}, {13, &ScriptedStep<13>}, {14, &ScriptedStep<14>}, {15, &ScriptedStep<15>},
        {16, &ScriptedStep<16>},
    };
    return {n, all.at(n)};
}

// The program's own Marshall step, driven by `marshallAct` once it is shown;
// the record is kept as it was just before the window showed and just after
// it answered.
std::function<void()> marshallAct;
int (*marshallStep)() = nullptr;
QByteArray beforeMarshall, afterMarshall;
QByteArray RecordBytes()
{
    return QByteArray(reinterpret_cast<const char*>(&Gozai->Data), sizeof(GozaiRecord));
}
int DrivenMarshallStep()
{
    beforeMarshall = RecordBytes();
    WhenModalIs(FormMrs, marshallAct);
    const int answer = marshallStep();
    afterMarshall = RecordBytes();
    return answer;
}

// A window of the run, to see that each run creates and frees its windows.
class ProbeWindow : public QWidget {
public:
    explicit ProbeWindow(QWidget* owner) : QWidget(owner) { ++created; }
    ~ProbeWindow() override { ++freed; }
    static inline int created = 0, freed = 0;
};
QWidget* CreateProbe(QWidget* owner)
{
    return new ProbeWindow(owner);
}

// The program's site mix test step, driven by `siteAct` once it is shown.
std::function<void()> siteAct;
int (*siteStep)() = nullptr;
int DrivenSiteStep()
{
    WhenModalIs(FormGenbaHaigoSiken, siteAct);
    return siteStep();
}

}  // namespace

class DataEntrySequenceWindowTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        WriteRegString("value1", "false");
        // Runs leave the quality-control master alone unless a test asks.
        WriteRegString("GozaiDefUpdateSelect", "1");
        w = std::make_unique<TfrmEditSokatuhyo>();
        MixtureSamples::FillSampleMixture(Gozai->Data);
        w->ShowMixture();
        Child<QComboBox>(w.get(), "ComboBox1")->setEditText(u"密粒13再生"_s);
        saved_ = DataEntrySteps();
        script = &s;
        ProbeWindow::created = ProbeWindow::freed = 0;
    }
    void TearDown() override
    {
        DataEntrySteps() = saved_;
        script = nullptr;
        w.reset();
        TestEnv::TearDown();
    }
    void UseSteps(const QList<int>& steps)
    {
        SequenceTable t;
        t.windows = {{"ProbeWindow", &CreateProbe}};
        for (int n : steps)
            t.steps.append(Scripted(n));
        DataEntrySteps() = t;
    }
    // The mixture's file as the run saved it.
    GozaiRecord SavedFile()
    {
        GozaiRecord r;
        const QByteArray bytes = GozaiBuilder::ReadFile(DataFile(u"密粒13再生.Goz"_s));
        EXPECT_EQ(bytes.size(), int(sizeof r));
        std::memcpy(&r, bytes.constData(), std::min(size_t(bytes.size()), sizeof r));
        return r;
    }
    QString FileRemarks() { return SavedFile().Remarks.Str(); }
    // The sample mixture with two aggregates blended and their densities,
    // tested at 4.5, 5.0 and 5.5 %, designed at 5.0 %.
    void UseTwoAggregateDesign()
    {
        using namespace FileOffsets;
        GozaiRecord& r = Gozai->Data;
        RironMaxSamples::UseDecimalSettings();
        GozaiRecord built;
        RironMaxSamples::Build(built, {{"6号砕石", "55.0", "2.650"}, {"細目砂", "45.0", "2.600"}});
        std::memcpy(&r.KotuHaigoTable, &built.KotuHaigoTable, sizeof r.KotuHaigoTable);
        std::memcpy(&r.HijyuhoseiTable, &built.HijyuhoseiTable, sizeof r.HijyuhoseiTable);
        std::memcpy(&r.SaiyoZairyoName, &built.SaiyoZairyoName, sizeof r.SaiyoZairyoName);
        std::memcpy(&r.SaiyoMitudo, &built.SaiyoMitudo, sizeof r.SaiyoMitudo);
        r.HijyuhoseiSentaku = built.HijyuhoseiSentaku;
        const char* aggregates[5] = {"6号砕石", "細目砂", "", "", ""};
        for (int k = 0; k < 5; ++k)
            MixtureSamples::SetText(r, NewAggregateName + 340 * k, 32, QString::fromUtf8(aggregates[k]));
        for (int offset : {StonePowderName, StonePowderName + 439, RecycledName})
            MixtureSamples::SetText(r, offset, 32, QString());
        FinishedMixture::BlendHoldsItsGradings(r);
        RironMaxSamples::SetContents(r, {4.5, 5.0, 5.5});
        MixtureSamples::SetText(r, DesignAsphaltContent, 8, u"5.0"_s);
    }
    std::unique_ptr<TfrmEditSokatuhyo> w;
    Script s;
    SequenceTable saved_;
};

TEST_F(DataEntrySequenceWindowTest, BackAtTheFirstStepEndsTheRunAndStillSaves)
{
    UseSteps({1, 2});
    s.answers = {StepNext, StepBack, StepBack};
    // The run has saved the screen before the first step is shown.
    s.onShow = [&](int n) {
        if (n == 1 && s.shown.size() == 1) {
            EXPECT_TRUE(QFile::exists(DataFile(u"密粒13再生.Goz"_s)));
        }
    };
    Child<QPushButton>(w.get(), "Button10")->click();
    EXPECT_EQ(s.shown, (QList<int>{1, 2, 1}));
    EXPECT_EQ(ProbeWindow::created, 1);
    EXPECT_EQ(ProbeWindow::freed, 1);
    // The run ends by storing the screen: the remarks box replaces the
    // step's mark, and that is what the file holds.
    EXPECT_NE(FileRemarks(), u"step 1"_s);
    EXPECT_EQ(FileRemarks(), Gozai->Data.Remarks.Str());
}

TEST_F(DataEntrySequenceWindowTest, StepsThatAreNotThereArePassedOverBothWays)
{
    UseSteps({1, 5, 16});
    s.answers = {StepNext, StepBack, StepNext, StepNext, StepClose};
    s.onShow = [&](int n) {
        // Each next saved the record with the step's mark.
        if (n == 16) {
            EXPECT_EQ(FileRemarks(), u"step 5"_s);
        }
    };
    Child<QPushButton>(w.get(), "Button10")->click();
    EXPECT_EQ(s.shown, (QList<int>{1, 5, 1, 5, 16}));
}

TEST_F(DataEntrySequenceWindowTest, RecycledAggregateAndAdditiveDecideTheWay)
{
    UseSteps({3, 4, 5, 13, 14, 15});
    // Without recycled aggregate: 3, 5, back to 3.
    s.answers = {StepNext, StepBack, StepBack};
    Child<QPushButton>(w.get(), "Button21")->click();
    EXPECT_EQ(s.shown, (QList<int>{3, 5, 3}));

    // With recycled aggregate and an additive: 3, 4, 5, back to 4.
    MixtureSamples::SetText(Gozai->Data, FileOffsets::RecycledName, 32, u"再生骨材13-0"_s);
    MixtureSamples::SetText(Gozai->Data, FileOffsets::RecyclingAdditiveName, 32, u"添加剤"_s);
    w->ShowMixture();
    s.shown.clear();
    s.answers = {StepNext, StepNext, StepBack, StepClose};
    Child<QPushButton>(w.get(), "Button21")->click();
    EXPECT_EQ(s.shown, (QList<int>{3, 4, 5, 4}));
}

TEST_F(DataEntrySequenceWindowTest, ExtractionStartEndsAtBack)
{
    UseSteps({13, 14, 15});
    MixtureSamples::SetText(Gozai->Data, FileOffsets::RecycledName, 32, u"再生骨材13-0"_s);
    s.answers = {StepBack};
    QTest::mouseClick(Child<QLabel>(w.get(), "Label12"), Qt::LeftButton);
    EXPECT_EQ(s.shown, (QList<int>{14}));
    s.shown.clear();
    s.answers = {StepNext, StepBack, StepBack};
    QTest::mouseClick(Child<QLabel>(w.get(), "Label25"), Qt::LeftButton);
    EXPECT_EQ(s.shown, (QList<int>{13, 14, 13}));
}

// A letter still being typed in a number of the sheet stops the start of a
// run, from a button or from a label alike, with its message first: no step
// is shown and nothing is saved. A number typed goes into the run.
TEST_F(DataEntrySequenceWindowTest, ALetterStillBeingTypedStopsTheStart)
{
    UseSteps({13, 15});
    w->show();
    Child<QTabWidget>(w.get(), "PageControl1")->setCurrentIndex(2);
    TSheetGrid* site = w->Grid(13);
    const QString before = site->Cells(1, 3);
    const std::pair<const char*, std::function<void()>> starts[] = {
        {"Button24", [&] { QuickClick(Child<QPushButton>(w.get(), "Button24")); }},
        {"Label25", [&] { QTest::mouseClick(Child<QLabel>(w.get(), "Label25"), Qt::LeftButton); }},
    };
    for (const auto& [what, start] : starts) {
        SCOPED_TRACE(what);
        MessageScript::Reset();
        s.shown.clear();
        StartTypingInCell(site, 1, 3, u"2l.5"_s);
        start();
        QCoreApplication::processEvents();
        EXPECT_TRUE(s.shown.isEmpty());
        EXPECT_EQ(site->Cells(1, 3), before);
        ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
        EXPECT_TRUE(MessageScript::ShownTexts()[0].startsWith(u"「2l.5」は数値ではありません。"_s));
        EXPECT_FALSE(QFile::exists(DataFile(u"密粒13再生.Goz"_s)));
    }
    s.answers = {StepClose};
    StartTypingInCell(site, 1, 3, u"21.5"_s);
    QTest::mouseClick(Child<QLabel>(w.get(), "Label25"), Qt::LeftButton);
    EXPECT_EQ(s.shown, QList<int>{13});
    EXPECT_EQ(Gozai->Data.SummarySiteMixRatios[0].Str(), u"21.5"_s);
}

TEST_F(DataEntrySequenceWindowTest, TheStartChecksEndTheRunBeforeAnythingIsSaved)
{
    UseSteps({1});
    const struct {
        std::function<void()> spoil;
        const char* warning;
    } cases[] = {
        {[&] { Child<QComboBox>(w.get(), "ComboBox1")->setEditText(u"  "_s); }, "混合物名を入力して下さい"},
        {[&] { MixtureSamples::SetText(Gozai->Data, 0, 32, QString()); }, "プラント情報を登録して下さい"},
    };
    for (const auto& c : cases) {
        MessageScript::Reset();
        c.spoil();
        Child<QPushButton>(w.get(), "Button23")->click();
        EXPECT_TRUE(s.shown.isEmpty());
        EXPECT_TRUE(MessageScript::ShownTexts().contains(QString::fromUtf8(c.warning))) << c.warning;
        EXPECT_FALSE(QFile::exists(DataFile(u"密粒13再生.Goz"_s)));
    }
}

// A mixture without a material to blend (a new one with nothing chosen, or
// a binder alone) runs no step from any entry of the sheet: the user is told
// first to choose the materials, and nothing is saved. One aggregate is
// enough to start.
TEST_F(DataEntrySequenceWindowTest, WithoutMaterialsToBlendNoStepRunsAndTheUserIsToldToChooseThem)
{
    UseSteps({1, 2, 8, 12, 13, 14});
    GozaiRecord& r = Gozai->Data;
    const auto newAggregate = r.NewAggregateMaster[0];
    for (auto* name : {&r.PigmentMaster.Name, &r.StonePowderMaster[0].Name, &r.StonePowderMaster[1].Name,
                       &r.RecycledMaster[0].Name, &r.RecycledMaster[1].Name})
        name->Clear();
    for (auto& master : r.NewAggregateMaster)
        master.Name.Clear();
    ASSERT_FALSE(r.AsphaltMaster.Name.IsEmpty());
    w->ShowMixture();
    w->show();
    // The results page, where the shortcuts are.
    Child<QTabWidget>(w.get(), "PageControl1")->setCurrentIndex(2);
    const std::pair<const char*, std::function<void()>> entries[] = {
        {"Button10", [&] { QuickClick(Child<QPushButton>(w.get(), "Button10")); }},
        {"Button21", [&] { QuickClick(Child<QPushButton>(w.get(), "Button21")); }},
        {"Button23", [&] { QuickClick(Child<QPushButton>(w.get(), "Button23")); }},
        {"Button24", [&] { QuickClick(Child<QPushButton>(w.get(), "Button24")); }},
        {"Label25", [&] { QTest::mouseClick(Child<QLabel>(w.get(), "Label25"), Qt::LeftButton); }},
        {"Label12", [&] { QTest::mouseClick(Child<QLabel>(w.get(), "Label12"), Qt::LeftButton); }},
    };
    for (const auto& [what, start] : entries) {
        SCOPED_TRACE(what);
        MessageScript::Reset();
        start();
        EXPECT_TRUE(s.shown.isEmpty());
        EXPECT_EQ(MessageScript::ShownTexts(),
                  QStringList{u"使用する材料を選択して下さい。\r「骨材の選択」で選択することができます。"_s});
        EXPECT_EQ(MessageScript::Beeps(), 1);
        EXPECT_FALSE(QFile::exists(DataFile(u"密粒13再生.Goz"_s)));
    }

    r.NewAggregateMaster[3] = newAggregate;
    w->ShowMixture();
    MessageScript::Reset();
    s.answers = {StepClose};
    QuickClick(Child<QPushButton>(w.get(), "Button10"));
    EXPECT_EQ(s.shown, QList<int>{1});
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty()) << MessageScript::ShownTexts().join('|').toStdString();
}

TEST_F(DataEntrySequenceWindowTest, NextOfTheBlendingStepCopiesTheBlendedGrading)
{
    UseSteps({2});
    s.onShow = [&](int) {
        Gozai->Data.GoseiRyudo[0].Set(u"-"_s);
        Gozai->Data.GoseiRyudo[1].Set(u"97.3"_s);
    };
    s.answers = {StepNext};
    Child<QPushButton>(w.get(), "Button21")->click();
    EXPECT_EQ(w->Grid(10)->Cells(1, 2), u"-"_s);
    EXPECT_EQ(w->Grid(10)->Cells(2, 2), u"97.3"_s);
    // The run's final store keeps it in the record and the file.
    EXPECT_EQ(Gozai->Data.SummaryLabGrading[1].Str(), u"97.3"_s);
}

TEST_F(DataEntrySequenceWindowTest, NextOfTheLabMixAsksBeforeCopyingTheTestAtTheSetContent)
{
    UseSteps({10});
    GozaiRecord& r = Gozai->Data;
    MixtureSamples::SetText(r, 28462, 8, u"5.0"_s);
    MixtureSamples::SetText(r, 28462 + 495, 8, u"5.5"_s);
    MixtureSamples::SetText(r, 28057 + 495 + 20, 8, u"marker"_s);
    MixtureSamples::SetText(r, 39592, 8, u"5.50"_s);
    const struct {
        const char* setting;
        int answer;  // queued for the question, -1 when none is asked
        bool copied;
    } cases[] = {{"1", -1, false}, {"2", mrNo, false}, {"", mrYes, true}, {"0", -1, true}};
    for (const auto& c : cases) {
        MixtureSamples::SetText(r, 28057 + 495 * 9 + 20, 8, QString());
        WriteRegString("MrsDataUpdateSelect", QString::fromUtf8(c.setting));
        MessageScript::Reset();
        if (c.answer >= 0)
            MessageScript::Queue(c.answer);
        s.answers = {StepNext};
        Child<QPushButton>(w.get(), "Button21")->click();
        EXPECT_EQ(MessageScript::Shown().size(), c.answer >= 0 ? 1 : 0) << c.setting;
        // The copy replaces the standard test: Enter keeps it, いいえ is the default.
        if (!MessageScript::Shown().isEmpty()) {
            EXPECT_EQ(DefaultAnswer(MessageScript::Shown()[0]), mrNo) << c.setting;
        }
        EXPECT_EQ(RecordText<8>(r, 28057 + 495 * 9 + 20).Str(), c.copied ? u"marker"_s : QString()) << c.setting;
        for (int g = 9; g <= 12; ++g)
            EXPECT_EQ(RecordText<8>(r, 28462 + 495 * g).Str(), u"5.50"_s);
    }
}

TEST_F(DataEntrySequenceWindowTest, TheEndOfARunExportsToTheQualityMaster)
{
    MessageScript::Queue(mrYes);
    TGozaiDef::CreateTables();
    MessageScript::Reset();
    WriteRegString("GozaiDefUpdateSelect", "");
    UseSteps({1});
    s.answers = {StepClose};
    MessageScript::Queue(mrYes);
    Child<QPushButton>(w.get(), "Button10")->click();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{QualityControlExportQuestion()});
    TGozaiDef def;
    ASSERT_TRUE(def.Load(u"密粒13再生"_s));
    EXPECT_EQ(def.PrintName, u"密粒度アスコン(13)"_s);
}

TEST_F(DataEntrySequenceWindowTest, TheMarshallStepRecalculatesStoresSavesAndCopiesTheCompactionCount)
{
    GozaiRecord& r = Gozai->Data;
    const char* contents[3] = {"4.5", "5.0", "5.5"};
    for (int i = 0; i < 3; ++i) {
        r.AsRyo[i].Set(contents[i]);
        r.RironMaxMitudo[i].Set("2.450");
    }
    SequenceTable t;
    for (const SequenceWindow& window : saved_.windows)
        if (QByteArray(window.className) == "TFormMrs")
            t.windows.append(window);
    ASSERT_EQ(t.windows.size(), 1);
    ASSERT_TRUE(saved_.Find(8));
    marshallStep = saved_.Find(8)->show;
    t.steps = {{8, &DrivenMarshallStep}, Scripted(9), Scripted(10)};
    DataEntrySteps() = t;
    auto type = [](int groups) {
        const char* specimens[3][6] = {{"6.30", "1180.5", "690.2", "1182.0", "95", "30"},
                                       {"6.31", "1181.2", "691.0", "1182.5", "98", "32"},
                                       {"6.29", "1179.8", "689.5", "1181.1", "92", "31"}};
        const int cols[6] = {3, 4, 5, 6, 14, 16};
        for (int i = 0; i < groups; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 6; ++k)
                    FormMrs->vaSpread12->SetCellText(cols[k], TFormMrs::SpecimenRow(i, j),
                                                     QString::fromUtf8(specimens[j][k]));
        Child<QLineEdit>(FormMrs, "Edit2")->setText("0.1");
    };

    // Back after a recalculation: the run ends with the record as it was
    // before the window was shown.
    marshallAct = [&] {
        // As high as its mode makes it; on the tests' screen, narrower than
        // the window, higher by what scrolling sideways takes.
        EXPECT_TRUE(ScreenScrollArea(FormMrs) ? FormMrs->height() > 510 : FormMrs->height() == 510)
            << FormMrs->height();
        EXPECT_EQ(FormMrs->Mode(), 0);
        type(3);
        Child<QPushButton>(FormMrs, "Button2")->click();
        EXPECT_EQ(FormMrs->vaSpread12->GetCellText(8, TFormMrs::AverageRow(1)), u"2.401"_s);
        // Back asks before it drops what was typed.
        MessageScript::Queue(mrYes);
        Child<QPushButton>(FormMrs, "BitBtn1")->click();
    };
    Child<QPushButton>(w.get(), "Button23")->click();
    EXPECT_TRUE(s.shown.isEmpty());
    ASSERT_FALSE(beforeMarshall.isEmpty());
    EXPECT_EQ(afterMarshall, beforeMarshall);

    // Next stores and saves the test, copies the compaction count and, with
    // three tested contents, goes on to the charts.
    marshallAct = [&] {
        type(3);
        Child<QLineEdit>(FormMrs, "Edit3")->setText(u"両面各75"_s);
        Child<QPushButton>(FormMrs, "Button2")->click();
        Child<QPushButton>(FormMrs, "BitBtn3")->click();
    };
    s.answers = {StepClose};
    s.onShow = [&](int) {
        EXPECT_EQ(r.SummaryCompactionCount.Str(), u"両面各75"_s);
        const GozaiRecord file = SavedFile();
        EXPECT_EQ(file.Marshall.Groups[1].MeanDensity.Str(), u"2.401"_s);
        EXPECT_EQ(file.Marshall.Groups[2].SF.Str(), u"0.31"_s);
        EXPECT_EQ(file.Marshall.CompactionCount.Str(), u"両面各75"_s);
    };
    Child<QPushButton>(w.get(), "Button23")->click();
    EXPECT_EQ(s.shown, (QList<int>{9}));
    EXPECT_EQ(r.Marshall.Groups[0].MeanStability.Str(), u"9.50"_s);
}

TEST_F(DataEntrySequenceWindowTest, TheLabMixGivesItsContentToTheStandardTestsOfTheMarshallStep)
{
    using namespace FileOffsets;
    GozaiRecord& r = Gozai->Data;
    UseTwoAggregateDesign();
    // The tested group at 5.0 % has a specimen of its own.
    const int tested = MarshallGroups + GroupSize;
    for (int j = 0; j < 3; ++j)
        MixtureSamples::SetText(r, MarshallGroups + GroupSize * j + 405, 8,
                                RecordText<8>(r, AsphaltContents + 9 * j).Str());
    MixtureSamples::SetText(r, tested + SpecimenThickness, 8, u"6.31"_s);
    MixtureSamples::SetText(r, tested + SpecimenMassInAir, 8, u"1181.2"_s);
    MixtureSamples::SetText(r, tested + 18, 8, u"691.0"_s);
    MixtureSamples::SetText(r, tested + SpecimenSsdMass, 8, u"1182.5"_s);
    w->ShowMixture();
    Child<QComboBox>(w.get(), "ComboBox1")->setEditText(u"密粒13再生"_s);
    WriteRegString("MrsDataUpdateSelect", "0");

    SequenceTable t;
    for (const SequenceWindow& window : saved_.windows)
        if (QByteArray(window.className) == "TFormMrs" || QByteArray(window.className) == "TFormSitunai")
            t.windows.append(window);
    ASSERT_EQ(t.windows.size(), 2);
    static int (*labStep)() = nullptr;
    static std::function<void()> labAct;
    ASSERT_TRUE(saved_.Find(10) && saved_.Find(11));
    labStep = saved_.Find(10)->show;
    marshallStep = saved_.Find(11)->show;
    t.steps = {Scripted(8),
               Scripted(9),
               {10,
                [] {
                    WhenModalIs(FormSitunai, labAct);
                    return labStep();
                }},
               {11, &DrivenMarshallStep}};
    DataEntrySteps() = t;

    labAct = [&] {
        EXPECT_EQ(FormSitunai->Edit1->text(), u"5.0"_s);
        EXPECT_EQ(FormSitunai->Edit2->text(), u"2.438"_s);
        Child<QPushButton>(FormSitunai, "BitBtn3")->click();
    };
    marshallAct = [&] {
        EXPECT_EQ(FormMrs->Mode(), 1);
        TvaSpread* grid = FormMrs->vaSpread12;
        // Opened on the standard test right under the column titles; it
        // holds the copied specimen.
        EXPECT_TRUE(ShowsUnderFrozenRows(*grid, TFormMrs::SpecimenRow(kMarshallStandardGroup, 0)));
        EXPECT_EQ(grid->GetCellText(3, TFormMrs::SpecimenRow(kMarshallStandardGroup, 0)), u"6.31"_s);
        Child<QPushButton>(FormMrs, "BitBtn4")->click();
    };
    s.answers = {StepNext, StepNext};
    Child<QPushButton>(w.get(), "Button23")->click();
    EXPECT_EQ(s.shown, (QList<int>{8, 9}));
    EXPECT_EQ(MessageScript::Unanswered(), 0);

    // The set content in groups 9 to 12, group 9 the copy of the test at 5.0 %
    // (its density computed at the set content), in the record and the file.
    GozaiRecord file = SavedFile();
    for (const GozaiRecord* rec : {&r, &file}) {
        for (int g = 9; g <= 12; ++g)
            EXPECT_EQ(RecordText<8>(*rec, MarshallGroups + GroupSize * g + 405).Str(), u"5.0"_s) << g;
        const int standard = MarshallGroups + GroupSize * 9;
        for (int field : {SpecimenThickness, SpecimenMassInAir, 18, SpecimenSsdMass})
            EXPECT_EQ(RecordText<8>(*rec, standard + field).Str(), RecordText<8>(*rec, tested + field).Str()) << field;
        EXPECT_EQ(RecordText<8>(*rec, standard + GroupMaxDensity).Str(), u"2.438"_s);
        EXPECT_EQ(RecordText<8>(*rec, MarshallGroups + GroupSize * 10 + GroupMaxDensity).Str(), u"2.438"_s);
        EXPECT_EQ(RecordText<8>(*rec, LabMixSetContent).Str(), u"5.0"_s);
    }
}

// Specimens of the standard and plant tests made at one set content stay the
// results of that content when the laboratory mix moves to another: the
// Marshall steps after it say so on opening, naming both contents, and the
// user keeps them at their own content or clears them to be made again.
TEST_F(DataEntrySequenceWindowTest, SpecimensMadeAtAnEarlierSetContentAreKeptOrClearedNeverRelabelled)
{
    GozaiRecord& r = Gozai->Data;
    UseTwoAggregateDesign();
    r.PlantData.GaugeCoefficient.Set("0.1");
    // No site mix table yet: the plant tests are made at the set content.
    std::memset(&r.SiteTables, 0, sizeof r.SiteTables);
    WriteRegString("MrsDataUpdateSelect", "1");
    const char* specimens[3][6] = {{"6.30", "1180.5", "690.2", "1182.0", "95", "30"},
                                   {"6.31", "1181.2", "691.0", "1182.5", "98", "32"},
                                   {"6.29", "1179.8", "689.5", "1181.1", "92", "31"}};
    const int groups[4] = {kMarshallStandardGroup, kMarshallImmersionGroup, kMarshallPlantStandardGroup,
                           kMarshallPlantImmersionGroup};
    auto makeSpecimensAt5 = [&] {
        r.LabMix.SetAsphaltContent.Set("5.0");
        for (int g : groups) {
            MarshallGroup& group = r.Marshall.Groups[g];
            group.AsphaltContent.Set("5.0");
            for (int j = 0; j < 3; ++j) {
                MarshallSpecimen& sp = group.Specimens[j];
                ShortString<8>* fields[6] = {&sp.Thickness, &sp.MassInAir,    &sp.MassInWater,
                                             &sp.SsdMass,   &sp.GaugeReading, &sp.Flow};
                for (int k = 0; k < 6; ++k)
                    fields[k]->Set(QString::fromUtf8(specimens[j][k]));
            }
        }
        CalculateMarshallGroups(r, StrToFloatSafe(r.Marshall.AsphaltDensity.Str()), 0.1);
    };
    makeSpecimensAt5();
    const MarshallGroup at5 = r.Marshall.Groups[kMarshallStandardGroup];
    ASSERT_FALSE(at5.AirVoids.IsEmpty());
    ASSERT_NE(CalcRironMaxAt(r, 5.0), CalcRironMaxAt(r, 5.3));

    SequenceTable t;
    for (const SequenceWindow& window : saved_.windows)
        if (QByteArray(window.className) == "TFormMrs" || QByteArray(window.className) == "TFormSitunai")
            t.windows.append(window);
    static int (*labStep)() = nullptr;
    static int (*standardStep)() = nullptr;
    static int (*plantStep)() = nullptr;
    static std::function<void()> labAct, standardAct, plantAct;
    labStep = saved_.Find(10)->show;
    standardStep = saved_.Find(11)->show;
    plantStep = saved_.Find(15)->show;
    // The run from "マーシャル試験性状値" passes over the steps between.
    t.steps = {{10,
                [] {
                    WhenModalIs(FormSitunai, labAct);
                    return labStep();
                }},
               {11,
                [] {
                    WhenModalIs(FormMrs, standardAct);
                    return standardStep();
                }},
               {15, [] {
                    WhenModalIs(FormMrs, plantAct);
                    return plantStep();
                }}};
    DataEntrySteps() = t;
    // The set content goes from 5.0 to 5.3 %.
    labAct = [&] {
        EXPECT_EQ(FormSitunai->Edit1->text(), u"5.0"_s);
        FormSitunai->Edit1->setText(u"5.3"_s);
        Child<QPushButton>(FormSitunai, "BitBtn3")->click();
    };
    auto question = [](const QString& tests, const QString& now) {
        return tests + u"の供試体は\r\nアスファルト量 5.0％ で作られています\r\n"_s + now +
               u"は 5.3％ です\r\n\r\n供試体を消去して 5.3％ で作り直しますか\r\n"_s
               u"（いいえ：作られたアスファルト量のまま残します）"_s;
    };
    const QStringList questions = {question(u"標準試験・水浸試験"_s, u"室内配合の設定アスファルト量"_s),
                                   question(u"プラント標準試験・プラント水浸試験"_s, u"試験練りのアスファルト量"_s)};

    for (const bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "cleared" : "kept");
        makeSpecimensAt5();
        // Each case on the mixture as it was made: the keep of the case
        // before is the mixture's, and not asked about again.
        Gozai->MadeFrom.Clear();
        w->ShowMixture();
        Child<QComboBox>(w.get(), "ComboBox1")->setEditText(u"密粒13再生"_s);
        MessageScript::Reset();
        MessageScript::Queue(clear ? mrYes : mrNo);
        MessageScript::Queue(clear ? mrYes : mrNo);
        auto opened = [&](int first) {
            TvaSpread* grid = FormMrs->vaSpread12;
            // On the step's own tests, right under the column titles.
            EXPECT_TRUE(ShowsUnderFrozenRows(*grid, TFormMrs::SpecimenRow(first, 0)));
            for (int g : {first, first + 1}) {
                EXPECT_EQ(grid->GetCellText(2, TFormMrs::ContentRow(g)), clear ? u"5.3"_s : u"5.0"_s) << g;
                EXPECT_EQ(grid->GetCellText(4, TFormMrs::SpecimenRow(g, 0)), clear ? QString() : u"1180.5"_s) << g;
            }
            // Left elsewhere, the next step still opens on its own tests.
            grid->setFocus();
            grid->SetActiveCell(4, TFormMrs::SpecimenRow(first + 1, 4));
            grid->SetTopRow(1);
            EXPECT_EQ(grid->TopRow(), 4);
            Child<QPushButton>(FormMrs, "BitBtn3")->click();
        };
        auto shots = [&](int step) {
            if (clear || MessageScript::Shown().isEmpty())
                return;
            SaveShot(FormMrs, u"FormMrs_step%1_opened"_s.arg(step));
            SaveMessageShot(MessageScript::Shown().last(), u"FormMrs_step%1_specimens_question"_s.arg(step));
        };
        standardAct = [&] {
            // Nothing was relabelled when the laboratory mix was stored.
            EXPECT_EQ(MessageScript::ShownTexts(), QStringList{questions[0]});
            shots(11);
            opened(kMarshallStandardGroup);
        };
        plantAct = [&] {
            EXPECT_EQ(MessageScript::ShownTexts(), questions);
            shots(15);
            opened(kMarshallPlantStandardGroup);
        };
        Child<QPushButton>(w.get(), "Button23")->click();
        EXPECT_EQ(MessageScript::ShownTexts(), questions);
        EXPECT_EQ(MessageScript::Unanswered(), 0);
        // The answer is the mixture's: kept, the tests are not asked about
        // again while the content stays.
        for (int step : {11, 15}) {
            ASSERT_NE(Gozai->MadeFrom.Find(step), nullptr) << step;
            EXPECT_EQ(Gozai->MadeFrom.Find(step)->Kept(), !clear) << step;
        }

        GozaiRecord file = SavedFile();
        for (const GozaiRecord* rec : {&r, &file}) {
            EXPECT_EQ(rec->LabMix.SetAsphaltContent.Str(), u"5.3"_s);
            for (int g : groups) {
                const MarshallGroup& group = rec->Marshall.Groups[g];
                if (clear) {
                    EXPECT_EQ(group.AsphaltContent.Str(), u"5.3"_s) << g;
                    EXPECT_TRUE(group.Specimens[0].MassInAir.IsEmpty()) << g;
                    EXPECT_TRUE(group.MeanDensity.IsEmpty()) << g;
                } else {
                    // Still the results at 5.0 %, against its maximum density.
                    EXPECT_EQ(group.AsphaltContent.Str(), u"5.0"_s) << g;
                    EXPECT_EQ(group.Specimens[0].MassInAir.Str(), u"1180.5"_s) << g;
                    EXPECT_EQ(group.MaxDensity.Str(), at5.MaxDensity.Str()) << g;
                    EXPECT_EQ(group.AirVoids.Str(), at5.AirVoids.Str()) << g;
                }
            }
        }
        // The summary sheet's laboratory and plant rows name the content of
        // their results.
        const TextGrid marshall = w->Grid(12)->Texts();
        EXPECT_EQ(marshall.Cells(1, 2), clear ? u"5.3"_s : u"5.0"_s);
        EXPECT_EQ(marshall.Cells(1, 3), clear ? u"5.3"_s : u"5.0"_s);
    }
}

class DataEntryNameTest : public DataEntrySequenceWindowTest {
protected:
    // Step 8 is the program's Marshall window, answered by "次へ＞"; steps 9
    // and 10 are scripted.
    void UseMarshallStep()
    {
        SequenceTable t;
        for (const SequenceWindow& window : saved_.windows)
            if (QByteArray(window.className) == "TFormMrs")
                t.windows.append(window);
        marshallStep = saved_.Find(8)->show;
        t.steps = {{8, &DrivenMarshallStep}, Scripted(9), Scripted(10)};
        DataEntrySteps() = t;
        marshallAct = [] { Child<QPushButton>(FormMrs, "BitBtn3")->click(); };
    }
    // Another mixture's file, and its bytes.
    QByteArray OtherMixture(const QString& name)
    {
        TGozai other;
        GozaiBuilder::BuildKnownRecord(other.Data, name, 7);
        EXPECT_TRUE(other.Save(name));
        return GozaiBuilder::ReadFile(DataFile(name + ".Goz"));
    }
    void RunFromTheMarshallStep(const QString& name)
    {
        Child<QComboBox>(w.get(), "ComboBox1")->setEditText(name);
        MessageScript::Reset();
        s.answers = {StepClose};
        Child<QPushButton>(w.get(), "Button23")->click();
    }
};

// A name longer than the record holds (21 full-width characters; the record
// keeps 16) is refused before the run saves anything: cut, it names the
// mixture of its first 16 characters, whose file the Marshall step's
// "次へ＞" would replace.
TEST_F(DataEntryNameTest, ANameTooLongForTheRecordRunsNothingAndLeavesItsNamesakeAlone)
{
    const QString full = u"密粒度アスファルト混合物（１３）改質Ⅱ型再"_s;
    ASSERT_EQ(full.size(), 21);
    const QString cut = full.left(16);
    const QByteArray other = OtherMixture(cut);
    UseMarshallStep();
    RunFromTheMarshallStep(full);
    EXPECT_EQ(GozaiBuilder::ReadFile(DataFile(cut + ".Goz")), other);
    EXPECT_FALSE(QFile::exists(DataFile(full + ".Goz")));
    EXPECT_TRUE(s.shown.isEmpty());
    EXPECT_EQ(
        MessageScript::ShownTexts(),
        QStringList(u"混合物名「%1」は長すぎます。\r混合物名は全角16文字（半角32文字）までにして下さい。"_s.arg(full)));
}

// Every save of a run goes to the one file named in the mixture box, not to
// the file named by the record's form of the name ("〜" is kept as "～"),
// which is another mixture's.
TEST_F(DataEntryNameTest, EverySaveOfARunGoesToTheFileItBeganWith)
{
    const QString typed = u"密粒〜13"_s;
    const QString stored = u"密粒～13"_s;
    const QByteArray other = OtherMixture(stored);
    UseMarshallStep();
    RunFromTheMarshallStep(typed);
    // Two tested contents: the Marshall step's next goes to step 10.
    EXPECT_EQ(s.shown, QList<int>{10});
    EXPECT_EQ(GozaiBuilder::ReadFile(DataFile(stored + ".Goz")), other);
    EXPECT_TRUE(QFile::exists(DataFile(typed + ".Goz")));
}

// A save under the name of another mixture's file asks first; "いいえ" leaves
// that file as it was and runs nothing. Once replaced, the file is this
// mixture's own and later saves ask no more.
TEST_F(DataEntryNameTest, ASaveOverAnotherMixturesFileAsksFirst)
{
    const QString name = u"密粒13再生"_s;
    const QByteArray other = OtherMixture(name);
    UseSteps({8});
    const QString question = u"混合物 密粒13再生 は既にあります。上書きしますか？"_s;
    for (const char* button : {"BitBtn1", "Button23"}) {
        SCOPED_TRACE(button);
        MessageScript::Reset();
        MessageScript::Queue(mrNo);
        Child<QPushButton>(w.get(), button)->click();
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{question});
        EXPECT_EQ(GozaiBuilder::ReadFile(DataFile(name + ".Goz")), other);
    }
    EXPECT_TRUE(s.shown.isEmpty());

    MessageScript::Reset();
    MessageScript::Queue(mrYes);
    s.answers = {StepClose};
    Child<QPushButton>(w.get(), "Button23")->click();
    EXPECT_EQ(s.shown, QList<int>{8});
    EXPECT_NE(GozaiBuilder::ReadFile(DataFile(name + ".Goz")), other);
    MessageScript::Reset();
    Child<QPushButton>(w.get(), "BitBtn1")->click();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
}

TEST_F(DataEntrySequenceWindowTest, TheSiteMixTestStepWithFourBinsCopiesTheHotBinGradings)
{
    GozaiRecord& r = Gozai->Data;
    MixturePlant(r).BinName[4].Clear();  // a plant of four bins
    r.LabMix.Recycled[0].Outer.Set(u"20.0"_s);
    r.LabMix.StonePowder[0].Outer.Set(u"2.0"_s);
    r.LabMix.StonePowder[1].Outer.Set(u"1.0"_s);
    SequenceTable t;
    for (const SequenceWindow& window : saved_.windows)
        if (QByteArray(window.className) == "TFormGenbaHaigoSiken")
            t.windows.append(window);
    ASSERT_EQ(t.windows.size(), 1);
    ASSERT_TRUE(saved_.Find(12));
    siteStep = saved_.Find(12)->show;
    t.steps = {{12, &DrivenSiteStep}, Scripted(13)};
    DataEntrySteps() = t;

    siteAct = [&] {
        TFormGenbaHaigoSiken* f = FormGenbaHaigoSiken;
        TvaSpread* g = f->vaSpread11;
        QPushButton* next = Child<QPushButton>(f, "BitBtn3");
        EXPECT_EQ(g->GetCellText(6, 1), u"4番ビン"_s);
        EXPECT_EQ(g->GetCellText(7, 1), u"再生骨材13-0"_s);
        EXPECT_TRUE(g->ColHidden(10));
        const QStringList coarse = {"100", "60", "5", "1", "1", "1", "1", "0.5"};
        for (int k = 0; k < coarse.size(); ++k)
            g->SetCellText(3, 3 + k, coarse[k]);
        // Four bins with 76.9 and the other materials with 23: 99.9.
        const QStringList ratios = {"30", "20", "16.9", "10"};
        for (int i = 0; i < 4; ++i)
            g->SetCellText(3 + i, 2, ratios[i]);
        Child<QPushButton>(f, "Button2")->click();
        EXPECT_EQ(f->vaSpread12->GetCellText(2, 2), u"99.9"_s);
        EXPECT_FALSE(next->isEnabled());
        g->SetCellText(5, 2, u"17"_s);
        Child<QPushButton>(f, "Button2")->click();
        EXPECT_TRUE(next->isEnabled());
        next->click();
    };
    s.answers = {StepClose};
    Child<QPushButton>(w.get(), "Button24")->click();
    EXPECT_EQ(s.shown, (QList<int>{13}));
    // Row 3 of the grading grid: the leading 100 before the first value
    // below 100 stays, the blend at 13.2 is 100 - 30 x 0.4.
    EXPECT_EQ(w->Grid(10)->Cells(1, 3), u"100.0"_s);
    EXPECT_EQ(w->Grid(10)->Cells(2, 3), u"88.0"_s);
    EXPECT_EQ(w->Grid(11)->Cells(0, 1), u"1番ビン"_s);
    EXPECT_EQ(w->Grid(11)->Cells(2, 1), u"60.0"_s);
    EXPECT_EQ(w->Grid(11)->Cells(0, 4), u"4番ビン"_s);
    EXPECT_EQ(w->Grid(11)->Cells(0, 5), u"再生骨材13-0"_s);
    EXPECT_EQ(r.SiteMixTestBlock.HotBin[2].Ratio.Str(), u"17.0"_s);
}

// One click tells each fault once: an empty name (checked by the click's
// store and by the run), a bad date (warned at the start, met again at the
// end), a save that failed in the step just closed (and again at the end).
TEST_F(DataEntrySequenceWindowTest, OneRunTellsEachFaultOnce)
{
    UseSteps({1});
    const QString file = DataFile(u"密粒13再生.Goz"_s);
    const struct {
        const char* name;
        const char* date;
        bool saveFails;
        const char* told;  // empty: the failed save's own message
    } cases[] = {
        {"", "", false, "混合物名を入力して下さい"},
        {"密粒13再生", "2024/13/01", false, "正しい日付を入力して下さい"},
        {"密粒13再生", "", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + std::string(" ") + c.date);
        Child<QComboBox>(w.get(), "ComboBox1")->setEditText(QString::fromUtf8(c.name));
        Child<QLineEdit>(w.get(), "Edit1")->setText(c.date);
        // The step's "次へ＞" cannot write the file (a folder has its name)
        // and the user closes the step.
        s.onShow = [&](int) {
            if (!c.saveFails)
                return;
            QFile::remove(file);
            QDir().mkdir(file);
            ReportErrors([] { Gozai->Save(Gozai->Data.MixtureName.Str()); });
        };
        MessageScript::Reset();
        Child<QPushButton>(w.get(), "Button10")->click();
        const QStringList told = MessageScript::ShownTexts();
        ASSERT_EQ(told.size(), 1) << told.join(" / ").toStdString();
        if (*c.told) {
            EXPECT_EQ(told[0], QString::fromUtf8(c.told));
            EXPECT_EQ(MessageScript::Beeps(), 1);
        }
        QDir().rmdir(file);
    }
}
