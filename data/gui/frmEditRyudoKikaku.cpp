#include "data/gui/frmEditRyudoKikaku.h"

#include <QShowEvent>

#include "data/gui/GradingRangeChart.h"
#include "foundation/Conv.h"
#include "foundation/Trim.h"
#include "foundation/gui/EntryGuard.h"
#include "foundation/gui/GridAccess.h"
#include "platform/MessageDlg.h"
#include "platform/NameLimit.h"
#include "platform/ReportErrors.h"
#include "ui_frmEditRyudoKikaku.h"

GlobalWindow<TfrmEditRyudoKikaku> frmEditRyudoKikaku;

using uRyudoKikaku::TRyudoKikaku;

namespace {

// Sieves down to 1 mm by their name, finer ones in micrometres.
QString SieveLabel(int sieve)
{
    const double size = SieveSize(sieve);
    if (size > 1.0 || sieve == kPanSieve)
        return SieveName(sieve);
    return QString::number(qRound(size * 1000.0)) + QString::fromUtf8("μ");
}

}  // namespace

TfrmEditRyudoKikaku::TfrmEditRyudoKikaku(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfrmEditRyudoKikaku>()), kikaku_(::RyudoKikakuObj)
{
    ui->setupUi(this);
    ui->ComboBox1->SetMaxLength(30);
    ui->StringGrid1->SetSize(2, kSieveCount + 1);
    ui->StringGrid1->SetColWidth(0, 72);
    ui->StringGrid1->SetColWidth(1, 110);
    ui->StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    for (int r = 0; r <= kSieveCount; ++r)
        ui->StringGrid1->setRowHeight(r, 20);
    ui->StringGrid1->FitToCells();
    ui->StringGrid1->SetCells(0, 0, "フルイ目");
    ui->StringGrid1->SetCells(1, 0, "規格値");
    ui->StringGrid1->SetColBytes(1, kFieldBytes<decltype(GradingStandardRecord::Range)>);

    connect(ui->ComboBox1, &TComboBox::Click, this, &TfrmEditRyudoKikaku::ComboBox1Click);
    connect(ui->ComboBox1, &TComboBox::DropDown, this, &TfrmEditRyudoKikaku::ComboBox1DropDown);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmEditRyudoKikaku::BitBtn1Click);
    connect(ui->Delete1, &QAction::triggered, this, &TfrmEditRyudoKikaku::Delete1Click);
    connect(ui->Close1, &QAction::triggered, this, &QDialog::reject);
    connect(ui->StringGrid1, &TStringGrid::entered, this, &TfrmEditRyudoKikaku::StringGrid1Enter);
    // The chart follows every range the user enters.
    connect(ui->StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 1 && item->row() >= 1)
            DrawChart();
    });

    setFixedSize(sizeHint());
}

TfrmEditRyudoKikaku::~TfrmEditRyudoKikaku()
{
    // Hiding the window on the way out moves the focus out of the name box,
    // which may still report a choice; the controls are gone by then.
    ui->ComboBox1->disconnect(this);
    ui->StringGrid1->disconnect(this);
}

QString TfrmEditRyudoKikaku::GetKikakumei() const
{
    return ui->ComboBox1->currentText();
}

void TfrmEditRyudoKikaku::SetNameBoxText(const QString& name)
{
    ui->ComboBox1->SetText(name);
}

void TfrmEditRyudoKikaku::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    FormShow();
    // Loaded once each time the window opens, so switching to another window
    // and back never throws away ranges being typed.
    FormActivate();
}

void TfrmEditRyudoKikaku::FormShow()
{
    for (int sieve = 1; sieve <= kSieveCount; ++sieve)
        ui->StringGrid1->SetCells(0, sieve, SieveLabel(sieve));
    ReportErrors([] { TRyudoKikaku::InitFile(); });
}

void TfrmEditRyudoKikaku::FormActivate()
{
    if (ui->ComboBox1->currentText().isEmpty())
        ui->ComboBox1->SetText(QString::fromUtf8("[0]標準"));
    // A name the file does not hold leaves the previous standard on show
    // under the typed name.
    ReportErrors([&] { kikaku_->Load(ui->ComboBox1->currentText()); });
    ShowRanges();
}

void TfrmEditRyudoKikaku::ComboBox1Click()
{
    ReportErrors([&] { kikaku_->Load(ui->ComboBox1->currentText()); });
    ui->ComboBox1->SetText(kikaku_->Name());
    ShowRanges();
}

void TfrmEditRyudoKikaku::ComboBox1DropDown()
{
    ReportErrors([&] {
        QStringList names;
        TRyudoKikaku::ListNames(names);
        ui->ComboBox1->SetItems(names);
    });
}

void TfrmEditRyudoKikaku::ShowRanges()
{
    {
        const QSignalBlocker block(ui->StringGrid1);
        for (int k = 0; k < kSieveCount; ++k)
            ui->StringGrid1->SetCells(1, k + 1, kikaku_->Range(k));
    }
    DrawChart();
}

void TfrmEditRyudoKikaku::BitBtn1Click()
{
    const QString name = ui->ComboBox1->currentText();
    // A standard without a name could never be listed or chosen again.
    if (TrimBlanks(name).isEmpty()) {
        MessageBeep();
        ShowWarning(QString::fromUtf8("粒度規格名を入力してください。"));
        return;
    }
    // Cut to fit, the name could be another standard's, which would go.
    constexpr int kBytes = decltype(GradingStandardRecord::Name)::kCapacity;
    if (!NameLimit::Check(QString::fromUtf8("粒度規格名"), name, kBytes))
        return;
    // A range typed as the program shows one ("95～100") would be read as no
    // limit at all.
    QList<GridEntry> ranges;
    for (int k = 0; k < kSieveCount; ++k)
        ranges.append({1, k + 1, TrimBlanks(ui->StringGrid1->Cells(1, k + 1)), kikaku_->Range(k),
                       QString::fromUtf8("%1 の規格値").arg(ui->StringGrid1->Cells(0, k + 1))});
    if (!CheckGridEntries(ui->StringGrid1, EntryForm::Standard, ranges))
        return;
    // A name typed over another standard's would replace that standard with
    // the ranges on show; the save finds it by the name as stored.
    const QString stored = AsStored<decltype(GradingStandardRecord::Name)>(name);
    if (!MayReplaceStored(QString::fromUtf8("粒度規格 ") + stored,
                          [&] { return stored != kikaku_->Name() && TRyudoKikaku().Load(stored); }))
        return;
    kikaku_->SetName(name);
    for (const GridEntry& e : ranges)
        kikaku_->SetRange(e.row - 1, e.stored);
    if (ReportErrors([&] { kikaku_->Save(); }))
        accept();
}

void TfrmEditRyudoKikaku::Delete1Click()
{
    if (!ConfirmDelete())
        return;
    // The standard named in the window goes, whatever was loaded last.
    TRyudoKikaku named;
    named.SetName(ui->ComboBox1->currentText());
    ReportErrors([&] { named.Delete(); });
}

void TfrmEditRyudoKikaku::StringGrid1Enter()
{
    ImeOff(this);
}

void TfrmEditRyudoKikaku::DrawChart()
{
    QStringList ranges;
    for (int row = 1; row <= kSieveCount; ++row)
        ranges << ui->StringGrid1->Cells(1, row);
    ShowGradingRangeChart(ui->Image1, ranges);
}
