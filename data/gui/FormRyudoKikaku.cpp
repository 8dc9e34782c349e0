#include "data/gui/FormRyudoKikaku.h"

#include <QMenu>
#include <QShowEvent>

#include "data/gui/GradingRangeChart.h"
#include "foundation/Conv.h"
#include "foundation/Trim.h"
#include "foundation/gui/CentreOnScreen.h"
#include "platform/MessageDlg.h"
#include "platform/NameLimit.h"
#include "platform/ReportErrors.h"
#include "platform/gui/VaSpread.h"
#include "ui_FormRyudoKikaku.h"

using namespace Qt::StringLiterals;

GlobalWindow<TFormRyudoKikaku> FormRyudoKikaku;

using UnitRyudoKikaku::SieveLabel;
using UnitRyudoKikaku::TRyudoKikaku;

namespace {

// Row of the spread that holds sieve 1 to 19; row 1 holds the headings.
constexpr int kFirstSieveRow = 2;
constexpr int kLabelCol = 1;
constexpr int kRangeCol = 2;

}  // namespace

void UnitRyudoKikaku::TRyudoKikaku::FillSieveLabels(TvaSpread* spread) const
{
    int row = 1;
    for (const QString& label : SieveLabels())
        spread->SetCellText(0, row++, label);
}

TFormRyudoKikaku::TFormRyudoKikaku(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TFormRyudoKikaku>()), kikaku_(std::make_unique<TRyudoKikaku>())
{
    ui->setupUi(this);
    TvaSpread* spread = ui->vaSpread11;
    spread->SetColumnWidth(kLabelCol, 10);
    spread->SetColumnWidth(kRangeCol, 14);
    spread->SetRowHeight(-1, 20);
    spread->SetCellType(kLabelCol, -1, TvaSpread::CellTypeStaticText);
    spread->SetCellType(-1, 1, TvaSpread::CellTypeStaticText);
    spread->SetCellAlignment(-1, 1, Qt::AlignCenter);
    spread->SetCellAlignment(kLabelCol, -1, Qt::AlignCenter);
    spread->SetCellText(kLabelCol, 1, u"フルイ目"_s);
    spread->SetCellText(kRangeCol, 1, u"規格値"_s);
    ShowSieveLabels();
    // The table's range fields are narrower than the standards file's.
    spread->SetCellBytes(kRangeCol, -1, UnitRyudoKikaku::kRangeFieldSize);

    popup_ = new QMenu(this);
    popup_->setObjectName("PopupMenu1");
    popup_->addActions({ui->Cut1, ui->Copy1, ui->Paste1, ui->Clear1});
    spread->SetPopupMenu(popup_);
    connect(ui->Cut1, &QAction::triggered, spread, &TvaSpread::CutBlock);
    connect(ui->Copy1, &QAction::triggered, spread, &TvaSpread::CopyBlock);
    connect(ui->Paste1, &QAction::triggered, spread, &TvaSpread::PasteBlock);
    connect(ui->Clear1, &QAction::triggered, spread, &TvaSpread::ClearBlock);

    // The table's name field is narrower than the standards file's.
    ui->ComboBox1->SetMaxLength(UnitRyudoKikaku::kNameFieldSize);
    connect(ui->ComboBox1, &TComboBox::Click, this, &TFormRyudoKikaku::ComboBox1Click);
    connect(ui->ComboBox1, &TComboBox::DropDown, this, &TFormRyudoKikaku::ComboBox1DropDown);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormRyudoKikaku::BitBtn1Click);
    connect(ui->Register1, &QAction::triggered, this, &TFormRyudoKikaku::BitBtn1Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormRyudoKikaku::BitBtn3Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->Close1, &QAction::triggered, this, &QDialog::reject);
    connect(ui->Delete1, &QAction::triggered, this, &TFormRyudoKikaku::Delete1Click);
    connect(ui->New1, &QAction::triggered, this, &TFormRyudoKikaku::New1Click);
    auto entered = [this] {
        FormToObject();
        DrawChart();
    };
    connect(spread, &TvaSpread::KeyUp, this, [entered](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            entered();
    });
    connect(spread, &TvaSpread::BlockChanged, this, entered);
    connect(spread, &TvaSpread::EnteredWithoutEnter, this, entered);

    setFixedSize(sizeHint());
    CentreOnScreen(this);
    ReportErrors([] { TRyudoKikaku::CreateTable(); });
}

TFormRyudoKikaku::~TFormRyudoKikaku()
{
    // Hiding the window on the way out moves the focus out of the name box,
    // which may still report a choice; the controls are gone by then.
    ui->ComboBox1->disconnect(this);
    ui->vaSpread11->disconnect(this);
}

QString TFormRyudoKikaku::GetKikakumei() const
{
    return ui->ComboBox1->currentText();
}

void TFormRyudoKikaku::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    FormShow();
    // Loaded once each time the window opens, so switching to another window
    // and back never throws away ranges being typed.
    FormActivate();
}

void TFormRyudoKikaku::ShowSieveLabels()
{
    for (int sieve = 1; sieve <= kSieveCount; ++sieve)
        ui->vaSpread11->SetCellText(kLabelCol, kFirstSieveRow + sieve - 1, SieveLabel(sieve));
}

void TFormRyudoKikaku::FormShow()
{
    ui->ComboBox1->SetText(QString());
    ShowSieveLabels();
    ui->vaSpread11->ClearRange(kRangeCol, kFirstSieveRow, kRangeCol, kFirstSieveRow + kSieveCount - 1);
}

void TFormRyudoKikaku::FormActivate()
{
    // The editor always opens on the basic standard.
    if (!ui->ComboBox1->currentText().isEmpty())
        return;
    ui->ComboBox1->SetText(u"[0]標準"_s);
    ComboBox1Click();
}

void TFormRyudoKikaku::ComboBox1Click()
{
    const QString name = ui->ComboBox1->currentText();
    ReportErrors([&] { kikaku_->LoadByName(name); });
    ui->ComboBox1->SetText(kikaku_->Name());
    ShowRanges();
}

void TFormRyudoKikaku::ComboBox1DropDown()
{
    ReportErrors([&] {
        QStringList names;
        TRyudoKikaku::ListNames(names);
        ui->ComboBox1->SetItems(names);
    });
}

void TFormRyudoKikaku::ShowRanges()
{
    for (int k = 0; k < kSieveCount; ++k)
        ui->vaSpread11->SetCellText(kRangeCol, kFirstSieveRow + k, kikaku_->Range(k));
    DrawChart();
}

void TFormRyudoKikaku::FormToObject()
{
    kikaku_->SetName(ui->ComboBox1->currentText());
    for (int k = 0; k < kSieveCount; ++k)
        kikaku_->SetRange(k, TrimBlanks(ui->vaSpread11->GetCellText(kRangeCol, kFirstSieveRow + k)));
}

bool TFormRyudoKikaku::Register()
{
    // A standard without a name could never be listed or chosen again.
    if (TrimBlanks(ui->ComboBox1->currentText()).isEmpty()) {
        MessageBeep();
        ShowWarning(u"粒度規格名を入力してください。"_s);
        return false;
    }
    // Cut to fit, the name could be another standard's, which would go.
    const QString name = ui->ComboBox1->currentText();
    if (!NameLimit::Check(u"粒度規格名"_s, name, UnitRyudoKikaku::kNameFieldSize))
        return false;
    // A name typed over another standard's would replace that standard with
    // the ranges on show; the save finds it by the name as stored.
    const QString stored = AsStored<decltype(GradingStandardRecord::Name)>(name);
    if (!MayReplaceStored(u"粒度規格 "_s + stored, [&] {
            TRyudoKikaku other;
            other.LoadByName(stored);
            return other.ID != 0 && other.ID != kikaku_->ID;
        }))
        return false;
    FormToObject();
    return ReportErrors([&] { kikaku_->Save(kikaku_->Name()); });
}

void TFormRyudoKikaku::BitBtn1Click()
{
    Register();
}

void TFormRyudoKikaku::BitBtn3Click()
{
    if (Register())
        accept();
}

void TFormRyudoKikaku::Delete1Click()
{
    const QString name = ui->ComboBox1->currentText();
    ReportErrors([&] { TRyudoKikaku::Delete(name); });
}

void TFormRyudoKikaku::New1Click()
{
    FormShow();
    kikaku_->Clear();
    DrawChart();
}

void TFormRyudoKikaku::DrawChart()
{
    QStringList ranges;
    for (int k = 0; k < kSieveCount; ++k)
        ranges << ui->vaSpread11->GetCellText(kRangeCol, kFirstSieveRow + k);
    ShowGradingRangeChart(ui->Image1, ranges);
}
