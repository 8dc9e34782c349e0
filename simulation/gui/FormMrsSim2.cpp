/*
 * Edits a named set of scatter ranges and per-group targets for simulated Marshall specimens, and
 * generates the specimens into the Marshall window. ChartSimSettings is the set in memory:
 * RecordToScreen spreads it over the scatter grid, the six charts' points and the value grid, and
 * ScreenToRecord gathers it back before every save, generation or change of chart ranges. Tested
 * groups keep their targets as chart points, the other groups in the value grid. A chart drag or a
 * value-grid edit makes related properties follow, redraws the charts, recomputes the common
 * asphalt-content range and repaints its bars, in that order, because the range is read from the
 * redrawn curves.
 */
#include "simulation/gui/FormMrsSim2.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>

#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/MarshallCharts.h"
#include "design/gui/FormMrs.h"
#include "design/gui/FormMrsZuhyo.h"
#include "design/gui/FormRangeYSet.h"
#include "foundation/Conv.h"
#include "foundation/gui/CentreOnScreen.h"
#include "foundation/gui/EntryGuard.h"
#include "foundation/gui/FitToScreen.h"
#include "foundation/gui/GridAccess.h"
#include "foundation/gui/MGraph.h"
#include "platform/Errors.h"
#include "platform/ReportErrors.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/UpDown.h"
#include "platform/gui/VaSpread.h"
#include "simulation/ChartSimCharts.h"
#include "simulation/ChartSimScreen.h"
#include "simulation/gui/FormMrsZuhyoSim2_Zoom.h"
#include "ui_FormMrsSim2.h"

using namespace Qt::StringLiterals;

GlobalWindow<TFormMrsSim2> FormMrsSim2;

namespace {

// The scatter grid has a check column, a label column and six scatter or range columns.
constexpr int kScatterCols = 8;
constexpr int kValueCols = 7;
// Fixed row height of both grids; PlaceGroupBoxes lines the check boxes up by it.
constexpr int kRowHeight = 22;
constexpr int kFoldedHeight = 90;
constexpr int kUnfoldedHeight = 600;
// Upper limit on the Marshall window's height when this window folds.
constexpr int kMarshallWindowHeight = 720;
// Registry name of the collar diameter, which is written when a set is saved; the default fills
// Edit3 when the entry is empty.
const char* const kCollarSetting = "CollarDiameter";
const char* const kDefaultCollar = "10.1";

const char* const kGroupLabels[kChartSimGroups] = {"1", "2", "3",        "4",        "5",         "6",        "7",
                                                   "8", "9", "標準試験", "水浸試験", "ﾌﾟﾗﾝﾄ標準", "ﾌﾟﾗﾝﾄ水浸"};
// Headers of the third range column for the two methods; CaliperClicked and RecordToScreen switch
// between them.
const char* const kDifferenceHeader = "空中質量と表乾質量の差";
const char* const kDiameterHeader = "供試体直径範囲";

}  // namespace

TFormMrsSim2::TFormMrsSim2(QWidget* owner) : QMainWindow(owner), ui(std::make_unique<Ui::TFormMrsSim2>())
{
    ui->setupUi(this);
    ComboBox1 = ui->ComboBox1;
    ComboBox1->SetMaxLength(kFieldBytes<decltype(ChartSimSettingsRecord::Name)>);
    Edit1 = ui->Edit1;
    UpDown1 = ui->UpDown1;
    Edit2 = ui->Edit2;
    Edit3 = ui->Edit3;
    CheckBox1 = ui->CheckBox1;
    CheckBox2 = ui->CheckBox2;
    GroupBoxes = {ui->CheckBox3,  ui->CheckBox4,  ui->CheckBox5,  ui->CheckBox6,  ui->CheckBox7,
                  ui->CheckBox8,  ui->CheckBox9,  ui->CheckBox10, ui->CheckBox11, ui->CheckBox12,
                  ui->CheckBox13, ui->CheckBox14, ui->CheckBox15};
    vaSpread11 = ui->vaSpread11;
    vaSpread12 = ui->vaSpread12;
    vaSpread13 = ui->vaSpread13;
    MGraph = {ui->MGraph1, ui->MGraph2, ui->MGraph3, ui->MGraph4, ui->MGraph5, ui->MGraph6};
    PageControl1 = ui->PageControl1;
    UpDown1->SetAssociate(Edit1);
    // The specimen count starts at 3 in every new window.
    UpDown1->SetPosition(3);
    Edit1->setText(u"3"_s);

    TvaSpread* g = vaSpread11;
    g->SetMaxCols(kScatterCols);
    g->SetMaxRows(kChartSimGroups);
    // Index 0 is unused, so each width sits at its column number.
    const double widths[kScatterCols + 1] = {0, 2, 9, 9, 9, 10, 9, 9, 9};
    for (int c = 1; c <= kScatterCols; ++c)
        g->SetColumnWidth(c, widths[c]);
    const char* headers[] = {"試験番号",
                             "供試体厚さばらつき(±)",
                             "空中質量範囲",
                             kDifferenceHeader,
                             "実際密度のばらつき(±)",
                             "安定度のばらつき (±)",
                             "フロー値のばらつき (±)"};
    // The check column has no header; the seven texts fill the columns from the label column
    // onward.
    g->SetCellText(kCheckCol, 0, QString());
    for (int c = kLabelCol; c <= kScatterCols; ++c)
        g->SetCellText(c, 0, QString::fromUtf8(headers[c - kLabelCol]));
    g->horizontalHeader()->setFixedHeight(40);
    g->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    g->SetCellType(kCheckCol, -1, TvaSpread::CellTypeCheckBox);
    g->SetCellType(kLabelCol, -1, TvaSpread::CellTypeStaticText);

    TvaSpread* v = vaSpread13;
    v->SetMaxCols(kValueCols);
    v->SetMaxRows(kChartSimGroups);
    const double valueWidths[kValueCols + 1] = {0, 8.5, 5.5, 5, 5, 5, 5.5, 5};
    for (int c = 1; c <= kValueCols; ++c)
        v->SetColumnWidth(c, valueWidths[c]);
    const char* valueHeaders[] = {"試験番号", "実際密度", "空隙率", "飽和度", "安定度", "フロー値", "Ｓ／Ｆ"};
    for (int c = 1; c <= kValueCols; ++c)
        v->SetCellText(c, 0, QString::fromUtf8(valueHeaders[c - 1]));
    v->horizontalHeader()->setFixedHeight(40);
    v->SetCellType(1, -1, TvaSpread::CellTypeStaticText);

    for (int i = 0; i < kChartSimGroups; ++i) {
        const QString label = QString::fromUtf8(kGroupLabels[i]);
        g->SetCellText(kLabelCol, i + 1, label);
        g->SetCellAlignment(kLabelCol, i + 1, Qt::AlignCenter);
        v->SetCellText(1, i + 1, label);
        v->SetCellAlignment(1, i + 1, Qt::AlignCenter);
        // Heights are fixed in both grids so their rows line up with each other and with the check
        // boxes.
        g->SetRowHeight(i + 1, kRowHeight);
        v->SetRowHeight(i + 1, kRowHeight);
        for (int c = kFirstScatterCol; c <= kScatterCols; ++c)
            g->SetCellAlignment(c, i + 1, Qt::AlignRight | Qt::AlignVCenter);
        for (int c = kFirstValueCol; c <= kValueCols; ++c)
            v->SetCellAlignment(c, i + 1, Qt::AlignRight | Qt::AlignVCenter);
    }
    ImeOffOnEnter(g, this);
    ImeOffOnEnter(v, this);
    // Scatters are plus-or-minus widths; the masses and the difference (or
    // the diameter) are drawn between two bounds.
    AcceptEntries(g, [](int col, int) {
        if (col < kFirstScatterCol)
            return EntryForm::Text;
        return col == kFirstScatterCol + 1 || col == kFirstScatterCol + 2 ? EntryForm::Range : EntryForm::PlainNumber;
    });
    AcceptEntries(v, [](int col, int) { return col < kFirstValueCol ? EntryForm::Text : EntryForm::PlainNumber; });
    // Every scatter and range is a field of one size.
    for (int t = 0; t < 6; ++t)
        g->SetCellBytes(kFirstScatterCol + t, -1, kFieldBytes<decltype(ChartSimSettingsRecord::ThicknessScatter)>);
    // Edit1 holds the specimen count and Edit3 the collar diameter.
    AcceptEntries(Edit1, EntryForm::WholeNumber);
    AcceptEntries(Edit3, EntryForm::PlainNumber);

    SetUpRangeTable(vaSpread12);

    SetBlockMenu(g, g, ui->Cut1, ui->Copy1, ui->Paste1)->setObjectName("PopupMenu1");

    // The check cells of the scatter grid and the boxes beside the value
    // grid name the same groups.
    connect(g, &TvaSpread::ButtonClicked, this, [this](int col, int row, bool on) {
        if (col == kCheckCol && row >= 1 && row <= kChartSimGroups)
            GroupBoxes[size_t(row - 1)]->setChecked(on);
    });
    // A box toggled by hand writes 1 or 0 into its group's check cell, so the two stay in step.
    for (int i = 0; i < kChartSimGroups; ++i)
        connect(GroupBoxes[size_t(i)], &QCheckBox::toggled, this,
                [this, i](bool on) { vaSpread11->SetCellText(kCheckCol, i + 1, on ? u"1"_s : u"0"_s); });

    // Any edit of the value grid recomputes from the edited column, and Enter reruns this for the
    // active column.
    connect(v, &TvaSpread::Change, this, [this](int col, int) { ReportErrors([&] { ValuesGridChanged(col); }); });
    connect(v, &TvaSpread::KeyUp, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            ReportErrors([&] { ValuesGridChanged(vaSpread13->ActiveCol()); });
    });

    for (int k = 0; k < kMarshallCharts; ++k) {
        TMGraph* chart = MGraph[size_t(k)];
        // Tag holds the chart's index. A click opens the enlarged view, and a mouse-up handles a
        // drag.
        chart->Tag = k;
        connect(chart, &TMGraph::Click, this, [this, k] { ChartClicked(k); });
        connect(chart, &TMGraph::MouseUp, this, [this, k](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            ReportErrors([&] { ChartDragged(k); });
        });
    }

    connect(ComboBox1, &TComboBox::DropDown, this, [this] {
        ReportErrors([this] {
            ComboBox1->SetItems(ListChartSimSettings());
            ComboBox1->setCurrentIndex(-1);
        });
    });
    connect(ComboBox1, &TComboBox::Click, this, [this] {
        ReportErrors([this] {
            // If loading fails, the error is reported and the screen keeps what it showed, because
            // RecordToScreen is skipped.
            LoadChartSimSettings(ChartSimSettings, ComboBox1->Text(), Gozai->Data);
            RecordToScreen();
        });
    });
    connect(CheckBox1, &QCheckBox::clicked, this, &TFormMrsSim2::CaliperClicked);
    connect(CheckBox2, &QCheckBox::clicked, this, &TFormMrsSim2::RangeManualClicked);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormMrsSim2::GenerateSpecimens);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TFormMrsSim2::SaveSettings);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormMrsSim2::ToggleSize);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->New1, &QAction::triggered, this, &TFormMrsSim2::NewSet);
    connect(ui->Save1, &QAction::triggered, this, &TFormMrsSim2::SaveSettings);
    connect(ui->Delete1, &QAction::triggered, this, &TFormMrsSim2::DeleteSet);
    connect(ui->Close1, &QAction::triggered, this, &QWidget::close);
    // Placed after the rows and header heights are set, since the box positions are derived from
    // them.
    PlaceGroupBoxes();
    // Its buttons lie above the pages: on a small screen they scroll with
    // the rest and are in view as the window opens.
    FitToScreen(this, {});
}

TFormMrsSim2::~TFormMrsSim2()
{
    if (FormMrsSim2 == this)
        FormMrsSim2 = nullptr;
}

// Returns 0 when no Marshall window exists; the mode picks the page shown and the default ticks.
int TFormMrsSim2::Mode() const
{
    return FormMrs ? FormMrs->Mode() : 0;
}

void TFormMrsSim2::PlaceGroupBoxes()
{
    // Beside their value grid rows, whose heights are fixed.
    TvaSpread* v = vaSpread13;
    // The first row's top is the grid position plus frame plus header height, and box i is centred
    // in row i. For example, a 16-pixel box sits 3 pixels below the top of its 22-pixel row.
    const int top = v->y() + v->frameWidth() + v->horizontalHeader()->height();
    for (int i = 0; i < kChartSimGroups; ++i) {
        QCheckBox* box = GroupBoxes[size_t(i)];
        box->move(box->x(), top + i * kRowHeight + (kRowHeight - box->height()) / 2);
    }
}

void TFormMrsSim2::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QMainWindow::showEvent(event);
}

void TFormMrsSim2::changeEvent(QEvent* event)
{
    // Each time the window becomes active, it moves to the top of the screen's available area and
    // keeps its x.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        const QScreen* s = screen();
        MoveOnScreen(this, QPoint(x(), s ? s->availableGeometry().top() : 0));
    }
    QMainWindow::changeEvent(event);
}

void TFormMrsSim2::FormShow()
{
    // Without a record, nothing is reset or loaded.
    if (!Gozai)
        return;
    GozaiRecord& r = Gozai->Data;
    ComboBox1->SetText(QString());
    CheckBox1->setChecked(false);
    {
        const QSignalBlocker block(CheckBox2);
        CheckBox2->setChecked(r.ChartRangeManual != 0);
    }
    ReportErrors([&] {
        SetUpCharts();
        // The set of a mixture saved under a new name carries that name.
        const QString copy = r.SimSettingsName.Str();
        ChartSimSettings.Name.Set(copy.isEmpty() ? r.MixtureName.Str() : copy);
        LoadChartSimSettings(ChartSimSettings, ChartSimSettings.Name.Str(), r);
        // The in-memory name is set back to the stored copy. So when there is no SimSettingsName,
        // the mixture's set is loaded but the combo box shows no name, and a save needs a name to
        // be typed.
        ChartSimSettings.Name.Set(copy);
    });
    const QString collar = ReadRegString(QString::fromLatin1(kCollarSetting));
    Edit3->setText(collar.isEmpty() ? QString::fromLatin1(kDefaultCollar) : collar);
    // Runs even after a failed load, showing whatever ChartSimSettings holds.
    ReportErrors([this] { RecordToScreen(); });
}

double TFormMrsSim2::PointY(int chart, int point) const
{
    return MGraph[size_t(chart)]->MarkerPoints[size_t(point)].Y;
}

// Marker and data point get the same height; ChartDragged treats a difference between them as a
// drag.
void TFormMrsSim2::SetPointY(int chart, int point, double y)
{
    TMGraph* c = MGraph[size_t(chart)];
    c->MarkerPoints[size_t(point)].Y = y;
    c->DataPoints[size_t(point)].Y = y;
}

void TFormMrsSim2::RedrawCharts(std::initializer_list<int> charts)
{
    for (int k : charts) {
        TMGraph* chart = MGraph[size_t(k)];
        if (k == SimSaturation) {
            // The saturation follows the others; a scale it cannot take
            // leaves its old picture.
            try {
                chart->CalcScale();
                chart->DrawGraph();
            } catch (const AppError&) {
            }
            continue;
        }
        // An error from any other chart propagates and leaves the charts after it undrawn.
        chart->CalcScale();
        chart->DrawGraph();
    }
}

void TFormMrsSim2::SetUpCharts()
{
    GozaiRecord& r = Gozai->Data;
    // The point count comes from the record and bounds every loop over chart points in this
    // window; OverRange is reset before the charts are set up again.
    points_ = ChartSimPointCount(r);
    r.MarshallChart.OverRange = 0;
    for (int k = 0; k < kMarshallCharts; ++k) {
        TMGraph* chart = MGraph[size_t(k)];
        SetUpChartSimChart(r, k, *chart);
        chart->SetPointCount(points_);
        chart->DragSetsValues = true;
    }
    RedrawCharts({0, 1, 2, 3, 4, 5});
}

void TFormMrsSim2::TickGroup(int group, bool on)
{
    // Setting the box also writes the cell through its toggled handler; the direct write covers a
    // box whose state does not change, which emits no signal.
    GroupBoxes[size_t(group)]->setChecked(on);
    vaSpread11->SetCellText(kCheckCol, group + 1, on ? u"1"_s : u"0"_s);
}

void TFormMrsSim2::RecordToScreen()
{
    GozaiRecord& r = Gozai->Data;
    ChartSimSettingsRecord& s = ChartSimSettings;
    ComboBox1->SetText(s.Name.Str());
    CheckBox1->setChecked(s.Caliper != 0);
    // Ticks follow the mode and the record's tested count, not the set.
    const std::array<bool, kChartSimGroups> ticks = ChartSimTicks(Mode(), ChartSimTestedCount(r));
    for (int i = 0; i < kChartSimGroups; ++i)
        TickGroup(i, ticks[size_t(i)]);
    PageControl1->setCurrentIndex(Mode() == 0 ? 0 : 1);
    LimitThicknessScatters(s);
    // Remembers which table the third column now shows, so CaliperClicked stores into the right
    // one.
    thirdIsDiameter_ = s.Caliper != 0;
    TvaSpread* g = vaSpread11;
    g->SetCellText(kThirdRangeCol, 0, QString::fromUtf8(thirdIsDiameter_ ? kDiameterHeader : kDifferenceHeader));
    for (int i = 0; i < kChartSimGroups; ++i) {
        const ShortString<16>* tables[6] = {&s.ThicknessScatter[i],
                                            &s.MassInAirRange[i],
                                            thirdIsDiameter_ ? &s.DiameterRange[i] : &s.SsdDifferenceRange[i],
                                            &s.DensityScatter[i],
                                            &s.StabilityScatter[i],
                                            &s.FlowScatter[i]};
        for (int t = 0; t < 6; ++t)
            g->SetCellText(kFirstScatterCol + t, i + 1, tables[t]->Str());
    }
    // Tested groups' targets become chart points. Every group's targets also go into the value
    // grid, and DrawRangeBars then overwrites the rows of groups that have points with values from
    // the curves.
    for (int i = 0; i < kMarshallTestedGroups; ++i) {
        const ChartSimTargets t = TargetsOf(s, i);
        for (int k = 0; k < kMarshallCharts; ++k)
            SetPointY(k, i, t[size_t(k)]);
    }
    for (int i = 0; i < kChartSimGroups; ++i)
        SetValueRow(i + 1, ValueRowOf(TargetsOf(s, i), false));
    RedrawCharts({0, 1, 2, 3, 4, 5});
    DetermineCommonRange();
    DrawRangeBars();
}

void TFormMrsSim2::ScreenToRecord()
{
    ChartSimSettingsRecord& s = ChartSimSettings;
    // The name and each table text are cut to their field lengths before they are stored.
    s.Name.Set(ComboBox1->Text().left(32));
    s.Caliper = CheckBox1->isChecked() ? 1 : 0;
    TvaSpread* g = vaSpread11;
    for (int i = 0; i < kChartSimGroups; ++i) {
        ShortString<16>* tables[6] = {&s.ThicknessScatter[i],
                                      &s.MassInAirRange[i],
                                      CheckBox1->isChecked() ? &s.DiameterRange[i] : &s.SsdDifferenceRange[i],
                                      &s.DensityScatter[i],
                                      &s.StabilityScatter[i],
                                      &s.FlowScatter[i]};
        for (int t = 0; t < 6; ++t)
            tables[t]->Set(g->GetCellText(kFirstScatterCol + t, i + 1).left(16));
    }
    // Non-tested groups take their targets from the value grid and tested groups from the chart
    // points, so the tested groups' value-grid rows are not read here.
    for (int i = kMarshallTestedGroups; i < kChartSimGroups; ++i)
        SetTargets(s, i, TargetsOfRow(ValueRow(i + 1)));
    for (int i = 0; i < kMarshallTestedGroups; ++i) {
        ChartSimTargets t{};
        for (int k = 0; k < kMarshallCharts; ++k)
            t[size_t(k)] = PointY(k, i);
        SetTargets(s, i, t);
    }
}

ChartSimValueRow TFormMrsSim2::ValueRow(int row)
{
    TvaSpread* v = vaSpread13;
    return {v->GetCellText(2, row), v->GetCellText(3, row), v->GetCellText(4, row),
            v->GetCellText(5, row), v->GetCellText(6, row), v->GetCellText(7, row)};
}

void TFormMrsSim2::SetValueRow(int row, const ChartSimValueRow& values)
{
    const QString texts[kChartSimProperties] = {values.Density,   values.AirVoids, values.Saturation,
                                                values.Stability, values.Flow,     values.SF};
    for (int k = 0; k < kChartSimProperties; ++k)
        vaSpread13->SetCellText(kFirstValueCol + k, row, texts[k]);
}

void TFormMrsSim2::DetermineCommonRange()
{
    GozaiRecord& r = Gozai->Data;
    QString standards[kMarshallCharts];
    for (int k = 0; k < kMarshallCharts; ++k)
        standards[k] = r.MixStandardData.Marshall[k].Str();
    // Reads the common range from the curves against the mix standard's Marshall entries, and
    // stores the design asphalt content in the record.
    const CommonRange c = ShowCommonRange(vaSpread12, MGraph, standards);
    Edit2->setText(c.DesignShown);
    r.MarshallChart.DesignAsphaltContent.Set(c.Design);
}

void TFormMrsSim2::PaintRangeBars()
{
    // Drawn off-screen on a white pixmap of the image's size, then shown in one step.
    QPixmap picture(ui->Image1->size());
    picture.fill(Qt::white);
    QPainter canvas(&picture);
    QString standards[kMarshallCharts];
    for (int k = 0; k < kMarshallCharts; ++k)
        standards[k] = Gozai->Data.MixStandardData.Marshall[k].Str();
    DrawMarshallRangeBars(canvas, picture.rect(), MGraph, standards);
    canvas.end();
    ui->Image1->setPixmap(picture);
}

void TFormMrsSim2::DrawRangeBars()
{
    PaintRangeBars();
    // The value grid shows what the curves now hold.
    for (int i = 0; i < points_; ++i) {
        ChartSimTargets t{};
        for (int k = 0; k < kMarshallCharts; ++k)
            t[size_t(k)] = PointY(k, i);
        SetValueRow(i + 1, ValueRowOf(t, true));
    }
}

void TFormMrsSim2::UpdateValueRows(const std::function<void(ChartSimValueRow&, const ChartSimGroupBasis&)>& rule,
                                   QString ChartSimValueRow::*source)
{
    for (int row = 1; row <= kChartSimGroups; ++row) {
        ChartSimValueRow v = ValueRow(row);
        // A row without the value the others follow is left as it is.
        if (source && (v.*source).trimmed().isEmpty())
            continue;
        // Row r belongs to group r - 1, whose maximum density, content and asphalt density the
        // rule uses.
        rule(v, GroupBasis(Gozai->Data, row - 1));
        SetValueRow(row, v);
    }
}

void TFormMrsSim2::VoidsFromDensity()
{
    UpdateValueRows(
        [](ChartSimValueRow& v, const ChartSimGroupBasis& b) { ::VoidsFromDensity(v, b.Tmd, b.Content, b.A); },
        &ChartSimValueRow::Density);
}

void TFormMrsSim2::DensityFromVoids()
{
    UpdateValueRows(
        [](ChartSimValueRow& v, const ChartSimGroupBasis& b) { ::DensityFromVoids(v, b.Tmd, b.Content, b.A); },
        &ChartSimValueRow::AirVoids);
}

void TFormMrsSim2::StabilityFlowRatio()
{
    UpdateValueRows([](ChartSimValueRow& v, const ChartSimGroupBasis&) { ::StabilityFlowRatio(v); }, nullptr);
}

void TFormMrsSim2::ReadValueRows(bool allCharts)
{
    // Rows of groups without a curve point give no targets.
    for (int i = 0; i < kMarshallTestedGroups; ++i) {
        // A group whose density point is not above zero gets zero targets, and its points are
        // zeroed too.
        const ChartSimTargets t = PointY(SimDensity, i) > 0 ? TargetsOfRow(ValueRow(i + 1)) : ChartSimTargets{};
        SetTargets(ChartSimSettings, i, t);
        // Without allCharts, only the points from the stability chart on are rewritten; the
        // density, voids and saturation points keep their heights.
        for (int k = allCharts ? 0 : SimStability; k < kMarshallCharts; ++k)
            SetPointY(k, i, t[size_t(k)]);
    }
}

void TFormMrsSim2::ValuesGridChanged(int col)
{
    // Column 2 is density, 3 air voids, 5 stability and 6 flow. An edit in any other column only
    // rereads the rows.
    switch (col) {
    case 2: VoidsFromDensity(); break;
    case 3: DensityFromVoids(); break;
    case 5:
    case 6: StabilityFlowRatio(); break;
    default: break;
    }
    // Only density or voids edits move the first three charts' points.
    ReadValueRows(col == 2 || col == 3);
    RedrawCharts({0, 1, 2, 3, 4, 5});
    // The ranges follow the redrawn curves.
    DetermineCommonRange();
    PaintRangeBars();
}

void TFormMrsSim2::ValuesToCharts()
{
    ReadValueRows(true);
    RedrawCharts({0, 1, 2, 3, 4, 5});
    DetermineCommonRange();
    PaintRangeBars();
}

void TFormMrsSim2::ChartDragged(int k)
{
    TMGraph* chart = MGraph[size_t(k)];
    bool moved = false;
    // Every point is compared, so a drag is detected whichever point moved.
    for (int i = 0; i < points_; ++i) {
        TGraphPoint& marker = chart->MarkerPoints[size_t(i)];
        TGraphPoint& point = chart->DataPoints[size_t(i)];
        moved = moved || marker.Y != point.Y;
        // A target belongs to its group's content: only its height moves.
        marker.X = point.X;
        point.Y = marker.Y;
    }
    // A click without a drag changes nothing.
    if (!moved)
        return;
    const GozaiRecord& r = Gozai->Data;
    auto follow = [&](void (*rule)(ChartSimTargets&, const ChartSimGroupBasis&)) {
        for (int i = 0; i < points_; ++i) {
            ChartSimTargets t{};
            for (int c = 0; c < kMarshallCharts; ++c)
                t[size_t(c)] = PointY(c, i);
            rule(t, GroupBasis(r, i));
            for (int c = 0; c < kMarshallCharts; ++c)
                SetPointY(c, i, t[size_t(c)]);
        }
    };
    switch (k) {
    case SimDensity:
    case SimAirVoids:
        // Each group's other values follow the dragged property. Then the value grid is rebuilt
        // from the curves and its dependent column is recomputed.
        follow(k == SimDensity ? &FollowDensity : &FollowAirVoids);
        RedrawCharts({0, 1, 2});
        DetermineCommonRange();
        DrawRangeBars();
        if (k == SimDensity)
            VoidsFromDensity();
        else
            DensityFromVoids();
        break;
    case SimStability:
    case SimFlow:
        follow([](ChartSimTargets& t, const ChartSimGroupBasis&) { FollowStabilityFlow(t); });
        RedrawCharts({3, 4, 5});
        DetermineCommonRange();
        DrawRangeBars();
        StabilityFlowRatio();
        break;
    // A drag on the saturation or S/F chart keeps the new height, with nothing following and no
    // redraw.
    default: break;
    }
}

void TFormMrsSim2::ChartClicked(int k)
{
    ReportErrors([&] {
        if (!FormMrsZuhyoSim2_Zoom)
            FormMrsZuhyoSim2_Zoom = new TFormMrsZuhyoSim2_Zoom(this);
        TFormMrsZuhyoSim2_Zoom* zoom = FormMrsZuhyoSim2_Zoom;
        // Density, air voids and saturation open the first three charts
        // enlarged, the others stability, flow and S/F.
        const int mode = k < SimStability ? 0 : 1;
        zoom->SetMode(mode);
        // Only the tested groups' rows go to the zoom window and come back from it.
        for (int row = 1; row <= kMarshallTestedGroups; ++row)
            zoom->SetRow(row, ValueRow(row));
        if (mode == 0)
            zoom->GridToCharts();
        else
            zoom->GridChanged(vaSpread13->ActiveCol());
        // Any result other than 1 discards the zoom window's edits.
        if (zoom->exec() != 1)
            return;
        for (int row = 1; row <= kMarshallTestedGroups; ++row)
            SetValueRow(row, zoom->Row(row));
        if (mode == 0) {
            VoidsFromDensity();
            ValuesToCharts();
        } else {
            // Recomputes from this window's active value column, the same column the zoom window
            // was primed with.
            ValuesGridChanged(vaSpread13->ActiveCol());
        }
    });
}

void TFormMrsSim2::CaliperClicked()
{
    // What column 5 showed goes back to its own table first, so switching
    // the method loses no typed range.
    ChartSimSettingsRecord& s = ChartSimSettings;
    TvaSpread* g = vaSpread11;
    for (int i = 0; i < kChartSimGroups; ++i)
        (thirdIsDiameter_ ? s.DiameterRange[i] : s.SsdDifferenceRange[i])
            .Set(g->GetCellText(kThirdRangeCol, i + 1).left(16));
    // From here on, the column shows the other table, refilled from the record.
    thirdIsDiameter_ = CheckBox1->isChecked();
    g->SetCellText(kThirdRangeCol, 0, QString::fromUtf8(thirdIsDiameter_ ? kDiameterHeader : kDifferenceHeader));
    for (int i = 0; i < kChartSimGroups; ++i)
        g->SetCellText(kThirdRangeCol, i + 1, (thirdIsDiameter_ ? s.DiameterRange[i] : s.SsdDifferenceRange[i]).Str());
}

void TFormMrsSim2::RangeManualClicked()
{
    GozaiRecord& r = Gozai->Data;
    // Screen entries are stored first, because the RecordToScreen that follows the chart rebuild
    // would otherwise overwrite them.
    ScreenToRecord();
    if (CheckBox2->isChecked()) {
        r.ChartRangeManual = 1;
        // The range dialog is made once and reused.
        if (!FormRangeYSet)
            FormRangeYSet = new TFormRangeYSet(this);
        FormRangeYSet->ShowRanges();
        if (FormRangeYSet->exec() == 1) {
            ReportErrors([this] {
                SetUpCharts();
                RecordToScreen();
            });
            return;
        }
        // Cancelled: the charts keep their own ranges.
        CheckBox2->setChecked(false);
    }
    r.ChartRangeManual = 0;
    ReportErrors([this] {
        SetUpCharts();
        RecordToScreen();
    });
}

void TFormMrsSim2::GenerateSpecimens()
{
    if (!FormMrs || !Gozai)
        return;
    ScreenToRecord();
    ChartSimRun run;
    run.Collar = Edit3->text();
    // The collar goes as typed, and the count is parsed loosely.
    run.Count = StrToIntLoose(Edit1->text());
    for (int i = 0; i < kChartSimGroups; ++i)
        run.Ticked[i] = GroupBoxes[size_t(i)]->isChecked();
    // The Marshall window's cells are the record's groups while this runs;
    // what was written before a failure stays and is shown.
    const bool generated = ReportErrors([&] {
        // The Marshall window's entries reach the record first, so generation starts from what
        // that window shows.
        FormMrs->StoreData();
        GenerateChartSpecimens(Gozai->Data, ChartSimSettings, run);
    });
    FormMrs->ShowSpecimens();
    // The Marshall computation and full display run only after a generation without errors.
    if (generated)
        ReportErrors([] {
            FormMrs->CalculateMarshallTest();
            FormMrs->ShowData();
        });
}

void TFormMrsSim2::SaveSettings()
{
    // The trimmed name decides whether and under what name to save, while ScreenToRecord stores
    // the untrimmed text in the record.
    const QString name = ComboBox1->Text().trimmed();
    if (name.isEmpty())
        return;
    ScreenToRecord();
    ReportErrors([&] {
        // The collar diameter is remembered only when the set was saved.
        if (SaveChartSimSettings(ChartSimSettings, name))
            WriteRegString(QString::fromLatin1(kCollarSetting), Edit3->text());
    });
}

void TFormMrsSim2::ToggleSize()
{
    // Hidden pages mean the window is folded and is about to unfold.
    const bool show = PageControl1->isHidden();
    // Unfitted before the resize and fitted after it, so the fit is computed for the new height.
    UnfitFromScreen(this);
    PageControl1->setVisible(show);
    resize(width(), show ? kUnfoldedHeight : kFoldedHeight);
    FitToScreen(this, {});
    // Folding also fixes the Marshall window's height at no more than kMarshallWindowHeight or the
    // screen's height, and moves that window to the top.
    if (!show && FormMrs) {
        // The Marshall window keeps its size fixed while it is shown.
        FormMrs->setFixedSize(FormMrs->width(), qMin(kMarshallWindowHeight, ScreenHeightFor(FormMrs)));
        MoveOnScreen(FormMrs, QPoint(FormMrs->x(), 0));
    }
}

void TFormMrsSim2::NewSet()
{
    // Only the name and the method box are reset; the grids, chart points and ChartSimSettings
    // keep their contents.
    ComboBox1->SetText(QString());
    CheckBox1->setChecked(false);
    // Column 5 follows the box, or the next store would take diameters for
    // mass differences.
    CaliperClicked();
}

void TFormMrsSim2::DeleteSet()
{
    const QString name = ComboBox1->Text();
    if (!name.isEmpty())
        ReportErrors([&] { DeleteChartSimSettings(name); });
}
