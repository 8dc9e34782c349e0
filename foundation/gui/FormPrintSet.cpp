#include "foundation/gui/FormPrintSet.h"

#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QHideEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

#include "foundation/Conv.h"
#include "platform/Canvas.h"
#include "platform/Printer.h"
#include "platform/gui/SystemPrinters.h"
#include "ui_FormPrintSet.h"

GlobalWindow<TFormPrintSet> FormPrintSet;

namespace {

const char* const kDefaultFont = "ＭＳ ゴシック";

struct UpDownSetting {
    const char* name;
    int fallback;
};
const UpDownSetting kUpDownSettings[4] = {
    {"hin_prnleft", 26}, {"hin_prntop", 30}, {"hin_prnZoomX", 100}, {"hin_prnZoomY", 100}};

// The number box of an up-down: its edit field, named as the form knows it.
QLineEdit* EditOf(QSpinBox* upDown, const char* name)
{
    auto* edit = upDown->findChild<QLineEdit*>();
    edit->setObjectName(QString::fromLatin1(name));
    // Numbers only: the Japanese input method stays off here.
    upDown->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
}

}  // namespace

QStringList PrintFontNames(const QStringList& families)
{
    QStringList names;
    for (const QString& f : families)
        if (!f.startsWith('@') && !names.contains(f))
            names << f;
    return names;
}

QStringList InstalledPrintFonts()
{
    // The faces the program stores are offered too, so a saved choice such as
    // "ＭＳ ゴシック" is found again (it prints in its installed substitute).
    QStringList families = StoredFaceNames() + QFontDatabase::families();
    families.sort();
    return PrintFontNames(families);
}

TFormPrintSet::TFormPrintSet(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormPrintSet>())
{
    ui->setupUi(this);
    ComboBox1 = ui->ComboBox1;
    ComboBox2 = ui->ComboBox2;
    Button7 = ui->Button7;
    UpDown1 = ui->UpDown1;
    UpDown2 = ui->UpDown2;
    UpDown3 = ui->UpDown3;
    UpDown4 = ui->UpDown4;
    Edit1 = EditOf(UpDown1, "Edit1");
    Edit2 = EditOf(UpDown2, "Edit2");
    Edit3 = EditOf(UpDown3, "Edit3");
    Edit4 = EditOf(UpDown4, "Edit4");
    Button6 = ui->Button6;
    Button1 = ui->Button1;
    BitBtn1 = ui->BitBtn1;
    Button2 = ui->Button2;
    Button3 = ui->Button3;
    StatusBar1 = ui->StatusBar1;
    BitBtn1->hide();

    connect(Button6, &QPushButton::clicked, this, &TFormPrintSet::Button6Click);
    connect(Button1, &QPushButton::clicked, this, &TFormPrintSet::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormPrintSet::BitBtn1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormPrintSet::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button7, &QPushButton::clicked, this, &TFormPrintSet::Button7Click);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TFormPrintSet::ComboBox1Change);
}

TFormPrintSet::~TFormPrintSet()
{
    if (FormPrintSet == this)
        FormPrintSet = nullptr;
}

void TFormPrintSet::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormPrintSet::hideEvent(QHideEvent* event)
{
    // Shown again after a preview or a print, the dialog comes back where it
    // was, not placed anew over its owner (away from where the user or the
    // window manager's frame had put it).
    if (!event->spontaneous())
        move(pos());
    QDialog::hideEvent(event);
}

void TFormPrintSet::reject()
{
    done(2);
}

bool TFormPrintSet::LayoutFixed() const
{
    return ReadRegString(QStringLiteral("hin_fitprn")) == QLatin1String("true");
}

void TFormPrintSet::FormShow()
{
    TPrinter& printer = Printer();
    filling_ = true;
    ComboBox1->clear();
    ComboBox1->addItems(printer.Printers());
    const QString printerName = ReadRegString(QStringLiteral("hin_prnname"));
    // A printer that is gone leaves the box without a choice and the current
    // printer as it was.
    const int chosen = printerName.isEmpty() ? printer.PrinterIndex() : ComboBox1->findText(printerName);
    ComboBox1->setCurrentIndex(chosen);
    filling_ = false;
    if (chosen >= 0)
        printer.SetPrinterIndex(chosen);

    ComboBox2->clear();
    ComboBox2->addItems(InstalledPrintFonts());
    QString fontName = ReadRegString(QStringLiteral("hin_prnfont"));
    if (fontName.isEmpty())
        fontName = QString::fromUtf8(kDefaultFont);
    ComboBox2->setCurrentIndex(ComboBox2->findText(fontName));

    if (!LayoutFixed()) {
        QSpinBox* upDowns[4] = {UpDown1, UpDown2, UpDown3, UpDown4};
        for (int i = 0; i < 4; ++i) {
            const QString text = ReadRegString(QString::fromLatin1(kUpDownSettings[i].name));
            // Out of range values are kept within the box's limits.
            upDowns[i]->setValue(text.isEmpty() ? kUpDownSettings[i].fallback : StrToIntSafe(text));
        }
    }
}

void TFormPrintSet::MakeChosenPrinterCurrent()
{
    if (ComboBox1->currentIndex() >= 0)
        Printer().SetPrinterIndex(ComboBox1->currentIndex());
}

void TFormPrintSet::ComboBox1Change(int index)
{
    if (!filling_ && index >= 0)
        Printer().SetPrinterIndex(index);
}

void TFormPrintSet::SaveOffsetsAndZooms()
{
    const QSpinBox* upDowns[4] = {UpDown1, UpDown2, UpDown3, UpDown4};
    for (int i = 0; i < 4; ++i)
        WriteRegString(QString::fromLatin1(kUpDownSettings[i].name), QString::number(upDowns[i]->value()));
}

void TFormPrintSet::SaveAll()
{
    if (LayoutFixed())
        return;
    SaveOffsetsAndZooms();
    WriteRegString(QStringLiteral("hin_prnname"), ComboBox1->currentText());
    WriteRegString(QStringLiteral("hin_prnfont"), ComboBox2->currentText());
}

void TFormPrintSet::Button6Click()
{
    MakeChosenPrinterCurrent();
    SaveAll();
    done(PreviewResult);
}

void TFormPrintSet::Button1Click()
{
    MakeChosenPrinterCurrent();
    SaveAll();
    done(PrintResult);
}

void TFormPrintSet::BitBtn1Click()
{
    SaveAll();
    done(PdfResult);
}

void TFormPrintSet::Button2Click()
{
    if (!LayoutFixed())
        SaveOffsetsAndZooms();
    WriteRegString(QStringLiteral("hin_prnname"), ComboBox1->currentText());
    WriteRegString(QStringLiteral("hin_prnfont"), ComboBox2->currentText());
}

void TFormPrintSet::Button7Click()
{
    // The chosen printer is set up; with none chosen, the current one. What
    // the user sets is kept for that printer and used by its next printouts.
    const int index = ComboBox1->currentIndex() >= 0 ? ComboBox1->currentIndex() : Printer().PrinterIndex();
    ExecPrinterSetup(index, this);
}
