/*
 * Runs the aggregate-blending step. vaSpread11 holds one column per aggregate: a name row, a ratio
 * row, then one passing row per sieve. vaSpread12 holds the sieve labels with the blended and
 * target gradings. FormShow has TKotuHaigo::BuildKotuTable lay out the record's blending table,
 * and LoadGrids copies it into the grids. Edits to ratios, the decimals or the settings go through
 * Recalc, which recomputes the blend, reformats the ratios, redraws the chart and sets the "次へ＞"
 * state. The decimals and the setting for sieves without a standard are kept through ReadRegString
 * and WriteRegString, not in the record; StoreStep writes everything else back through
 * TKotuHaigo::Store.
 */
#include "design/gui/FormKotuHaigo.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "data/DataEntrySequence.h"
#include "data/Sokatuhyo.h"
#include "design/AutoBlendAdvice.h"
#include "design/gui/FormYoteiIsikoRyo.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/GradingChart.h"
#include "foundation/gui/EntryGuard.h"
#include "platform/Canvas.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "platform/ReportErrors.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/UpDown.h"
#include "platform/gui/VaSpread.h"
#include "platform/gui/WholeGrids.h"
#include "ui_FormKotuHaigo.h"

using namespace Qt::StringLiterals;

TFormKotuHaigo* FormKotuHaigo = nullptr;

namespace {

// Spread coordinates are 1-based. In vaSpread11, column 1 holds the labels and columns 2 to 10 the
// nine aggregates; row 1 holds names, row 2 ratios, and rows 3 on passings. In vaSpread12, row 1
// holds headings and sieve k sits on row k + 2, one row above its row in vaSpread11.
constexpr int kLabelCol = 1;
constexpr int kFirstAggCol = 2;
constexpr int kLastAggCol = 10;
constexpr int kNameRow = 1;
constexpr int kRatioRow = 2;
constexpr int kFirstPassingRow = 3;
constexpr int kBlendCol = 2, kTargetCol = 3;

}  // namespace

TFormKotuHaigo::TFormKotuHaigo(QWidget* owner) : StepWindow(owner), ui(std::make_unique<Ui::TFormKotuHaigo>())
{
    ui->setupUi(this);
    vaSpread11 = ui->vaSpread11;
    vaSpread12 = ui->vaSpread12;
    StringGrid1 = ui->StringGrid1;
    Edit1 = ui->Edit1;
    // One fixed-mark box per aggregate slot: CheckBoxes[a] belongs to grid column a + 2.
    QCheckBox* boxes[9] = {ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4, ui->CheckBox5,
                           ui->CheckBox6, ui->CheckBox7, ui->CheckBox8, ui->CheckBox9};
    std::copy(boxes, boxes + 9, CheckBoxes);
    CheckBox10 = ui->CheckBox10;
    CheckBox11 = ui->CheckBox11;
    // The arrows step the decimals only between 0 and 1; a typed value up to 3 still passes
    // StoreStep.
    ui->UpDown1->SetAssociate(Edit1);
    ui->UpDown1->SetMin(0);
    ui->UpDown1->SetMax(1);
    vaSpread11->SetMaxCols(10);
    vaSpread12->SetMaxCols(3);
    for (TvaSpread* g : {vaSpread11, vaSpread12}) {
        g->SetMaxRows(20);
        g->SetDisplayColHeaders(false);
        g->SetDisplayRowHeaders(false);
    }
    ui->BitBtn5->hide();
    // Never shown; Button1Click copies the automatic calculation's work table into it.
    StringGrid1->hide();
    StringGrid1->SetSize(22, 21, 0, 0);
    WatchDataGrid(vaSpread11);
    WatchDataGrid(vaSpread12);
    ShowsWholeGrid(vaSpread11);
    ShowsWholeGrid(vaSpread12);
    // Ratios are read strictly for the total and are shares of 0 to 100;
    // gradings may be "-".
    AcceptEntries(vaSpread11, [](int col, int row) {
        if (col < kFirstAggCol || row == kNameRow)
            return EntryForm::Text;
        return row == kRatioRow ? EntryForm::Ratio : EntryForm::NumberOrDash;
    });
    // The label column and the heading row of vaSpread12 are text; the blended and target cells
    // take numbers or dashes.
    AcceptEntries(vaSpread12, [](int col, int row) {
        return col == kLabelCol || row == 1 ? EntryForm::Text : EntryForm::NumberOrDash;
    });
    // Names, ratios and gradings alike are kept in cells of one size.
    vaSpread11->SetCellBytes(-1, -1, kFieldBytes<decltype(GozaiRecord::KotuHaigoTable)>);
    // The decimals become the setting the later steps read as a whole number.
    AcceptEntries(Edit1, EntryForm::WholeNumber);

    PopupMenu1 = AddBlockMenu(vaSpread11);
    QAction* n1 = PopupMenu1->addAction(u"補完(&I)"_s, this, &TFormKotuHaigo::N1Click);
    // The completion entry is enabled only when the menu opens on the ratio row, the same check
    // N1Click repeats.
    connect(PopupMenu1, &QMenu::aboutToShow, this,
            [this, n1] { n1->setEnabled(vaSpread11->ActiveRow() == kRatioRow); });
    PopupMenu2 = AddBlockMenu(vaSpread12);

    auto recalc = [this] { Recalc(); };
    connect(vaSpread11, &TvaSpread::Change, this, recalc);
    // Enter forces a recalculation even when the cell text has not changed.
    connect(vaSpread11, &TvaSpread::KeyPress, this, [recalc](QChar& key) {
        if (key == QLatin1Char('\r'))
            recalc();
    });
    // While a ratio is being typed, the blend and the total follow each keystroke without
    // reformatting or storing; edits to other rows wait for Change.
    connect(vaSpread11, &TvaSpread::TypedTextChanged, this, [this](int, int row) {
        if (row == kRatioRow) {
            FollowTypedRatios();
            EnableNext();
        }
    });
    connect(ui->UpDown1->UpButton(), &QToolButton::clicked, this, recalc);
    connect(ui->UpDown1->DownButton(), &QToolButton::clicked, this, recalc);
    connect(CheckBox10, &QCheckBox::clicked, this, [this] {
        // Reordering rebuilds the table inside Compute, so a failure is reported and EnableNext
        // can show it as blocking.
        Compute([this] { CheckBox10Click(); });
        EnableNext();
    });
    connect(CheckBox11, &QCheckBox::clicked, this, &TFormKotuHaigo::CheckBox11Click);
    // Errors from the automatic calculation are reported, not propagated out of the click.
    connect(ui->Button1, &QPushButton::clicked, this, [this] { ReportErrors([this] { Button1Click(); }); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormKotuHaigo::BitBtn2Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &StepWindow::BackClick);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &StepWindow::NextClick);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &StepWindow::CloseClick);
    // The setting is written at once and kept.
    KeptOnClose(CheckBox11);
}

TFormKotuHaigo::~TFormKotuHaigo()
{
    if (FormKotuHaigo == this)
        FormKotuHaigo = nullptr;
}

// Resets both grids to 20 editable, visible columns' worth of empty cells, clears the fixed marks
// and the chart, and writes the fixed headings back. LoadGrids must follow to fill in the sieves
// and the aggregates.
void TFormKotuHaigo::ClearForm()
{
    for (TvaSpread* g : {vaSpread11, vaSpread12}) {
        g->SetMaxRows(20);
        for (int c = 1; c <= g->MaxCols(); ++c) {
            g->SetColHidden(c, false);
            g->SetCellType(c, -1, TvaSpread::CellTypeEdit);
        }
        g->ClearRange(1, 1, g->MaxCols(), g->MaxRows());
    }
    for (QCheckBox* box : CheckBoxes)
        box->setChecked(false);
    QPixmap white(ui->Image1->contentsRect().size());
    white.fill(Qt::white);
    ui->Image1->setPixmap(white);
    sieves_.clear();
    vaSpread11->SetCellText(kLabelCol, kNameRow, u"骨材名"_s);
    vaSpread11->SetCellText(kLabelCol, kRatioRow, u"配合率"_s);
    vaSpread12->SetCellText(kBlendCol, 1, u"合成粒度"_s);
    vaSpread12->SetCellText(kTargetCol, 1, u"目標粒度"_s);
}

void TFormKotuHaigo::FormShow()
{
    // The show lays the table out for the materials of now; leaving without
    // "次へ＞" gives back the blend that was made, or none (the frame).
    setWindowTitle(StepCaption(u"骨材配合率の設定："_s, u".G04"_s));
    Compute([this] {
        ClearForm();
        TKotuHaigo::BuildKotuTable(Gozai->Data, Gozai->Data.NarabekaeFlag == 1);
        {
            // With signals blocked, setting the box from the stored string does not run
            // CheckBox11Click and write the same value back.
            const QSignalBlocker block(CheckBox11);
            CheckBox11->setChecked(ReadRegString(u"CalcNoneRyudoKikaku"_s) == QLatin1String("TRUE"));
        }
        LoadGrids();
        RecalcGoseiRyudo();
    });
    EnableNext();
    // The label columns read as static, centred, shaded headings.
    for (TvaSpread* g : {vaSpread11, vaSpread12}) {
        g->SetCellType(kLabelCol, -1, TvaSpread::CellTypeStaticText);
        g->SetCellAlignment(kLabelCol, -1, Qt::AlignCenter);
        g->SetCellBackColor(kLabelCol, -1, QColor(0xe0, 0xe0, 0xe0));
    }
    vaSpread12->SetCellType(-1, 1, TvaSpread::CellTypeStaticText);
    vaSpread12->SetCellAlignment(-1, 1, Qt::AlignCenter);
    vaSpread12->SetCellBackColor(-1, 1, QColor(0xe0, 0xe0, 0xe0));
}

void TFormKotuHaigo::LoadGrids()
{
    const GozaiRecord& r = Gozai->Data;
    // Row counts follow the sieves in use: vaSpread11 gets two rows above them and vaSpread12 one.
    // For example, 9 sieves give 11 and 10 rows.
    sieves_ = UsedSieves(r);
    const int nS = int(sieves_.size());
    vaSpread11->SetMaxRows(nS + 2);
    vaSpread12->SetMaxRows(nS + 1);
    for (int k = 0; k < nS; ++k) {
        const QString label = SieveColumnHeading(sieves_[k]);
        vaSpread11->SetCellText(kLabelCol, k + kFirstPassingRow, label);
        vaSpread12->SetCellText(kLabelCol, k + 2, label);
    }
    for (int c = kFirstAggCol; c <= kLastAggCol; ++c) {
        // Rows past kKotuCells are not loaded, even if the grid has more.
        for (int row = 1; row <= vaSpread11->MaxRows() && row <= kKotuCells; ++row)
            vaSpread11->SetCellText(c, row, r.KotuHaigoTable[c - kFirstAggCol][row - 1].Str());
        // A slot without a name is hidden, so unused aggregate columns disappear.
        vaSpread11->SetColHidden(c, vaSpread11->GetCellText(c, kNameRow).isEmpty());
    }
    // Every aggregate column as wide as the label column, or as its name
    // needs to show whole ("スクリーニングス").
    vaSpread11->SetColumnWidth(kLabelCol, 12);
    for (int c = kFirstAggCol; c <= kLastAggCol; ++c)
        vaSpread11->SetColumnWidth(c, qMax(vaSpread11->ColumnWidth(kLabelCol),
                                           vaSpread11->WidthForText(vaSpread11->GetCellText(c, kNameRow))));
    for (int k = 0; k < nS; ++k) {
        // The record's blend and target are indexed by sieve position k, the same order as
        // sieves_.
        vaSpread12->SetCellText(kBlendCol, k + 2, r.GoseiRyudo[k].Str());
        vaSpread12->SetCellText(kTargetCol, k + 2, r.GoseiMokuhyo[k].Str());
    }
    // The decimals come from the stored string, not from the record.
    Edit1->setText(ReadRegString(u"value2"_s));
    for (int a = 0; a < 9; ++a) {
        // Unnamed slots keep their mark from the record but their box is hidden.
        CheckBoxes[a]->setChecked(r.KoteiFlags[a] != 0);
        const QString name = vaSpread11->GetCellText(a + kFirstAggCol, kNameRow);
        // A column without an aggregate has nothing to fix.
        CheckBoxes[a]->setText(name);
        CheckBoxes[a]->setVisible(!name.isEmpty());
    }
    // CheckBox10 delivers no signals while its mark is restored from the record.
    const QSignalBlocker block(CheckBox10);
    CheckBox10->setChecked(r.NarabekaeFlag != 0);
}

int TFormKotuHaigo::SieveRows() const
{
    return int(sieves_.size());
}

// Collects the named columns in grid order and skips unnamed ones. With typed set, the ratio is
// the text still being edited, so the blend can follow keystrokes.
QList<BlendColumn> TFormKotuHaigo::NamedColumns(bool typed) const
{
    QList<BlendColumn> columns;
    for (int c = kFirstAggCol; c <= kLastAggCol; ++c) {
        BlendColumn col;
        col.name = vaSpread11->GetCellText(c, kNameRow);
        if (col.name.isEmpty())
            continue;
        col.ratio = typed ? vaSpread11->TypedText(c, kRatioRow) : vaSpread11->GetCellText(c, kRatioRow);
        for (int k = 0; k < SieveRows(); ++k)
            col.passing << vaSpread11->GetCellText(c, k + kFirstPassingRow);
        columns << col;
    }
    return columns;
}

// Returns all nine slots, empty names included, so index a matches grid column a + 2 and
// CheckBoxes[a].
QStringList TFormKotuHaigo::ColumnNames() const
{
    QStringList names;
    for (int c = kFirstAggCol; c <= kLastAggCol; ++c)
        names << vaSpread11->GetCellText(c, kNameRow);
    return names;
}

QStringList TFormKotuHaigo::ColumnRatios() const
{
    QStringList ratios;
    for (int c = kFirstAggCol; c <= kLastAggCol; ++c)
        ratios << vaSpread11->GetCellText(c, kRatioRow);
    return ratios;
}

// Targets and labels come from vaSpread12. Only as many rows as BlendedGrading returns are
// written, so rows past its list keep their old text.
void TFormKotuHaigo::ShowBlend(const QList<BlendColumn>& columns, const BlendDecimals& dec)
{
    QStringList targets;
    for (int k = 0; k < SieveRows(); ++k)
        targets << vaSpread12->GetCellText(kTargetCol, k + 2);
    const bool skip = ReadRegString(u"CalcNoneRyudoKikaku"_s) == QLatin1String("TRUE");
    QStringList labels;
    for (int k = 0; k < SieveRows(); ++k)
        labels << vaSpread12->GetCellText(kLabelCol, k + 2);
    const QStringList blended = TKotuHaigo::BlendedGrading(columns, targets, dec, skip, labels);
    for (int k = 0; k < blended.size(); ++k)
        vaSpread12->SetCellText(kBlendCol, k + 2, blended[k]);
}

void TFormKotuHaigo::RecalcGoseiRyudo()
{
    const BlendDecimals dec = DecimalsOf(Edit1->text());
    // The blend uses the ratios as entered, before they are reformatted to the chosen decimals
    // below.
    ShowBlend(NamedColumns(), dec);
    for (int c = kFirstAggCol; c <= kLastAggCol; ++c)
        vaSpread11->SetCellText(
            c, kRatioRow,
            TKotuHaigo::FormatRatio(vaSpread11->GetCellText(c, kRatioRow), dec, vaSpread11->GetCellText(c, kNameRow)));
    // The chart and the Next state come after the ratios are rewritten, so both see the formatted
    // values.
    DrawChart();
    EnableNext();
}

// Shows the blend of the ratios as typed, without reformatting them or storing anything.
void TFormKotuHaigo::FollowTypedRatios()
{
    try {
        ShowBlend(NamedColumns(true), DecimalsOf(Edit1->text()));
    } catch (const AppError&) {
        // A ratio too large to blend gives no grading; entered, it is refused.
        for (int k = 0; k < SieveRows(); ++k)
            vaSpread12->SetCellText(kBlendCol, k + 2, QString());
    }
    DrawChart();
}

void TFormKotuHaigo::Recalc()
{
    Compute([this] { RecalcGoseiRyudo(); });
    EnableNext();
}

void TFormKotuHaigo::EnableNext()
{
    // A ratio still being typed counts as typed: the total and "次へ＞" say
    // what Enter would give, and a click on "次へ＞" enters it.
    QStringList ratios;
    for (int c = kLabelCol; c <= kLastAggCol; ++c)
        if (!vaSpread11->ColHidden(c))
            ratios << vaSpread11->TypedText(c, kRatioRow);
    const BlendDecimals dec = DecimalsOf(Edit1->text());
    const int64_t total = TKotuHaigo::RatioTotal(ratios);
    // A failed computation's message takes precedence over the reason the ratio total gives.
    const QString failed = ComputationBlockedText();
    ShowNextState(ui->BitBtn3, ui->LabelRatioTotal, TKotuHaigo::RatioTotalText(total, dec),
                  TKotuHaigo::RatiosMakeHundred(ratios), ui->LabelNextReason,
                  failed.isEmpty() ? TKotuHaigo::NextBlockedText(total, dec) : failed);
}

void TFormKotuHaigo::DrawChart()
{
    const GozaiRecord& r = Gozai->Data;
    QPixmap picture(ui->Image1->contentsRect().size());
    picture.fill(Qt::white);
    {
        TCanvas canvas(&picture);
        // The frame alone, the standard band dotted, the target dash-dotted,
        // the blend solid.
        const TPenStyle pens[4] = {psSolid, psDot, psDashDot, psSolid};
        for (int layer = 0; layer < 4; ++layer) {
            // The shared point list is reset for each layer, so points left from a longer list
            // earlier do not carry over.
            for (GradingChartPoint& p : GradingChartPoints)
                p = GradingChartPoint();
            // Draws only as many sieves as the point list has room for.
            for (int k = 0; k < SieveRows() && k < int(GradingChartPoints.size()); ++k) {
                const int sieve = sieves_[k];
                QString text;
                switch (layer) {
                case 0: text = u"_"_s; break;
                case 1: text = GradingRangeText(r, sieve); break;
                // The target line comes from the record's MokuhyoRyudo, indexed by sieve number
                // minus one, not from vaSpread12's target column.
                case 2: text = r.MokuhyoRyudo[sieve - 1].Str(); break;
                default: text = vaSpread12->GetCellText(kBlendCol, k + 2); break;
                }
                GradingChartPoints[k] = GradingChartPoint{sieve, text};
            }
            canvas.Pen.Style = pens[layer];
            DrawGradingChart(GradingChartPoints, canvas, picture.rect(), layer, 1, 1.0);
        }
    }
    ui->Image1->setPixmap(picture);
}

void TFormKotuHaigo::StoreStep()
{
    // StrToIntLoose reads the decimals; any value above 3 is reset to 1 before it is saved.
    if (StrToIntLoose(Edit1->text()) > 3)
        Edit1->setText(u"1"_s);
    WriteRegString(u"value2"_s, Edit1->text());
    QList<QStringList> columns;
    for (int c = kFirstAggCol; c <= kLastAggCol; ++c) {
        QStringList cells;
        // Every row up to MaxRows is stored, so each column's length follows the current sieve
        // count.
        for (int row = 1; row <= vaSpread11->MaxRows(); ++row)
            cells << vaSpread11->GetCellText(c, row);
        columns << cells;
    }
    QStringList blended, targets;
    for (int k = 0; k < SieveRows(); ++k) {
        blended << vaSpread12->GetCellText(kBlendCol, k + 2);
        targets << vaSpread12->GetCellText(kTargetCol, k + 2);
    }
    bool fixed[kKotuColumns];
    for (int a = 0; a < kKotuColumns; ++a)
        fixed[a] = CheckBoxes[a]->isChecked();
    TKotuHaigo::Store(Gozai->Data, columns, blended, targets, fixed, CheckBox10->isChecked());
}

void TFormKotuHaigo::CheckBox10Click()
{
    // Each aggregate keeps its ratio and its fixed mark in its new column.
    const QStringList names = ColumnNames();
    const QStringList ratios = ColumnRatios();
    bool fixed[kKotuColumns];
    for (int a = 0; a < kKotuColumns; ++a)
        fixed[a] = CheckBoxes[a]->isChecked();
    // Set in the record before the rebuild, because LoadGrids reads the flag back into CheckBox10.
    Gozai->Data.NarabekaeFlag = CheckBox10->isChecked() ? 1 : 0;
    ClearForm();
    TKotuHaigo::BuildKotuTable(Gozai->Data, CheckBox10->isChecked());
    LoadGrids();
    // Matching is by name. For example, an aggregate from slot 0 that the new order puts in grid
    // column 4 gets its ratio there and marks CheckBoxes[2]. A name found in several columns sets
    // each of them.
    for (int a = 0; a < names.size(); ++a) {
        if (names[a].isEmpty())
            continue;
        for (int c = kFirstAggCol; c <= kLastAggCol; ++c)
            if (vaSpread11->GetCellText(c, kNameRow) == names[a]) {
                vaSpread11->SetCellText(c, kRatioRow, ratios[a]);
                CheckBoxes[c - kFirstAggCol]->setChecked(fixed[a]);
            }
    }
    RecalcGoseiRyudo();
}

void TFormKotuHaigo::CheckBox11Click()
{
    // A failed write is reported, and Recalc still runs.
    ReportErrors(
        [this] { WriteRegString(u"CalcNoneRyudoKikaku"_s, CheckBox11->isChecked() ? u"TRUE"_s : u"FALSE"_s); });
    // The blend shown by the new setting, keeping the ratios typed: nothing
    // else in the window depends on it.
    Recalc();
}

QString TFormKotuHaigo::HeldValues() const
{
    // What the user sets: the table's cells, the targets, the decimals, the
    // fixed marks and the order. The blended grading follows from them (and
    // from the kept setting of sieves without a standard).
    QStringList parts;
    for (int row = 1; row <= vaSpread11->MaxRows(); ++row)
        for (int c = kLabelCol; c <= kLastAggCol; ++c)
            parts << vaSpread11->GetCellText(c, row);
    for (int row = 1; row <= vaSpread12->MaxRows(); ++row)
        parts << vaSpread12->GetCellText(kTargetCol, row);
    parts << Edit1->text();
    for (const QCheckBox* box : CheckBoxes)
        parts << (box->isChecked() ? u"1"_s : u"0"_s);
    parts << (CheckBox10->isChecked() ? u"1"_s : u"0"_s);
    return parts.join(QChar(0x1f));
}

// Fills the active aggregate's ratio from the ratios of the other eight slots.
void TFormKotuHaigo::N1Click()
{
    const int col = vaSpread11->ActiveCol();
    if (vaSpread11->ActiveRow() != kRatioRow || col < kFirstAggCol)
        return;
    QStringList others;
    for (int c = kFirstAggCol; c <= kLastAggCol; ++c)
        if (c != col)
            others << vaSpread11->GetCellText(c, kRatioRow);
    const QString edit = Edit1->text();
    // Only the exact texts 0 to 3 pick the mask from the decimals setting; any other text uses two
    // decimals.
    const bool known = edit == QLatin1String("0") || edit == QLatin1String("1") || edit == QLatin1String("2") ||
                       edit == QLatin1String("3");
    const QString mask = known ? DecimalsOf(edit).mask : u"##0.00"_s;
    QString completed;
    // On failure the error is shown and the cell keeps its text.
    if (!ReportErrors([&] { completed = TKotuHaigo::CompletedRatio(others, mask); }))
        return;
    vaSpread11->SetCellText(col, kRatioRow, completed);
    Recalc();
}

void TFormKotuHaigo::Button1Click()
{
    QStringList labels, targets;
    // Sieves are read until the first empty label. The target for row r of vaSpread11 sits on row
    // r - 1 of vaSpread12.
    for (int row = kFirstPassingRow; row <= vaSpread11->MaxRows(); ++row) {
        const QString label = vaSpread11->GetCellText(kLabelCol, row);
        if (label.isEmpty())
            break;
        labels << label;
        targets << vaSpread12->GetCellText(kTargetCol, row - 1);
    }
    QList<AutoBlendColumn> columns;
    for (int c = kFirstAggCol; c <= kLastAggCol; ++c) {
        AutoBlendColumn col;
        col.name = vaSpread11->GetCellText(c, kNameRow);
        // Columns stop at the first unnamed slot; NamedColumns, by contrast, skips it and goes on.
        if (col.name.isEmpty())
            break;
        col.fixed = CheckBoxes[c - kFirstAggCol]->isChecked();
        col.ratio = vaSpread11->GetCellText(c, kRatioRow);
        for (int k = 0; k < labels.size(); ++k)
            col.passing << vaSpread11->GetCellText(c, k + kFirstPassingRow);
        columns << col;
    }
    const AutoBlendResult result = AutoBlendRatios(labels, columns, targets);
    for (int c = 0; c < result.workTable.size(); ++c)
        for (int row = 0; row < result.workTable[c].size(); ++row)
            StringGrid1->SetCells(c, row, result.workTable[c][row]);
    if (!result.placed) {
        // Ratios below 0 or above 100 are no blend: the typed ones stay, and
        // the user learns where it failed and what lets it pass.
        auto passes = [&](const QList<AutoBlendColumn>& tried) {
            bool passed = false;
            try {
                const AutoBlendResult r = AutoBlendRatios(labels, tried, targets);
                passed = r.placed && (r.converged || r.settled);
            } catch (const AppError&) {
                // A trial that cannot be computed is no way out either.
            }
            return passed;
        };
        const AutoBlendAdvice advice = AdviseAutoBlend(columns, labels, targets, result.failure, passes);
        QString alsoTry;
        // Tries the aggregates in the other order, and if that order passes, the warning suggests
        // toggling CheckBox10.
        if (passes(ColumnsInOtherOrder(Gozai->Data, columns, CheckBox10->isChecked())))
            alsoTry = u"「"_s + CheckBox10->text() + u"」のチェックを"_s +
                      (CheckBox10->isChecked() ? u"外す"_s : u"付ける"_s) + u"と、自動計算できます。"_s;
        ShowWarning(AutoBlendFailureText(columns, labels, targets, result.failure, advice, alsoTry));
        return;
    }
    // Ratios are written by position from column 2, in the order the columns were collected.
    for (int k = 0; k < result.ratios.size(); ++k)
        vaSpread11->SetCellText(k + kFirstAggCol, kRatioRow, result.ratios[k]);
    Recalc();
}

void TFormKotuHaigo::BitBtn2Click()
{
    // Created on first use, with this window's top-level window as owner; it is shown modally,
    // then the blend is recomputed.
    if (!FormYoteiIsikoRyo)
        FormYoteiIsikoRyo = new TFormYoteiIsikoRyo(window());
    FormYoteiIsikoRyo->exec();
    Recalc();
}
