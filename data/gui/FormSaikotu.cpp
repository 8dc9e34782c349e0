#include "data/gui/FormSaikotu.h"

#include <QAction>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalBlocker>

#include "ui_FormSaikotu.h"
#include "data/gui/frmEditRyudoKikaku.h"
#include "foundation/Trim.h"
#include "foundation/gui/GridAccess.h"
#include "platform/ReportErrors.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"

using uRyudoKikaku::TRyudoKikaku;

TFormSaikotu* FormSaikotu = nullptr;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
// Columns of both grids: the measured value, the standard.
constexpr int kValueCol = 1, kStandardCol = 2;
}  // namespace

TFormSaikotu::TFormSaikotu(QWidget* parent)
    : TMaterialForm(parent),
      GradingStandard(std::make_unique<TRyudoKikaku>()),
      ui(std::make_unique<Ui::FormSaikotu>()),
      saikotu_(std::make_unique<TSaiSeikotuzai>())
{
    SaiSeikotuzai = saikotu_.get();
    ui->setupUi(this);
    Options options;
    options.weekdayLabel = "Label7";
    options.trimTexts = true;
    options.clearOnNew = true;
    options.saveButton = "BitBtn2";
    Bind(saikotu_.get(), ui->ClientArea, options);
    ComboBox3 = ui->ComboBox3;
    RadioGroup1 = ui->RadioGroup1;
    StringGrid2 = ui->StringGrid2;

    QMenu* kikaku = MainMenu1->addMenu(U("規格"));
    kikaku->setObjectName("Kikaku1");
    KikakuTouroku1 = kikaku->addAction(U("粒度規格登録"));
    KikakuTouroku1->setObjectName("KikakuTouroku1");

    SetGridSizes({70, 62, 80}, 18);
    StringGrid2->verticalHeader()->setFixedWidth(92);
    StringGrid2->setColumnWidth(0, 62);
    StringGrid2->setColumnWidth(1, 68);
    StringGrid2->verticalHeader()->setDefaultSectionSize(18);
    StringGrid2->horizontalHeader()->setFixedHeight(18);

    connect(ComboBox3, &TComboBox::DropDown, this, &TFormSaikotu::ComboBox3DropDown);
    connect(ComboBox3, &QComboBox::editTextChanged, this, &TFormSaikotu::ComboBox3Change);
    connect(ComboBox3, &TComboBox::Click, this, &TFormSaikotu::ComboBox3Click);
    connect(KikakuTouroku1, &QAction::triggered, this, &TFormSaikotu::KikakuTouroku1Click);
    connect(StringGrid2, &TvaSpread::Enter, this, [this] { ImeOff(this); });

    // The rows of the grading grid come from the standards file when the
    // window is shown; here only the headings are written.
    TMaterialForm::NewEntry();
}

TFormSaikotu::~TFormSaikotu()
{
    ComboBox3->disconnect(this);
    if (SaiSeikotuzai == saikotu_.get())
        SaiSeikotuzai = nullptr;
}

int TFormSaikotu::ClassIndex() const { return ui->RadioButton2->isChecked() ? kFineAggregate : kCoarseAggregate; }

void TFormSaikotu::SetClassIndex(int index)
{
    (index == kFineAggregate ? ui->RadioButton2 : ui->RadioButton1)->setChecked(true);
}

void TFormSaikotu::SetStandardName(const QString& name)
{
    const QSignalBlocker block(ComboBox3);
    ComboBox3->SetText(name);
}

void TFormSaikotu::FormActivate()
{
    ReportErrors([] { TRyudoKikaku::InitFile(); });
}

void TFormSaikotu::NewEntry()
{
    StringGrid1->SetMaxRows(kSieveCount);
    TMaterialForm::NewEntry();
    SetStandardName(kDefaultGradingStandard);
    SetClassIndex(kCoarseAggregate);
    ShowStandard();
}

void TFormSaikotu::WriteTitles()
{
    // Both grids are emptied, labels included, before the headings go in.
    for (int r = 1; r <= StringGrid1->MaxRows(); ++r)
        StringGrid1->SetCellText(0, r, {});
    StringGrid2->ClearRange(1, 1, StringGrid2->MaxCols(), StringGrid2->MaxRows());
    SetHeadings();
}

void TFormSaikotu::SetHeadings()
{
    for (TvaSpread* grid : {StringGrid1, StringGrid2}) {
        grid->SetCellText(0, 0, U("項目"));
        grid->SetCellText(kValueCol, 0, U("品質"));
        grid->SetCellText(kStandardCol, 0, U("規格値"));
    }
    for (int i = 0; i < kSaiSeikotuzaiProperties; ++i) {
        StringGrid2->SetCellText(0, i + 1, TSaiSeikotuzai::PropertyTitle(i));
        StringGrid2->SetCellText(kStandardCol, i + 1, TSaiSeikotuzai::DefaultPropertyStandard(i));
    }
}

void TFormSaikotu::LoadStandard()
{
    // A name the file does not hold keeps the standard loaded before.
    ReportErrors([&] { GradingStandard->Load(ComboBox3->Text()); });
}

void TFormSaikotu::ShowStandard()
{
    LoadStandard();
    const QList<int> used = UsedSieves(*GradingStandard);
    StringGrid1->SetMaxRows(int(used.size()));
    for (int r = 1; r <= int(used.size()); ++r) {
        StringGrid1->SetCellText(0, r, AggregateSieveLabel(used[r - 1]));
        StringGrid1->SetCellText(kStandardCol, r, GradingStandard->Range(used[r - 1] - 1));
    }
}

void TFormSaikotu::ShowPassing()
{
    if (ComboBox1->Text().isEmpty())
        return;
    LoadStandard();
    const QList<int> used = UsedSieves(*GradingStandard);
    for (int r = 1; r <= int(used.size()); ++r)
        ShowCell(kValueCol, r, saikotu_->Test.Value.Passing[used[r - 1] - 1].Str());
}

void TFormSaikotu::StoreValues()
{
    SaiSeikotuzaiMaster& h = saikotu_->Header;
    // The name goes in as typed, like the file name it is saved under.
    h.Name.Set(ComboBox1->Text());
    h.Standard.Class = ClassIndex();
    h.Standard.GradingName.Set(TrimBlanks(ComboBox3->Text()));
    LoadStandard();
    const QList<int> used = UsedSieves(*GradingStandard);
    for (int sieve = 1; sieve <= kSieveCount; ++sieve) {
        const qsizetype row = used.indexOf(sieve) + 1;
        saikotu_->Test.Value.Passing[sieve - 1].Set(row > 0 ? StoredCell(kValueCol, int(row)) : QString());
    }
    for (int i = 0; i < kSaiSeikotuzaiProperties; ++i) {
        saikotu_->Test.Value.Property[i].Set(TrimBlanks(StringGrid2->GetCellText(kValueCol, i + 1)));
        saikotu_->PropertyStandard[i].Set(TrimBlanks(StringGrid2->GetCellText(kStandardCol, i + 1)));
    }
}

void TFormSaikotu::ShowValues()
{
    const SaiSeikotuzaiMaster& h = saikotu_->Header;
    SetClassIndex(h.Standard.Class);
    SetStandardName(h.Standard.GradingName.Str());
    // The rows follow the material's standard before its values go in.
    ShowStandard();
    ShowPassing();
    for (int i = 0; i < kSaiSeikotuzaiProperties; ++i)
        StringGrid2->SetCellText(kValueCol, i + 1, saikotu_->Test.Value.Property[i].Str());
}

void TFormSaikotu::ComboBox3DropDown()
{
    ReportErrors([&] {
        QStringList names;
        TRyudoKikaku::ListNames(names);
        ComboBox3->SetItems(names);
    });
}

void TFormSaikotu::ComboBox3Change() { ShowStandard(); }

void TFormSaikotu::ComboBox3Click()
{
    // A standard chosen from the list starts the grading afresh.
    for (ShortString<8>& p : saikotu_->Test.Value.Passing)
        p.Clear();
    ShowPassing();
}

void TFormSaikotu::KikakuTouroku1Click()
{
    if (frmEditRyudoKikaku && frmEditRyudoKikaku->exec() == QDialog::Accepted)
        SetStandardName(frmEditRyudoKikaku->GetKikakumei());
    ShowStandard();
}
