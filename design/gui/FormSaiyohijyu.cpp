/*
 * Shows and stores the adopted density of each mixture material in a five-column grid: name,
 * apparent density, surface-dry or oven-dry density, absorption and adopted density. On showing,
 * the stored rule's radio button is checked and the stored rows are written, then Refill rewrites
 * the headings and replaces every data row with the rows TSaiyoHijyu::Refill gives for the checked
 * rule. A click on any radio button runs Refill again. Storing reads every row back and passes it
 * with the rule to TSaiyoHijyu::Store. The constructor creates the global SaiyoHijyu lookup and
 * the destructor deletes it.
 */
#include "design/gui/FormSaiyohijyu.h"

#include <QButtonGroup>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>

#include "data/Gozai.h"
#include "design/SaiyoHijyu.h"
#include "foundation/Conv.h"
#include "foundation/gui/EntryGuard.h"
#include "platform/gui/VaSpread.h"
#include "platform/gui/WholeGrids.h"
#include "ui_FormSaiyohijyu.h"

using namespace Qt::StringLiterals;

TFormSaiyohijyu* FormSaiyohijyu = nullptr;

namespace {

constexpr int kFirstRow = 3;
// Rows 1 and 2 are headings, so data rows run from 3 through 3 + kSaiyoRows - 1, the exact span
// StoreStep reads.
constexpr int kLastRow = kFirstRow + kSaiyoRows - 1;
// Numbering starts at 1, so MitudoCol is 5 and also serves as the column count given to
// SetMaxCols.
enum Col { NameCol = 1, MikakeCol, HyokanCol, KyusuiCol, MitudoCol };

// The oven-dry density stands for the saturated surface-dry one.
bool OvenDryAdopted()
{
    // Only the exact text "true" counts; any other text keeps the surface-dry wording.
    return ReadRegString("PMA_Saiyomitudo") == QLatin1String("true");
}

}  // namespace

TFormSaiyohijyu::TFormSaiyohijyu(QWidget* owner) : StepWindow(owner), ui(std::make_unique<Ui::TFormSaiyohijyu>())
{
    ui->setupUi(this);
    SaiyoHijyu = new TSaiyoHijyu;
    vaSpread11 = ui->vaSpread11;
    vaSpread11->SetMaxCols(MitudoCol);
    vaSpread11->SetMaxRows(kLastRow);
    vaSpread11->SetDisplayColHeaders(false);
    vaSpread11->SetDisplayRowHeaders(false);
    vaSpread11->SetColumnWidth(NameCol, 24);
    for (int c = MikakeCol; c <= MitudoCol; ++c)
        vaSpread11->SetColumnWidth(c, 11);
    // These are the title and unit rows that Refill writes; as static text they cannot be typed
    // over.
    for (int row = 1; row < kFirstRow; ++row)
        for (int c = NameCol; c <= MitudoCol; ++c) {
            vaSpread11->SetCellType(c, row, TvaSpread::CellTypeStaticText);
            vaSpread11->SetCellAlignment(c, row, Qt::AlignCenter);
        }
    // The densities and the absorption are read loosely by the later steps,
    // where "2,500" would count as 2500: only plain numbers are taken.
    AcceptEntries(vaSpread11, [](int col, int row) {
        // The heading rows and the name column take free text; columns 2 to 5 from kFirstRow down
        // take plain numbers only.
        return row >= kFirstRow && col >= MikakeCol ? EntryForm::PlainNumber : EntryForm::Text;
    });
    WatchDataGrid(vaSpread11);
    ShowsWholeGrid(vaSpread11);

    RadioGroup1 = new QButtonGroup(this);
    RadioGroup1->addButton(ui->RadioButton1, 0);
    RadioGroup1->addButton(ui->RadioButton2, 1);
    RadioGroup1->addButton(ui->RadioButton3, 2);
    // Refill ignores the id the signal passes and reads the group's checked id itself.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, &TFormSaiyohijyu::Refill);

    connect(ui->BitBtn1, &QPushButton::clicked, this, &StepWindow::BackClick);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &StepWindow::NextClick);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &StepWindow::CloseClick);
}

TFormSaiyohijyu::~TFormSaiyohijyu()
{
    delete SaiyoHijyu;
    SaiyoHijyu = nullptr;
    if (FormSaiyohijyu == this)
        FormSaiyohijyu = nullptr;
}

void TFormSaiyohijyu::FormShow()
{
    const GozaiRecord& r = Gozai->Data;
    setWindowTitle(StepCaption(u"計算に用いる材料の密度："_s, u".G08"_s));
    // A stored rule outside 0..2 falls back to the first button, so button(rule) always names one
    // of the three buttons.
    const int rule = r.SaiyoJyoken >= 0 && r.SaiyoJyoken <= 2 ? r.SaiyoJyoken : 0;
    RadioGroup1->button(rule)->setChecked(true);
    const QList<SaiyoHijyuRow> stored = TSaiyoHijyu::Load(r);
    for (int i = 0; i < stored.size(); ++i) {
        const SaiyoHijyuRow& row = stored[i];
        const QString cells[] = {row.Name, row.Mikake, row.Hyokan, row.Kyusui, row.Mitudo};
        for (int c = NameCol; c <= MitudoCol; ++c)
            vaSpread11->SetCellText(c, kFirstRow + i, cells[c - NameCol]);
    }
    // Refill clears every row from kFirstRow and writes the rows for the checked rule, so the grid
    // ends up showing Refill's rows.
    Refill();
}

void TFormSaiyohijyu::Refill()
{
    const bool ovenDry = OvenDryAdopted();
    // The third heading follows the setting each time Refill runs.
    const char* titles[] = {"材料名", "見掛密度", ovenDry ? "絶乾密度" : "表乾密度", "吸水率", "採用密度"};
    const char* units[] = {"", "(g/cm3)", "(g/cm3)", "(%)", "(g/cm3)"};
    for (int c = NameCol; c <= MitudoCol; ++c) {
        vaSpread11->SetCellText(c, 1, QString::fromUtf8(titles[c - NameCol]));
        vaSpread11->SetCellText(c, 2, QString::fromUtf8(units[c - NameCol]));
    }
    vaSpread11->ClearRange(NameCol, kFirstRow, MitudoCol, vaSpread11->MaxRows());
    // checkedId is -1 while no button is checked, and qMax turns that into rule 0; StoreStep does
    // the same.
    const QList<SaiyoHijyuRow> rows = TSaiyoHijyu::Refill(Gozai->Data, qMax(0, RadioGroup1->checkedId()));
    // Rows beyond kSaiyoRows are dropped because the grid ends at kLastRow.
    for (int i = 0; i < rows.size() && i < kSaiyoRows; ++i) {
        const SaiyoHijyuRow& row = rows[i];
        const QString cells[] = {row.Name, row.Mikake, row.Hyokan, row.Kyusui, row.Mitudo};
        for (int c = NameCol; c <= MitudoCol; ++c)
            vaSpread11->SetCellText(c, kFirstRow + i, cells[c - NameCol]);
    }
    // A name as long as the record keeps shows whole.
    vaSpread11->FitCellsToTexts();
}

bool TFormSaiyohijyu::event(QEvent* e)
{
    // The captions are rewritten on every activation while the setting holds, so a setting changed
    // while the window was hidden shows when it comes back.
    if (e->type() == QEvent::WindowActivate && OvenDryAdopted()) {
        ui->RadioButton1->setText(u"細・粗骨材の見掛け密度と絶乾密度の平均値"_s);
        ui->RadioButton2->setText(u"粗骨材のみの見掛け密度と絶乾密度の平均値"_s);
        ui->RadioButton3->setText(u"細・粗骨材は、見掛け密度を使用"_s);
    }
    return StepWindow::event(e);
}

void TFormSaiyohijyu::StoreStep()
{
    QList<SaiyoHijyuRow> rows;
    // Empty rows are included too, so Store always receives exactly kSaiyoRows rows.
    for (int row = kFirstRow; row <= kLastRow; ++row)
        rows.append(SaiyoHijyuRow{vaSpread11->GetCellText(NameCol, row), vaSpread11->GetCellText(MikakeCol, row),
                                  vaSpread11->GetCellText(HyokanCol, row), vaSpread11->GetCellText(KyusuiCol, row),
                                  vaSpread11->GetCellText(MitudoCol, row)});
    TSaiyoHijyu::Store(Gozai->Data, qMax(0, RadioGroup1->checkedId()), rows);
}
