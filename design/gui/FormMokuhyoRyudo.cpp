/*
 * Runs the target-grading step: a grid of label, standard range, centre and target per used sieve,
 * and a grading chart drawn from it. LoadGrid fills the grid together with three lists (sieves_,
 * ranges_, loaded_), indexed by body row minus one; GridRows reads those lists back with the
 * grid's texts, and StoreStep hands the rows to the record. loading_ is raised around each write
 * the code makes to the grid, so the change signals do not redraw the chart halfway through. The
 * Next button moves on only after TargetsAccepted passes.
 */
#include "design/gui/FormMokuhyoRyudo.h"

#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "foundation/Conv.h"
#include "foundation/GradingChart.h"
#include "foundation/gui/EntryGuard.h"
#include "platform/Canvas.h"
#include "platform/gui/StringGrid.h"
#include "ui_FormMokuhyoRyudo.h"

using namespace Qt::StringLiterals;

TFormMokuhyoRyudo* FormMokuhyoRyudo = nullptr;

namespace {

// Grid columns; column 0 holds each row's label.
constexpr int kRangeCol = 1, kCentreCol = 2, kTargetCol = 3;

}  // namespace

TFormMokuhyoRyudo::TFormMokuhyoRyudo(QWidget* owner) : StepWindow(owner), ui(std::make_unique<Ui::TFormMokuhyoRyudo>())
{
    ui->setupUi(this);
    StringGrid1 = ui->StringGrid1;
    StringGrid1->setColumnWidth(0, 64);
    for (int c = 1; c < 4; ++c)
        StringGrid1->setColumnWidth(c, 72);
    // Typing in the target column is limited to the byte size of the record's field.
    StringGrid1->SetColBytes(kTargetCol, kFieldBytes<decltype(GozaiRecord::MokuhyoRyudo)>);
    WatchDataGrid(StringGrid1);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormMokuhyoRyudo::BitBtn1Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, [this] {
        // A rejected target leaves the step open on its message.
        if (TargetsAccepted())
            NextClick();
    });
    connect(ui->BitBtn4, &QPushButton::clicked, this, &StepWindow::CloseClick);
    // The chart follows the targets as they are typed and as the cursor moves.
    connect(StringGrid1, &QTableWidget::itemChanged, this, [this] {
        if (!loading_)
            DrawChart();
    });
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] {
        if (!loading_)
            DrawChart();
    });
}

TFormMokuhyoRyudo::~TFormMokuhyoRyudo()
{
    // The global is cleared only when it still points at this window.
    if (FormMokuhyoRyudo == this)
        FormMokuhyoRyudo = nullptr;
}

void TFormMokuhyoRyudo::FormClear()
{
    // Raised so that resizing does not redraw the chart from a half-cleared grid.
    loading_ = true;
    StringGrid1->SetSize(4, 20, 1, 1);
    loading_ = false;
    sieves_.clear();
    ranges_.clear();
    loaded_.clear();
    // A white picture of the image's content size blanks the chart.
    QPixmap white(ui->Image1->contentsRect().size());
    white.fill(Qt::white);
    ui->Image1->setPixmap(white);
    ui->Label2->clear();
}

void TFormMokuhyoRyudo::FormShow()
{
    setWindowTitle(StepCaption(u"目標粒度の設定："_s, u".G03"_s));
    FormClear();
    const QString name = Gozai->Data.MixtureName.Str();
    ui->Label2->setText(name.isEmpty() ? u"不明"_s : name);
    LoadGrid();
    DrawChart();
}

void TFormMokuhyoRyudo::LoadGrid()
{
    const QList<MokuhyoRyudoRow> rows = TMokuhyoRyudo::Load(Gozai->Data);
    loading_ = true;
    // A standard without used sieves still shows one empty body row.
    StringGrid1->SetSize(4, qMax(2, int(rows.size()) + 1), 1, 1);
    // The range and centre cells lose the editable flag, so only the target column takes typing.
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        for (int c : {kRangeCol, kCentreCol})
            StringGrid1->item(r, c)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    for (int k = 0; k < rows.size(); ++k) {
        const MokuhyoRyudoRow& row = rows[k];
        StringGrid1->SetCells(0, k + 1, row.Label);
        // The grid shows the formatted range, while ranges_ keeps the record's own text.
        StringGrid1->SetCells(kRangeCol, k + 1, FormatSpecRangeKeepShort(row.Range));
        StringGrid1->SetCells(kCentreCol, k + 1, row.Centre);
        StringGrid1->SetCells(kTargetCol, k + 1, row.Target);
        sieves_.append(row.Sieve);
        ranges_.append(row.Range);
        loaded_.append(row.Target);
    }
    StringGrid1->SetCells(kRangeCol, 0, u"粒度範囲"_s);
    StringGrid1->SetCells(kCentreCol, 0, u"中央粒度"_s);
    StringGrid1->SetCells(kTargetCol, 0, u"目標粒度"_s);
    // Each column as wide as its texts need in the font of the desktop.
    for (int c = 0; c < StringGrid1->ColCount(); ++c) {
        // Each column is at least the default section width, and widens to its widest text, header
        // included.
        int width = StringGrid1->horizontalHeader()->defaultSectionSize();
        for (int r = 0; r < StringGrid1->RowCount(); ++r)
            width = qMax(width, CellWidthForText(*StringGrid1, StringGrid1->Cells(c, r)));
        StringGrid1->setColumnWidth(c, width);
    }
    loading_ = false;
}

QList<MokuhyoRyudoRow> TFormMokuhyoRyudo::GridRows() const
{
    QList<MokuhyoRyudoRow> rows;
    // Rows follow sieves_, so the empty row shown for a standard without sieves yields no rows.
    for (int k = 0; k < sieves_.size(); ++k) {
        MokuhyoRyudoRow row;
        row.Sieve = sieves_[k];
        row.Label = StringGrid1->Cells(0, k + 1);
        row.Range = ranges_[k];
        row.Centre = StringGrid1->Cells(kCentreCol, k + 1);
        row.Target = StringGrid1->Cells(kTargetCol, k + 1);
        rows.append(row);
    }
    return rows;
}

void TFormMokuhyoRyudo::BitBtn1Click()
{
    loading_ = true;
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        StringGrid1->SetCells(kTargetCol, r, StringGrid1->Cells(kCentreCol, r));
    loading_ = false;
    DrawChart();
}

bool TFormMokuhyoRyudo::TargetsAccepted()
{
    // A target is read as a number or "-" (the sieves passing whole); what
    // the grid showed when loaded and the centre "初期値" writes are the
    // program's own texts and stay as they are.
    QList<GridEntry> targets;
    for (const MokuhyoRyudoRow& row : GridRows()) {
        const int k = int(targets.size());
        // loaded_[k] lines up with the grid row because GridRows keeps the order of sieves_.
        const QString held = row.Target == row.Centre ? row.Target : loaded_[k];
        targets.append({kTargetCol, k + 1, row.Target, held, row.Label + u" の目標粒度"_s});
    }
    return CheckGridEntries(StringGrid1, EntryForm::NumberOrDash, targets);
}

void TFormMokuhyoRyudo::DrawChart()
{
    QPixmap picture(ui->Image1->contentsRect().size());
    picture.fill(Qt::white);
    {
        TCanvas canvas(&picture);
        // The band solid and again dotted, the centre dash-dotted, the target solid.
        const struct {
            int col;
            TPenStyle pen;
        } layers[4] = {{kRangeCol, psSolid}, {kRangeCol, psDot}, {kCentreCol, psDashDot}, {kTargetCol, psSolid}};
        for (int layer = 0; layer < 4; ++layer) {
            // Every point is reset before each layer, so no point is left over from the layer
            // before.
            for (GradingChartPoint& p : GradingChartPoints)
                p = GradingChartPoint();
            // Rows beyond the chart's point capacity are not drawn.
            for (int k = 0; k < sieves_.size() && k < int(GradingChartPoints.size()); ++k) {
                const int col = layers[layer].col;
                // The range layers read the record's text from ranges_, not the formatted cell.
                const QString text = col == kRangeCol ? ranges_[k] : StringGrid1->Cells(col, k + 1);
                GradingChartPoints[k] = GradingChartPoint{sieves_[k], text};
            }
            canvas.Pen.Style = layers[layer].pen;
            DrawGradingChart(GradingChartPoints, canvas, picture.rect(), layer, 1, 1.0);
        }
    }
    ui->Image1->setPixmap(picture);
}

void TFormMokuhyoRyudo::StoreStep()
{
    // Ranges go back exactly as they were loaded; labels, centres and targets are taken from the
    // grid.
    TMokuhyoRyudo::Store(Gozai->Data, GridRows());
}
