/*
 * Edits the Marshall simulation settings set in a grid with one row per group: a tick, a label and
 * seven range tables. The set lives in the shared MrsSimSettei record and in named settings files,
 * all reached through one TMrs, and it is run into the Marshall window. Each show the program asks
 * for clears the window, loads the set named in the record or after the mixture, ticks rows by the
 * Marshall window's mode, and enables "実行" once the ticked rows are complete. ShowSettings moves
 * the record into the window and StoreSettings moves it back; registering and running both store
 * first. A run generates specimens, writes the asphalt content of the flagged groups, and has the
 * Marshall window show and recalculate.
 */
#include "simulation/gui/FormSimulation.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>

#include "data/Gozai.h"
#include "design/gui/FormMrs.h"
#include "foundation/Conv.h"
#include "foundation/gui/EntryGuard.h"
#include "foundation/gui/FitToScreen.h"
#include "foundation/gui/GridAccess.h"
#include "platform/MessageDlg.h"
#include "platform/ReportErrors.h"
#include "platform/gui/ByteLimit.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/UpDown.h"
#include "platform/gui/VaSpread.h"
#include "simulation/Mrs.h"
#include "simulation/MrsSimulation.h"
#include "ui_FormSimulation.h"

using namespace Qt::StringLiterals;

// Set by whoever creates the window; the destructor sets it back to null, so creating code can
// test it before making a new window.
TFormSimulation* FormSimulation = nullptr;

namespace {

// Seven range tables fill grid columns 3 to 9, from kFirstTableCol to kLastCol; column 3 holds
// table 0, the asphalt content.
constexpr int kTables = 7;
constexpr int kGroups = kMarshallShownGroups;
constexpr int kLastCol = TFormSimulation::kFirstTableCol + kTables - 1;
// The column of the third table: the mass difference, or the diameter.
constexpr int kThirdRangeCol = TFormSimulation::kFirstTableCol + 3;

// One TMrs, made on first use; loading, saving, resetting and deleting sets all go through this
// same instance.
TMrs& SimFiles()
{
    static TMrs files;
    return files;
}

// A row counts as ticked only when its check-box cell reads exactly "1", as Tick writes it; any
// other text counts as unticked.
bool Ticked(TvaSpread* g, int row)
{
    return g->GetCellText(TFormSimulation::kCheckCol, row) == "1"_L1;
}

// Both from and to are included, so Tick(g, 10, 13, on) writes four rows.
void Tick(TvaSpread* g, int from, int to, bool on)
{
    for (int row = from; row <= to; ++row)
        g->SetCellText(TFormSimulation::kCheckCol, row, on ? u"1"_s : u"0"_s);
}

}  // namespace

TFormSimulation::TFormSimulation(QWidget* owner) : QMainWindow(owner), ui(std::make_unique<Ui::TFormSimulation>())
{
    ui->setupUi(this);
    ComboBox1 = ui->ComboBox1;
    Edit1 = ui->Edit1;
    UpDown1 = ui->UpDown1;
    vaSpread11 = ui->vaSpread11;
    Button1 = ui->Button1;
    UpDown1->SetAssociate(Edit1);

    TvaSpread* g = vaSpread11;
    g->SetMaxCols(kLastCol);
    g->SetMaxRows(kGroups);
    // Indexed by column, so entry 0 is unused and entries 1 to 9 give the tick, the label and the
    // seven tables.
    const double widths[kLastCol + 1] = {0, 3, 9, 7, 14, 13, 19, 12, 13, 13};
    for (int c = 1; c <= kLastCol; ++c)
        g->SetColumnWidth(c, widths[c]);
    // Eight headers for columns 2 to 9; header c - kLabelCol belongs to column c, and FormShow
    // rewrites the header of column 6 by the measuring method.
    const char* headers[] = {"試験番号",     "アス量",       "供試体厚さ係数", "空中質量範囲", "空中質量と表乾質量の差",
                             "空隙率の範囲", "安定度の範囲", "フロー値の範囲"};
    g->SetCellText(kCheckCol, 0, QString());
    for (int c = kLabelCol; c <= kLastCol; ++c)
        g->SetCellText(c, 0, QString::fromUtf8(headers[c - kLabelCol]));
    g->SetCellType(kCheckCol, -1, TvaSpread::CellTypeCheckBox);
    g->SetCellType(kLabelCol, -1, TvaSpread::CellTypeStaticText);
    // Grid row i + 1 stands for group i; row 0 holds the headers.
    for (int i = 0; i < kGroups; ++i) {
        g->SetCellText(kLabelCol, i + 1, SimGroupLabel(i));
        g->SetCellAlignment(kLabelCol, i + 1, Qt::AlignCenter);
        for (int c = kFirstTableCol; c <= kLastCol; ++c)
            g->SetCellAlignment(c, i + 1, Qt::AlignRight | Qt::AlignVCenter);
    }
    ImeOffOnEnter(g, this);
    AcceptEntries(Edit1, EntryForm::WholeNumber);
    // The asphalt content, then the ranges the values are drawn from.
    AcceptEntries(g, [](int col, int) {
        return col < kFirstTableCol    ? EntryForm::Text
               : col == kFirstTableCol ? EntryForm::PlainNumber
                                       : EntryForm::Range;
    });
    // Each table column is limited to the byte size of one stored range field, so typed text fits
    // when StoreSettings copies it.
    for (int c = kFirstTableCol; c <= kLastCol; ++c)
        g->SetCellBytes(c, -1, kFieldBytes<decltype(MrsSimSetteiRecord::RangeTables)>);
    LimitBytes(Edit1, kFieldBytes<decltype(MrsSimSetteiRecord::SpecimenCount)>);
    // The set's name is kept in the settings file and in the mixture.
    ComboBox1->SetMaxLength(kFieldBytes<decltype(MrsSimSetteiRecord::Name)>);

    SetBlockMenu(g, g, ui->Cut1, ui->Copy1, ui->Paste1)->setObjectName("PopupMenu1");
    // Edits, check-box clicks and block selections all recheck whether "実行" may be enabled.
    connect(g, &TvaSpread::Change, this, &TFormSimulation::EnableRun);
    connect(g, &TvaSpread::ButtonClicked, this, &TFormSimulation::EnableRun);
    connect(g, &TvaSpread::BlockSelected, this, &TFormSimulation::EnableRun);

    connect(Edit1, &QLineEdit::textChanged, this, &TFormSimulation::CountChanged);
    // The names are listed anew each time the list drops down, so sets saved or deleted since the
    // last drop-down are shown; no item stays selected.
    connect(ComboBox1, &TComboBox::DropDown, this, [this] {
        QStringList names;
        TMrs::ListSimSettings(names);
        ComboBox1->SetItems(names);
        ComboBox1->setCurrentIndex(-1);
    });
    // Picking a name loads that set into the record and shows it; if the load fails, the error is
    // reported and the window is not refreshed.
    connect(ComboBox1, &TComboBox::Click, this, [this] {
        ReportErrors([&] {
            SimFiles().LoadSimSettings(ComboBox1->Text());
            ShowSettings();
        });
    });
    connect(ui->Button1, &QPushButton::clicked, this, &TFormSimulation::RunSimulation);
    connect(ui->Button3, &QPushButton::clicked, this, &TFormSimulation::RegisterSet);
    connect(ui->Save1, &QAction::triggered, this, &TFormSimulation::RegisterSet);
    connect(ui->New1, &QAction::triggered, this, &TFormSimulation::NewSet);
    connect(ui->Delete1, &QAction::triggered, this, &TFormSimulation::DeleteSet);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormSimulation::TickAll);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormSimulation::UntickAll);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->Close1, &QAction::triggered, this, &QWidget::close);
    FitToScreen(this, {ui->Button3, ui->Button1, ui->BitBtn1});
}

TFormSimulation::~TFormSimulation()
{
    if (FormSimulation == this)
        FormSimulation = nullptr;
}

int TFormSimulation::Mode() const
{
    return FormMrs ? FormMrs->Mode() : 0;
}

void TFormSimulation::showEvent(QShowEvent* event)
{
    // Only shows the program asks for run FormShow; a spontaneous show from the window system,
    // such as restoring from minimized, keeps what is on screen.
    if (!event->spontaneous())
        FormShow();
    QMainWindow::showEvent(event);
}

void TFormSimulation::FormShow()
{
    ClearScreen();
    Button1->setEnabled(false);
    // With the caliper method the third table holds the specimen diameter instead of the mass
    // difference; only its header changes, and the values stay where they are.
    const bool caliper = Gozai && Gozai->Data.Marshall.CaliperMethod != 0;
    vaSpread11->SetCellText(kThirdRangeCol, 0, caliper ? u"供試体直径"_s : u"空中質量と表乾質量の差"_s);
    // A record without a name takes the mixture's name, so the set saved under that name is loaded
    // by default.
    if (MrsSimSettei.Name.IsEmpty() && Gozai)
        MrsSimSettei.Name = Gozai->Data.MixtureName;
    // A failed load is reported, and the window still opens with whatever the record holds.
    ReportErrors([&] { SimFiles().LoadSimSettings(MrsSimSettei.Name.Str()); });
    // The groups of the Marshall window's step.
    for (int i = 0; i < kGroups; ++i)
        MrsSimSettei.GroupFlags[i] = 0;
    // Mode 1 flags only the standard group, mode 2 only the plant standard group, and any other
    // mode groups 0 to 4. StoreSettings later replaces these flags with the grid's ticks.
    switch (Mode()) {
    case 1: MrsSimSettei.GroupFlags[kMarshallStandardGroup] = 1; break;
    case 2: MrsSimSettei.GroupFlags[kMarshallPlantStandardGroup] = 1; break;
    default:
        for (int i = 0; i < 5; ++i)
            MrsSimSettei.GroupFlags[i] = 1;
    }
    ShowSettings();
    EnableRun();
}

void TFormSimulation::ClearScreen()
{
    ComboBox1->SetText(QString());
    UpDown1->SetPosition(3);
    Edit1->setText(u"3"_s);
    // Only the table cells are cleared; ticks and labels stay.
    vaSpread11->ClearRange(kFirstTableCol, 1, kLastCol, kGroups);
}

void TFormSimulation::ShowSettings()
{
    const MrsSimSetteiRecord& s = MrsSimSettei;
    ComboBox1->SetText(s.Name.Str());
    // StrToIntLoose turns the stored count into a number for the up-down; Edit1 then gets the text
    // itself, which CountChanged pulls into range.
    UpDown1->SetPosition(StrToIntLoose(s.SpecimenCount.Str()));
    Edit1->setText(s.SpecimenCount.Str());
    // Rows 6 to 9 keep their ticks; the step decides the others.
    TvaSpread* g = vaSpread11;
    // Mode 1 ticks only row 10 and mode 2 only row 12; any other mode ticks rows 1 to 5. In every
    // mode the rest of rows 1 to 5 and 10 to 13 are unticked.
    switch (Mode()) {
    case 1:
        Tick(g, 1, 5, false);
        Tick(g, 10, 10, true);
        Tick(g, 11, 13, false);
        break;
    case 2:
        Tick(g, 1, 5, false);
        Tick(g, 10, 11, false);
        Tick(g, 12, 12, true);
        Tick(g, 13, 13, false);
        break;
    default: Tick(g, 1, 5, true); Tick(g, 10, 13, false);
    }
    // Table t of group i goes to column kFirstTableCol + t, row i + 1, the same mapping
    // StoreSettings reads back.
    for (int t = 0; t < kTables; ++t)
        for (int i = 0; i < kGroups; ++i)
            g->SetCellText(kFirstTableCol + t, i + 1, s.RangeTables[t][i].Str());
}

void TFormSimulation::StoreSettings()
{
    MrsSimSetteiRecord& s = MrsSimSettei;
    s.Name.Set(ComboBox1->Text());
    s.SpecimenCount.Set(Edit1->text());
    // The group flags follow the grid's ticks only from here on, replacing the flags FormShow set.
    for (int i = 0; i < kGroups; ++i)
        s.GroupFlags[i] = Ticked(vaSpread11, i + 1) ? 1 : 0;
    for (int t = 0; t < kTables; ++t)
        for (int i = 0; i < kGroups; ++i)
            s.RangeTables[t][i].Set(vaSpread11->GetCellText(kFirstTableCol + t, i + 1));
}

void TFormSimulation::EnableRun()
{
    TvaSpread* g = vaSpread11;
    bool any = false;
    bool complete = true;
    // The loop stops at the first ticked row that lacks a value, since one such row disables the
    // button. Example: row 1 ticked, with asphalt content, mass in air, third range and air voids
    // filled, enables it even with stability and flow empty; with no row ticked it stays disabled.
    for (int row = 1; row <= kGroups && complete; ++row) {
        if (!Ticked(g, row))
            continue;
        any = true;
        for (int t : {0, 2, 3, 4})
            if (g->GetCellText(kFirstTableCol + t, row).isEmpty())
                complete = false;
    }
    Button1->setEnabled(any && complete);
}

void TFormSimulation::CountChanged()
{
    // Setting the text below emits textChanged again; this flag keeps that second call from doing
    // anything.
    if (adjustingCount_)
        return;
    // A count below 1 (empty, not a number, negative) or above the five
    // specimens of a group never reaches the generation.
    const int n = StrToIntLoose(Edit1->text());
    // Example: "0", "" or "-2" become "1", "8" becomes "5", and "3" leaves the text as typed.
    const QString fixed = n < 1 ? u"1"_s : n > kMarshallSpecimens ? u"5"_s : QString();
    if (fixed.isEmpty())
        return;
    adjustingCount_ = true;
    Edit1->setText(fixed);
    adjustingCount_ = false;
}

void TFormSimulation::NewSet()
{
    // The record is reset and the screen cleared, but the ticks stay as they are.
    SimFiles().ResetSimSettings();
    ClearScreen();
}

void TFormSimulation::RegisterSet()
{
    const QString name = ComboBox1->Text();
    // Without a name nothing is stored or saved.
    if (name.isEmpty())
        return;
    StoreSettings();
    // The mixture keeps the name of the set registered last.
    if (Gozai)
        Gozai->Data.Marshall.SimSettingsName.Set(name);
    ReportErrors([&] { SimFiles().SaveSimSettings(name); });
}

void TFormSimulation::DeleteSet()
{
    const QString name = ComboBox1->Text();
    if (!name.isEmpty())
        SimFiles().DeleteSimSettings(name);
}

void TFormSimulation::RunSimulation()
{
    // The window is stored first, so the saved set and the run both use what is on screen.
    StoreSettings();
    ReportErrors([&] {
        const QString name = ComboBox1->Text();
        if (!name.isEmpty()) {
            // A set that cannot be saved stops the run before the Marshall data is touched.
            if (!SimFiles().SaveSimSettings(name))
                return;
            if (Gozai)
                Gozai->Data.Marshall.SimSettingsName = MrsSimSettei.Name;
        }
        // StoreSettings copied the combo box text into the record, so an empty name always ends
        // here; a run also needs both the Marshall window and the mixture.
        if (MrsSimSettei.Name.IsEmpty() || !FormMrs || !Gozai)
            return;
        // The Marshall window's edits go into the data before specimens are generated from it.
        FormMrs->StoreData();
        FormMrs->ReadHeaderNumbers();
        // The returned lines tell what the generation could not meet; they are shown together once
        // the Marshall window is updated.
        const QStringList unmet = GenerateSimSpecimens(Gozai->Data, MrsSimSettei, FormMrs->B);
        MarshallRecord& m = Gozai->Data.Marshall;
        // Only flagged groups get table 0, their asphalt content, written into the Marshall
        // record.
        for (int i = 0; i < kGroups; ++i)
            if (MrsSimSettei.GroupFlags[i] == 1)
                m.Groups[i].AsphaltContent.Set(MrsSimSettei.RangeTables[0][i].Str());
        FormMrs->ShowSpecimens();
        FormMrs->CalculateMarshallTest();
        FormMrs->ShowData();
        if (!unmet.isEmpty())
            ShowWarning(unmet.join(u'\n'));
    });
}

void TFormSimulation::TickAll()
{
    TvaSpread* g = vaSpread11;
    switch (Mode()) {
    // Mode 0 ticks the tested groups that have an asphalt content; rows without one keep whatever
    // tick they had.
    case 0:
        for (int row = 1; row <= kMarshallTestedGroups; ++row)
            if (!g->GetCellText(kFirstTableCol, row).isEmpty())
                Tick(g, row, row, true);
        Tick(g, 10, 13, false);
        break;
    case 1:
        // Mode 1 ticks rows 10 and 11, and mode 2 rows 12 and 13; all other rows are unticked.
        Tick(g, 1, 9, false);
        Tick(g, 10, 11, true);
        Tick(g, 12, 13, false);
        break;
    case 2:
        Tick(g, 1, 11, false);
        Tick(g, 12, 13, true);
        break;
    // Any other mode changes nothing and leaves the button as it is.
    default: return;
    }
    // The ticks changed, so what "実行" needs changed with them.
    EnableRun();
}

void TFormSimulation::UntickAll()
{
    // With no row ticked, EnableRun always disables "実行".
    Tick(vaSpread11, 1, kGroups, false);
    EnableRun();
}
