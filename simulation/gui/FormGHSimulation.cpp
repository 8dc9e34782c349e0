/*
 * Edits a named set of per-bin, per-sieve passing ranges and fills the site mix test with values
 * drawn from it. The combo box and grid are the screen side of TGHSimulation's record:
 * RecordToScreen and ScreenToRecord copy between them, and saving or running calls ScreenToRecord
 * first, so the set saved is the one shown. On a show the program makes, the form clears, rebuilds
 * the grid from the plant's bin names and the used sieves, then loads the set the record names.
 * Running saves the set, stores its name in the record and, only while the site mix test window is
 * visible, fills its hot-bin values.
 */
#include "simulation/gui/FormGHSimulation.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>

#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/gui/FormGenbaHaigoSiken.h"
#include "foundation/SieveTable.h"
#include "foundation/gui/EntryGuard.h"
#include "foundation/gui/GridAccess.h"
#include "platform/MessageDlg.h"
#include "platform/ReportErrors.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "simulation/GHSimulation.h"
#include "ui_FormGHSimulation.h"

using namespace Qt::StringLiterals;

// Cleared by the destructor when it still points at the window being destroyed.
TFormGHSimulation* FormGHSimulation = nullptr;

namespace {

constexpr int kLabelCol = 1;
constexpr int kLastCol = TFormGHSimulation::kFirstBinCol + kGHSimBins - 1;
// The row after the last sieve row; kRows adds it to the grid.
constexpr int kPanRow = TFormGHSimulation::kFirstSieveRow + kGHSimSieves;
constexpr int kRows = kPanRow + 1;

}  // namespace

TFormGHSimulation::TFormGHSimulation(QWidget* owner) : QMainWindow(owner), ui(std::make_unique<Ui::TFormGHSimulation>())
{
    ui->setupUi(this);
    // No system buttons: "キャンセル" closes it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ComboBox1 = ui->ComboBox1;
    ComboBox1->SetMaxLength(kFieldBytes<decltype(GHSimulationRecord::Name)>);
    vaSpread11 = ui->vaSpread11;
    // Owned by the window and deleted in its destructor.
    GHSimulation = new TGHSimulation;

    TvaSpread* g = vaSpread11;
    g->SetMaxCols(kLastCol);
    g->SetMaxRows(kRows);
    g->SetColumnWidth(kLabelCol, 9);
    for (int c = kFirstBinCol; c <= kLastCol; ++c) {
        g->SetColumnWidth(c, 11);
        for (int row = kFirstSieveRow; row <= kPanRow; ++row)
            g->SetCellAlignment(c, row, Qt::AlignRight | Qt::AlignVCenter);
    }
    g->SetCellType(kLabelCol, -1, TvaSpread::CellTypeStaticText);
    ImeOffOnEnter(g, this);
    // The pan's row is never stored.
    AcceptEntries(g, [](int col, int row) {
        return col >= kFirstBinCol && row >= kFirstSieveRow && row < kPanRow ? EntryForm::Range : EntryForm::Text;
    });
    // Every cell is first limited to a range field's bytes, then the name row to a name field's
    // bytes. The second call must follow the first to override it.
    g->SetCellBytes(-1, -1, kFieldBytes<decltype(GHSimBinRecord::Range)>);
    g->SetCellBytes(-1, kNameRow, kFieldBytes<decltype(GHSimBinRecord::Name)>);

    SetBlockMenu(g, g, ui->Cut1, ui->Copy1, ui->Paste1)->setObjectName("PopupMenu1");

    connect(ComboBox1, &TComboBox::DropDown, this, [this] {
        // The list is reread on every drop, so sets saved since the last drop appear.
        ComboBox1->SetItems(TGHSimulation::ListNames());
        ComboBox1->setCurrentIndex(-1);
    });
    connect(ComboBox1, &TComboBox::Click, this, [this] {
        const QString name = ComboBox1->Text();
        if (name.isEmpty() || !Gozai)
            return;
        ReportErrors([&] {
            // Cleared first, as in FormShow, so the load starts from an empty record.
            GHSimulation->Clear();
            GHSimulation->LoadOrCreate(name, Gozai->Data);
            RecordToScreen();
        });
    });
    connect(ui->Button1, &QPushButton::clicked, this, &TFormGHSimulation::RunSimulation);
    connect(ui->Button3, &QPushButton::clicked, this, &TFormGHSimulation::RegisterSet);
    connect(ui->Button2, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->New1, &QAction::triggered, this, &TFormGHSimulation::NewSet);
    connect(ui->Save1, &QAction::triggered, this, &TFormGHSimulation::RegisterSet);
    connect(ui->Delete1, &QAction::triggered, this, &TFormGHSimulation::DeleteSet);
    connect(ui->Close1, &QAction::triggered, this, &QWidget::close);
}

TFormGHSimulation::~TFormGHSimulation()
{
    delete GHSimulation;
    GHSimulation = nullptr;
    if (FormGHSimulation == this)
        FormGHSimulation = nullptr;
}

void TFormGHSimulation::showEvent(QShowEvent* event)
{
    // Only shows the program asks for reload the form; a show the system makes, such as a restore,
    // keeps what is on screen.
    if (!event->spontaneous())
        FormShow();
    QMainWindow::showEvent(event);
}

void TFormGHSimulation::FormShow()
{
    ClearScreen();
    GHSimulation->Clear();
    SetUpGrid();
    if (!Gozai)
        return;
    // This is a reference into the record, so an empty simulation name is replaced by the mixture
    // name in the record itself, not only for this load.
    ShortString<32>& used = Gozai->Data.SiteMixTestBlock.SimulationName;
    if (used.IsEmpty())
        used = Gozai->Data.MixtureName;
    ReportErrors([&] {
        GHSimulation->LoadOrCreate(used.Str(), Gozai->Data);
        RecordToScreen();
    });
}

void TFormGHSimulation::ClearScreen()
{
    ComboBox1->SetText(QString());
    vaSpread11->SetCellText(kLabelCol, kNameRow, u"ﾌﾙｲ/ﾋﾞﾝ"_s);
    for (int c = kFirstBinCol; c <= kLastCol; ++c)
        vaSpread11->SetCellText(c, kEnabledRow, u"0"_s);
}

void TFormGHSimulation::SetUpGrid()
{
    TvaSpread* g = vaSpread11;
    for (int b = 0; b < kGHSimBins; ++b) {
        const int col = kFirstBinCol + b;
        const QString name = Gozai ? Gozai->Data.PlantData.BinName[b].Str() : QString();
        g->SetCellText(col, kNameRow, name);
        // A bin without a plant name is hidden and marked 0, so RunSimulation leaves it out.
        g->SetCellText(col, kEnabledRow, name.isEmpty() ? u"0"_s : u"1"_s);
        g->SetColHidden(col, name.isEmpty());
    }
    // The loop runs one past the stored sieves so that it also labels the pan row and shows or
    // hides it.
    for (int sieve = 1; sieve <= kGHSimSieves + 1; ++sieve) {
        const int row = kFirstSieveRow + sieve - 1;
        g->SetCellText(kLabelCol, row, SieveName(sieve));
        g->SetRowHidden(row, !Gozai || !IsSieveUsed(GradingRangeText(Gozai->Data, sieve)));
    }
    g->SetTopRow(8);
    g->SetLeftCol(1);
}

void TFormGHSimulation::RecordToScreen()
{
    // Only the name and the ranges come from the record; the bin names and the enabled row are set
    // by SetUpGrid.
    const GHSimulationRecord& s = GHSimulation->Data;
    ComboBox1->SetText(s.Name.Str());
    for (int b = 0; b < kGHSimBins; ++b)
        for (int i = 0; i < kGHSimSieves; ++i)
            vaSpread11->SetCellText(kFirstBinCol + b, kFirstSieveRow + i, s.Bin[b].Range[i].Str());
}

void TFormGHSimulation::ScreenToRecord()
{
    GHSimulationRecord& s = GHSimulation->Data;
    s.Name.Set(ComboBox1->Text());
    for (int b = 0; b < kGHSimBins; ++b) {
        const int col = kFirstBinCol + b;
        // Bin names are taken from the grid into the record; the pan row is never read.
        s.Bin[b].Name.Set(vaSpread11->GetCellText(col, kNameRow));
        for (int i = 0; i < kGHSimSieves; ++i)
            s.Bin[b].Range[i].Set(vaSpread11->GetCellText(col, kFirstSieveRow + i));
    }
}

void TFormGHSimulation::NewSet()
{
    GHSimulation->Clear();
    RecordToScreen();
}

void TFormGHSimulation::RegisterSet()
{
    const QString name = ComboBox1->Text();
    if (name.isEmpty())
        return;
    ScreenToRecord();
    ReportErrors([&] { GHSimulation->Save(name); });
}

void TFormGHSimulation::DeleteSet()
{
    const QString name = ComboBox1->Text();
    if (!name.isEmpty())
        GHSimulation->Delete(name);
}

void TFormGHSimulation::RunSimulation()
{
    const QString name = ComboBox1->Text();
    if (name.isEmpty())
        return;
    ScreenToRecord();
    ReportErrors([&] {
        // A refused save stops the run before the record's name changes.
        if (!GHSimulation->Save(name) || !Gozai)
            return;
        // The set's name is stored even when the site mix test window is not open.
        Gozai->Data.SiteMixTestBlock.SimulationName = GHSimulation->Data.Name;
        if (!FormGenbaHaigoSiken || !FormGenbaHaigoSiken->isVisible())
            return;
        // What the user typed in the site mix test is stored first, so the
        // display that follows the fill keeps it.
        FormGenbaHaigoSiken->Recompute();
        bool enabled[kGHSimBins];
        for (int b = 0; b < kGHSimBins; ++b)
            enabled[b] = vaSpread11->GetCellText(kFirstBinCol + b, kEnabledRow) == "1"_L1;
        GozaiRecord& r = Gozai->Data;
        QStringList labels;
        for (const auto& label : r.SiteMixTestBlock.SieveLabel)
            labels << label.Str();
        const HotBinFillResult result = FillSimulatedHotBins(r, GHSimulation->Data, enabled, labels);
        FormGenbaHaigoSiken->ShowComputedRecord();
        // All refused entries are shown in one warning, one per line.
        if (!result.refused.isEmpty())
            ShowWarning(result.refused.join(u'\n'));
    });
}
