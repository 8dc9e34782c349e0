#include "data/gui/FormSinkotu.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>

#include "data/gui/FormSelectSikensya.h"
#include "data/gui/QualityLinks.h"
#include "foundation/Conv.h"
#include "foundation/Trim.h"
#include "foundation/gui/FitToScreen.h"
#include "foundation/gui/FormPrintSet.h"
#include "platform/ReportErrors.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "ui_FormSinkotu.h"

using namespace Qt::StringLiterals;

using uRyudoKikaku::TRyudoKikaku;

GlobalWindow<TFormSinkotu> FormSinkotu;

namespace {
// Columns: the measured value, the standard range (grading grid only).
constexpr int kValueCol = 1, kStandardCol = 2;
// The property grid: rows 1 to 6 the test record, row 7 the companion's value.
constexpr int kExtensionRow = kSinkotuzaiProperties + 1;
}  // namespace

TFormSinkotu::TFormSinkotu(QWidget* parent)
    : TAggregateForm(parent), ui(std::make_unique<Ui::FormSinkotu>()), sinkotu_(::Sinkotuzai)
{
    ui->setupUi(this);
    Options options;
    options.weekdayLabel = "Label7";
    options.trimTexts = true;
    options.trimKey = true;
    options.clearOnNew = true;
    options.saveButton = "BitBtn2";
    Grading grading;
    grading.standards = &sinkotu_->Header.Standard;
    grading.passing = sinkotu_->Test.Value.Passing;
    grading.storeRanges = true;
    BindAggregate(sinkotu_.get(), grading, ui->ClientArea, options);
    PrintButton = ui->BitBtn1;
    PrintButton->setAutoDefault(false);
    connect(PrintButton, &QPushButton::clicked, this, &TFormSinkotu::BitBtn1Click);

    SetGridSizes({70, 62, 80}, 18);
    StringGrid2->verticalHeader()->setFixedWidth(132);
    StringGrid2->setColumnWidth(0, 90);
    StringGrid2->verticalHeader()->setDefaultSectionSize(18);
    StringGrid2->horizontalHeader()->setFixedHeight(18);
    // The densities and the water absorption decide the adopted density.
    NumbersIn(StringGrid2, {kValueCol},
              {kApparentDensity + 1, kSecondDensity + 1, kThirdDensity + 1, kWaterAbsorption + 1});
    // The companion's row is a property of the same test record.
    StringGrid2->SetCellBytes(kValueCol, -1, kFieldBytes<decltype(sinkotu_->Test.Value.Property)>);
    // The hint of the property grid is the text under the mouse, so long
    // titles and values can be read in full.
    for (QWidget* w : {StringGrid2->viewport(), StringGrid2->verticalHeader()->viewport()}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    // The rows of the grading grid come from the standards file when the
    // window is shown; here only the headings are written.
    TMaterialForm::NewEntry();
    FitToScreen(this, {ui->BitBtn2, ui->Button1});
}

TFormSinkotu::~TFormSinkotu()
{
    ComboBox3->disconnect(this);
}

void TFormSinkotu::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        ReportErrors([] { TRyudoKikaku::InitFile(); });
    TAggregateForm::showEvent(event);
    if (!event->spontaneous()) {
        SetClassIndex(InitialClass);
        MarkShown();
    }
}

void TFormSinkotu::SetHeadings()
{
    StringGrid1->SetCellText(0, 0, u"項目"_s);
    StringGrid1->SetCellText(kValueCol, 0, u"性状値"_s);
    StringGrid1->SetCellText(kStandardCol, 0, u"規格値"_s);
    StringGrid2->SetCellText(0, 0, u"項目"_s);
    StringGrid2->SetCellText(kValueCol, 0, u"性状値"_s);
    const bool bulk = TSinkotuzai::BulkDensityAdopted();
    for (int r = 1; r <= kExtensionRow; ++r)
        StringGrid2->SetCellText(0, r, TSinkotuzai::PropertyTitle(r, bulk));
}

void TFormSinkotu::ComboBox1DropDown()
{
    ReportErrors([&] {
        QStringList names;
        sinkotu_->ListNames(names, ClassIndex());
        ComboBox1->SetItems(names);
    });
}

void TFormSinkotu::StoreValues()
{
    StoreGrading();
    for (int i = 0; i < kSinkotuzaiProperties; ++i)
        sinkotu_->Test.Value.Property[i].Set(TrimBlanks(StringGrid2->GetCellText(kValueCol, i + 1)));
    sinkotu_->Extension.Date = sinkotu_->Test.Date;
    sinkotu_->Extension.Value.Property[kFlatElongatedContent].Set(
        TrimBlanks(StringGrid2->GetCellText(kValueCol, kExtensionRow)));
}

void TFormSinkotu::ShowValues()
{
    ShowGrading();
    for (int i = 0; i < kSinkotuzaiProperties; ++i)
        StringGrid2->SetCellText(kValueCol, i + 1, sinkotu_->Test.Value.Property[i].Str());
    StringGrid2->SetCellText(kValueCol, kExtensionRow, sinkotu_->Extension.Value.Property[kFlatElongatedContent].Str());
}

bool TFormSinkotu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        int col = -1, row = -1;
        if (watched == StringGrid2->viewport()) {
            const QModelIndex index = StringGrid2->indexAt(pos);
            if (index.isValid()) {
                col = index.column() + 1;
                row = index.row() + 1;
            }
        } else {
            const int r = StringGrid2->verticalHeader()->logicalIndexAt(pos);
            if (r >= 0) {
                col = 0;
                row = r + 1;
            }
        }
        if (row > 0)
            StringGrid2->setToolTip(StringGrid2->GetCellText(col, row));
    }
    return TAggregateForm::eventFilter(watched, event);
}

void TFormSinkotu::BitBtn1Click()
{
    // A date that is not a date ends the print (after its message): the sheet
    // would otherwise show what the aggregate held before. It is told before
    // the tester is asked for, who would be chosen for nothing.
    if (!StoreMaterial())
        return;
    QString tester;
    {
        TFormSelectSikensya select(this);
        if (select.exec() == 1)
            tester = select.ComboBox1->Text();
    }
    tester_ = tester;
    TFormPrintSet printSet(this);
    printSet_ = &printSet;
    for (;;) {
        const int answer = printSet.exec();
        if (answer == TFormPrintSet::PreviewResult)
            PrintNewAggregate(false);
        else if (answer == TFormPrintSet::PrintResult)
            PrintNewAggregate(true);
        else
            break;
    }
    printSet_ = nullptr;
}

void TFormSinkotu::PrintNewAggregate(bool Print)
{
    const QualityLinks& links = MaterialQualityLinks();
    if (printSet_ && links.printAggregateSummary)
        links.printAggregateSummary(this, *printSet_, Print, *sinkotu_, tester_);
}
