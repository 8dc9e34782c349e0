/*
 * Dialog for one aggregate density and water-absorption test. The screen and the record held in
 * record_ are copied both ways by ScreenToRecord and RecordToScreen. Recalculate copies the No.1
 * and No.2 grid columns into a MitudoKyusuiGrid, runs the coarse or fine computation chosen by the
 * radio buttons, and writes the results back. Most commands run inside ReportErrors, so an
 * exception becomes a message rather than leaving a slot. Storage, project links and printing all
 * go through the record, and printing reads printSet_, which is set only while PrintClick's
 * settings dialog is open.
 */
#include "quality/gui/FormMitudoKyusuiSiken.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>

#include "data/Koji.h"
#include "data/MaterialFile.h"
#include "data/Simei.h"
#include "data/gui/frmEditKoji.h"
#include "data/gui/frmEditKosyu.h"
#include "data/gui/frmEditSimei.h"
#include "foundation/Conv.h"
#include "foundation/gui/FitToScreen.h"
#include "foundation/gui/FormPreview.h"
#include "foundation/gui/FormPrintSet.h"
#include "foundation/gui/FormSelect.h"
#include "foundation/gui/GridAccess.h"
#include "foundation/gui/InputQuery.h"
#include "foundation/gui/PrevX.h"
#include "foundation/gui/TestPrintSetup.h"
#include "foundation/gui/frmSetDataPath.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "platform/Printer.h"
#include "platform/ReportErrors.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "quality/MitudoKyusuiCalc.h"
#include "quality/MitudoKyusuiSiken.h"
#include "quality/MitudoKyusuiSikenPrn.h"
#include "quality/gui/FormAraiSikenInjiSentaku.h"
#include "quality/gui/FormMitudoKyusuiKankyoSettei.h"
#include "quality/gui/FormMitudoKyusuiSim.h"
#include "quality/gui/FormMitudoKyusuiVer.h"
#include "quality/gui/FormReadDataForm.h"
#include "quality/gui/FormSelectData.h"
#include "quality/gui/FormSelectTree.h"
#include "quality/gui/fSelectDate.h"
#include "ui_FormMitudoKyusuiSiken.h"

using namespace Qt::StringLiterals;

// The destructor clears this global only while it still points at the window being destroyed.
TFormMitudoKyusuiSiken* FormMitudoKyusuiSiken = nullptr;

namespace {

// Columns 1 to 3 hold the label, unit and formula text; columns 4 and 5 hold the values of
// measurements 1 and 2.
constexpr int kLabelCol = 1, kUnitCol = 2, kFormulaCol = 3;
constexpr int kNo1 = 4, kNo2 = 5;
// Rows labelled as averages: SetupGrid makes their No.1 cell static text on light gray and colours
// their No.2 cell aqua.
constexpr int kMeanRows[] = {11, 14, 17, 19};
// Cells the computations write: shown in aqua, as row 6 of the fine aggregate.
constexpr int kComputedRows[] = {4, 9, 10, 13, 15, 16, 18};
// Background of computed cells, in both measurement columns.
const QColor kAqua(0, 255, 255);

// One grid row's fixed text. SetKindLabels writes the label, unit and formula into columns 1 to 3
// of that row.
struct GridLabel {
    int row;
    const char* label;
    const char* unit;
    const char* formula;
};

// Coarse rows: 2 to 10, 12, 13, 15 and 18. Row 16 is absent, and SetKindLabels hides it for this
// kind.
const GridLabel kCoarseLabels[] = {
    {2, "①表乾試料＋容器質量", "(g)", ""},     {3, "②容器質量", "(g)", ""},
    {4, "③表乾試料の質量", "(g)", "①－②"},     {5, "④（かご＋試料）の水中質量", "(g)", ""},
    {6, "⑤かごの水中質量", "(g)", ""},         {7, "⑥水の温度", "(℃)", ""},
    {8, "⑦⑥における水の密度", "(g/cm3)", ""},  {9, "⑧試料の水中質量", "(g)", "④－⑤"},
    {10, "⑨表乾密度", "(g/cm3)", "③/(③-⑧)X⑦"}, {12, "⑩乾燥後の試料質量", "(g)", ""},
    {13, "⑪かさ密度", "(g/cm3)", "⑩/(③-⑧)X⑦"}, {15, "⑫見掛密度", "(g/cm3)", "⑩/(⑩-⑧)X⑦"},
    {18, "⑬吸水率", "(％)", "(③-⑩)/⑩X100"},
};
// Fine rows: 2 to 9, 12, 13, 15, 16 and 18. Row 10 is absent and is hidden for this kind, so text
// left there by the coarse table stays out of sight.
const GridLabel kFineLabels[] = {
    {2, "①（フラスコ＋試料）質量", "(g)", ""},
    {3, "②フラスコ質量", "(g)", ""},
    {4, "③試料の表乾質量", "(g)", "①－②"},
    {5, "④（ﾌﾗｽｺ+試料+水）の質量", "(g)", ""},
    {6, "⑤加えた水の質量", "(g)", "④－①"},
    {7, "⑥水の温度", "(℃)", ""},
    {8, "⑦⑥における水の密度", "(g/cm3)", ""},
    {9, "⑧表乾密度", "(g/cm3)", "③/(Ａ-⑤/⑦)"},
    {12, "⑨乾燥後の試料質量", "(g)", ""},
    {13, "⑩かさ密度", "(g/cm3)", "⑨/(Ａ-⑤/⑦)"},
    {15, "⑪含水量", "(g)", "③－⑨"},
    {16, "⑫見掛密度", "(g/cm3)", "⑨/(Ａ-⑤/⑦-⑪)"},
    {18, "⑬吸水率", "(％)", "⑪/⑨X100"},
};

// The platform's date conversion: a text that is not a date ends the command.
TDateTime DateOrThrow(const QString& text)
{
    // The thrown EConvertError passes through the command's ReportErrors wrapper, which cancels
    // the rest of the command.
    TDateTime date = 0;
    if (!TryStrToDate(text, date))
        throw EConvertError(MaterialMessages::BadDate(text));
    return date;
}

// Keeps a button disabled for the time of a command, whatever ends it.
struct DisabledWhile {
    // Disables the widget on construction and re-enables it in the destructor, so it is enabled
    // again even when the command throws.
    QWidget* w;
    explicit DisabledWhile(QWidget* widget) : w(widget) { w->setEnabled(false); }
    ~DisabledWhile() { w->setEnabled(true); }
};

}  // namespace

TFormMitudoKyusuiSiken::TFormMitudoKyusuiSiken(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TFormMitudoKyusuiSiken>())
{
    // setupUi must come first: every public widget pointer below is copied from the ui object it
    // fills.
    ui->setupUi(this);
    ComboBox1 = ui->ComboBox1;
    Edit1 = ui->Edit1;
    ComboBox2 = ui->ComboBox2;
    ComboBox3 = ui->ComboBox3;
    Edit4 = ui->Edit4;
    Edit5 = ui->Edit5;
    Edit6 = ui->Edit6;
    Edit7 = ui->Edit7;
    Edit8 = ui->Edit8;
    RadioGroup1Item0 = ui->RadioGroup1Item0;
    RadioGroup1Item1 = ui->RadioGroup1Item1;
    vaSpread11 = ui->vaSpread11;
    Memo1 = ui->Memo1;
    ListBox1 = ui->ListBox1;
    CheckBox1 = ui->CheckBox1;
    CheckBox2 = ui->CheckBox2;
    Button1 = ui->Button1;
    SpeedButton1 = ui->SpeedButton1;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    BitBtn3 = ui->BitBtn3;
    BitBtn5 = ui->BitBtn5;
    BitBtn6 = ui->BitBtn6;
    BitBtn7 = ui->BitBtn7;
    BitBtn10 = ui->BitBtn10;
    BitBtn11 = ui->BitBtn11;
    BitBtn13 = ui->BitBtn13;
    ui->GroupBox1->hide();  // kept in the record, never shown

    // The default forwards to the free ::InputQuery with this window as parent; the qualifier is
    // needed because this member shadows that function.
    InputQuery = [this](const QString& caption, const QString& prompt, QString& value) {
        return ::InputQuery(this, caption, prompt, value);
    };

    // mkpath also succeeds when the folder already exists. A failure throws out of the constructor
    // before the record is created.
    const QString alias = GetAliasPath();
    if (!QDir().mkpath(alias))
        throw AppError("Cannot create " + alias + u"を作成出来ませんでした"_s);
    // The test's table and its project links' table: one question for both.
    const TableOffer offer({TKojiInfo::Offered(), TMitudoKyusuiSiken::Offered()});
    // The record is owned here and published through MitudoKyusuiSikenObj for other code; the
    // destructor clears that global only while it still points at this record.
    record_ = std::make_unique<TMitudoKyusuiSiken>();
    MitudoKyusuiSikenObj = record_.get();
    // Created without a parent, so it is not deleted with this dialog; the destructor deletes it.
    FormMitudoKyusuiSim = new TFormMitudoKyusuiSim(nullptr);
    // The tables are created while offer is still in scope.
    TMitudoKyusuiSiken::CreateTable();
    TSimei::CreateTable();

    // SetupGrid must run before ClearScreen, because ClearScreen ends in SetKindLabels, which
    // writes into the grid.
    SetupGrid();
    ConnectCommands();
    ClearScreen();
    // changeEvent checks this again each time the window becomes active.
    BitBtn7->setVisible(SimulationEnabled());
    CheckBox1->setChecked(ReadRegString("MitudoKyusui_Hijyukyusui") == "true");
    // The button's caption comes from the grid's Enter direction; ToggleSpreadEnterDirection
    // changes both later.
    Button1->setText(ApplySpreadEnterDirection(vaSpread11));
    // On a small screen it scrolls above its buttons.
    FitToScreen(this, {ui->BitBtn7, ui->BitBtn1, ui->BitBtn5, ui->BitBtn6});
}

TFormMitudoKyusuiSiken::~TFormMitudoKyusuiSiken()
{
    // Deleted by hand because it has no parent; the global is reset so the BitBtn7 slot and done()
    // see that it is gone.
    delete FormMitudoKyusuiSim;
    FormMitudoKyusuiSim = nullptr;
    if (MitudoKyusuiSikenObj == record_.get())
        MitudoKyusuiSikenObj = nullptr;
    if (FormMitudoKyusuiSiken == this)
        FormMitudoKyusuiSiken = nullptr;
}

void TFormMitudoKyusuiSiken::SetupGrid()
{
    // Columns 1 to 3 and row 1 become static text, so only the two measurement columns take input.
    TvaSpread* g = vaSpread11;
    g->SetColumnWidth(kLabelCol, 30);
    g->SetColumnWidth(kUnitCol, 8);
    g->SetColumnWidth(kFormulaCol, 17);
    g->SetColumnWidth(kNo1, 13);
    g->SetColumnWidth(kNo2, 13);
    g->SetRowHeight(-1, 22);
    for (int col = kLabelCol; col <= kFormulaCol; ++col)
        g->SetCellType(col, -1, TvaSpread::CellTypeStaticText);
    g->SetCellType(-1, 1, TvaSpread::CellTypeStaticText);
    g->SetCellAlignment(-1, 1, Qt::AlignCenter);
    g->SetCellAlignment(kUnitCol, -1, Qt::AlignCenter);
    g->SetCellAlignment(kFormulaCol, -1, Qt::AlignCenter);
    g->SetCellAlignment(kNo1, -1, Qt::AlignRight | Qt::AlignVCenter);
    g->SetCellAlignment(kNo2, -1, Qt::AlignRight | Qt::AlignVCenter);
    g->SetCellAlignment(kNo1, 1, Qt::AlignCenter);
    g->SetCellAlignment(kNo2, 1, Qt::AlignCenter);
    g->SetCellText(kLabelCol, 1, u"測定番号"_s);
    g->SetCellText(kNo1, 1, u"１"_s);
    g->SetCellText(kNo2, 1, u"２"_s);
    // Computed rows get aqua in both measurement columns; row 6 is coloured per kind in
    // SetKindLabels.
    for (int row : kComputedRows) {
        g->SetCellBackColor(kNo1, row, kAqua);
        g->SetCellBackColor(kNo2, row, kAqua);
    }
    // In each average row the No.1 cell is made static, so values in these rows are typed only in
    // the No.2 column.
    for (int row : kMeanRows) {
        g->SetCellText(kLabelCol, row, u"　　　　平均値"_s);
        g->SetCellType(kNo1, row, TvaSpread::CellTypeStaticText);
        g->SetCellBackColor(kNo1, row, QColor(Qt::lightGray));
        g->SetCellBackColor(kNo2, row, kAqua);
    }

    // Parented to the dialog, so Qt deletes the menu with it.
    auto* popup = new QMenu(this);
    popup->setObjectName("PopupMenu1");
    popup->addAction(u"切り取り(&T)"_s, g, &TvaSpread::CutBlock);
    popup->addAction(u"コピー(&C)"_s, g, &TvaSpread::CopyBlock);
    popup->addAction(u"貼り付け(&P)"_s, g, &TvaSpread::PasteBlock);
    popup->addAction(u"消去(&D)"_s, g, &TvaSpread::ClearBlock);
    g->SetPopupMenu(popup);
    // Return in the grid, a changed block and a cell left without Enter all recompute, each under
    // ReportErrors so a bad value gives a message.
    connect(g, &TvaSpread::KeyPress, this, [this](QChar& key) {
        if (key == QChar('\r'))
            ReportErrors([this] { Recalculate(); });
    });
    connect(g, &TvaSpread::BlockChanged, this, [this] { ReportErrors([this] { Recalculate(); }); });
    connect(g, &TvaSpread::EnteredWithoutEnter, this, [this] { ReportErrors([this] { Recalculate(); }); });
}

void TFormMitudoKyusuiSiken::ConnectCommands()
{
    // Wraps a member-function pointer into a slot that calls it under ReportErrors; for example,
    // run(&NewClick) becomes a lambda calling NewClick inside ReportErrors.
    auto run = [this](auto member) { return [this, member] { ReportErrors([this, member] { (this->*member)(); }); }; };
    connect(ui->New1, &QAction::triggered, this, run(&TFormMitudoKyusuiSiken::NewClick));
    connect(ui->Open1, &QAction::triggered, this, run(&TFormMitudoKyusuiSiken::OpenClick));
    // Connected directly, without run, because SaveClick wraps its own body in ReportErrors.
    connect(ui->Save1, &QAction::triggered, this, &TFormMitudoKyusuiSiken::SaveClick);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormMitudoKyusuiSiken::SaveClick);
    connect(ui->SaveAs1, &QAction::triggered, this, run(&TFormMitudoKyusuiSiken::SaveAsClick));
    connect(ui->SelectDelete1, &QAction::triggered, this, run(&TFormMitudoKyusuiSiken::SelectDeleteClick));
    connect(ui->Delete1, &QAction::triggered, this, run(&TFormMitudoKyusuiSiken::DeleteClick));
    connect(ui->Print1, &QAction::triggered, this, run(&TFormMitudoKyusuiSiken::PrintClick));
    connect(BitBtn1, &QPushButton::clicked, this, run(&TFormMitudoKyusuiSiken::PrintClick));
    // Goes through the overridden reject, so it answers 2 like the title bar.
    connect(ui->Exit1, &QAction::triggered, this, &TFormMitudoKyusuiSiken::reject);
    // The close button answers 1, unlike Exit1 and the title bar.
    connect(BitBtn6, &QPushButton::clicked, this, [this] { done(1); });
    connect(ui->Cut1, &QAction::triggered, vaSpread11, &TvaSpread::CutBlock);
    connect(ui->Copy1, &QAction::triggered, vaSpread11, &TvaSpread::CopyBlock);
    connect(ui->Paste1, &QAction::triggered, vaSpread11, &TvaSpread::PasteBlock);
    connect(ui->Clear1, &QAction::triggered, vaSpread11, &TvaSpread::ClearBlock);
    connect(ui->Simei1, &QAction::triggered, this, [this] { ReportErrors([this] { TfrmEditSimei(this).exec(); }); });
    auto projects = [this] { ReportErrors([this] { TfrmEditKoji(this).exec(); }); };
    connect(ui->Koji1, &QAction::triggered, this, projects);
    connect(BitBtn13, &QPushButton::clicked, this, projects);
    connect(ui->Kosyu1, &QAction::triggered, this, [this] { ReportErrors([this] { TfrmEditKosyu(this).exec(); }); });
    connect(ui->DataPath1, &QAction::triggered, this, run(&TFormMitudoKyusuiSiken::DataPathClick));
    // The settings dialog's answer is ignored; it writes its own setting.
    connect(ui->Kankyo1, &QAction::triggered, this, [this] { TFormMitudoKyusuiKankyoSettei(this).exec(); });
    // The help page is looked up relative to the current working directory.
    connect(ui->Help1, &QAction::triggered, this, [] {
        QDesktopServices::openUrl(
            QUrl::fromLocalFile(QDir::current().absoluteFilePath(u"HELP/骨材の密度及び吸水率試験ヘルプ.html"_s)));
    });

    // The list is rebuilt on every drop-down, so newly saved names appear without reopening the
    // window.
    connect(ComboBox1, &TComboBox::DropDown, this,
            [this] { ReportErrors([this] { ComboBox1->SetItems(TMitudoKyusuiSiken::ListDataNames()); }); });
    // Picking a name loads that name's latest test through DataNameClick.
    connect(ComboBox1, &TComboBox::Click, this, run(&TFormMitudoKyusuiSiken::DataNameClick));
    connect(ComboBox2, &TComboBox::DropDown, this, [this] {
        // The dates offered are those stored for the name currently in ComboBox1.
        ReportErrors([this] { ComboBox2->SetItems(TMitudoKyusuiSiken::ListDates(ComboBox1->Text())); });
    });
    connect(ComboBox2, &TComboBox::Click, this, run(&TFormMitudoKyusuiSiken::DateClick));
    connect(ComboBox3, &TComboBox::DropDown, this, [this] {
        ReportErrors([this] {
            QStringList names;
            TSimei::ListNames(names);
            ComboBox3->SetItems(names);
        });
    });
    // Each edit of the tester text reloads the record's tester by that name.
    connect(ComboBox3, &QComboBox::editTextChanged, this,
            [this](const QString& name) { ReportErrors([&] { record_->Simei.Load(name); }); });
    // Connected to clicked, not toggled, so only user clicks relabel; code that checks a button
    // calls SetKindLabels itself, as ClearScreen and RecordToScreen do.
    connect(RadioGroup1Item0, &QRadioButton::clicked, this, &TFormMitudoKyusuiSiken::SetKindLabels);
    connect(RadioGroup1Item1, &QRadioButton::clicked, this, &TFormMitudoKyusuiSiken::SetKindLabels);
    connect(BitBtn3, &QPushButton::clicked, this, run(&TFormMitudoKyusuiSiken::StoredDatesClick));
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormMitudoKyusuiSiken::CalendarClick);
    connect(BitBtn2, &QPushButton::clicked, this, run(&TFormMitudoKyusuiSiken::FromMixDataClick));
    connect(BitBtn10, &QPushButton::clicked, this, run(&TFormMitudoKyusuiSiken::LinkProjectClick));
    connect(BitBtn11, &QPushButton::clicked, this, run(&TFormMitudoKyusuiSiken::UnlinkProjectClick));
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, run(&TFormMitudoKyusuiSiken::ProjectDoubleClick));
    connect(Button1, &QPushButton::clicked, this, [this] { ToggleSpreadEnterDirection(Button1, vaSpread11); });
    // Written on each click. The constructor reads this setting only once, when the window is
    // created.
    connect(CheckBox1, &QCheckBox::clicked, this,
            [](bool on) { WriteRegString("MitudoKyusui_Hijyukyusui", on ? "true" : "false"); });
    connect(CheckBox2, &QCheckBox::clicked, this,
            [](bool on) { WriteRegString("hin_kojimeiprn", on ? "true" : "false"); });
    // Shown without blocking this dialog; the check covers the window already being deleted.
    connect(BitBtn7, &QPushButton::clicked, this, [] {
        if (FormMitudoKyusuiSim)
            FormMitudoKyusuiSim->show();
    });
}

void TFormMitudoKyusuiSiken::showEvent(QShowEvent* event)
{
    // Reread on every show, so a value written while the window was hidden is picked up.
    CheckBox2->setChecked(ReadRegString("hin_kojimeiprn") == "true");
    QDialog::showEvent(event);
}

void TFormMitudoKyusuiSiken::changeEvent(QEvent* event)
{
    // Only when the window gains activation, not when it loses it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        BitBtn7->setVisible(SimulationEnabled());
    QDialog::changeEvent(event);
}

void TFormMitudoKyusuiSiken::reject()
{
    // Escape and the title bar both end up here, because QDialog closes through reject.
    done(2);
}

void TFormMitudoKyusuiSiken::done(int result)
{
    // The simulation window is closed whatever the result, so it does not outlive the test window
    // on screen.
    if (FormMitudoKyusuiSim)
        FormMitudoKyusuiSim->close();
    QDialog::done(result);
}

int TFormMitudoKyusuiSiken::Kind() const
{
    // The same numbering as the record's Kotuzaisyu.
    return RadioGroup1Item1->isChecked() ? 1 : 0;
}

void TFormMitudoKyusuiSiken::SetKindLabels()
{
    // Rows missing from the chosen table keep their old text; the hiding below keeps that text out
    // of sight.
    const bool fine = Kind() == 1;
    TvaSpread* g = vaSpread11;
    for (const GridLabel& l : fine ? kFineLabels : kCoarseLabels) {
        g->SetCellText(kLabelCol, l.row, QString::fromUtf8(l.label));
        g->SetCellText(kUnitCol, l.row, QString::fromUtf8(l.unit));
        g->SetCellText(kFormulaCol, l.row, QString::fromUtf8(l.formula));
    }
    g->SetRowHidden(16, !fine);
    g->SetRowHidden(10, fine);
    // Row 6 is a computed value for fine aggregate (④－①) and an input for coarse, so its colour
    // follows the kind.
    const QColor row6 = fine ? kAqua : QColor(Qt::white);
    g->SetCellBackColor(kNo1, 6, row6);
    g->SetCellBackColor(kNo2, 6, row6);
    // The flask volume box and its two labels exist only for fine aggregate.
    Edit8->setEnabled(fine);
    Edit8->setVisible(fine);
    ui->Label8->setVisible(fine);
    ui->Label9->setVisible(fine);
}

void TFormMitudoKyusuiSiken::ClearScreen()
{
    // Clears the values only: columns 4 and 5 of rows 2 to 19 are cleared, and the fixed text in
    // columns 1 to 3 stays.
    ComboBox1->SetText({});
    ComboBox2->SetText({});
    ComboBox3->SetText({});
    for (QLineEdit* e : {Edit1, Edit4, Edit5, Edit6, Edit7, Edit8})
        e->clear();
    // setChecked does not emit clicked, so the labels are reset by the SetKindLabels call below.
    RadioGroup1Item0->setChecked(true);
    Edit8->setEnabled(false);
    vaSpread11->ClearRange(kNo1, 2, kNo2, 19);
    Memo1->clear();
    ListBox1->clear();
    SetKindLabels();
}

void TFormMitudoKyusuiSiken::ScreenToRecord()
{
    // Copies every input into the record without saving it. Callers use it before computing,
    // saving or printing.
    TMitudoKyusuiSiken& r = *record_;
    r.DataName = ComboBox1->Text();
    r.PrintName = Edit1->text();
    r.Hiduke = StrToDateTimeLoose(ComboBox2->Text());
    r.Simei.Load(ComboBox3->Text());
    r.Situon = Edit4->text();
    r.Situdo = Edit5->text();
    r.Tenkou = Edit6->text();
    r.KansouOndo = Edit7->text();
    r.Furasuko = Edit8->text();
    r.Kotuzaisyu = Kind();
    // Grid value j lives in row j+2. For example, j = 0 is row 2, the first measured mass.
    for (int j = 0; j < TMitudoKyusuiSiken::kGridValues; ++j) {
        r.Grid1[j] = vaSpread11->GetCellText(kNo1, j + 2);
        r.Grid2[j] = vaSpread11->GetCellText(kNo2, j + 2);
    }
    const QString memo = Memo1->toPlainText();
    // An empty memo gives an empty Bikou rather than one empty line.
    r.Bikou = memo.isEmpty() ? QString() : TMitudoKyusuiSiken::LinesToBikou(memo.split('\n'));
}

void TFormMitudoKyusuiSiken::RecordToScreen()
{
    // Copies the record to the screen, then refreshes the project list from storage.
    const TMitudoKyusuiSiken& r = *record_;
    ComboBox1->SetText(r.DataName);
    Edit1->setText(r.PrintName);
    // A test without a date shows no date rather than the start of the calendar.
    ComboBox2->SetText(r.Hiduke == 0 ? QString() : DateToStr(r.Hiduke));
    const QString tester = r.Simei.Name;
    ComboBox3->SetText(tester);
    Edit4->setText(r.Situon);
    Edit5->setText(r.Situdo);
    Edit6->setText(r.Tenkou);
    Edit7->setText(r.KansouOndo);
    Edit8->setText(r.Furasuko);
    (r.Kotuzaisyu == 1 ? RadioGroup1Item1 : RadioGroup1Item0)->setChecked(true);
    SetKindLabels();
    for (int j = 0; j < TMitudoKyusuiSiken::kGridValues; ++j) {
        vaSpread11->SetCellText(kNo1, j + 2, r.Grid1[j]);
        vaSpread11->SetCellText(kNo2, j + 2, r.Grid2[j]);
    }
    Memo1->setPlainText(TMitudoKyusuiSiken::BikouLines(r.Bikou).join('\n'));
    // Must follow setting ComboBox1 and ComboBox2, because the list is queried from their text.
    RefreshProjects();
}

void TFormMitudoKyusuiSiken::Recalculate()
{
    // Run first so the record's flask volume matches Edit8 before the fine computation reads it.
    ScreenToRecord();
    MitudoKyusuiGrid grid;
    for (int col = kNo1; col <= kNo2; ++col)
        for (int row = MitudoKyusuiGrid::kFirstRow; row <= MitudoKyusuiGrid::kLastRow; ++row)
            grid.Cell(col, row) = vaSpread11->GetCellText(col, row);
    if (Kind() == 1)
        CalcFineDensity(grid, record_->Furasuko);
    else
        CalcCoarseDensity(grid);
    // Only cells whose text changed are written back, so inputs the computation left alone stay
    // exactly as typed.
    for (int col = kNo1; col <= kNo2; ++col)
        for (int row = MitudoKyusuiGrid::kFirstRow; row <= MitudoKyusuiGrid::kLastRow; ++row)
            if (vaSpread11->GetCellText(col, row) != grid.Cell(col, row))
                vaSpread11->SetCellText(col, row, grid.Cell(col, row));
}

void TFormMitudoKyusuiSiken::RefreshProjects()
{
    // Projects linked to the test named in the boxes. The first line is selected so printing has a
    // current line to take the project name from.
    ListBox1->clear();
    ListBox1->addItems(TMitudoKyusuiSiken::ListProjects(ComboBox1->Text(), StrToDateTimeLoose(ComboBox2->Text())));
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

void TFormMitudoKyusuiSiken::RunSimulation()
{
    // Fills the grid's inputs with random values from the record's SimRanges, then recomputes.
    ScreenToRecord();
    Randomize();
    MitudoKyusuiGrid grid;
    for (int col = kNo1; col <= kNo2; ++col)
        for (int row = MitudoKyusuiGrid::kFirstRow; row <= MitudoKyusuiGrid::kLastRow; ++row)
            grid.Cell(col, row) = vaSpread11->GetCellText(col, row);
    if (record_->Kotuzaisyu == 1) {
        // Fine aggregate needs a flask volume; when none is set the user is asked. Cancelling
        // stores an empty volume, which is then passed on to SimulateFineInputs.
        if (record_->Furasuko.isEmpty()) {
            QString volume;
            if (!InputQuery(u"フラスコ容積(cc)を入力してください"_s, u"フラスコ容積"_s, volume))
                volume.clear();
            record_->Furasuko = volume;
            Edit8->setText(volume);
        }
        SimulateFineInputs(grid, record_->SimRanges, record_->Furasuko);
    } else {
        SimulateCoarseInputs(grid, record_->SimRanges);
    }
    for (int col = kNo1; col <= kNo2; ++col)
        for (int row = MitudoKyusuiGrid::kFirstRow; row <= MitudoKyusuiGrid::kLastRow; ++row)
            vaSpread11->SetCellText(col, row, grid.Cell(col, row));
    // Recomputes from the grid just filled.
    Recalculate();
}

// ---- file commands ----

void TFormMitudoKyusuiSiken::NewClick()
{
    // Clears the screen and the record together, so a following save does not carry the previous
    // test's fields.
    ClearScreen();
    record_->Clear();
}

void TFormMitudoKyusuiSiken::OpenClick()
{
    // Lists every stored name and date; only the first selected pair is opened.
    TFormReadDataForm dlg(this);
    dlg.AddItems(NameDateLines(TMitudoKyusuiSiken::ListNameDates()));
    if (dlg.exec() != 1 || dlg.SelectedItems().isEmpty())
        return;
    const auto [name, date] = dlg.SelectedItems().first();
    record_->LoadByNameDate(name, StrToDateTimeLoose(date));
    RecordToScreen();
}

void TFormMitudoKyusuiSiken::SaveClick()
{
    ReportErrors([this] {
        // Recalculate runs first so the computed cells are saved. The date is checked before the
        // button is disabled, so a bad date stops the save with nothing written.
        Recalculate();
        const TDateTime date = DateOrThrow(ComboBox2->Text());
        DisabledWhile busy(BitBtn5);
        ScreenToRecord();
        // The links shown belong to the test held before this save; a test
        // saved under another name or date takes them along, each with the
        // work type it had.
        const auto workTypes = TMitudoKyusuiSiken::LinkedWorkTypes(record_->Id);
        // Saves under the name and date in the boxes, which may differ from those the test was
        // loaded with.
        record_->Save(ComboBox1->Text(), date);
        TKojiInfo& link = record_->KojiInfo;
        for (int i = 0; i < ListBox1->count(); ++i) {
            // List lines are "code:name"; only the code before the colon is used.
            const QString code = TextBefore(ListBox1->item(i)->text(), ":");
            QStringList kinds = workTypes.values(code);
            // A project with no stored work type still gets one link, with an empty work type.
            if (kinds.isEmpty())
                kinds << QString();
            for (const QString& kind : kinds) {
                link.Koji.Load(code);
                link.KubunID = TMitudoKyusuiSiken::kKubun;
                link.SikenID = record_->Id;
                link.Kosyu.Load(kind);
                // Adds a link only if the same one is not already stored, so saving twice does not
                // duplicate links.
                link.AddIfMissing();
            }
        }
        RefreshProjects();
    });
}

void TFormMitudoKyusuiSiken::SaveAsClick()
{
    // The prompt starts with the current name; cancelling changes nothing.
    QString name = ComboBox1->Text();
    if (!InputQuery(u"名前を付けて保存"_s, u"新しい名前を入力してください。"_s, name))
        return;
    // The box is updated before ScreenToRecord so the record's DataName matches the new name.
    ComboBox1->SetText(name);
    ScreenToRecord();
    record_->Save(name, DateOrThrow(ComboBox2->Text()));
}

void TFormMitudoKyusuiSiken::SelectDeleteClick()
{
    TFormReadDataForm dlg(this);
    dlg.setWindowTitle(u"削除する日付を選択してください"_s);
    dlg.SetMultiSelect(true);
    dlg.AddItems(NameDateLines(TMitudoKyusuiSiken::ListNameDates()));
    // One confirmation covers every selected test.
    if (dlg.exec() != 1 || dlg.SelectedItems().isEmpty() || !ConfirmDelete())
        return;
    // Each selected pair is deleted by name and date; the screen keeps showing what it held.
    for (const auto& [name, date] : dlg.SelectedItems())
        record_->Delete(name, {}, {}, StrToDateTimeLoose(date));
}

void TFormMitudoKyusuiSiken::DeleteClick()
{
    // Deletes the test named by the name and date boxes, not necessarily the one last loaded.
    if (!ConfirmDelete(u"削除してよろしいですか？"_s))
        return;
    record_->Delete(ComboBox1->Text(), {}, {}, StrToDateTimeLoose(ComboBox2->Text()));
}

void TFormMitudoKyusuiSiken::DataPathClick()
{
    TfrmSetDataPath dlg(this);
    if (dlg.exec() != 1)
        return;
    // After a new data path is accepted, the constructor's table setup is repeated, plus the
    // project-link tables.
    const TableOffer offer({TKojiInfo::Offered(), TMitudoKyusuiSiken::Offered()});
    TKojiInfo::CreateTables();
    TMitudoKyusuiSiken::CreateTable();
    TSimei::CreateTable();
}

// ---- boxes and buttons ----

void TFormMitudoKyusuiSiken::DataNameClick()
{
    // Loads the newest stored test for the name in the box.
    record_->LoadLatest(ComboBox1->Text(), {}, {});
    RecordToScreen();
}

void TFormMitudoKyusuiSiken::DateClick()
{
    // A date that cannot be read throws, so nothing is loaded.
    record_->LoadByNameDate(ComboBox1->Text(), DateOrThrow(ComboBox2->Text()));
    RecordToScreen();
}

bool TFormMitudoKyusuiSiken::ChooseFromList(const QString& caption, const QStringList& items, QString& chosen)
{
    // The first row is preselected. Returns false on cancel, or when the list is empty and no row
    // is current.
    TFormSelect dlg(this);
    dlg.setWindowTitle(caption);
    dlg.ListBox1->addItems(items);
    if (dlg.ListBox1->count() > 0)
        dlg.ListBox1->setCurrentRow(0);
    if (dlg.exec() != 1 || !dlg.ListBox1->currentItem())
        return false;
    chosen = dlg.ListBox1->currentItem()->text();
    return true;
}

void TFormMitudoKyusuiSiken::StoredDatesClick()
{
    QString date;
    if (!ChooseFromList(u"ファイルの選択"_s, TMitudoKyusuiSiken::ListDates(ComboBox1->Text()), date))
        return;
    record_->LoadByNameDate(ComboBox1->Text(), StrToDateTimeLoose(date));
    RecordToScreen();
}

void TFormMitudoKyusuiSiken::CalendarClick()
{
    // Writes the picked date into the date box.
    PickDateInto(this, ComboBox2);
}

void TFormMitudoKyusuiSiken::FromMixDataClick()
{
    TFormSelectData dlg(this);
    dlg.setWindowTitle(u"材料データの読み込み"_s);
    // Only aggregate tabs stay visible, and the fine aggregate tab opens first.
    for (SelectDataKind hidden : {SelectDataKind::Asphalt, SelectDataKind::Modifier, SelectDataKind::RecyclingAdditive})
        dlg.SetTabVisible(hidden, false);
    dlg.SetActiveKind(SelectDataKind::FineAggregate);
    if (dlg.exec() != 1)
        return;
    // Only name, date and print name are taken; the grid starts empty.
    ClearScreen();
    ComboBox1->SetText(dlg.Name);
    ComboBox2->SetText(dlg.DateText);
    Edit1->setText(dlg.PrintName);
}

void TFormMitudoKyusuiSiken::LinkProjectClick()
{
    QStringList projects;
    TKoji::ListCodeNames(projects);
    QString chosen;
    if (!ChooseFromList(u"追加する工事を選んでください"_s, projects, chosen))
        return;
    // The chosen project is set on the record's link before the whole test is saved; the list is
    // then reread from storage.
    record_->KojiInfo.Koji.Load(TextBefore(chosen, ":"));
    const TDateTime date = StrToDateTimeLoose(ComboBox2->Text());
    ScreenToRecord();
    record_->Save(ComboBox1->Text(), date);
    RefreshProjects();
}

void TFormMitudoKyusuiSiken::UnlinkProjectClick()
{
    const TDateTime date = StrToDateTimeLoose(ComboBox2->Text());
    QString chosen;
    // Offers only the projects linked to the test in the boxes.
    if (!ChooseFromList(u"削除する工事を選んでください"_s, TMitudoKyusuiSiken::ListProjects(ComboBox1->Text(), date),
                        chosen))
        return;
    TMitudoKyusuiSiken::UnlinkProject(ComboBox1->Text(), TextBefore(chosen, ":"), date);
    RefreshProjects();
}

void TFormMitudoKyusuiSiken::ProjectDoubleClick()
{
    const QListWidgetItem* line = ListBox1->currentItem();
    if (!line)
        return;
    TFormSelectTree dlg(this);
    QTreeWidget* tree = dlg.ttTreeView1;
    tree->setHeaderLabel(line->text());
    // One top node per data name, with its dates as children, all expanded.
    for (const SikenLinks::TreeRoot& root : TMitudoKyusuiSiken::FillProjectTree(TextBefore(line->text(), ":"))) {
        auto* node = new QTreeWidgetItem(tree, QStringList{root.name});
        for (const QString& date : root.dates)
            new QTreeWidgetItem(node, QStringList{date});
        node->setExpanded(true);
    }
    if (dlg.exec() != 1)
        return;
    const QTreeWidgetItem* node = tree->currentItem();
    // A data name rather than a date: nothing to open.
    if (!node || !node->parent())
        return;
    record_->LoadByNameDate(node->parent()->text(0), StrToDateTimeLoose(node->text(0)));
    RecordToScreen();
}

void TFormMitudoKyusuiSiken::HelpAboutItemClick()
{
    // Shows the version dialog as a modal window.
    TFormMitudoKyusuiVer(this).exec();
}

// ---- printing ----

void TFormMitudoKyusuiSiken::PrintClick()
{
    int choice = 0;
    QString projectText;
    {
        TFormAraiSikenInjiSentaku select(this);
        QStringList projects;
        TKoji::ListCodeNames(projects);
        select.ComboBox1->addItems(projects);
        select.ComboBox1->setCurrentIndex(-1);
        if (select.exec() != 1)
            return;
        // Choice 0 prints the test on screen; any other choice prints every stored date of this
        // name for the chosen project.
        choice = select.Choice();
        projectText = select.ComboBox1->currentText();
    }
    TFormPrintSet printSet(this);
    FixTestPrintOffsets(printSet);
    ScreenToRecord();
    // printSet_ is valid only while RunTestPrintSettings runs, because printSet is a local;
    // SetUpPage reads it in that time.
    printSet_ = &printSet;
    RunTestPrintSettings(
        printSet, [&](bool print) { PrintOrPreview(print ? 1 : 0, choice, projectText); }, [this] { PrintToPdf(); });
    printSet_ = nullptr;
}

void TFormMitudoKyusuiSiken::SetUpPage(TFormPreview& preview)
{
    TPrevX* prev = preview.PrevX1;
    if (printSet_) {
        // std::max maps "no selection" (-1) to the first printer or font.
        preview.PrinterIndex = std::max(0, printSet_->ComboBox1->currentIndex());
        preview.FontIndex = std::max(0, printSet_->ComboBox2->currentIndex());
        preview.FontName = printSet_->ComboBox2->currentText();
        // Without print settings the margins keep the preview's own values.
        prev->MarginLeft = StrToIntSafe(printSet_->Edit1->text());
        prev->MarginTop = StrToIntSafe(printSet_->Edit2->text());
    }
    Printer().Orientation = TPrinterOrientation::poPortrait;
    prev->SetZoomScale(60);
}

void TFormMitudoKyusuiSiken::PrintOrPreview(int mode, int choice, const QString& projectText)
{
    // Nothing is printed or shown when drawing throws, because drawn is then false.
    TFormPreview preview(this);
    TPrevX* prev = preview.PrevX1;
    const bool drawn = ReportErrors([&] {
        prev->Title = DensitySheetTitle();
        SetUpPage(preview);
        Printer().SetPrinterIndex(preview.PrinterIndex);
        Printer().Orientation = TPrinterOrientation::poPortrait;
        const QListWidgetItem* line = ListBox1->currentItem();
        // The project printed for choice 0 is the text after the colon of the selected project
        // line.
        const QString shownProject = line ? TextAfter(line->text(), ":") : QString();
        prev->BeginDoc();
        if (choice == 0) {
            DrawDensitySheetFrame(*prev, preview.FontName);
            DrawDensitySheetData(*prev, preview.FontName, shownProject);
        } else {
            const QString code = projectText.isEmpty() ? QString() : TextBeforeColon(projectText);
            const QList<TDateTime> dates = TMitudoKyusuiSiken::ListPrintDates(ComboBox1->Text(), code);
            // With no stored dates, one empty frame is still printed.
            if (dates.isEmpty())
                DrawDensitySheetFrame(*prev, preview.FontName);
            // Each page after the first starts with NewPage and repeats the page setup. For 3
            // dates, pages 2 and 3 each get NewPage and SetUpPage before they are drawn.
            for (int i = 0; i < dates.size(); ++i) {
                if (i > 0) {
                    prev->NewPage();
                    SetUpPage(preview);
                }
                // Each page reloads record_ from storage, so record_ ends holding the last date
                // printed.
                record_->LoadByNameDate(ComboBox1->Text(), dates[i]);
                DrawDensitySheetFrame(*prev, preview.FontName);
                DrawDensitySheetData(*prev, preview.FontName, TextAfter(projectText, ":"));
            }
        }
        prev->EndDoc();
        ShowTestPreviewPages(preview);
    });
    if (drawn)
        PrintOrShowPreview(preview, mode == 1);
}

void TFormMitudoKyusuiSiken::PrintToPdf()
{
    TFormPreview preview(this);
    TPrevX* prev = preview.PrevX1;
    // Without a PDF printer the command does nothing.
    const int pdf = FindPdfPrinter();
    if (pdf < 0)
        return;
    ReportErrors([&] {
        Printer().SetPrinterIndex(pdf);
        const TMitudoKyusuiSiken& r = *record_;
        // For example, data name X tested on 3 March 2024 gives the title "[密度吸水]X／2024-03-03".
        prev->Title = u"[密度吸水]"_s + r.DataName + u"／"_s + DateTimeToDate(r.Hiduke).toString("yyyy-MM-dd");
        SetUpPage(preview);
        const QListWidgetItem* line = ListBox1->currentItem();
        prev->BeginDoc();
        DrawDensitySheetFrame(*prev, preview.FontName);
        DrawDensitySheetData(*prev, preview.FontName, line ? TextAfter(line->text(), ":") : QString());
        prev->EndDoc();
        // Sends every page, from 1 to the page count, to the PDF printer.
        PrintPreviewPages(prev, 1, prev->PageCount());
    });
}
