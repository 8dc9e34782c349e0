/*
 * Runs the print window of the mix-design report. On each showing that is not a return from
 * minimised, it fills the printer and font lists, loads the saved print settings and item ticks,
 * and disables the items the record cannot supply. Preview, print and PDF output pass the same
 * checks in turn: offsets in range, something to print, and the user's consent where steps are
 * stale. They then select the printer, set the font and origin, and draw the checked items into
 * the preview window's pages. Settings reach disk through Button2, as the settings file plus the
 * "check" registry string. The seal box writes its registry value at once.
 */
#include "report/gui/FormPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "data/DataFolder.h"
#include "data/Sokatuhyo.h"
#include "design/DesignChain.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/gui/CentreOnScreen.h"
#include "foundation/gui/FitToScreen.h"
#include "foundation/gui/FormPrev.h"
#include "foundation/gui/FormPreview.h"
#include "foundation/gui/FormSplash.h"
#include "foundation/gui/PrevX.h"
#include "platform/Canvas.h"
#include "platform/Cp932.h"
#include "platform/MessageDlg.h"
#include "platform/Printer.h"
#include "platform/ReportErrors.h"
#include "platform/gui/SystemPrinters.h"
#include "platform/gui/UpDown.h"
#include "report/PrintSettei.h"
#include "report/ReportHelpers.h"
#include "ui_FormPrint.h"

using namespace Qt::StringLiterals;

// The destructor sets this back to null when that window goes, so it does not keep pointing at a
// destroyed window.
GlobalWindow<TFormPrint> FormPrint;

namespace {

// Face used when neither the saved font nor any selection is found in the font list.
const char* const kDefaultFace = "ＭＳ ゴシック";

// Encodes the text in CP932 with a limit of `bytes`, then decodes the bytes back, so the length is
// measured in CP932 bytes rather than characters; the PDF title uses 38.
QString Cut(const QString& text, int bytes)
{
    return Cp932::Decode(Cp932::Encode(text, bytes).bytes);
}

// The Japanese faces the report can print in, each once: the faces the
// program stores (so a saved "ＭＳ ゴシック" is found again) and the installed
// Japanese fonts, without the vertical-writing ("@") and private ("$") ones.
QStringList ReportFontNames()
{
    QStringList names;
    for (const QString& f : StoredFaceNames() + QFontDatabase::families(QFontDatabase::Japanese))
        if (!f.startsWith('@') && !f.startsWith('$') && !names.contains(f))
            names << f;
    return names;
}

}  // namespace

TFormPrint::TFormPrint(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TFormPrint>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::Window);
    CentreOnScreen(this);
    // Item boxes are kept by item number, from ItemBoxes[1] for CheckBox1 to ItemBoxes[18]. Slot 0
    // stays null, so every loop over items runs from 1 to 18.
    QCheckBox* boxes[18] = {ui->CheckBox1,  ui->CheckBox2,  ui->CheckBox3,  ui->CheckBox4,  ui->CheckBox5,
                            ui->CheckBox6,  ui->CheckBox7,  ui->CheckBox8,  ui->CheckBox9,  ui->CheckBox10,
                            ui->CheckBox11, ui->CheckBox12, ui->CheckBox13, ui->CheckBox14, ui->CheckBox15,
                            ui->CheckBox16, ui->CheckBox17, ui->CheckBox18};
    for (int i = 0; i < 18; ++i)
        ItemBoxes[i + 1] = boxes[i];
    CheckBox19 = ui->CheckBox19;
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    UpDown1 = ui->UpDown1;
    UpDown2 = ui->UpDown2;
    ComboBox1 = ui->ComboBox1;
    ComboBox2 = ui->ComboBox2;
    Button1 = ui->Button1;
    Button2 = ui->Button2;
    Button3 = ui->Button3;
    Button4 = ui->Button4;
    Button5 = ui->Button5;
    Button6 = ui->Button6;
    Button7 = ui->Button7;
    BitBtn1 = ui->BitBtn1;
    // PDF output stays reachable through the public ExportReportPdf while its button is hidden.
    BitBtn1->hide();

    // Millimetres only: the Japanese input method stays off in the offsets.
    for (QLineEdit* edit : {Edit1, Edit2})
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The arrows stop at zero; typed text is checked by TypedOffsetsInRange before any command
    // uses it.
    UpDown1->SetAssociate(Edit1);
    UpDown2->SetAssociate(Edit2);
    UpDown1->SetMin(0);
    UpDown2->SetMin(0);

    // Owned through the QObject parent; it holds the settings that the window shows and saves.
    settei_ = new TPrintSettei(this);

    connect(Button6, &QPushButton::clicked, this, &TFormPrint::Button6Click);
    connect(Button1, &QPushButton::clicked, this, &TFormPrint::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormPrint::BitBtn1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormPrint::Button2Click);
    // Close has no handler of its own, so nothing typed is saved unless Button2 was pressed first.
    connect(Button3, &QPushButton::clicked, this, &QWidget::close);
    connect(Button4, &QPushButton::clicked, this, &TFormPrint::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TFormPrint::Button5Click);
    connect(Button7, &QPushButton::clicked, this, &TFormPrint::Button7Click);
    // activated fires on a user's choice and not on the setCurrentIndex calls made while the list
    // is filled, so filling does not change the printer.
    connect(ComboBox1, &QComboBox::activated, this, &TFormPrint::ComboBox1Click);
    connect(CheckBox19, &QCheckBox::clicked, this, &TFormPrint::CheckBox19Click);
    FitToScreen(this, {Button6, Button1, Button2, Button3, BitBtn1});
}

TFormPrint::~TFormPrint()
{
    if (FormPrint == this)
        FormPrint = nullptr;
}

void TFormPrint::showEvent(QShowEvent* event)
{
    // Back from minimised is no new showing: ticks and offsets stay.
    if (!event->spontaneous())
        FormShow();
    QWidget::showEvent(event);
}

void TFormPrint::FillFontList()
{
    ComboBox2->clear();
    ComboBox2->addItems(ReportFontNames());
}

// Sets the offsets to the built-in defaults and selects the current printer and the global
// FontFace; SetteiToControls then overwrites these with the saved values.
void TFormPrint::FillPrinterFontLists()
{
    Edit1->setText(FormatFloat(QStringLiteral("0"), kDefaultOffsetRightMm));
    Edit2->setText(FormatFloat(QStringLiteral("0"), kDefaultOffsetDownMm));
    FillFontList();
    TPrinter& printer = Printer();
    ComboBox1->clear();
    ComboBox1->addItems(printer.Printers());
    ComboBox1->setCurrentIndex(printer.PrinterIndex());
    // findText gives -1 for a face that is not in the list, which leaves no font selected;
    // ChosenFontFace then falls back to the default face.
    ComboBox2->setCurrentIndex(ComboBox2->findText(FontFace));
}

// Needs the font list filled first, because the saved face is looked up in it.
void TFormPrint::SetteiToControls()
{
    const PrintSetteiRecord& d = settei_->Data;
    Edit1->setText(FormatFloat(QStringLiteral("0"), d.OffsetRight));
    Edit2->setText(FormatFloat(QStringLiteral("0"), d.OffsetDown));
    TPrinter& printer = Printer();
    ComboBox1->clear();
    ComboBox1->addItems(printer.Printers());
    const QString printerName = d.PrinterName.Str();
    // Nothing saved: the current printer. A saved printer that is gone: no
    // choice, the default printer being current.
    ComboBox1->setCurrentIndex(printerName.isEmpty() ? printer.PrinterIndex() : printer.IndexOf(printerName));
    int font = ComboBox2->findText(d.ReportFontName.Str());
    // If the default face is not installed either, the index stays -1 and nothing is selected.
    if (font < 0)
        font = ComboBox2->findText(QString::fromUtf8(kDefaultFace));
    ComboBox2->setCurrentIndex(font);
}

// Inverse of SetteiToControls; it takes the printer and the font by their shown names.
void TFormPrint::ControlsToSettei()
{
    PrintSetteiRecord& d = settei_->Data;
    d.OffsetRight = StrToFloatDef0(Edit1->text());
    d.OffsetDown = StrToFloatDef0(Edit2->text());
    d.PrinterName.Set(ComboBox1->currentText());
    d.ReportFontName.Set(ComboBox2->currentText());
}

void TFormPrint::FormShow()
{
    // Without a loaded record that has a name there is nothing to print, and the window keeps what
    // it showed before.
    if (!Gozai || NoDataName(Gozai->Data))
        return;
    FillPrinterFontLists();
    // Cleared first, so no value from an earlier showing survives a load that fails.
    ClearPrintSettei(*settei_);
    // A settings file that cannot be read is reported and left as it is; the
    // window opens with the settings it held.
    ReportErrors([&] { LoadPrintSettei(*settei_); });
    SetteiToControls();

    // The string holds one 't' or 'f' per item, as Button2 writes it. A string shorter than 18
    // ticks every item. Otherwise only an 'f' unticks, so "ttf" followed by fifteen 't' leaves
    // item 3 alone unticked.
    const QString check = ReadRegString(QStringLiteral("check"));
    for (int item = 1; item <= 18; ++item) {
        ItemBoxes[item]->setChecked(check.size() < 18 || check[item - 1] != QChar('f'));
        // Every box is enabled again before the record's rules disable some, so a box disabled for
        // an earlier record comes back.
        ItemBoxes[item]->setEnabled(true);
    }
    const GozaiRecord& r = Gozai->Data;
    // Disabling leaves the box's tick as it was loaded.
    if (!UsesRecycledAggregate(r))
        for (int item : {4, 6, 7, 17})
            ItemBoxes[item]->setEnabled(false);
    const int contents = CountMarshallLevels(r);
    // With no Marshall levels, items 7 to 10 and 13 are disabled. Item 11 needs more than two
    // levels, so with two levels item 11 is disabled while items 7 to 10 stay enabled.
    if (contents == 0)
        for (int item : {7, 8, 9, 10, 13})
            ItemBoxes[item]->setEnabled(false);
    if (contents <= 2)
        ItemBoxes[11]->setEnabled(false);
    // Only the exact text TRUE ticks the seal box; any other value leaves it unticked.
    CheckBox19->setChecked(ReadRegString(QStringLiteral("StampBox")) == QLatin1String("TRUE"));
}

// Falls back to the default face when the list has no selection, even if that face is not
// installed.
QString TFormPrint::ChosenFontFace() const
{
    return ComboBox2->currentIndex() >= 0 ? ComboBox2->currentText() : QString::fromUtf8(kDefaultFace);
}

ReportChecks TFormPrint::CheckedItems() const
{
    // Value-initialised, so slot 0 stays false.
    ReportChecks checked{};
    for (int item = 1; item <= 18; ++item)
        checked[item] = ItemBoxes[item]->isChecked();
    return checked;
}

// Offsets far out of range are refused with a message before a command uses
// them; the typed text stays for the user to put right.
bool TFormPrint::TypedOffsetsInRange()
{
    // bad names the edit being checked when TypedPrintOffset throws. It is set before each check
    // and cleared after both pass, so after a refusal the offending edit gets the focus.
    QLineEdit* bad = nullptr;
    const bool ok = ReportErrors([&] {
        bad = Edit1;
        TypedPrintOffset(Edit1->text(), u"右へ"_s);
        bad = Edit2;
        TypedPrintOffset(Edit2->text(), u"下へ"_s);
        bad = nullptr;
    });
    if (bad)
        bad->setFocus();
    return ok;
}

// Steps shared by preview, print and PDF: the global FontFace and portrait orientation for the
// drawers, then the page origin from the two offsets. The progress bar advances by 20 and then 15
// when it is shown.
void TFormPrint::PrepareRun(bool showProgress)
{
    FontFace = ChosenFontFace();
    TPrinter& printer = Printer();
    printer.Orientation = TPrinterOrientation::poPortrait;
    if (showProgress && FormSplash)
        FormSplash->StepBy(20);
    SetReportOrigin(StrToFloatDef0(Edit1->text()), StrToFloatDef0(Edit2->text()));
    if (showProgress && FormSplash)
        FormSplash->StepBy(15);
}

// CheckedItems reads the ticks of enabled and disabled boxes alike.
bool TFormPrint::NothingToPrint()
{
    if (AnyPrintable(CheckedItems()))
        return false;
    MessageDlg(u"印刷できる項目が選択されていません"_s, MsgType::Information, mbOK);
    return true;
}

bool TFormPrint::GoesOnWithStaleSteps(const QString& command)
{
    const GozaiRecord& r = Record();
    // Each stale step with the checked pages made from it; a page made from
    // two is named under each.
    QString text;
    // Built from the record as it is at this run.
    const StaleChain chain(r);
    for (const StaleStep& stale : chain.Stale()) {
        const QList<int> items = ItemsMadeFromStep(CheckedItems(), stale.step);
        if (items.isEmpty())
            continue;
        QStringList names;
        // A page that holds results of steps before as well says which of
        // its parts are of the state before.
        for (int item : items)
            names << ItemBoxes[item]->text() + StalePartsNote(r, item, stale.step);
        text +=
            stale.why + u"\r次の項目は"_s + stale.since + u"によるものです。\r・"_s + names.join(u"\r・"_s) + u"\r"_s;
    }
    // When no stale step has a checked page, nothing is asked and the run goes on.
    if (text.isEmpty())
        return true;
    text += u"このまま"_s + command + u"しますか？"_s;
    // No is the default button of the question.
    return MessageDlg(text, MsgType::Confirmation, mbYesNo, {}, mbNo) == mrYes;
}

// The checks come in a fixed order, so a refusal stops the run before the progress window opens:
// offsets, line width reset to 1.0, something to print, then consent to stale steps.
bool TFormPrint::BuildReportDocument(bool showProgress, const QString& command)
{
    if (!TypedOffsetsInRange())
        return false;
    LineWidthScale = 1.0;
    if (NothingToPrint() || !GoesOnWithStaleSteps(command))
        return false;
    const bool splash = showProgress && FormSplash;
    if (splash) {
        FormSplash->setWindowTitle(u"プレビュー画面作成中"_s);
        FormSplash->show();
        FormSplash->StepBy(20);
    }
    const bool built = ReportErrors([&] {
        TPrinter& printer = Printer();
        const int index = ComboBox1->currentIndex();
        // With no printer selected (index -1), the default printer is used.
        printer.SetPrinterIndex(index >= 0 ? index : printer.DefaultIndex());
        PrepareRun(showProgress);
        TPrevX* prev = FormPrev->PrevX1;
        prev->Title = Gozai->Data.MixtureName.Str();
        // The callback passes DrawReport's progress steps to the splash window only while it is
        // shown.
        DrawReport(*prev, CheckedItems(), [&](int n) {
            if (splash)
                FormSplash->StepBy(n);
        });
    });
    // Closed whether or not the drawing succeeded.
    if (splash)
        FormSplash->close();
    return built;
}

bool TFormPrint::ExportReportPdf(bool showProgress)
{
    if (!TypedOffsetsInRange())
        return false;
    LineWidthScale = 1.0;
    if (NothingToPrint() || !GoesOnWithStaleSteps(u"印刷"_s))
        return false;
    // A negative index means no PDF printer was found; the message is shown and nothing is drawn.
    const int pdf = Printer().PdfPrinterIndex();
    if (pdf < 0) {
        MessageDlg(u"Acrobat Distiller または Adobe PDF が見つかりません"_s, MsgType::Information, mbOK);
        return false;
    }
    bool printed = false;
    ReportErrors([&] {
        Printer().SetPrinterIndex(pdf);
        PrepareRun(showProgress);
        // The paper is checked after PrepareRun has set portrait; a paper that does not hold A4
        // pages ends the run with printed false.
        if (!PaperHoldsA4Pages())
            return;
        TPrevX* prev = FormPrev->PrevX1;
        // The title, prefixed with 配合 in brackets, is cut to 38 CP932 bytes.
        prev->Title = Cut(u"[配合]"_s + Gozai->Data.MixtureName.Str(), 38);
        DrawReport(*prev, CheckedItems());
        prev->SetFromPage(1);
        prev->SetToPage(prev->PageCount());
        printed = prev->PrintPages();
    });
    return printed;
}

void TFormPrint::Button6Click()
{
    if (!BuildReportDocument(true, u"プレビュー"_s))
        return;
    // The preview is modal; the print window closes once it returns.
    FormPrev->exec();
    close();
}

void TFormPrint::Button1Click()
{
    // The list is put back on the printer that is current, so the build below selects that
    // printer.
    ComboBox1->setCurrentIndex(Printer().PrinterIndex());
    // The build runs without the progress window; the paper is checked only after the pages are
    // drawn.
    if (!BuildReportDocument(false) || !PaperHoldsA4Pages())
        return;
    bool printed = false;
    ReportErrors([&] {
        TPrevX* prev = FormPrev->PrevX1;
        prev->SetFromPage(1);
        prev->SetToPage(prev->PageCount());
        printed = prev->PrintPages();
        // Files of the data folder are opened by bare name; a printer driver
        // may have moved the current directory.
        QDir::setCurrent(DataFolderPath());
    });
    // A print called off (no file named for the PDF) or failed keeps the
    // window and the choices made in it.
    if (printed)
        close();
}

void TFormPrint::BitBtn1Click()
{
    ExportReportPdf(false);
}

void TFormPrint::Button2Click()
{
    if (!TypedOffsetsInRange())
        return;
    ControlsToSettei();
    // If the settings file cannot be saved, the run stops here and the item ticks are not written
    // either.
    if (!ReportErrors([&] { SavePrintSettei(*settei_); }))
        return;
    // One 't' or 'f' per item, in item order, in the form FormShow reads back.
    QString check;
    for (int item = 1; item <= 18; ++item)
        check += ItemBoxes[item]->isChecked() ? QChar('t') : QChar('f');
    WriteRegString(QStringLiteral("check"), check);
}

// Ticks every box, disabled ones included.
void TFormPrint::Button4Click()
{
    for (int item = 1; item <= 18; ++item)
        ItemBoxes[item]->setChecked(true);
}

void TFormPrint::Button5Click()
{
    for (int item = 1; item <= 18; ++item)
        ItemBoxes[item]->setChecked(false);
}

void TFormPrint::Button7Click()
{
    TPrinter& printer = Printer();
    const int index = ComboBox1->currentIndex();
    printer.SetPrinterIndex(index >= 0 ? index : printer.DefaultIndex());
    // The setup dialog may switch printers, so afterwards the list follows the printer's index.
    ExecPrinterSetup(printer.PrinterIndex(), this);
    ComboBox1->setCurrentIndex(printer.PrinterIndex());
}

// Keeps the printer in step with the user's choice; index is the list position, and the list was
// filled from printer.Printers() in that order.
void TFormPrint::ComboBox1Click(int index)
{
    Printer().SetPrinterIndex(index);
}

// Written at once, not with the other settings through Button2.
void TFormPrint::CheckBox19Click(bool checked)
{
    WriteRegString(QStringLiteral("StampBox"), checked ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}
