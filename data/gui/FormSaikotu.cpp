#include "data/gui/FormSaikotu.h"

#include <QHeaderView>

#include "foundation/Trim.h"
#include "foundation/gui/FitToScreen.h"
#include "platform/ReportErrors.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "ui_FormSaikotu.h"

using namespace Qt::StringLiterals;

using uRyudoKikaku::TRyudoKikaku;

GlobalWindow<TFormSaikotu> FormSaikotu;

namespace {
// Columns of both grids: the measured value, the standard.
constexpr int kValueCol = 1, kStandardCol = 2;
}  // namespace

TFormSaikotu::TFormSaikotu(QWidget* parent)
    : TAggregateForm(parent), ui(std::make_unique<Ui::FormSaikotu>()), saikotu_(::SaiSeikotuzai)
{
    ui->setupUi(this);
    Options options;
    options.weekdayLabel = "Label7";
    options.trimTexts = true;
    options.clearOnNew = true;
    options.saveButton = "BitBtn2";
    Grading grading;
    grading.standards = &saikotu_->Header.Standard;
    grading.passing = saikotu_->Test.Value.Passing;
    grading.passingNeedsName = true;
    BindAggregate(saikotu_.get(), grading, ui->ClientArea, options);

    SetGridSizes({70, 62, 80}, 18);
    StringGrid2->verticalHeader()->setFixedWidth(92);
    StringGrid2->setColumnWidth(0, 62);
    StringGrid2->setColumnWidth(1, 68);
    StringGrid2->verticalHeader()->setDefaultSectionSize(18);
    StringGrid2->horizontalHeader()->setFixedHeight(18);
    // The old asphalt's content and penetration, the density and the loss.
    NumbersIn(StringGrid2, {kValueCol});
    StringGrid2->SetCellBytes(kValueCol, -1, kFieldBytes<decltype(saikotu_->Test.Value.Property)>);
    StringGrid2->SetCellBytes(kStandardCol, -1, kFieldBytes<decltype(saikotu_->PropertyStandard)>);

    // The rows of the grading grid come from the standards file when the
    // window is shown; here only the headings are written.
    TMaterialForm::NewEntry();
    FitToScreen(this, {ui->BitBtn2, ui->Button1});
}

TFormSaikotu::~TFormSaikotu()
{
    ComboBox3->disconnect(this);
}

void TFormSaikotu::FormActivate()
{
    ReportErrors([] { TRyudoKikaku::InitFile(); });
}

void TFormSaikotu::SetHeadings()
{
    for (TvaSpread* grid : {StringGrid1, StringGrid2}) {
        grid->SetCellText(0, 0, u"項目"_s);
        grid->SetCellText(kValueCol, 0, u"品質"_s);
        grid->SetCellText(kStandardCol, 0, u"規格値"_s);
    }
    for (int i = 0; i < kSaiSeikotuzaiProperties; ++i) {
        StringGrid2->SetCellText(0, i + 1, TSaiSeikotuzai::PropertyTitle(i));
        StringGrid2->SetCellText(kStandardCol, i + 1, TSaiSeikotuzai::DefaultPropertyStandard(i));
    }
}

void TFormSaikotu::StoreValues()
{
    // The name goes in as typed, like the file name it is saved under.
    saikotu_->Header.Name.Set(ComboBox1->Text());
    StoreGrading();
    for (int i = 0; i < kSaiSeikotuzaiProperties; ++i) {
        saikotu_->Test.Value.Property[i].Set(TrimBlanks(StringGrid2->GetCellText(kValueCol, i + 1)));
        saikotu_->PropertyStandard[i].Set(TrimBlanks(StringGrid2->GetCellText(kStandardCol, i + 1)));
    }
}

void TFormSaikotu::ShowValues()
{
    ShowGrading();
    for (int i = 0; i < kSaiSeikotuzaiProperties; ++i)
        StringGrid2->SetCellText(kValueCol, i + 1, saikotu_->Test.Value.Property[i].Str());
}
