#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidgetItem>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <ostream>

#include "app/QualityControlExport.h"
#include "app/gui/FrmEditSokatuhyo.h"
#include "app/gui/SheetGrid.h"
#include "data/DataEntrySequence.h"
#include "data/Gozai.h"
#include "data/GozaiDef.h"
#include "data/Plant.h"
#include "data/SaiSeikotuzai.h"
#include "data/Sinkotuzai.h"
#include "data/Sokatuhyo.h"
#include "data/SummaryTables.h"
#include "data/gui/FormPlant.h"
#include "data/gui/FormSaikotu.h"
#include "data/gui/FormSinkotu.h"
#include "design/DesignChain.h"
#include "design/GenbaHaigoHyo.h"
#include "design/MarshallCharts.h"
#include "design/MarshallTest.h"
#include "design/SaisyuGenbaHaigoHyo.h"
#include "design/SikenneriChusyutu.h"
#include "design/SinAsRyo.h"
#include "design/gui/FormGenbaHaigoSiken.h"
#include "design/gui/FormHijyuhosei.h"
#include "design/gui/FormMrs.h"
#include "design/gui/FormMrsZuhyo.h"
#include "design/gui/StepWindow.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/MGraphModel.h"
#include "foundation/PageRecorder.h"
#include "foundation/gui/FormPrev.h"
#include "foundation/gui/MGraph.h"
#include "foundation/gui/PrevX.h"
#include "platform/MessageDlg.h"
#include "platform/Printer.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/VaSpread.h"
#include "report/DesignReport.h"
#include "report/ReportHelpers.h"
#include "report/gui/FormPrint.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/MaterialFixture.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/PageInk.h"
#include "tests/support/PrintEnv.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/SiteTableSamples.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

namespace {

// Three specimens of the plant standard and immersion tests, typed into the
// Marshall window and calculated; in the step of the set content also those
// of its standard and immersion tests when they hold none (made again at a
// new set content).
void TypePlantSpecimens()
{
    const char* specimens[3][6] = {{"6.30", "1180.5", "690.2", "1182.0", "95", "30"},
                                   {"6.31", "1181.2", "691.0", "1182.5", "98", "32"},
                                   {"6.29", "1179.8", "689.5", "1181.1", "92", "31"}};
    const int cols[6] = {3, 4, 5, 6, 14, 16};
    QList<int> groups = {kMarshallPlantStandardGroup, kMarshallPlantImmersionGroup};
    if (FormMrs->Mode() == 1)
        for (int group : {kMarshallStandardGroup, kMarshallImmersionGroup})
            if (!HoldsSpecimens(Gozai->Data.Marshall.Groups[group]))
                groups << group;
    for (int group : groups)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 6; ++k)
                FormMrs->vaSpread12->SetCellText(cols[k], TFormMrs::SpecimenRow(group, j),
                                                 QString::fromUtf8(specimens[j][k]));
    // The gauge coefficient the record already has stays.
    if (Child<QLineEdit>(FormMrs, "Edit2")->text().isEmpty())
        Child<QLineEdit>(FormMrs, "Edit2")->setText(u"0.1"_s);
    Child<QPushButton>(FormMrs, "Button2")->click();
}

// The laboratory's standard and immersion tests made at its set content,
// as the sequence gives it them: the Marshall sample's specimens were made
// at 5.2 %, the laboratory mix of the site mix test's sample is at 5.3 %.
void StandardTestsAtTheSetContent(GozaiRecord& r)
{
    for (int g : {int(kMarshallStandardGroup), int(kMarshallImmersionGroup)})
        r.Marshall.Groups[g].AsphaltContent.Set(r.LabMix.SetAsphaltContent.Str());
}

// Answers every step window of a run with "次へ＞" (the Marshall test after
// its specimens) and notes its class, up to the final site mix table, which
// ends the run.
// The site mix test takes its stone powder and recycled shares from the
// laboratory mix, so the sample's bin ratios no longer add up to 100 there,
// and the sample has no hot-bin gradings: as a user would, the largest bin
// takes the difference, the bins get their sieve analyses (coarse to fine,
// 19.0 mm to 75 μm) and every other material passes whole the coarse sieves
// it has no value for (typed, unless `typeMaterials` is false: blanks above
// a material's first value pass whole anyway).
void CompleteSiteMixTest(bool typeMaterials = true)
{
    static const char* bins[5][8] = {{"100.0", "85.0", "5.0", "1.0", "0.5", "0.4", "0.3", "0.2"},
                                     {"100.0", "100.0", "40.0", "5.0", "2.0", "1.5", "1.0", "0.5"},
                                     {"100.0", "100.0", "100.0", "80.0", "30.0", "15.0", "8.0", "3.0"},
                                     {"100.0", "100.0", "100.0", "100.0", "60.0", "35.0", "15.0", "6.0"},
                                     {"100.0", "100.0", "100.0", "100.0", "100.0", "85.0", "50.0", "20.0"}};
    TvaSpread* g = FormGenbaHaigoSiken->vaSpread11;
    double sum = 0, largest = 0;
    int at = 0, bin = 0;
    for (int c = 2; c <= g->MaxCols(); ++c) {
        const double v = StrToFloatSafe(g->GetCellText(c, 2));
        sum += v;
        // The materials' columns are the laboratory mix's.
        const bool isBin = g->GetCellText(c, 1).endsWith(u"番ビン"_s);
        if (v > largest && isBin)
            largest = v, at = c;
        if (isBin && bin < 5) {
            for (int k = 0; k < 8; ++k)
                g->SetCellText(c, 3 + k, QString::fromUtf8(bins[bin][k]));
            ++bin;
        } else if (v > 0 && typeMaterials) {
            for (int row = 3; row < 11 && g->GetCellText(c, row).trimmed().isEmpty(); ++row)
                g->SetCellText(c, row, u"100.0"_s);
        }
    }
    if (at == 0)
        return;
    // A share the balance would drive below zero means the sample's bins do
    // not fit its laboratory mix.
    EXPECT_GT(largest + 100.0 - sum, 0);
    g->SetCellText(at, 2, QString::number(largest + 100.0 - sum, 'f', 1));
    FormGenbaHaigoSiken->Recompute();
    FormGenbaHaigoSiken->NextCheck();
}

// What a test does in a step window of a run before the run goes on: true
// when it goes on with "次へ＞", false when the run ends there with "閉じる".
using StepAct = std::function<bool(QWidget*)>;

// The laboratory mix taken on with "次へ＞" at another content than its
// standard tests were made at: no tested group is copied over them
// (MrsDataUpdateSelect "1"), and the standard test's question whether their
// specimens are made again at the new content is answered はい; the
// Marshall window then has them typed again (TypePlantSpecimens).
bool RemakeTheStandardTests(QWidget* window)
{
    WriteRegString(u"MrsDataUpdateSelect"_s, u"1"_s);
    const QString content = FormatFloat(u"0.0"_s, StrToFloatSafe(Child<QLineEdit>(window, "Edit1")->text()));
    for (int g : {int(kMarshallStandardGroup), int(kMarshallImmersionGroup)})
        if (MadeAtOtherContent(Gozai->Data.Marshall.Groups[g], content)) {
            MessageScript::Queue(mrYes);
            break;
        }
    return true;
}

// Answers every step window of a run as a user who goes on: the Marshall
// test after its specimens, the site mix test completed; a window with an
// act of its own takes that instead. The final site mix table ends the run.
void AnswerSteps(QStringList& shown, const std::map<QString, StepAct>& acts)
{
    WhenModal([&shown, acts](QWidget* window) {
        const QString name = QString::fromLatin1(window->metaObject()->className());
        shown << name;
        const auto act = acts.find(name);
        if (act != acts.end()) {
            if (!act->second(window)) {
                Child<QPushButton>(window, "BitBtn4")->click();
                return;
            }
        } else if (window == FormMrs) {
            TypePlantSpecimens();
        } else if (window == FormGenbaHaigoSiken) {
            for (int pass = 0; pass < 3 && !Child<QPushButton>(window, "BitBtn3")->isEnabled(); ++pass)
                CompleteSiteMixTest();
        }
        auto* next = Child<QPushButton>(window, "BitBtn3");
        if (!next->isEnabled()) {
            // A step that cannot go on ends the run instead of showing again.
            ADD_FAILURE() << qPrintable(name) << ": 次へ is disabled";
            if (auto* dialog = qobject_cast<QDialog*>(window))
                dialog->reject();
            return;
        }
        if (name != u"TFormSaisyuGenbaHaigoHyo"_s)
            AnswerSteps(shown, acts);
        next->click();
    });
}

void NextThroughEveryStep(QStringList& shown)
{
    AnswerSteps(shown, {});
}

// As AnswerSteps, the final table taking the new site mix table with
// "初期値", as its notice says a table made again is taken.
void AnswerStepsTakingTheNewSiteTable(QStringList& shown)
{
    AnswerSteps(shown, {{u"TFormSaisyuGenbaHaigoHyo"_s, [](QWidget* window) {
                             Child<QPushButton>(window, "BitBtn2")->click();
                             return true;
                         }}});
}

}  // namespace

class SiteTableSequenceTest : public PrintTestEnv {
protected:
    void SetUp() override
    {
        PrintTestEnv::SetUp();
        WriteRegString(u"value1"_s, u"false"_s);
        WriteRegString(u"value2"_s, u"1"_s);
        w = std::make_unique<TfrmEditSokatuhyo>();
        GozaiRecord& r = Gozai->Data;
        MixtureSamples::FillSampleMixture(r);
        SiteTableSamples::FillSampleSiteMixTest(r);
        // The blended grading the site mix test left.
        const char* blend[8] = {"100.0", "97.2", "63.5", "45.1", "20.3", "13.0", "8.1", "5.6"};
        for (int k = 0; k < 8; ++k)
            r.SiteMixTestBlock.BlendedGrading[k].Set(QString::fromUtf8(blend[k]));
        w->ShowMixture();
        Child<QComboBox>(w.get(), "ComboBox1")->setEditText(u"密粒13再生"_s);
        MessageScript::Queue(mrYes);
        TGozaiDef::CreateTables();
        MessageScript::Reset();
        WriteRegString(u"GozaiDefUpdateSelect"_s, u"0"_s);
    }
    void TearDown() override
    {
        w.reset();
        PrintTestEnv::TearDown();
    }
    std::unique_ptr<TfrmEditSokatuhyo> w;
};

TEST_F(SiteTableSequenceTest, TheSiteTableStartRunsToTheFinalTableTheSummarySheetAndTheMaster)
{
    QStringList shown;
    NextThroughEveryStep(shown);
    QTest::mouseClick(Child<QLabel>(w.get(), "Label25"), Qt::LeftButton);
    // Recycled aggregate: the extraction test comes between the two tables.
    EXPECT_EQ(shown, (QStringList{u"TFormGenbaHaigoHyo"_s, u"TFormSikenneriChusyutu"_s, u"TFormMrs"_s,
                                  u"TFormSaisyuGenbaHaigoHyo"_s}));

    // The final table's columns on the summary sheet, binders first.
    const TextGrid site = w->Grid(13)->Texts();
    EXPECT_EQ(site.Cells(1, 0), u"新アスファルト"_s);
    EXPECT_EQ(site.Cells(1, 3), u"3.83"_s);
    EXPECT_EQ(site.Cells(2, 0), u"1番ビン"_s);
    EXPECT_EQ(site.Cells(2, 1), u"20.0"_s);
    EXPECT_EQ(site.Cells(2, 3), u"18.92"_s);
    EXPECT_EQ(site.Cells(7, 0), u"再生骨材13-0"_s);
    EXPECT_EQ(site.Cells(8, 0), u"石灰石粉"_s);

    // Saved and opened again: the sheet shows what the steps wrote.
    w.reset();
    w = std::make_unique<TfrmEditSokatuhyo>();
    w->OpenMixture(u"密粒13再生"_s);
    const TextGrid reopened = w->Grid(13)->Texts();
    EXPECT_EQ(reopened.Cells(2, 0), u"1番ビン"_s);
    EXPECT_EQ(reopened.Cells(2, 3), u"18.92"_s);
    EXPECT_EQ(Gozai->Data.SiteTables[1].Row[0].Value[kSiteWeighed].Str(), u"189.20"_s);
    EXPECT_EQ(Gozai->Data.Marshall.Groups[kMarshallPlantStandardGroup].AsphaltContent.Str(), u"5.3"_s);

    // The quality-control master: bin ratios of the aggregate and of the
    // whole mix, the recycled aggregate, the asphalt, the Marshall values and
    // the target grading from the site mix test.
    TGozaiDef def;
    ASSERT_TRUE(def.Load(u"密粒13再生"_s));
    EXPECT_DOUBLE_EQ(def.Haigoritu[0]->D[0], 20.0);
    EXPECT_DOUBLE_EQ(def.Haigoritu[1]->D[0], 18.92);
    EXPECT_DOUBLE_EQ(def.Haigoritu[1]->D[6], 27.97);
    EXPECT_DOUBLE_EQ(def.Haigoritu[1]->D[11], 3.83);
    const MarshallGroup& plant = Gozai->Data.Marshall.Groups[kMarshallPlantStandardGroup];
    ASSERT_FALSE(plant.MeanDensity.IsEmpty());
    EXPECT_EQ(def.Mitudo[2], plant.MeanDensity.Str());
    EXPECT_EQ(def.Mitudo[6], u"31_31"_s);
    EXPECT_EQ(def.Ryudo[11]->R[1], u"97.2"_s);
}

// A passing of the site mix test changed and left with Tab is in the blend
// before "次へ＞" is taken: a test that then does not pass stays on its step,
// and no site mix table is made from it.
TEST_F(SiteTableSequenceTest, AnUnpassedSiteTestLeftWithTabIsNoStepToTheSiteTable)
{
    QStringList shown;
    AnswerSteps(shown, {{u"TFormGenbaHaigoSiken"_s, [](QWidget* window) {
                             auto* next = Child<QPushButton>(window, "BitBtn3");
                             for (int pass = 0; pass < 3 && !next->isEnabled(); ++pass)
                                 CompleteSiteMixTest();
                             EXPECT_TRUE(next->isEnabled());
                             TvaSpread* g = FormGenbaHaigoSiken->vaSpread11;
                             int bin1 = 3;
                             while (bin1 < g->MaxCols() && g->GetCellText(bin1, 1) != u"1番ビン"_s)
                                 ++bin1;
                             // The first bin no longer passes the coarsest sieve whole.
                             StartTypingInCell(g, bin1, 3, u"90"_s);
                             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                             QuickClick(next);
                             EXPECT_TRUE(window->isVisible()) << "次へ went on";
                             return !window->isVisible();
                         }}});
    Child<QPushButton>(w.get(), "Button24")->click();
    EXPECT_EQ(shown, QStringList{u"TFormGenbaHaigoSiken"_s});
}

// A passed site mix test follows the laboratory mix over the runs of the
// sequence: with the laboratory mix made again unchanged it opens as saved
// and passes as it stands; once the laboratory mix changes what the test
// takes from it, the test takes the new values and says why, and a site mix
// table started on its own waits for the test to pass again, so neither site
// table pairs the earlier ratios with the new asphalt.
TEST_F(SiteTableSequenceTest, APassedSiteTestFollowsTheLaboratoryMix)
{
    GozaiRecord& r = Gozai->Data;
    ReportSamples::FillMarshallSteps(r, true, 5);
    r.RecyclingAdditiveTest.Value.Value[0].Set(u"0.950"_s);
    SiteTableSamples::FillSampleSiteMixTest(r);
    StandardTestsAtTheSetContent(r);
    std::memset(&r.SiteTables[1], 0, sizeof r.SiteTables[1]);
    // The F/A ratio places the stone powders, so the set content reaches the
    // site mix test.
    r.FARitu.Set(u"1.0"_s);
    w->ShowMixture();
    Child<QComboBox>(w.get(), "ComboBox1")->setEditText(u"密粒13再生"_s);
    MessageScript::Enable();
    const QString file = DataFile(u"密粒13再生.Goz"_s);
    const StepAct close = [](QWidget*) { return false; };
    auto stonePowders = [&](QWidget* window) {
        TvaSpread* g = Child<TvaSpread>(window, "vaSpread11");
        double sum = 0;
        for (int c = 3; c <= g->MaxCols(); ++c)
            for (const auto& powder : r.StonePowderMaster)
                if (!powder.Name.IsEmpty() && g->GetCellText(c, 1) == powder.Name.Str())
                    sum += StrToFloatSafe(g->GetCellText(c, 2));
        return sum;
    };
    // What the F/A ratio asks for at the laboratory's set content.
    auto faStonePowders = [&] {
        const double ac = StrToFloatSafe(r.LabMix.SetAsphaltContent.Str());
        return 1.0 * ac / (100 - ac) * 100;
    };

    // From the Marshall test on: the site mix test passes; the run ends at
    // the site mix table. The material columns keep the passings of their
    // materials, which each show takes afresh.
    QStringList shown;
    AnswerSteps(shown, {{u"TFormGenbaHaigoSiken"_s,
                         [](QWidget* window) {
                             for (int pass = 0; pass < 3 && !Child<QPushButton>(window, "BitBtn3")->isEnabled(); ++pass)
                                 CompleteSiteMixTest(false);
                             return true;
                         }},
                        {u"TFormGenbaHaigoHyo"_s, close}});
    Child<QPushButton>(w.get(), "Button23")->click();
    ASSERT_TRUE(shown.contains(u"TFormGenbaHaigoSiken"_s)) << shown.join(u' ').toStdString();
    ASSERT_TRUE(TGenbaHaigoSiken::StoredTablePasses(r));
    const QByteArray passed = GozaiBuilder::ReadFile(file);

    // The same run again: the test opens as saved and passes as it stands,
    // and the file stays as it was.
    shown.clear();
    AnswerSteps(shown, {{u"TFormGenbaHaigoSiken"_s,
                         [](QWidget* window) {
                             EXPECT_TRUE(Child<QPushButton>(window, "BitBtn3")->isEnabled());
                             return true;
                         }},
                        {u"TFormGenbaHaigoHyo"_s, close}});
    Child<QPushButton>(w.get(), "Button23")->click();
    EXPECT_TRUE(shown.contains(u"TFormGenbaHaigoSiken"_s));
    EXPECT_TRUE(GozaiBuilder::ReadFile(file) == passed);

    // The master's gradings from the passed test.
    WriteRegString(u"GozaiDefUpdateSelect"_s, u"0"_s);
    TGozaiDef exported;
    ASSERT_TRUE(exported.Load(u"密粒13再生"_s));
    ASSERT_EQ(exported.Ryudo[QualityColumns::TargetGrading]->R[0], u"100.0"_s);

    // Another set content in the laboratory-mix step, left with 閉じる after
    // 再計算. The run's export says the test is to be passed again and
    // leaves the master's gradings as the passed test made them.
    const QString set = r.LabMix.SetAsphaltContent.Str();
    shown.clear();
    MessageScript::Reset();
    AnswerSteps(shown, {{u"TFormSitunai"_s, [&](QWidget* window) {
                             Child<QLineEdit>(window, "Edit1")->setText(QString::number(StrToFloatSafe(set) + 0.3));
                             Child<QPushButton>(window, "Button1")->click();
                             return false;
                         }}});
    Child<QPushButton>(w.get(), "Button23")->click();
    ASSERT_NE(r.LabMix.SetAsphaltContent.Str(), set);
    EXPECT_FALSE(TGenbaHaigoSiken::StoredTestReady(r));
    EXPECT_TRUE(MessageScript::ShownTexts().contains(StaleNotExportedText(r)))
        << MessageScript::ShownTexts().join(u'|').toStdString();
    TGozaiDef kept;
    ASSERT_TRUE(kept.Load(u"密粒13再生"_s));
    for (int column : {0, 1, 2, int(QualityColumns::TargetGrading)})
        EXPECT_EQ(kept.Ryudo[column]->R, exported.Ryudo[column]->R) << column;

    // The standard test, made at the earlier content, is named for itself;
    // the site mix table is not made from it, but from the site mix test,
    // which was made from the earlier laboratory mix.
    const StaleStep standard = EarliestStaleStep(r);
    ASSERT_EQ(standard.step, 11) << qPrintable(standard.why);
    EXPECT_EQ(StaleStepStartText(standard),
              u"マーシャル安定度試験（設定アスファルト量）が以前の設定アスファルト量 "_s + set +
                  u"％ で作られています。\rマーシャル安定度試験（設定アスファルト量）から始めます。"_s);
    EXPECT_EQ(StaleChain(r).Behind(13).step, 12);

    // Started at the site mix table, the site mix test comes first, with the stone powders
    // of the new laboratory mix, says why, and is left with 閉じる. Looking
    // at it does not pass it: started again, the test still comes first as
    // one of the earlier laboratory mix, and passes this time.
    const QString earlier = u"現場配合試験が以前の室内配合で作られています。\r現場配合試験から始めます。"_s;
    shown.clear();
    MessageScript::Reset();
    AnswerSteps(shown, {{u"TFormGenbaHaigoSiken"_s, [&](QWidget* window) {
                             EXPECT_NEAR(stonePowders(window), faStonePowders(), 0.15);
                             EXPECT_FALSE(Child<QPushButton>(window, "BitBtn3")->isEnabled());
                             const QString why = Child<QLabel>(window, "LabelNextReason")->text();
                             EXPECT_TRUE(why.startsWith(u"室内配合が変わったため"_s)) << why.toStdString();
                             SaveShot(window, u"site-test-after-laboratory-change"_s);
                             return false;
                         }}});
    QTest::mouseClick(Child<QLabel>(w.get(), "Label25"), Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{u"TFormGenbaHaigoSiken"_s});
    EXPECT_TRUE(MessageScript::ShownTexts().contains(earlier));
    SaveMessageShot(w.get(), earlier, u"site-table-waits-for-the-site-test"_s);
    EXPECT_FALSE(TGenbaHaigoSiken::StoredTestReady(r));
    {
        const QByteArray bytes = GozaiBuilder::ReadFile(file);
        ASSERT_EQ(size_t(bytes.size()), sizeof(GozaiRecord));
        auto saved = std::make_unique<GozaiRecord>();
        std::memcpy(saved.get(), bytes.constData(), sizeof(GozaiRecord));
        EXPECT_FALSE(TGenbaHaigoSiken::StoredTestReady(*saved));
    }

    shown.clear();
    MessageScript::Reset();
    AnswerSteps(shown, {{u"TFormGenbaHaigoSiken"_s, [&](QWidget* window) {
                             EXPECT_NEAR(stonePowders(window), faStonePowders(), 0.15);
                             EXPECT_FALSE(Child<QPushButton>(window, "BitBtn3")->isEnabled());
                             for (int pass = 0; pass < 3 && !Child<QPushButton>(window, "BitBtn3")->isEnabled(); ++pass)
                                 CompleteSiteMixTest();
                             return true;
                         }}});
    QTest::mouseClick(Child<QLabel>(w.get(), "Label25"), Qt::LeftButton);
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown.mid(0, 2), (QStringList{u"TFormGenbaHaigoSiken"_s, u"TFormGenbaHaigoHyo"_s}));
    EXPECT_TRUE(MessageScript::ShownTexts().contains(earlier));
    EXPECT_TRUE(TGenbaHaigoSiken::StoredTestReady(r));
    // Both site tables take the test's ratios beside the laboratory asphalt
    // of the same laboratory mix.
    for (const SiteTableRecord& table : r.SiteTables) {
        EXPECT_NEAR(StrToFloatSafe(table.Row[GenbaHaigoHyo::kStonePowder1].Value[kSiteA].Str()) +
                        StrToFloatSafe(table.Row[GenbaHaigoHyo::kStonePowder2].Value[kSiteA].Str()),
                    faStonePowders(), 0.15);
        for (int s = 0; s < 2; ++s) {
            const QString name = r.StonePowderMaster[s].Name.Str();
            double ratio = 0;
            for (const HotBinRecord& bin : r.SiteMixTestBlock.HotBin)
                if (bin.Name.Str() == name)
                    ratio = StrToFloatSafe(bin.Ratio.Str());
            EXPECT_GT(ratio, 0) << qPrintable(name);
            EXPECT_EQ(StrToFloatSafe(table.Row[GenbaHaigoHyo::kStonePowder1 + s].Value[kSiteA].Str()), ratio)
                << qPrintable(name);
        }
        EXPECT_EQ(table.Row[GenbaHaigoHyo::kNewAsphalt].Value[kSiteB].Str(), r.LabMix.Asphalt.Outer.Str());
    }
}

// Every way to the pages made from the site mix test meets a laboratory mix
// that changed what the test takes from it (here the two stone powders'
// shares swapped, so the ratios still add up to 100): both starts of the
// summary sheet after the test go to the test first and say why, the run's
// export keeps the master's ratios and gradings and says why, and the whole
// print names the pages from the earlier mix before it prints (いいえ the
// default, printing as always on はい). With the laboratory mix as the test
// holds it, each goes as it always did, without a word.
TEST_F(SiteTableSequenceTest, EveryWayToTheSitePagesMeetsAChangedLaboratoryMix)
{
    GozaiRecord& r = Gozai->Data;
    const QString name = u"密粒13再生"_s;
    MessageScript::Enable();
    std::unique_ptr<TFormPrev> preview(FormPrev = new TFormPrev);
    std::unique_ptr<TFormPrint> print(FormPrint = new TFormPrint);
    const StepAct close = [](QWidget*) { return false; };
    const QString earlier = u"現場配合試験が以前の室内配合で作られています。\r現場配合試験から始めます。"_s;
    const QString pages =
        u"・総括表\r・ホットビンの性状と合成粒度\r・現場配合表\r・試験練り混合物のマーシャル性状値\r・抽出試験\r・最終現場配合表"_s;
    // The summary sheet holds the final table made from the test.
    const char* const site[3][3] = {
        {"新アスファルト", "", "3.83"}, {"1番ビン", "20.0", "18.92"}, {"石灰石粉", "3.0", "2.84"}};
    for (int l = 0; l < 3; ++l) {
        r.SummarySiteHeadings[l].Set(QString::fromUtf8(site[l][0]));
        r.SummarySiteAggregateA[l].Set(QString::fromUtf8(site[l][1]));
        r.SummarySiteMixRatios[l].Set(QString::fromUtf8(site[l][2]));
    }
    w->ShowMixture();
    Child<QComboBox>(w.get(), "ComboBox1")->setEditText(name);
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "laboratory mix changed" : "laboratory mix unchanged");
        if (changed) {
            r.LabMix.StonePowder[0].Outer.Set(u"2.0"_s);
            r.LabMix.StonePowder[1].Outer.Set(u"3.0"_s);
        }
        ASSERT_EQ(TGenbaHaigoSiken::StoredTestReady(r), !changed);
        // The master's ratios as the plant had them.
        {
            TGozaiDef def;
            def.Load(name);
            for (int row = 0; row < 2; ++row)
                def.Haigoritu[row]->D.fill(77.0);
            def.Save(name);
        }

        struct Entry {
            const char* label;
            QString first;  // the step window the start opens
        };
        for (const Entry& entry :
             {Entry{"Label25", u"TFormGenbaHaigoHyo"_s}, Entry{"Label12", u"TFormSikenneriChusyutu"_s}}) {
            SCOPED_TRACE(entry.label);
            QStringList shown;
            MessageScript::Reset();
            AnswerSteps(shown, {{u"TFormGenbaHaigoSiken"_s, close},
                                {u"TFormGenbaHaigoHyo"_s, close},
                                {u"TFormSikenneriChusyutu"_s, close}});
            QTest::mouseClick(Child<QLabel>(w.get(), entry.label), Qt::LeftButton);
            EXPECT_EQ(shown, QStringList{changed ? u"TFormGenbaHaigoSiken"_s : entry.first});
            const QStringList told = MessageScript::ShownTexts();
            EXPECT_EQ(told.contains(earlier), changed) << told.join(u'|').toStdString();
            EXPECT_EQ(told.contains(StaleNotExportedText(r)), changed) << told.join(u'|').toStdString();
            if (!changed) {
                EXPECT_EQ(told, QStringList());
            }
            TGozaiDef def;
            ASSERT_TRUE(def.Load(name));
            EXPECT_EQ(def.Haigoritu[0]->D[QualityColumns::StonePowder] == 77.0, changed);
            EXPECT_EQ(def.Haigoritu[1]->D[0] == 77.0, changed);
            EXPECT_EQ(def.Haigoritu[1]->D[QualityColumns::Asphalt] == 77.0, changed);
        }
        EXPECT_EQ(TGenbaHaigoSiken::StoredTestReady(r), !changed);
        if (changed) {
            SaveMessageShot(w.get(), earlier, u"summary-start-goes-to-the-site-test"_s);
            SaveMessageShot(w.get(), StaleNotExportedText(r), u"export-keeps-the-masters-ratios"_s);
        }

        // The whole report from the summary window: "全て選択", "PDF出力".
        const QString out = DataFile(changed ? u"changed.pdf"_s : u"unchanged.pdf"_s);
        Child<QPushButton>(w.get(), "BitBtn2")->click();
        ASSERT_TRUE(print->isVisible());
        Child<QPushButton>(print.get(), "Button4")->click();
        Printer().OutputFileName = out;
        MessageScript::Reset();
        Child<QPushButton>(print.get(), "BitBtn1")->click();
        if (changed) {
            ASSERT_EQ(MessageScript::Shown().size(), 1);
            const MessageRequest asked = MessageScript::Shown()[0];
            EXPECT_EQ(asked.text,
                      u"現場配合試験が以前の室内配合で作られています。\r次の項目は以前の室内配合によるものです。\r"_s +
                          pages + u"\rこのまま印刷しますか？"_s);
            EXPECT_EQ(DefaultAnswer(asked), mrNo);
            SaveMessageShot(asked, u"print-asks-about-an-earlier-site-test"_s);
            EXPECT_FALSE(QFile::exists(out));
            MessageScript::Reset();
            MessageScript::Queue(mrYes);
            Child<QPushButton>(print.get(), "BitBtn1")->click();
        } else {
            EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
        }
        EXPECT_TRUE(QFile::exists(out));
        print->close();
    }
    FormPrev = nullptr;
}

// The whole sequence from the target grading on, every window answered with
// "次へ＞" over the sample design, for a recycled and a plain mixture.
class WholeSequenceTest : public SiteTableSequenceTest, public ::testing::WithParamInterface<bool> {
protected:
    // Runs the sequence from "目標粒度" and saves; returns the windows shown.
    // `prepare` changes the sample design before the run; `acts` are what
    // the test does in a window before it goes on (AnswerSteps).
    QStringList RunWholeSequence(const std::function<void(GozaiRecord&)>& prepare = {},
                                 const std::map<QString, StepAct>& acts = {})
    {
        const bool recycled = GetParam();
        GozaiRecord& r = Gozai->Data;
        // The design steps and the Marshall test of five contents done.
        ReportSamples::FillMarshallSteps(r, recycled, 5);
        // The plain mixture's theoretical maximum densities are lower: its
        // specimens weigh less in water, so that the air voids of the test
        // meet the standard as those of a design that passes do.
        if (!recycled)
            for (int c = 0; c < 5; ++c)
                for (MarshallSpecimen& s : r.Marshall.Groups[c].Specimens)
                    s.MassInWater.Set(FormatFloat(u"0.0"_s, StrToFloatSafe(s.MassInWater.Str()) - 11));
        // The recycling additive's density, which the adopted densities take.
        if (recycled)
            r.RecyclingAdditiveTest.Value.Value[0].Set(u"0.950"_s);
        SiteTableSamples::FillSampleSiteMixTest(r);
        StandardTestsAtTheSetContent(r);
        // The final table has never been made.
        std::memset(&r.SiteTables[1], 0, sizeof r.SiteTables[1]);
        if (!recycled) {
            SiteTableSamples::SetHotBins(r, {{"1番ビン", "25.0"},
                                             {"2番ビン", "25.0"},
                                             {"3番ビン", "20.0"},
                                             {"4番ビン", "15.0"},
                                             {"5番ビン", "10.0"},
                                             {"石灰石粉", "3.0"},
                                             {"回収ダスト", "2.0"}});
            std::memset(&r.LabMix.Recycled, 0, sizeof r.LabMix.Recycled);
        }
        if (prepare)
            prepare(r);
        w->ShowMixture();
        Child<QComboBox>(w.get(), "ComboBox1")->setEditText(u"密粒13再生"_s);
        MessageScript::Enable();

        QStringList shown;
        AnswerSteps(shown, acts);
        Child<QPushButton>(w.get(), "Button10")->click();
        return shown;
    }
    // Opens the saved mixture in a new summary window.
    void Reopen()
    {
        w.reset();
        w = std::make_unique<TfrmEditSokatuhyo>();
        w->OpenMixture(u"密粒13再生"_s);
    }
};

TEST_P(WholeSequenceTest, EveryStepTheMixtureCallsForFromTargetGradingToTheFinalTable)
{
    const bool recycled = GetParam();
    const QStringList shown = RunWholeSequence();
    QStringList expected = {u"TFormMokuhyoRyudo"_s, u"TFormKotuHaigo"_s, u"TFormHijyuhosei"_s};
    if (recycled)
        expected << u"TFormSaiTenkaryo"_s;
    expected << u"TFormSinAsRyo"_s << u"TFormSaiyohijyu"_s << u"TFormRironMax"_s << u"TFormMrs"_s << u"TFormMrsZuhyo"_s;
    expected << u"TFormSitunai"_s << u"TFormMrs"_s << u"TFormGenbaHaigoSiken"_s << u"TFormGenbaHaigoHyo"_s;
    if (recycled)
        expected << u"TFormSikenneriChusyutu"_s;
    expected << u"TFormMrs"_s << u"TFormSaisyuGenbaHaigoHyo"_s;
    EXPECT_EQ(shown, expected);

    // Saved and opened again.
    Reopen();
    const GozaiRecord& file = Gozai->Data;
    const TextGrid site = w->Grid(13)->Texts();
    EXPECT_EQ(site.Cells(1, 0), u"新アスファルト"_s);
    EXPECT_EQ(site.Cells(1, 3), file.SiteTables[1].Row[GenbaHaigoHyo::kNewAsphalt].Value[kSiteMixture].Str());
    int bin1 = 0;
    for (int c = 1; c < site.ColCount(); ++c)
        if (site.Cells(c, 0) == u"1番ビン"_s)
            bin1 = c;
    ASSERT_GT(bin1, 0);
    EXPECT_EQ(site.Cells(bin1, 4), file.SiteTables[1].Row[0].Value[kSiteWeighed].Str());
    EXPECT_FALSE(site.Cells(bin1, 4).isEmpty());
    const TextGrid marshall = w->Grid(12)->Texts();
    EXPECT_EQ(marshall.Cells(2, 3), file.Marshall.Groups[kMarshallPlantStandardGroup].MeanDensity.Str());
    EXPECT_FALSE(marshall.Cells(2, 3).isEmpty());
    EXPECT_EQ(w->Grid(10)->Texts().Cells(1, 2), file.GoseiRyudo[0].Str());

    TGozaiDef def;
    ASSERT_TRUE(def.Load(u"密粒13再生"_s));
    EXPECT_EQ(def.Mitudo[2], file.Marshall.Groups[kMarshallPlantStandardGroup].MeanDensity.Str());
    EXPECT_DOUBLE_EQ(def.Haigoritu[1]->D[0], StrToFloatSafe(file.SiteTables[1].Row[0].Value[kSiteMixture].Str()));
    EXPECT_EQ(def.Ryudo[0]->R[0], file.SummaryHotBinGradings[0][0].Str());
    EXPECT_FALSE(def.Ryudo[0]->R[0].isEmpty());

    // Every material the site mix test gave a share is weighed in both site
    // tables.
    int weighed = 0;
    for (const HotBinRecord& bin : file.SiteMixTestBlock.HotBin) {
        const QString name = bin.Name.Str();
        if (name.isEmpty() || StrToFloatSafe(bin.Ratio.Str()) <= 0)
            continue;
        for (const SiteTableRecord& table : file.SiteTables) {
            const SiteMixRow* row = nullptr;
            for (const SiteMixRow& candidate : table.Row)
                if (candidate.Name.Str() == name)
                    row = &candidate;
            ASSERT_NE(row, nullptr) << qPrintable(name);
            EXPECT_GT(StrToFloatSafe(row->Value[kSiteWeighed].Str()), 0) << qPrintable(name);
        }
        ++weighed;
    }
    EXPECT_EQ(weighed, recycled ? 8 : 7);
}

// The record the run leaves, printed whole from the summary window through
// the print window: "全て選択", then "PDF出力".
TEST_P(WholeSequenceTest, TheRecordItLeavesPrintsTheWholeReport)
{
    const bool recycled = GetParam();
    RunWholeSequence();
    Reopen();
    std::unique_ptr<TFormPrev> preview(FormPrev = new TFormPrev);
    std::unique_ptr<TFormPrint> print(FormPrint = new TFormPrint);
    Child<QPushButton>(w.get(), "BitBtn2")->click();
    ASSERT_TRUE(print->isVisible());
    Child<QPushButton>(print.get(), "Button4")->click();
    const QString out = DataFile(u"report.pdf"_s);
    Printer().OutputFileName = out;
    Child<QPushButton>(print.get(), "BitBtn1")->click();
    FormPrev = nullptr;
    // No character of its tables runs into a line, none is too small to read.
    const QStringList faults = InkFaults(*preview->PrevX1);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();

    const GozaiRecord& file = Gozai->Data;
    const int pages = ReadPdfInfo(out).pages;
    EXPECT_EQ(pages, recycled ? 15 : 11);
    const QString text = PdfText(out);
    EXPECT_EQ(MissingInOrder(PdfLayoutText(out, 1), {u"配合設計書"_s}), QStringList());
    EXPECT_EQ(MissingInOrder(PdfLayoutText(out, 2), {u"配合設定総括表"_s}), QStringList());
    EXPECT_EQ(MissingInOrder(text, ReportSamples::WholeReportHeadings(recycled)), QStringList());
    if (!recycled) {
        EXPECT_EQ(MissingInOrder(text, {u"回収アスファルトの針入度"_s}), QStringList{u"回収アスファルトの針入度"_s});
    }

    // What the run wrote: the design content, the hot bins and the site
    // table's batch masses.
    QStringList values = {file.MarshallChart.DesignAsphaltContent.Str()};
    // A material prints under its print name.
    for (const HotBinRecord& bin : file.SiteMixTestBlock.HotBin) {
        const QString name = bin.Name.Str();
        const QString printName = MaterialPrintName(file, name);
        if (!name.isEmpty())
            values << (printName.isEmpty() ? name : printName);
    }
    for (const SiteMixRow& row : file.SiteTables[0].Row)
        if (!row.Value[kSiteWeighed].Str().isEmpty())
            values << row.Value[kSiteWeighed].Str();
    ASSERT_GE(values.size(), recycled ? 16 : 14);
    // Names may print in half-width kana.
    auto plain = [](const QString& t) {
        return t.normalized(QString::NormalizationForm_KC).remove(QRegularExpression(u"\\s"_s));
    };
    const QString joined = plain(text);
    for (const QString& v : values)
        EXPECT_TRUE(joined.contains(plain(v))) << qPrintable(v);

    for (int page = 1; page <= pages; ++page)
        SavePdfPageShot(out, page, (recycled ? u"whole-run-recycled-%1.png"_s : u"whole-run-plain-%1.png"_s).arg(page));
}

INSTANTIATE_TEST_SUITE_P(RecycledAndPlain, WholeSequenceTest, ::testing::Bool());

// Two columns of the site mix test under one name: both stone powders of one
// material, two recycled aggregates of one name, two hot bins named alike.
struct AlikeColumns {
    const char* label;
    const char* name;
    void (*make)(GozaiRecord& r);
    int first;             // the pair's first column in the quality-control master
    const char* ratio[2];  // the pair's ratios in the site mix test
};

// The sample's site mix test (SetUp) with a second column of a name that
// another column has.
void StonePowdersAlike(GozaiRecord& r)
{
    for (IsikoMaster& powder : r.StonePowderMaster) {
        powder.Name.Set(u"石灰石粉"_s);
        powder.PrintName.Set(u"石灰石粉"_s);
    }
    SiteTableSamples::SetHotBin(r, 7, u"石灰石粉"_s, u"2.0"_s);
}

void BinsAlike(GozaiRecord& r)
{
    MixturePlant(r).BinName[1].Set(u"1番ビン"_s);
    SiteTableSamples::SetHotBin(r, 1, u"1番ビン"_s, u"18.0"_s);
}

void PrintTo(const AlikeColumns& c, std::ostream* os)
{
    *os << c.label;
}

class AlikeColumnsTest : public SiteTableSequenceTest, public ::testing::WithParamInterface<AlikeColumns> {};

// From the site mix table to the end of the run, each column of the test
// reaches the summary sheet, the quality-control master and the printed
// summary once and as its own: the second of two alike takes its own ratio
// and grading, not the first one's, and no column is shown twice.
TEST_P(AlikeColumnsTest, EachColumnOfTheSiteTestReachesTheSummaryAndTheMasterOnce)
{
    const AlikeColumns& c = GetParam();
    GozaiRecord& r = Gozai->Data;
    c.make(r);
    std::memset(&r.SiteTables[1], 0, sizeof r.SiteTables[1]);
    // The summary's hot-bin gradings as the site mix test left them: one row
    // per column, each with a coarsest passing of its own.
    for (int k = 0; k < 10; ++k) {
        const HotBinRecord& bin = r.SiteMixTestBlock.HotBin[k];
        r.SummaryHotBinNames[k] = bin.Name;
        r.SummaryHotBinGradings[k][0].Set(bin.Name.IsEmpty() ? QString() : QString::number(90 - k));
    }
    w->ShowMixture();
    const QString name = QString::fromUtf8(c.name);
    QStringList shown;
    NextThroughEveryStep(shown);
    QTest::mouseClick(Child<QLabel>(w.get(), "Label25"), Qt::LeftButton);
    ASSERT_EQ(shown.value(0), u"TFormGenbaHaigoHyo"_s);

    // The summary sheet: a column for each material, the pair each with its
    // own ratio.
    const TextGrid site = w->Grid(13)->Texts();
    QStringList headings, pair;
    for (int col = 1; col < site.ColCount(); ++col) {
        headings << site.Cells(col, 0);
        if (site.Cells(col, 0) == name)
            pair << site.Cells(col, 1);
    }
    EXPECT_EQ(headings.join(u' ').toStdString(), SiteTableHeadings(r).join(u' ').toStdString());
    EXPECT_EQ(pair.join(u' ').toStdString(), std::string(c.ratio[0]) + " " + c.ratio[1]);
    Child<QTabWidget>(w.get(), "PageControl1")->setCurrentIndex(2);
    SaveShot(w.get(), u"alike-%1-summary"_s.arg(QString::fromUtf8(c.label)));

    // The master: the pair's ratios and gradings in their own columns.
    TGozaiDef def;
    ASSERT_TRUE(def.Load(u"密粒13再生"_s));
    int rowOf[2] = {-1, -1};
    for (int k = 0, n = 0; k < 10 && n < 2; ++k)
        if (r.SiteMixTestBlock.HotBin[k].Name.Str() == name)
            rowOf[n++] = k;
    for (int n = 0; n < 2; ++n) {
        EXPECT_DOUBLE_EQ(def.Haigoritu[0]->D[c.first + n], StrToFloatSafe(QString::fromUtf8(c.ratio[n]))) << n;
        EXPECT_EQ(def.Ryudo[c.first + n]->R[0].toStdString(), std::to_string(90 - rowOf[n])) << n;
    }

    // The printed summary: every column of the final site mix table once,
    // nothing printed over anything else.
    TDesignReport report;
    TPageRecorder doc;
    ReportChecks checked{};
    checked[2] = true;
    report.DrawReport(doc, checked);
    const QStringList faults = InkFaults(doc);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    const QString out = DataFile(u"alike-summary.pdf"_s);
    Printer().SetPrinterIndex(Printer().IndexOf(PdfOutputName()));
    Printer().OutputFileName = out;
    ASSERT_TRUE(doc.PrintPages());
    SavePdfPageShot(out, 1, u"alike-%1-summary-page.png"_s.arg(QString::fromUtf8(c.label)));
}

INSTANTIATE_TEST_SUITE_P(
    SiteTest, AlikeColumnsTest,
    ::testing::Values(AlikeColumns{"StonePowders", "石灰石粉", StonePowdersAlike, 8, {"3.0", "2.0"}},
                      AlikeColumns{"Recycled", "再生骨材13-0", SiteTableSamples::SetRecycledAlike, 6, {"18.0", "10.0"}},
                      AlikeColumns{"Bins", "1番ビン", BinsAlike, 0, {"20.0", "18.0"}}),
    [](const ::testing::TestParamInfo<AlikeColumns>& info) { return std::string(info.param.label); });

// The whole design made by the sequence, then the blend changed in step 2
// (the stone powder 3.0 -> 4.0, 7号砕石 one less) and stored by "次へ＞", and
// step 3 left with "閉じる": the density correction, and every step made
// after it, no longer follow the blend.
class StaleChainTest : public WholeSequenceTest {
protected:
    // The whole report printed as PDF to `file` from the sheet's print
    // window: what is asked before anything is printed.
    QStringList PrintAsks(TFormPrint* print, const QString& file)
    {
        Child<QPushButton>(w.get(), "BitBtn2")->click();
        Child<QPushButton>(print, "Button4")->click();
        auto* printers = Child<QComboBox>(print, "ComboBox1");
        printers->setCurrentIndex(Printer().IndexOf(PdfOutputName()));
        emit printers->activated(printers->currentIndex());
        Printer().OutputFileName = DataFile(file);
        MessageScript::Reset();
        Child<QPushButton>(print, "BitBtn1")->click();
        print->close();
        return MessageScript::ShownTexts();
    }
    // The test's text of a blended material's passing at the first used
    // sieve where it passes some but not all, or null: a recycled
    // aggregate's when the design has one, else a new aggregate's.
    static ShortString<8>* APartPassing(GozaiRecord& r)
    {
        QList<ShortString<8>*> gradings;
        if (UsesRecycledAggregate(r))
            gradings << r.RecycledTest[0].Value.Passing;
        for (int k = 0; k < 7; ++k)
            if (!r.NewAggregateMaster[k].Name.IsEmpty())
                gradings << r.NewAggregateTest[k].Value.Passing;
        for (ShortString<8>* passing : gradings)
            for (int sieve : UsedSieves(r)) {
                const double v = StrToFloatSafe(passing[sieve - 1].Str());
                if (v > 0 && v < 100)
                    return &passing[sieve - 1];
            }
        return nullptr;
    }
    // It passes whole now, as its test window stores a grading typed anew.
    static void RaiseAPassing(GozaiRecord& r)
    {
        ShortString<8>* passing = APartPassing(r);
        ASSERT_NE(passing, nullptr);
        passing->Set(u"100"_s);
    }
    // The same figure with another decimal.
    static void RewriteAPassing(GozaiRecord& r)
    {
        ShortString<8>* passing = APartPassing(r);
        ASSERT_NE(passing, nullptr);
        passing->Set(FormatFloat(u"0.00"_s, StrToFloatSafe(passing->Str())));
    }

    // A gauge reading of the second tested content typed again and its group
    // computed, as the Marshall step stores it.
    static void RetypeAReading(GozaiRecord& r)
    {
        MarshallGroup& g = r.Marshall.Groups[1];
        g.Specimens[0].GaugeReading.Set(QString::number(StrToFloatSafe(g.Specimens[0].GaugeReading.Str()) + 20));
        ComputeMarshallGroup(g, StrToFloatSafe(r.Marshall.AsphaltDensity.Str()),
                             StrToFloatSafe(r.Marshall.GaugeCoefficient.Str()), r.Marshall.CaliperMethod != 0);
    }

    // The summary sheet's doors into the sequence: the control and the
    // window each opens on a design whose steps all follow.
    struct Door {
        const char* control;
        const char* first;
        bool later;  // starts after the density correction
    };
    static constexpr Door kDoors[] = {
        {"Button10", "TFormMokuhyoRyudo", false}, {"Button21", "TFormKotuHaigo", false},
        {"Button23", "TFormMrs", true},           {"Button24", "TFormGenbaHaigoSiken", true},
        {"Label25", "TFormGenbaHaigoHyo", true},  {"Label12", "TFormSikenneriChusyutu", true}};

    void Open(const Door& door)
    {
        if (auto* button = w->findChild<QPushButton*>(QString::fromLatin1(door.control)))
            button->click();
        else
            QTest::mouseClick(Child<QLabel>(w.get(), door.control), Qt::LeftButton);
    }

    // Types `ratio` into the blend's ratio of the aggregate named `name`.
    static void TypeRatio(QWidget* window, const QString& name, const QString& ratio)
    {
        TvaSpread* g = Child<TvaSpread>(window, "vaSpread11");
        for (int c = 2; c <= 10; ++c)
            if (g->GetCellText(c, 1) == name) {
                StartTypingInCell(g, c, 2, ratio);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                return;
            }
        ADD_FAILURE() << "no blend column " << qPrintable(name);
    }

    void ChangeTheBlendAndCloseTheDensityCorrection()
    {
        const GozaiRecord& r = Gozai->Data;
        QString seven;
        for (const auto& column : r.KotuHaigoTable)
            if (column[0].Str() == u"7号砕石"_s)
                seven = FormatFloat(u"0.0"_s, StrToFloatSafe(column[1].Str()) - 1);
        ASSERT_FALSE(seven.isEmpty());
        QStringList shown;
        WhenModal([&](QWidget* window) {
            shown << QString::fromLatin1(window->metaObject()->className());
            TypeRatio(window, u"石灰石粉"_s, u"4.0"_s);
            TypeRatio(window, u"7号砕石"_s, seven);
            // The density correction shows the new blend and is closed.
            WhenModalIs(FormHijyuhosei, [&] {
                shown << QString::fromLatin1(FormHijyuhosei->metaObject()->className());
                Child<QPushButton>(FormHijyuhosei, "BitBtn4")->click();
            });
            Child<QPushButton>(window, "BitBtn3")->click();
            if (window->isVisible()) {
                ADD_FAILURE() << "次へ did not go on: " << MessageScript::ShownTexts().join(u'|').toStdString();
                Child<QPushButton>(window, "BitBtn4")->click();
            }
        });
        Child<QPushButton>(w.get(), "Button21")->click();
        ASSERT_EQ(shown, (QStringList{u"TFormKotuHaigo"_s, u"TFormHijyuhosei"_s}))
            << MessageScript::ShownTexts().join(u'|').toStdString();
    }

    // The master's ratios, gradings and Marshall values as the plant had them.
    void MarkTheMaster()
    {
        TGozaiDef def;
        def.Load(u"密粒13再生"_s);
        for (int row = 0; row < 2; ++row)
            def.Haigoritu[row]->D.fill(77.0);
        def.Ryudo[0]->R.fill(u"77"_s);
        def.Ryudo[QualityColumns::TargetGrading]->R.fill(u"77"_s);
        def.Mitudo[4] = u"77_77"_s;
        def.Save(u"密粒13再生"_s);
    }
    // Whether the master still holds the marks (false: the export wrote them over).
    static std::array<bool, 4> MasterMarksKept()
    {
        TGozaiDef def;
        EXPECT_TRUE(def.Load(u"密粒13再生"_s));
        return {def.Haigoritu[1]->D[0] == 77.0, def.Ryudo[0]->R[0] == u"77"_s,
                def.Ryudo[QualityColumns::TargetGrading]->R[0] == u"77"_s, def.Mitudo[4] == u"77_77"_s};
    }
};

// Every door to the later steps, the report and the master meets the stale
// chain: the starts after the density correction go there first and say
// why, the preview, print and PDF name the pages from the earlier blend
// before anything is printed (いいえ the default, はい printing as before),
// and the export keeps the master's ratios, gradings and Marshall values and
// says why. On the design whose steps all follow, no door asks anything.
TEST_P(StaleChainTest, EveryDoorMeetsTheEarliestStepThatNoLongerFollows)
{
    const bool recycled = GetParam();
    RunWholeSequence();
    GozaiRecord& r = Gozai->Data;
    ASSERT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);
    std::unique_ptr<TFormPrev> preview(FormPrev = new TFormPrev);
    std::unique_ptr<TFormPrint> print(FormPrint = new TFormPrint);
    const QString started = u"密度補正が以前の骨材配合率で作られています。\r密度補正から始めます。"_s;
    // The blend's page prints no density correction that is not applied.
    ASSERT_EQ(static_cast<int>(r.HijyuhoseiSentaku), 1);
    // The cover and the laboratory group's heading print the recycled
    // aggregate's share of the ratios in force.
    QStringList pages;
    if (recycled)
        pages << u"鑑"_s;
    // The sheet's grading of the laboratory mix is the new blend's.
    pages << u"総括表（合成粒度の室内配合の行を除く）"_s;
    if (recycled)
        pages << u"骨材性状"_s << u"骨材配合"_s << u"新アス量の計算"_s;
    pages << u"室内配合表"_s << u"理論最大密度の計算"_s << u"マーシャル安定度試験結果一覧表"_s
          << u"マーシャル試験結果（図表）"_s << u"設定アス量における室内配合"_s
          << u"設定アス量におけるマーシャル性状値"_s << u"ホットビンの性状と合成粒度"_s << u"現場配合表"_s
          << u"試験練り混合物のマーシャル性状値"_s;
    if (recycled)
        pages << u"抽出試験"_s;
    pages << u"最終現場配合表"_s;
    const QString asked =
        u"密度補正が以前の骨材配合率で作られています。\r次の項目は以前の骨材配合率によるものです。\r・"_s +
        pages.join(u"\r・"_s) + u"\rこのまま%1しますか？"_s;

    for (const bool stale : {false, true}) {
        SCOPED_TRACE(stale ? "blend changed, density correction closed" : "every step follows");
        if (stale) {
            MessageScript::Reset();
            ChangeTheBlendAndCloseTheDensityCorrection();
            const StaleStep earliest = EarliestStaleStep(r);
            ASSERT_EQ(earliest.step, 3) << qPrintable(earliest.why);
            EXPECT_EQ(StaleStepStartText(earliest), started);
            EXPECT_TRUE(MessageScript::ShownTexts().contains(StaleNotExportedText(r)));
            EXPECT_EQ(StaleNotExportedText(r),
                      u"密度補正が以前の骨材配合率で作られています。\r品質管理の合材データの配合率、粒度と"
                      u"マーシャル試験値は前のままにしました。\r密度補正からやり直して「次へ＞」を押して下さい。"_s);
        }

        // Every start of the summary sheet, each closed where it opens.
        for (const Door& door : kDoors) {
            SCOPED_TRACE(door.control);
            MarkTheMaster();
            MessageScript::Reset();
            QStringList shown;
            WhenModal([&shown](QWidget* window) {
                shown << QString::fromLatin1(window->metaObject()->className());
                Child<QPushButton>(window, "BitBtn4")->click();
            });
            Open(door);
            const bool redirected = stale && door.later;
            EXPECT_EQ(shown, QStringList{redirected ? u"TFormHijyuhosei"_s : QString::fromLatin1(door.first)});
            const QStringList told = MessageScript::ShownTexts();
            EXPECT_EQ(told.contains(started), redirected) << told.join(u'|').toStdString();
            if (!stale) {
                EXPECT_EQ(told, QStringList());
            }
            EXPECT_EQ(told.contains(StaleNotExportedText(r)), stale) << told.join(u'|').toStdString();
            const std::array<bool, 4> kept = MasterMarksKept();
            for (bool k : kept)
                EXPECT_EQ(k, stale);
        }
        if (stale)
            SaveMessageShot(w.get(), started, u"later-start-goes-to-the-density-correction"_s);

        // The whole report: preview, print and PDF output.
        struct PrintDoor {
            const char* button;
            const char* command;
        };
        for (const PrintDoor& door :
             {PrintDoor{"Button6", "プレビュー"}, PrintDoor{"Button1", "印刷"}, PrintDoor{"BitBtn1", "印刷"}}) {
            SCOPED_TRACE(door.button);
            const bool previewing = std::string(door.button) == "Button6";
            Child<QPushButton>(w.get(), "BitBtn2")->click();
            ASSERT_TRUE(print->isVisible());
            Child<QPushButton>(print.get(), "Button4")->click();
            auto* printers = Child<QComboBox>(print.get(), "ComboBox1");
            printers->setCurrentIndex(Printer().IndexOf(PdfOutputName()));
            emit printers->activated(printers->currentIndex());
            const QString out = DataFile(u"chain-%1-%2.pdf"_s.arg(stale).arg(QString::fromLatin1(door.button)));
            Printer().OutputFileName = out;
            bool previewed = false;
            MessageScript::Reset();
            if (!stale && previewing)
                WhenModalIs(FormPrev, [&] {
                    previewed = true;
                    FormPrev->close();
                });
            Child<QPushButton>(print.get(), door.button)->click();
            if (stale) {
                ASSERT_EQ(MessageScript::Shown().size(), 1);
                const MessageRequest question = MessageScript::Shown()[0];
                EXPECT_EQ(question.text, asked.arg(QString::fromUtf8(door.command)));
                EXPECT_EQ(DefaultAnswer(question), mrNo);
                EXPECT_FALSE(QFile::exists(out));
                if (previewing)
                    SaveMessageShot(question, u"preview-names-the-pages-from-the-earlier-blend"_s);
                // はい: printed as before.
                MessageScript::Reset();
                MessageScript::Queue(mrYes);
                if (previewing)
                    WhenModalIs(FormPrev, [&] {
                        previewed = true;
                        FormPrev->close();
                    });
                Child<QPushButton>(print.get(), door.button)->click();
            } else {
                EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
            }
            EXPECT_TRUE(previewing ? previewed : QFile::exists(out));
            print->close();
        }
    }

    // Started at the site mix table, the run goes through the density
    // correction and every step after it with "次へ＞", the final table
    // taking the new site mix table with "初期値" as its notice says: the
    // chain follows again, and the summary sheet and the master take the new
    // blend.
    QStringList shown;
    MessageScript::Reset();
    AnswerStepsTakingTheNewSiteTable(shown);
    QTest::mouseClick(Child<QLabel>(w.get(), "Label25"), Qt::LeftButton);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), u"TFormHijyuhosei"_s);
    EXPECT_EQ(shown.last(), u"TFormSaisyuGenbaHaigoHyo"_s);
    EXPECT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);
    const QStringList told = MessageScript::ShownTexts();
    EXPECT_EQ(told.value(0), started);
    EXPECT_EQ(told.count(started), 1);
    EXPECT_EQ(StaleNotExportedText(r), QString());
    const TextGrid mix = w->Grid(9)->Texts();
    int powder = 0;
    for (int c = 1; c < mix.ColCount(); ++c)
        if (mix.Cells(c, 0) == u"石灰石粉"_s)
            powder = c;
    ASSERT_GT(powder, 0);
    EXPECT_EQ(StrToFloatSafe(mix.Cells(powder, 1)), 4.0);
    for (bool k : MasterMarksKept())
        EXPECT_FALSE(k);
    FormPrev = nullptr;
}

INSTANTIATE_TEST_SUITE_P(RecycledAndPlain, StaleChainTest, ::testing::Bool());

// On the design the sequence made, each step counts as no longer following
// once what it was made from changes, and the earliest such step is named;
// the user's own figures (the design content chosen, a specimen's reading,
// a recorded mass of the final table) and the decimals shown change nothing.
TEST_P(StaleChainTest, EachStepNoLongerFollowsOnlyWhereWhatItWasMadeFromChanged)
{
    const bool recycled = GetParam();
    RunWholeSequence();
    const GozaiRecord& made = Gozai->Data;
    ASSERT_FALSE(EarliestStaleStep(made)) << qPrintable(EarliestStaleStep(made).why);
    auto columnOf = [&](const QString& name) {
        for (int i = 0; i < 9; ++i)
            if (made.KotuHaigoTable[i][0].Str() == name)
                return i;
        ADD_FAILURE() << qPrintable(name);
        return 0;
    };
    auto binOf = [&](const QString& name) {
        for (int k = 0; k < 10; ++k)
            if (made.SiteMixTestBlock.HotBin[k].Name.Str() == name)
                return k;
        ADD_FAILURE() << qPrintable(name);
        return 0;
    };
    struct Change {
        const char* what;
        bool recycledOnly;
        int step;  // the earliest step that no longer follows; 0 none
        std::function<void(GozaiRecord&)> make;
    };
    const Change changes[] = {
        // The blend still adds up to 100, as "次へ＞" stores it.
        {"a blend ratio", false, 3,
         [&](GozaiRecord& r) {
             r.KotuHaigoTable[columnOf(u"石灰石粉"_s)][1].Set(u"4.0"_s);
             r.KotuHaigoTable[columnOf(u"7号砕石"_s)][1].Set(
                 FormatFloat(u"0.0"_s, StrToFloatSafe(r.KotuHaigoTable[columnOf(u"7号砕石"_s)][1].Str()) - 1));
         }},
        {"a blend ratio off its total of 100", false, 2,
         [&](GozaiRecord& r) { r.KotuHaigoTable[columnOf(u"石灰石粉"_s)][1].Set(u"4.0"_s); }},
        {"an aggregate's absorption", false, 6,
         [](GozaiRecord& r) { r.NewAggregateTest[0].Value.Property[kWaterAbsorption].Set(u"2.50"_s); }},
        {"the recycled aggregate's old asphalt", true, 5,
         [](GozaiRecord& r) { r.RecycledTest[0].Value.Property[kOldAsphaltContent].Set(u"4.00"_s); }},
        {"the additive dose", true, 5, [](GozaiRecord& r) { r.SaiyoTenkaRyo.Set(u"12.0"_s); }},
        {"a tested content", false, 7, [](GozaiRecord& r) { r.AsRyo[0].Set(u"4.0"_s); }},
        {"a Marshall group's content", false, 8,
         [](GozaiRecord& r) { r.Marshall.Groups[0].AsphaltContent.Set(u"4.0"_s); }},
        {"a specimen's reading, computed", false, 9, RetypeAReading},
        {"the set content", false, 10, [](GozaiRecord& r) { r.LabMix.SetAsphaltContent.Set(u"6.0"_s); }},
        {"the standard test made at another content", false, 11,
         [](GozaiRecord& r) { r.Marshall.Groups[kMarshallStandardGroup].AsphaltContent.Set(u"6.0"_s); }},
        {"the immersion test made at another content", false, 11,
         [](GozaiRecord& r) { r.Marshall.Groups[kMarshallImmersionGroup].AsphaltContent.Set(u"6.0"_s); }},
        {"the standard test's content written otherwise", false, 0,
         [](GozaiRecord& r) {
             MarshallGroup& g = r.Marshall.Groups[kMarshallStandardGroup];
             g.AsphaltContent.Set(FormatFloat(u"0.00"_s, StrToFloatSafe(g.AsphaltContent.Str())));
         }},
        {"the standard tests not made", false, 0,
         [](GozaiRecord& r) {
             for (int g : {int(kMarshallStandardGroup), int(kMarshallImmersionGroup)})
                 r.Marshall.Groups[g] = MarshallGroup{};
         }},
        {"a site test ratio", false, 12,
         [&](GozaiRecord& r) { r.SiteMixTestBlock.HotBin[binOf(u"石灰石粉"_s)].Ratio.Set(u"9.0"_s); }},
        {"the site table's ratio", false, 13,
         [](GozaiRecord& r) { r.SiteTables[0].Row[0].Value[kSiteA].Set(u"33.0"_s); }},
        {"the site table's mass", false, 16,
         [](GozaiRecord& r) { r.SiteTables[0].Row[0].Value[kSiteWeighed].Set(u"333.00"_s); }},
        {"the design content chosen", false, 0,
         [](GozaiRecord& r) { r.MarshallChart.DesignAsphaltContent.Set(u"5.9"_s); }},
        {"the Marshall test's temperature", false, 0,
         [](GozaiRecord& r) { r.Marshall.TestTemperature.Set(u"60±2"_s); }},
        {"a recorded mass of the final table", false, 0,
         [](GozaiRecord& r) { r.SiteTables[1].Row[0].Value[kSiteRecorded].Set(u"201.5"_s); }},
        {"the decimals shown", false, 0, [](GozaiRecord&) { WriteRegString(u"value2"_s, u"2"_s); }},
        {"a blended material's grading in its test", false, 2, RaiseAPassing},
        {"the same grading written otherwise", false, 0, RewriteAPassing},
        {"another recycled aggregate in the slot", true, 2,
         [](GozaiRecord& r) { r.RecycledMaster[0].Name.Set(u"再生骨材13-0B"_s); }},
        {"the plant's batch", false, 13, [](GozaiRecord& r) { MixturePlant(r).BatchWeight.Set(u"2000"_s); }},
        {"the same batch written otherwise", false, 0,
         [](GozaiRecord& r) { MixturePlant(r).BatchWeight.Set(u"1000.0"_s); }},
        {"a hot bin renamed", false, 12, [](GozaiRecord& r) { MixturePlant(r).BinName[1].Set(u"2番ビンB"_s); }},
    };
    for (const Change& change : changes) {
        if (change.recycledOnly && !recycled)
            continue;
        SCOPED_TRACE(change.what);
        auto r = std::make_unique<GozaiRecord>(made);
        change.make(*r);
        const StaleStep stale = EarliestStaleStep(*r);
        EXPECT_EQ(stale.step, change.step) << qPrintable(stale.why);
        WriteRegString(u"value2"_s, u"1"_s);
    }
}

// Started at the site mix table on a design whose step N no longer follows,
// the run opens step N's window first, says why, and goes on from there with
// "次へ＞" through every step to the final table: the whole chain follows
// again and the file says so.
TEST_P(StaleChainTest, ALaterStartGoesThroughTheStepThatNoLongerFollowsAndMendsTheChain)
{
    const bool recycled = GetParam();
    RunWholeSequence();
    const auto made = std::make_unique<GozaiRecord>(Gozai->Data);
    // The mixture as the run left it is its record with what its steps
    // were made from.
    const MadeFromRecord madeFrom = Gozai->MadeFrom;
    auto columnOf = [&](const QString& name) {
        for (int i = 0; i < 9; ++i)
            if (made->KotuHaigoTable[i][0].Str() == name)
                return i;
        return 0;
    };
    struct Change {
        const char* what;
        const char* window;
        std::function<void(GozaiRecord&)> make;
        // The laboratory mix is taken on at another content than its
        // standard tests were made at, which are made again.
        bool remakesStandardTests = false;
    };
    const Change changes[] = {
        {"a blend ratio", "TFormHijyuhosei",
         [&](GozaiRecord& g) {
             g.KotuHaigoTable[columnOf(u"石灰石粉"_s)][1].Set(u"4.0"_s);
             g.KotuHaigoTable[columnOf(u"7号砕石"_s)][1].Set(
                 FormatFloat(u"0.0"_s, StrToFloatSafe(g.KotuHaigoTable[columnOf(u"7号砕石"_s)][1].Str()) - 1));
         }},
        {"an aggregate's absorption", "TFormSaiyohijyu",
         [](GozaiRecord& g) { g.NewAggregateTest[0].Value.Property[kWaterAbsorption].Set(u"2.50"_s); }},
        {"a specimen's reading, computed", "TFormMrsZuhyo", RetypeAReading},
        {"the set content", "TFormSitunai", [](GozaiRecord& g) { g.LabMix.SetAsphaltContent.Set(u"5.4"_s); }, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Each case on the summary window of its own, as the design was made.
        GozaiRecord& r = Gozai->Data;
        r = *made;
        Gozai->MadeFrom = madeFrom;
        change.make(r);
        w->ShowMixture();
        const StaleStep stale = EarliestStaleStep(r);
        ASSERT_TRUE(stale);
        QStringList shown;
        MessageScript::Reset();
        std::map<QString, StepAct> acts = {{u"TFormSaisyuGenbaHaigoHyo"_s, [](QWidget* window) {
                                                Child<QPushButton>(window, "BitBtn2")->click();
                                                return true;
                                            }}};
        if (change.remakesStandardTests)
            acts.emplace(u"TFormSitunai"_s, RemakeTheStandardTests);
        AnswerSteps(shown, acts);
        QTest::mouseClick(Child<QLabel>(w.get(), "Label25"), Qt::LeftButton);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.first(), QString::fromLatin1(change.window));
        EXPECT_EQ(shown.last(), u"TFormSaisyuGenbaHaigoHyo"_s);
        EXPECT_EQ(MessageScript::ShownTexts().value(0), StaleStepStartText(stale));
        EXPECT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);
        Reopen();
        const GozaiRecord& saved = Gozai->Data;
        EXPECT_FALSE(EarliestStaleStep(saved)) << qPrintable(EarliestStaleStep(saved).why);
        EXPECT_EQ(UsesRecycledAggregate(saved), recycled);
    }
}

// A material swapped after the design (the recycled aggregate, or a new
// aggregate on the plain design): the door into step 2 shows it at 0.0, and
// "閉じる" there leaves the blend that was made. Every door still names step
// 2, the sheet's blended grading stays red, and a run started at the site
// mix table goes to step 2 first.
TEST_P(StaleChainTest, StepTwoOpenedAndClosedAfterASwapKeepsTheBlend)
{
    const bool recycled = GetParam();
    RunWholeSequence();
    GozaiRecord& r = Gozai->Data;
    int slot = 0;
    while (!recycled && slot < 6 && r.NewAggregateMaster[slot].Name.IsEmpty())
        ++slot;
    ShortString<32>& swapped = recycled ? r.RecycledMaster[0].Name : r.NewAggregateMaster[slot].Name;
    const QString name = swapped.Str() + u"B"_s;
    swapped.Set(name);
    w->ShowMixture();
    const std::unique_ptr<GozaiRecord> before = std::make_unique<GozaiRecord>(r);
    const StaleStep stale = EarliestStaleStep(r);
    ASSERT_EQ(stale.step, 2) << qPrintable(stale.why);

    auto closeAtStep2 = [&](QWidget* window) {
        TvaSpread* g = Child<TvaSpread>(window, "vaSpread11");
        int col = 0;
        for (int c = 2; c <= 10; ++c)
            if (g->GetCellText(c, 1) == name)
                col = c;
        EXPECT_GT(col, 0);
        EXPECT_EQ(g->GetCellText(col, 2), u"0.0"_s);
        EXPECT_FALSE(Child<QPushButton>(window, "BitBtn3")->isEnabled());
        MessageScript::Reset();
        return false;
    };
    QStringList shown;
    AnswerSteps(shown, {{u"TFormKotuHaigo"_s, closeAtStep2}});
    Child<QPushButton>(w.get(), "Button21")->click();
    EXPECT_EQ(shown, QStringList{u"TFormKotuHaigo"_s});
    // Nothing typed, nothing asked; the run's end says what the export held
    // back for the step still to be made.
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{StaleNotExportedText(r)});
    EXPECT_EQ(std::memcmp(r.KotuHaigoTable, before->KotuHaigoTable, sizeof r.KotuHaigoTable), 0);
    EXPECT_EQ(EarliestStaleStep(r).step, 2);
    EXPECT_EQ(EarliestStaleStep(r).why, stale.why);
    Child<QTabWidget>(w.get(), "PageControl1")->setCurrentIndex(2);
    const QTableWidgetItem* blended = w->Grid(10)->item(2, 0);
    ASSERT_NE(blended, nullptr);
    EXPECT_EQ(blended->foreground().color(), QColor(Qt::red));

    shown.clear();
    MessageScript::Reset();
    AnswerSteps(shown, {{u"TFormKotuHaigo"_s, [](QWidget*) { return false; }}});
    QTest::mouseClick(Child<QLabel>(w.get(), "Label25"), Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{u"TFormKotuHaigo"_s});
    EXPECT_EQ(MessageScript::ShownTexts().value(0), StaleStepStartText(stale));
    EXPECT_EQ(EarliestStaleStep(r).step, 2);
}

namespace {

// The design content the charts give over the Marshall groups as they are,
// every curve through its points (a chart block never drawn).
QString DesignContentOfTheTest(const GozaiRecord& r)
{
    auto fresh = std::make_unique<GozaiRecord>(r);
    LoadChartStandards(*fresh);
    BuildChartPoints(*fresh);
    std::memset(&fresh->MarshallChart.Markers, 0, sizeof fresh->MarshallChart.Markers);
    const int n = ChartPointCount(*fresh);
    QString standards[kMarshallCharts];
    ChartBand bands[kMarshallCharts];
    for (int k = 0; k < kMarshallCharts; ++k) {
        TMGraphModel m;
        FillChartModel(*fresh, k, n, m);
        m.SampleCurve();
        bands[k] = {m.BandFirstX, m.BandLastX};
        standards[k] = fresh->MarshallChart.Standards[k].Str();
    }
    return DetermineCommonRange(standards, bands, ReadRegString(u"MrsKyotsuhaniKeta"_s) == "true"_L1).Design;
}

// Types `change(reading)` over a specimen column of the tested group's
// three specimens in the Marshall window and computes.
void RetypeSpecimens(int group, int col, const std::function<double(double)>& change)
{
    TvaSpread* g = FormMrs->vaSpread12;
    for (int j = 0; j < kMarshallSpecimens; ++j) {
        const int row = TFormMrs::SpecimenRow(group, j);
        TypeInCell(g, col, row, QString::number(change(StrToFloatSafe(g->GetCellText(col, row))), 'f', 1));
    }
    Child<QPushButton>(FormMrs, "Button2")->click();
}

}  // namespace

// On the design the sequence made, the Marshall test changed as a user
// changes it: the first tested group's gauge readings raised by a half, one
// group's masses in air typed lower, step 5's contents +0.5, and an air-voids
// marker moved on the charts before its group's masses change. Left at the
// charts, the chain names them and the print asks; taken on from the
// Marshall test with "次へ＞" to the final table, the charts show the
// curves of the test as it is (the moved marker asked for, いいえ the
// default), the design content is that of the test, the laboratory mix and
// the standard test take it (its specimens made again at it), and nothing
// is asked at print.
TEST_P(StaleChainTest, TheChartsFollowTheMarshallTestToTheFinalTableAndThePrint)
{
    RunWholeSequence();
    const auto made = std::make_unique<GozaiRecord>(Gozai->Data);
    // The mixture as the run left it is its record with what its steps
    // were made from.
    const MadeFromRecord madeFrom = Gozai->MadeFrom;
    ASSERT_FALSE(EarliestStaleStep(*made)) << qPrintable(EarliestStaleStep(*made).why);
    const QString madeDesign = made->MarshallChart.DesignAsphaltContent.Str();
    ASSERT_EQ(madeDesign, DesignContentOfTheTest(*made));
    std::unique_ptr<TFormPrev> preview(FormPrev = new TFormPrev);
    std::unique_ptr<TFormPrint> print(FormPrint = new TFormPrint);
    auto printAsks = [&](const QString& file) { return PrintAsks(print.get(), file); };
    const QString chartsStale = u"マーシャル試験結果図表が以前のマーシャル安定度試験で作られています。"_s;
    const int gaugeCol = 14, massInAirCol = 4;
    enum Way { FromTheMarshallTest, FromTheNewAsphaltAmounts };
    const struct {
        const char* name;
        Way way;
        std::function<void()> change;  // in the window the run starts from
        bool markerMoved;              // an air-voids marker moved before
        bool designMoves;              // in the recycled design
    } cases[] = {
        {"the first group's gauge readings raised by a half", FromTheMarshallTest,
         [] { RetypeSpecimens(0, gaugeCol, [](double v) { return v * 1.5; }); }, false, false},
        {"one group's masses in air typed lower", FromTheMarshallTest,
         [] { RetypeSpecimens(3, massInAirCol, [](double v) { return v - 24; }); }, false, true},
        {"the contents +0.5", FromTheNewAsphaltAmounts,
         [] {
             TvaSpread* g = Child<TvaSpread>(QApplication::activeModalWidget(), "vaSpread11");
             for (int i = 0; i < 5; ++i) {
                 const int col = SinAsRyoGrid::FirstCase + i;
                 TypeInCell(g, col, SinAsRyoGrid::Content,
                            FormatFloat(u"0.0"_s, StrToFloatSafe(g->GetCellText(col, SinAsRyoGrid::Content)) + 0.5));
             }
         },
         false, true},
        {"a moved air-voids marker's masses in air typed lower", FromTheMarshallTest,
         [] { RetypeSpecimens(3, massInAirCol, [](double v) { return v - 24; }); }, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GozaiRecord& r = Gozai->Data;
        r = *made;
        Gozai->MadeFrom = madeFrom;
        w->ShowMixture();
        const QString start = c.way == FromTheMarshallTest ? u"TFormMrs"_s : u"TFormSinAsRyo"_s;
        const char* door = c.way == FromTheMarshallTest ? "Button23" : "Button21";
        QStringList shown;
        if (c.markerMoved) {
            // The fourth content's air voids dragged up on the charts and
            // taken on to the final table.
            AnswerSteps(shown, {{u"TFormMrsZuhyo"_s,
                                 [](QWidget*) {
                                     TCir* marker = FormMrsZuhyo->MGraph[1]->Marker(3);
                                     const QPoint local =
                                         marker->mapFromParent(marker->geometry().center() + QPoint(0, -20));
                                     QMouseEvent move(QEvent::MouseMove, local, marker->mapToGlobal(local),
                                                      Qt::NoButton, Qt::LeftButton, {});
                                     QApplication::sendEvent(marker, &move);
                                     QMouseEvent up(QEvent::MouseButtonRelease, local, marker->mapToGlobal(local),
                                                    Qt::LeftButton, Qt::NoButton, {});
                                     QApplication::sendEvent(marker, &up);
                                     return true;
                                 }},
                                {u"TFormSaisyuGenbaHaigoHyo"_s, [](QWidget* window) {
                                     Child<QPushButton>(window, "BitBtn2")->click();
                                     return true;
                                 }}});
            Child<QPushButton>(w.get(), "Button23")->click();
            ASSERT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);
            ASSERT_TRUE(MarkerMoved(r, 1, 3));
        }

        // Changed, then left at the charts.
        shown.clear();
        MessageScript::Reset();
        AnswerSteps(shown, {{start,
                             [&](QWidget*) {
                                 if (start == u"TFormMrs"_s && FormMrs->Mode() != 0) {
                                     TypePlantSpecimens();
                                     return true;
                                 }
                                 c.change();
                                 if (start == u"TFormMrs"_s)
                                     TypePlantSpecimens();
                                 return true;
                             }},
                            {u"TFormMrsZuhyo"_s, [](QWidget*) { return false; }}});
        Child<QPushButton>(w.get(), door)->click();
        ASSERT_EQ(shown.last(), u"TFormMrsZuhyo"_s);
        const StaleStep stale = EarliestStaleStep(r);
        EXPECT_EQ(stale.step, 9) << qPrintable(stale.why);
        EXPECT_EQ(stale.why, chartsStale);
        const QStringList asked = printAsks(u"charts-left.pdf"_s);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].startsWith(chartsStale + u"\r"_s)) << asked[0].toStdString();
        EXPECT_TRUE(asked[0].contains(u"・マーシャル試験結果（図表）"_s)) << asked[0].toStdString();
        const QString design = DesignContentOfTheTest(r);
        // The plain design's middle stays where it was for these changes,
        // its ranges moving alike at both ends.
        if (GetParam()) {
            EXPECT_EQ(design != madeDesign, c.designMoves) << qPrintable(design);
        }

        // Taken on from the charts, which the site table's door starts at.
        shown.clear();
        MessageScript::Reset();
        QString onTheCharts;
        AnswerSteps(shown, {{u"TFormMrsZuhyo"_s,
                             [&](QWidget*) {
                                 for (const TMGraph* chart : FormMrsZuhyo->MGraph)
                                     for (int j = 0; j < chart->Count(); ++j) {
                                         EXPECT_NEAR(chart->MarkerPoints[j].Y, chart->DataPoints[j].Y, 0.0005);
                                         EXPECT_NEAR(chart->MarkerPoints[j].X, chart->DataPoints[j].X, 0.0005);
                                     }
                                 onTheCharts = Child<QLineEdit>(FormMrsZuhyo, "Edit2")->text();
                                 // The laboratory mix takes the new middle.
                                 if (!onTheCharts.startsWith(r.LabMix.SetAsphaltContent.Str() + u"("_s))
                                     MessageScript::Queue(mrYes);
                                 return true;
                             }},
                            {u"TFormSitunai"_s, RemakeTheStandardTests},
                            {u"TFormSaisyuGenbaHaigoHyo"_s, [](QWidget* window) {
                                 Child<QPushButton>(window, "BitBtn2")->click();
                                 return true;
                             }}});
        QTest::mouseClick(Child<QLabel>(w.get(), "Label25"), Qt::LeftButton);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.first(), u"TFormMrsZuhyo"_s);
        EXPECT_EQ(shown.last(), u"TFormSaisyuGenbaHaigoHyo"_s);
        const QStringList told = MessageScript::ShownTexts();
        EXPECT_EQ(told.value(0), StaleStepStartText(stale));
        const QString movedAsked =
            u"グラフで動かした点や表で直した値の試験結果が、直した時から変わっています\r\n空隙率：%1％"_s.arg(
                made->MarshallChart.Points[3].AsphaltContent.Str());
        EXPECT_EQ(told.value(1).startsWith(movedAsked), c.markerMoved) << told.join(u'|').toStdString();
        EXPECT_EQ(r.MarshallChart.DesignAsphaltContent.Str(), design);
        EXPECT_TRUE(onTheCharts.startsWith(design + u"("_s)) << qPrintable(onTheCharts);
        EXPECT_EQ(r.LabMix.SetAsphaltContent.Str(), design);
        if (design != made->LabMix.SetAsphaltContent.Str()) {
            // The laboratory mix asks to take the new middle (はい), and the
            // standard test, whose specimens were made at the earlier one,
            // says so.
            EXPECT_TRUE(told.contains(u"設定アス量を中央値にしますか？"_s)) << told.join(u'|').toStdString();
            const QString standard = u"室内配合の設定アスファルト量は "_s + design + u"％ です"_s;
            EXPECT_TRUE(std::any_of(told.begin(), told.end(), [&](const QString& t) { return t.contains(standard); }))
                << told.join(u'|').toStdString();
        }
        EXPECT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);
        EXPECT_EQ(printAsks(u"charts-followed.pdf"_s), QStringList());
    }
    FormPrev = nullptr;
}

// On the design the sequence made, a mean stability corrected in the charts'
// data grid, typed and entered key by key and taken on with "次へ＞" to the
// final table, is the user's: no step is stale for it, the print asks
// nothing, and the charts show it again. A later change of the Marshall test
// is still caught at the charts, with the correction standing.
TEST_P(StaleChainTest, AValueCorrectedInTheChartsGridIsTheUsers)
{
    RunWholeSequence();
    GozaiRecord& r = Gozai->Data;
    ASSERT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);
    std::unique_ptr<TFormPrev> preview(FormPrev = new TFormPrev);
    std::unique_ptr<TFormPrint> print(FormPrint = new TFormPrint);
    auto printAsks = [&](const QString& file) { return PrintAsks(print.get(), file); };
    const int col = 4, stabilityRow = 6;  // the second tested content
    QString tested, typed, design;
    QStringList shown;
    MessageScript::Reset();
    AnswerSteps(shown, {{u"TFormMrsZuhyo"_s,
                         [&](QWidget*) {
                             TvaSpread* g = FormMrsZuhyo->vaSpread11;
                             tested = g->GetCellText(col, stabilityRow);
                             typed = FormatFloat(u"0.00"_s, StrToFloatSafe(tested) + 0.4);
                             TypeInCell(g, col, stabilityRow, typed);
                             design = Child<QLineEdit>(FormMrsZuhyo, "Edit2")->text();
                             if (!design.startsWith(r.LabMix.SetAsphaltContent.Str() + u"("_s))
                                 MessageScript::Queue(mrYes);
                             return true;
                         }},
                        {u"TFormSitunai"_s, RemakeTheStandardTests},
                        {u"TFormSaisyuGenbaHaigoHyo"_s, [](QWidget* window) {
                             Child<QPushButton>(window, "BitBtn2")->click();
                             return true;
                         }}});
    Child<QPushButton>(w.get(), "Button23")->click();
    ASSERT_EQ(shown.last(), u"TFormSaisyuGenbaHaigoHyo"_s);
    const QString chartsStale = u"マーシャル試験結果図表が以前のマーシャル安定度試験で作られています。"_s;
    for (const QString& text : MessageScript::ShownTexts())
        EXPECT_FALSE(text.contains(chartsStale)) << text.toStdString();
    EXPECT_EQ(GridValue(r, 3, 1), typed);
    EXPECT_EQ(r.MarshallChart.Points[1].Stability.Str(), tested);
    EXPECT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);
    EXPECT_EQ(printAsks(u"corrected.pdf"_s), QStringList());

    // The Marshall test opened again and the first group's readings raised:
    // the charts are stale, and show the correction with the new test.
    shown.clear();
    MessageScript::Reset();
    QString onTheCharts;
    AnswerSteps(shown, {{u"TFormMrs"_s,
                         [](QWidget*) {
                             if (FormMrs->Mode() == 0)
                                 RetypeSpecimens(0, 14, [](double v) { return v * 1.5; });
                             TypePlantSpecimens();
                             return true;
                         }},
                        {u"TFormMrsZuhyo"_s, [&](QWidget*) {
                             onTheCharts = FormMrsZuhyo->vaSpread11->GetCellText(col, stabilityRow);
                             return false;
                         }}});
    Child<QPushButton>(w.get(), "Button23")->click();
    EXPECT_EQ(onTheCharts, typed);
    const StaleStep stale = EarliestStaleStep(r);
    EXPECT_EQ(stale.step, 9);
    EXPECT_EQ(stale.why, chartsStale);
    // Nothing asked of the correction; the export says why it holds back.
    for (const QString& text : MessageScript::ShownTexts())
        EXPECT_TRUE(text.startsWith(chartsStale)) << text.toStdString();
    FormPrev = nullptr;
}

// Material names as long as the record takes them: the density correction
// keeps 16 bytes of a name, cut at a character, every other step 32. With
// names of 16, 17, 26 and 32 bytes on an aggregate, the stone powder, the
// recycled aggregate and the binder (which between them reach every link of
// the chain), the design the sequence made follows: after the run and after
// opening it again, no start of the summary sheet says anything, the
// preview, print and PDF ask nothing, and the export writes the master.
TEST_P(StaleChainTest, NamesAsLongAsTheRecordTakesLeaveEveryStepFollowing)
{
    const bool recycled = GetParam();
    struct LongNames {
        int bytes;
        const char* aggregate;
        const char* stonePowder;
        const char* recycled;
        const char* binder;
    };
    const LongNames table[] = {
        {16, "６号砕石（砂岩）", "石灰石粉（炭酸）", "再生骨材（13-0）", "ストアス60-80(A)"},
        {17, "6号砕石（硬質砂）", "石灰石粉A（炭酸）", "再生骨材13-0 北部", "ストアス60-80(東)"},
        {26, "粗砂（山砂・水洗い・北部）", "石灰石粉（炭酸カルシウム）", "再生骨材13-0（北部新工場）",
         "ストレートアスファルト(60)"},
        {32, "粗砂（山砂・水洗い）北部第一工区", "石灰石粉（炭酸カルシウム北工場）", "再生骨材13-0（リサイクル北工場）",
         "ストレートアスファルト60-80 東部"},
    };
    std::unique_ptr<TFormPrev> preview(FormPrev = new TFormPrev);
    std::unique_ptr<TFormPrint> print(FormPrint = new TFormPrint);
    for (const LongNames& names : table) {
        SCOPED_TRACE(names.bytes);
        const QString aggregate = QString::fromUtf8(names.aggregate), stone = QString::fromUtf8(names.stonePowder),
                      old = QString::fromUtf8(names.recycled), binder = QString::fromUtf8(names.binder);
        for (const QString& name : {aggregate, stone, old, binder})
            ASSERT_EQ(Cp932::Encode(name).bytes.size(), names.bytes) << qPrintable(name);
        MixtureSamples::FillSampleMixture(Gozai->Data);
        const QStringList run = RunWholeSequence([&](GozaiRecord& r) {
            // The materials registered under the long names, and the blend
            // made with them.
            auto rename = [&r](ShortString<32>& master, const QString& name) {
                ASSERT_FALSE(master.IsEmpty());
                for (auto& column : r.KotuHaigoTable)
                    if (column[0].Str() == master.Str())
                        column[0].Set(name);
                master.Set(name);
            };
            rename(r.NewAggregateMaster[3].Name, aggregate);
            rename(r.StonePowderMaster[0].Name, stone);
            if (recycled)
                rename(r.RecycledMaster[0].Name, old);
            rename(r.AsphaltMaster.Name, binder);
        });
        EXPECT_EQ(run.value(run.size() - 1), u"TFormSaisyuGenbaHaigoHyo"_s)
            << run.join(u' ').toStdString() << "\n"
            << MessageScript::ShownTexts().join(u'|').toStdString();
        GozaiRecord& r = Gozai->Data;
        // The run took the names: the blend whole, the density correction cut.
        QStringList blend;
        for (const auto& column : r.KotuHaigoTable)
            blend << column[0].Str();
        QStringList kept = {aggregate, stone};
        if (recycled)
            kept << old;
        for (const QString& name : kept) {
            EXPECT_TRUE(blend.contains(name)) << qPrintable(name) << " in " << blend.join(u'|').toStdString();
            EXPECT_EQ(r.HijyuhoseiTable[blend.indexOf(name) + 1][0].Str(),
                      AsStored<decltype(GozaiRecord::HijyuhoseiTable)>(name));
        }
        EXPECT_EQ(r.LabMix.Asphalt.Name.Str(), binder);
        EXPECT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);
        Reopen();
        EXPECT_FALSE(EarliestStaleStep(Gozai->Data)) << qPrintable(EarliestStaleStep(Gozai->Data).why);

        // Every start of the summary sheet opens its own window and says
        // nothing; each export writes the master.
        for (const Door& door : kDoors) {
            SCOPED_TRACE(door.control);
            MarkTheMaster();
            MessageScript::Reset();
            QStringList shown;
            WhenModal([&shown](QWidget* window) {
                shown << QString::fromLatin1(window->metaObject()->className());
                Child<QPushButton>(window, "BitBtn4")->click();
            });
            Open(door);
            EXPECT_EQ(shown, QStringList{QString::fromLatin1(door.first)});
            EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
            for (bool k : MasterMarksKept())
                EXPECT_FALSE(k);
        }

        // The whole report previewed, printed and written as a PDF without a
        // question.
        for (const char* button : {"Button6", "Button1", "BitBtn1"}) {
            SCOPED_TRACE(button);
            const bool previewing = std::string(button) == "Button6";
            Child<QPushButton>(w.get(), "BitBtn2")->click();
            ASSERT_TRUE(print->isVisible());
            Child<QPushButton>(print.get(), "Button4")->click();
            auto* printers = Child<QComboBox>(print.get(), "ComboBox1");
            printers->setCurrentIndex(Printer().IndexOf(PdfOutputName()));
            emit printers->activated(printers->currentIndex());
            const QString out = DataFile(u"long-names-%1-%2.pdf"_s.arg(names.bytes).arg(QString::fromLatin1(button)));
            Printer().OutputFileName = out;
            bool previewed = false;
            MessageScript::Reset();
            if (previewing)
                WhenModalIs(FormPrev, [&] {
                    previewed = true;
                    FormPrev->close();
                });
            Child<QPushButton>(print.get(), button)->click();
            EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
            EXPECT_TRUE(previewing ? previewed : QFile::exists(out));
            print->close();
        }
    }
    FormPrev = nullptr;
}

// A change made where a user makes it, after the whole design was made: a
// blended material's grading or the material itself (as its test window and
// the choice of aggregates write the slot), the plant's batch and a bin's
// name in the plant window. The summary sheet marks the results made from
// the step it reaches and says what they come from; the print names the
// step and its pages; the start at the site mix table goes to that step
// first and says why, and once the run has gone on from there with
// "次へ＞", nothing is marked or asked.
TEST_P(StaleChainTest, AChangeMadeInItsWindowIsCaughtAtTheStepItReaches)
{
    const bool recycled = GetParam();
    RunWholeSequence();
    const auto made = std::make_unique<GozaiRecord>(Gozai->Data);
    // The mixture as the run left it is its record with what its steps
    // were made from.
    const MadeFromRecord madeFrom = Gozai->MadeFrom;
    std::unique_ptr<TFormPlant> plantWindow(new TFormPlant(w.get()));
    FormPlant = plantWindow.get();
    std::unique_ptr<TFormPrev> preview(FormPrev = new TFormPrev);
    std::unique_ptr<TFormPrint> print(FormPrint = new TFormPrint);

    // The plant window opened with the sheet's button, one entry typed and
    // registered.
    auto inThePlantWindow = [](std::function<void(QWidget*)> type) {
        return [type](GozaiRecord&) {
            WhenModal([type](QWidget* window) {
                type(window);
                QTest::mouseClick(Child<QPushButton>(window, "Button1"), Qt::LeftButton);
            });
        };
    };
    struct SheetRow {
        int grid, row;
    };
    struct Change {
        const char* what;
        bool recycledOnly;
        std::function<void(GozaiRecord&)> make;
        bool byPlantWindow;
        int step;
        const char* why;
        const char* since;
        const char* window;                // the first window of the start at the site mix table
        QList<SheetRow> marked, unmarked;  // on the sheet
        QStringList listed, notListed;     // pages the print's question names
        std::map<QString, StepAct> acts;   // what the run does beyond "次へ＞"
    };
    const QStringList blendPages = {u"総括表"_s, u"合成粒度"_s, u"室内配合表"_s, u"最終現場配合表"_s};
    const QStringList sitePages = {u"総括表"_s, u"現場配合表"_s, u"最終現場配合表"_s};
    const Change changes[] = {
        {"a recycled aggregate's grading raised to 100",
         true,
         RaiseAPassing,
         false,
         2,
         "骨材配合率の設定が以前の骨材の粒度で作られています。",
         "以前の骨材の粒度",
         "TFormKotuHaigo",
         {{10, 2}, {9, 1}, {13, 1}},
         {{12, 1}},
         blendPages,
         {},
         {}},
        {"a new aggregate's grading raised to 100",
         false,
         RaiseAPassing,
         false,
         2,
         "骨材配合率の設定が以前の骨材の粒度で作られています。",
         "以前の骨材の粒度",
         "TFormKotuHaigo",
         {{10, 2}, {9, 1}, {13, 1}},
         {{12, 1}},
         blendPages,
         {},
         {}},
        {"the plant's batch 1000 -> 2000",
         false,
         inThePlantWindow([](QWidget* window) {
             auto* batch = Child<QLineEdit>(window, "Edit1");
             batch->setFocus();
             batch->selectAll();
             QTest::keyClicks(batch, u"2000"_s);
         }),
         true,
         13,
         "現場配合表が以前のバッチの計量値で作られています。",
         "以前のバッチの計量値",
         "TFormGenbaHaigoHyo",
         {{13, 1}, {13, 4}},
         {{10, 2}, {9, 2}, {11, 1}},
         sitePages,
         {u"室内配合表"_s, u"合成粒度"_s},
         {}},
        {"the second bin renamed",
         false,
         inThePlantWindow([](QWidget* window) {
             StartTypingInCell(Child<TStringGrid>(window, "StringGrid1"), 1, 2, u"Bin2"_s);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         }),
         true,
         12,
         "現場配合試験がプラントの以前のビンで作られています。",
         "プラントの以前のビン",
         "TFormGenbaHaigoSiken",
         {{11, 1}, {13, 1}},
         {{10, 2}, {12, 2}},
         {u"総括表"_s, u"ホットビンの性状と合成粒度"_s, u"現場配合表"_s},
         {u"室内配合表"_s},
         {}},
    };
    auto headingRed = [&](const SheetRow& at) {
        const QTableWidgetItem* heading = w->Grid(at.grid)->item(at.row, 0);
        return heading && heading->foreground().color() == QColor(Qt::red);
    };
    // The print window's preview of every item: the question it asks
    // (answered as Enter answers it), or, where none is expected, nothing
    // before the preview shows.
    auto previewQuestion = [&](bool expected) -> QString {
        Child<QPushButton>(w.get(), "BitBtn2")->click();
        Child<QPushButton>(print.get(), "Button4")->click();
        MessageScript::Reset();
        bool previewed = false;
        if (!expected)
            WhenModalIs(FormPrev, [&] {
                previewed = true;
                FormPrev->close();
            });
        Child<QPushButton>(print.get(), "Button6")->click();
        const QList<MessageRequest> shown = MessageScript::Shown();
        print->close();
        EXPECT_EQ(previewed, !expected);
        if (shown.isEmpty())
            return QString();
        EXPECT_EQ(DefaultAnswer(shown[0]), mrNo);
        return shown[0].text;
    };

    for (const Change& change : changes) {
        if (change.recycledOnly && !recycled)
            continue;
        SCOPED_TRACE(change.what);
        GozaiRecord& r = Gozai->Data;
        r = *made;
        Gozai->MadeFrom = madeFrom;
        w->ShowMixture();
        TPlant plant;
        plant.Data = MixturePlant(r);
        ASSERT_TRUE(plant.Save(MixturePlant(r).Name.Str()));
        MessageScript::Reset();
        change.make(r);
        if (change.byPlantWindow) {
            Child<QPushButton>(w.get(), "Button25")->click();
            EXPECT_EQ(MessageScript::ShownTexts(),
                      change.step == 13 ? QStringList{u"混合物のプラント「第１プラント」のバッチの計量値を 1000Kg から "
                                                      u"2000Kg に替えました。"_s}
                                        : QStringList());
        } else {
            w->ShowMixture();
        }
        const StaleStep stale = EarliestStaleStep(r);
        ASSERT_EQ(stale.step, change.step) << qPrintable(stale.why);
        EXPECT_EQ(stale.why, QString::fromUtf8(change.why));
        EXPECT_EQ(stale.since, QString::fromUtf8(change.since));

        // The sheet.
        Child<QTabWidget>(w.get(), "PageControl1")->setCurrentIndex(2);
        auto* note = w->findChild<QLabel*>(u"LabelStale"_s);
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisibleTo(w.get()));
        EXPECT_EQ(note->text(), u"※赤字の行は"_s + stale.since + u"によるものです。"_s);
        for (const SheetRow& at : change.marked)
            EXPECT_TRUE(headingRed(at)) << at.grid << " " << at.row;
        for (const SheetRow& at : change.unmarked)
            EXPECT_FALSE(headingRed(at)) << at.grid << " " << at.row;
        SaveShot(w.get(), u"stale-sheet-%1-step%2"_s.arg(recycled ? u"recycled"_s : u"plain"_s).arg(change.step));

        // The print.
        const QString asked = previewQuestion(true);
        EXPECT_TRUE(asked.startsWith(stale.why + u"\r次の項目は"_s + stale.since + u"によるものです。\r"_s))
            << asked.toStdString();
        // The summary sheet says which of its rows are of the state before.
        for (const QString& page : change.listed)
            EXPECT_TRUE(asked.contains(
                u"・"_s + page + (page == u"総括表"_s ? SummaryStaleRowsNote(r, stale.step) : QString()) + u"\r"_s))
                << page.toStdString();
        for (const QString& page : change.notListed)
            EXPECT_FALSE(asked.contains(u"・"_s + page + u"\r"_s)) << page.toStdString();

        // The start at the site mix table, and the run on from the step named.
        QStringList shown;
        MessageScript::Reset();
        std::map<QString, StepAct> acts = change.acts;
        acts.emplace(u"TFormSaisyuGenbaHaigoHyo"_s, [](QWidget* window) {
            Child<QPushButton>(window, "BitBtn2")->click();
            return true;
        });
        AnswerSteps(shown, acts);
        QTest::mouseClick(Child<QLabel>(w.get(), "Label25"), Qt::LeftButton);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.first(), QString::fromLatin1(change.window));
        EXPECT_EQ(shown.last(), u"TFormSaisyuGenbaHaigoHyo"_s);
        // A run that starts at the step named goes there without a word.
        EXPECT_EQ(MessageScript::ShownTexts().contains(StaleStepStartText(stale)), stale.step != 13)
            << MessageScript::ShownTexts().join(u'|').toStdString();
        if (stale.step != 13) {
            EXPECT_EQ(MessageScript::ShownTexts().value(0), StaleStepStartText(stale));
        }
        EXPECT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);

        // Nothing is marked or asked any more.
        EXPECT_FALSE(note->isVisibleTo(w.get()));
        for (const SheetRow& at : change.marked)
            EXPECT_FALSE(headingRed(at)) << at.grid << " " << at.row;
        EXPECT_EQ(previewQuestion(false), QString());
        MessageScript::Reset();
        shown.clear();
        WhenModal([&shown](QWidget* window) {
            shown << QString::fromLatin1(window->metaObject()->className());
            Child<QPushButton>(window, "BitBtn4")->click();
        });
        QTest::mouseClick(Child<QLabel>(w.get(), "Label25"), Qt::LeftButton);
        EXPECT_EQ(shown, QStringList{u"TFormGenbaHaigoHyo"_s});
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
    }
    FormPlant = nullptr;
    FormPrint = nullptr;
    FormPrev = nullptr;
}

// The Marshall test changed so that the charts' middle moves (the first
// tested group's gauge readings raised by a half), taken on to the
// laboratory mix, which asks to make the middle its set content: はい, then
// 閉じる. The laboratory mix keeps the new content and the sheet's mix row
// shows it; the standard test and the site mix table (which weighs the
// laboratory's asphalt) were made at the earlier content, and so were the
// steps made from the table, on the plain design as on the recycled one.
// So the chain names the standard test and the site mix table and says
// why, the sheet marks their results and those made from the table, the
// print names their pages, the export keeps the master's ratios and
// Marshall values and says why, and no start goes back to the standard
// test, which no site step is made from. Taken on from the Marshall test,
// its specimens made again at the new content, to the final table: nothing
// is marked or asked, and the standard test, the site tables and the sheet
// hold the new content.
TEST_P(StaleChainTest, TheMiddleTakenInTheLaboratoryMixAndClosedNamesTheStandardTest)
{
    const bool recycled = GetParam();
    RunWholeSequence();
    GozaiRecord& r = Gozai->Data;
    ASSERT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);
    const QString was = r.LabMix.SetAsphaltContent.Str();
    ASSERT_EQ(r.Marshall.Groups[kMarshallStandardGroup].AsphaltContent.Str(), was);
    const TextGrid mixWas = w->Grid(9)->Texts();
    std::unique_ptr<TFormPrev> preview(FormPrev = new TFormPrev);
    std::unique_ptr<TFormPrint> print(FormPrint = new TFormPrint);
    MarkTheMaster();

    // From the Marshall test to the laboratory mix, はい to its question.
    QStringList shown;
    QString onTheCharts;
    MessageScript::Reset();
    AnswerSteps(shown, {{u"TFormMrs"_s,
                         [](QWidget*) {
                             RetypeSpecimens(0, 14, [](double v) { return v * 1.5; });
                             TypePlantSpecimens();
                             return true;
                         }},
                        {u"TFormMrsZuhyo"_s,
                         [&](QWidget*) {
                             onTheCharts = Child<QLineEdit>(FormMrsZuhyo, "Edit2")->text();
                             if (!onTheCharts.startsWith(was + u"("_s))
                                 MessageScript::Queue(mrYes);
                             return true;
                         }},
                        {u"TFormSitunai"_s, [](QWidget*) { return false; }}});
    Child<QPushButton>(w.get(), "Button23")->click();
    ASSERT_EQ(shown, (QStringList{u"TFormMrs"_s, u"TFormMrsZuhyo"_s, u"TFormSitunai"_s}));
    const QString middle = r.MarshallChart.DesignAsphaltContent.Str();
    ASSERT_NE(middle, was) << qPrintable(onTheCharts);
    EXPECT_TRUE(MessageScript::ShownTexts().contains(u"設定アス量を中央値にしますか？"_s));
    EXPECT_EQ(r.LabMix.SetAsphaltContent.Str(), middle);
    EXPECT_EQ(r.Marshall.Groups[kMarshallStandardGroup].AsphaltContent.Str(), was);

    const StaleStep stale = EarliestStaleStep(r);
    ASSERT_EQ(stale.step, 11) << qPrintable(stale.why);
    const QString why =
        u"マーシャル安定度試験（設定アスファルト量）が以前の設定アスファルト量 "_s + was + u"％ で作られています。"_s;
    EXPECT_EQ(stale.why, why);
    EXPECT_EQ(stale.since, u"以前の設定アスファルト量"_s);
    EXPECT_EQ(StaleStepStartText(stale), why + u"\rマーシャル安定度試験（設定アスファルト量）から始めます。"_s);
    // The run's export.
    // The site mix table weighs the laboratory's asphalt at the content it
    // was made at, and the steps made from it follow it; the site mix test
    // is not made at a content and follows.
    const StaleChain chain(r);
    ASSERT_EQ(chain.Stale().size(), 2);
    EXPECT_EQ(chain.Stale()[1].step, 13);
    EXPECT_EQ(chain.Stale()[1].why, u"現場配合表が以前の設定アスファルト量で作られています。"_s);
    EXPECT_FALSE(chain.Behind(12));
    for (int step : {14, 15, 16})
        EXPECT_EQ(chain.Behind(step).step, 13) << step;
    EXPECT_EQ(StaleNotExportedText(r), why +
                                           u"\r品質管理の合材データの配合率とマーシャル試験値は前のままにしました。"
                                           u"\rマーシャル安定度試験（設定アスファルト量）からやり直して「次"
                                           u"へ＞」を押して下さい。"_s);
    EXPECT_TRUE(MessageScript::ShownTexts().contains(StaleNotExportedText(r)))
        << MessageScript::ShownTexts().join(u'|').toStdString();
    // The ratios and the Marshall values kept, the gradings written.
    EXPECT_EQ(MasterMarksKept(), (std::array<bool, 4>{true, false, false, true}));

    // The sheet: the mix row is the laboratory mix at the new content; the
    // standard test's results and every later one are marked.
    Child<QTabWidget>(w.get(), "PageControl1")->setCurrentIndex(2);
    TextGrid mix = w->Grid(9)->Texts(), fromTheLab = mix;
    CopyLabMixResults(r, fromTheLab);
    bool mixMoved = false;
    for (int c = 1; c < mix.ColCount(); ++c) {
        EXPECT_EQ(mix.Cells(c, 2), fromTheLab.Cells(c, 2)) << c;
        mixMoved = mixMoved || mix.Cells(c, 2) != mixWas.Cells(c, 2);
    }
    EXPECT_TRUE(mixMoved);
    if (recycled) {
        EXPECT_EQ(mix.Cells(1, 2), middle);
    }
    auto headingRed = [&](int grid, int row) {
        const QTableWidgetItem* heading = w->Grid(grid)->item(row, 0);
        return heading && heading->foreground().color() == QColor(Qt::red);
    };
    for (const auto& [grid, row] : {std::pair{12, 2}, {13, 1}, {12, 3}})
        EXPECT_TRUE(headingRed(grid, row)) << grid << " " << row;
    for (const auto& [grid, row] : {std::pair{9, 2}, {9, 1}, {10, 2}, {12, 1}, {10, 3}, {11, 1}})
        EXPECT_FALSE(headingRed(grid, row)) << grid << " " << row;
    auto* note = w->findChild<QLabel*>(u"LabelStale"_s);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisibleTo(w.get()));
    EXPECT_EQ(note->text(), u"※赤字の行は以前の設定アスファルト量によるものです。"_s);
    SaveShot(w.get(), u"stale-sheet-%1-standard-test"_s.arg(recycled ? u"recycled"_s : u"plain"_s));

    // The print names the standard test's pages and the site tables' (of
    // the site mix table made at the earlier content), not the laboratory
    // mix's or the hot bins'.
    // The question, when there is one, answered はい (to preview anyway), so
    // that the preview opens on either side and is closed.
    auto previewAsks = [&](bool asks) {
        Child<QPushButton>(w.get(), "BitBtn2")->click();
        Child<QPushButton>(print.get(), "Button4")->click();
        MessageScript::Reset();
        if (asks)
            MessageScript::Queue(mrYes);
        bool previewed = false;
        WhenModalIs(FormPrev, [&] {
            previewed = true;
            FormPrev->close();
        });
        Child<QPushButton>(print.get(), "Button6")->click();
        EXPECT_TRUE(previewed);
        print->close();
        return MessageScript::ShownTexts();
    };
    const QStringList asked = previewAsks(true);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(why + u"\r次の項目は以前の設定アスファルト量によるものです。\r"_s))
        << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains(u"\r現場配合表が以前の設定アスファルト量で作られています。\r"_s))
        << asked[0].toStdString();
    for (const QString& page : {u"総括表（マーシャル試験性状値の室内の行）"_s, u"設定アス量におけるマーシャル性状値"_s,
                                u"現場配合表"_s, u"最終現場配合表"_s})
        EXPECT_TRUE(asked[0].contains(u"・"_s + page + u"\r"_s)) << page.toStdString();
    for (const QString& page : {u"設定アス量における室内配合"_s, u"ホットビンの性状と合成粒度"_s})
        EXPECT_FALSE(asked[0].contains(u"・"_s + page + u"\r"_s)) << page.toStdString();

    // No site step is made from the standard test: no start goes to it.
    // The site mix test's start opens it without a word; the site mix
    // table's opens the table, made again as it opens, and the extraction's
    // goes to the table first and says why.
    const QString tableFirst = u"現場配合表が以前の設定アスファルト量で作られています。\r現場配合表から始めます。"_s;
    for (const Door& door : kDoors) {
        if (!door.later)
            continue;
        SCOPED_TRACE(door.control);
        MessageScript::Reset();
        QStringList opened;
        int mode = -1;
        WhenModal([&](QWidget* window) {
            opened << QString::fromLatin1(window->metaObject()->className());
            if (window == FormMrs)
                mode = FormMrs->Mode();
            Child<QPushButton>(window, "BitBtn4")->click();
        });
        Open(door);
        const bool extraction = std::string(door.control) == "Label12";
        EXPECT_EQ(opened, QStringList{extraction ? u"TFormGenbaHaigoHyo"_s : QString::fromLatin1(door.first)});
        EXPECT_EQ(mode, std::string(door.control) == "Button23" ? 0 : -1);
        EXPECT_FALSE(MessageScript::ShownTexts().contains(StaleStepStartText(stale)))
            << MessageScript::ShownTexts().join(u'|').toStdString();
        EXPECT_EQ(MessageScript::ShownTexts().contains(tableFirst), extraction)
            << MessageScript::ShownTexts().join(u'|').toStdString();
        EXPECT_EQ(EarliestStaleStep(r).step, 11);
    }
    SaveMessageShot(w.get(), tableFirst, u"extraction-start-goes-to-the-site-table"_s);

    // Taken on from the Marshall test's start: the standard test's
    // specimens made again at the new content (はい), and every step after
    // it made again through the final table.
    shown.clear();
    MessageScript::Reset();
    WriteRegString(u"MrsDataUpdateSelect"_s, u"1"_s);
    MessageScript::Queue(mrYes);
    AnswerStepsTakingTheNewSiteTable(shown);
    Child<QPushButton>(w.get(), "Button23")->click();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), u"TFormMrs"_s);
    EXPECT_EQ(shown.last(), u"TFormSaisyuGenbaHaigoHyo"_s);
    EXPECT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);
    for (int g : {int(kMarshallStandardGroup), int(kMarshallImmersionGroup)})
        EXPECT_EQ(r.Marshall.Groups[g].AsphaltContent.Str(), middle) << g;
    EXPECT_EQ(w->Grid(12)->Texts().Cells(1, 2), middle);
    mix = w->Grid(9)->Texts();
    for (int c = 1; c < mix.ColCount(); ++c)
        EXPECT_EQ(mix.Cells(c, 2), fromTheLab.Cells(c, 2)) << c;
    EXPECT_EQ(GenbaHaigoHyo::BinderContent(r, r.SiteTables[1]), GenbaHaigoHyo::BinderContent(r, r.SiteTables[0]));
    EXPECT_FALSE(note->isVisibleTo(w.get()));
    for (const auto& [grid, row] : {std::pair{12, 2}, {10, 3}, {11, 1}, {13, 1}})
        EXPECT_FALSE(headingRed(grid, row)) << grid << " " << row;
    EXPECT_EQ(previewAsks(false), QStringList());
    for (bool k : MasterMarksKept())
        EXPECT_FALSE(k);
    FormPrint = nullptr;
    FormPrev = nullptr;
}

namespace {

// The aggregate of the sample's coarse slot 3 registered again in `slot`
// under `name`, as the choice of aggregates writes a slot.
void AddAggregate(GozaiRecord& r, int slot, const QString& name)
{
    r.NewAggregateMaster[slot] = r.NewAggregateMaster[3];
    r.NewAggregateTest[slot] = r.NewAggregateTest[3];
    r.NewAggregateMaster[slot].Name.Set(name);
}

// The stored blend's ratio of the material `name`, and its column.
int BlendColumnOf(const GozaiRecord& r, const QString& name)
{
    for (int a = 0; a < 9; ++a)
        if (r.KotuHaigoTable[a][0].Str() == name)
            return a;
    return -1;
}

}  // namespace

// A design made by the sequence, two of its blended materials then taken
// out in the choice of aggregates and the run gone through again from the
// target grading with their share typed onto 粗目砂: nine materials reduced
// to seven on the plain design (five aggregates and two stone powders, and
// two aggregates more), eight to six on the recycled one (which has no room
// for a ninth beside the binder and the additive). The density correction
// keeps no column of a material that has left the blend, and the design
// follows: no start of the summary sheet goes back to the density
// correction, after the run and after opening the file again.
TEST_P(StaleChainTest, ABlendReducedByTwoMaterialsFollowsOnceTheRunHasGoneThroughIt)
{
    const bool recycled = GetParam();
    const QStringList added = recycled ? QStringList() : QStringList{u"砕砂"_s, u"5号砕石"_s};
    const QStringList removed = recycled ? QStringList{u"スクリーニングス"_s, u"7号砕石"_s} : added;
    const int blended = recycled ? 8 : 9;
    const QStringList firstRun = RunWholeSequence([&](GozaiRecord& r) {
        int column = BlendColumnOf(r, u"粗目砂"_s);
        ASSERT_GE(column, 0);
        r.KotuHaigoTable[column][1].Set(
            FormatFloat(u"0.0"_s, StrToFloatSafe(r.KotuHaigoTable[column][1].Str()) - added.size()));
        for (int k = 0; k < added.size(); ++k) {
            AddAggregate(r, 5 + k, added[k]);
            column = BlendColumnOf(r, QString());
            ASSERT_GE(column, 0);
            r.KotuHaigoTable[column][0].Set(added[k]);
            r.KotuHaigoTable[column][1].Set(u"1.0"_s);
        }
    });
    GozaiRecord& r = Gozai->Data;
    ASSERT_EQ(firstRun.value(firstRun.size() - 1), u"TFormSaisyuGenbaHaigoHyo"_s)
        << firstRun.join(u' ').toStdString() << "\n"
        << MessageScript::ShownTexts().join(u'|').toStdString();
    ASSERT_EQ(r.HijyuhoseiTable[blended + 1][0].Str(), u"合計"_s);
    ASSERT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);
    const auto made = std::make_unique<GozaiRecord>(r);

    double freed = 0;
    for (const QString& name : removed)
        freed += StrToFloatSafe(r.KotuHaigoTable[BlendColumnOf(r, name)][1].Str());
    const QString coarseSand =
        FormatFloat(u"0.0"_s, StrToFloatSafe(r.KotuHaigoTable[BlendColumnOf(r, u"粗目砂"_s)][1].Str()) + freed);
    for (int slot = 0; slot < 7; ++slot)
        if (removed.contains(r.NewAggregateMaster[slot].Name.Str())) {
            std::memset(&r.NewAggregateMaster[slot], 0, sizeof r.NewAggregateMaster[slot]);
            std::memset(&r.NewAggregateTest[slot], 0, sizeof r.NewAggregateTest[slot]);
        }
    w->ShowMixture();
    MessageScript::Reset();
    QStringList shown;
    // The smaller blend stored, the correction of the larger no longer follows.
    StaleStep atCorrection;
    AnswerSteps(shown, {{u"TFormKotuHaigo"_s,
                         [&](QWidget* window) {
                             TypeRatio(window, u"粗目砂"_s, coarseSand);
                             // What the typing left to the event loop is done
                             // before the step is left.
                             QApplication::processEvents();
                             return true;
                         }},
                        {u"TFormHijyuhosei"_s,
                         [&](QWidget*) {
                             atCorrection = EarliestStaleStep(Gozai->Data);
                             return true;
                         }},
                        {u"TFormSaisyuGenbaHaigoHyo"_s, [](QWidget* window) {
                             Child<QPushButton>(window, "BitBtn2")->click();
                             return true;
                         }}});
    Child<QPushButton>(w.get(), "Button10")->click();
    ASSERT_EQ(shown.value(shown.size() - 1), u"TFormSaisyuGenbaHaigoHyo"_s)
        << shown.join(u' ').toStdString() << "\n"
        << MessageScript::ShownTexts().join(u'|').toStdString();

    EXPECT_EQ(atCorrection.step, 3) << qPrintable(atCorrection.why);

    // The correction's table ends at its total.
    QStringList names;
    for (const auto& column : r.HijyuhoseiTable)
        names << column[0].Str();
    EXPECT_EQ(names.indexOf(u"合計"_s), blended - 1) << names.join(u'|').toStdString();
    for (int c = blended; c < 11; ++c)
        for (const auto& cell : r.HijyuhoseiTable[c])
            EXPECT_EQ(cell.Str(), QString()) << c;
    EXPECT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);
    // A file written before keeps the larger blend's columns after the
    // total: they are no part of the correction either.
    {
        auto written = std::make_unique<GozaiRecord>(r);
        for (int c = blended; c < 11; ++c)
            for (int row = 0; row < 5; ++row)
                written->HijyuhoseiTable[c][row] = made->HijyuhoseiTable[c][row];
        const QString after = written->HijyuhoseiTable[blended][0].Str();
        ASSERT_FALSE(after.isEmpty() || after == u"合計"_s);
        EXPECT_FALSE(EarliestStaleStep(*written)) << qPrintable(EarliestStaleStep(*written).why);
    }
    Reopen();
    EXPECT_FALSE(EarliestStaleStep(Gozai->Data)) << qPrintable(EarliestStaleStep(Gozai->Data).why);
    for (const Door& door : kDoors) {
        SCOPED_TRACE(door.control);
        MessageScript::Reset();
        shown.clear();
        WhenModal([&shown](QWidget* window) {
            shown << QString::fromLatin1(window->metaObject()->className());
            Child<QPushButton>(window, "BitBtn4")->click();
        });
        Open(door);
        EXPECT_EQ(shown, QStringList{QString::fromLatin1(door.first)});
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
    }
}

// What a file may hold that no window of this program writes: a material
// slot whose name is only blanks, a material's name with bytes that are no
// character (a pair that stands for none, a byte that is no character on
// its own), and an F/A ratio of "-1". The sequence run through every step
// over it leaves a design that follows, also once the file is opened again,
// and no start of the summary sheet goes back to an earlier step.
TEST_P(StaleChainTest, WhatAFileHoldsLeavesNoStepBehindOnceTheRunHasGoneThroughIt)
{
    struct Held {
        const char* what;
        std::function<void(GozaiRecord&)> make;
        std::map<QString, StepAct> acts = {};
    };
    // The name's bytes with `bytes` put after its first character, in the
    // material's slot and in the blend the file was made with.
    auto misspell = [](const QString& name, const QByteArray& bytes) {
        return [=](GozaiRecord& r) {
            QByteArray spelled = Cp932::Encode(name).bytes;
            spelled.insert(1, bytes);
            for (auto& master : r.NewAggregateMaster)
                if (master.Name.Str() == name)
                    master.Name.SetBytes(spelled);
            for (auto& column : r.KotuHaigoTable)
                if (column[0].Str() == name)
                    column[0].SetBytes(spelled);
        };
    };
    QString sandTyped;
    const Held held[] = {
        // It counts as no material: the recycled design, with ten besides,
        // is not told it has more than ten.
        {"an aggregate slot named with blanks only",
         [](GozaiRecord& r) { r.NewAggregateMaster[5].Name.SetBytes(QByteArray("   ")); }},
        // It names no material: the blend goes without it, its share typed
        // onto 粗目砂.
        {"a blended aggregate named with blanks only",
         [&](GozaiRecord& r) {
             for (auto& master : r.NewAggregateMaster)
                 if (master.Name.Str() == u"スクリーニングス"_s)
                     master.Name.SetBytes(QByteArray("  "));
             double sand = 0, blank = 0;
             for (auto& column : r.KotuHaigoTable) {
                 if (column[0].Str() == u"粗目砂"_s)
                     sand = StrToFloatSafe(column[1].Str());
                 if (column[0].Str() == u"スクリーニングス"_s) {
                     blank = StrToFloatSafe(column[1].Str());
                     column[0].SetBytes(QByteArray("  "));
                 }
             }
             sandTyped = FormatFloat(u"0.0"_s, sand + blank);
         },
         {{u"TFormKotuHaigo"_s,
           [&](QWidget* window) {
               TypeRatio(window, u"粗目砂"_s, sandTyped);
               QApplication::processEvents();
               return true;
           }}}},
        {"a pair of bytes that is no character in a name", misspell(u"7号砕石"_s, QByteArray("\x85\x40"))},
        {"a byte that is no character in a name", misspell(u"6号砕石"_s, QByteArray("\xFD"))},
        {"an F/A ratio of -1", [](GozaiRecord& r) { r.FARitu.Set(u"-1"_s); }},
    };
    for (const Held& h : held) {
        SCOPED_TRACE(h.what);
        MixtureSamples::FillSampleMixture(Gozai->Data);
        const QStringList run = RunWholeSequence(h.make, h.acts);
        ASSERT_EQ(run.value(run.size() - 1), u"TFormSaisyuGenbaHaigoHyo"_s)
            << run.join(u' ').toStdString() << "\n"
            << MessageScript::ShownTexts().join(u'|').toStdString();
        EXPECT_FALSE(EarliestStaleStep(Gozai->Data)) << qPrintable(EarliestStaleStep(Gozai->Data).why);
        Reopen();
        EXPECT_FALSE(EarliestStaleStep(Gozai->Data)) << qPrintable(EarliestStaleStep(Gozai->Data).why);
        for (const Door& door : kDoors) {
            SCOPED_TRACE(door.control);
            MessageScript::Reset();
            QStringList shown;
            WhenModal([&shown](QWidget* window) {
                shown << QString::fromLatin1(window->metaObject()->className());
                Child<QPushButton>(window, "BitBtn4")->click();
            });
            Open(door);
            EXPECT_EQ(shown, QStringList{QString::fromLatin1(door.first)}) << shown.join(u' ').toStdString();
            EXPECT_TRUE(MessageScript::ShownTexts().isEmpty()) << MessageScript::ShownTexts().join(u'|').toStdString();
        }
    }
}

// The standard test of the laboratory mix left at another content than the
// set content (specimens kept at theirs), on a design whose other steps all
// follow. The site steps are not made from it: no start of them goes back
// to it, the sheet marks only its own row, the print names only the pages
// that show it (and the summary, which shows it too), and the export writes
// the site steps' ratios and gradings, keeping only the Marshall values.
TEST_P(StaleChainTest, AStandardTestAtAnotherContentHoldsBackNoSiteStep)
{
    RunWholeSequence();
    GozaiRecord& r = Gozai->Data;
    ASSERT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);
    const QString set = r.LabMix.SetAsphaltContent.Str();
    const QString other = FormatFloat(u"0.0"_s, StrToFloatSafe(set) - 0.2);
    for (int g : {int(kMarshallStandardGroup), int(kMarshallImmersionGroup)})
        r.Marshall.Groups[g].AsphaltContent.Set(other);
    ASSERT_TRUE(Gozai->Save(u"密粒13再生"_s));
    w->ShowMixture();

    const StaleChain chain(r);
    ASSERT_EQ(chain.Stale().size(), 1);
    const StaleStep stale = chain.Stale().first();
    EXPECT_EQ(stale.step, 11);
    for (int step = 12; step <= kLastStep; ++step)
        EXPECT_FALSE(chain.Behind(step)) << step;

    // The sheet marks the standard test's row alone.
    Child<QTabWidget>(w.get(), "PageControl1")->setCurrentIndex(2);
    auto headingRed = [&](int grid, int row) {
        const QTableWidgetItem* heading = w->Grid(grid)->item(row, 0);
        return heading && heading->foreground().color() == QColor(Qt::red);
    };
    EXPECT_TRUE(headingRed(12, 2));
    for (const auto& [grid, row] : {std::pair{10, 3}, {11, 1}, {13, 1}, {12, 3}, {9, 2}, {10, 2}, {12, 1}})
        EXPECT_FALSE(headingRed(grid, row)) << grid << " " << row;
    auto* note = w->findChild<QLabel*>(u"LabelStale"_s);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), u"※赤字の行は以前の設定アスファルト量によるものです。"_s);

    // The print names the standard test's pages and the summary.
    std::unique_ptr<TFormPrev> preview(FormPrev = new TFormPrev);
    std::unique_ptr<TFormPrint> print(FormPrint = new TFormPrint);
    Child<QPushButton>(w.get(), "BitBtn2")->click();
    Child<QPushButton>(print.get(), "Button4")->click();
    MessageScript::Reset();
    Child<QPushButton>(print.get(), "Button6")->click();
    print->close();
    const QStringList asked = MessageScript::ShownTexts();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(stale.why + u"\r次の項目は以前の設定アスファルト量によるものです。\r"_s))
        << asked[0].toStdString();
    for (const QString& page : {u"総括表（マーシャル試験性状値の室内の行）"_s, u"設定アス量におけるマーシャル性状値"_s})
        EXPECT_TRUE(asked[0].contains(u"・"_s + page + u"\r"_s)) << page.toStdString();
    for (const QString& page :
         {u"ホットビンの性状と合成粒度"_s, u"現場配合表"_s, u"最終現場配合表"_s, u"設定アス量における室内配合"_s})
        EXPECT_FALSE(asked[0].contains(u"・"_s + page + u"\r"_s)) << page.toStdString();
    FormPrint = nullptr;
    FormPrev = nullptr;

    // The export writes the site steps' parts.
    const ExportedParts parts = ExportedPartsOf(r);
    EXPECT_TRUE(parts.ratios);
    EXPECT_TRUE(parts.gradings);
    EXPECT_FALSE(parts.marshall);
    EXPECT_EQ(StaleNotExportedText(r), stale.why +
                                           u"\r品質管理の合材データのマーシャル試験値は前のままにしました。\r"_s +
                                           stale.name + u"からやり直して「次へ＞」を押して下さい。"_s);

    // Every door of the site steps opens its own step without a word.
    for (const Door& door : kDoors) {
        if (!door.later || std::string(door.control) == "Button23")
            continue;
        SCOPED_TRACE(door.control);
        MessageScript::Reset();
        QStringList opened;
        WhenModal([&](QWidget* window) {
            opened << QString::fromLatin1(window->metaObject()->className());
            Child<QPushButton>(window, "BitBtn4")->click();
        });
        Open(door);
        EXPECT_EQ(opened, QStringList{QString::fromLatin1(door.first)});
        EXPECT_FALSE(MessageScript::ShownTexts().contains(StaleStepStartText(stale)))
            << MessageScript::ShownTexts().join(u'|').toStdString();
    }
}

// A material swapped on the sheet's own pages and swapped back: the sheet
// marks the results made from the material before at once, and marks none
// once the material is the one they were made from again, without a step
// being closed between.
TEST_P(StaleChainTest, TheSheetFollowsASwapAndASwapBackAtOnce)
{
    const bool recycled = GetParam();
    RunWholeSequence();
    GozaiRecord& r = Gozai->Data;
    ASSERT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);

    // The slot's material and a copy of it under another name, as files.
    auto saikotu = std::make_unique<TSaiSeikotuzai>();
    auto sinkotu = std::make_unique<TSinkotuzai>();
    TSaiSeikotuzai* const saikotuWas = SaiSeikotuzai;
    TSinkotuzai* const sinkotuWas = Sinkotuzai;
    SaiSeikotuzai = saikotu.get();
    Sinkotuzai = sinkotu.get();
    auto* form = recycled ? static_cast<TMaterialForm*>(new TFormSaikotu) : new TFormSinkotu;
    std::unique_ptr<TMaterialForm> window(form);
    if (recycled)
        FormSaikotu = static_cast<TFormSaikotu*>(form);
    else
        FormSinkotu = static_cast<TFormSinkotu*>(form);
    const int slot = 3;  // the first coarse aggregate
    ShortString<32>& name = recycled ? r.RecycledMaster[0].Name : r.NewAggregateMaster[slot].Name;
    const QString was = name.Str();
    const QString other = was + u"B"_s;
    const TMaterial& kind = recycled ? static_cast<TMaterial&>(*saikotu) : *sinkotu;
    auto writeAs = [&](const QString& as) {
        const QByteArray header =
            recycled ? QByteArray(reinterpret_cast<const char*>(&r.RecycledMaster[0]), sizeof r.RecycledMaster[0])
                     : QByteArray(reinterpret_cast<const char*>(&r.NewAggregateMaster[slot]),
                                  sizeof r.NewAggregateMaster[slot]);
        const QByteArray test =
            recycled
                ? QByteArray(reinterpret_cast<const char*>(&r.RecycledTest[0]), sizeof r.RecycledTest[0])
                : QByteArray(reinterpret_cast<const char*>(&r.NewAggregateTest[slot]), sizeof r.NewAggregateTest[slot]);
        ShortString<32> named;
        named.Set(as);
        QByteArray h = header;
        std::memcpy(h.data(), &named, sizeof named);
        MaterialFixture::Write(DataFile(kind.FileName(as)), h, {test});
    };
    writeAs(was);
    writeAs(other);

    Child<QTabWidget>(w.get(), "PageControl1")->setCurrentIndex(2);
    auto* note = w->findChild<QLabel*>(u"LabelStale"_s);
    auto pick = [&](const QString& as) {
        // The material's row of its grid is the current one.
        TSheetGrid* grid = w->Grid(recycled ? 8 : 7);
        grid->SetRow(2);
        WhenModalIs(form, [&] {
            form->SavedName = as;
            form->SavedDate = QString();
            form->done(QDialog::Accepted);
        });
        Child<QPushButton>(w.get(), recycled ? "Button8" : "Button7")->click();
        EXPECT_EQ(name.Str(), as);
    };
    auto anyRed = [&] {
        for (int grid : {9, 10, 11, 12, 13, 15})
            for (int row = 1; row < w->Grid(grid)->RowCount(); ++row)
                if (const QTableWidgetItem* heading = w->Grid(grid)->item(row, 0);
                    heading && heading->foreground().color() == QColor(Qt::red))
                    return true;
        return false;
    };
    pick(other);
    EXPECT_TRUE(EarliestStaleStep(r));
    EXPECT_TRUE(anyRed());
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisibleTo(w.get()));
    pick(was);
    EXPECT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);
    EXPECT_FALSE(anyRed());
    EXPECT_FALSE(note->isVisibleTo(w.get()));
    FormSaikotu = nullptr;
    FormSinkotu = nullptr;
    SaiSeikotuzai = saikotuWas;
    Sinkotuzai = sinkotuWas;
}

namespace {

// The record as a step window found it when it was shown, and as the run
// left it once that window was gone: when the next window is shown (after
// "＜前へ"), or else when the run is over.
class RecordWatch : public QObject {
public:
    // `mode`: the Marshall window's mode that makes it the step watched.
    explicit RecordWatch(const char* window, int mode = -1) : window_(QString::fromLatin1(window)), mode_(mode)
    {
        qApp->installEventFilter(this);
    }
    ~RecordWatch() override { qApp->removeEventFilter(this); }
    std::unique_ptr<GozaiRecord> found, left;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* step = qobject_cast<StepWindow*>(watched);
        if (!step || !Gozai)
            return false;
        const bool target = QString::fromLatin1(step->metaObject()->className()) == window_ &&
                            (mode_ < 0 || (step == FormMrs && FormMrs->Mode() == mode_));
        if (event->type() == QEvent::Show && target && !found)
            found = std::make_unique<GozaiRecord>(Gozai->Data);
        else if (event->type() == QEvent::Hide && target && found)
            gone_ = true;
        else if (event->type() == QEvent::Show && gone_ && !left)
            left = std::make_unique<GozaiRecord>(Gozai->Data);
        return false;
    }

private:
    QString window_;
    int mode_;
    bool gone_ = false;
};

bool SameRecord(const GozaiRecord& a, const GozaiRecord& b)
{
    return std::memcmp(&a, &b, sizeof(GozaiRecord)) == 0;
}

}  // namespace

// A step is made only by its "次へ＞". Each of the sixteen step windows,
// opened from its door after the change before it that makes it write as it
// opens (where there is one), and left by "閉じる", its close box or "＜前へ"
// with nothing typed, asks nothing and leaves the record as it found it, so
// a step the chain named is named still. With a value typed and entered,
// each way out asks, and the default keeps the window and the value; はい to
// "閉じる" gives the record back. The laboratory mix keeps what was entered
// on every way out, and the site mix test on "閉じる": that test then stays
// to be made, and the next start goes to it first.
TEST_P(StaleChainTest, EveryStepLeftWithoutNextGivesBackWhatItFoundAndAsksBeforeDroppingWhatWasTyped)
{
    const bool recycled = GetParam();
    RunWholeSequence();
    const auto made = std::make_unique<GozaiRecord>(Gozai->Data);
    auto columnOf = [&](const QString& name) {
        for (int i = 0; i < 9; ++i)
            if (made->KotuHaigoTable[i][0].Str() == name)
                return i;
        ADD_FAILURE() << qPrintable(name);
        return 0;
    };
    auto spread = [](QWidget* window, const char* name) { return Child<TvaSpread>(window, name); };
    enum Keeps { KeepsNothing, KeepsOnClose, KeepsOnEveryWay };
    struct Leaving {
        int step;
        const char* window;
        const char* door;
        bool recycledOnly;
        // A change before the step (null for none), whether the window
        // writes for it as it opens, and whether the chain names the step
        // for it (the later doors then open it first).
        std::function<void(GozaiRecord&)> change;
        bool writes;
        bool named;
        // A value typed and entered as the user does.
        std::function<void(QWidget*)> type;
        Keeps keeps = KeepsNothing;
    };
    const char* later = recycled ? "Label12" : "Label25";
    const Leaving steps[] = {
        {1,
         "TFormMokuhyoRyudo",
         "Button10",
         false,
         {},
         false,
         false,
         [](QWidget* window) { StartTypingInCell(Child<TStringGrid>(window, "StringGrid1"), 3, 2, u"99.0"_s); }},
        {2, "TFormKotuHaigo", "Button21", false,
         [](GozaiRecord& r) { r.NewAggregateMaster[0].Name.Set(r.NewAggregateMaster[0].Name.Str() + u"B"_s); }, true,
         true, [&](QWidget* window) { TypeInCell(spread(window, "vaSpread11"), 2, 2, u"26.0"_s); }},
        {3, "TFormHijyuhosei", "Label25", false,
         [&](GozaiRecord& r) {
             r.KotuHaigoTable[columnOf(u"石灰石粉"_s)][1].Set(u"4.0"_s);
             r.KotuHaigoTable[columnOf(u"7号砕石"_s)][1].Set(
                 FormatFloat(u"0.0"_s, StrToFloatSafe(r.KotuHaigoTable[columnOf(u"7号砕石"_s)][1].Str()) - 1));
         },
         false, true, [](QWidget*) { FormHijyuhosei->RadioButton1->click(); }},
        // The additive chosen again after a run without it emptied its inputs.
        {4, "TFormSaiTenkaryo", "Button10", true, ClearRecyclingAdditiveInputs, true, false,
         [](QWidget* window) { TypeInBox(Child<QLineEdit>(window, "Edit8"), u"90"_s); }},
        {5, "TFormSinAsRyo", "Label25", false,
         [&](GozaiRecord& r) {
             if (recycled)
                 r.RecycledTest[0].Value.Property[kOldAsphaltContent].Set(u"4.00"_s);
             else
                 r.KyuAsRyo.Set(u"0.50"_s);
         },
         false, true, [&](QWidget* window) { TypeInCell(spread(window, "vaSpread11"), 3, 1, u"6.0"_s); }},
        {6, "TFormSaiyohijyu", "Label25", false,
         [](GozaiRecord& r) { r.NewAggregateTest[0].Value.Property[kWaterAbsorption].Set(u"2.50"_s); }, false, true,
         [&](QWidget* window) { TypeInCell(spread(window, "vaSpread11"), 5, 6, u"2.700"_s); }},
        {7, "TFormRironMax", "Button21", false, [](GozaiRecord& r) { r.AsRyo[0].Set(u"4.0"_s); }, false, false,
         [](QWidget* window) { TypeInBox(Child<QLineEdit>(window, "Edit1"), u"1.5"_s); }},
        // A reading typed again in the file, the group not computed.
        {8, "TFormMrs", "Button23", false,
         [](GozaiRecord& r) {
             MarshallSpecimen& s = r.Marshall.Groups[1].Specimens[0];
             s.GaugeReading.Set(QString::number(StrToFloatSafe(s.GaugeReading.Str()) + 20));
         },
         true, false, [](QWidget*) { TypeInCell(FormMrs->vaSpread12, 3, TFormMrs::SpecimenRow(0, 0), u"6.45"_s); }},
        {9, "TFormMrsZuhyo", "Label25", false, RetypeAReading, true, true,
         [](QWidget*) { TypeInCell(FormMrsZuhyo->vaSpread11, 3, 6, u"8.60"_s); }},
        {10, "TFormSitunai", "Label25", false, [](GozaiRecord& r) { r.LabMix.SetAsphaltContent.Set(u"6.0"_s); }, true,
         true,
         [](QWidget* window) {
             TypeInBox(Child<QLineEdit>(window, "Edit1"), u"5.9"_s);
             Child<QPushButton>(window, "Button1")->click();
         },
         KeepsOnEveryWay},
        // The site steps are not made from it: the run comes to it from the
        // Marshall test's door, the laboratory mix's "次へ＞" having computed
        // the tests before the window shows.
        {11, "TFormMrs", "Button23", false,
         [](GozaiRecord& r) { r.Marshall.Groups[kMarshallStandardGroup].AsphaltContent.Set(u"6.0"_s); }, false, true,
         [](QWidget*) {
             TypeInCell(FormMrs->vaSpread12, 3, TFormMrs::SpecimenRow(kMarshallStandardGroup, 0), u"6.45"_s);
         }},
        {12, "TFormGenbaHaigoSiken", "Label25", false,
         [](GozaiRecord& r) { MixturePlant(r).BinName[1].Set(u"2番ビンB"_s); }, true, true,
         // A bin's passing at 75 μm, the blend passing whole at the coarsest
         // sieve still: a test the chain cannot tell from a passed one.
         [](QWidget*) { TypeInCell(FormGenbaHaigoSiken->vaSpread11, 3, 10, u"0.9"_s); }, KeepsOnClose},
        {13, "TFormGenbaHaigoHyo", "Label25", false, [](GozaiRecord& r) { MixturePlant(r).BatchWeight.Set(u"2000"_s); },
         true, true,
         [&](QWidget* window) {
             TypeInCell(spread(window, "vaSpread11"), 3, GenbaHaigoHyo::GridRowOf(GenbaHaigoHyo::kNewAsphalt),
                        u"4.50"_s);
         }},
        {14,
         "TFormSikenneriChusyutu",
         "Label12",
         true,
         {},
         false,
         false,
         [&](QWidget* window) { TypeInCell(spread(window, "vaSpread11"), 2, 4, u"99.0"_s); }},
        {15, "TFormMrs", later, false,
         [](GozaiRecord& r) {
             MarshallSpecimen& s = r.Marshall.Groups[kMarshallPlantStandardGroup].Specimens[0];
             s.GaugeReading.Set(QString::number(StrToFloatSafe(s.GaugeReading.Str()) + 20));
         },
         true, false,
         [](QWidget*) {
             TypeInCell(FormMrs->vaSpread12, 3, TFormMrs::SpecimenRow(kMarshallPlantStandardGroup, 0), u"6.45"_s);
         }},
        // The final table not made yet: it is made from the site mix table.
        {16, "TFormSaisyuGenbaHaigoHyo", "Label25", false,
         [](GozaiRecord& r) { std::memset(&r.SiteTables[1], 0, sizeof r.SiteTables[1]); }, true, false,
         [&](QWidget* window) {
             TypeInCell(spread(window, "vaSpread11"), 5, GenbaHaigoHyo::GridRowOf(GenbaHaigoHyo::kStonePowder1),
                        u"+20"_s);
         }},
    };
    const QString closeQuestion = u"入力した値は保存されません。\r閉じますか？"_s;
    const QString backQuestion = u"入力した値は保存されません。\r前の手順に戻りますか？"_s;
    enum Way { Close, CloseBox, Back };
    auto leave = [](QWidget* window, Way way) {
        if (way == Close)
            Child<QPushButton>(window, "BitBtn4")->click();
        else if (way == CloseBox)
            PressCloseBox(window);
        else
            Child<QPushButton>(window, "BitBtn1")->click();
    };

    for (const Leaving& c : steps) {
        if (c.recycledOnly && !recycled)
            continue;
        SCOPED_TRACE(testing::Message() << "step " << c.step);
        const QString target = QString::fromLatin1(c.window);
        const int mrsMode = c.step == 8 ? 0 : c.step == 11 ? 1 : c.step == 15 ? 2 : -1;
        // The run from the door, the steps before the target passed with
        // "次へ＞"; `act` is done in the target.
        auto run = [&](const std::function<void(QWidget*)>& act) {
            GozaiRecord& r = Gozai->Data;
            r = *made;
            if (c.change)
                c.change(r);
            Gozai->MadeFrom.unmade.clear();
            w->ShowMixture();
            MessageScript::Reset();
            std::function<void(QWidget*)> answer = [&](QWidget* window) {
                if (QString::fromLatin1(window->metaObject()->className()) != target ||
                    (window == FormMrs && FormMrs->Mode() != mrsMode)) {
                    WhenModal(answer);
                    Child<QPushButton>(window, "BitBtn3")->click();
                    return;
                }
                act(window);
            };
            WhenModal(answer);
            if (auto* button = w->findChild<QPushButton*>(QString::fromLatin1(c.door)))
                button->click();
            else
                QTest::mouseClick(Child<QLabel>(w.get(), c.door), Qt::LeftButton);
        };
        // Before the target, the run goes on from the door.
        const bool windowsBefore = c.step == 4 || c.step == 7 || c.step == 11 || c.step == 15 || c.step == 16;

        // Nothing typed: no question, the record as the window found it.
        for (const Way way : {Close, CloseBox, Back}) {
            if (way == Back && c.step == 1)
                continue;  // the first step has no "＜前へ"
            SCOPED_TRACE(way == Close ? "閉じる" : way == CloseBox ? "close box" : "＜前へ");
            RecordWatch watch(c.window, mrsMode);
            bool wrote = false;
            run([&](QWidget* window) {
                ASSERT_TRUE(watch.found);
                wrote = !SameRecord(Gozai->Data, *watch.found);
                // Going back from a step the run came to shows the one before.
                if (way == Back && windowsBefore)
                    WhenModal([](QWidget* before) { Child<QPushButton>(before, "BitBtn4")->click(); });
                leave(window, way);
                EXPECT_FALSE(window->isVisible());
            });
            ASSERT_TRUE(watch.found);
            EXPECT_EQ(wrote, c.writes) << "the window writes as it opens";
            const GozaiRecord& left = watch.left ? *watch.left : Gozai->Data;
            EXPECT_TRUE(SameRecord(left, *watch.found));
            const QStringList asked = MessageScript::ShownTexts();
            EXPECT_FALSE(asked.contains(closeQuestion) || asked.contains(backQuestion))
                << asked.join(u'|').toStdString();
            if (c.named) {
                EXPECT_EQ(EarliestStaleStep(Gozai->Data).step, c.step)
                    << qPrintable(EarliestStaleStep(Gozai->Data).why);
            }
        }

        // Typed: each way out asks, and the default keeps the window and the value.
        RecordWatch watch(c.window, mrsMode);
        run([&](QWidget* window) {
            c.type(window);
            for (const Way way : {Back, CloseBox, Close}) {
                if (way == Back && c.step == 1)
                    continue;
                const bool keeps = c.keeps == KeepsOnEveryWay || (c.keeps == KeepsOnClose && way != Back);
                if (keeps)
                    continue;
                SCOPED_TRACE(way == Close ? "typed, 閉じる" : way == CloseBox ? "typed, close box" : "typed, ＜前へ");
                MessageScript::Reset();
                leave(window, way);
                ASSERT_EQ(MessageScript::ShownTexts(), QStringList{way == Back ? backQuestion : closeQuestion});
                EXPECT_EQ(DefaultAnswer(MessageScript::Shown()[0]), mrNo);
                EXPECT_TRUE(window->isVisible());
            }
            MessageScript::Reset();
            if (c.keeps == KeepsNothing)
                MessageScript::Queue(mrYes);
            leave(window, Close);
            EXPECT_FALSE(window->isVisible());
        });
        ASSERT_TRUE(watch.found);
        if (c.keeps == KeepsNothing) {
            EXPECT_EQ(MessageScript::ShownTexts().value(0), closeQuestion);
            EXPECT_TRUE(SameRecord(Gozai->Data, *watch.found)) << "はい drops what was typed";
        } else {
            EXPECT_FALSE(MessageScript::ShownTexts().contains(closeQuestion));
            EXPECT_FALSE(SameRecord(Gozai->Data, *watch.found)) << "what was entered is kept";
        }
        if (c.keeps == KeepsOnClose) {
            // Kept without "次へ＞": the next start goes to the step first.
            EXPECT_TRUE(Gozai->MadeFrom.unmade.contains(c.step));
            MessageScript::Reset();
            QStringList shown;
            WhenModal([&](QWidget* window) {
                shown << QString::fromLatin1(window->metaObject()->className());
                Child<QPushButton>(window, "BitBtn4")->click();
            });
            QTest::mouseClick(Child<QLabel>(w.get(), "Label12"), Qt::LeftButton);
            EXPECT_EQ(shown, QStringList{target});
            EXPECT_EQ(MessageScript::ShownTexts().value(0),
                      u"現場配合試験が「次へ＞」で終えられていません。\r現場配合試験から始めます。"_s);
            // So it stays once the mixture is opened again.
            Reopen();
            EXPECT_EQ(EarliestStaleStep(Gozai->Data).why, u"現場配合試験が「次へ＞」で終えられていません。"_s);
            Gozai->MadeFrom.unmade.clear();
        }
    }
    Gozai->MadeFrom.unmade.clear();
}

// ---- what the tests were made from, and the user's keeps ----

namespace {

QStringList Containing(const QStringList& texts, const QString& part)
{
    QStringList found;
    for (const QString& t : texts)
        if (t.contains(part))
            found << t;
    return found;
}

const QString kKeepContent = u"（いいえ：作られたアスファルト量のまま残します）"_s;
const QString kKeepExtraction = u"（いいえ：得られた試験結果のまま残します）"_s;
const QString kOtherMix = u"今と違う配合"_s;

}  // namespace

// A whole run answering every question by its default: the tests made at
// another content than the set content (the laboratory's) or the trial
// mix's (the plant's, the extraction) are kept, and the keep is the user's:
// recorded with the mixture, asked no more, and nothing the run made is left
// behind. The set content taken anew in the laboratory mix and left with
// "閉じる" names the kept tests again.
TEST_P(StaleChainTest, AWholeRunAnsweredByDefaultsLeavesNothingBehindAndAsksNoMore)
{
    const bool recycled = GetParam();
    QString madeAt;
    RunWholeSequence([&](GozaiRecord& r) {
        madeAt = FormatFloat(u"0.0"_s, StrToFloatSafe(r.LabMix.SetAsphaltContent.Str()) - 0.1);
        for (int g : {int(kMarshallStandardGroup), int(kMarshallImmersionGroup), int(kMarshallPlantStandardGroup),
                      int(kMarshallPlantImmersionGroup)})
            r.Marshall.Groups[g].AsphaltContent.Set(madeAt);
        if (recycled)
            SikenneriChusyutu::KeepMeasuredContent(r, madeAt);
    });
    GozaiRecord& r = Gozai->Data;
    const QStringList asked = MessageScript::ShownTexts();
    EXPECT_EQ(Containing(asked, kKeepContent).size(), 2) << asked.join(u'|').toStdString();
    EXPECT_EQ(Containing(asked, kKeepExtraction).size(), recycled ? 1 : 0) << asked.join(u'|').toStdString();
    EXPECT_EQ(r.Marshall.Groups[kMarshallPlantStandardGroup].AsphaltContent.Str(), madeAt);
    EXPECT_EQ(r.Marshall.Groups[kMarshallStandardGroup].AsphaltContent.Str(), madeAt);
    EXPECT_NE(r.LabMix.SetAsphaltContent.Str(), madeAt);
    EXPECT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);
    ASSERT_NE(Gozai->MadeFrom.Find(11), nullptr);
    EXPECT_TRUE(Gozai->MadeFrom.Find(11)->Kept());
    // The run's export wrote the master whole.
    EXPECT_EQ(StaleNotExportedText(r), QString());
    EXPECT_EQ(Containing(asked, u"品質管理の合材データ"_s), QStringList());

    // Opened again from its file: the keep is there, and no door goes back
    // to the kept tests or asks about them.
    Reopen();
    GozaiRecord& file = Gozai->Data;
    EXPECT_FALSE(EarliestStaleStep(file)) << qPrintable(EarliestStaleStep(file).why);
    for (const Door& door : kDoors) {
        if (!door.later)
            continue;
        SCOPED_TRACE(door.control);
        QStringList shown;
        MessageScript::Reset();
        AnswerStepsTakingTheNewSiteTable(shown);
        Open(door);
        EXPECT_EQ(shown.value(0), QString::fromLatin1(door.first));
        EXPECT_EQ(Containing(MessageScript::ShownTexts(), kKeepContent), QStringList());
        // The plain design's run has no extraction: its door shows the
        // sample's result for the first time.
        EXPECT_EQ(Containing(MessageScript::ShownTexts(), kKeepExtraction).size(),
                  !recycled && QString::fromLatin1(door.control) == u"Label12"_s ? 1 : 0);
        EXPECT_FALSE(EarliestStaleStep(file)) << qPrintable(EarliestStaleStep(file).why);
        EXPECT_EQ(file.Marshall.Groups[kMarshallStandardGroup].AsphaltContent.Str(), madeAt);
    }

    // The print asks nothing, and the page of the set content's tests
    // states the content they were made at.
    std::unique_ptr<TFormPrev> preview(FormPrev = new TFormPrev);
    std::unique_ptr<TFormPrint> print(FormPrint = new TFormPrint);
    EXPECT_EQ(PrintAsks(print.get(), u"kept.pdf"_s), QStringList());
    FormPrev = nullptr;
    const QString pdf = DataFile(u"kept.pdf"_s);
    int page = 0;
    for (int p = 1; p <= ReadPdfInfo(pdf).pages && page == 0; ++p)
        if (PdfLayoutText(pdf, p).contains(u"設定アスファルト量におけるマーシャル性状値"_s))
            page = p;
    ASSERT_GT(page, 0);
    const QString onThePage = PdfLayoutText(pdf, page).remove(u' ');
    EXPECT_TRUE(onThePage.contains(u"※供試体は次の値で作られたものです：アスファルト量"_s + madeAt + u"％"_s))
        << qPrintable(onThePage);
    SavePdfPageShot(pdf, page, u"kept-set-content-%1.png"_s.arg(GetParam() ? u"recycled"_s : u"plain"_s));

    // The set content taken anew in the laboratory mix and left with 閉じる.
    QStringList shown;
    MessageScript::Reset();
    const QString anew = FormatFloat(u"0.0"_s, StrToFloatSafe(file.LabMix.SetAsphaltContent.Str()) + 0.2);
    AnswerSteps(shown, {{u"TFormSitunai"_s, [&](QWidget* window) {
                             auto* edit = Child<QLineEdit>(window, "Edit1");
                             edit->setText(anew);
                             emit edit->returnPressed();
                             MessageScript::Queue(mrYes);
                             return false;
                         }}});
    Open(Door{"Button23", "", true});
    ASSERT_EQ(shown.last(), u"TFormSitunai"_s);
    EXPECT_EQ(file.LabMix.SetAsphaltContent.Str(), anew);
    const StaleStep stale = EarliestStaleStep(file);
    EXPECT_EQ(stale.step, 11) << qPrintable(stale.why);
    EXPECT_EQ(stale.since, u"以前の設定アスファルト量"_s);
}

// The blend changed in step 2 and the run taken on: each test made of the
// earlier mix says so on opening and lists what changed, and the chain
// names it until its step is passed; kept (the default), the keep is
// recorded with the mix the tests were made of, the run leaves nothing
// behind and a later run asks no more.
TEST_P(StaleChainTest, TestsOfAnEarlierMixAreAskedAboutNamedAndKeptAsTheUserSays)
{
    const bool recycled = GetParam();
    RunWholeSequence();
    GozaiRecord& r = Gozai->Data;
    ASSERT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);
    QList<int> steps = {8, 11, 12, 15};
    if (recycled)
        steps << 4 << 14;
    for (int step : steps)
        EXPECT_NE(Gozai->MadeFrom.Find(step), nullptr) << step;
    QString seven, sevenWas;
    for (const auto& column : r.KotuHaigoTable)
        if (column[0].Str() == u"7号砕石"_s) {
            sevenWas = FormatFloat(u"0.0"_s, StrToFloatSafe(column[1].Str()));
            seven = FormatFloat(u"0.0"_s, StrToFloatSafe(column[1].Str()) - 1);
        }
    ASSERT_FALSE(seven.isEmpty());
    const StepAct newBlend = [&](QWidget* window) {
        TypeRatio(window, u"石灰石粉"_s, u"4.0"_s);
        TypeRatio(window, u"7号砕石"_s, seven);
        // What the typing left to the event loop is done before the step
        // is left.
        QApplication::processEvents();
        return true;
    };

    // To the Marshall test, which is closed.
    QStringList shown;
    MessageScript::Reset();
    AnswerSteps(shown, {{u"TFormKotuHaigo"_s, newBlend}, {u"TFormMrs"_s, [](QWidget*) { return false; }}});
    Open(Door{"Button21", "", false});
    ASSERT_EQ(shown.last(), u"TFormMrs"_s);
    const QStringList first = Containing(MessageScript::ShownTexts(), kOtherMix);
    ASSERT_EQ(first.size(), 1) << MessageScript::ShownTexts().join(u'|').toStdString();
    EXPECT_TRUE(first[0].contains(u"配合率 石灰石粉："_s)) << qPrintable(first[0]);
    EXPECT_TRUE(first[0].contains(u"配合率 7号砕石："_s)) << qPrintable(first[0]);
    EXPECT_TRUE(first[0].endsWith(u"（いいえ：供試体を作られた配合のまま残します）"_s)) << qPrintable(first[0]);
    const MessageRequest& mixQuestion = MessageScript::Shown()[MessageScript::ShownTexts().indexOf(first[0])];
    EXPECT_EQ(DefaultAnswer(mixQuestion), mrNo);
    SaveMessageShot(mixQuestion, u"FormMrs-other-mix-%1"_s.arg(recycled ? u"recycled"_s : u"plain"_s));
    const StaleStep stale = EarliestStaleStep(r);
    EXPECT_EQ(stale.step, 8) << qPrintable(stale.why);
    EXPECT_EQ(stale.why, u"マーシャル安定度試験が以前の配合で作られています。"_s);
    EXPECT_TRUE(HoldsSpecimens(r.Marshall.Groups[0]));

    // はい clears the specimens to be made again; the step left with 閉じる
    // is not made, and keeps them.
    shown.clear();
    MessageScript::Reset();
    MessageScript::Queue(mrYes);
    bool cleared = false;
    AnswerSteps(shown, {{u"TFormMrs"_s, [&](QWidget*) {
                             cleared = true;
                             for (int g = 0; g < kMarshallTestedGroups; ++g)
                                 cleared = cleared && !HoldsSpecimens(r.Marshall.Groups[g]);
                             return false;
                         }}});
    Open(Door{"Button23", "", true});
    EXPECT_EQ(shown, QStringList{u"TFormMrs"_s});
    EXPECT_TRUE(cleared);
    EXPECT_TRUE(HoldsSpecimens(r.Marshall.Groups[0]));
    EXPECT_EQ(EarliestStaleStep(r).step, 8);

    // From the Marshall test to the end, every question by its default.
    shown.clear();
    MessageScript::Reset();
    AnswerStepsTakingTheNewSiteTable(shown);
    Open(Door{"Button23", "", true});
    ASSERT_EQ(shown.last(), u"TFormSaisyuGenbaHaigoHyo"_s);
    const QStringList asked = MessageScript::ShownTexts();
    // The tested contents, the set content's and the trial mix's tests, and
    // the extraction of the recycled trial mix.
    EXPECT_EQ(Containing(asked, kOtherMix).size(), recycled ? 4 : 3) << asked.join(u'|').toStdString();
    const QStringList targetAsked = Containing(asked, u"今と違う目標粒度"_s);
    ASSERT_EQ(targetAsked.size(), 1) << asked.join(u'|').toStdString();
    SaveMessageShot(MessageScript::Shown()[asked.indexOf(targetAsked[0])],
                    u"FormGenbaHaigoSiken-other-target-%1"_s.arg(recycled ? u"recycled"_s : u"plain"_s));
    EXPECT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);
    steps.removeAll(4);
    for (int step : steps) {
        ASSERT_NE(Gozai->MadeFrom.Find(step), nullptr) << step;
        EXPECT_TRUE(Gozai->MadeFrom.Find(step)->Kept()) << step;
        if (step != 12) {
            EXPECT_EQ(KeptMadeFromText(r, &Gozai->MadeFrom, step),
                      u"配合率 石灰石粉 3.0％・7号砕石 "_s + sevenWas + u"％"_s)
                << step;
        }
    }

    // The print asks nothing; the pages of the kept tests say what they
    // were made of.
    Reopen();
    {
        std::unique_ptr<TFormPrev> preview(FormPrev = new TFormPrev);
        std::unique_ptr<TFormPrint> print(FormPrint = new TFormPrint);
        EXPECT_EQ(PrintAsks(print.get(), u"kept-mix.pdf"_s), QStringList());
        FormPrev = nullptr;
    }
    const QString pdf = DataFile(u"kept-mix.pdf"_s);
    const QString madeOf = u"配合率石灰石粉3.0％・7号砕石"_s + sevenWas + u"％"_s;
    int notes = 0;
    for (int page = 1; page <= ReadPdfInfo(pdf).pages; ++page) {
        const QString text = PdfLayoutText(pdf, page).remove(QRegularExpression(u"\\s"_s));
        const int here = text.count(u"※供試体は次の値で作られたものです"_s) +
                         text.count(u"※試験練り混合物は次の配合によるものです"_s) +
                         text.count(u"※ビンの配合率は次の目標粒度に合わせたものです：目標粒度"_s);
        if (here == 0)
            continue;
        notes += here;
        EXPECT_TRUE(text.contains(madeOf) || text.contains(u"合わせたものです：目標粒度"_s)) << page;
        SavePdfPageShot(pdf, page, u"kept-mix-%1-%2.png"_s.arg(recycled ? u"recycled"_s : u"plain"_s).arg(page));
    }
    EXPECT_EQ(notes, recycled ? 5 : 4);

    // Kept: a later run asks nothing about them.
    shown.clear();
    MessageScript::Reset();
    AnswerStepsTakingTheNewSiteTable(shown);
    Open(Door{"Button23", "", true});
    EXPECT_EQ(Containing(MessageScript::ShownTexts(), u"今と違う"_s), QStringList());
    EXPECT_FALSE(EarliestStaleStep(Gozai->Data)) << qPrintable(EarliestStaleStep(Gozai->Data).why);
}

// Test points of the additive dose measured on the old asphalt of a
// recycled aggregate that has changed since: the chain names the dose, its
// window says what changed, and kept (the default) the keep is recorded and
// the dose's page says which aggregate the points were measured on.
TEST_P(StaleChainTest, TheAdditiveDoseKnowsTheOldAsphaltItWasMeasuredOn)
{
    if (!GetParam())
        GTEST_SKIP() << "the plain design has no additive dose";
    RunWholeSequence();
    GozaiRecord& r = Gozai->Data;
    ShortString<8>& penetration = r.RecycledTest[0].Value.Property[kOldAsphaltPenetration];
    const QString was = penetration.Str(), name = r.RecycledMaster[0].Name.Str();
    ASSERT_FALSE(was.isEmpty());
    penetration.Set(QString::number(StrToFloatSafe(was) + 3));
    w->ShowMixture();
    const StaleStep stale = EarliestStaleStep(r);
    EXPECT_EQ(stale.step, 4) << qPrintable(stale.why);
    EXPECT_EQ(stale.why, u"再生添加量の計算が以前の再生骨材・再生用添加剤で作られています。"_s);
    // The record alone cannot tell.
    EXPECT_FALSE(EarliestStaleStep(r, nullptr)) << qPrintable(EarliestStaleStep(r, nullptr).why);

    // A later door goes to the dose first, which asks: はい clears the
    // points, and 閉じる puts them back.
    const QString point = r.TenkaSinnyudo[1].Str();
    ASSERT_FALSE(point.isEmpty());
    QStringList shown;
    MessageScript::Reset();
    MessageScript::Queue(mrOk);  // where the run starts instead
    MessageScript::Queue(mrYes);
    bool cleared = false;
    AnswerSteps(shown, {{u"TFormSaiTenkaryo"_s, [&](QWidget*) {
                             cleared = r.TenkaSinnyudo[1].Str().isEmpty();
                             return false;
                         }}});
    Open(Door{"Button23", "", true});
    EXPECT_EQ(shown, QStringList{u"TFormSaiTenkaryo"_s});
    EXPECT_TRUE(cleared);
    EXPECT_EQ(r.TenkaSinnyudo[1].Str(), point);
    EXPECT_EQ(EarliestStaleStep(r).step, 4);
    // Kept, the default.
    shown.clear();
    MessageScript::Reset();
    AnswerStepsTakingTheNewSiteTable(shown);
    Open(Door{"Button23", "", true});
    EXPECT_EQ(shown.value(0), u"TFormSaiTenkaryo"_s);
    const QStringList asked =
        Containing(MessageScript::ShownTexts(), u"再生添加量の試験は今と違う材料で行われています"_s);
    ASSERT_EQ(asked.size(), 1) << MessageScript::ShownTexts().join(u'|').toStdString();
    EXPECT_TRUE(asked[0].contains(u"旧アスファルトの針入度 "_s + name + u"："_s + was + u" → "_s + penetration.Str()))
        << qPrintable(asked[0]);
    EXPECT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);
    ASSERT_NE(Gozai->MadeFrom.Find(4), nullptr);
    EXPECT_TRUE(Gozai->MadeFrom.Find(4)->Kept());

    std::unique_ptr<TFormPrev> preview(FormPrev = new TFormPrev);
    std::unique_ptr<TFormPrint> print(FormPrint = new TFormPrint);
    EXPECT_EQ(PrintAsks(print.get(), u"kept-dose.pdf"_s), QStringList());
    FormPrev = nullptr;
    const QString pdf = DataFile(u"kept-dose.pdf"_s);
    const QString note = u"※試験値は次の材料によるものです：旧アスファルトの針入度"_s + name + was;
    int found = 0;
    for (int page = 1; page <= ReadPdfInfo(pdf).pages; ++page)
        if (PdfLayoutText(pdf, page).remove(QRegularExpression(u"\\s"_s)).contains(note)) {
            ++found;
            SavePdfPageShot(pdf, page, u"kept-dose.png"_s);
        }
    EXPECT_EQ(found, 1);
}

// The plant's batch registered anew after the design: the site mix table
// is made again, and the final table, told that the site mix table changed,
// is passed with "次へ＞" as it stands (the notice's OK, no "初期値"). A run
// answered so leaves nothing stale: the final table is the user's.
TEST_P(StaleChainTest, AFinalTablePassedOverAChangedSiteTableIsTheUsers)
{
    RunWholeSequence();
    GozaiRecord& r = Gozai->Data;
    ASSERT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);
    MixturePlant(r).BatchWeight.Set(u"2000"_s);
    w->ShowMixture();
    ASSERT_EQ(EarliestStaleStep(r).step, 13) << qPrintable(EarliestStaleStep(r).why);
    QStringList shown;
    MessageScript::Reset();
    AnswerSteps(shown, {});
    QTest::mouseClick(Child<QLabel>(w.get(), "Label25"), Qt::LeftButton);
    ASSERT_EQ(shown.value(0), u"TFormGenbaHaigoHyo"_s);
    ASSERT_EQ(shown.last(), u"TFormSaisyuGenbaHaigoHyo"_s);
    EXPECT_FALSE(SaisyuGenbaHaigoHyo::SiteTableChangeNotice(r).isEmpty());
    EXPECT_FALSE(EarliestStaleStep(r)) << qPrintable(EarliestStaleStep(r).why);
    // Kept with the mixture's file.
    Reopen();
    EXPECT_FALSE(EarliestStaleStep(Gozai->Data)) << qPrintable(EarliestStaleStep(Gozai->Data).why);
    // The site mix table changed again after the pass is named.
    MixturePlant(Gozai->Data).BatchWeight.Set(u"1500"_s);
    GenbaHaigoHyo::FullComputation(Gozai->Data);
    EXPECT_EQ(EarliestStaleStep(Gozai->Data).step, 16) << qPrintable(EarliestStaleStep(Gozai->Data).why);
}
