/*
 * Extends the material form with an aggregate's grading: a coarse/fine choice, a grading-standard
 * combo box, and grid rows built from the sieves the standard uses. BindAggregate must run first,
 * because it finds the child widgets and connects the signals. The standard named in ComboBox3 is
 * reloaded into GradingStandard before each show or store. The Grading given at bind time supplies
 * the passing texts and the standards record, which ShowGrading reads and StoreGrading writes.
 */
#include "data/gui/AggregateForm.h"

#include <QAction>
#include <QGroupBox>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalBlocker>

#include "data/gui/frmEditRyudoKikaku.h"
#include "foundation/Trim.h"
#include "foundation/gui/GridAccess.h"
#include "platform/ReportErrors.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"

using uRyudoKikaku::TRyudoKikaku;

namespace {
// Columns of the grading grid: the % passing, the standard range.
constexpr int kPassingCol = 1, kRangeCol = 2;
}  // namespace

TAggregateForm::TAggregateForm(QWidget* parent)
    : TMaterialForm(parent), GradingStandard(std::make_unique<TRyudoKikaku>())
{}

void TAggregateForm::BindAggregate(TMaterial* material, const Grading& grading, QWidget* client, const Options& options)
{
    // Grading is kept by value, but its passing and standards members are pointers. The arrays
    // they point to must therefore outlive this form's use of them.
    grading_ = grading;
    Bind(material, client, options);
    ComboBox3 = findChild<TComboBox*>("ComboBox3");
    RadioGroup1 = findChild<QGroupBox*>("RadioGroup1");
    StringGrid2 = findChild<TvaSpread*>("StringGrid2");
    coarse_ = findChild<QRadioButton*>("RadioButton1");
    fine_ = findChild<QRadioButton*>("RadioButton2");
    Q_ASSERT(ComboBox3 && RadioGroup1 && StringGrid2 && coarse_ && fine_);

    // Adds the 規格 menu, holding a single registration item, to the bound main menu.
    QMenu* kikaku = MainMenu1->addMenu(QString::fromUtf8("規格"));
    kikaku->setObjectName("Kikaku1");
    KikakuTouroku1 = kikaku->addAction(QString::fromUtf8("粒度規格登録"));
    KikakuTouroku1->setObjectName("KikakuTouroku1");

    connect(ComboBox3, &TComboBox::DropDown, this, &TAggregateForm::ComboBox3DropDown);
    connect(ComboBox3, &QComboBox::editTextChanged, this, &TAggregateForm::ComboBox3Change);
    connect(ComboBox3, &TComboBox::Click, this, &TAggregateForm::ComboBox3Click);
    connect(KikakuTouroku1, &QAction::triggered, this, &TAggregateForm::KikakuTouroku1Click);
    connect(StringGrid2, &TvaSpread::Enter, this, [this] { ImeOff(this); });
    NumbersIn(StringGrid1, {kPassingCol});
    // Passing cells take numbers only and are capped at the byte size that kFieldBytes gives for
    // one passing element.
    StringGrid1->SetCellBytes(kPassingCol, -1, kFieldBytes<std::remove_pointer_t<decltype(Grading::passing)>>);
}

int TAggregateForm::ClassIndex() const
{
    return fine_->isChecked() ? kFineAggregate : kCoarseAggregate;
}

void TAggregateForm::SetClassIndex(int index)
{
    (index == kFineAggregate ? fine_ : coarse_)->setChecked(true);
}

void TAggregateForm::SetStandardName(const QString& name)
{
    // Blocking signals keeps editTextChanged from rebuilding the grid through ComboBox3Change.
    // Callers call ShowStandard themselves when they need it.
    const QSignalBlocker block(ComboBox3);
    ComboBox3->SetText(name);
}

void TAggregateForm::LoadStandard()
{
    ReportErrors([&] { GradingStandard->Load(ComboBox3->Text()); });
}

void TAggregateForm::NewEntry()
{
    // The grid is widened to every sieve before the base NewEntry runs. ShowStandard then narrows
    // it to the sieves the default standard uses.
    StringGrid1->SetMaxRows(kSieveCount);
    TMaterialForm::NewEntry();
    SetStandardName(kDefaultGradingStandard);
    SetClassIndex(kCoarseAggregate);
    ShowStandard();
}

void TAggregateForm::WriteTitles()
{
    // Both grids are emptied, labels included, before the headings go in.
    for (int r = 1; r <= StringGrid1->MaxRows(); ++r)
        StringGrid1->SetCellText(0, r, {});
    StringGrid2->ClearRange(1, 1, StringGrid2->MaxCols(), StringGrid2->MaxRows());
    SetHeadings();
}

void TAggregateForm::ShowStandard()
{
    LoadStandard();
    const QList<int> used = UsedSieves(*GradingStandard);
    // There is one row per used sieve, and row r shows sieve used[r - 1]. For example, used {3, 5}
    // puts sieve 3 on row 1 with the range Range(2).
    StringGrid1->SetMaxRows(int(used.size()));
    for (int r = 1; r <= int(used.size()); ++r) {
        StringGrid1->SetCellText(0, r, AggregateSieveLabel(used[r - 1]));
        StringGrid1->SetCellText(kRangeCol, r, GradingStandard->Range(used[r - 1] - 1));
    }
}

void TAggregateForm::ShowPassing()
{
    // When the grading needs a name, nothing is shown until ComboBox1 has one.
    if (grading_.passingNeedsName && ComboBox1->Text().isEmpty())
        return;
    LoadStandard();
    const QList<int> used = UsedSieves(*GradingStandard);
    for (int r = 1; r <= int(used.size()); ++r)
        ShowCell(kPassingCol, r, grading_.passing[used[r - 1] - 1].Str());
}

void TAggregateForm::StoreGrading()
{
    AggregateStandards& s = *grading_.standards;
    s.Class = ClassIndex();
    s.GradingName.Set(TrimBlanks(ComboBox3->Text()));
    LoadStandard();
    const QList<int> used = UsedSieves(*GradingStandard);
    for (int sieve = 1; sieve <= kSieveCount; ++sieve) {
        if (grading_.storeRanges)
            s.Range[sieve - 1].Set(TrimBlanks(GradingStandard->Range(sieve - 1)));
        // indexOf gives -1 for an unused sieve, so row becomes 0 and that sieve's passing text is
        // cleared. With used {3, 5}, sieve 5 reads row 2 and sieve 4 is emptied.
        const qsizetype row = used.indexOf(sieve) + 1;
        grading_.passing[sieve - 1].Set(row > 0 ? StoredCell(kPassingCol, int(row)) : QString());
    }
}

void TAggregateForm::ShowGrading()
{
    SetClassIndex(grading_.standards->Class);
    SetStandardName(grading_.standards->GradingName.Str());
    // The rows follow the material's standard before its values go in.
    ShowStandard();
    ShowPassing();
}

void TAggregateForm::ComboBox3DropDown()
{
    ReportErrors([&] {
        QStringList names;
        TRyudoKikaku::ListNames(names);
        ComboBox3->SetItems(names);
    });
}

void TAggregateForm::ComboBox3Change()
{
    ShowStandard();
}

void TAggregateForm::ComboBox3Click()
{
    // A standard chosen from the list starts the grading afresh.
    for (int k = 0; k < kSieveCount; ++k)
        grading_.passing[k].Clear();
    ShowPassing();
}

void TAggregateForm::KikakuTouroku1Click()
{
    // The dialog may be absent or cancelled, leaving the name unchanged. ShowStandard still
    // rebuilds the rows from a fresh load of the named standard.
    if (frmEditRyudoKikaku && frmEditRyudoKikaku->exec() == QDialog::Accepted)
        SetStandardName(frmEditRyudoKikaku->GetKikakumei());
    ShowStandard();
}
