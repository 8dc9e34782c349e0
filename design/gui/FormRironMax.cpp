/*
 * Lays out and computes the theoretical maximum density grid: a share and K per material for each
 * of up to nine asphalt-content cases, then ΣK and the density. FormShow clears the grid, writes
 * the titles, loads the F/A ratio and fixed marks from the record, and computes. Grid changes,
 * check-box clicks, Edit1 and Button2 all recompute through Recalculate. The busy_ flag keeps the
 * window's own writes from starting another computation. StoreGrid copies the grid and Edit1 back
 * into Gozai->Data.
 */
#include "design/gui/FormRironMax.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/Sokatuhyo.h"
#include "foundation/gui/EntryGuard.h"
#include "platform/gui/ByteLimit.h"
#include "platform/gui/VaSpread.h"
#include "platform/gui/WholeGrids.h"
#include "ui_FormRironMax.h"

using namespace Qt::StringLiterals;

TFormRironMax* FormRironMax = nullptr;

namespace {

// Row 3 is the binder and rows 4 to 14 are materials. Row 14 is also the ΣK row, so on that row
// the material loop in CalcRironMax fills only the mark column. Row 15 holds the density.
constexpr int kCols = 22, kRows = 15;
constexpr int kBinderRow = 3, kFirstRow = 4, kLastRow = 14, kSigmaRow = 14, kDensityRow = 15;
constexpr int kCases = 9;
// Case c takes two adjacent columns: its share at 2c+5 and its K at 2c+6. Case 0 uses columns 5
// and 6, and case 8 uses 21 and 22, the last grid column.
int UchiCol(int c)
{
    return 2 * c + 5;
}
int KCol(int c)
{
    return 2 * c + 6;
}

}  // namespace

TFormRironMax::TFormRironMax(QWidget* owner) : StepWindow(owner), ui(std::make_unique<Ui::TFormRironMax>())
{
    ui->setupUi(this);
    vaSpread11 = ui->vaSpread11;
    Edit1 = ui->Edit1;
    LimitBytes(Edit1, kFieldBytes<decltype(GozaiRecord::FARitu)>);
    // The ratio is stored only above 0: a negative one would make densities
    // the record cannot tell it was made from, so it is refused as typed.
    AcceptEntries(Edit1, EntryForm::Amount);
    vaSpread11->SetMaxCols(kCols);
    vaSpread11->SetMaxRows(kRows);
    vaSpread11->SetDisplayColHeaders(false);
    vaSpread11->SetDisplayRowHeaders(false);
    vaSpread11->SetColumnWidth(1, 2.5);
    vaSpread11->SetColumnWidth(2, 24);
    vaSpread11->SetColumnWidth(3, 10);
    vaSpread11->SetColumnWidth(4, 10);
    for (int c = 5; c <= kCols; ++c)
        vaSpread11->SetColumnWidth(c, 6);
    // Only the fixed marks take input; everything else is computed.
    vaSpread11->SetCellType(-1, -1, TvaSpread::CellTypeStaticText);
    WatchDataGrid(vaSpread11);
    // Its contents scroll sideways; its rows, the totals too, show whole.
    ShowsWholeGrid(vaSpread11, Qt::Vertical);

    // Each route ends in Recalculate, which does nothing while busy_ is set.
    connect(vaSpread11, &TvaSpread::Change, this, [this] { Recalculate(); });
    connect(vaSpread11, &TvaSpread::ButtonClicked, this, [this] { Recalculate(); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Recalculate(); });
    connect(ui->Button2, &QPushButton::clicked, this, [this] { Recalculate(); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &StepWindow::BackClick);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &StepWindow::NextClick);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &StepWindow::CloseClick);
}

TFormRironMax::~TFormRironMax()
{
    if (FormRironMax == this)
        FormRironMax = nullptr;
}

void TFormRironMax::FormShow()
{
    setWindowTitle(StepCaption(u"理論最大密度の計算："_s, u".G09"_s));
    ui->Button3->setEnabled(false);
    ui->Button3->hide();
    const GozaiRecord& r = Gozai->Data;
    // Edit1 and its labels are usable only when either stone-powder slot names a material.
    const bool powder = !r.StonePowderMaster[0].Name.Str().trimmed().isEmpty() ||
                        !r.StonePowderMaster[1].Name.Str().trimmed().isEmpty();
    for (QWidget* w :
         {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(ui->Label2), static_cast<QWidget*>(ui->Label3)})
        w->setEnabled(powder);
    // Set around the clear so the Change signals it raises do not recompute a half-empty grid.
    busy_ = true;
    vaSpread11->ClearRange(2, 1, kCols, kRows);
    busy_ = false;
    SetTitle();
    ShowInputs();
    CalcRironMax();
    // The titles show whole in the font of the desktop.
    vaSpread11->FitCellsToTexts();
}

void TFormRironMax::SetTitle()
{
    TvaSpread* g = vaSpread11;
    g->SetCellText(3, 1, u"骨材配合率"_s);
    g->SetCellText(3, 2, u"（石粉含む）"_s);
    g->SetCellText(4, 1, u"骨材配合率"_s);
    g->SetCellText(4, 2, u"（石粉除く）"_s);
    const char* numbers[kCases] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};
    for (int c = 0; c < kCases; ++c) {
        g->SetCellText(UchiCol(c), 2, u"（％）"_s);
        g->SetCellText(KCol(c), 2, u"（Ｋ）"_s);
        g->SetCellText(KCol(c), 1, QString::fromUtf8(numbers[c]));
    }
    g->SetCellText(2, kSigmaRow, u"ΣＫ"_s);
    g->SetCellText(2, kDensityRow, u"理論最大密度（１００／ΣＫ）"_s);
    // Title rows 1 and 2 are centred, and rows 3 to 15 from column 3 on are right-aligned as
    // numbers.
    for (int c = 1; c <= kCols; ++c)
        for (int row : {1, 2})
            g->SetCellAlignment(c, row, Qt::AlignCenter);
    for (int row = kBinderRow; row <= kRows; ++row)
        for (int c = 3; c <= kCols; ++c)
            g->SetCellAlignment(c, row, Qt::AlignRight | Qt::AlignVCenter);
}

void TFormRironMax::ShowInputs()
{
    const GozaiRecord& r = Gozai->Data;
    // The earlier state is restored rather than cleared, so a call made while a computation
    // already holds busy_ leaves it set.
    const bool was = busy_;
    busy_ = true;
    // A ratio not above 0 from a file is none: shown as the step stores it.
    Edit1->setText(FillerRatio(r.FARitu.Str()) > 0 ? r.FARitu.Str() : QString());
    // Ten fixed marks sit in rows 4 to 13 as "1" or "0", the text the check boxes use.
    for (int i = 0; i < 10; ++i)
        vaSpread11->SetCellText(1, kFirstRow + i, r.RironKotei[i] ? "1" : "0");
    busy_ = was;
}

MixProportionInputs TFormRironMax::GridInputs()
{
    MixProportionInputs in;
    // The aggregates and ratios the density correction hands on: its table
    // in the record, as its last "次へ＞" or the run's preparation left it.
    in.Ratios = MixRatiosFromRecord(Gozai->Data);
    for (int i = 0; i < kMixRows; ++i) {
        in.GridMarks[i] = vaSpread11->GetCellText(1, kFirstRow + i);
        in.GridNames[i] = vaSpread11->GetCellText(2, kFirstRow + i);
    }
    in.FA = Edit1->text();
    return in;
}

void TFormRironMax::CalcMixProportions(double x)
{
    Mix = ::CalcMixProportions(Gozai->Data, x, GridInputs());
    // Edit1 is emptied under busy_, so its textChanged does not start a computation of its own.
    if (Mix.FAEmptied) {
        const bool was = busy_;
        busy_ = true;
        Edit1->clear();
        busy_ = was;
    }
}

void TFormRironMax::CalcRironMax()
{
    // A computation that fails leaves the grid open to the next one.
    struct Busy {
        bool& busy;
        const bool was = busy;
        ~Busy() { busy = was; }
    } guard{busy_};
    busy_ = true;
    MixProportionInputs in = GridInputs();
    const RironMaxTable t = CalcRironMaxTable(Gozai->Data, in);
    TvaSpread* g = vaSpread11;
    g->SetCellText(2, kBinderRow, t.BinderName);
    g->SetCellText(3, kBinderRow, "-");
    g->SetCellText(4, kBinderRow, "-");
    for (int i = 0; i <= kLastRow - kFirstRow; ++i) {
        const int row = kFirstRow + i;
        // Rows beyond the table's rows are blanked. A check box appears only where the table row
        // asks for one; every other mark cell becomes empty static text.
        const bool laid = i < t.Rows.size();
        const bool box = laid && t.Rows[i].CheckBox;
        g->SetCellType(1, row, box ? TvaSpread::CellTypeCheckBox : TvaSpread::CellTypeStaticText);
        g->SetCellText(1, row, box ? in.GridMarks[i] : QString());
        if (row == kSigmaRow)
            continue;
        g->SetCellText(2, row, laid ? t.Rows[i].Name : QString());
        g->SetCellText(3, row, laid ? t.Rows[i].Col3 : QString());
        g->SetCellText(4, row, laid ? t.Rows[i].Col4 : QString());
    }
    for (int c = 0; c < kCases; ++c) {
        const RironCase* cs = c < t.Cases.size() ? &t.Cases[c] : nullptr;
        // Here i runs over rows 3 to 13. Row i == 0 is the binder and is always filled for an
        // existing case, while i - 1 indexes material rows. With four material rows, i = 0 to 4
        // are filled and 5 to 10 are blanked.
        for (int i = 0; i <= kSigmaRow - 1 - kBinderRow; ++i) {
            const bool laid = cs && (i == 0 || i - 1 < t.Rows.size());
            g->SetCellText(UchiCol(c), kBinderRow + i, laid ? cs->Uchi[i] : QString());
            g->SetCellText(KCol(c), kBinderRow + i, laid ? cs->K[i] : QString());
        }
        g->SetCellText(KCol(c), kSigmaRow, cs ? cs->SigmaK : QString());
        g->SetCellText(KCol(c), kDensityRow, cs ? cs->MaxDensity : QString());
    }
    // If in.FA is empty while Edit1 still shows text, Edit1 is cleared while the guard still holds
    // busy_, so the clear does not recompute.
    if (in.FA.isEmpty() && !Edit1->text().isEmpty())
        Edit1->clear();
}

void TFormRironMax::Recalculate()
{
    // Signals raised while the window writes its own cells are dropped here.
    if (busy_)
        return;
    Compute([this] { CalcRironMax(); });
}

void TFormRironMax::StoreGrid()
{
    GozaiRecord& r = Gozai->Data;
    TvaSpread* g = vaSpread11;
    const QString fa = Edit1->text();
    // Only a ratio above 0 is kept; any other text stores as empty, the same rule ShowInputs uses.
    r.FARitu.Set(FillerRatio(fa) > 0 ? fa : QString());
    for (int i = 0; i < 10; ++i) {
        // Names are read from the binder row down, so index 0 is the binder. Ratios and marks are
        // read from the first material row.
        r.RironZairyoName[i].Set(g->GetCellText(2, kBinderRow + i));
        r.RironKotuHaigo[i].Set(g->GetCellText(3, kFirstRow + i));
        r.RironKotuHaigoNoIsiko[i].Set(g->GetCellText(4, kFirstRow + i));
        // A checked mark reads "1" and becomes 1; anything else, including an empty cell, becomes
        // 0.
        r.RironKotei[i] = g->GetCellText(1, kFirstRow + i) == "1" ? 1 : 0;
    }
    for (int c = 0; c < 10; ++c) {
        // The tenth case lies beyond the grid and reads empty.
        for (int i = 0; i < 10; ++i) {
            r.RironUchiwari[c][i].Set(g->GetCellText(UchiCol(c), kBinderRow + i));
            r.RironK[c][i].Set(g->GetCellText(KCol(c), kBinderRow + i));
        }
        r.SigmaK[c].Set(g->GetCellText(KCol(c), kSigmaRow));
        r.RironMaxMitudo[c].Set(g->GetCellText(KCol(c), kDensityRow));
    }
}

void TFormRironMax::StoreStep()
{
    // The step stores only the grid and Edit1. Mix is not written to the record here.
    StoreGrid();
}
