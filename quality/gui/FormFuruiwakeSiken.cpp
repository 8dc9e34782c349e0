/*
 * The sieve-analysis test window. It edits one TFuruiwakeSiken held in record_, published through
 * FuruiwakeSikenObj so helper dialogs read the same record. ScreenToRecord and RecordToScreen copy
 * between the widgets and the record. Each recalculation snapshots the grid into a FuruiwakeGrid,
 * computes it with the free Recalc functions, writes it back and redraws the curve. Most commands
 * go through ReportErrors, often via the local run helper, so failures surface as messages inside
 * the slot. Printing runs the print-settings dialog, whose callbacks draw the page kind chosen by
 * PrintReport, PrintList or PrintToPdf.
 */
#include "quality/gui/FormFuruiwakeSiken.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QUrl>

#include "data/Koji.h"
#include "data/gui/FormRyudoKikaku.h"
#include "data/gui/frmEditKoji.h"
#include "data/gui/frmEditKosyu.h"
#include "data/gui/frmEditSimei.h"
#include "foundation/Conv.h"
#include "foundation/gui/FitToScreen.h"
#include "foundation/gui/FormPreview.h"
#include "foundation/gui/FormPrintSet.h"
#include "foundation/gui/FormSelect.h"
#include "foundation/gui/PrevX.h"
#include "foundation/gui/TestPrintSetup.h"
#include "foundation/gui/frmSetDataPath.h"
#include "platform/MessageDlg.h"
#include "platform/Printer.h"
#include "platform/ReportErrors.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/UpDown.h"
#include "platform/gui/VaSpread.h"
#include "quality/FuruiwakeSiken.h"
#include "quality/HinExport.h"
#include "quality/HinkanPrint.h"
#include "quality/gui/FormDateSelect.h"
#include "quality/gui/FormFuruiwakeSikenSim.h"
#include "quality/gui/FormKijiEdit.h"
#include "quality/gui/FormPrintRange.h"
#include "quality/gui/FormReadDataForm.h"
#include "quality/gui/FormSelectData.h"
#include "quality/gui/FormSelectTree.h"
#include "quality/gui/FuruiwakeChart.h"
#include "quality/gui/fSelectDate.h"
#include "ui_FormFuruiwakeSiken.h"

// Set elsewhere; the destructor only clears it when it still points at this window.
TFormFuruiwakeSiken* FormFuruiwakeSiken = nullptr;

namespace {

constexpr int kFirst = FuruiwakeGrid::kFirstSieveRow;
constexpr int kPan = FuruiwakeGrid::kPanRow;

// Keeps a window from repainting while a command rewrites it.
class UpdatesOff {
public:
    // The previous state is kept so nested guards (ChooseDataName into RecordToScreen into
    // ShowStandard) each restore what they found, and only the outermost turns painting back on.
    explicit UpdatesOff(QWidget* w) : w_(w), was_(w->updatesEnabled()) { w_->setUpdatesEnabled(false); }
    ~UpdatesOff() { w_->setUpdatesEnabled(was_); }

private:
    QWidget* w_;
    bool was_;
};

// The list dialog "ファイルの選択" under another caption; the chosen line, or
// a null text when none was chosen.
QString ChooseLine(QWidget* parent, const QString& caption, const QStringList& lines)
{
    TFormSelect dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.ListBox1->addItems(lines);
    // Result 1 is the list dialog's choose answer; any other result, or no current line, counts as
    // nothing chosen.
    if (dialog.exec() != 1 || !dialog.ListBox1->currentItem())
        return QString();
    const QString line = dialog.ListBox1->currentItem()->text();
    // A chosen line is never returned null, so callers' isNull() test means only "nothing chosen",
    // even for a line whose text is empty.
    return line.isNull() ? QStringLiteral("") : line;
}

QString CodeOf(const QString& line)
{
    // Lines in the project lists read code + ":" + name, so the part before ":" is the project
    // code the data layer is called with.
    return TextBefore(line, QStringLiteral(":"));
}

}  // namespace

TFormFuruiwakeSiken::TFormFuruiwakeSiken(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormFuruiwakeSiken>())
{
    ui->setupUi(this);
    ComboBox3 = ui->ComboBox3;
    Edit1 = ui->Edit1;
    ComboBox5 = ui->ComboBox5;
    ComboBox4 = ui->ComboBox4;
    ComboBox1 = ui->ComboBox1;
    Edit13 = ui->Edit13;
    Edit9 = ui->Edit9;
    Edit12 = ui->Edit12;
    Edit10 = ui->Edit10;
    Edit11 = ui->Edit11;
    vaSpread11 = ui->vaSpread11;
    ListBox1 = ui->ListBox1;
    Memo1 = ui->Memo1;
    CheckBox1 = ui->CheckBox1;
    CheckBox2 = ui->CheckBox2;
    RadioButton1 = ui->RadioButton1;
    RadioButton2 = ui->RadioButton2;
    RadioButton3 = ui->RadioButton3;
    BitBtn4 = ui->BitBtn4;
    BitBtn5 = ui->BitBtn5;
    BitBtn6 = ui->BitBtn6;
    ui->TextOut1->setVisible(false);
    ui->UpDown1->SetAssociate(Edit10);
    ui->UpDown2->SetAssociate(Edit11);
    ComboBox5->SetSorted(false);
    ComboBox4->SetSorted(true);
    SetupGrid();

    // The test's table and its project links' table: one question for both.
    const TableOffer offer({TKojiInfo::Offered(), TFuruiwakeSiken::Offered()});
    record_ = std::make_unique<TFuruiwakeSiken>();
    // Publishing the record lets TFormDateSelect and other helpers reach it; they temporarily
    // reload it, so they work on this window's live data.
    FuruiwakeSikenObj = record_.get();
    // Parented to this window so Qt deletes it with the window; BitBtn4 only shows and hides it.
    sim_ = new TFormFuruiwakeSikenSim(this);

    // The alias folder must be there before the tables are looked for.
    const QString alias = GetAliasPath();
    // mkpath also succeeds when the folder already exists. A failure throws out of the constructor
    // before any table creation is tried.
    if (!QDir().mkpath(alias))
        throw EInOutError("Cannot create " + alias + QStringLiteral("を作成出来ませんでした"));
    TFuruiwakeSiken::CreateTable();
    UnitRyudoKikaku::TRyudoKikaku::CreateTable();
    // The standard and record are emptied before ClearScreen, which then loads the default
    // standard "[0]標準" into the record.
    record_->Kikaku.Clear();
    record_->Clear();
    ClearScreen();

    // Turns a member-function pointer into a slot that runs it under ReportErrors, so each
    // connected command reports its own errors.
    auto run = [this](auto method) { return [this, method] { ReportErrors([this, method] { (this->*method)(); }); }; };
    connect(ui->New1, &QAction::triggered, this, [this] {
        record_->Clear();
        ClearScreen();
    });
    connect(ui->Open1, &QAction::triggered, this, run(&TFormFuruiwakeSiken::OpenData));
    // SaveData and PrintReport wrap their own work in ReportErrors, so they are connected directly
    // instead of through run.
    connect(ui->Save1, &QAction::triggered, this, [this] { SaveData(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { SaveData(); });
    connect(ui->SelDelete1, &QAction::triggered, this, run(&TFormFuruiwakeSiken::SelectDelete));
    connect(ui->Delete1, &QAction::triggered, this, run(&TFormFuruiwakeSiken::DeleteShown));
    connect(ui->Print1, &QAction::triggered, this, [this] { PrintReport(); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] { PrintReport(); });
    connect(ui->ListPrint1, &QAction::triggered, this, run(&TFormFuruiwakeSiken::PrintList));
    connect(ui->BitBtn3, &QPushButton::clicked, this, run(&TFormFuruiwakeSiken::PrintList));
    connect(ui->TextOut1, &QAction::triggered, this, run(&TFormFuruiwakeSiken::ExportText));
    // Exit returns 6, while reject() returns 2, keeping the menu exit distinguishable from closing
    // the window.
    connect(ui->Exit1, &QAction::triggered, this, [this] { done(6); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { done(6); });
    connect(ui->Cut1, &QAction::triggered, this, [this] { BlockCommand(0); });
    connect(ui->Copy1, &QAction::triggered, this, [this] { BlockCommand(1); });
    connect(ui->Paste1, &QAction::triggered, this, [this] { BlockCommand(2); });
    connect(ui->Clear1, &QAction::triggered, this, [this] { BlockCommand(0); });
    auto* popup = new QMenu(this);
    popup->addAction(ui->PopCut1);
    popup->addAction(ui->PopCopy1);
    popup->addAction(ui->PopPaste1);
    popup->addAction(ui->PopClear1);
    // The grid's context menu shares the edit commands. BlockCommand codes are 0 cut, 1 copy and
    // anything else paste.
    vaSpread11->SetPopupMenu(popup);
    connect(ui->PopCut1, &QAction::triggered, this, [this] { BlockCommand(0); });
    connect(ui->PopCopy1, &QAction::triggered, this, [this] { BlockCommand(1); });
    connect(ui->PopPaste1, &QAction::triggered, this, [this] { BlockCommand(2); });
    connect(ui->PopClear1, &QAction::triggered, this, [this] { BlockCommand(0); });
    connect(ui->Simei1, &QAction::triggered, this, [this] { TfrmEditSimei(this).exec(); });
    connect(ui->Koji1, &QAction::triggered, this, [this] { TfrmEditKoji(this).exec(); });
    connect(ui->BitBtn13, &QPushButton::clicked, this, [this] { TfrmEditKoji(this).exec(); });
    connect(ui->Kosyu1, &QAction::triggered, this, [this] { TfrmEditKosyu(this).exec(); });
    connect(ui->Ryudo1, &QAction::triggered, this, run(&TFormFuruiwakeSiken::RegisterStandard));
    connect(ui->BitBtn1, &QPushButton::clicked, this, run(&TFormFuruiwakeSiken::RegisterStandard));
    connect(ui->Env1, &QAction::triggered, this, [this] {
        TfrmSetDataPath dialog(this);
        // After the data-path dialog answers 1, the test, tester and standard tables are created
        // again through their CreateTable calls.
        if (dialog.exec() == 1)
            ReportErrors([] {
                TFuruiwakeSiken::CreateTable();
                TSimei::CreateTable();
                UnitRyudoKikaku::TRyudoKikaku::CreateTable();
            });
    });
    connect(ui->Help1, &QAction::triggered, this, [] {
        QDesktopServices::openUrl(
            QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("HELP/フルイ分け試験ヘルプ.html"))));
    });

    // Each drop-down list is rebuilt from the database whenever it opens, so names saved since the
    // last opening appear.
    connect(ComboBox3, &TComboBox::DropDown, this, [this] {
        ReportErrors([this] {
            QStringList names;
            TFuruiwakeSiken::ListDataNames(names);
            ComboBox3->SetItems(names);
        });
    });
    connect(ComboBox3, &TComboBox::Click, this, run(&TFormFuruiwakeSiken::ChooseDataName));
    connect(ComboBox5, &TComboBox::DropDown, this, [this] {
        ReportErrors([this] {
            QStringList dates;
            TFuruiwakeSiken::ListDates(dates, ComboBox3->Text());
            ComboBox5->SetItems(dates);
        });
    });
    // ChooseDate is not wrapped because it swallows its own AppError.
    connect(ComboBox5, &TComboBox::Click, this, [this] { ChooseDate(); });
    connect(ComboBox4, &TComboBox::DropDown, this, [this] {
        // The popup is widened to at least 300 pixels so long standard names fit.
        ComboBox4->view()->setMinimumWidth(300);
        ReportErrors([this] {
            QStringList names;
            UnitRyudoKikaku::TRyudoKikaku::ListNames(names);
            ComboBox4->SetItems(names);
        });
    });
    connect(ComboBox4, &TComboBox::Click, this, run(&TFormFuruiwakeSiken::ChooseStandard));
    connect(ComboBox1, &TComboBox::DropDown, this, [this] {
        ReportErrors([this] {
            QStringList names;
            TSimei::ListNames(names);
            ComboBox1->SetItems(names);
        });
    });
    connect(ui->BitBtn12, &QPushButton::clicked, this, run(&TFormFuruiwakeSiken::StoredDates));
    connect(ui->SpeedButton1, &QToolButton::clicked, this, [this] { PickDate(); });
    connect(ui->BitBtn7, &QPushButton::clicked, this, run(&TFormFuruiwakeSiken::TakeMixData));
    connect(ui->BitBtn8, &QPushButton::clicked, this, run(&TFormFuruiwakeSiken::RecalcButton));
    connect(ui->BitBtn10, &QPushButton::clicked, this, run(&TFormFuruiwakeSiken::LinkProject));
    connect(ui->BitBtn11, &QPushButton::clicked, this, run(&TFormFuruiwakeSiken::UnlinkProject));
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, run(&TFormFuruiwakeSiken::OpenProjectTests));
    connect(ui->BitBtn9, &QPushButton::clicked, this, [this] { EditNotes(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { sim_->show(); });
    connect(ui->BitBtn14, &QPushButton::clicked, this, [this] { ReportErrors([this] { record_->MakeTestData(); }); });
    // Change carries the edited column, which decides what GridCommitted recalculates from.
    connect(vaSpread11, &TvaSpread::Change, this,
            [this](int col, int) { ReportErrors([this, col] { GridCommitted(col); }); });
    // Enter commits the active column too, so pressing Enter recalculates even without moving off
    // the cell.
    connect(vaSpread11, &TvaSpread::KeyPress, this, [this](QChar& key) {
        if (key == QChar('\r'))
            ReportErrors([this] { GridCommitted(vaSpread11->ActiveCol()); });
    });
    // The digit settings in Edit10 and Edit11 are written to the registry on every change.
    // ClearScreen and RecordToScreen read them back.
    connect(Edit10, &QLineEdit::textChanged, this, [this] { WriteRegString("hin_furuiketa_g", QString::number(W())); });
    connect(Edit11, &QLineEdit::textChanged, this,
            [this] { WriteRegString("hin_furuiketa_per", QString::number(P())); });
    connect(CheckBox1, &QCheckBox::clicked, this,
            [](bool on) { WriteRegString("hin_kojimeiprn", on ? "true" : "false"); });
    connect(CheckBox2, &QCheckBox::clicked, this,
            [](bool on) { WriteRegString("hin_soryurituprn", on ? "true" : "false"); });
    // On a small screen it scrolls above its buttons.
    FitToScreen(this, {ui->BitBtn4, ui->BitBtn9, ui->BitBtn3, ui->BitBtn2, ui->BitBtn5, ui->BitBtn6});
}

TFormFuruiwakeSiken::~TFormFuruiwakeSiken()
{
    // Only unpublishes the record if no other window has replaced the pointer.
    if (FuruiwakeSikenObj == record_.get())
        FuruiwakeSikenObj = nullptr;
    if (FormFuruiwakeSiken == this)
        FormFuruiwakeSiken = nullptr;
}

// Grid layout: column 1 holds sieve sizes, columns 2–5 sample NO.1 (retained, cumulative, passing,
// percent), 6–9 sample NO.2, 10 the average and 11 the standard range. Rows 1–2 are headers and
// data starts at kFirst.
void TFormFuruiwakeSiken::SetupGrid()
{
    TvaSpread* g = vaSpread11;
    g->SetColumnWidth(1, 7);
    for (int c = 2; c <= 10; ++c)
        g->SetColumnWidth(c, 6.2);
    g->SetColumnWidth(11, 8.5);
    // Labels, headers, the sum row and the fineness-modulus row are static text, so only the
    // sample cells take typing.
    g->SetCellType(1, -1, TvaSpread::CellTypeStaticText);
    g->SetCellType(11, -1, TvaSpread::CellTypeStaticText);
    g->SetCellType(-1, 1, TvaSpread::CellTypeStaticText);
    g->SetCellType(-1, 2, TvaSpread::CellTypeStaticText);
    g->SetCellType(-1, FuruiwakeGrid::kSumRow, TvaSpread::CellTypeStaticText);
    g->SetCellType(-1, FuruiwakeGrid::kFinenessRow, TvaSpread::CellTypeStaticText);
    const QStringList row1 = {
        QStringLiteral("ﾌﾙｲの"),   "NO.1", "", "", "", "NO.2", "", "", "", QStringLiteral("平均値"),
        QStringLiteral("粒度規格")};
    const QStringList row2 = {QStringLiteral("寸法(㎜)"),
                              QStringLiteral("残留(g)"),
                              QStringLiteral("加積(g)"),
                              QStringLiteral("通過(g)"),
                              QStringLiteral("百分率\r\n(%)"),
                              QStringLiteral("残留(g)"),
                              QStringLiteral("加積(g)"),
                              QStringLiteral("通過(g)"),
                              QStringLiteral("百分率\r\n(%)"),
                              "(%)",
                              "(%)"};
    for (int c = 1; c <= 11; ++c) {
        g->SetCellText(c, 1, row1[c - 1]);
        g->SetCellText(c, 2, row2[c - 1]);
    }
    // These QTableView spans merge the top header over each sample's four columns, so "NO.1" and
    // "NO.2" head their groups.
    g->setSpan(0, 1, 1, 4);
    g->setSpan(0, 5, 1, 4);
    for (int r = 1; r <= 2; ++r)
        g->SetCellAlignment(-1, r, Qt::AlignCenter);
    for (int r = kFirst; r <= FuruiwakeGrid::kFinenessRow; ++r) {
        g->SetCellAlignment(-1, r, Qt::AlignRight | Qt::AlignVCenter);
        // Standard ranges in column 11 are centred while the numbers are right-aligned.
        g->SetCellAlignment(11, r, Qt::AlignCenter);
    }
    g->SetCellText(1, FuruiwakeGrid::kSumRow, QStringLiteral("計"));
    g->SetCellText(1, FuruiwakeGrid::kFinenessRow, QStringLiteral("粗粒率"));
    for (int r = 1; r <= g->MaxRows(); ++r)
        g->SetRowHeight(r, 20);
    // Header row 2 is taller and word-wrapped because its percent headings contain a line break.
    g->SetRowHeight(2, 34);
    g->SetCellWordWrap(-1, 2, true);
}

int TFormFuruiwakeSiken::W() const
{
    return StrToIntSafe(Edit10->text());
}

int TFormFuruiwakeSiken::P() const
{
    return StrToIntSafe(Edit11->text());
}

FuruiwakeGrid TFormFuruiwakeSiken::ReadGrid() const
{
    // A full snapshot, including hidden flags, the two total weights and both digit settings, lets
    // the free Recalc functions work without touching the widget.
    FuruiwakeGrid g;
    for (int c = 1; c <= FuruiwakeGrid::kCols; ++c)
        for (int r = 1; r <= FuruiwakeGrid::kRows; ++r)
            g.cells[c][r] = vaSpread11->GetCellText(c, r);
    for (int r = 1; r <= FuruiwakeGrid::kRows; ++r)
        g.hidden[r] = vaSpread11->RowHidden(r);
    g.total = {Edit9->text(), Edit12->text()};
    g.W = W();
    g.P = P();
    return g;
}

void TFormFuruiwakeSiken::WriteGrid(const FuruiwakeGrid& g)
{
    // Only columns 2–10 from kFirst down are written back, and only cells whose text differs.
    // Sieve labels and standard ranges are never touched here.
    for (int c = 2; c <= 10; ++c)
        for (int r = kFirst; r <= FuruiwakeGrid::kRows; ++r)
            if (vaSpread11->GetCellText(c, r) != g.cells[c][r])
                vaSpread11->SetCellText(c, r, g.cells[c][r]);
    Edit9->setText(g.total[0]);
    Edit12->setText(g.total[1]);
}

void TFormFuruiwakeSiken::ClearScreen()
{
    // The digit edits come from the registry, not the record, so both clearing and loading keep
    // the user's last digit settings.
    Edit10->setText(QString::number(StrToIntSafe(ReadRegString("hin_furuiketa_g"))));
    Edit11->setText(QString::number(StrToIntSafe(ReadRegString("hin_furuiketa_per"))));
    Edit1->clear();
    ui->Edit4->clear();
    ui->Edit5->clear();
    Memo1->clear();
    Edit9->clear();
    Edit12->clear();
    Edit13->clear();
    ComboBox1->SetText({});
    ComboBox3->SetText({});
    ComboBox4->SetText({});
    ComboBox5->SetText({});
    ListBox1->clear();
    // Clearing starts at column 2, so the sieve labels in column 1 stay.
    vaSpread11->ClearRange(2, kFirst, vaSpread11->MaxCols(), vaSpread11->MaxRows());
    record_->Kikaku.LoadByName(QStringLiteral("[0]標準"));
    // An ID of 0 means no standard of that name was found; the combo box and the grid's standard
    // are then left empty.
    if (record_->Kikaku.ID != 0) {
        ComboBox4->SetText(record_->Kikaku.Name());
        ShowStandard();
    }
}

void TFormFuruiwakeSiken::RecordToScreen()
{
    const TFuruiwakeSiken& r = *record_;
    Edit10->setText(QString::number(StrToIntSafe(ReadRegString("hin_furuiketa_g"))));
    Edit11->setText(QString::number(StrToIntSafe(ReadRegString("hin_furuiketa_per"))));
    ComboBox3->SetText(r.DataName);
    Edit1->setText(r.PrintName);
    ComboBox5->SetText(DateToStr(r.Hiduke));
    ComboBox4->SetText(r.Kikaku.Name());
    ComboBox1->SetText(r.Simei.Name);
    ui->Edit4->setText(r.Situon);
    ui->Edit5->setText(r.Situdo);
    Edit13->setText(r.Tenkou);
    Memo1->setPlainText(TFuruiwakeSiken::RemarksLines(r.Kousatu1).join('\n'));
    Edit9->setText(r.ZenJyuryo1);
    Edit12->setText(r.ZenJyuryo2);
    // The sieve rows through the pan row are emptied first, so values of a previous record cannot
    // survive in rows this one leaves blank.
    vaSpread11->ClearRange(1, kFirst, 11, kPan);
    // Only retained weights of both samples and the average percent are stored. RecalcFromRetained
    // below rebuilds cumulative, passing and percent columns from them.
    for (int i = 0; i < TFuruiwakeSiken::kRows; ++i) {
        vaSpread11->SetCellText(2, kFirst + i, r.Zan_g1[i]);
        vaSpread11->SetCellText(6, kFirst + i, r.Zan_g2[i]);
        vaSpread11->SetCellText(10, kFirst + i, r.Tuka_per[i]);
    }
    ShowStandard();
    RecalcFromRetained();
}

void TFormFuruiwakeSiken::ShowStandard()
{
    UpdatesOff off(this);
    TFuruiwakeSiken& r = *record_;
    // The record's standard ID follows whichever standard is loaded into Kikaku whenever it is
    // shown.
    r.RyudoID = r.Kikaku.ID;
    for (int i = 0; i < 18; ++i) {
        const int row = kFirst + i;
        const QString range = r.Kikaku.Range(i);
        vaSpread11->SetCellText(11, row, range);
        vaSpread11->SetCellText(1, row, UnitRyudoKikaku::SieveLabel(i + 1));
        // A sieve with no range in the standard has its row emptied and hidden, so ScreenToRecord
        // saves empty text for it.
        if (range.isEmpty()) {
            vaSpread11->ClearRange(1, row, 11, row);
            vaSpread11->SetCellText(1, row, QString());
            vaSpread11->SetCellText(11, row, QString());
        }
        vaSpread11->SetRowHidden(row, range.isEmpty());
    }
    // The pan row is always shown, whatever the standard.
    vaSpread11->SetRowHidden(kPan, false);
    vaSpread11->SetCellText(1, kPan, QStringLiteral("受皿"));
    DrawGradingCurve();
}

void TFormFuruiwakeSiken::ScreenToRecord()
{
    TFuruiwakeSiken& r = *record_;
    r.DataName = ComboBox3->Text();
    r.PrintName = Edit1->text();
    TDateTime date = 0;
    // A date that does not parse is stored as 0 rather than rejected.
    r.Hiduke = TryStrToDate(ComboBox5->Text(), date) ? date : 0;
    r.Kikaku.LoadByName(ComboBox4->Text());
    r.RyudoID = r.Kikaku.ID;
    // The name is set again, cut to 32 characters, after loading by the full text.
    r.Kikaku.SetName(ComboBox4->Text().left(32));
    r.Simei.Load(ComboBox1->Text());
    r.Situon = ui->Edit4->text();
    r.Situdo = ui->Edit5->text();
    r.Tenkou = Edit13->text();
    const QString memo = Memo1->toPlainText();
    // An empty memo is stored as a null text instead of a joined empty list; RemarksLines in
    // RecordToScreen splits it back into lines.
    r.Kousatu1 = memo.isEmpty() ? QString() : TFuruiwakeSiken::JoinRemarks(memo.split('\n'));
    r.Checked1 = r.Checked2 = false;
    r.ZenJyuryo1 = Edit9->text();
    r.ZenJyuryo2 = Edit12->text();
    for (int i = 0; i < TFuruiwakeSiken::kRows; ++i) {
        const int row = kFirst + i;
        const bool hidden = vaSpread11->RowHidden(row);
        // Hidden rows are saved empty even if their cells still hold text.
        r.Zan_g1[i] = hidden ? QString() : vaSpread11->GetCellText(2, row);
        r.Zan_g2[i] = hidden ? QString() : vaSpread11->GetCellText(6, row);
        r.Tuka_per[i] = hidden ? QString() : vaSpread11->GetCellText(10, row);
    }
}

void TFormFuruiwakeSiken::DrawGradingCurve()
{
    std::array<QString, 19> ranges;
    for (int i = 0; i < 19; ++i)
        ranges[i] = record_->Kikaku.Range(i);
    // The current curve is drawn dotted, against ranges for 19 positions, from record_->Tuka_per,
    // so the record must be updated before drawing.
    ShowFuruiwakeChart(ui->Image1, ranges, psDot, {record_->Tuka_per});
}

void TFormFuruiwakeSiken::RefreshProjectList()
{
    QStringList lines;
    // Projects linked to the shown name and date; the first is selected so report printing has a
    // default project.
    TFuruiwakeSiken::ListProjects(lines, ComboBox3->Text(), StrToDateTimeLoose(ComboBox5->Text()));
    ListBox1->clear();
    ListBox1->addItems(lines);
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

void TFormFuruiwakeSiken::RecalcFromRetained()
{
    // The :: on the next line reaches the free function rather than this member of the same name.
    // It is also handed record_->Tuka_per, the array the chart draws. The three methods below
    // follow the same pattern.
    FuruiwakeGrid g = ReadGrid();
    ::RecalcFromRetained(g, record_->Tuka_per);
    WriteGrid(g);
    DrawGradingCurve();
}

void TFormFuruiwakeSiken::RecalcFromCumulative()
{
    FuruiwakeGrid g = ReadGrid();
    ::RecalcFromCumulative(g, record_->Tuka_per);
    WriteGrid(g);
    DrawGradingCurve();
}

void TFormFuruiwakeSiken::RecalcFromPassing()
{
    FuruiwakeGrid g = ReadGrid();
    ::RecalcFromPassing(g, record_->Tuka_per);
    WriteGrid(g);
    DrawGradingCurve();
}

void TFormFuruiwakeSiken::RecalcFromPercent()
{
    FuruiwakeGrid g = ReadGrid();
    ::RecalcFromPercent(g);
    WriteGrid(g);
    DrawGradingCurve();
}

void TFormFuruiwakeSiken::GridCommitted(int col)
{
    // The record is synced before the recalculation and again after it, so it holds the values the
    // recalculation wrote, not those typed before it.
    ScreenToRecord();
    // The edited column picks the source. For example, a commit in column 7 (NO.2 cumulative)
    // recalculates from cumulative, column 8 from passing, and columns 2, 6 and 10 from retained.
    if (col == 3 || col == 7)
        RecalcFromCumulative();
    else if (col == 4 || col == 8)
        RecalcFromPassing();
    else if (col == 5 || col == 9) {
        // Percent cells drive a recalculation only in simulation mode; otherwise the edit is just
        // stored.
        if (SimulationEnabled())
            RecalcFromPercent();
    } else
        RecalcFromRetained();
    ScreenToRecord();
    DrawGradingCurve();
}

void TFormFuruiwakeSiken::RecalcButton()
{
    UpdatesOff off(this);
    ScreenToRecord();
    if (RadioButton1->isChecked())
        RecalcFromRetained();
    else if (RadioButton2->isChecked())
        RecalcFromCumulative();
    else if (RadioButton3->isChecked() && RadioButton3->isVisible())
        RecalcFromPercent();
    ScreenToRecord();
    DrawGradingCurve();
}

void TFormFuruiwakeSiken::BlockCommand(int action)
{
    // What they change is taken in as typing is (the grid's Change).
    switch (action) {
    case 0: vaSpread11->CutBlock(); break;
    case 1: vaSpread11->CopyBlock(); break;
    default: vaSpread11->PasteBlock(); break;
    }
}

void TFormFuruiwakeSiken::SaveData()
{
    // busy_ keeps a second save from starting while one runs, and the button is disabled for the
    // same span.
    if (busy_)
        return;
    busy_ = true;
    BitBtn5->setEnabled(false);
    ReportErrors([this] {
        TDateTime date = 0;
        if (!TryStrToDate(ComboBox5->Text(), date))
            date = 0;
        // Koji and Kosyu are emptied before Save, the opposite of LinkProject, which loads the
        // chosen project before its Save.
        record_->KojiInfo.Koji.Load(QString());
        record_->KojiInfo.Kosyu.Load(QString());
        ScreenToRecord();
        record_->Save(ComboBox3->Text(), date);
        // After Save has given the record its Id, every project in the list is linked to it, and
        // AddIfMissing skips existing links.
        for (int i = 0; i < ListBox1->count(); ++i) {
            record_->KojiInfo.Koji.Load(CodeOf(ListBox1->item(i)->text()));
            record_->KojiInfo.KubunID = TFuruiwakeSiken::kKubun;
            record_->KojiInfo.SikenID = record_->Id;
            record_->KojiInfo.AddIfMissing();
        }
        RefreshProjectList();
        WriteRegString("hin_furuiketa_g", QString::number(W()));
        WriteRegString("hin_furuiketa_per", QString::number(P()));
    });
    BitBtn5->setEnabled(true);
    busy_ = false;
}

void TFormFuruiwakeSiken::LoadAndShow(const QString& name, TDateTime date)
{
    // RecordToScreen already recalculates from retained weights; the second recalculation runs
    // after the project list is refreshed.
    record_->LoadByNameDate(name, date);
    RecordToScreen();
    RefreshProjectList();
    RecalcFromRetained();
}

void TFormFuruiwakeSiken::OpenData()
{
    TFormReadDataForm dialog(this);
    dialog.AddItems(TFuruiwakeSiken::ListNameDates());
    if (dialog.exec() != 1 || dialog.SelectedItems().isEmpty())
        return;
    // With several items selected, only the first opens.
    const auto [name, date] = dialog.SelectedItems().first();
    LoadAndShow(name, StrToDateTimeLoose(date));
}

void TFormFuruiwakeSiken::SelectDelete()
{
    TFormReadDataForm dialog(this);
    dialog.setWindowTitle(QStringLiteral("削除する日付を選択してください"));
    dialog.SetMultiSelect(true);
    dialog.AddItems(TFuruiwakeSiken::ListNameDates());
    if (dialog.exec() != 1 || dialog.SelectedItems().isEmpty() || !ConfirmDelete())
        return;
    // Each selected name and date is deleted after one confirmation; the screen keeps showing
    // whatever it showed.
    for (const auto& [name, date] : dialog.SelectedItems())
        record_->Delete(name, StrToDateTimeLoose(date));
}

void TFormFuruiwakeSiken::DeleteShown()
{
    if (!ConfirmDelete(QStringLiteral("削除してよろしいですか？")))
        return;
    record_->Delete(ComboBox3->Text(), StrToDateTimeLoose(ComboBox5->Text()));
}

void TFormFuruiwakeSiken::ChooseDataName()
{
    UpdatesOff off(this);
    // Picking a data name shows its latest stored test.
    record_->LoadLatest(ComboBox3->Text());
    RecordToScreen();
    RefreshProjectList();
    RecalcFromRetained();
}

void TFormFuruiwakeSiken::ChooseDate()
{
    // A date that does not convert just leaves the screen as it is.
    try {
        TDateTime date = 0;
        if (!TryStrToDate(ComboBox5->Text(), date))
            return;
        LoadAndShow(ComboBox3->Text(), date);
    } catch (const AppError&) {
    }
}

void TFormFuruiwakeSiken::ChooseStandard()
{
    record_->Kikaku.LoadByName(ComboBox4->Text());
    // Changing the standard erases the grid from the sieve labels to the standard column over
    // every sieve row and the pan, typed weights included. ShowStandard then refills labels and
    // ranges.
    vaSpread11->ClearRange(1, kFirst, 11, kPan);
    ShowStandard();
}

void TFormFuruiwakeSiken::StoredDates()
{
    QStringList dates;
    TFuruiwakeSiken::ListDates(dates, ComboBox3->Text());
    const QString line = ChooseLine(this, QStringLiteral("ファイルの選択"), dates);
    if (line.isNull())
        return;
    // Loads the date picked from the list for the current data name. Unlike LoadAndShow, there is
    // no further recalculation after the project list is refreshed.
    record_->LoadByNameDate(ComboBox3->Text(), StrToDateTimeLoose(line));
    RecordToScreen();
    RefreshProjectList();
}

void TFormFuruiwakeSiken::PickDate()
{
    PickDateInto(this, ComboBox5);
}

void TFormFuruiwakeSiken::TakeMixData()
{
    TFormSelectData dialog(this);
    dialog.setWindowTitle(QStringLiteral("材料データの読み込み"));
    // Only the fine-aggregate material data can be taken, so the other material tabs are hidden.
    for (SelectDataKind k : {SelectDataKind::Asphalt, SelectDataKind::Modifier, SelectDataKind::RecyclingAdditive})
        dialog.SetTabVisible(k, false);
    dialog.SetActiveKind(SelectDataKind::FineAggregate);
    if (dialog.exec() != 1)
        return;
    // The screen and record are reset first. ShowStandard runs once for the cleared state and
    // again once the material's standard is loaded.
    ClearScreen();
    record_->Clear();
    ShowStandard();
    Edit1->setText(dialog.PrintName);
    ComboBox3->SetText(dialog.Name);
    ComboBox5->SetText(dialog.DateText);
    record_->Kikaku.LoadByName(dialog.StandardName);
    // A material whose standard name is unknown falls back to the default "[0]標準".
    if (record_->Kikaku.ID == 0)
        record_->Kikaku.LoadByName(QStringLiteral("[0]標準"));
    ComboBox4->SetText(record_->Kikaku.Name());
    ShowStandard();
    for (int i = 0; i < 19; ++i) {
        if (record_->Kikaku.Range(i).isEmpty())
            continue;
        // The material's percentages fill both samples' percent columns and the average column,
        // but only in rows the standard uses.
        for (int c : {5, 9, 10})
            vaSpread11->SetCellText(c, kFirst + i, dialog.Percent[i]);
    }
}

void TFormFuruiwakeSiken::LinkProject()
{
    QStringList projects;
    TKoji::ListCodeNames(projects);
    const QString line = ChooseLine(this, QStringLiteral("追加する工事を選んでください"), projects);
    if (line.isNull())
        return;
    // The chosen project is loaded into KojiInfo and the whole screen is saved, which stores the
    // record with that project.
    record_->KojiInfo.Koji.Load(CodeOf(line));
    TDateTime date = 0;
    if (!TryStrToDate(ComboBox5->Text(), date))
        date = 0;
    ScreenToRecord();
    record_->Save(ComboBox3->Text(), date);
    WriteRegString("hin_furuiketa_g", QString::number(W()));
    WriteRegString("hin_furuiketa_per", QString::number(P()));
    RefreshProjectList();
}

void TFormFuruiwakeSiken::UnlinkProject()
{
    QStringList projects;
    TFuruiwakeSiken::ListProjects(projects, ComboBox3->Text(), StrToDateTimeLoose(ComboBox5->Text()));
    const QString line = ChooseLine(this, QStringLiteral("削除する工事を選んでください"), projects);
    if (line.isNull())
        return;
    // The link is removed for the shown name, the chosen project's code and the shown date.
    TFuruiwakeSiken::UnlinkProject(ComboBox3->Text(), CodeOf(line), StrToDateTimeLoose(ComboBox5->Text()));
    RefreshProjectList();
}

void TFormFuruiwakeSiken::OpenProjectTests()
{
    if (!ListBox1->currentItem())
        return;
    TFormSelectTree dialog(this);
    // One tree root per data name with its test dates beneath, for the project selected in the
    // list.
    for (const auto& [name, dates] : TFuruiwakeSiken::ProjectTree(CodeOf(ListBox1->currentItem()->text()))) {
        auto* root = new QTreeWidgetItem(dialog.ttTreeView1, QStringList{name});
        for (const QString& date : dates)
            new QTreeWidgetItem(root, QStringList{date});
        root->setExpanded(true);
    }
    if (dialog.exec() != 1)
        return;
    const QTreeWidgetItem* node = dialog.ttTreeView1->currentItem();
    // A data name chosen instead of one of its dates opens nothing.
    if (!node || !node->parent())
        return;
    LoadAndShow(node->parent()->text(0), StrToDateTimeLoose(node->text(0)));
}

// After a standard is registered in its dialog, that standard becomes the shown one and its ranges
// and hidden rows are applied.
void TFormFuruiwakeSiken::RegisterStandard()
{
    TFormRyudoKikaku dialog(this);
    if (dialog.exec() != 1)
        return;
    ComboBox4->SetText(dialog.GetKikakumei());
    record_->Kikaku.LoadByName(dialog.GetKikakumei());
    ShowStandard();
}

void TFormFuruiwakeSiken::EditNotes()
{
    TFormKijiEdit dialog(this);
    dialog.exec();
}

void TFormFuruiwakeSiken::PrintReport()
{
    // The toPrinter setting is TRUE only for the length of this command and is set back to FALSE
    // afterwards.
    WriteRegString("toPrinter", "TRUE");
    ReportErrors([this] {
        ScreenToRecord();
        TFormPrintRange range(this);
        QStringList projects;
        TFuruiwakeSiken::ListProjects(projects, ComboBox3->Text(), StrToDateTimeLoose(ComboBox5->Text()));
        range.ListBox1->addItems(projects);
        const int selected = ListBox1->currentRow();
        // The print-range list starts on the project selected in the window, when that index
        // exists there.
        if (selected >= 0 && selected < range.ListBox1->count())
            range.ListBox1->setCurrentRow(selected);
        if (range.exec() != QDialog::Accepted)
            return;
        // Maps the range choice to a page kind: choice 0 prints this sheet (kind 0), 1 gives kind
        // 3 (all sheets, no project filter), 2 gives kind 2 (sheets of printKoji_). Choice() must
        // stay 0–2 to index this table.
        static constexpr int kKinds[3] = {0, 3, 2};
        const int kind = kKinds[range.Choice()];
        printKoji_ = range.ListBox1->currentItem() ? CodeOf(range.ListBox1->currentItem()->text()) : QString();
        RunPrintSettings(kind);
    });
    WriteRegString("toPrinter", "FALSE");
}

void TFormFuruiwakeSiken::PrintList()
{
    // The list print reads stored data, so the current screen is saved first; answering No stops
    // the command.
    if (MessageDlg(QStringLiteral("現在のデータを保存してよろしいですか？"), MsgType::Warning, mbYesNo) != mrYes)
        return;
    ScreenToRecord();
    record_->Save(ComboBox3->Text(), StrToDateTimeLoose(ComboBox5->Text()));
    TFormDateSelect dialog(this);
    QStringList dates;
    TFuruiwakeSiken::ListDates(dates, ComboBox3->Text());
    dialog.SetDates(ComboBox3->Text(), dates);
    if (dialog.exec() != 1)
        return;
    ListPrintDates = dialog.CheckedDates();
    // Kind 1 is the landscape list page of the checked dates.
    RunPrintSettings(1);
}

void TFormFuruiwakeSiken::RunPrintSettings(int kind)
{
    TFormPrintSet printSet(this);
    FixTestPrintOffsets(printSet);
    // printSet_ points at this stack dialog only while the settings dialog runs; the print
    // callbacks read printer, font and margins through it.
    printSet_ = &printSet;
    RunTestPrintSettings(
        printSet, [this, kind](bool print) { ReportErrors([&] { PrintOrPreview(print, kind); }); },
        [this, kind] { ReportErrors([&] { PrintToPdf(kind); }); });
    printSet_ = nullptr;
}

void TFormFuruiwakeSiken::DrawKind(TPageRecorder& prev, const QString& font, int kind)
{
    THinkanPrint print;
    switch (kind) {
    case 0: {
        // The single sheet takes its project from this window's list, not from printKoji_.
        const QString code = ListBox1->currentItem() ? CodeOf(ListBox1->currentItem()->text()) : QString();
        print.DrawReportForm(prev, font, *record_);
        print.DrawReportValues(prev, font, *record_, code);
        break;
    }
    case 1: print.DrawListPage(prev, font, *record_, ListPrintDates); break;
    case 2: PrintFuruiwakeReports(prev, font, *record_, ComboBox3->Text(), printKoji_); break;
    default: PrintFuruiwakeReports(prev, font, *record_, ComboBox3->Text(), QString()); break;
    }
}

void TFormFuruiwakeSiken::PrintOrPreview(bool toPrinter, int kind)
{
    TFormPreview preview(this);
    TPrevX* prev = preview.PrevX1;
    prev->Title = QStringLiteral("フルイ分け試験");
    // Without a settings dialog, -1 falls back to printer and font index 0 and an empty font name.
    const int printer = printSet_ ? printSet_->ComboBox1->currentIndex() : -1;
    const int font = printSet_ ? printSet_->ComboBox2->currentIndex() : -1;
    preview.PrinterIndex = std::max(0, printer);
    preview.FontIndex = std::max(0, font);
    preview.FontName = font >= 0 ? printSet_->ComboBox2->currentText() : QString();
    // PrintToPdf sets printerOverride_ and pdfPrinter_ to steer a PDF run; otherwise the title and
    // chosen printer stand.
    if (!printerOverride_.isEmpty())
        prev->Title = printerOverride_;
    Printer().SetPrinterIndex(pdfPrinter_ >= 0 ? pdfPrinter_ : preview.PrinterIndex);
    // Only the list page (kind 1) is printed landscape.
    Printer().Orientation = kind == 1 ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait;
    prev->MarginLeft = printSet_ ? StrToIntSafe(printSet_->Edit1->text()) : 0;
    prev->MarginTop = printSet_ ? StrToIntSafe(printSet_->Edit2->text()) : 0;
    prev->SetZoomScale(60);
    prev->BeginDoc();
    DrawKind(*prev, preview.FontName, kind);
    prev->EndDoc();
    ShowTestPreviewPages(preview);
    PrintOrShowPreview(preview, toPrinter);
}

void TFormFuruiwakeSiken::PrintToPdf(int kind)
{
    const int found = FindPdfPrinter();
    // Without a PDF printer the command ends quietly.
    if (found < 0)
        return;
    const TFuruiwakeSiken& r = *record_;
    const QString date = DateTimeToDate(r.Hiduke).toString(QStringLiteral("yyyy-MM-dd"));
    // The title, used as the document name, depends on the kind. For example, kind 1 with data
    // name "S1" gives "[ﾌﾙｲ試験-一覧表]S1"; kind 0 adds "／" and the test date as yyyy-MM-dd.
    if (kind == 0)
        printerOverride_ = QStringLiteral("[ﾌﾙｲ試験-成績表]") + r.DataName + QStringLiteral("／") + date;
    else if (kind == 1)
        printerOverride_ = QStringLiteral("[ﾌﾙｲ試験-一覧表]") + r.DataName;
    else
        printerOverride_ = QStringLiteral("[ﾌﾙｲ試験-成績表]") + r.DataName + QStringLiteral("[日付順]");
    pdfPrinter_ = found;
    // The override and PDF printer index are cleared on both the normal and the throwing path, so
    // later prints use the chosen printer again.
    try {
        PrintOrPreview(true, kind);
    } catch (...) {
        printerOverride_.clear();
        pdfPrinter_ = -1;
        throw;
    }
    printerOverride_.clear();
    pdfPrinter_ = -1;
}

void TFormFuruiwakeSiken::ExportText()
{
    ScreenToRecord();
    // The proposed name is built from the record, so ScreenToRecord must run first.
    const QString proposed = HinFileName(record_->DataName, record_->Hiduke);
    QFileDialog dialog(this, QString(), QDir::current().filePath(proposed),
                       QStringLiteral("品質管理抽出ファイル(*.hin)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(QStringLiteral("Hin"));
    dialog.setObjectName("SaveDialog1");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    HinExportData d;
    d.DataName = ComboBox3->Text();
    d.PrintName = Edit1->text();
    d.Tester = ComboBox1->Text();
    d.Origin = Edit13->text();
    d.Date = record_->Hiduke;
    for (int i = 0; i < 19; ++i)
        d.Ranges[i] = record_->Kikaku.Range(i);
    d.Total = {Edit9->text(), Edit12->text()};
    for (int s = 0; s < 2; ++s) {
        // Sample columns start at 2 and 6. Retained is at r, cumulative at r+1 and percent at r+3,
        // skipping the passing column.
        const int r = s == 0 ? 2 : 6;
        for (int i = 0; i < 19; ++i) {
            const int row = kFirst + i;
            // Hidden rows, sieves not in the standard, are left out of the export.
            if (vaSpread11->RowHidden(row))
                continue;
            d.Samples[s].Retained[i] = vaSpread11->GetCellText(r, row);
            d.Samples[s].Cumulative[i] = vaSpread11->GetCellText(r + 1, row);
            d.Samples[s].Percent[i] = vaSpread11->GetCellText(r + 3, row);
        }
    }
    ExportHinText(dialog.selectedFiles().first(), d);
}

void TFormFuruiwakeSiken::showEvent(QShowEvent* event)
{
    // The print options are on only when the registry holds exactly "true", as their click
    // handlers write it.
    CheckBox1->setChecked(ReadRegString("hin_kojimeiprn") == QLatin1String("true"));
    CheckBox2->setChecked(ReadRegString("hin_soryurituprn") == QLatin1String("true"));
    Activated();
    QDialog::showEvent(event);
}

void TFormFuruiwakeSiken::changeEvent(QEvent* event)
{
    // Activated runs on every activation, so a change to simulation mode made elsewhere shows on
    // return.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Activated();
    QDialog::changeEvent(event);
}

void TFormFuruiwakeSiken::Activated()
{
    const bool simulation = SimulationEnabled();
    RadioButton3->setVisible(simulation);
    BitBtn4->setVisible(simulation);
    // The cumulative choice is preselected only on the first activation; later ones keep the
    // user's choice.
    if (firstActivation_) {
        RadioButton2->setChecked(true);
        firstActivation_ = false;
    }
    // Hiding the percent choice would leave nothing visible checked, so it falls back to
    // cumulative.
    if (!simulation && RadioButton3->isChecked())
        RadioButton2->setChecked(true);
}

void TFormFuruiwakeSiken::keyPressEvent(QKeyEvent* event)
{
    // Escape recalculates through BitBtn8 instead of closing the dialog.
    if (event->key() == Qt::Key_Escape) {
        ui->BitBtn8->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormFuruiwakeSiken::reject()
{
    // Closing answers 2 instead of QDialog's default reject result of 0.
    done(2);
}
