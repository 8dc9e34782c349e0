/*
 * Edits one mix definition in four grids: hot-bin and whole-mix ratios, densities, grading ranges
 * per sieve, and weights. ShowDefinition copies the working definition def_ onto the screen, and
 * StoreScreen copies the screen back without saving. Both save commands run TakeTypedStandard,
 * then StoreScreen, before writing. The bin column headings come from a plant record: the standard
 * plant when the window is shown, and the definition's own plant when a name is chosen. Database
 * calls run inside ReportErrors, so a failure is reported and the window stays usable.
 */
#include "data/gui/FrmEditGozaiDefH.h"

#include <QListWidget>
#include <QMenu>
#include <QShowEvent>

#include "data/Plant.h"
#include "data/gui/FormGozaiDefVer.h"
#include "data/gui/FormPlant.h"
#include "data/gui/FormRyudoKikaku.h"
#include "data/gui/QualityLinks.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/SieveTable.h"
#include "foundation/gui/CentreOnScreen.h"
#include "foundation/gui/FitToScreen.h"
#include "foundation/gui/FormSelect.h"
#include "foundation/gui/GridAccess.h"
#include "foundation/gui/InputQuery.h"
#include "foundation/gui/frmSetDataPath.h"
#include "platform/MessageDlg.h"
#include "platform/ReportErrors.h"
#include "platform/gui/VaSpread.h"
#include "ui_FrmEditGozaiDefH.h"

using namespace Qt::StringLiterals;

GlobalWindow<TfrmEditGozaiDefH> frmEditGozaiDefH;

namespace {

// Headings of the columns after the six hot bins.
const char* const kMaterialHeadings[] = {"Ｒ１", "Ｒ２", "石粉１", "石粉２", "顔料"};
// Headings of ratio-grid columns 12 to 14, after the five materials; the other two grids put their
// own heading, or none, in column 12.
const char* const kRatioExtraHeadings[] = {"アス", "ゴム", "添加剤"};
// Row headings of the density grid; the constructor reads TGozaiDef::kDensities entries, so the
// table needs at least that many.
const char* const kDensityNames[] = {"容積補正率", "含水量", "実際密度", "理論最大密度",
                                     "空隙率",     "安定度", "フロー値"};

// Sieves down to 1 mm by their name, finer ones in micrometres.
QString SieveLabel(int sieve)
{
    // Only sizes strictly above 1.0 keep their name: a sieve of exactly 1.0 shows as 1000μ and one
    // of 0.6 as 600μ; the pan always takes its name, whatever SieveSize returns for it.
    const double size = SieveSize(sieve);
    if (size > 1.0 || sieve == kPanSieve)
        return SieveName(sieve);
    return QString::number(qRound(size * 1000.0)) + u"μ"_s;
}

}  // namespace

// Sets up the headings, menus and grids, wires every command, then clears the screen; the
// definition itself is shown only when the window is shown, after the tables are created.
TfrmEditGozaiDefH::TfrmEditGozaiDefH(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfrmEditGozaiDefH>()), def_(GozaiDefH, nullptr, TGozaiDef::NoTables),
      plant_(GozaiDefHPlant)
{
    ui->setupUi(this);
    ui->ComboBox1->SetMaxLength(32);
    // Extra height goes to the grading ranges, the one table that grows.
    ui->mainLayout->setStretchFactor(ui->middleLayout, 1);

    // The definition object makes sure the name index exists; a database
    // that cannot be opened must not stop the program from starting.
    ReportErrors([] { TZairyoIndex::CreateTable(); });

    // SaveAs1Click asks only through this member; the default asks over this window.
    InputQuery = [this](const QString& caption, const QString& prompt, QString& value) {
        return ::InputQuery(this, caption, prompt, value);
    };

    // Fixed headings.
    TvaSpread* g11 = ui->vaSpread11;
    // Column 0 holds row headings and row 0 column headings: these are rows 1 and 2, which
    // ShowDefinition fills from Haigoritu[0] and Haigoritu[1], the whole mix.
    g11->SetCellText(0, 1, u"骨材配合率"_s);
    g11->SetCellText(0, 2, u"全配合率"_s);
    // Columns 7 to 11 follow the six bins, whose headings come from a plant in ShowPlantColumns.
    for (int i = 0; i < 5; ++i) {
        g11->SetCellText(7 + i, 0, QString::fromUtf8(kMaterialHeadings[i]));
        ui->vaSpread13->SetCellText(7 + i, 0, QString::fromUtf8(kMaterialHeadings[i]));
        ui->vaSpread14->SetCellText(7 + i, 0, QString::fromUtf8(kMaterialHeadings[i]));
    }
    for (int i = 0; i < 3; ++i)
        g11->SetCellText(12 + i, 0, QString::fromUtf8(kRatioExtraHeadings[i]));
    // The grading grid's column 12 gets its own heading; in the weight grid, that column and the
    // single row stay unheaded.
    ui->vaSpread13->SetCellText(12, 0, u"目標粒度"_s);
    ui->vaSpread14->SetCellText(12, 0, QString());
    ui->vaSpread14->SetCellText(0, 1, QString());
    // The density grid stands on end: one value column with a row per density.
    ui->vaSpread12->SetCellText(1, 0, u"設定値"_s);
    for (int i = 0; i < TGozaiDef::kDensities; ++i)
        ui->vaSpread12->SetCellText(0, i + 1, QString::fromUtf8(kDensityNames[i]));
    ui->vaSpread12->SetColumnWidth(1, 10);
    ui->vaSpread12->verticalHeader()->setMinimumWidth(96);
    // On a low screen the densities scroll in their grid rather than push
    // the window's buttons below the screen's edge.
    ui->vaSpread12->setMinimumHeight(ui->vaSpread12->maximumHeight() / 2);

    // The Enter direction is shared by every grid; the button shows it.
    ui->Button1->setText(ApplySpreadEnterDirection(ui->vaSpread11));
    ApplySpreadEnterDirection(ui->vaSpread12);
    ApplySpreadEnterDirection(ui->vaSpread13);
    ApplySpreadEnterDirection(ui->vaSpread14);
    for (TvaSpread* g : {ui->vaSpread11, ui->vaSpread12, ui->vaSpread13, ui->vaSpread14}) {
        AddBlockMenu(g);
        // Each grid turns the input method off when entered, so numbers come in single-byte
        // characters.
        connect(g, &TvaSpread::Enter, this, [this] { ImeOff(this); });
    }

    // Menu items and buttons share handlers: BitBtn1 saves as Save1 does, and BitBtn2 closes as
    // Close1 does.
    connect(ui->New1, &QAction::triggered, this, &TfrmEditGozaiDefH::New1Click);
    connect(ui->Open1, &QAction::triggered, this, &TfrmEditGozaiDefH::Open1Click);
    connect(ui->Save1, &QAction::triggered, this, &TfrmEditGozaiDefH::Save1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmEditGozaiDefH::Save1Click);
    connect(ui->SaveAs1, &QAction::triggered, this, &TfrmEditGozaiDefH::SaveAs1Click);
    connect(ui->Delete1, &QAction::triggered, this, &TfrmEditGozaiDefH::Delete1Click);
    connect(ui->Close1, &QAction::triggered, this, &QDialog::close);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->Plant1, &QAction::triggered, this, &TfrmEditGozaiDefH::Plant1Click);
    connect(ui->Version1, &QAction::triggered, this, &TfrmEditGozaiDefH::Version1Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmEditGozaiDefH::Button1Click);
    // DropDown fills each combo's list from the database just before it opens; Click loads what
    // was chosen.
    connect(ui->ComboBox1, &TComboBox::DropDown, this, &TfrmEditGozaiDefH::ComboBox1DropDown);
    connect(ui->ComboBox1, &TComboBox::Click, this, &TfrmEditGozaiDefH::ComboBox1Click);
    connect(ui->ComboBox2, &TComboBox::DropDown, this, &TfrmEditGozaiDefH::ComboBox2DropDown);
    connect(ui->ComboBox2, &TComboBox::Click, this, &TfrmEditGozaiDefH::ComboBox2Click);

    connect(ui->Ryudo1, &QAction::triggered, this, &TfrmEditGozaiDefH::Ryudo1Click);
    connect(ui->Kankyo1, &QAction::triggered, this, &TfrmEditGozaiDefH::Kankyo1Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TfrmEditGozaiDefH::BitBtn3Click);

    // Starts blank; nothing is read until the window is shown.
    ResetScreen();
    // Its layout gives the grading ranges what height there is: on a small
    // screen it is made smaller, down to what its layout needs, and opens
    // whole on the screen rather than over its owner.
    if (FitToScreen(this, {}, minimumSizeHint()))
        CentreOnScreen(this);
}

// Cuts the combos' signals to this window before the members and children go, so a signal sent
// during teardown cannot reach a slot of a window being destroyed.
TfrmEditGozaiDefH::~TfrmEditGozaiDefH()
{
    ui->ComboBox1->disconnect(this);
    ui->ComboBox2->disconnect(this);
}

// Each grid gets a context menu of its own for its block commands; parented to the grid, the menu
// goes with it.
void TfrmEditGozaiDefH::AddBlockMenu(TvaSpread* grid)
{
    auto* menu = new QMenu(grid);
    menu->addAction(u"切り取り(&T)"_s, grid, &TvaSpread::CutBlock);
    menu->addAction(u"コピー(&C)"_s, grid, &TvaSpread::CopyBlock);
    menu->addAction(u"貼り付け(&P)"_s, grid, &TvaSpread::PasteBlock);
    menu->addAction(u"消去(&D)"_s, grid, &TvaSpread::CutBlock);
    grid->SetPopupMenu(menu);
}

// Spontaneous shows, such as a restore from minimised, come from the window system and are
// skipped, so only a show by the program clears and reloads the screen.
void TfrmEditGozaiDefH::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Clears first and FormActivate then fills; in the other order the shown definition would be
    // wiped.
    FormShow();
    // Once per opening, so coming back from another window keeps what is typed.
    FormActivate();
}

void TfrmEditGozaiDefH::FormShow()
{
    ResetScreen();
}

// Creates any missing tables before reading, shows the standard plant's bin headings, then
// whatever def_ holds.
void TfrmEditGozaiDefH::FormActivate()
{
    ReportErrors([this] {
        TGozaiDef::CreateTables();
        ShowStandardPlantColumns();
        ShowDefinition();
    });
}

// Empties the texts and every grid's data cells from (1,1), keeping row 0 and column 0, which hold
// the headings set in the constructor.
void TfrmEditGozaiDefH::ResetScreen()
{
    ui->ComboBox1->SetText(QString());
    ui->Edit1->clear();
    ui->ComboBox2->SetText(QString());
    ui->ComboBox3->setCurrentIndex(0);
    ui->CheckBox1->setChecked(false);
    ui->vaSpread11->ClearRange(1, 1, ui->vaSpread11->MaxCols(), ui->vaSpread11->MaxRows());
    ui->vaSpread12->ClearRange(1, 1, ui->vaSpread12->MaxCols(), ui->vaSpread12->MaxRows());
    ui->vaSpread13->ClearRange(1, 1, ui->vaSpread13->MaxCols(), ui->vaSpread13->MaxRows());
    ui->vaSpread14->ClearRange(1, 1, ui->vaSpread14->MaxCols(), ui->vaSpread14->MaxRows());
}

// ---------------------------------------------------------------------------
// Screen and definition

void TfrmEditGozaiDefH::ShowPlantColumns(const PlantRecord& plant)
{
    // A bin with a blank name gets width 0, so the unused bins of a plant are hidden in all three
    // bin grids.
    for (int bin = 0; bin < PlantRecord::kBins; ++bin) {
        const QString name = plant.BinName[bin].Str();
        for (TvaSpread* g : {ui->vaSpread11, ui->vaSpread13, ui->vaSpread14}) {
            g->SetCellText(bin + 1, 0, name);
            g->SetColumnWidth(bin + 1, name.trimmed().isEmpty() ? 0 : 8);
        }
    }
}

void TfrmEditGozaiDefH::ShowStandardPlantColumns()
{
    // A fresh TPlant supplies the standard plant record; the working plant object plant_ is left
    // alone.
    TPlant standard;
    ShowPlantColumns(standard.GetStandard());
}

void TfrmEditGozaiDefH::ShowSieveRows()
{
    // The row count comes from CountRanges and the labels go to the non-blank sieves in order, so
    // row k is the k-th non-blank sieve, not sieve k: with ranges for sieves 2 and 5 only, row 1
    // is sieve 2 and row 2 is sieve 5.
    const UnitRyudoKikaku::TRyudoKikaku& k = def_->Kikaku();
    ui->vaSpread13->SetMaxRows(k.CountRanges());
    int row = 0;
    for (int sieve = 1; sieve <= kSieveCount; ++sieve)
        if (!k.Range(sieve - 1).trimmed().isEmpty())
            ui->vaSpread13->SetCellText(0, ++row, SieveLabel(sieve));
}

void TfrmEditGozaiDefH::ShowRangeColumn(int column)
{
    // Column c shows Ryudo[c-1]; rows stop at the shorter of the grid and TRyudoRange::kCount, and
    // R[k] fills row k+1 whatever sieve that row is labelled with.
    const TRyudoRange& r = *def_->Ryudo[column - 1];
    for (int row = 1; row <= ui->vaSpread13->MaxRows() && row <= TRyudoRange::kCount; ++row)
        ui->vaSpread13->SetCellText(column, row, r.R[row - 1]);
}

void TfrmEditGozaiDefH::ShowDefinition()
{
    ui->ComboBox1->SetText(def_->DataName);
    ui->Edit1->setText(def_->PrintName);
    ui->ComboBox2->SetText(def_->Kikaku().Name());
    // A Kosyu out of the box's range leaves no selection (-1) rather than the first item;
    // StoreScreen turns -1 back into 0.
    ui->ComboBox3->setCurrentIndex(def_->Kosyu >= 0 && def_->Kosyu < ui->ComboBox3->count() ? def_->Kosyu : -1);
    // The rows must come from the standard before the range columns are written, since
    // ShowRangeColumn stops at the grid's row count.
    ShowSieveRows();
    for (int i = 0; i < TGozaiDef::kDensities; ++i)
        ui->vaSpread12->SetCellText(1, i + 1, def_->Mitudo[i]);
    for (int r = 0; r < TGozaiDef::kRatioRows; ++r)
        for (int c = 0; c < THotbinHaigoritu::kCount; ++c)
            ui->vaSpread11->SetCellText(c + 1, r + 1, FloatToStr(def_->Haigoritu[r]->D[c]));
    // The asphalt and rubber of the whole mix show three decimals when the
    // modifier's rates are kept to three.
    const THotbinHaigoritu& whole = *def_->Haigoritu[1];
    // The setting must read exactly "true" and the whole mix must hold D[12] above 0; then D[11]
    // of 5.25 shows as 5.250, otherwise as 5.25. Only row 2 is reformatted, and row 1 keeps
    // FloatToStr's form.
    const bool three = ReadRegString("KaisituKetaCheck") == "true" && whole.D[12] > 0;
    for (int c : {11, 12})
        ui->vaSpread11->SetCellText(c + 1, 2, FormatFloat(three ? "0.000" : "0.00", whole.D[c]));
    for (int c = 1; c <= TGozaiDef::kColumns; ++c)
        ShowRangeColumn(c);
    for (int c = 0; c < TGozaiDef::kColumns; ++c)
        ui->vaSpread14->SetCellText(c + 1, 1, def_->Jyuryo[c]);
    ui->CheckBox1->setChecked(def_->Ruiseki);
}

// Copies the screen back into def_ without saving; the save commands and the acceptance values
// call this first.
void TfrmEditGozaiDefH::StoreScreen()
{
    def_->DataName = ui->ComboBox1->currentText();
    def_->PrintName = ui->Edit1->text();
    def_->Kikaku().SetName(ui->ComboBox2->currentText());
    // No selection (-1) is stored as 0.
    def_->Kosyu = qMax(0, ui->ComboBox3->currentIndex());
    def_->Ruiseki = ui->CheckBox1->isChecked();
    for (int i = 0; i < TGozaiDef::kDensities; ++i)
        def_->Mitudo[i] = ui->vaSpread12->GetCellText(1, i + 1);
    for (int r = 0; r < TGozaiDef::kRatioRows; ++r)
        for (int c = 0; c < THotbinHaigoritu::kCount; ++c)
            def_->Haigoritu[r]->D[c] = StrToFloatSafe(ui->vaSpread11->GetCellText(c + 1, r + 1));
    // Grading rows beyond the grid's current row count keep what def_ already held.
    for (int c = 0; c < TGozaiDef::kColumns; ++c)
        for (int row = 1; row <= ui->vaSpread13->MaxRows() && row <= TRyudoRange::kCount; ++row)
            def_->Ryudo[c]->R[row - 1] = ui->vaSpread13->GetCellText(c + 1, row);
    for (int c = 0; c < TGozaiDef::kColumns; ++c)
        def_->Jyuryo[c] = ui->vaSpread14->GetCellText(c + 1, 1);
}

// ---------------------------------------------------------------------------
// Commands

void TfrmEditGozaiDefH::New1Click()
{
    // Clears the screen, then def_; ShowDefinition then redraws from the cleared object, so its
    // rows follow the cleared standard.
    ResetScreen();
    ReportErrors([this] {
        def_->Clear();
        ShowDefinition();
    });
}

void TfrmEditGozaiDefH::Open1Click()
{
    QStringList names;
    // Stops when the names cannot be read or the shared selection window is not available.
    if (!ReportErrors([&] { TGozaiDef::ListNames(names); }) || !FormSelect)
        return;
    FormSelect->ListBox1->clear();
    FormSelect->ListBox1->addItems(names);
    // Preselects the first name, so OK without a click opens it.
    if (!names.isEmpty())
        FormSelect->ListBox1->setCurrentRow(0);
    if (FormSelect->exec() != mrOk)
        return;
    const QListWidgetItem* item = FormSelect->ListBox1->currentItem();
    // OK on an empty list has no current item and does nothing.
    if (!item)
        return;
    const QString name = item->text();
    ReportErrors([&] {
        def_->Load(name);
        ShowDefinition();
    });
}

bool TfrmEditGozaiDefH::TakeTypedStandard()
{
    // The definition refers to its standard by id: a name typed over the
    // loaded one must not be stored with the old standard's id.
    const QString typed = ui->ComboBox2->currentText();
    // With an unchanged name, the standard already loaded is the definition's.
    if (typed == def_->Kikaku().Name())
        return true;
    // A separate object looks the name up, so a failed lookup leaves def_'s standard untouched.
    UnitRyudoKikaku::TRyudoKikaku probe;
    if (!ReportErrors([&] { probe.LoadByName(typed); }))
        return false;
    // An ID of 0 is taken as "no standard of that name"; a blank box gets its own message.
    if (probe.ID == 0) {
        ShowWarning(typed.trimmed().isEmpty()
                        ? u"粒度規格を選んでください。"_s
                        : u"粒度規格「%1」は登録されていません。一覧から選んでください。"_s.arg(typed));
        return false;
    }
    // A name that exists is then loaded into def_ and its rows shown, as a choice from the list
    // would.
    ComboBox2Click();
    return true;
}

void TfrmEditGozaiDefH::Save1Click()
{
    if (!TakeTypedStandard())
        return;
    StoreScreen();
    // An empty name is not saved, although StoreScreen has already put the screen into def_.
    if (def_->DataName.isEmpty())
        return;
    // Saves under the box's text, the same name StoreScreen just put in DataName.
    ReportErrors([this] { def_->Save(ui->ComboBox1->currentText()); });
}

void TfrmEditGozaiDefH::SaveAs1Click()
{
    if (!TakeTypedStandard())
        return;
    QString name = ui->ComboBox1->currentText();
    // Proposes the current name; cancel leaves the screen and def_ as they were.
    if (!InputQuery(u"名前を付けて保存"_s, u"新しい名前を入力してください。"_s, name))
        return;
    // A definition without a name could never be chosen again.
    if (name.isEmpty())
        return;
    // The new name goes into the box first, so StoreScreen stores it as DataName.
    ui->ComboBox1->SetText(name);
    StoreScreen();
    ReportErrors([&] { def_->Save(name); });
}

void TfrmEditGozaiDefH::Delete1Click()
{
    // No is the default button, so Enter does not delete.
    if (MessageDlg(u"削除してよろしいですか？"_s, MsgType::Warning, mbYesNo, {}, mbNo) != mrYes)
        return;
    // Deletes what def_ holds; the screen is not cleared.
    ReportErrors([this] { def_->Delete(); });
}

void TfrmEditGozaiDefH::BitBtn3Click()
{
    // The standard box is not checked here, so a typed name that was never chosen is not looked
    // up.
    StoreScreen();
    // The acceptance values judge the definition on the screen.
    if (const QualityLinks& links = MaterialQualityLinks(); links.showAcceptanceValues)
        links.showAcceptanceValues(this, *def_);
}

void TfrmEditGozaiDefH::Plant1Click()
{
    // Only an accepted plant window refreshes the headings, and they come from the standard plant,
    // not plant_.
    if (!FormPlant || FormPlant->exec() != QDialog::Accepted)
        return;
    ReportErrors([this] { ShowStandardPlantColumns(); });
}

void TfrmEditGozaiDefH::Version1Click()
{
    if (FormGozaiDefVer)
        FormGozaiDefVer->exec();
}

void TfrmEditGozaiDefH::Button1Click()
{
    // The toggle flips the shared direction and updates the button through the first grid; the
    // other grids then take the new direction.
    ToggleSpreadEnterDirection(ui->Button1, ui->vaSpread11);
    ApplySpreadEnterDirection(ui->vaSpread12);
    ApplySpreadEnterDirection(ui->vaSpread13);
    ApplySpreadEnterDirection(ui->vaSpread14);
}

void TfrmEditGozaiDefH::ComboBox1DropDown()
{
    ui->ComboBox1->view()->setMinimumWidth(300);
    // Names are read fresh each time the list opens.
    ReportErrors([this] { ui->ComboBox1->SetItems(TGozaiDef::ListNames()); });
}

void TfrmEditGozaiDefH::ComboBox1Click()
{
    const QString name = ui->ComboBox1->currentText();
    ReportErrors([&] {
        // Loads the definition, then its plant: plant_ loads the plant named in the definition's
        // record, and when that load fails the record itself is used, so the bin headings still
        // follow the definition.
        def_->Load(name);
        const PlantRecord plant = TGozaiDef::GetPlant(name);
        if (!plant_->Load(plant.Name.Str()))
            plant_->Data = plant;
        ShowPlantColumns(plant_->Data);
        ShowDefinition();
    });
}

void TfrmEditGozaiDefH::ComboBox2DropDown()
{
    ui->ComboBox2->view()->setMinimumWidth(300);
    ReportErrors([this] {
        QStringList names;
        UnitRyudoKikaku::TRyudoKikaku::ListNames(names);
        ui->ComboBox2->SetItems(names);
    });
}

void TfrmEditGozaiDefH::ComboBox2Click()
{
    const QString name = ui->ComboBox2->currentText();
    ReportErrors([&] {
        // Replaces the standard only: the sieve rows are redrawn and only the last range column
        // (TGozaiDef::kColumns) is refilled; the other columns keep their text under the new row
        // labels.
        def_->Kikaku().LoadByName(name);
        ShowSieveRows();
        ShowRangeColumn(TGozaiDef::kColumns);
    });
}

void TfrmEditGozaiDefH::Ryudo1Click()
{
    TFormRyudoKikaku* window = FormRyudoKikaku;
    if (!window || window->exec() != QDialog::Accepted)
        return;
    // The standard chosen in that window goes into the box and is loaded as if picked from the
    // list.
    ui->ComboBox2->SetText(window->GetKikakumei());
    ComboBox2Click();
}

void TfrmEditGozaiDefH::Kankyo1Click()
{
    TfrmSetDataPath dialog(this);
    // A new data folder may lack the tables, so they are created there; the screen is not
    // reloaded.
    if (dialog.exec() == QDialog::Accepted)
        ReportErrors([] { TGozaiDef::CreateTables(); });
}
