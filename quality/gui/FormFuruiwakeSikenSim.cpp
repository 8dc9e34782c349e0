/*
 * Lets the user keep numbered presets of sieve ranges and a total-mass range, and applies one to
 * the owning sieve-test window. A preset is read into the grid and edits by LoadPreset and written
 * back by StorePreset, which Run also calls before it uses the current screen. Run then fills the
 * owner's No.1 and/or No.2 columns and totals, asks the owner to recalculate, and redraws its
 * curve. The owner pointer is used throughout, so the owner must outlive this window.
 */
#include "quality/gui/FormFuruiwakeSikenSim.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "data/UnitRyudoKikaku.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/Trim.h"
#include "foundation/gui/GridAccess.h"
#include "platform/ReportErrors.h"
#include "platform/gui/UpDown.h"
#include "platform/gui/VaSpread.h"
#include "quality/HinkanSimdata.h"
#include "quality/gui/FormFuruiwakeSiken.h"
#include "ui_FormFuruiwakeSikenSim.h"

namespace {
// One range row per sieve label; presets store these rows first, then the name and the mass range.
constexpr int kRanges = 19;
}

TFormFuruiwakeSikenSim::TFormFuruiwakeSikenSim(TFormFuruiwakeSiken* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TFormFuruiwakeSikenSim>()), owner_(owner)
{
    ui->setupUi(this);
    setModal(false);
    Edit1 = ui->Edit1;
    UpDown1 = ui->UpDown1;
    Edit2 = ui->Edit2;
    Edit3 = ui->Edit3;
    vaSpread11 = ui->vaSpread11;
    CheckBox1 = ui->CheckBox1;
    CheckBox2 = ui->CheckBox2;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    UpDown1->SetAssociate(Edit1);
    // Column 1 holds the range text of each sieve, row 0 being the header.
    vaSpread11->SetCellText(1, 0, QStringLiteral("粒度範囲"));
    vaSpread11->SetColumnWidth(1, 20);
    for (int r = 1; r <= kRanges; ++r)
        vaSpread11->SetCellText(0, r, UnitRyudoKikaku::SieveLabel(r));
    SetBlockMenu(this, vaSpread11, ui->Cut1, ui->Copy1, ui->Paste1, ui->Clear1);
    // An arrow click loads the preset of the new number; edits not stored are dropped.
    for (QToolButton* b : {UpDown1->UpButton(), UpDown1->DownButton()})
        connect(b, &QToolButton::clicked, this,
                [this] { ReportErrors([this] { LoadPreset(StrToIntSafe(Edit1->text())); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ReportErrors([this] { Run(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
}

TFormFuruiwakeSikenSim::~TFormFuruiwakeSikenSim() = default;

void TFormFuruiwakeSikenSim::showEvent(QShowEvent* event)
{
    Edit2->clear();
    Edit3->clear();
    vaSpread11->ClearRange(1, 1, 1, kRanges);
    // Each time the window is shown it starts from preset 0 with the screen emptied.
    ReportErrors([this] { LoadPreset(0); });
    QDialog::showEvent(event);
}

void TFormFuruiwakeSikenSim::LoadPreset(int number)
{
    // Clearing first means a preset stored with fewer lines leaves the remaining cells blank
    // rather than showing the previous preset.
    Edit2->clear();
    Edit3->clear();
    vaSpread11->ClearRange(1, 1, 1, kRanges);
    THinkanSimdata data;
    data.Load(kFuruiwakeSimIdBase + number);
    UpDown1->SetPosition(number);
    const QStringList& lines = data.Lines;
    for (int i = 0; i < kRanges && i < lines.size(); ++i)
        vaSpread11->SetCellText(1, i + 1, lines[i]);
    // QStringList::value gives an empty string past the end, so a short preset leaves the name and
    // mass range empty.
    Edit2->setText(lines.value(kRanges));
    Edit3->setText(lines.value(kRanges + 1));
}

void TFormFuruiwakeSikenSim::StorePreset(int number)
{
    THinkanSimdata data;
    data.Load(kFuruiwakeSimIdBase + number);
    data.Lines.clear();
    // Written in the order LoadPreset reads back: 19 range cells, then name, then mass range.
    for (int r = 1; r <= kRanges; ++r)
        data.Lines << vaSpread11->GetCellText(1, r);
    data.Lines << Edit2->text() << Edit3->text();
    data.Save();
}

void TFormFuruiwakeSikenSim::Run()
{
    // The shown settings are saved under the current number before use, so running also stores
    // them.
    StorePreset(StrToIntSafe(Edit1->text()));
    TvaSpread* grid = owner_->vaSpread11;
    bool anyRange = false;
    for (int r = 1; r <= kRanges; ++r)
        anyRange = anyRange || !TrimBlanks(vaSpread11->GetCellText(1, r)).isEmpty();
    // A drawn value of zero becomes an empty cell; any other value is written with two decimals.
    auto draw = [](const QString& range) {
        const double v = RandomInRange(range);
        return v != 0 ? FormatFloat(QStringLiteral("0.00"), v) : QString();
    };
    if (anyRange) {
        grid->setUpdatesEnabled(false);
        for (int r = 1; r <= kRanges; ++r) {
            const QString label = vaSpread11->GetCellText(0, r).trimmed();
            const QString range = vaSpread11->GetCellText(1, r);
            // Rows 3 to 21 of the owner grid are matched to a range by their sieve label in column
            // 1; hidden rows are skipped. Column 5 belongs to No.1 and column 9 to No.2.
            for (int row = 3; row <= 21; ++row) {
                if (grid->RowHidden(row) || grid->GetCellText(1, row).trimmed() != label)
                    continue;
                if (CheckBox1->isChecked())
                    grid->SetCellText(5, row, draw(range));
                if (CheckBox2->isChecked())
                    grid->SetCellText(9, row, draw(range));
            }
        }
        grid->setUpdatesEnabled(true);
    }
    // An empty mass range leaves the totals Edit9 and Edit12 as they were.
    if (!Edit3->text().isEmpty()) {
        if (CheckBox1->isChecked())
            owner_->Edit9->setText(FormatFloat(QStringLiteral("0.0"), RandomInRange(Edit3->text())));
        if (CheckBox2->isChecked())
            owner_->Edit12->setText(FormatFloat(QStringLiteral("0.0"), RandomInRange(Edit3->text())));
    }
    // The record takes the screen only after the recalculations, so what is stored matches the
    // curve drawn next.
    owner_->RecalcFromPercent();
    owner_->RecalcFromRetained();
    owner_->RecalcFromPercent();
    owner_->ScreenToRecord();
    owner_->DrawGradingCurve();
}
