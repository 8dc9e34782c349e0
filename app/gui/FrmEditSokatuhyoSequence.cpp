// The main window's side of the data-entry sequence: its entry buttons, the
// run itself, and what the summary sheet takes over after some steps.
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "app/MixtureCommands.h"
#include "app/gui/DataEntrySequence.h"
#include "app/gui/FrmEditSokatuhyo.h"
#include "app/gui/FrmEditSokatuhyoUi.h"
#include "app/gui/SheetGrid.h"
#include "data/DataEntrySequence.h"
#include "data/Sokatuhyo.h"
#include "design/DesignChain.h"
#include "design/GenbaHaigoSiken.h"
#include "design/Hijyuhosei.h"
#include "design/KotuHaigo.h"
#include "design/gui/FormMrs.h"
#include "foundation/Conv.h"
#include "foundation/Trim.h"
#include "platform/MessageDlg.h"
#include "platform/ReportErrors.h"
#include "platform/gui/OpenEdit.h"

using namespace Qt::StringLiterals;

namespace {

// A label of the sheet that acts as a button on a left click.
class LabelClick : public QObject {
public:
    LabelClick(QLabel* label, std::function<void()> clicked) : QObject(label), clicked_(std::move(clicked))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // A label takes no focus: an entry still open on the sheet ends
            // first, and one refused stops the command as a button's would.
            if (EndEdits(static_cast<QWidget*>(parent())->window()))
                clicked_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> clicked_;
};

// A material the aggregate blend takes (an aggregate, a stone powder, the
// pigment) is chosen: without one the target grading has no material and the
// blending step no ratio to type.
bool ChoosesBlendMaterial(const GozaiRecord& r)
{
    for (int m = kKotuNew0; m <= kKotuPigment; ++m)
        if (KotuMaterialPresent(r, m))
            return true;
    return false;
}

// The earliest step `step` is made from that no longer follows, where the
// run can go to it and has not passed it yet.
StaleStep StaleStepBefore(const GozaiRecord& r, int step, const QList<int>& passed, const SequenceTable& table)
{
    for (const StaleStep& stale : StaleChain(r).AllBehind(step))
        if (stale.step < step && table.Find(stale.step) && !passed.contains(stale.step))
            return stale;
    return {};
}

// One of the sheet's grids as plain cells, changed by `copy` and shown again.
template <class F>
void ChangeCells(TSheetGrid* grid, F&& copy)
{
    TextGrid cells = grid->Texts();
    copy(cells);
    grid->SetTexts(cells);
}

}  // namespace

void TfrmEditSokatuhyo::MarkStaleTables()
{
    if (!pagesBuilt_)
        return;
    // Each row follows the steps its results are made from, and is marked
    // for the earliest of them that no longer follows.
    const StaleChain chain(Rec());
    QList<StaleStep> roots;
    for (const SummaryRowStep& s : kSummaryRowSteps) {
        TSheetGrid* g = Grid(s.grid);
        if (!g)
            continue;
        const StaleStep stale = chain.Behind(s.step);
        const QString tip = stale ? stale.why + u"\n"_s + stale.since + u"によるものです。"_s : QString();
        const int first = s.row < 0 ? 1 : s.row;
        const int last = s.row < 0 ? g->RowCount() - 1 : s.row;
        for (int row = first; row <= last && row < g->RowCount(); ++row) {
            QTableWidgetItem* heading = g->item(row, 0);
            if (!heading)
                continue;
            // Only a row that holds results is one made from the step.
            bool holds = false;
            for (int c = 1; c < g->ColCount() && !holds; ++c)
                holds = !g->Cells(c, row).trimmed().isEmpty();
            const bool mark = stale && holds;
            if (mark && std::none_of(roots.cbegin(), roots.cend(),
                                     [&](const StaleStep& root) { return root.step == stale.step; }))
                roots.append(stale);
            heading->setData(Qt::ForegroundRole, mark ? QVariant(QBrush(Qt::red)) : QVariant());
            heading->setToolTip(mark ? tip : QString());
        }
    }
    std::sort(roots.begin(), roots.end(), [](const StaleStep& a, const StaleStep& b) { return a.step < b.step; });
    const bool marked = !roots.isEmpty();
    QStringList sinces, whys;
    for (const StaleStep& root : roots) {
        if (!sinces.contains(root.since))
            sinces << root.since;
        whys << root.why;
    }
    if (!staleNote_ && marked) {
        // In the gap left of the tables, under the hot bins' button.
        QWidget* page = ui->Button24->parentWidget();
        staleNote_ = new QLabel(page);
        staleNote_->setObjectName(u"LabelStale"_s);
        staleNote_->setWordWrap(true);
        staleNote_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        staleNote_->setStyleSheet(u"color: red;"_s);
        const int top = ui->Button24->geometry().bottom() + 8;
        staleNote_->setGeometry(ui->Button23->x(), top, ui->Button24->geometry().right() - ui->Button23->x(),
                                ui->Button23->y() - top - 4);
    }
    if (staleNote_) {
        staleNote_->setText(marked ? u"※赤字の行は"_s + sinces.join(u"、"_s) + u"によるものです。"_s : QString());
        staleNote_->setToolTip(whys.join(u"\n"_s));
        staleNote_->setVisible(marked);
    }
}

void TfrmEditSokatuhyo::SetUpSequenceCommands()
{
    connect(ui->Button10, &QPushButton::clicked, this, &TfrmEditSokatuhyo::Label21Click);
    connect(ui->Button21, &QPushButton::clicked, this, &TfrmEditSokatuhyo::Label22Click);
    connect(ui->Button23, &QPushButton::clicked, this, &TfrmEditSokatuhyo::Label24Click);
    connect(ui->Button24, &QPushButton::clicked, this, &TfrmEditSokatuhyo::Label23Click);
    new LabelClick(ui->Label25, [this] { Label25Click(); });
    new LabelClick(ui->Label12, [this] { Label12Click(); });
}

void TfrmEditSokatuhyo::Label21Click()
{
    // The run checks and stores the header again: one click warns once.
    const WarnOnceScope once;
    StoreScreen();
    BuildMixGridHeaders();
    StartDataEntry(1);
}

void TfrmEditSokatuhyo::Label22Click()
{
    StartDataEntry(2);
}
void TfrmEditSokatuhyo::Label24Click()
{
    StartDataEntry(8);
}
void TfrmEditSokatuhyo::Label23Click()
{
    StartDataEntry(12);
}
void TfrmEditSokatuhyo::Label25Click()
{
    StartDataEntry(13);
}
void TfrmEditSokatuhyo::Label12Click()
{
    StartDataEntry(14);
}

void TfrmEditSokatuhyo::StartDataEntry(int first)
{
    // A fault the run meets again after it was told (a header warned at the
    // start, a save that failed in the step just closed) is told once.
    const WarnOnceScope once;
    ReportErrors([&] {
        const SequenceWindows windows(DataEntrySteps(), this);
        // Runs that start after the density correction take its ratios in
        // force from the record.
        if (first > 3 && Hijyuhosei)
            Hijyuhosei->FillFromRecord(Rec());
        if (first >= 8)
            PrepareLaterStepRun();
        RunDataEntrySequence(first);
    });
}

void TfrmEditSokatuhyo::RunDataEntrySequence(int first)
{
    GozaiRecord& r = Rec();
    auto refuse = [](const char* text) {
        MessageBeep();
        ShowWarning(QString::fromUtf8(text));
    };
    if (r.PlantData.Name.IsEmpty())
        return refuse("プラント情報を登録して下さい");
    const QString name = ui->ComboBox1->currentText().trimmed();
    if (name.isEmpty())
        return refuse("混合物名を入力して下さい");
    if (!CheckMixtureNameLength(name))
        return;
    if (CountMaterials(r) > 10)
        return refuse("組付する材料は１０個迄です");
    if (!ChoosesBlendMaterial(r))
        return refuse("使用する材料を選択して下さい。\r「骨材の選択」で選択することができます。");
    // Every save of the run goes to the file of this name; when that is
    // another mixture's file, the user says first whether it may be replaced.
    if (!ConfirmReplaceMixture(name, Gozai->FileName()))
        return;

    // A header that fails its check is not stored, but the record is saved
    // and the steps run all the same. A name the save refuses runs nothing:
    // no step could save.
    StoreScreen();
    if (!Gozai->Save(name))
        return;

    const SequenceTable& table = DataEntrySteps();
    int step = first;
    bool forward = true;
    QList<int> passed;  // the steps left with "次へ＞" in this run
    while (step >= first && step >= kFirstStep && step <= kLastStep) {
        // A run that comes to a step while a step it is made from no longer
        // follows what that was made from goes to the earliest such step
        // first and says why, whichever step it starts at. Once: a step
        // passed in this run is not gone to again.
        if (const StaleStep stale = StaleStepBefore(r, step, passed, table)) {
            ShowWarning(StaleStepStartText(stale));
            first = qMin(first, stale.step);
            step = stale.step;
            continue;
        }
        // The steps after the site mix test are made from it and pair its
        // ratios with the laboratory asphalt: a test that has not been
        // started or passed comes first too.
        if (FollowsSiteMixTest(step) && !passed.contains(12) && table.Find(12) &&
            !TGenbaHaigoSiken::StoredTestReady(r)) {
            ShowWarning(TGenbaHaigoSiken::NotReadyText(r) + QString::fromUtf8("\r現場配合試験から始めます。"));
            first = qMin(first, 12);
            step = 12;
            continue;
        }
        const SequenceStep* s = table.Find(step);
        if (!s) {
            // A step that is not there is passed over the way the run goes.
            step = forward ? StepAfterNext(step, r) : StepAfterBack(step, r);
            continue;
        }
        int answer = StepClose;
        // The laboratory mix as its window found it.
        const std::unique_ptr<GozaiRecord> labBefore =
            step == 10 ? std::make_unique<GozaiRecord>(r) : std::unique_ptr<GozaiRecord>();
        {
            const WarnOncePause userWorks;
            answer = s->show();
        }
        if (labBefore && answer != StepNext)
            AfterLabMixLeft(*labBefore);
        // A step left keeping what was typed in it is to be made until its
        // "次へ＞". Not the laboratory mix: what it keeps is judged by what it
        // holds (its mix against one made anew, its set content against the
        // tests made at it), and the sheet shows it as "次へ＞" would.
        if (answer == StepNext)
            Gozai->MadeFrom.unmade.erase(step);
        else if (step != 10 && s->leftUnmade && s->leftUnmade())
            Gozai->MadeFrom.unmade.insert(step);
        if (answer == StepNext) {
            passed.append(step);
            AfterStepNext(step);
            step = StepAfterNext(step, r);
            forward = true;
        } else if (answer == StepBack) {
            step = StepAfterBack(step, r);
            forward = false;
        } else {
            break;
        }
    }

    const bool stored = StoreScreen();
    if (Gozai->Save(name) && stored)
        MarkUnchanged();
    ExportToQualityMaster(name);
    MarkStaleTables();
}

void TfrmEditSokatuhyo::AfterLabMixLeft(const GozaiRecord& before)
{
    // The laboratory mix keeps what its window computed from a content
    // entered there however the window is left (with nothing entered the
    // window gives the record back), and the printed mix tables show it: the
    // sheet's row "全配合" shows that mix too, as "次へ＞" would have it, so
    // the summary states the content the tables print. A mix the window left
    // as it was leaves the row as it is, with any figure typed into it.
    const GozaiRecord& r = Rec();
    if (TrimBlanks(r.LabMix.SetAsphaltContent.Str()).isEmpty())
        return;
    TextGrid was = Grid(9)->Texts(), now = was;
    CopyLabMixResults(before, was);
    CopyLabMixResults(r, now);
    bool changed = false;
    for (int c = 1; c < now.ColCount() && !changed; ++c)
        changed = was.Cells(c, 2) != now.Cells(c, 2);
    if (!changed)
        return;
    Grid(9)->SetTexts(now);
    FitOnPage(Grid(9));
}

void TfrmEditSokatuhyo::AfterStepNext(int step)
{
    GozaiRecord& r = Rec();
    switch (step) {
    case 2:
        ChangeCells(Grid(10), [&](TextGrid& g) { CopyBlendedGrading(r, g); });
        FitSieveColumns();
        break;
    case 3:
        BuildMixGridHeaders();
        if (Hijyuhosei) {
            ChangeCells(Grid(9), [&](TextGrid& g) { CopyCorrectedRatios(*Hijyuhosei, g); });
            FitOnPage(Grid(9));
        }
        if (UsesRecycledAggregate(r) && !UsesRecyclingAdditiveDose(r))
            ClearRecyclingAdditiveInputs(r);
        break;
    case 8: CopyCompactionCount(r); break;
    case 9:
        ChangeCells(Grid(12), [&](TextGrid& g) { CopyChartStandards(r, g); });
        FitMarshallColumns();
        break;
    case 10: {
        const QString choice = ReadRegString("MrsDataUpdateSelect");
        for (int group : GroupsAtSetAsphaltContent(r)) {
            const bool copy = choice == "0" ||
                              (choice != "1" &&
                               AskBeforeErasing(QString::fromUtf8("設定アス量で既にマーシャル試験が行われております\r\n"
                                                                  "試験結果を標準試験に複写しますか")));
            if (copy)
                CopyMarshallGroupToStandard(r, group);
        }
        SetStandardAsphaltContents(r);
        if (FormMrs)
            FormMrs->RecalculateFromRecord();
        Gozai->SaveAgain();
        ChangeCells(Grid(9), [&](TextGrid& g) { CopyLabMixResults(r, g); });
        FitOnPage(Grid(9));
        break;
    }
    case 11:
        ChangeCells(Grid(12), [&](TextGrid& g) { CopyLabMarshallResults(r, g); });
        FitMarshallColumns();
        break;
    case 12:
        ChangeCells(Grid(10), [&](TextGrid& g) { CopyPlantGrading(r, g); });
        ChangeCells(Grid(11), [&](TextGrid& g) { CopyHotBinGradings(r, g); });
        FitSieveColumns();
        break;
    case 14:
        ChangeCells(Grid(15), [&](TextGrid& g) { CopyExtraction(r, g); });
        FitSieveColumns();
        break;
    case 15:
        ChangeCells(Grid(12), [&](TextGrid& g) { CopyPlantMarshallResults(r, g); });
        FitMarshallColumns();
        break;
    case 16:
        ChangeCells(Grid(13), [&](TextGrid& g) { CopySiteTable(r, g); });
        FitOnPage(Grid(13));
        break;
    default: break;
    }
}
