#include "design/gui/FormSaisyuGenbaHaigoHyo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/GenbaHaigoHyo.h"
#include "design/StepMadeFrom.h"
#include "design/gui/SiteTableGrid.h"
#include "foundation/Conv.h"
#include "foundation/gui/EntryGuard.h"
#include "platform/MessageDlg.h"
#include "platform/gui/UpDown.h"
#include "platform/gui/VaSpread.h"
#include "ui_FormSaisyuGenbaHaigoHyo.h"

using namespace Qt::StringLiterals;
using namespace SaisyuGenbaHaigoHyo;

TFormSaisyuGenbaHaigoHyo* FormSaisyuGenbaHaigoHyo = nullptr;

namespace {
// The recorded masses' column of the table.
constexpr int kRecordedCol = 6;
}  // namespace

TFormSaisyuGenbaHaigoHyo::TFormSaisyuGenbaHaigoHyo(QWidget* owner)
    : StepWindow(owner), ui(std::make_unique<Ui::TFormSaisyuGenbaHaigoHyo>())
{
    ui->setupUi(this);
    vaSpread11 = ui->vaSpread11;
    vaSpread12 = ui->vaSpread12;
    SiteTableGrid::SetUp(vaSpread11, vaSpread12, true);
    // The user edits ① to ④; the recorder's readings and the totals are
    // computed again at every entry. A recorded mass no recalculation
    // writes (a filler outside the weighing order) is the user's to type.
    vaSpread11->SetComputedCells([this](int col, int row) {
        if (row == GenbaHaigoHyo::kTotalGridRow)
            return true;
        const int k = GenbaHaigoHyo::TableRowOfGrid(row);
        return col == kRecordedCol && (k < 0 || RecordedComputed(k));
    });
    WatchDataGrid(vaSpread11);
    QMenu* menu = AddBlockMenu(vaSpread11);
    menu->setObjectName("PopupMenu1");
    menu->addAction(u"消去(&D)"_s, vaSpread11, &TvaSpread::CutBlock)->setObjectName("N1");
    for (TUpDown* upDown : {ui->UpDown1, ui->UpDown2}) {
        upDown->SetMin(0);
        upDown->SetMax(3);
    }
    ui->UpDown1->SetAssociate(ui->Edit1);
    ui->UpDown2->SetAssociate(ui->Edit2);
    // Kept as settings that the next showing reads as whole numbers.
    AcceptEntries(ui->Edit1, EntryForm::WholeNumber);
    AcceptEntries(ui->Edit2, EntryForm::WholeNumber);

    // Each recomputes the recorded column whole.
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] { Compute([this] { BitBtn2Click(); }); });
    // While the window shows a stored table, the settings it takes on
    // recompute nothing.
    connect(ui->Edit1, &QLineEdit::textChanged, this, [this] {
        if (!showingStored_)
            Compute([this] { Edit1Change(); });
    });
    connect(ui->CheckBox1, &QCheckBox::toggled, this, [this] {
        if (!showingStored_)
            Compute([this] { CheckBox1Click(); });
    });
    connect(ui->Edit2, &QLineEdit::textChanged, this, [this] {
        if (!showingStored_)
            Compute([this] { Edit2Change(); });
    });
    // A block is one change: its columns are computed at once, so a mass
    // that fails in one of them is not cleared by the next. A column that
    // computes nothing (the names, the recorded masses) leaves the step's
    // failure standing.
    connect(vaSpread11, &TvaSpread::KeyPress, this, [this](QChar& key) {
        if (key == QLatin1Char('\r'))
            TableEnter(vaSpread11->ActiveCol(), vaSpread11->ActiveCol());
    });
    connect(vaSpread11, &TvaSpread::BlockChanged, this, [this](int col, int, int col2, int) { TableEnter(col, col2); });
    connect(vaSpread11, &TvaSpread::EnteredWithoutEnter, this, [this](int col, int) { TableEnter(col, col); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &StepWindow::BackClick);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &StepWindow::NextClick);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &StepWindow::CloseClick);
}

TFormSaisyuGenbaHaigoHyo::~TFormSaisyuGenbaHaigoHyo()
{
    if (FormSaisyuGenbaHaigoHyo == this)
        FormSaisyuGenbaHaigoHyo = nullptr;
}

Decimals TFormSaisyuGenbaHaigoHyo::CurrentDecimals() const
{
    Decimals d;
    d.weighing = std::clamp(StrToIntSafe(ui->Edit1->text()), 0, 3);
    d.recorded = std::clamp(StrToIntSafe(ui->Edit2->text()), 0, 3);
    d.all = ui->CheckBox1->isChecked();
    return d;
}

template <class F>
void TFormSaisyuGenbaHaigoHyo::OnSheet(F&& f)
{
    SiteTableRecord sheet = Gozai->Data.SiteTables[1];
    SiteTableGrid::Read(vaSpread11, sheet);
    int32_t order[15];
    SiteTableGrid::ReadOrder(vaSpread12, order);
    struct ShowAfter {
        TvaSpread* grid;
        const SiteTableRecord& sheet;
        ~ShowAfter() { SiteTableGrid::Show(grid, sheet); }
    } show{vaSpread11, sheet};
    f(sheet, order);
}

bool TFormSaisyuGenbaHaigoHyo::RecordedComputed(int row)
{
    if (!Gozai)
        return true;
    SiteTableRecord sheet{};
    SiteTableGrid::Read(vaSpread11, sheet);
    int32_t order[15];
    SiteTableGrid::ReadOrder(vaSpread12, order);
    return RecordedByRecalculation(Gozai->Data, sheet, row, order, CurrentDecimals());
}

void TFormSaisyuGenbaHaigoHyo::ShowFinalTable()
{
    SiteTableGrid::Show(vaSpread11, Gozai->Data.SiteTables[1]);
}

void TFormSaisyuGenbaHaigoHyo::ReadDecimalsSettings()
{
    const GozaiRecord& r = Gozai->Data;
    const int w = std::clamp(ReadDecimalsSetting(WeighingDecimalsSetting(r)), 0, 3);
    const int rec = std::clamp(ReadDecimalsSetting(RecordedDecimalsSetting(r)), 0, 3);
    // Only a position that changes rewrites its edit (and recalculates).
    if (StrToIntSafe(ui->Edit1->text()) != w || ui->Edit1->text().trimmed() != QString::number(w))
        ui->UpDown1->SetPosition(w);
    if (StrToIntSafe(ui->Edit2->text()) != rec || ui->Edit2->text().trimmed() != QString::number(rec))
        ui->UpDown2->SetPosition(rec);
}

void TFormSaisyuGenbaHaigoHyo::BitBtn2Click()
{
    GozaiRecord& r = Gozai->Data;
    CopySiteTable(r);
    // What the box gives back is now the copy, as for a table shown ticked.
    beforeBoxKnown_ = false;
    SiteTableGrid::ShowOrder(vaSpread12, r);
    ShowFinalTable();
    ReadDecimalsSettings();
    Edit1Change();
}

void TFormSaisyuGenbaHaigoHyo::Edit1Change()
{
    const Decimals dec = CurrentDecimals();
    OnSheet([&](SiteTableRecord& sheet, const int32_t(&order)[15]) {
        WeighingRecalculation(Gozai->Data, sheet, order, dec);
    });
}

void TFormSaisyuGenbaHaigoHyo::CheckBox1Click()
{
    if (ui->CheckBox1->isChecked()) {
        beforeBox_ = Gozai->Data.SiteTables[1];
        SiteTableGrid::Read(vaSpread11, beforeBox_);
        beforeBoxKnown_ = true;
        Edit1Change();
        return;
    }
    const Decimals dec = CurrentDecimals();
    const bool known = std::exchange(beforeBoxKnown_, false);
    OnSheet([&](SiteTableRecord& sheet, const int32_t(&order)[15]) {
        BinDecimalsReleased(Gozai->Data, sheet, order, dec, known ? &beforeBox_ : nullptr);
    });
}

void TFormSaisyuGenbaHaigoHyo::Edit2Change()
{
    const Decimals dec = CurrentDecimals();
    OnSheet([&](SiteTableRecord& sheet, const int32_t(&order)[15]) {
        RecorderRecalculation(Gozai->Data, sheet, order, dec);
    });
}

void TFormSaisyuGenbaHaigoHyo::TableEnter(int col, int col2)
{
    // Grid columns 2 to 5 hold the values A to the weighed mass.
    const int first = std::max(col, 2) - 2, last = std::min(col2, 5) - 2;
    if (first > last)
        return;
    Compute([&] {
        const Decimals dec = CurrentDecimals();
        OnSheet([&](SiteTableRecord& sheet, const int32_t(&order)[15]) {
            ColumnsEntered(Gozai->Data, sheet, first, last, order, dec);
        });
    });
}

void TFormSaisyuGenbaHaigoHyo::FormShow()
{
    GozaiRecord& r = Gozai->Data;
    setWindowTitle(u"最終現場配合表"_s);
    SiteTableGrid::ShowMixtureHeading(vaSpread11, UsesRecycledAggregate(r));
    // A final table never made is made now from the site mix table; one
    // whose recorded total alone went missing keeps what the user put in it
    // unless they choose the copy, and has its totals made again.
    beforeBoxKnown_ = false;
    bool made = false, totalsAgain = false;
    if (NeedsInitialCopy(r)) {
        const QStringList replaced = ValuesACopyReplaces(r);
        // Enter keeps the user's table.
        made = replaced.isEmpty() ||
               AskBeforeErasing(
                   u"最終現場配合表の記録重量の合計がありません。\r\n"
                   u"現場配合表から作り直すと、次の値が現場配合表の値になります（材料：列）：\r\n"_s +
                   replaced.join(u"\r\n"_s) +
                   u"\r\n\r\n最終現場配合表を現場配合表から作り直しますか？\r\n"
                   u"（「いいえ」の時は今の表のまま、合計を計算し直します）"_s);
        totalsAgain = !made;
        if (made)
            CopySiteTable(r);
    }
    ShowFinalTable();
    SiteTableGrid::ShowOrder(vaSpread12, r);
    // A stored table is shown as it was stored: the box and the decimals
    // take their places without weighing it again, which would put the site
    // mix table's masses over the user's. A table just made is weighed at
    // the recorder's decimals.
    showingStored_ = true;
    ui->CheckBox1->setChecked(r.BinDecimalsForAll != 0);
    const bool decimalsRead = Compute([this] { ReadDecimalsSettings(); });
    showingStored_ = false;
    if (made && decimalsRead)
        Compute([this] { Edit1Change(); });
    else if (totalsAgain)
        TableEnter(2, 5);
    else if (decimalsRead)
        // A table stored before its mass totals followed its rows shows
        // them as its rows give them, and so stores them.
        Compute([this] {
            const Decimals dec = CurrentDecimals();
            OnSheet([&](SiteTableRecord& sheet, const int32_t(&)[15]) { MassTotalsFollowRows(sheet, dec); });
        });
    // The user's own table stays; "初期値" is theirs to choose, told why.
    if (const QString notice = SiteTableChangeNotice(r); !notice.isEmpty())
        MessageDlg(notice, MsgType::Information, mbOK);
}

void TFormSaisyuGenbaHaigoHyo::StoreStep()
{
    GozaiRecord& r = Gozai->Data;
    SiteTableGrid::Read(vaSpread11, r.SiteTables[1]);
    r.BinDecimalsForAll = ui->CheckBox1->isChecked() ? 1 : 0;
    WriteRegString(WeighingDecimalsSetting(r), ui->Edit1->text());
    WriteRegString(RecordedDecimalsSetting(r), ui->Edit2->text());
    // Passed over the site mix table as it is: the table is the user's.
    StepMadeFromState(16).Record(r, Gozai->MadeFrom);
}
