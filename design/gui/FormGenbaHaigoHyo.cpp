/*
 * Runs the site mix table window. Only the new asphalt's outer-percentage cell of the table can be
 * typed. A change to that cell, to the option radio buttons or a press of the recalculation button
 * reruns AsphaltChange on the record's first site table, and the grid is then redrawn from the
 * record. So the grid always shows the record's computed table, never raw typing. The
 * weighing-order grid is read into the record before the button, option and show recomputations,
 * and two right-button presses on it swap two cells. FormShow starts from the laboratory mix's new
 * asphalt; StoreStep writes the options, table and order back, sets the plant asphalt content and
 * records step 13's made-from entry.
 */
#include "design/gui/FormGenbaHaigoHyo.h"

#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>

#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/GenbaHaigoHyo.h"
#include "design/StepMadeFrom.h"
#include "design/gui/SiteTableGrid.h"
#include "platform/gui/VaSpread.h"
#include "ui_FormGenbaHaigoHyo.h"

using namespace Qt::StringLiterals;
using namespace GenbaHaigoHyo;

// The open window, if any; the destructor clears it only while it still points at this window.
TFormGenbaHaigoHyo* FormGenbaHaigoHyo = nullptr;

namespace {
// The new asphalt's B cell of the table.
constexpr int kAsphaltBCol = 3;
}  // namespace

TFormGenbaHaigoHyo::TFormGenbaHaigoHyo(QWidget* owner)
    : StepWindow(owner), ui(std::make_unique<Ui::TFormGenbaHaigoHyo>())
{
    ui->setupUi(this);
    vaSpread11 = ui->vaSpread11;
    vaSpread12 = ui->vaSpread12;
    SiteTableGrid::SetUp(vaSpread11, vaSpread12, false);
    // Every value of the table is computed but the new asphalt's outer
    // percentage, which the user may change and the table then follows.
    vaSpread11->SetComputedCells([](int col, int row) { return col != kAsphaltBCol || row != GridRowOf(kNewAsphalt); });
    WatchDataGrid(vaSpread11);
    // The table's block menu gets one extra action, 消去, bound to the grid's CutBlock.
    QMenu* menu = AddBlockMenu(vaSpread11);
    menu->setObjectName("PopupMenu1");
    menu->addAction(u"消去(&D)"_s, vaSpread11, &TvaSpread::CutBlock)->setObjectName("N1");

    // Every recomputation, from any source, runs inside Compute.
    connect(ui->Button1, &QPushButton::clicked, this, [this] { Compute([this] { Button1Click(); }); });
    for (QRadioButton* b : {ui->RadioGroup1Yes, ui->RadioGroup1No, ui->RadioGroup2Yes, ui->RadioGroup2No})
        connect(b, &QRadioButton::clicked, this, [this] { Compute([this] { RadioGroupClick(); }); });
    // Only Return, Enter or an arrow key re-reads the asphalt cell; other keys leave the table as
    // it is until the entry is confirmed.
    connect(vaSpread11, &TvaSpread::KeyUp, this, [this](int& key, Qt::KeyboardModifiers) {
        const bool arrow = key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
        if (key == Qt::Key_Return || key == Qt::Key_Enter || arrow)
            Compute([this] { AsphaltCellChanged(); });
    });
    // A block change or an entry left without Enter recomputes too, so each way a typed value can
    // land reruns the table.
    connect(vaSpread11, &TvaSpread::BlockChanged, this, [this] { Compute([this] { AsphaltCellChanged(); }); });
    connect(vaSpread11, &TvaSpread::EnteredWithoutEnter, this, [this] { Compute([this] { AsphaltCellChanged(); }); });
    // Right-button presses on the order grid drive the two-press swap in OrderMouseDown.
    connect(vaSpread12, &TvaSpread::MouseDown, this, &TFormGenbaHaigoHyo::OrderMouseDown);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &StepWindow::BackClick);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &StepWindow::NextClick);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &StepWindow::CloseClick);
}

TFormGenbaHaigoHyo::~TFormGenbaHaigoHyo()
{
    // A second window may have taken the global since, so it is cleared only if it is still this
    // one.
    if (FormGenbaHaigoHyo == this)
        FormGenbaHaigoHyo = nullptr;
}

void TFormGenbaHaigoHyo::ShowTable()
{
    // The grid shows only the first site table.
    SiteTableGrid::Show(vaSpread11, Gozai->Data.SiteTables[0]);
}

void TFormGenbaHaigoHyo::ShowOrderCodes()
{
    SiteTableGrid::ShowOrder(vaSpread12, Gozai->Data);
}

void TFormGenbaHaigoHyo::ReadOrderCodes()
{
    // ReadOrder fills all fifteen codes from the order grid, and sizeof codes (15 × 4 = 60 bytes)
    // is what is copied.
    int32_t codes[15];
    SiteTableGrid::ReadOrder(vaSpread12, codes);
    // The codes lie at an odd offset of the packed record: copied as bytes,
    // never through an int32_t pointer.
    std::memcpy(Gozai->Data.WeighingOrder, codes, sizeof codes);
}

void TFormGenbaHaigoHyo::ShowOptions()
{
    // A stored 1 checks the No button and any other value checks Yes; StoreOptions maps No back to
    // 1 and Yes to 0, so a stored 2 comes back as 0.
    const SiteTableRecord& t = Gozai->Data.SiteTables[0];
    (t.RecycledOnlyCumulative == 1 ? ui->RadioGroup1No : ui->RadioGroup1Yes)->setChecked(true);
    (t.BindersCumulative == 1 ? ui->RadioGroup2No : ui->RadioGroup2Yes)->setChecked(true);
}

void TFormGenbaHaigoHyo::StoreOptions()
{
    SiteTableRecord& t = Gozai->Data.SiteTables[0];
    t.RecycledOnlyCumulative = ui->RadioGroup1No->isChecked() ? 1 : 0;
    t.BindersCumulative = ui->RadioGroup2No->isChecked() ? 1 : 0;
}

void TFormGenbaHaigoHyo::Button1Click()
{
    GozaiRecord& r = Gozai->Data;
    // The order as shown goes into the record before the table is computed again.
    ReadOrderCodes();
    // Back to the laboratory's new asphalt, whatever was typed.
    AsphaltChange(r, r.LabMix.Asphalt.Outer.Str());
    ShowTable();
}

void TFormGenbaHaigoHyo::RadioGroupClick()
{
    // The options go into the record first, so the recomputation below runs with the new
    // cumulative settings.
    StoreOptions();
    ReadOrderCodes();
    // The whole table again, not the recorded masses alone: a figure that
    // failed before still stops the step until its value is mended.
    AsphaltCellChanged();
}

void TFormGenbaHaigoHyo::AsphaltCellChanged()
{
    // The typed text is handed over as it stands; ShowTable then replaces the grid with the
    // record's result, including a normalised B cell.
    AsphaltChange(Gozai->Data, vaSpread11->GetCellText(kAsphaltBCol, GridRowOf(kNewAsphalt)));
    ShowTable();
}

void TFormGenbaHaigoHyo::OrderMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    // Only a plain right click counts; another button or any modifier does nothing and leaves a
    // pending swap pending.
    if (button != Qt::RightButton || shift != Qt::NoModifier)
        return;
    // The cell under the mouse, or the active cell off the cells.
    const QModelIndex at = vaSpread12->indexAt(QPoint(x, y));
    // indexAt is 0-based and the grid's cells are 1-based: model index (0, 2) is cell (1, 3).
    const QPoint cell =
        at.isValid() ? QPoint(at.column() + 1, at.row() + 1) : QPoint(vaSpread12->ActiveCol(), vaSpread12->ActiveRow());
    // The first press only remembers its cell. On the second, cell (1, 2) holding "3" and cell (1,
    // 5) holding "7" become "7" and "3". The grid alone changes; the record takes the swap at the
    // next ReadOrderCodes.
    if (!swapPending_) {
        swapCell_ = cell;
        swapPending_ = true;
        return;
    }
    const QString first = vaSpread12->GetCellText(swapCell_.x(), swapCell_.y());
    const QString second = vaSpread12->GetCellText(cell.x(), cell.y());
    vaSpread12->SetCellText(swapCell_.x(), swapCell_.y(), second);
    vaSpread12->SetCellText(cell.x(), cell.y(), first);
    swapPending_ = false;
}

void TFormGenbaHaigoHyo::FormShow()
{
    GozaiRecord& r = Gozai->Data;
    setWindowTitle(StepCaption(QString(), u".G14"_s));
    // The mixture heading differs with and without recycled aggregate.
    SiteTableGrid::ShowMixtureHeading(vaSpread11, UsesRecycledAggregate(r));
    // Order codes and options are shown from the record and read straight back, so the computation
    // below sees the record in the grid's form.
    ShowOrderCodes();
    ShowOptions();
    ReadOrderCodes();
    // Each show starts from the laboratory's new asphalt, not from the B cell left by the last
    // visit.
    Compute([&] { AsphaltChange(r, r.LabMix.Asphalt.Outer.Str()); });
    ShowTable();
}

void TFormGenbaHaigoHyo::StoreStep()
{
    GozaiRecord& r = Gozai->Data;
    StoreOptions();
    // The grid is read as it stands, after the options, and the plant asphalt content is set only
    // once table and order are both in the record.
    SiteTableGrid::Read(vaSpread11, r.SiteTables[0]);
    ReadOrderCodes();
    SetPlantAsphaltContent(r);
    // A fresh state for step 13, never opened or kept, writes the step's entry from the record as
    // it now holds the table.
    StepMadeFromState(13).Record(r, Gozai->MadeFrom);
}
