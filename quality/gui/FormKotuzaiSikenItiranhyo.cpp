/*
 * An aggregate test summary window that keeps one TKotuzaiSikenItiranhyo record (summary_) and
 * moves data between it and the boxes and grids through RecordToScreen and ScreenToRecord. The
 * combo boxes fill their lists on drop-down and load the matching sieve test, density test or
 * saved summary when an item is chosen. ScreenToRecord runs before saving and printing and after
 * grading edits, and it redraws the chart each time. printSet_ is valid only while PrintClick
 * runs, and BitBtn1 copies the screen into the FormSinkotu window. If summary_ cannot be built,
 * the panel and menu are disabled.
 */
#include "quality/gui/FormKotuzaiSikenItiranhyo.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <optional>

#include "data/Simei.h"
#include "data/gui/FormSinkotu.h"
#include "data/gui/frmEditSimei.h"
#include "foundation/Conv.h"
#include "foundation/gui/FitToScreen.h"
#include "foundation/gui/FormPreview.h"
#include "foundation/gui/FormPrintSet.h"
#include "foundation/gui/GridAccess.h"
#include "foundation/gui/PrevX.h"
#include "foundation/gui/TestPrintSetup.h"
#include "platform/Canvas.h"
#include "platform/FormatDateTime.h"
#include "platform/MessageDlg.h"
#include "platform/ReportErrors.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "quality/FuruiwakeSiken.h"
#include "quality/KotuzaiSikenItiranHyoPrn.h"
#include "quality/KotuzaiSikenItiranhyo.h"
#include "quality/MitudoKyusuiSiken.h"
#include "quality/gui/FormFuruiwakeSiken.h"
#include "quality/gui/FormMitudoKyusuiSiken.h"
#include "quality/gui/FormReadDataForm.h"
#include "quality/gui/SummarySheetPrint.h"
#include "quality/gui/fSelectDate.h"
#include "ui_FormKotuzaiSikenItiranhyo.h"

using namespace Qt::StringLiterals;

// The destructor resets this holder, but only when it still holds this window.
GlobalWindow<TFormKotuzaiSikenItiranhyo> FormKotuzaiSikenItiranhyo;

namespace {

// The tables a first start finds missing: the summary's own and the one its
// tests link their projects in.
QList<OfferedTable> SummaryTableList()
{
    return {TKotuzaiSikenItiranhyo::Offered(), TKojiInfo::Offered()};
}

// Column 0 holds the row titles and row 0 holds the headers, so grid row r maps to array index r -
// 1.
constexpr int kValueCol = 1, kStandardCol = 2;
// Used while the property standards are shown; a width of 0 hides the column.
constexpr double kStandardColWidth = 7.25;
// The stored value is the text "true" or "false"; showEvent treats anything other than "true" as
// hidden.
const char* const kKikakuDrawSetting = "KotuzaiSikenItiran_KikakuDraw";

// Row r takes entry r - 1, so each array needs at least as many entries as kProperties and kSieves
// respectively.
const char* const kPropertyTitles[] = {"表乾密度", "見掛密度", "絶乾密度", "吸水率", "安定性", "すり減り量"};
const char* const kSieveTitles[] = {"106",  "75",   "63",   "53",   "37.5", "31.5", "26.5", "19",  "13.2", "9.5",
                                    "4.75", "2.36", "1.18", "600μ", "425μ", "300μ", "150μ", "75μ", "受皿"};

// A date as the date boxes show it: nothing for none.
QString DateBoxText(TDateTime t)
{
    // A zero date means none and shows as an empty box, so an unset date never appears as a
    // calendar date.
    return t == 0 ? QString() : FormatDateTime(QStringLiteral("yyyy/mm/dd"), t);
}

// The texts of the other test windows' boxes, found by their names.
QString BoxText(QWidget* window, const char* name)
{
    // The combo box is tried first, then the line edit; a name that matches neither gives an empty
    // string.
    if (auto* box = window->findChild<QComboBox*>(name))
        return box->currentText();
    if (auto* edit = window->findChild<QLineEdit*>(name))
        return edit->text();
    return {};
}

void SetBoxText(QWidget* window, const char* name, const QString& text)
{
    // TComboBox is tried before the plain QComboBox so that its own SetText is used. A name that
    // matches nothing is skipped silently.
    if (auto* box = window->findChild<TComboBox*>(name))
        box->SetText(text);
    else if (auto* combo = window->findChild<QComboBox*>(name))
        combo->setEditText(text);
    else if (auto* edit = window->findChild<QLineEdit*>(name))
        edit->setText(text);
}

}  // namespace

void TFormKotuzaiSikenItiranhyo::OfferTables()
{
    ReportErrors([] {
        // The summary's sieve and density tests offer the grading-standard
        // and project tables first, as the window's creation did; the object
        // itself is made again when the window is built. One question for
        // all the tables they lack.
        const TableOffer offer(SummaryTableList());
        TKotuzaiSikenItiranhyo tests;
        TKotuzaiSikenItiranhyo::CreateTable();
        TSimei::CreateTable();
    });
}

// offerTables is false when the start-up has already asked about the missing tables.
TFormKotuzaiSikenItiranhyo::TFormKotuzaiSikenItiranhyo(QWidget* parent, bool offerTables)
    : QDialog(parent), ui(std::make_unique<Ui::TFormKotuzaiSikenItiranhyo>())
{
    ui->setupUi(this);
    ComboBox1 = ui->ComboBox1;
    ComboBox5 = ui->ComboBox5;
    SpeedButton1 = ui->SpeedButton1;
    BitBtn2 = ui->BitBtn2;
    ComboBox2 = ui->ComboBox2;
    BitBtn4 = ui->BitBtn4;
    ComboBox3 = ui->ComboBox3;
    Edit1 = ui->Edit1;
    ComboBox4 = ui->ComboBox4;
    Edit2 = ui->Edit2;
    Edit3 = ui->Edit3;
    RadioGroup1 = ui->RadioGroup1;
    RadioButton1 = ui->RadioButton1;
    RadioButton2 = ui->RadioButton2;
    Edit5 = ui->Edit5;
    Edit6 = ui->Edit6;
    vaSpread11 = ui->vaSpread11;
    CheckBox1 = ui->CheckBox1;
    vaSpread12 = ui->vaSpread12;
    CheckBox2 = ui->CheckBox2;
    Image1 = ui->Image1;
    Memo1 = ui->Memo1;
    Button1 = ui->Button1;
    BitBtn3 = ui->BitBtn3;
    BitBtn6 = ui->BitBtn6;
    BitBtn1 = ui->BitBtn1;
    BitBtn5 = ui->BitBtn5;
    New1 = ui->New1;
    Open1 = ui->Open1;
    Save1 = ui->Save1;
    SelectDelete1 = ui->SelectDelete1;
    Delete1 = ui->Delete1;
    Print1 = ui->Print1;
    Exit1 = ui->Exit1;
    SimeiEntry1 = ui->SimeiEntry1;
    // The size is fixed to the laid-out size; FitToScreen below adapts it only to small screens.
    setFixedSize(sizeHint());

    // Unsorted, so the names keep the order in which ListSieveNames returns them.
    ComboBox1->SetSorted(false);
    ComboBox1->setMaxVisibleItems(40);
    ComboBox1->view()->setMinimumWidth(300);
    SetUpGrids();
    SetBlockMenu(this, vaSpread11, ui->Cut1, ui->Copy1, ui->Paste1, ui->Clear1);
    SetBlockMenu(this, vaSpread12, ui->Cut2, ui->Copy2, ui->Paste2, ui->Clear2);

    connect(ComboBox1, &TComboBox::DropDown, this, &TFormKotuzaiSikenItiranhyo::ComboBox1DropDown);
    connect(ComboBox1, &TComboBox::Click, this, &TFormKotuzaiSikenItiranhyo::ComboBox1Click);
    connect(ComboBox2, &TComboBox::DropDown, this, &TFormKotuzaiSikenItiranhyo::ComboBox2DropDown);
    connect(ComboBox2, &TComboBox::Click, this, &TFormKotuzaiSikenItiranhyo::ComboBox2Click);
    connect(ComboBox3, &TComboBox::DropDown, this, &TFormKotuzaiSikenItiranhyo::ComboBox3DropDown);
    connect(ComboBox3, &TComboBox::Click, this, &TFormKotuzaiSikenItiranhyo::ComboBox3Click);
    connect(ComboBox4, &TComboBox::DropDown, this, &TFormKotuzaiSikenItiranhyo::ComboBox4DropDown);
    connect(ComboBox5, &TComboBox::DropDown, this, &TFormKotuzaiSikenItiranhyo::ComboBox5DropDown);
    connect(ComboBox5, &TComboBox::Click, this, &TFormKotuzaiSikenItiranhyo::ComboBox5Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormKotuzaiSikenItiranhyo::SpeedButton1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormKotuzaiSikenItiranhyo::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormKotuzaiSikenItiranhyo::BitBtn4Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormKotuzaiSikenItiranhyo::SaveClick);
    connect(Save1, &QAction::triggered, this, &TFormKotuzaiSikenItiranhyo::SaveClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormKotuzaiSikenItiranhyo::PrintClick);
    connect(Print1, &QAction::triggered, this, &TFormKotuzaiSikenItiranhyo::PrintClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormKotuzaiSikenItiranhyo::BitBtn1Click);
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::close);
    connect(Exit1, &QAction::triggered, this, &QDialog::close);
    connect(New1, &QAction::triggered, this, &TFormKotuzaiSikenItiranhyo::New1Click);
    connect(Open1, &QAction::triggered, this, &TFormKotuzaiSikenItiranhyo::Open1Click);
    connect(SelectDelete1, &QAction::triggered, this, &TFormKotuzaiSikenItiranhyo::SelectDelete1Click);
    connect(Delete1, &QAction::triggered, this, &TFormKotuzaiSikenItiranhyo::Delete1Click);
    connect(SimeiEntry1, &QAction::triggered, this, &TFormKotuzaiSikenItiranhyo::SimeiEntry1Click);
    connect(CheckBox1, &QCheckBox::toggled, this, &TFormKotuzaiSikenItiranhyo::CheckBox1Click);
    connect(Button1, &QPushButton::clicked, this, &TFormKotuzaiSikenItiranhyo::Button1Click);
    for (TvaSpread* grid : {vaSpread11, vaSpread12})
        connect(grid, &TvaSpread::Enter, this, [this] { ImeOff(this); });
    // A grading entered (Enter or any other way out of its cell) takes the
    // grid in and redraws the chart.
    connect(vaSpread12, &TvaSpread::KeyPress, this, [this](QChar& key) {
        // Only the Enter key commits here; the other two connections cover the other ways a cell
        // can be left.
        if (key == QLatin1Char('\r'))
            ReportErrors([this] { ScreenToRecord(); });
    });
    connect(vaSpread12, &TvaSpread::BlockChanged, this, [this] { ReportErrors([this] { ScreenToRecord(); }); });
    connect(vaSpread12, &TvaSpread::EnteredWithoutEnter, this, [this] { ReportErrors([this] { ScreenToRecord(); }); });

    // A database folder that cannot be used is told once here; the start-up
    // goes on, and a later command tells it again.
    ReportErrors([this, offerTables] {
        // The offer exists only when asked for, and it is destroyed at the end of the lambda,
        // after both CreateTable calls.
        std::optional<TableOffer> offer;
        if (offerTables)
            offer.emplace(SummaryTableList());
        // If building the summary throws, summary_ stays null and the check below disables the
        // window.
        summary_ = std::make_unique<TKotuzaiSikenItiranhyo>();
        // The global and summary_ share one object; the destructor clears the global only while it
        // still points here.
        KotuzaiSikenItiranhyoObj = summary_.get();
        if (offerTables) {
            TKotuzaiSikenItiranhyo::CreateTable();
            TSimei::CreateTable();
        }
    });
    // Without its summary (the tables could not be opened) the window can
    // do nothing.
    if (!summary_) {
        ui->Panel1->setEnabled(false);
        ui->MainMenu1->setEnabled(false);
        return;
    }
    // The screen is emptied before the record, so both start blank for a new material.
    ClearScreen();
    summary_->Clear();
    BitBtn2->setEnabled(true);
    BitBtn4->setEnabled(true);
    // Button1 shows the direction that ApplySpreadEnterDirection applied to vaSpread11, and
    // vaSpread12 gets the same direction.
    Button1->setText(ApplySpreadEnterDirection(vaSpread11));
    ApplySpreadEnterDirection(vaSpread12);
    // On a small screen it scrolls above its buttons.
    FitToScreen(this, {ui->BitBtn3, ui->BitBtn6, ui->BitBtn5});
}

TFormKotuzaiSikenItiranhyo::~TFormKotuzaiSikenItiranhyo()
{
    // The combo boxes are disconnected first, so no signal raised while the children are being
    // destroyed reaches a slot of this half-destroyed window.
    for (QObject* box : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5})
        box->disconnect(this);
    if (KotuzaiSikenItiranhyoObj == summary_.get())
        KotuzaiSikenItiranhyoObj = nullptr;
    if (FormKotuzaiSikenItiranhyo.Built() == this)
        FormKotuzaiSikenItiranhyo = nullptr;
}

void TFormKotuzaiSikenItiranhyo::SetUpGrids()
{
    vaSpread11->SetCellText(kValueCol, 0, u"性状"_s);
    vaSpread11->SetCellText(kStandardCol, 0, u"規格値"_s);
    for (int r = 1; r <= TKotuzaiSikenItiranhyo::kProperties; ++r)
        vaSpread11->SetCellText(0, r, QString::fromUtf8(kPropertyTitles[r - 1]));
    vaSpread11->SetColumnWidth(0, 10);
    vaSpread11->SetColumnWidth(kValueCol, 9);
    vaSpread12->SetCellText(kValueCol, 0, u"百分率"_s);
    vaSpread12->SetCellText(kStandardCol, 0, u"規格"_s);
    for (int r = 1; r <= TKotuzaiSikenItiranhyo::kSieves; ++r)
        vaSpread12->SetCellText(0, r, QString::fromUtf8(kSieveTitles[r - 1]));
    vaSpread12->SetColumnWidth(0, 5);
    vaSpread12->SetColumnWidth(kValueCol, 8);
    vaSpread12->SetColumnWidth(kStandardCol, 9);
    for (TvaSpread* grid : {vaSpread11, vaSpread12}) {
        grid->SetRowHeight(-1, 20);
        grid->SetCellAlignment(kValueCol, -1, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The standard column stays hidden until showEvent reads the stored setting.
    SetKikakuColumn(false);
}

void TFormKotuzaiSikenItiranhyo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shows that come from the window system, such as a restore, do not re-read the setting.
    if (event->spontaneous())
        return;
    const bool shown = ReadRegString(kKikakuDrawSetting) == QLatin1String("true");
    {
        // Blocked so that CheckBox1Click does not write back the value that was just read.
        const QSignalBlocker block(CheckBox1);
        CheckBox1->setChecked(shown);
    }
    SetKikakuColumn(shown);
}

void TFormKotuzaiSikenItiranhyo::SetKikakuColumn(bool shown)
{
    vaSpread11->SetColumnWidth(kStandardCol, shown ? kStandardColWidth : 0);
}

void TFormKotuzaiSikenItiranhyo::CheckBox1Click()
{
    const bool checked = CheckBox1->isChecked();
    // Stored so that the next show restores the choice.
    WriteRegString(kKikakuDrawSetting, checked ? QStringLiteral("true") : QStringLiteral("false"));
    SetKikakuColumn(checked);
}

void TFormKotuzaiSikenItiranhyo::Button1Click()
{
    ToggleSpreadEnterDirection(Button1, vaSpread11);
    ApplySpreadEnterDirection(vaSpread12);
}

void TFormKotuzaiSikenItiranhyo::SetKind(int kind)
{
    (kind == 1 ? RadioButton2 : RadioButton1)->setChecked(true);
}

// ---- screen and record ----

void TFormKotuzaiSikenItiranhyo::ClearScreen()
{
    // This is not blocked, so if the box was checked, CheckBox1Click runs, stores "false" and
    // hides the standard column.
    CheckBox1->setChecked(false);
    for (TComboBox* box : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5})
        box->SetText(QString());
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit5, Edit6})
        edit->clear();
    for (int r = 1; r <= TKotuzaiSikenItiranhyo::kProperties; ++r) {
        vaSpread11->SetCellText(kValueCol, r, QString());
        vaSpread11->SetCellText(kStandardCol, r, QString());
    }
    // The standards of the grading stay for the next material.
    for (int r = 1; r <= TKotuzaiSikenItiranhyo::kSieves; ++r)
        vaSpread12->SetCellText(kValueCol, r, QString());
    Memo1->clear();
    SetKind(0);
    // The chart is redrawn later by ShowGrading or ScreenToRecord.
    Image1->clear();
}

void TFormKotuzaiSikenItiranhyo::RecordToScreen()
{
    const TKotuzaiSikenItiranhyo& s = *summary_;
    ComboBox1->SetText(s.DataName);
    ComboBox2->SetText(DateBoxText(s.FHiduke));
    ComboBox3->SetText(DateBoxText(s.MHiduke));
    ComboBox5->SetText(DateBoxText(s.SHiduke));
    Edit1->setText(s.PrintName);
    Edit2->setText(s.Santi);
    Edit3->setText(s.Nounyusya);
    ComboBox4->SetText(s.Simei.Name);
    Edit5->setText(s.KeijouSiken);
    Edit6->setText(s.NendokairyoSiken);
    ShowProperties();
    ShowGrading();
    SetKind(s.Syurui);
    // This runs CheckBox1Click on a change, so the stored setting and the column width follow the
    // loaded record.
    CheckBox1->setChecked(s.ShowsPropertyStandards());
    CheckBox2->setChecked(s.ShowsGradingStandard());
    Memo1->setPlainText(s.BikouLines().join(QLatin1Char('\n')));
}

void TFormKotuzaiSikenItiranhyo::ScreenToRecord()
{
    TKotuzaiSikenItiranhyo& s = *summary_;
    s.DataName = ComboBox1->Text();
    s.FHiduke = StrToDateTimeLoose(ComboBox2->Text());
    s.MHiduke = StrToDateTimeLoose(ComboBox3->Text());
    s.SHiduke = StrToDateTimeLoose(ComboBox5->Text());
    s.PrintName = Edit1->text();
    s.Santi = Edit2->text();
    s.Nounyusya = Edit3->text();
    s.Simei.Load(ComboBox4->Text());
    s.KeijouSiken = Edit5->text();
    s.NendokairyoSiken = Edit6->text();
    for (int i = 0; i < TKotuzaiSikenItiranhyo::kProperties; ++i) {
        s.Seijo[i] = vaSpread11->GetCellText(kValueCol, i + 1);
        s.SeijoKikaku[i] = vaSpread11->GetCellText(kStandardCol, i + 1);
    }
    for (int i = 0; i < TKotuzaiSikenItiranhyo::kSieves; ++i) {
        s.Furui[i] = vaSpread12->GetCellText(kValueCol, i + 1);
        s.Kikaku[i] = vaSpread12->GetCellText(kStandardCol, i + 1);
    }
    s.Syurui = RadioButton2->isChecked() ? 1 : 0;
    const bool properties = CheckBox1->isChecked(), grading = CheckBox2->isChecked();
    // For example, only grading checked gives 2, only properties gives 1, and both give 3.
    s.KikakuHyoji = properties && grading ? 3 : grading ? 2 : properties ? 1 : 0;
    // The memo's lines; a final line break starts no line of its own.
    QStringList lines = Memo1->toPlainText().split(QLatin1Char('\n'));
    // "a\nb\n" splits into "a", "b", "", and the trailing "" is dropped. An empty memo gives a
    // single "", which is dropped too, leaving an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    s.SetBikouLines(lines);
    // The chart is drawn from the record that was just written, so it matches the grid.
    DrawChart();
}

void TFormKotuzaiSikenItiranhyo::ShowProperties()
{
    for (int i = 0; i < TKotuzaiSikenItiranhyo::kProperties; ++i) {
        vaSpread11->SetCellText(kValueCol, i + 1, summary_->Seijo[i]);
        vaSpread11->SetCellText(kStandardCol, i + 1, summary_->SeijoKikaku[i]);
    }
}

void TFormKotuzaiSikenItiranhyo::ShowGrading()
{
    for (int i = 0; i < TKotuzaiSikenItiranhyo::kSieves; ++i) {
        vaSpread12->SetCellText(kValueCol, i + 1, summary_->Furui[i]);
        vaSpread12->SetCellText(kStandardCol, i + 1, summary_->Kikaku[i]);
    }
    DrawChart();
}

void TFormKotuzaiSikenItiranhyo::DrawChart()
{
    // The pixmap matches the label's content area and starts white. The canvas is scoped so that
    // its drawing ends before the pixmap is handed to the label.
    QPixmap picture(Image1->contentsRect().size());
    picture.fill(Qt::white);
    {
        TCanvas canvas(&picture);
        summary_->DrawGrading(canvas, picture.rect());
    }
    Image1->setPixmap(picture);
}

// ---- the boxes ----

void TFormKotuzaiSikenItiranhyo::ComboBox1DropDown()
{
    // The list is rebuilt on every drop-down, so it reflects the current tables.
    ReportErrors([this] {
        QStringList names;
        TKotuzaiSikenItiranhyo::ListSieveNames(names);
        ComboBox1->SetItems(names);
    });
}

void TFormKotuzaiSikenItiranhyo::ComboBox1Click()
{
    // The name is kept because ClearScreen empties ComboBox1 as well.
    const QString name = ComboBox1->Text();
    ClearScreen();
    ComboBox1->SetText(name);
    ReportErrors([&] {
        // Only the print name of the newest test is wanted; the standard it
        // brought stays loaded.
        TFuruiwakeSiken& test = *summary_->FuruiwakeSiken;
        test.LoadLatest(name, QString(), QString());
        Edit1->setText(test.PrintName);
        // Clearing the test leaves only the copied print name on screen.
        test.Clear();
    });
}

void TFormKotuzaiSikenItiranhyo::ComboBox2DropDown()
{
    ReportErrors([this] {
        QStringList dates;
        TFuruiwakeSiken::ListDates(dates, ComboBox1->Text());
        ComboBox2->SetItems(dates);
    });
}

void TFormKotuzaiSikenItiranhyo::ComboBox2Click()
{
    ReportErrors([this] {
        // This loads the sieve test for the name and date, then shows the print name, origin,
        // tester and grading that it brought.
        summary_->LoadSieveTest(ComboBox1->Text(), StrToDateLoose(ComboBox2->Text()));
        Edit1->setText(summary_->PrintName);
        Edit2->setText(summary_->Santi);
        ComboBox4->SetText(summary_->Simei.Name);
        ShowGrading();
    });
}

void TFormKotuzaiSikenItiranhyo::ComboBox3DropDown()
{
    ReportErrors([this] { ComboBox3->SetItems(TMitudoKyusuiSiken::ListDates(ComboBox1->Text())); });
}

void TFormKotuzaiSikenItiranhyo::ComboBox3Click()
{
    ReportErrors([this] {
        summary_->LoadDensityTest(ComboBox1->Text(), StrToDateLoose(ComboBox3->Text()));
        ShowProperties();
    });
}

void TFormKotuzaiSikenItiranhyo::ComboBox4DropDown()
{
    ReportErrors([this] {
        QStringList names;
        TSimei::ListNames(names);
        ComboBox4->SetItems(names);
    });
}

void TFormKotuzaiSikenItiranhyo::ComboBox5DropDown()
{
    ReportErrors([this] {
        QStringList dates;
        TKotuzaiSikenItiranhyo::ListDates(dates, ComboBox1->Text());
        ComboBox5->SetItems(dates);
    });
}

void TFormKotuzaiSikenItiranhyo::ComboBox5Click()
{
    ReportErrors([this] {
        // After the saved summary is shown, its sieve and density dates, now in ComboBox2 and
        // ComboBox3, reload both tests into the record.
        summary_->LoadByNameDate(ComboBox1->Text(), StrToDateTimeLoose(ComboBox5->Text()));
        RecordToScreen();
        // The working sieve test then holds the test and standard the
        // hand-over to the new-aggregate registration uses.
        summary_->LoadSieveTest(ComboBox1->Text(), StrToDateLoose(ComboBox2->Text()));
        summary_->LoadDensityTest(ComboBox1->Text(), StrToDateLoose(ComboBox3->Text()));
    });
}

void TFormKotuzaiSikenItiranhyo::SpeedButton1Click()
{
    // The picked date goes into ComboBox5, the creation date.
    PickDateInto(this, ComboBox5);
}

// ---- the test windows ----

void TFormKotuzaiSikenItiranhyo::BitBtn2Click()
{
    ReportErrors([this] {
        // The values are passed through the other window's widget names; a name it does not have
        // is skipped.
        TFormFuruiwakeSiken form(this);
        SetBoxText(&form, "ComboBox3", ComboBox1->Text());
        SetBoxText(&form, "Edit1", Edit1->text());
        SetBoxText(&form, "ComboBox5", ComboBox5->Text());
        SetBoxText(&form, "Edit13", Edit2->text());
        SetBoxText(&form, "ComboBox1", ComboBox4->Text());
        // Only a result of 6 copies anything back.
        if (form.exec() != 6)
            return;
        // The sieve test's date lands in ComboBox2, and ComboBox2Click then loads that test here.
        ComboBox2->SetText(BoxText(&form, "ComboBox5"));
        Edit1->setText(BoxText(&form, "Edit1"));
        ComboBox2Click();
    });
}

void TFormKotuzaiSikenItiranhyo::BitBtn4Click()
{
    ReportErrors([this] {
        std::unique_ptr<TFormMitudoKyusuiSiken> form(new TFormMitudoKyusuiSiken(this));
        // The global names this window before its boxes are filled.
        FormMitudoKyusuiSiken = form.get();
        SetBoxText(form.get(), "ComboBox1", ComboBox1->Text());
        SetBoxText(form.get(), "Edit1", Edit1->text());
        SetBoxText(form.get(), "ComboBox3", ComboBox4->Text());
        SetBoxText(form.get(), "Edit6", Edit2->text());
        SetBoxText(form.get(), "ComboBox2", ComboBox3->Text());
        // Only a result of 1 copies back the name and density date, which ComboBox3Click then
        // loads.
        if (form->exec() != 1)
            return;
        ComboBox1->SetText(BoxText(form.get(), "ComboBox1"));
        ComboBox3->SetText(BoxText(form.get(), "ComboBox2"));
        ComboBox3Click();
    });
}

// ---- commands ----

void TFormKotuzaiSikenItiranhyo::SaveClick()
{
    // Both save controls are disabled during the save and re-enabled afterwards, whether or not it
    // failed.
    BitBtn6->setEnabled(false);
    Save1->setEnabled(false);
    ReportErrors([this] {
        ScreenToRecord();
        // The record is saved under the data name and creation date shown in the boxes.
        summary_->Save(ComboBox1->Text(), StrToDateTimeLoose(ComboBox5->Text()));
    });
    BitBtn6->setEnabled(true);
    Save1->setEnabled(true);
}

void TFormKotuzaiSikenItiranhyo::New1Click()
{
    ClearScreen();
    // The grading standards stay, because ClearScreen keeps that grid column.
    summary_->Clear();
}

void TFormKotuzaiSikenItiranhyo::Open1Click()
{
    ReportErrors([this] {
        TFormReadDataForm dialog(this);
        dialog.AddItems(NameDateLines(TKotuzaiSikenItiranhyo::ListNameDates()));
        // Only the first selected name and date pair is loaded.
        if (dialog.exec() != 1 || dialog.SelectedItems().isEmpty())
            return;
        const auto [name, date] = dialog.SelectedItems().first();
        summary_->LoadByNameDate(name, StrToDateTimeLoose(date));
        RecordToScreen();
    });
}

void TFormKotuzaiSikenItiranhyo::SelectDelete1Click()
{
    ReportErrors([this] {
        TFormReadDataForm dialog(this);
        dialog.setWindowTitle(u"削除する日付を選択してください"_s);
        dialog.SetMultiSelect(true);
        dialog.AddItems(NameDateLines(TKotuzaiSikenItiranhyo::ListNameDates()));
        // Confirmation comes after the selection; each selected pair is then deleted.
        if (dialog.exec() != 1 || dialog.SelectedItems().isEmpty() || !ConfirmDelete())
            return;
        for (const auto& [name, date] : dialog.SelectedItems())
            summary_->Delete(name, StrToDateTimeLoose(date));
    });
}

void TFormKotuzaiSikenItiranhyo::Delete1Click()
{
    // This deletes the record with the shown name and creation date without asking, and leaves the
    // screen as it is.
    ReportErrors([this] { summary_->Delete(ComboBox1->Text(), StrToDateTimeLoose(ComboBox5->Text())); });
}

void TFormKotuzaiSikenItiranhyo::SimeiEntry1Click()
{
    ReportErrors([this] {
        TfrmEditSimei editor(this);
        editor.exec();
    });
}

// ---- print ----

void TFormKotuzaiSikenItiranhyo::PrintClick()
{
    // printSet lives on the stack, and printSet_ points to it only while RunTestPrintSettings
    // runs, so a print or preview started outside that call does nothing.
    TFormPrintSet printSet(this);
    FixTestPrintOffsets(printSet);
    // If the screen cannot be taken into the record, nothing is printed.
    if (!ReportErrors([this] { ScreenToRecord(); }))
        return;
    printSet_ = &printSet;
    RunTestPrintSettings(
        printSet, [this](bool print) { PrintOrPreview(print ? 1 : 0); }, [this] { PrintToPdf(); });
    printSet_ = nullptr;
}

void TFormKotuzaiSikenItiranhyo::PrintOrPreview(int mode)
{
    // The offsets move the sheet as they say, as on every other sheet.
    if (printSet_)
        PrintSummarySheet(this, *printSet_, mode == 1);
}

void TFormKotuzaiSikenItiranhyo::PrintToPdf()
{
    if (!printSet_)
        return;
    TFormPreview preview(this);
    TPrevX* prev = preview.PrevX1;
    const int pdf = FindPdfPrinter();
    // With no PDF printer found (a negative index), this returns without a message.
    if (pdf < 0)
        return;
    const bool drawn = ReportErrors([&] {
        const TKotuzaiSikenItiranhyo& s = *summary_;
        // The title joins the data name and the creation date, for example "[骨材試験一覧表]" + name +
        // "／" + the date as yyyy-mm-dd.
        SetUpTestPreview(preview, *printSet_,
                         u"[骨材試験一覧表]"_s + s.DataName + u"／"_s + FormatDateTime("yyyy-mm-dd", s.SHiduke),
                         TPrinterOrientation::poLandscape, StrToIntLoose(printSet_->Edit1->text()),
                         StrToIntLoose(printSet_->Edit2->text()));
        preview.PrinterIndex = pdf;
        Printer().SetPrinterIndex(pdf);
        Printer().Orientation = TPrinterOrientation::poLandscape;
        prev->BeginDoc();
        TKotuzaiSikenItiranHyoPrn sheet;
        sheet.DrawFrame(*prev, preview.FontName);
        sheet.DrawData(*prev, preview.FontName);
        prev->EndDoc();
    });
    // Pages 1 to PageCount are output only when drawing succeeded.
    if (drawn)
        PrintPreviewPages(prev, 1, prev->PageCount());
}

// ---- hand-over to the new-aggregate registration ----

void TFormKotuzaiSikenItiranhyo::BitBtn1Click()
{
    TFormSinkotu* target = FormSinkotu;
    // Without the registration window, nothing is handed over.
    if (!target)
        return;
    target->show();
    target->ComboBox1->SetText(ComboBox1->Text());
    target->ComboBox2->SetText(ComboBox5->Text());
    target->Edit1->setText(Edit1->text());
    target->Edit2->setText(Edit2->text());
    target->Edit3->setText(Edit3->text());

    QString standard;
    standard = summary_->FuruiwakeSiken->Kikaku.Name();
    // An empty standard name falls back to "[0]標準".
    if (standard.isEmpty())
        standard = u"[0]標準"_s;
    {
        // The text is set silently first, so both signals emitted below see the final standard.
        const QSignalBlocker block(target->ComboBox3);
        target->ComboBox3->SetText(standard);
    }
    // As a choice from its list and a change of its text: the standard is
    // loaded, its sieves listed and the percentages emptied.
    emit target->ComboBox3->Click();
    emit target->ComboBox3->editTextChanged(standard);

    // Only the sieves of that standard have rows there: the rows stay
    // consecutive.
    int row = 0;
    // Example: if only the first and third sieves have ranges, target row 1 gets grid row 1 and
    // target row 2 gets grid row 3. A "-" leaves the target cell as it is, but still uses up a
    // row.
    for (int k = 1; k < TKotuzaiSikenItiranhyo::kSieves; ++k) {
        if (target->GradingStandard->Range(k - 1).isEmpty())
            continue;
        ++row;
        const QString passing = vaSpread12->GetCellText(kValueCol, k);
        if (passing != QLatin1String("-"))
            target->StringGrid1->SetCellText(kValueCol, row, passing);
    }
    // Its property rows begin with the apparent density.
    target->StringGrid2->SetCellText(kValueCol, 1, vaSpread11->GetCellText(kValueCol, 2));
    target->StringGrid2->SetCellText(kValueCol, 2, vaSpread11->GetCellText(kValueCol, 1));
    for (int r = 3; r <= TKotuzaiSikenItiranhyo::kProperties; ++r)
        target->StringGrid2->SetCellText(kValueCol, r, vaSpread11->GetCellText(kValueCol, r));
    // The class follows the kind, with 細骨材 giving 1.
    target->SetClassIndex(RadioButton2->isChecked() ? 1 : 0);
    target->Button1->hide();
    MessageDlg(u"以上でよろしければ登録ボタンを押して\r\nデータを保存してください"_s, MsgType::Custom, mbOK);
}
