/*
 * Edits the mixture standards kept in the file behind the working object `KongouKikaku`.
 * StringGrid1 holds the fine and coarse aggregate limits, and StringGrid2 holds the Marshall test
 * limits. Each new show prepares the file, puts a default name in an empty box and loads the named
 * standard through ComboBox1Click, which copies Data into the window through ShowKikaku.
 * Button1Click runs its checks in turn: name, then grid entries, then the replace question. Only
 * when all pass does it write the grids into Data, save, and close with OK. Every file call goes
 * through ReportErrors, so failures are reported rather than thrown.
 */
#include "data/gui/EditKongouKikaku.h"

#include <QShowEvent>

#include "data/RecordFile.h"
#include "foundation/Conv.h"
#include "foundation/Trim.h"
#include "foundation/gui/EntryGuard.h"
#include "foundation/gui/GridAccess.h"
#include "platform/MessageDlg.h"
#include "platform/NameLimit.h"
#include "platform/ReportErrors.h"
#include "ui_EditKongouKikaku.h"

using namespace Qt::StringLiterals;

GlobalWindow<TfrmEditKongouKikaku> frmEditKongouKikaku;

namespace {

// Row j + 1 of StringGrid1 titles entry j of both Fine and Coarse. Button1Click reuses these
// labels to name a rejected entry in its warning.
const char* const kAggregateLabels[MixStandardRecord::kShownAggregateEntries] = {
    "見掛密度", "表乾密度", "かさ密度", "吸水率", "安定性損失", "ロス減量", "細長扁平石含有量"};
// Row j + 1 of StringGrid2 titles Marshall[j], and the same text names that entry in
// Button1Click's warnings.
const char* const kMarshallLabels[MixStandardRecord::kMarshallEntries] = {"実際密度", "空隙率", "飽和度",    "安定度",
                                                                          "フロー値", "Ｓ／Ｆ", "残留安定度"};

}  // namespace

// kikaku_ works on the global KongouKikaku, so a standard saved here is the one callers read after
// OK.
TfrmEditKongouKikaku::TfrmEditKongouKikaku(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfrmEditKongouKikaku>()), kikaku_(::KongouKikaku)
{
    ui->setupUi(this);
    ui->ComboBox1->SetMaxLength(32);
    // Three columns (titles, fine, coarse) by eight rows: the heading row plus the seven shown
    // entries.
    ui->StringGrid1->SetSize(3, 8);
    ui->StringGrid1->SetColWidth(0, 120);
    ui->StringGrid1->SetColWidth(1, 96);
    ui->StringGrid1->SetColWidth(2, 96);
    // Two columns (titles, values) by eight rows: the heading row plus the seven Marshall entries.
    ui->StringGrid2->SetSize(2, 8);
    ui->StringGrid2->SetColWidth(0, 110);
    ui->StringGrid2->SetColWidth(1, 112);
    ui->StringGrid1->FitToCells();
    ui->StringGrid2->FitToCells();
    // Each value column takes no more bytes than the record field it is stored into.
    ui->StringGrid1->SetColBytes(1, kFieldBytes<decltype(MixStandardRecord::Fine)>);
    ui->StringGrid1->SetColBytes(2, kFieldBytes<decltype(MixStandardRecord::Coarse)>);
    ui->StringGrid2->SetColBytes(1, kFieldBytes<decltype(MixStandardRecord::Marshall)>);
    WriteHeadings();
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmEditKongouKikaku::Button1Click);
    connect(ui->DeleteItem, &QAction::triggered, this, &TfrmEditKongouKikaku::DeleteItemClick);
    connect(ui->CloseItem, &QAction::triggered, this, &QDialog::reject);
    connect(ui->ComboBox1, &TComboBox::Click, this, &TfrmEditKongouKikaku::ComboBox1Click);
    connect(ui->ComboBox1, &TComboBox::DropDown, this, &TfrmEditKongouKikaku::ComboBox1DropDown);
    connect(ui->StringGrid1, &TStringGrid::entered, this, &TfrmEditKongouKikaku::StringGridEnter);
    connect(ui->StringGrid2, &TStringGrid::entered, this, &TfrmEditKongouKikaku::StringGridEnter);
    InitFile();
    setFixedSize(sizeHint());
}

TfrmEditKongouKikaku::~TfrmEditKongouKikaku()
{
    // The global handle is cleared only when it points at this window, so destroying some other
    // instance leaves it alone.
    if (frmEditKongouKikaku.Built() == this)
        frmEditKongouKikaku = nullptr;
}

void TfrmEditKongouKikaku::WriteHeadings()
{
    ui->StringGrid1->SetCells(1, 0, "細骨材");
    ui->StringGrid1->SetCells(2, 0, "粗骨材");
    for (int j = 0; j < MixStandardRecord::kShownAggregateEntries; ++j)
        ui->StringGrid1->SetCells(0, j + 1, QString::fromUtf8(kAggregateLabels[j]));
    ui->StringGrid2->SetCells(1, 0, "規格値");
    for (int j = 0; j < MixStandardRecord::kMarshallEntries; ++j)
        ui->StringGrid2->SetCells(0, j + 1, QString::fromUtf8(kMarshallLabels[j]));
}

void TfrmEditKongouKikaku::InitFile()
{
    ReportErrors([&] { kikaku_->InitFile(); });
}

QString TfrmEditKongouKikaku::GetKikakumei() const
{
    // This is the name held in Data, not the box text, so it changes only on a load or a
    // successful save.
    return kikaku_->Name();
}

void TfrmEditKongouKikaku::SetNameBoxText(const QString& name)
{
    ui->ComboBox1->SetText(name);
}

void TfrmEditKongouKikaku::ShowKikaku()
{
    // Only the shown entries are copied; the others stay as loaded and are saved back unchanged.
    const MixStandardRecord& d = kikaku_->Data;
    ui->ComboBox1->SetText(d.Name.Str());
    for (int j = 0; j < MixStandardRecord::kShownAggregateEntries; ++j) {
        ui->StringGrid1->SetCells(1, j + 1, d.Fine[j].Str());
        ui->StringGrid1->SetCells(2, j + 1, d.Coarse[j].Str());
    }
    for (int j = 0; j < MixStandardRecord::kMarshallEntries; ++j)
        ui->StringGrid2->SetCells(1, j + 1, d.Marshall[j].Str());
}

void TfrmEditKongouKikaku::ComboBox1Click()
{
    // ShowKikaku runs even when the load reports an error, so the grids show whatever Data then
    // holds.
    ReportErrors([&] { kikaku_->Load(ui->ComboBox1->currentText()); });
    ShowKikaku();
}

void TfrmEditKongouKikaku::ComboBox1DropDown()
{
    // The list is read from the file on every drop-down, so names saved or deleted since the last
    // drop-down are up to date.
    ReportErrors([&] { ui->ComboBox1->SetItems(kikaku_->ListNames()); });
}

void TfrmEditKongouKikaku::Button1Click()
{
    const QString name = ui->ComboBox1->currentText();
    // A standard without a name could never be listed or chosen again.
    if (IsBlankName(name.toUtf8())) {
        MessageBeep();
        ShowWarning("規格名を入力してください。");
        return;
    }
    // Cut to fit, the name could be another standard's, which would go.
    constexpr int kBytes = decltype(MixStandardRecord::Name)::kCapacity;
    if (!NameLimit::Check(QString::fromUtf8("規格名"), name, kBytes))
        return;
    MixStandardRecord& d = kikaku_->Data;
    // A value the readers cannot take would make every design fail (or pass)
    // its check: "4,900_" reads as no stability at all. A value changed here
    // is stored without blanks around it, which the readers would misread
    // (" _12" as at least 12); one left as it was stays as stored.
    const auto entry = [](TStringGrid* grid, int col, int row, const QString& held, const QString& label) {
        const QString typed = grid->Cells(col, row);
        return GridEntry{col, row, typed == held ? held : TrimBlanks(typed), held, label};
    };
    // The aggregate list alternates fine and coarse per row, for example (1,1), (2,1), (1,2), and
    // so on.
    QList<GridEntry> aggregates, marshall;
    for (int j = 0; j < MixStandardRecord::kShownAggregateEntries; ++j) {
        const QString title = QString::fromUtf8(kAggregateLabels[j]);
        aggregates.append(entry(ui->StringGrid1, 1, j + 1, d.Fine[j].Str(), u"細骨材の"_s + title));
        aggregates.append(entry(ui->StringGrid1, 2, j + 1, d.Coarse[j].Str(), u"粗骨材の"_s + title));
    }
    for (int j = 0; j < MixStandardRecord::kMarshallEntries; ++j)
        marshall.append(entry(ui->StringGrid2, 1, j + 1, d.Marshall[j].Str(),
                              u"マーシャル試験の"_s + QString::fromUtf8(kMarshallLabels[j])));
    // A failed check returns before Data is touched, so the working object keeps the loaded
    // standard.
    if (!CheckGridEntries(ui->StringGrid1, EntryForm::Standard, aggregates) ||
        !CheckGridEntries(ui->StringGrid2, EntryForm::Standard, marshall))
        return;
    // A name typed over another standard's would replace that standard with
    // the values on show; the save finds it by the name as stored.
    const QString stored = AsStored<decltype(MixStandardRecord::Name)>(name);
    // The question comes up only for a name other than the loaded one that a fresh object finds on
    // disk. Saving the loaded standard again asks nothing.
    if (!MayReplaceStored(u"混合物の規格 "_s + stored,
                          [&] { return stored != d.Name.Str() && TKongouKikaku().Load(stored); }))
        return;
    d.Name.Set(name);
    // Entries 7 and 8 of the aggregate columns are not on the screen and
    // keep what the standard held.
    for (const GridEntry& e : aggregates)
        (e.col == 1 ? d.Fine : d.Coarse)[e.row - 1].Set(e.stored);
    for (const GridEntry& e : marshall)
        d.Marshall[e.row - 1].Set(e.stored);
    // OK closes only after a successful save; on failure the window stays open with everything
    // typed.
    if (ReportErrors([&] { kikaku_->Save(); }))
        accept();
}

void TfrmEditKongouKikaku::DeleteItemClick()
{
    // This deletes the standard loaded in the working object, which is not necessarily the one
    // whose name is in the box.
    ReportErrors([&] { kikaku_->Delete(); });
}

void TfrmEditKongouKikaku::StringGridEnter()
{
    // Standards are numbers and range texts: typed in single-byte characters.
    ImeOff(this);
}

void TfrmEditKongouKikaku::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())  // back from minimised: not a new show
        return;
    // The file is prepared again on every real show, not only at construction.
    InitFile();
    // A name preset with SetNameBoxText wins; the default is used only when the box is empty.
    if (ui->ComboBox1->currentText().isEmpty())
        ui->ComboBox1->SetText("[0]標準");
    ComboBox1Click();
}
