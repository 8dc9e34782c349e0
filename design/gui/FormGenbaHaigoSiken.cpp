/*
 * Runs the site mix test window. Its table holds material columns (the plant's bins followed by
 * columns taken from the laboratory mix), a ratio row and one passing row per sieve, beside a
 * result grid of blended and target grading and a grading chart. Every confirmed edit stores the
 * grid into the record through TGenbaHaigoSiken, computes the hot-bin blend and writes the record
 * back into both grids, so the grids mirror the record. FormShow rebuilds the table, reads the
 * step's made-from state and may offer to refit the bin ratios to a changed target grading. The
 * automatic calculation changes only bin columns' ratios. StoreStep throws, stopping "次へ＞", unless
 * the stored test passes.
 */
#include "design/gui/FormGenbaHaigoSiken.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>

#include "data/DataEntrySequence.h"
#include "data/Sokatuhyo.h"
#include "design/AutoBlendAdvice.h"
#include "design/gui/SimulationLinks.h"
#include "foundation/Conv.h"
#include "foundation/GradingChart.h"
#include "foundation/gui/EntryGuard.h"
#include "platform/Canvas.h"
#include "platform/MessageDlg.h"
#include "platform/ReportErrors.h"
#include "platform/gui/VaSpread.h"
#include "platform/gui/WholeGrids.h"
#include "ui_FormGenbaHaigoSiken.h"

using namespace Qt::StringLiterals;

// The open window, cleared by its destructor only while it still points at it.
TFormGenbaHaigoSiken* FormGenbaHaigoSiken = nullptr;

namespace {

// Grid coordinates are 1-based: column 1 carries the fixed headings, column 2 the sieve labels,
// and the materials start at column 3.
constexpr int kHeadingCol = 1;
constexpr int kLabelCol = 2;
constexpr int kFirstMaterialCol = 3;
// With ten material columns this is column 12; one fixing box belongs to each of columns 3 to 12.
constexpr int kLastMaterialCol = kFirstMaterialCol + kHotBinColumns - 1;
constexpr int kNameRow = 1;
constexpr int kRatioRow = 2;
constexpr int kFirstPassingRow = 3;
// Passing row i of the table is row 3 + i.
constexpr int kLastPassingRow = kFirstPassingRow + kHotBinPositions - 1;
// The result table: labels, blended and target grading from row 2.
constexpr int kResultLabelCol = 1, kBlendCol = 2, kTargetCol = 3;
// Result row i is 2 + i, one row above the same sieve's passing row in the table, because the
// result grid has a single heading row.
constexpr int kFirstResultRow = 2;

// Grey for the heading column, label column and name row.
const QColor kHeadingColour(0xe0, 0xe0, 0xe0);
// The columns taken from the laboratory mix: shown, not typed.
const QColor kTakenColour(0xf0, 0xf0, 0xf0);

}  // namespace

TFormGenbaHaigoSiken::TFormGenbaHaigoSiken(QWidget* owner)
    : StepWindow(owner), ui(std::make_unique<Ui::TFormGenbaHaigoSiken>()),
      genbaHaigoSiken_(std::make_unique<TGenbaHaigoSiken>())
{
    // The owned calculator is published through the GenbaHaigoSiken global, which the destructor
    // clears only if it still holds this one.
    GenbaHaigoSiken = genbaHaigoSiken_.get();
    ui->setupUi(this);
    vaSpread11 = ui->vaSpread11;
    vaSpread12 = ui->vaSpread12;
    CheckBox1 = ui->CheckBox1;
    QCheckBox* boxes[kHotBinColumns] = {ui->CheckBox2, ui->CheckBox3, ui->CheckBox4, ui->CheckBox5,  ui->CheckBox6,
                                        ui->CheckBox7, ui->CheckBox8, ui->CheckBox9, ui->CheckBox10, ui->CheckBox11};
    // FixBoxes[c] belongs to material column c + kFirstMaterialCol.
    std::copy(boxes, boxes + kHotBinColumns, FixBoxes);
    // The solver button and CheckBox12 stay hidden; their handlers stay connected.
    ui->BitBtn2->hide();
    ui->CheckBox12->hide();

    vaSpread11->SetMaxCols(kLastMaterialCol);
    vaSpread11->SetMaxRows(kLastPassingRow);
    vaSpread12->SetMaxCols(kTargetCol);
    // Row 1 holds the headings, then one row per sieve position.
    vaSpread12->SetMaxRows(kFirstResultRow + kHotBinPositions - 1);
    for (TvaSpread* g : {vaSpread11, vaSpread12}) {
        g->SetDisplayColHeaders(false);
        g->SetDisplayRowHeaders(false);
        g->verticalHeader()->setDefaultSectionSize(20);
    }
    // The fixed headings: the corner texts reach over the label column, the
    // passing rows carry a vertical caption one character a row.
    vaSpread11->setSpan(kNameRow - 1, kHeadingCol - 1, 1, 2);
    // setSpan is 0-based, hence the -1: the name and ratio corner texts each cover the heading and
    // label columns.
    vaSpread11->setSpan(kRatioRow - 1, kHeadingCol - 1, 1, 2);
    vaSpread11->SetColumnWidth(kHeadingCol, 3);
    vaSpread11->SetColumnWidth(kLabelCol, 6);
    for (int c = kFirstMaterialCol; c <= kLastMaterialCol; ++c)
        vaSpread11->SetColumnWidth(c, 8.6);
    // Long material names wrap onto a second line of the name row.
    vaSpread11->SetRowHeight(kNameRow, 34);
    vaSpread11->SetCellWordWrap(-1, kNameRow, true);
    vaSpread12->SetColumnWidth(kResultLabelCol, 8);
    vaSpread12->SetColumnWidth(kBlendCol, 9);
    vaSpread12->SetColumnWidth(kTargetCol, 9);
    WatchDataGrid(vaSpread11);
    WatchDataGrid(vaSpread12);
    ShowsWholeGrid(vaSpread11);
    ShowsWholeGrid(vaSpread12);
    // Heading and label columns and the name row take text, the ratio row takes a ratio, and every
    // passing cell takes a number or a dash.
    AcceptEntries(vaSpread11, [](int col, int row) {
        if (col < kFirstMaterialCol || row == kNameRow)
            return EntryForm::Text;
        return row == kRatioRow ? EntryForm::Ratio : EntryForm::NumberOrDash;
    });
    AcceptEntries(vaSpread12, [](int col, int row) {
        return col == kResultLabelCol || row < kFirstResultRow ? EntryForm::Text : EntryForm::NumberOrDash;
    });
    // A typed name is kept within the bytes of HotBinRecord's Name field, so it fits the record
    // when stored.
    vaSpread11->SetCellBytes(-1, kNameRow, kFieldBytes<decltype(HotBinRecord::Name)>);

    PopupMenu1 = AddBlockMenu(vaSpread11);
    // Completion is offered only while the active cell is a bin column's ratio; I1Click checks the
    // same again.
    I1 = PopupMenu1->addAction(u"補完(&I)"_s, this, &TFormGenbaHaigoSiken::I1Click);
    connect(PopupMenu1, &QMenu::aboutToShow, this,
            [this] { I1->setEnabled(vaSpread11->ActiveRow() == kRatioRow && IsBinColumn(vaSpread11->ActiveCol())); });
    AddBlockMenu(vaSpread12);

    // Only a ratio change recomputes at once; a name or passing change only rechecks "次へ＞" until
    // Enter, a block change or an entry left without Enter.
    connect(vaSpread11, &TvaSpread::Change, this, [this](int, int row) {
        if (row == kRatioRow)
            Compute([this] { Recompute(); });
        NextCheck();
    });
    auto entered = [this] {
        Compute([this] { Recompute(); });
        NextCheck();
    };
    // Only a carriage return counts as Enter here.
    connect(vaSpread11, &TvaSpread::KeyPress, this, [entered](QChar& key) {
        if (key == QLatin1Char('\r'))
            entered();
    });
    connect(vaSpread11, &TvaSpread::BlockChanged, this, entered);
    connect(vaSpread11, &TvaSpread::EnteredWithoutEnter, this, entered);
    // The fixing boxes follow their columns as the grid scrolls or its
    // columns change width.
    connect(vaSpread11->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlaceFixBoxes(); });
    // A range change covers the scroll bar appearing or vanishing as columns are hidden or
    // widened.
    connect(vaSpread11->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { PlaceFixBoxes(); });
    connect(vaSpread11->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { PlaceFixBoxes(); });
    // The table grown to its columns as the window opens takes the boxes
    // along.
    vaSpread11->viewport()->installEventFilter(this);
    // The group box holding the boxes is watched for resizes as well; eventFilter replaces the
    // boxes on both.
    ui->GroupBox1->installEventFilter(this);
    connect(ui->Button2, &QPushButton::clicked, this, &TFormGenbaHaigoSiken::Button2Click);
    connect(ui->Button4, &QPushButton::clicked, this, [this] { ReportErrors([this] { Button4Click(); }); });
    connect(ui->Button3, &QPushButton::clicked, this, &TFormGenbaHaigoSiken::Button3Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] { ReportErrors([this] { BitBtn2Click(); }); });
    // clicked fires on the user's click only, not on setChecked, so FormShow's setting of the box
    // never rebuilds the table.
    connect(CheckBox1, &QCheckBox::clicked, this, &TFormGenbaHaigoSiken::CheckBox1MouseUp);
    connect(ui->CheckBox12, &QCheckBox::clicked, this, &TFormGenbaHaigoSiken::CheckBox12Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &StepWindow::BackClick);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &StepWindow::NextClick);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &StepWindow::CloseClick);
}

TFormGenbaHaigoSiken::~TFormGenbaHaigoSiken()
{
    // The calculator global is cleared before this window's own pointer, each only if it still
    // points here.
    if (GenbaHaigoSiken == genbaHaigoSiken_.get())
        GenbaHaigoSiken = nullptr;
    if (FormGenbaHaigoSiken == this)
        FormGenbaHaigoSiken = nullptr;
}

// Counts label cells from the first passing row down to the first empty one: labels in rows 3 to 9
// and a blank row 10 give 7, and labels below a blank are not counted.
int TFormGenbaHaigoSiken::SieveRows() const
{
    int rows = 0;
    while (rows < kHotBinPositions && !vaSpread11->GetCellText(kLabelCol, rows + kFirstPassingRow).isEmpty())
        ++rows;
    return rows;
}

void TFormGenbaHaigoSiken::FormShow()
{
    setWindowTitle(StepCaption(u"現場配合試験："_s, u".G13"_s));
    {
        // The blocker keeps the box's signals quiet while it takes the record's setting.
        const QSignalBlocker block(CheckBox1);
        CheckBox1->setChecked(Gozai->Data.RecycledAsOneBin != 0);
    }
    // All boxes start unchecked; PutMaterialColumns then checks and disables those of the
    // laboratory's columns.
    for (QCheckBox* box : FixBoxes)
        box->setChecked(false);
    ui->Button3->setVisible(SimulationEnabled());
    // A test passed before the laboratory mix changed opens with the new
    // laboratory values and is passed again.
    madeFromEarlierLabMix_ = TGenbaHaigoSiken::MadeFromEarlierLabMix(Gozai->Data);
    // One passed for other bins of the plant, the laboratory mix as it was,
    // is told as that: nothing of the laboratory has changed.
    madeForEarlierBins_ =
        TGenbaHaigoSiken::StoredTablePasses(Gozai->Data) && TGenbaHaigoSiken::MadeForEarlierBins(Gozai->Data);
    // The laboratory's new values are the window's until "次へ＞" passes
    // them: back and close put the test back as it was made, so it stays
    // one of the earlier laboratory mix, whatever the show computed.
    tookLabValues_ = TGenbaHaigoSiken::TestStarted(Gozai->Data) && !TGenbaHaigoSiken::FollowsLabMix(Gozai->Data);
    // Read before the show stores the table again in its own format.
    madeFrom_.Open(Gozai->Data, Gozai->MadeFrom);
    // Step 12's changes are taken right after Open and before BuildTable stores the table anew.
    const QStringList targetChanges = BasisChanges(Gozai->Data, &Gozai->MadeFrom, 12);
    // BuildTable ends in Recompute, which stores the table, so the record is rewritten on every
    // show.
    Compute([this] { BuildTable(); });
    // The titles and the materials' names show whole in the font of the
    // desktop.
    vaSpread11->FitCellsToTexts();
    vaSpread12->FitCellsToTexts();
    PlaceFixBoxes();
    NextCheck();
    // Nothing is asked when the target grading has not changed or nothing is known of it.
    if (!targetChanges.isEmpty()) {
        // Bin ratios fitted to another target grading: fitted again to the
        // target of now by the automatic calculation, or kept (the default).
        const QString text = MadeFromQuestion(
            u"この現場配合試験のビンの配合率は今と違う目標粒度に合わせてあります"_s, targetChanges,
            u"ビンの配合率を今の目標粒度に合わせて自動計算し直しますか"_s, u"ビンの配合率のまま残します"_s);
        // Yes refits the bin ratios through Button4Click and marks the results as made anew; No
        // keeps them against the changed target.
        if (AskBeforeErasing(text)) {
            Button4Click();
            madeFrom_.Remade();
        } else {
            madeFrom_.Kept();
        }
    }
    // The earlier-laboratory-mix warning wins: when both hold, only it is shown, and NextCheck
    // prefixes its reason the same way.
    if (madeFromEarlierLabMix_)
        ShowWarning(
            u"この現場配合試験は以前の室内配合で作られています。\r"
            "再生骨材・石粉・顔料の配合率を取り直しました。\r"
            "確かめてから、もう一度「次へ＞」を押して下さい。"_s);
    else if (madeForEarlierBins_)
        ShowWarning(
            u"この現場配合試験はプラントの以前のビンで作られています。\r"
            "ビンの列を今のプラントのビンに合わせました。\r"
            "確かめてから、もう一度「次へ＞」を押して下さい。"_s);
}

// Column 1 keeps its contents; everything from the label column on is cleared and every column and
// row shown again before the build hides those unused.
void TFormGenbaHaigoSiken::ResetTables()
{
    vaSpread11->ClearRange(kLabelCol, 1, kLastMaterialCol, kLastPassingRow);
    for (int c = kLabelCol; c <= kLastMaterialCol; ++c)
        vaSpread11->SetColHidden(c, false);
    vaSpread12->ClearRange(1, 3, kTargetCol, vaSpread12->MaxRows());
    for (int row = 3; row <= kLastPassingRow; ++row)
        vaSpread11->SetRowHidden(row, false);
    for (int row = 3; row <= vaSpread12->MaxRows(); ++row)
        vaSpread12->SetRowHidden(row, false);

    // Eight caption pieces go one a row into column 1, rows 4 to 11.
    const QStringList caption = {u"通"_s, u"過"_s, u"重"_s, u"量"_s, u"百"_s, u"分"_s, u"率"_s, u"(%)"_s};
    vaSpread11->SetCellText(kHeadingCol, kNameRow, u"   項目＼骨材"_s);
    vaSpread11->SetCellText(kHeadingCol, kRatioRow, u"      配合率%"_s);
    for (int i = 0; i < caption.size(); ++i)
        vaSpread11->SetCellText(kHeadingCol, 4 + i, caption[i]);
    vaSpread11->SetCellType(kHeadingCol, -1, TvaSpread::CellTypeStaticText);
    vaSpread11->SetCellBackColor(kHeadingCol, -1, kHeadingColour);
    vaSpread11->SetCellType(kLabelCol, -1, TvaSpread::CellTypeStaticText);
    vaSpread11->SetCellAlignment(kLabelCol, -1, Qt::AlignCenter);
    vaSpread11->SetCellBackColor(kLabelCol, -1, kHeadingColour);
    vaSpread11->SetCellBackColor(-1, kNameRow, kHeadingColour);
    const QStringList headings = {u"フルイ目"_s, u"合成粒度"_s, u"目標粒度"_s};
    for (int c = 0; c < headings.size(); ++c)
        vaSpread12->SetCellText(c + 1, 1, headings[c]);
    vaSpread12->SetCellType(-1, 1, TvaSpread::CellTypeStaticText);
    vaSpread12->SetCellType(kResultLabelCol, -1, TvaSpread::CellTypeStaticText);
    vaSpread12->SetCellAlignment(-1, -1, Qt::AlignCenter);
    vaSpread12->SetCellBackColor(-1, 1, kHeadingColour);
    vaSpread12->SetCellBackColor(kResultLabelCol, -1, kHeadingColour);

    // The chart starts blank white at the image's content size.
    QPixmap white(ui->Image1->contentsRect().size());
    white.fill(Qt::white);
    ui->Image1->setPixmap(white);
}

// The order matters: stored bins first, then labels, then PutMaterialColumns names every column
// and fills the laboratory's ones over the stored values, and Recompute stores the result.
void TFormGenbaHaigoSiken::BuildTable()
{
    ResetTables();
    PutStoredBins();
    PutSieveLabels();
    PutMaterialColumns();
    Recompute();
}

void TFormGenbaHaigoSiken::PutStoredBins()
{
    // One stored column per plant bin that has a name (blanks included).
    const GozaiRecord& r = Gozai->Data;
    // With six named plant bins, stored bin columns 0 to 5 fill grid columns 3 to 8; more bins
    // than grid columns are cut at kHotBinColumns.
    int bins = 0;
    for (const auto& name : MixturePlant(r).BinName)
        if (!name.IsEmpty())
            ++bins;
    for (int c = 0; c < bins && c < kHotBinColumns; ++c) {
        const HotBinRecord& bin = r.SiteMixTestBlock.HotBin[c];
        const int col = c + kFirstMaterialCol;
        vaSpread11->SetCellText(col, kNameRow, bin.Name.Str());
        vaSpread11->SetCellText(col, kRatioRow, bin.Ratio.Str());
        for (int i = 0; i < kHotBinPositions; ++i)
            vaSpread11->SetCellText(col, i + kFirstPassingRow, bin.Passing[i].Str());
    }
}

void TFormGenbaHaigoSiken::PutSieveLabels()
{
    // Positions past the label list get a blank label and their rows hidden in both grids.
    const QStringList labels = TGenbaHaigoSiken::SieveLabels(Gozai->Data);
    for (int i = 0; i < kHotBinPositions; ++i) {
        const QString label = i < labels.size() ? labels[i] : QString();
        vaSpread11->SetCellText(kLabelCol, i + kFirstPassingRow, label);
        vaSpread12->SetCellText(kResultLabelCol, i + kFirstResultRow, label);
        vaSpread11->SetRowHidden(i + kFirstPassingRow, i >= labels.size());
        vaSpread12->SetRowHidden(i + kFirstResultRow, i >= labels.size());
    }
}

bool TFormGenbaHaigoSiken::IsBinColumn(int col) const
{
    // Bin columns are the first binCount_ material columns: with binCount_ 6, columns 3 to 8.
    return col >= kFirstMaterialCol && col < kFirstMaterialCol + binCount_;
}

void TFormGenbaHaigoSiken::PutMaterialColumns()
{
    const MaterialColumns m = TGenbaHaigoSiken::BuildMaterialColumns(Gozai->Data);
    // With binCount 6 and 9 columns, c 6 to 8 (grid columns 9 to 11) are the laboratory's, taken;
    // grid column 12 is hidden.
    const int count = int(m.columns.size());
    binCount_ = m.binCount;
    for (int c = 0; c < kHotBinColumns; ++c) {
        const int col = c + kFirstMaterialCol;
        vaSpread11->SetColHidden(col, c >= count);
        // The laboratory's columns keep its ratios in both automatic
        // calculations and take no typing: the test is made for that mix.
        const bool taken = c >= m.binCount && c < count;
        // A taken column's box is checked and disabled, so the calculations always treat its ratio
        // as fixed.
        FixBoxes[c]->setEnabled(!taken);
        if (taken)
            FixBoxes[c]->setChecked(true);
        for (int row = kRatioRow; row <= kLastPassingRow; ++row) {
            vaSpread11->SetCellType(col, row, taken ? TvaSpread::CellTypeStaticText : TvaSpread::CellTypeEdit);
            vaSpread11->SetCellBackColor(col, row, taken ? kTakenColour : QColor(Qt::white));
        }
        // A hidden column loses its name, so NamedColumns stops there for display and its box gets
        // no text.
        if (c >= count) {
            vaSpread11->SetCellText(col, kNameRow, QString());
            continue;
        }
        const HotBinColumn& material = m.columns[c];
        vaSpread11->SetCellText(col, kNameRow, material.name);
        if (!taken)
            continue;  // a bin's ratio and passings are the user's entries
        vaSpread11->SetCellText(col, kRatioRow, material.ratio);
        for (int i = 0; i < material.passing.size() && i < kHotBinPositions; ++i)
            vaSpread11->SetCellText(col, i + kFirstPassingRow, material.passing[i]);
    }
    PlaceFixBoxes();
    if (!m.leftOut.isEmpty())
        ShowWarning(u"現場配合試験の表は材料１０列までのため、次の材料は加えられません。\r"_s +
                    m.leftOut.join(u"、"_s));
}

void TFormGenbaHaigoSiken::PlaceFixBoxes()
{
    // Each box stands under its column, as wide as the column, named after
    // the material whose ratio it fixes (cut short with "…" where the column
    // is narrower than the name, which its tip gives whole). It shows while
    // its column is in view: columns widened for their texts may scroll.
    const QPoint origin = ui->GroupBox1->mapFrom(this, vaSpread11->viewport()->mapTo(this, QPoint(0, 0)));
    for (int c = 0; c < kHotBinColumns; ++c) {
        QCheckBox* box = FixBoxes[c];
        // Qt's column positions are 0-based: material c is Qt column c + 2 and grid cell column c
        // + 3.
        const int col = c + kFirstMaterialCol - 1;
        const int left = vaSpread11->columnViewportPosition(col);
        const int width = vaSpread11->columnWidth(col);
        const int x = origin.x() + left;
        const QString name = vaSpread11->GetCellText(col + 1, kNameRow).simplified().remove(u' ');
        box->setGeometry(x, box->y(), std::max(width, 1), box->height());
        // The mark and its spacing take what the box needs beyond its text.
        box->setText(name);
        // mark is the width the box needs beyond its text. The loop narrows the elided text one
        // pixel at a time until the box fits or no room is left: a box 80 wide with a mark of 20
        // tries 60, 59, ….
        const int mark = box->sizeHint().width() - box->fontMetrics().horizontalAdvance(name);
        for (int room = box->width() - mark; box->sizeHint().width() > box->width() && room > 0; --room)
            box->setText(box->fontMetrics().elidedText(name, Qt::ElideRight, room));
        box->setToolTip(name);
        box->setAccessibleName(name);
        // A box shows only while its column is shown, lies wholly inside the viewport and the box
        // lies wholly inside the group box.
        box->setVisible(!vaSpread11->isColumnHidden(col) && left >= 0 &&
                        left + width <= vaSpread11->viewport()->width() && x >= 0 &&
                        x + box->width() <= ui->GroupBox1->width());
    }
}

bool TFormGenbaHaigoSiken::eventFilter(QObject* watched, QEvent* event)
{
    // The event goes on to StepWindow's filter in every case.
    if ((watched == vaSpread11->viewport() || watched == ui->GroupBox1) && event->type() == QEvent::Resize)
        PlaceFixBoxes();
    return StepWindow::eventFilter(watched, event);
}

// Every material column is read, hidden ones included, each with every passing position.
HotBinTable TFormGenbaHaigoSiken::ReadTable()
{
    HotBinTable t;
    for (int col = kFirstMaterialCol; col <= kLastMaterialCol; ++col) {
        HotBinColumn c{vaSpread11->GetCellText(col, kNameRow), vaSpread11->GetCellText(col, kRatioRow), {}};
        for (int row = kFirstPassingRow; row <= kLastPassingRow; ++row)
            c.passing << vaSpread11->GetCellText(col, row);
        t.columns << c;
    }
    for (int i = 0; i < kHotBinPositions; ++i) {
        t.labels << vaSpread11->GetCellText(kLabelCol, i + kFirstPassingRow);
        t.blended << vaSpread12->GetCellText(kBlendCol, i + kFirstResultRow);
        t.target << vaSpread12->GetCellText(kTargetCol, i + kFirstResultRow);
    }
    return t;
}

// Every cell of both grids is overwritten with the record's form of the table, so typed text gives
// way to what was stored.
void TFormGenbaHaigoSiken::ShowRecord()
{
    const HotBinTable t = TGenbaHaigoSiken::ShowTable(Gozai->Data);
    for (int c = 0; c < kHotBinColumns; ++c) {
        const int col = c + kFirstMaterialCol;
        const HotBinColumn& column = t.columns[c];
        vaSpread11->SetCellText(col, kNameRow, column.name);
        vaSpread11->SetCellText(col, kRatioRow, column.ratio);
        for (int i = 0; i < kHotBinPositions; ++i)
            vaSpread11->SetCellText(col, i + kFirstPassingRow, column.passing[i]);
    }
    for (int i = 0; i < kHotBinPositions; ++i) {
        vaSpread11->SetCellText(kLabelCol, i + kFirstPassingRow, t.labels[i]);
        vaSpread12->SetCellText(kResultLabelCol, i + kFirstResultRow, t.labels[i]);
        vaSpread12->SetCellText(kBlendCol, i + kFirstResultRow, t.blended[i]);
        vaSpread12->SetCellText(kTargetCol, i + kFirstResultRow, t.target[i]);
    }
}

void TFormGenbaHaigoSiken::StoreTest()
{
    // The table is stored before the recycled setting and the blend is computed last, from both.
    TGenbaHaigoSiken::StoreTable(Gozai->Data, ReadTable());
    Gozai->Data.RecycledAsOneBin = CheckBox1->isChecked() ? 1 : 0;
    TGenbaHaigoSiken::ComputeHotBinBlend(Gozai->Data);
}

void TFormGenbaHaigoSiken::StoreStep()
{
    StoreTest();
    // The site mix table is made from the test as it is stored: one that
    // does not pass so, whatever the window showed before, goes no further.
    const GozaiRecord& r = Gozai->Data;
    // A ready test writes step 12's entry and lets "次へ＞" go on.
    if (TGenbaHaigoSiken::StoredTestReady(r)) {
        madeFrom_.Record(r, Gozai->MadeFrom);
        return;
    }
    // Otherwise the grids show what was actually stored, and the reason is worked out from it:
    // each shown column's stored name, ratio and first passing.
    ShowRecord();
    DrawGradingCurves();
    NextCheck();
    QList<HotBinColumn> stored;
    for (int c = kFirstMaterialCol; c <= kLastMaterialCol; ++c)
        if (!vaSpread11->ColHidden(c)) {
            const HotBinRecord& bin = r.SiteMixTestBlock.HotBin[c - kFirstMaterialCol];
            stored << HotBinColumn{bin.Name.Str(), bin.Ratio.Str(), {bin.Passing[0].Str()}};
        }
    const QString why = TGenbaHaigoSiken::NextBlockedText(r, stored, r.SiteMixTestBlock.SieveLabel[0].Str(),
                                                          r.SiteMixTestBlock.BlendedGrading[0].Str());
    // The throw stops the step; without a specific reason the general not-ready text is given.
    throw AppError(why.isEmpty() ? TGenbaHaigoSiken::NotReadyText(r) : why);
}

// Store, then show, then draw: the grids and chart show the record as stored, not as typed.
void TFormGenbaHaigoSiken::Recompute()
{
    StoreTest();
    ShowRecord();
    DrawGradingCurves();
}

// The blend is computed from the record alone, without reading the grid.
void TFormGenbaHaigoSiken::ShowComputedRecord()
{
    Compute([this] {
        TGenbaHaigoSiken::ComputeHotBinBlend(Gozai->Data);
        ShowRecord();
        DrawGradingCurves();
    });
    NextCheck();
}

void TFormGenbaHaigoSiken::Button3Click()
{
    // Does nothing without simulation or without a site-simulation link.
    if (!SimulationEnabled())
        return;
    if (const SimulationLinks& links = StepSimulationLinks(); links.openSiteSimulation)
        links.openSiteSimulation(*this);
}

void TFormGenbaHaigoSiken::NextCheck()
{
    // Only shown columns count: their ratios for the total and, for the reason, each column's
    // name, ratio and first passing.
    QStringList ratios;
    QList<HotBinColumn> shown;
    for (int c = kFirstMaterialCol; c <= kLastMaterialCol; ++c)
        if (!vaSpread11->ColHidden(c)) {
            ratios << vaSpread11->GetCellText(c, kRatioRow);
            shown << HotBinColumn{
                vaSpread11->GetCellText(c, kNameRow), ratios.last(), {vaSpread11->GetCellText(c, kFirstPassingRow)}};
        }
    const int64_t total = TKotuHaigo::RatioTotal(ratios);
    // The total's decimals come from the registry setting value2.
    const BlendDecimals dec = DecimalsOf(ReadRegString(u"value2"_s));
    const QString failed = ComputationBlockedText();
    // A failed computation is the reason before any check of the table.
    QString reason = !failed.isEmpty()
                         ? failed
                         : TGenbaHaigoSiken::NextBlockedText(Gozai->Data, shown,
                                                             vaSpread12->GetCellText(kResultLabelCol, kFirstResultRow),
                                                             vaSpread12->GetCellText(kBlendCol, kFirstResultRow));
    // The prefix is added only to a table reason, never to a computation failure.
    if (madeFromEarlierLabMix_ && failed.isEmpty() && !reason.isEmpty())
        reason.prepend(u"室内配合が変わったため、配合率を室内配合から取り直しました。\n"_s);
    else if (madeForEarlierBins_ && failed.isEmpty() && !reason.isEmpty())
        reason.prepend(u"プラントのビンが変わったため、ビンの列を今のプラントのビンに合わせました。\n"_s);
    // ShowNextState takes the total's text, whether the ratios make one hundred, and the reason.
    ShowNextState(ui->BitBtn3, ui->LabelRatioTotal, TKotuHaigo::RatioTotalText(total, dec),
                  TKotuHaigo::RatiosMakeHundred(ratios), ui->LabelNextReason, reason);
}

void TFormGenbaHaigoSiken::DrawGradingCurves()
{
    const GozaiRecord& r = Gozai->Data;
    // A picture that fails to draw stays white rather than keeping the last chart.
    QPixmap picture(ui->Image1->contentsRect().size());
    picture.fill(Qt::white);
    try {
        TCanvas canvas(&picture);
        const QList<int> sieves = UsedSieves(r);
        // The frame alone, the standard band dotted, the target dash-dotted,
        // the blend solid.
        const TPenStyle pens[4] = {psSolid, psDot, psDashDot, psSolid};
        // Four passes draw the frame, the standard band, the target and the blend. The shared
        // points are cleared each time and filled for the used sieves, up to the array's size, the
        // result rows being read in the order of the used sieves.
        for (int layer = 0; layer < 4; ++layer) {
            for (GradingChartPoint& p : GradingChartPoints)
                p = GradingChartPoint();
            for (int k = 0; k < sieves.size() && k < int(GradingChartPoints.size()); ++k) {
                QString text;
                switch (layer) {
                case 0: text = u"_"_s; break;
                case 1: text = GradingRangeText(r, sieves[k]); break;
                case 2: text = vaSpread12->GetCellText(kTargetCol, k + kFirstResultRow); break;
                default: text = vaSpread12->GetCellText(kBlendCol, k + kFirstResultRow); break;
                }
                GradingChartPoints[k] = GradingChartPoint{sieves[k], text};
            }
            canvas.Pen.Style = pens[layer];
            DrawGradingChart(GradingChartPoints, canvas, picture.rect(), layer, 1, 1.0);
        }
    } catch (...) {
        // A chart that cannot be drawn leaves the table usable.
    }
    ui->Image1->setPixmap(picture);
}

void TFormGenbaHaigoSiken::I1Click()
{
    // Completion works only on a bin column's ratio cell; otherwise nothing changes.
    const int active = vaSpread11->ActiveCol();
    if (vaSpread11->ActiveRow() != kRatioRow || !IsBinColumn(active))
        return;
    // The ratio row of every other column from the label column on, hidden ones included, is
    // handed to CompletedRatio.
    QStringList others;
    for (int c = kLabelCol; c <= kLastMaterialCol; ++c)
        if (c != active)
            others << vaSpread11->GetCellText(c, kRatioRow);
    QString completed;
    // A completion that fails is reported and leaves the cell untouched.
    if (!ReportErrors([&] { completed = TGenbaHaigoSiken::CompletedRatio(others, ReadRegString(u"value2"_s)); }))
        return;
    vaSpread11->SetCellText(active, kRatioRow, completed);
    // The completed ratio is recomputed and checked like a typed one.
    Button2Click();
}

void TFormGenbaHaigoSiken::Button2Click()
{
    Compute([this] { Recompute(); });
    NextCheck();
}

QList<BinRatioColumn> TFormGenbaHaigoSiken::NamedColumns(bool forSolver)
{
    // Only the counted sieve rows are taken. For display the list ends at the first unnamed
    // column; the solver gets all columns.
    const int rows = SieveRows();
    QList<BinRatioColumn> columns;
    for (int c = 0; c < kHotBinColumns; ++c) {
        const int col = c + kFirstMaterialCol;
        BinRatioColumn column;
        column.name = vaSpread11->GetCellText(col, kNameRow);
        if (column.name.isEmpty() && !forSolver)
            break;
        column.ratio = vaSpread11->GetCellText(col, kRatioRow);
        // A column is fixed when its box is checked or it is not a bin, and for the solver also
        // when TGenbaHaigoSiken keeps it fixed.
        column.fixed = FixBoxes[c]->isChecked() || !IsBinColumn(col) ||
                       (forSolver && TGenbaHaigoSiken::SolverKeepsFixed(Gozai->Data, column.name));
        for (int k = 0; k < rows; ++k)
            column.passing << vaSpread11->GetCellText(col, k + kFirstPassingRow);
        columns << column;
    }
    return columns;
}

bool TFormGenbaHaigoSiken::RecycledSharesUndefined()
{
    const GozaiRecord& r = Gozai->Data;
    // Blocks the calculations only when the recycled aggregate is one bin and the laboratory's two
    // recycled outer shares add up to zero, e.g. 0.0 and 0.0.
    if (!TGenbaHaigoSiken::RecycledTreatedAsOneBin(r) ||
        StrToFloatSafe(r.LabMix.Recycled[0].Outer.Str()) + StrToFloatSafe(r.LabMix.Recycled[1].Outer.Str()) != 0)
        return false;
    ShowWarning(
        u"室内配合に再生骨材の配合率がないため、一つのビンとした再生骨材の粒度が決まりません。\r"
        "自動計算はできません。"_s);
    return true;
}

void TFormGenbaHaigoSiken::Button4Click()
{
    if (RecycledSharesUndefined())
        return;
    // The fit uses only the counted sieve rows and the display column list.
    const int rows = SieveRows();
    QStringList labels, targets;
    for (int k = 0; k < rows; ++k) {
        labels << vaSpread11->GetCellText(kLabelCol, k + kFirstPassingRow);
        targets << vaSpread12->GetCellText(kTargetCol, k + kFirstResultRow);
    }
    const QList<BinRatioColumn> columns = NamedColumns(false);
    const BinAdjustResult result = TGenbaHaigoSiken::AdjustBinRatios(labels, columns, targets);
    // A sieve missing from the table ends the calculation with a warning and no ratio changed.
    if (!result.missingSieve.isEmpty()) {
        ShowWarning(u"フルイ目「"_s + result.missingSieve + u"」が表にないため、自動計算できません。"_s);
        return;
    }
    if (!result.placed) {
        // Ratios below 0 or above 100 are no blend: the typed ones stay, and
        // the user learns where it failed and what lets it pass.
        auto passes = [&](const QList<BinRatioColumn>& tried) {
            bool passed = false;
            try {
                const BinAdjustResult r = TGenbaHaigoSiken::AdjustBinRatios(labels, tried, targets);
                passed = r.missingSieve.isEmpty() && r.placed && (r.converged || r.settled);
            } catch (const AppError&) {
                // A trial that cannot be computed is no way out either.
            }
            return passed;
        };
        const AutoBlendAdvice advice = AdviseAutoBlend(columns, labels, targets, result.failure, passes);
        ShowWarning(AutoBlendFailureText(columns, labels, targets, result.failure, advice));
        return;
    }
    // Only bin columns take the result; the laboratory's ratios stay as shown.
    for (int j = 0; j < result.ratios.size(); ++j)
        if (IsBinColumn(j + kFirstMaterialCol))
            vaSpread11->SetCellText(j + kFirstMaterialCol, kRatioRow, result.ratios[j]);
    // The new ratios are stored, shown and checked like typed ones.
    Button2Click();
}

void TFormGenbaHaigoSiken::BitBtn2Click()
{
    if (RecycledSharesUndefined())
        return;
    // The solver reads every position from the result grid, hidden rows included, not the counted
    // sieve rows alone.
    QStringList labels, targets, blended;
    for (int k = 0; k < kHotBinPositions; ++k) {
        labels << vaSpread12->GetCellText(kResultLabelCol, k + kFirstResultRow);
        blended << vaSpread12->GetCellText(kBlendCol, k + kFirstResultRow);
        targets << vaSpread12->GetCellText(kTargetCol, k + kFirstResultRow);
    }
    const QStringList ratios = TGenbaHaigoSiken::SolveBinRatios(
        labels, NamedColumns(true), targets, blended, CountUsedSieves(Gozai->Data), SiteDecimalsFromSettings().d);
    for (int j = 0; j < ratios.size(); ++j)
        if (IsBinColumn(j + kFirstMaterialCol))
            vaSpread11->SetCellText(j + kFirstMaterialCol, kRatioRow, ratios[j]);
    Button2Click();
}

void TFormGenbaHaigoSiken::CheckBox1MouseUp()
{
    // The setting goes into the record first, since the table is built from it.
    Gozai->Data.RecycledAsOneBin = CheckBox1->isChecked() ? 1 : 0;
    Compute([this] { BuildTable(); });
    NextCheck();
    // The table made for the setting is what back gives back: the setting
    // stays. Over new laboratory values it is one more entry to ask about.
    if (!tookLabValues_)
        TakeHeldValues();
}

void TFormGenbaHaigoSiken::CheckBox12Click()
{
    // The columns are laid out again from the record before the table is stored and shown.
    Compute([this] {
        PutMaterialColumns();
        Recompute();
    });
    NextCheck();
}

bool TFormGenbaHaigoSiken::KeepsEnteredOn(int answer) const
{
    // Only closing keeps what was entered, and only when the window has not taken the laboratory's
    // new values: back and close then put the test back as it was made.
    return answer == StepClose && !tookLabValues_;
}
