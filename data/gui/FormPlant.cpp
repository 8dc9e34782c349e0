#include "data/gui/FormPlant.h"

#include <QShowEvent>
#include <type_traits>
#include <utility>

#include "foundation/Conv.h"
#include "foundation/Trim.h"
#include "foundation/gui/EntryGuard.h"
#include "platform/MessageDlg.h"
#include "platform/ReportErrors.h"
#include "platform/gui/ByteLimit.h"
#include "ui_FormPlant.h"

GlobalWindow<TFormPlant> FormPlant;

namespace {

const char* const kRowLabels[PlantRecord::kBins] = {"  １", "  ２", "  ３", "  ４", "  ５", "  ６"};

}  // namespace

TFormPlant::TFormPlant(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TFormPlant>()), plant_(::Plant)
{
    ui->setupUi(this);
    ui->StringGrid1->SetSize(3, 7);
    ui->StringGrid1->SetColWidth(0, 60);
    ui->StringGrid1->SetColWidth(1, 150);
    ui->StringGrid1->SetColWidth(2, 170);
    ui->StringGrid1->FitToCells();
    // Bin names and ranges are kept in fields of a few bytes: the table takes
    // no more than they hold, so nothing typed is cut when the plant is saved.
    ui->StringGrid1->SetColBytes(1, std::remove_extent_t<decltype(PlantRecord::BinName)>::kCapacity);
    ui->StringGrid1->SetColBytes(2, std::remove_extent_t<decltype(PlantRecord::BinRange)>::kCapacity);
    ui->ComboBox1->SetMaxLength(decltype(PlantRecord::Name)::kCapacity);
    // The bin table holds names and free-text ranges, often Japanese, so the
    // input method stays available there (unlike the numeric grids).
    AcceptEntries(ui->Edit1, EntryForm::Number);
    AcceptEntries(ui->Edit2, EntryForm::PlainNumber);
    LimitBytes(ui->Edit1, kFieldBytes<decltype(PlantRecord::BatchWeight)>);
    LimitBytes(ui->Edit2, kFieldBytes<decltype(PlantRecord::GaugeCoefficient)>);
    connect(ui->Button1, &QPushButton::clicked, this, &TFormPlant::Button1Click);
    connect(ui->NewItem, &QAction::triggered, this, &TFormPlant::NewItemClick);
    connect(ui->DeleteItem, &QAction::triggered, this, &TFormPlant::DeleteItemClick);
    connect(ui->RegisterItem, &QAction::triggered, this, &TFormPlant::RegisterItemClick);
    connect(ui->ExitItem, &QAction::triggered, this, &QDialog::reject);
    connect(ui->ComboBox1, &TComboBox::Click, this, &TFormPlant::ComboBox1Click);
    connect(ui->ComboBox1, &TComboBox::DropDown, this, &TFormPlant::ComboBox1DropDown);
    ResetForm();
    // The start-up empties its plant object itself; by the time the window is
    // first used it may hold the main window's plant.
    if (plant_.Owned())
        plant_->Clear();
    setFixedSize(sizeHint());
}

TFormPlant::~TFormPlant()
{
    if (FormPlant.Built() == this)
        FormPlant = nullptr;
}

void TFormPlant::ResetForm()
{
    ui->ComboBox1->SetText(QString());
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->RadioGroup1Item0->setChecked(true);
    ui->CheckBox1->setChecked(true);
    TStringGrid* g = ui->StringGrid1;
    g->ClearCells();
    g->SetCells(0, 0, "計量順");
    g->SetCells(1, 0, "ビン名");
    g->SetCells(2, 0, "粒度範囲");
    for (int i = 0; i < PlantRecord::kBins; ++i)
        g->SetCells(0, i + 1, QString::fromUtf8(kRowLabels[i]));
}

void TFormPlant::ShowPlant()
{
    const PlantRecord& d = plant_->Data;
    ui->ComboBox1->SetText(TrimBlanks(d.Name.Str()));
    ui->Edit1->setText(TrimBlanks(d.BatchWeight.Str()));
    ui->Edit2->setText(TrimBlanks(d.GaugeCoefficient.Str()));
    for (int i = 0; i < PlantRecord::kBins; ++i) {
        ui->StringGrid1->SetCells(1, i + 1, TrimBlanks(d.BinName[i].Str()));
        ui->StringGrid1->SetCells(2, i + 1, TrimBlanks(d.BinRange[i].Str()));
    }
    // A value other than the two items leaves neither checked.
    ui->RadioGroup1Item0->setAutoExclusive(false);
    ui->RadioGroup1Item1->setAutoExclusive(false);
    ui->RadioGroup1Item0->setChecked(d.InitialWeighing == 0);
    ui->RadioGroup1Item1->setChecked(d.InitialWeighing == 1);
    ui->RadioGroup1Item0->setAutoExclusive(true);
    ui->RadioGroup1Item1->setAutoExclusive(true);
    ui->CheckBox1->setChecked(d.StandardFlag == 1);
}

int TFormPlant::InitialWeighingIndex() const
{
    if (ui->RadioGroup1Item0->isChecked())
        return 0;
    if (ui->RadioGroup1Item1->isChecked())
        return 1;
    return plant_->Data.InitialWeighing;
}

void TFormPlant::FormToPlant()
{
    PlantRecord& d = plant_->Data;
    d.Name.Set(ui->ComboBox1->currentText());
    d.BatchWeight.Set(ui->Edit1->text());
    d.GaugeCoefficient.Set(ui->Edit2->text());
    d.InitialWeighing = InitialWeighingIndex();
    d.StandardFlag = ui->CheckBox1->isChecked() ? 1 : 0;
    for (int i = 0; i < PlantRecord::kBins; ++i) {
        d.BinName[i].Set(ui->StringGrid1->Cells(1, i + 1));
        d.BinRange[i].Set(ui->StringGrid1->Cells(2, i + 1));
    }
}

bool TFormPlant::SaveFromForm()
{
    const QString name = ui->ComboBox1->currentText();
    if (TrimBlanks(name).isEmpty()) {
        MessageBeep();
        ShowWarning("プラント名を入力してください。");
        return false;
    }
    // A name typed after "新規", or over another plant's, would replace that
    // plant (its bins and weighing order) with the window's; the save finds
    // it by the name as stored.
    const QString stored = AsStored<decltype(PlantRecord::Name)>(name);
    if (!MayReplaceStored(QString::fromUtf8("プラント ") + stored,
                          [&] { return stored != plant_->Data.Name.Str() && TPlant().Load(name); }))
        return false;
    FormToPlant();
    bool saved = false;
    return ReportErrors([&] { saved = plant_->Save(name); }) && saved;
}

void TFormPlant::Button1Click()
{
    // A refused save keeps the window open, so nothing typed is lost.
    if (!SaveFromForm())
        return;
    SavedName = ui->ComboBox1->currentText();
    accept();
}

void TFormPlant::RegisterItemClick()
{
    SaveFromForm();
}

void TFormPlant::NewItemClick()
{
    ResetForm();
    plant_->Clear();
}

void TFormPlant::DeleteItemClick()
{
    ReportErrors([&] { plant_->Delete(ui->ComboBox1->currentText()); });
}

void TFormPlant::ComboBox1Click()
{
    ReportErrors([&] { plant_->Load(ui->ComboBox1->currentText()); });
    ShowPlant();
}

void TFormPlant::ComboBox1DropDown()
{
    ReportErrors([&] { ui->ComboBox1->SetItems(plant_->ListNames()); });
}

void TFormPlant::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())  // back from minimised: not a new show
        return;
    const std::optional<PlantRecord> on = std::exchange(openOn_, std::nullopt);
    if (on && !on->Name.IsEmpty()) {
        plant_->Data = *on;
        ReportErrors([&] { plant_->Load(on->Name.Str()); });
    } else {
        ReportErrors([&] { plant_->Data = plant_->GetStandard(); });
    }
    ShowPlant();
}
