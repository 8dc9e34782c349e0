#include "design/gui/FormMrsZuhyo.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <exception>

#include "data/DataEntrySequence.h"
#include "data/Sokatuhyo.h"
#include "design/MarshallCharts.h"
#include "design/gui/FormMrs.h"
#include "design/gui/FormMrsZoomGraph.h"
#include "design/gui/FormRangeYSet.h"
#include "design/gui/PrintLinks.h"
#include "design/gui/SimulationLinks.h"
#include "foundation/Conv.h"
#include "foundation/EntryForm.h"
#include "foundation/FormatNumber.h"
#include "foundation/MGraphModel.h"
#include "foundation/Trim.h"
#include "foundation/gui/EntryGuard.h"
#include "foundation/gui/MGraph.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "platform/ReportErrors.h"
#include "platform/gui/ByteLimit.h"
#include "platform/gui/VaSpread.h"
#include "ui_FormMrsZuhyo.h"

using namespace Qt::StringLiterals;

TFormMrsZuhyo* FormMrsZuhyo = nullptr;

namespace {

constexpr int kGridCols = 11;
constexpr int kFirstPointCol = 3;
enum GridRow { ContentRow = 1, MaxDensityRow = 2 };
constexpr int kCommonRow = 8;

bool Setting(const char* name)
{
    return ReadRegString(QString::fromLatin1(name)) == "true";
}

// The developer mode's right button and "逆計算" work only with the set the
// mixture's simulation name names.
bool SimulationSetExists()
{
    const SimulationLinks& links = StepSimulationLinks();
    return links.simulationSetExists && links.simulationSetExists(Gozai->Data);
}

// The column's values of the data grid as a core column, and back.
ChartColumn ReadColumn(TvaSpread* g, int col)
{
    return {g->GetCellText(col, 1), g->GetCellText(col, 2), g->GetCellText(col, 3), g->GetCellText(col, 4),
            g->GetCellText(col, 5), g->GetCellText(col, 6), g->GetCellText(col, 7), g->GetCellText(col, 8)};
}
void WriteColumn(TvaSpread* g, int col, const ChartColumn& c)
{
    const QString values[8] = {c.Content, c.MaxDensity, c.Density, c.AirVoids, c.Saturation, c.Stability, c.Flow, c.SF};
    for (int row = 1; row <= 8; ++row)
        g->SetCellText(col, row, values[row - 1]);
}

}  // namespace

void SetUpRangeTable(TvaSpread* t)
{
    t->SetMaxCols(3);
    t->SetMaxRows(8);
    t->SetDisplayColHeaders(false);
    t->SetDisplayRowHeaders(false);
    t->SetColumnWidth(1, 10);
    t->SetColumnWidth(2, 10);
    t->SetColumnWidth(3, 10);
    t->SetCellText(2, 1, u"下限値"_s);
    t->SetCellText(3, 1, u"上限値"_s);
    for (int k = 0; k < kMarshallCharts; ++k)
        t->SetCellText(1, k + 2, QString::fromUtf8(kMarshallChartProperties[k].Name));
    t->SetCellText(1, kCommonRow, u"共通範囲"_s);
    t->SetCellType(-1, -1, TvaSpread::CellTypeStaticText);
}

CommonRange ShowCommonRange(TvaSpread* table, const std::array<TMGraph*, kMarshallCharts>& charts,
                            const QString (&standards)[kMarshallCharts])
{
    ChartBand bands[kMarshallCharts];
    for (int k = 0; k < kMarshallCharts; ++k)
        bands[k] = {charts[k]->BandFirstX, charts[k]->BandLastX};
    const CommonRange c = DetermineCommonRange(standards, bands, Setting("MrsKyotsuhaniKeta"));
    for (int k = 0; k < kMarshallCharts; ++k) {
        table->SetCellText(2, k + 2, c.Lower[k]);
        table->SetCellText(3, k + 2, c.Upper[k]);
    }
    table->SetCellText(2, kCommonRow, c.CommonLower);
    table->SetCellText(3, kCommonRow, c.CommonUpper);
    return c;
}

TFormMrsZuhyo::TFormMrsZuhyo(QWidget* owner) : StepWindow(owner), ui(std::make_unique<Ui::TFormMrsZuhyo>())
{
    ui->setupUi(this);
    vaSpread11 = ui->vaSpread11;
    vaSpread12 = ui->vaSpread12;
    MGraph = {ui->MGraph1, ui->MGraph2, ui->MGraph3, ui->MGraph4, ui->MGraph5, ui->MGraph6};

    TvaSpread* g = vaSpread11;
    g->SetMaxCols(kGridCols);
    g->SetMaxRows(8);
    g->SetDisplayColHeaders(false);
    g->SetDisplayRowHeaders(false);
    g->SetColumnWidth(1, 8);
    g->SetColumnWidth(2, 7);
    for (int c = kFirstPointCol; c <= kGridCols; ++c)
        g->SetColumnWidth(c, 6);
    g->SetCellText(2, 1, u"基準値"_s);
    const char* rows[7] = {"理論密度", "実際密度", "空隙率", "飽和度", "安定度", "フロー値", "Ｓ／Ｆ"};
    for (int row = 2; row <= 8; ++row)
        g->SetCellText(1, row, QString::fromUtf8(rows[row - 2]));
    g->SetCellType(1, -1, TvaSpread::CellTypeStaticText);
    g->SetCellType(2, -1, TvaSpread::CellTypeStaticText);
    // Every value of a chart point is a field of one size.
    static_assert(kFieldBytes<decltype(MarshallChartPoint::AsphaltContent)> ==
                  kFieldBytes<decltype(MarshallChartPoint::MaxDensity)>);
    g->SetCellBytes(-1, -1, kFieldBytes<decltype(MarshallChartPoint::AsphaltContent)>);
    LimitBytes(ui->Edit1, kFieldBytes<decltype(MarshallChartRecord::AsphaltDensity)>);
    LimitBytes(ui->Edit3, kFieldBytes<decltype(GozaiRecord::TargetAirVoids)>);
    // The density and the target air voids are read strictly: a text that is
    // no plain number would count as 0.
    AcceptEntries(ui->Edit1, EntryForm::PlainNumber);
    AcceptEntries(ui->Edit3, EntryForm::PlainNumber);
    // The points' values are read strictly as well; the labels and the
    // standards are not typed.
    AcceptEntries(g, [](int col, int) { return col >= kFirstPointCol ? EntryForm::PlainNumber : EntryForm::Text; });
    // Nor is a result taken that is 0, typed or computed from what was typed:
    // kept as a marker at 0 it would read as the test's value.
    g->SetEntryCheck([this, g](int col, int row, const QString& text) {
        if (col < kFirstPointCol)
            return QString();
        const QString refusal = EntryRefusal(EntryForm::PlainNumber, text);
        if (!refusal.isEmpty())
            return refusal;
        return ZeroResultRefusal(ReadColumn(g, col), StrToFloatDef0(ui->Edit1->text()), row,
                                 EntryTaken(EntryForm::PlainNumber, text));
    });
    // The contents are the tested ones and the theoretical maximum densities
    // those of their step: another content or density is another test, made
    // in the steps before. Only the results are corrected here.
    g->SetComputedCells([](int col, int row) { return col >= kFirstPointCol && row <= MaxDensityRow; });
    // A message names a point's value as the window's others do: by its
    // asphalt content where the column has one.
    g->SetCellNames([g](int col, int row) {
        if (col < kFirstPointCol)
            return QString();
        const QString content = g->GetCellText(col, ContentRow).trimmed();
        if (row == ContentRow || content.isEmpty())
            return u"%1 番目の列の%2"_s.arg(col - kFirstPointCol + 1)
                .arg(row == ContentRow ? u"アスファルト量"_s : g->GetCellText(1, row));
        return u"アスファルト量 %1 % の列の%2"_s.arg(content, g->GetCellText(1, row));
    });
    WatchDataGrid(g);

    SetUpRangeTable(vaSpread12);
    WatchDataGrid(vaSpread12);

    for (int k = 0; k < kMarshallCharts; ++k) {
        TMGraph* chart = MGraph[k];
        chart->Tag = k;
        connect(chart, &TMGraph::Click, this, [this, k] { ChartClicked(k); });
        connect(chart, &TMGraph::DblClick, this, [this] { GraphReset(); });
        // The ranges of charts that could all be drawn; a failed value
        // leaves none to make.
        connect(chart, &TMGraph::MouseUp, this, [this, k](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            GridFollowsMarkers(k);
            if (ComputationFailure().isEmpty())
                Recompute([this] { Ranges(); });
        });
        connect(chart, &TMGraph::MouseDown, this, [this, k](Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
            if (button == Qt::RightButton && SimulationSetExists())
                SnapToMarkers(k);
        });
    }
    connect(g, &TvaSpread::KeyUp, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            CellEntered(vaSpread11->ActiveCol(), vaSpread11->ActiveRow());
    });
    connect(g, &TvaSpread::EnteredWithoutEnter, this, &TFormMrsZuhyo::CellEntered);
    // A block cut or pasted is taken in as if each of its cells had been
    // typed and entered, a value no chart can take stopping the step alike.
    connect(g, &TvaSpread::BlockChanged, this, [this](int col, int row, int col2, int row2) {
        Recompute([&] {
            for (int c = qMax(col, kFirstPointCol); c <= col2; ++c)
                for (int kind = row; kind <= row2; ++kind)
                    if (!ReCalc(c, kind))
                        return;
            RefreshGraphs(true);
            Ranges();
        });
    });
    connect(ui->CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        // Only the scales again: a value that failed still stands, and
        // leaves no ranges to make.
        const bool whole = ComputationFailure().isEmpty();
        ComputePart([this, on, whole] {
            ScaleAndDraw([on](TMGraph& chart) { chart.SetOverRange(on); });
            if (whole)
                Ranges();
        });
        ShowComputationState();
    });
    connect(ui->CheckBox2, &QCheckBox::clicked, this, &TFormMrsZuhyo::RangeManualClicked);
    // The ranges set through it are the record's at once.
    KeptOnClose(ui->CheckBox2);
    // The target follows what is typed, but not a text the box will put back.
    connect(ui->Edit3, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!EntryAccepted(EntryForm::PlainNumber, text))
            return;
        MGraph[1]->TargetY = StrToFloatDef0(text);
        MGraph[1]->DrawGraph();
    });
    connect(ui->Button1, &QPushButton::clicked, this, &TFormMrsZuhyo::GraphReset);
    connect(ui->Button2, &QPushButton::clicked, this, [this] {
        Recompute([this] {
            ReloadCharts();
            StoreScreen();
            Ranges();
        });
    });
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] { PrintMarshallCharts(); });
    connect(ui->Button3, &QPushButton::clicked, this, &TFormMrsZuhyo::BackCalculate);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &StepWindow::BackClick);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &StepWindow::NextClick);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &StepWindow::CloseClick);
}

TFormMrsZuhyo::~TFormMrsZuhyo()
{
    if (FormMrsZuhyo == this)
        FormMrsZuhyo = nullptr;
}

void TFormMrsZuhyo::ClearGrids()
{
    vaSpread11->SetMaxCols(kGridCols);
    vaSpread11->ClearRange(2, 2, kGridCols, 8);
    vaSpread11->ClearRange(kFirstPointCol, 1, kGridCols, 1);
    vaSpread12->ClearRange(2, 2, 3, 8);
    ui->Edit3->clear();
}

void TFormMrsZuhyo::ClearChartPoints()
{
    for (TMGraph* chart : MGraph)
        for (int j = 0; j < kMarshallChartPoints; ++j) {
            chart->DataPoints[j] = {};
            chart->MarkerPoints[j] = {};
        }
}

void TFormMrsZuhyo::ShowStandards()
{
    for (int k = 0; k < kMarshallCharts; ++k)
        vaSpread11->SetCellText(2, k + 3, FormatSpecRangeKeepShort(Gozai->Data.MarshallChart.Standards[k].Str()));
    // A range read out ("4.90以上") is longer than its text.
    vaSpread11->FitCellsToTexts();
}

void TFormMrsZuhyo::LoadCharts()
{
    GozaiRecord& r = Gozai->Data;
    LoadChartStandards(r);
    r.MarshallChart.OverRange = ui->CheckBox1->isChecked() ? 1 : 0;
    BuildChartPoints(r);
    ShowDrawnColumns();
    for (int k = 0; k < kMarshallCharts; ++k) {
        TMGraph* chart = MGraph[k];
        FillChartModel(r, k, kMarshallChartPoints, *chart);
        if (k == 1)
            chart->TargetY = StrToFloatDef0(ui->Edit3->text());
        chart->SetPointCount(chart->PointCount);
    }
    // The markers as the record keeps them stand for the grid as it shows
    // them now: an entry elsewhere leaves them.
    refreshedPoints_ = DrawnChartPoints(r);
    for (int k = 0; k < kMarshallCharts; ++k)
        for (int j : refreshedPoints_)
            refreshedText_[k][j] = vaSpread11->GetCellText(kFirstPointCol + j, ContentRow) + u'|' +
                                   vaSpread11->GetCellText(kFirstPointCol + j, kMarshallChartProperties[k].GridRow);
    ScaleAndDraw([](TMGraph& chart) {
        chart.SetOverRange(false);
        chart.CalcScale();
    });
}

void TFormMrsZuhyo::ShowDrawnColumns()
{
    for (int j = 0; j < kMarshallChartPoints; ++j)
        vaSpread11->SetColHidden(kFirstPointCol + j, !ChartPointDrawn(Gozai->Data, j));
}

void TFormMrsZuhyo::ScaleAndDraw(const std::function<void(TMGraph&)>& scale)
{
    std::array<TMGraphModel*, kMarshallCharts> charts;
    std::copy(MGraph.begin(), MGraph.end(), charts.begin());
    const QString refused = ScaleCharts(charts, [&](int k) { scale(*MGraph[k]); });
    for (TMGraph* chart : MGraph)
        chart->DrawGraph();
    if (!refused.isEmpty())
        throw EConvertError(refused);
}

void TFormMrsZuhyo::ShowChartData()
{
    GozaiRecord& r = Gozai->Data;
    ui->Edit1->setText(r.Marshall.AsphaltDensity.Str());
    LoadChartStandards(r);
    ShowGridValues();
    ShowStandards();
    ui->Edit3->setText(r.TargetAirVoids.Str());
}

void TFormMrsZuhyo::ReloadCharts()
{
    StoreScreen();
    GozaiRecord& r = Gozai->Data;
    LoadChartStandards(r);
    BuildChartPoints(r);
    ShowGridValues();
    LoadCharts();
}

void TFormMrsZuhyo::ShowGridValues()
{
    const GozaiRecord& r = Gozai->Data;
    // The values the user typed stand in the markers.
    for (int j = 0; j < kMarshallChartPoints; ++j) {
        const MarshallChartPoint& p = r.MarshallChart.Points[j];
        auto value = [&](int k) { return GridValue(r, k, j); };
        WriteColumn(
            vaSpread11, kFirstPointCol + j,
            {p.AsphaltContent.Str(), p.MaxDensity.Str(), value(0), value(1), value(2), value(3), value(4), value(5)});
    }
}

bool TFormMrsZuhyo::SameResult(int chart, const QString& a, double b) const
{
    const QString mask = QString::fromLatin1(kMarshallChartProperties[chart].Format);
    return FormatStored(mask, StrToFloatDef0(a)) == FormatStored(mask, b);
}

bool TFormMrsZuhyo::CellCorrected(int chart, int point, int i) const
{
    const QString cell = vaSpread11->GetCellText(kFirstPointCol + point, kMarshallChartProperties[chart].GridRow);
    return !SameResult(chart, cell, MGraph[chart]->DataPoints[i].Y);
}

bool TFormMrsZuhyo::CellTyped(int chart, int point, int i) const
{
    const int col = kFirstPointCol + point;
    const TGraphPoint marker = MGraph[chart]->MarkerPoints[i];
    return CellCorrected(chart, point, i) &&
           SameResult(chart, vaSpread11->GetCellText(col, kMarshallChartProperties[chart].GridRow), marker.Y) &&
           FormatStored(u"0.000"_s, StrToFloatDef0(vaSpread11->GetCellText(col, ContentRow))) ==
               FormatStored(u"0.000"_s, marker.X);
}

void TFormMrsZuhyo::GridFollowsMarkers(int k)
{
    GozaiRecord& r = Gozai->Data;
    TMGraph* chart = MGraph[k];
    const MarshallChartProperty& p = kMarshallChartProperties[k];
    const QString mask = QString::fromLatin1(p.Format);
    const qsizetype point = mask.indexOf(u'.');
    const double step = std::pow(10.0, -(point < 0 ? 0 : double(mask.size() - point - 1)));
    const QList<int> drawn = DrawnChartPoints(r);
    bool moved = false;
    for (int i = 0; i < drawn.size() && i < chart->Count(); ++i) {
        const int j = drawn[i], col = kFirstPointCol + j;
        // A marker put at 0 would be kept as one never moved, and come back
        // on its point: it stays the least step of its value above 0.
        TGraphPoint& marker = chart->MarkerPoints[i];
        if (StrToFloatDef0(FormatStored(mask, marker.Y)) == 0 && !SameResult(k, u"0"_s, chart->DataPoints[i].Y)) {
            marker.Y = step;
            moved = true;
        }
        if (!CellCorrected(k, j, i) || CellTyped(k, j, i))
            continue;
        // The marker of a value typed was dragged off it: a dragged marker
        // shapes the curve only, and the cell shows the test's value again.
        const QString tested = (r.MarshallChart.Points[j].*p.Field).Str();
        vaSpread11->SetCellText(col, p.GridRow, tested);
        refreshedText_[k][j] = vaSpread11->GetCellText(col, ContentRow) + u'|' + tested;
    }
    if (moved)
        chart->DrawGraph();
}

void TFormMrsZuhyo::StoreScreen()
{
    GozaiRecord& r = Gozai->Data;
    MarshallChartRecord& c = r.MarshallChart;
    c.AsphaltDensity.Set(ui->Edit1->text());
    c.OverRange = ui->CheckBox1->isChecked() ? 1 : 0;
    r.ChartRangeManual = ui->CheckBox2->isChecked() ? 1 : 0;
    // Chart point i is the i-th drawn point record; a point left out of the
    // charts keeps what the test gave, with no marker.
    const QList<int> drawn = DrawnChartPoints(r);
    for (int k = 0; k < kMarshallCharts; ++k) {
        const TMGraph* chart = MGraph[k];
        const MarshallChartProperty& p = kMarshallChartProperties[k];
        for (int j = 0; j < kMarshallChartPoints; ++j) {
            c.Markers[k][j].Clear();
            c.Markers[j][p.FieldIndex].Clear();
            SetMarkerTyped(r, k, j, false);
        }
        for (int i = 0; i < drawn.size(); ++i) {
            const int j = drawn[i];
            SetMarker(r, k, j, chart->MarkerPoints[i].X, chart->MarkerPoints[i].Y);
            SetMarkerTyped(r, k, j, CellTyped(k, j, i));
            (c.Points[j].*p.Field).Set(FormatStored(QString::fromLatin1(p.Format), chart->DataPoints[i].Y));
        }
    }
    LoadChartStandards(r);
    CommonRange range;
    for (int k = 0; k < kMarshallCharts; ++k) {
        range.Lower[k] = vaSpread12->GetCellText(2, k + 2);
        range.Upper[k] = vaSpread12->GetCellText(3, k + 2);
    }
    range.CommonLower = vaSpread12->GetCellText(2, kCommonRow);
    range.CommonUpper = vaSpread12->GetCellText(3, kCommonRow);
    range.Design = c.DesignAsphaltContent.Str();
    StoreCommonRange(r, range);
    r.TargetAirVoids.Set(ui->Edit3->text());
}

void TFormMrsZuhyo::DetermineCommonRange()
{
    QString standards[kMarshallCharts];
    // The grid shows the standards as ranges are read; the texts are the
    // record's.
    for (int k = 0; k < kMarshallCharts; ++k)
        standards[k] = Gozai->Data.MarshallChart.Standards[k].Str();
    const CommonRange c = ShowCommonRange(vaSpread12, MGraph, standards);
    ui->Edit2->setText(c.DesignShown);
    Gozai->Data.MarshallChart.DesignAsphaltContent.Set(c.Design);
    ui->BitBtn3->setEnabled(c.NextEnabled && !snapped_);
    QStringList note{LeftOutOfChartsText(Gozai->Data), c.Note};
    note.removeAll(QString());
    ui->Label13->setText(note.join(u'\n'));
    ShowComputationState();
}

void TFormMrsZuhyo::Recompute(const std::function<void()>& computation)
{
    Compute(computation);
    ShowComputationState();
}

void TFormMrsZuhyo::ShowComputationState()
{
    // Charts that could not all be drawn give no range to go on with: the
    // note says which value stopped them, and no range of the charts that
    // were drawn is shown as if it were the whole.
    if (ComputationFailure().isEmpty())
        return;
    ui->BitBtn3->setEnabled(false);
    ui->Label13->setText(ComputationFailure());
    vaSpread12->ClearRange(2, 2, 3, 8);
    ui->Edit2->clear();
    ui->Image1->clear();
}

void TFormMrsZuhyo::Ranges()
{
    if (!ComputationFailure().isEmpty()) {
        ShowComputationState();
        return;
    }
    DetermineCommonRange();
    DrawRangeBars();
}

void TFormMrsZuhyo::DrawRangeBars()
{
    QPixmap picture(ui->Image1->size());
    picture.fill(Qt::white);
    QPainter canvas(&picture);
    DrawRangeBars(canvas, picture.rect());
    canvas.end();
    ui->Image1->setPixmap(picture);
}

void DrawMarshallRangeBars(QPainter& canvas, const QRect& rect, const std::array<TMGraph*, kMarshallCharts>& charts,
                           const QString (&standards)[kMarshallCharts])
{
    const QFontMetrics fm = canvas.fontMetrics();
    const int labelWidth = fm.horizontalAdvance(u"実際密度"_s) + 6;
    const int textHeight = fm.height();
    const QRect frame(rect.left() + labelWidth, rect.top() + 4, rect.width() - labelWidth - 6,
                      rect.height() - textHeight - 8);
    canvas.setPen(Qt::black);
    canvas.drawRect(frame);
    const int rows = kMarshallCharts + 1;
    const double rowHeight = double(frame.height()) / rows;
    const TMGraph* density = charts[0];
    const int n = density->Count();
    if (n < 1)
        return;
    const double xMin = density->DataPoints[0].X - 0.2;
    const double xMax = density->DataPoints[n - 1].X + 0.2;
    if (xMax <= xMin)
        return;
    auto px = [&](double x) { return TruncToInt(frame.left() + (x - xMin) / (xMax - xMin) * frame.width()); };
    const QColor bandColor = GraphColorMrs();
    bool closedLeft = false, closedRight = false;
    const bool marks = Setting("MrsKyotsuhaniHyouji");
    double maxLower = -1e12, minUpper = 1e12;
    bool anyStandard = false;
    auto bar = [&](int row, double lo, double hi, const QColor& color, bool openLeft, bool openRight) {
        const int top = frame.top() + TruncToInt(row * rowHeight + rowHeight / 4);
        const int h = std::max(2, TruncToInt(rowHeight / 2));
        const int left = std::clamp(px(lo), frame.left(), frame.right());
        const int right = std::clamp(px(hi), frame.left(), frame.right());
        if (right > left)
            canvas.fillRect(QRect(left, top, right - left, h), color);
        canvas.setBrush(Qt::black);
        if (openLeft)
            canvas.drawPolygon(QPolygon({QPoint(left - 6, top + h / 2), QPoint(left, top), QPoint(left, top + h)}));
        if (openRight)
            canvas.drawPolygon(QPolygon({QPoint(right + 6, top + h / 2), QPoint(right, top), QPoint(right, top + h)}));
        canvas.setBrush(Qt::NoBrush);
    };
    for (int k = 0; k <= kMarshallCharts; ++k) {
        const QString label = k < kMarshallCharts ? QString::fromUtf8(kMarshallChartProperties[k].Name) : u"共通範囲"_s;
        const int top = frame.top() + TruncToInt(k * rowHeight);
        canvas.drawText(QRect(rect.left(), top, labelWidth - 4, TruncToInt(rowHeight)),
                        Qt::AlignRight | Qt::AlignVCenter, label);
    }
    for (int k = 0; k < kMarshallCharts; ++k) {
        const TMGraph* chart = charts[k];
        maxLower = std::max(maxLower, chart->BandFirstX);
        minUpper = std::min(minUpper, chart->BandLastX);
        const QString standard = TrimBlanks(standards[k]);
        if (standard.isEmpty() || (RangeUpper(standard) == kMissingUpper && RangeLower(standard) == kMissingLower))
            continue;
        anyStandard = true;
        bool openLeft = false, openRight = false;
        if (marks && chart->Count() > 0) {
            auto inside = [&](double y) { return y <= chart->BandUpper && y >= chart->BandLower; };
            openLeft = inside(chart->MarkerPoints[0].Y);
            openRight = inside(chart->MarkerPoints[chart->Count() - 1].Y);
            closedLeft = closedLeft || !openLeft;
            closedRight = closedRight || !openRight;
        }
        bar(k, chart->BandFirstX, chart->BandLastX, bandColor, openLeft, openRight);
    }
    // The contents under their lines, a character apart at least: where
    // they crowd, some are left out rather than run together.
    QStringList contents;
    std::vector<double> centres, widths;
    for (int j = 0; j < n; ++j) {
        contents << FormatC(QStringLiteral("%1.1f"), density->DataPoints[j].X);
        centres.push_back(px(density->DataPoints[j].X));
        widths.push_back(canvas.fontMetrics().horizontalAdvance(contents.back()));
    }
    const std::vector<bool> kept =
        LabelsKeptApart(centres, widths, canvas.fontMetrics().horizontalAdvance(QStringLiteral("0")));
    canvas.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    for (int j = 0; j < n; ++j) {
        const int x = px(density->DataPoints[j].X);
        canvas.drawLine(x, frame.top(), x, frame.bottom());
        if (!kept[size_t(j)])
            continue;
        canvas.setPen(Qt::black);
        canvas.drawText(QRect(x - 30, frame.bottom() + 2, 60, textHeight), Qt::AlignHCenter, contents[j]);
        canvas.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    }
    canvas.setPen(Qt::black);
    // Without any standard there is no common range, whatever the charts
    // report: no bar says otherwise.
    if (anyStandard)
        bar(kMarshallCharts, maxLower, minUpper, ColorFromInteger(StrToIntLoose(ReadRegString("GraphColorMrsRange"))),
            marks && !closedLeft, marks && !closedRight);
}

void TFormMrsZuhyo::DrawRangeBars(QPainter& canvas, const QRect& rect)
{
    QString standards[kMarshallCharts];
    // The grid shows the standards as ranges are read; the texts are the
    // record's.
    for (int k = 0; k < kMarshallCharts; ++k)
        standards[k] = Gozai->Data.MarshallChart.Standards[k].Str();
    DrawMarshallRangeBars(canvas, rect, MGraph, standards);
}

void TFormMrsZuhyo::RefreshGraphs(bool keepMoved)
{
    const GozaiRecord& r = Gozai->Data;
    const bool manual = r.ChartRangeManual != 0;
    // The points stay what the test gave; the markers take what the grid
    // shows, so a value corrected there draws the curve as a marker moved
    // on the chart does, and is kept as one.
    const QList<int> drawn = DrawnChartPoints(r);
    keepMoved = keepMoved && drawn == refreshedPoints_;
    refreshedPoints_ = drawn;
    ShowDrawnColumns();
    for (int k = 0; k < kMarshallCharts; ++k) {
        TMGraph* chart = MGraph[k];
        const MarshallChartProperty& p = kMarshallChartProperties[k];
        chart->ManualYAxis = manual;
        chart->ManualYMax = manual ? StrToFloatDef0(r.ChartYMax[k].Str()) : 0;
        chart->ManualYMin = manual ? StrToFloatDef0(r.ChartYMin[k].Str()) : 0;
        const auto before = chart->MarkerPoints;
        chart->SetPointCount(int(drawn.size()));
        for (int i = 0; i < drawn.size(); ++i) {
            const int j = drawn[i], col = kFirstPointCol + j;
            double x = 0, y = 0;
            const QString xs = vaSpread11->GetCellText(col, ContentRow), ys = vaSpread11->GetCellText(col, p.GridRow);
            if (!TryStrToFloat(xs, x))
                throw EConvertError(UnreadableValue(u"%1 番目の列のアスファルト量"_s.arg(i + 1), xs));
            if (!TryStrToFloat(ys, y))
                throw EConvertError(UnreadableValue(
                    u"アスファルト量 %1 % の列の%2"_s.arg(xs.trimmed(), QString::fromUtf8(p.Name)), ys));
            // Points snapped onto the markers' curves are what the back
            // calculation makes its specimens from: there the grid is the data.
            chart->DataPoints[i] = {x, snapped_ ? y : StrToFloatDef0((r.MarshallChart.Points[j].*p.Field).Str())};
            const bool unchanged = keepMoved && refreshedText_[k][j] == xs + u'|' + ys;
            chart->MarkerPoints[i] = unchanged ? before[size_t(i)] : TGraphPoint{x, y};
            refreshedText_[k][j] = xs + u'|' + ys;
        }
        const QString standard = r.MarshallChart.Standards[k].Str();
        chart->BandUpper = RangeUpper(standard);
        chart->BandLower = RangeLower(standard);
    }
    ScaleAndDraw([](TMGraph& chart) { chart.CalcScale(); });
}

bool TFormMrsZuhyo::ReCalc(int col, int kind)
{
    ChartColumn c = ReadColumn(vaSpread11, col);
    const bool computed = NamingOutOfRange(
        [&] {
            return u"アスファルト量 %1 % の列の値では、空隙率と飽和度が計算できる数値の範囲を超えます。"_s.arg(
                c.Content);
        },
        [&] { return ReCalcColumn(c, StrToFloatDef0(ui->Edit1->text()), kind); });
    if (!computed) {
        MessageDlg(EZeroDivide().Message(), MsgType::Error, mbOK);
        return false;
    }
    WriteColumn(vaSpread11, col, c);
    return true;
}

void TFormMrsZuhyo::CellEntered(int col, int row)
{
    Recompute([&] {
        if (col > 2 && !ReCalc(col, row))
            return;
        RefreshGraphs(true);
        Ranges();
    });
}

void TFormMrsZuhyo::GraphReset()
{
    // The markers go back onto what the grid shows. A value typed there is
    // the user's: put back to the test's only when the user says so.
    GozaiRecord& r = Gozai->Data;
    const QList<int> drawn = DrawnChartPoints(r);
    QStringList typed;
    QList<QPair<int, int>> cells;  // (chart, point)
    for (int k = 0; k < kMarshallCharts; ++k) {
        const MarshallChartProperty& p = kMarshallChartProperties[k];
        // A chart that could not be scaled keeps its points for this.
        for (int i = 0; i < drawn.size() && i < TMGraph::kMaxPoints; ++i) {
            const int j = drawn[i], col = kFirstPointCol + j;
            if (!CellCorrected(k, j, i))
                continue;
            cells.append({k, j});
            typed << u"%1：%2％ %3（試験の値 %4）"_s.arg(
                QString::fromUtf8(p.Name), TrimBlanks(vaSpread11->GetCellText(col, ContentRow)),
                vaSpread11->GetCellText(col, p.GridRow), (r.MarshallChart.Points[j].*p.Field).Str());
        }
    }
    bool back = false;
    if (!typed.isEmpty())
        back = MessageDlg(u"表で直した値があります\r\n"_s + typed.join(u"\r\n"_s) +
                              u"\r\n\r\n直した値も試験の値に戻しますか\r\n"
                              u"（いいえ：直した値は残し、グラフで動かした点だけを戻します）"_s,
                          MsgType::Confirmation, mbYesNo, {}, mbNo) == mrYes;
    Recompute([&] {
        if (back)
            for (const auto& [k, j] : cells) {
                const MarshallChartProperty& p = kMarshallChartProperties[k];
                vaSpread11->SetCellText(kFirstPointCol + j, p.GridRow, (r.MarshallChart.Points[j].*p.Field).Str());
            }
        RefreshGraphs();
        Ranges();
    });
}

void TFormMrsZuhyo::EnableGyakuKeisan()
{
    bool visible = false;
    const SimulationLinks& links = StepSimulationLinks();
    if (links.prepareBackCalculation && SimulationSetExists())
        ReportErrors([&] { visible = links.prepareBackCalculation(Gozai->Data) && SimulationEnabled(); });
    ui->Button3->setVisible(visible);
}

void TFormMrsZuhyo::SnapToMarkers(int k)
{
    snapped_ = true;
    Recompute([&] {
        TMGraph* chart = MGraph[k];
        chart->FitDataToMarkerCurve();
        chart->DrawGraph();
        const int row = chart->Tag + 3;
        const QList<int> drawn = DrawnChartPoints(Gozai->Data);
        for (int i = 0; i < drawn.size(); ++i) {
            vaSpread11->SetCellText(drawn[i] + kFirstPointCol, row, FormatStored(u"0.000"_s, chart->DataPoints[i].Y));
            ReCalc(drawn[i] + kFirstPointCol, row);
        }
        RefreshGraphs();
        Ranges();
    });
    for (QWidget* w : std::initializer_list<QWidget*>{ui->BitBtn2, ui->BitBtn3, ui->Button1, ui->Button2})
        w->setEnabled(false);
}

void TFormMrsZuhyo::BackCalculate()
{
    const SimulationLinks& links = StepSimulationLinks();
    if (!FormMrs || !links.backCalculate)
        return;
    GozaiRecord& r = Gozai->Data;
    const bool stored = ReportErrors([&] {
        StoreScreen();
        Gozai->SaveAgain();
    });
    if (!stored)
        return;
    // What was saved is what back and close give back, so memory never
    // falls behind the file.
    TakeHeldValues();
    if (ComputationFailure().isEmpty())
        Recompute([this] { Ranges(); });
    links.backCalculate(this);
    // The step goes on over the groups just computed; they are saved with
    // the charts drawn from them.
    // The groups were drawn around the markers as they stand, so a marker
    // the user moved keeps its place without a question; the others take
    // their new points.
    const bool saved = ReportErrors([&] {
        MarkersFollowTestedPoints(r, true);
        ShowRecord();
        Gozai->SaveAgain();
    });
    if (saved)
        TakeHeldValues();
}

void TFormMrsZuhyo::ChartClicked(int k)
{
    if (snapped_)
        return;
    ReportErrors([&] {
        StoreScreen();
        GozaiRecord& r = Gozai->Data;
        TFormMrsZoomGraph zoom(this);
        TMGraph* source = MGraph[k];
        TMGraph* chart = zoom.MGraph1;
        chart->SmoothCurve = source->SmoothCurve;
        chart->DragSetsValues = source->DragSetsValues;
        LoadChartStandards(r);
        BuildChartPoints(r, true);
        ShowDrawnColumns();
        const QList<int> drawn = DrawnChartPoints(r);
        const int n = int(drawn.size());
        chart->SetPointCount(n);
        zoom.ChartIndex = k;
        zoom.SetTitle(QString::fromUtf8(kMarshallChartProperties[k].Name));
        const MarshallChartProperty& p = kMarshallChartProperties[k];
        for (int i = 0; i < n; ++i) {
            const MarshallChartPoint& point = r.MarshallChart.Points[drawn[i]];
            const double x = StrToFloatDef0(point.AsphaltContent.Str());
            const double y = StrToFloatDef0((point.*p.Field).Str());
            const double mx = source->MarkerPoints[i].X, my = MarkerY(r, k, drawn[i]);
            chart->DataPoints[i] = {x, y};
            chart->MarkerPoints[i] = {MGraph[0]->MarkerPoints[i].X != 0 ? mx : x, my != 0 ? my : y};
        }
        chart->TargetLine = k == 1;
        chart->TargetY = k == 1 ? StrToFloatDef0(ui->Edit3->text()) : 0;
        const QString standard = r.MarshallChart.Standards[k].Str();
        chart->BandUpper = RangeUpper(standard);
        chart->BandLower = RangeLower(standard);
        ScaleChart(*chart, k, [chart] {
            chart->SetOverRange(false);
            chart->CalcScale();
        });
        chart->CurveKind = Setting("MrsLineIsRag2") ? 3 : 2;
        chart->DrawGraph();
        if (zoom.exec() == 1) {
            const int index = zoom.ChartIndex >= 1 && zoom.ChartIndex <= 5 ? zoom.ChartIndex : 0;
            TMGraph* target = MGraph[index];
            target->DataPoints = chart->DataPoints;
            target->MarkerPoints = chart->MarkerPoints;
            GridFollowsMarkers(index);
        }
        source->DrawGraph();
    });
}

void TFormMrsZuhyo::RangeManualClicked()
{
    GozaiRecord& r = Gozai->Data;
    if (!ui->CheckBox2->isChecked()) {
        r.ChartRangeManual = 0;
        Recompute([this] {
            ReloadCharts();
            Ranges();
        });
        return;
    }
    r.ChartRangeManual = 1;
    if (!FormRangeYSet)
        FormRangeYSet = new TFormRangeYSet(window());
    FormRangeYSet->ShowRanges();
    if (FormRangeYSet->exec() == 1) {
        Recompute([this] {
            ReloadCharts();
            Ranges();
        });
        return;
    }
    // Cancelled: the charts go back to their own ranges.
    ui->CheckBox2->setChecked(false);
    RangeManualClicked();
}

void TFormMrsZuhyo::PrintMarshallCharts()
{
    if (const PrintLinks& links = StepPrintLinks(); links.printMarshallCharts)
        links.printMarshallCharts(this, [this] { StoreScreen(); });
}

void TFormMrsZuhyo::FormShow()
{
    setWindowTitle(StepCaption(u"マーシャル試験結果図表："_s, u".G11"_s));
    // Outside the computation, so that a chart that cannot be drawn does not
    // take the markers back to points the test no longer gives.
    FollowTestedPoints();
    Recompute([this] { ShowRecord(); });
}

void TFormMrsZuhyo::FollowTestedPoints()
{
    GozaiRecord& r = Gozai->Data;
    const QStringList moved = MovedMarkersOnChangedPoints(r);
    bool keep = false;
    if (!moved.isEmpty()) {
        const QString text = u"グラフで動かした点や表で直した値の試験結果が、直した時から変わっています\r\n"_s +
                             moved.join(u"\r\n"_s) +
                             u"\r\n\r\n動かした点や直した値をそのまま使いますか\r\n"
                             u"（いいえ：今の試験結果に置き、曲線を描き直します）"_s;
        keep = MessageDlg(text, MsgType::Confirmation, mbYesNo, {}, mbNo) == mrYes;
    }
    MarkersFollowTestedPoints(r, keep);
}

void TFormMrsZuhyo::ShowRecord()
{
    GozaiRecord& r = Gozai->Data;
    snapped_ = false;
    const bool smooth = Setting("MrsLineIsRag") || Setting("MrsLineIsRag2");
    for (TMGraph* chart : MGraph) {
        chart->SmoothCurve = smooth;
        chart->DragSetsValues = true;
        chart->TargetLine = chart == MGraph[1];
    }
    {
        const QSignalBlocker block(ui->CheckBox2);
        ui->CheckBox2->setChecked(r.ChartRangeManual != 0);
    }
    ClearGrids();
    const bool overRange = r.MarshallChart.OverRange != 0;
    {
        const QSignalBlocker block(ui->CheckBox1);
        ui->CheckBox1->setChecked(false);
    }
    ClearChartPoints();
    ShowStandards();
    // The grid shows the tested values even when a chart cannot take one of
    // them, so the value the message names can be seen.
    std::exception_ptr failure;
    try {
        LoadCharts();
    } catch (const AppError&) {
        failure = std::current_exception();
    }
    ShowChartData();
    if (failure)
        std::rethrow_exception(failure);
    LoadCharts();
    StoreScreen();
    Ranges();
    if (overRange)
        ui->CheckBox1->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->BitBtn2, ui->Button1, ui->Button2})
        w->setEnabled(true);
    EnableGyakuKeisan();
}

QString TFormMrsZuhyo::HeldValues() const
{
    // A curve point moved on a chart is a value given as much as one typed.
    QString held = StepWindow::HeldValues();
    for (const TMGraph* chart : MGraph)
        for (int j = 0; j < chart->Count(); ++j)
            for (const TGraphPoint& p : {chart->DataPoints[j], chart->MarkerPoints[j]})
                held += u' ' + QString::number(p.X) + u' ' + QString::number(p.Y);
    return held;
}

void TFormMrsZuhyo::StoreStep()
{
    StoreScreen();
    Ranges();
    StoreScreen();
}

void TFormMrsZuhyo::done(int result)
{
    if (result == StepBack && FormMrs) {
        FormMrs->vaSpread12->SetTopRow(1);
        FormMrs->vaSpread12->SetLeftCol(1);
    }
    StepWindow::done(result);
}

void TFormMrsZuhyo::KeepOnLeaving(const GozaiRecord& left, GozaiRecord& givenBack) const
{
    givenBack.ChartRangeManual = left.ChartRangeManual;
    std::ranges::copy(left.ChartYMax, givenBack.ChartYMax);
    std::ranges::copy(left.ChartYMin, givenBack.ChartYMin);
}
