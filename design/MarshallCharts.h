#pragma once
#include <QList>
#include <QString>
#include <array>
#include <functional>

#include "data/Gozai.h"
#include "foundation/MGraphModel.h"

// The Marshall charts of the tested asphalt contents: the chart points built
// from the Marshall groups, the admissible asphalt-content interval of each
// property (where its curve lies inside the mixture standard), the common
// range of all of them and its middle, the design asphalt content. The
// window draws and drags; everything it decides is decided here.

// One chart: its property, the point field it plots and the text format the
// point is stored in.
struct MarshallChartProperty {
    const char* Name;   // "実際密度" ...
    const char* Label;  // the chart's caption
    ShortString<8> MarshallChartPoint::*Field;
    int FieldIndex;  // the field's index as a text of the point (offset / 9)
    const char* Format;
    int GridRow;  // row of the chart window's data grid
};
extern const std::array<MarshallChartProperty, kMarshallCharts> kMarshallChartProperties;

// The six standard texts from the mixture standard (first 8 characters).
void LoadChartStandards(GozaiRecord& r);
// The nine point records from Marshall groups 0 to 8. S/F is stability /
// flow in "0.00", empty when the flow is 0; roundSF rounds before
// formatting (the zoom window's way).
void BuildChartPoints(GozaiRecord& r, bool roundSF = false);
// The point record Marshall group g gives, as BuildChartPoints builds it.
MarshallChartPoint ChartPointOf(const MarshallGroup& g, bool roundSF = false);
// The point records whose asphalt content is above 0.
int ChartPointCount(const GozaiRecord& r);
// Whether point record j is drawn: a tested content for which the test gave
// every value a chart takes. A group none of whose specimens was read has
// no stability to draw; drawn at 0 it would move the curves and the design
// content.
bool ChartPointDrawn(const GozaiRecord& r, int point);
// The drawn point records in order: the charts' points are these.
QList<int> DrawnChartPoints(const GozaiRecord& r);
// What the charts leave out, as the window says it ("グラフに含めていない
// 試験：アスファルト量 5.0 %（安定度、フロー値がありません）"); empty when
// nothing is left out.
QString LeftOutOfChartsText(const GozaiRecord& r);
// Marker x of point j on chart k, and marker y of point j on chart k; 0 when
// the marker was not moved.
double MarkerX(const GozaiRecord& r, int chart, int point);
double MarkerY(const GozaiRecord& r, int chart, int point);
void SetMarker(GozaiRecord& r, int chart, int point, double x, double y);

// The chart block keeps the markers beside the points they were drawn for,
// both as the charts store them. A marker the user never moved is stored on
// its point (or as 0); one stored off it was moved. These read the block as
// it was stored, before BuildChartPoints takes the groups as they are now.
//
// Whether the marker of point j on chart k stands off the stored point.
bool MarkerMoved(const GozaiRecord& r, int chart, int point);
// Whether the Marshall groups now give point j of chart k (its content or
// its value, read in the chart's stored format) otherwise than the stored
// point.
bool ChartPointChanged(const GozaiRecord& r, int chart, int point);
// Per chart that has them, the moved markers whose points changed, as the
// chart's name and the contents they stand at ("安定度：5.5％、6.0％");
// empty when there are none.
QStringList MovedMarkersOnChangedPoints(const GozaiRecord& r);
// The markers brought to the points the groups give now: each one never
// moved is cleared, so that it follows its point, and so is each moved one
// whose point changed unless keepMoved.
void MarkersFollowTestedPoints(GozaiRecord& r, bool keepMoved);

// A value corrected in the data grid is kept as the marker of its point,
// the point keeping what the test gave; a marker dragged on a chart is
// stored alike. Which markers of point j were typed is kept in the marker
// record's place of the theoretical maximum density, which no chart plots,
// as the digits of their charts ("35": stability and S/F).
//
// Whether the marker of point j on chart k holds a value typed in the grid:
// marked as typed and standing at the point's content off its value (a mark
// the marker no longer bears out is not read).
bool MarkerTyped(const GozaiRecord& r, int chart, int point);
void SetMarkerTyped(GozaiRecord& r, int chart, int point, bool typed);
// The value of point j on chart k as the data grid shows it and the results
// table prints it: the value typed there, else the test's. A marker dragged
// shapes the curve only, straight up or not: it is never shown or printed as
// a result.
QString GridValue(const GozaiRecord& r, int chart, int point);

// Whether the charts draw a fitted curve through the markers (the settings
// MrsLineIsRag or MrsLineIsRag2), else a smooth line through them.
bool ChartCurveFitted();
// Chart k as the chart block holds it, for the chart window and the printed
// report alike: the drawn ones of the first n points, each marker where it was moved (on its
// point when never moved), the standard's band, the manual y range, the
// curve settings and, on the air-voids chart, the target air voids.
void FillChartModel(const GozaiRecord& r, int chart, int n, TMGraphModel& m);
// What chart k takes besides its points: the band of the standard text, the
// record's manual y range and the curve settings.
void SetChartSettings(const GozaiRecord& r, int chart, const QString& standard, TMGraphModel& m);
// Why chart k cannot be scaled, in the user's terms: the tested content
// and the value, or the standard, too large for its axis to be rounded.
QString ChartScaleRefusal(const TMGraphModel& m, int chart);
// The scale of chart k (TMGraphModel::CalcScale through `scale`), a value
// too large for it refused by ChartScaleRefusal.
void ScaleChart(const TMGraphModel& m, int chart, const std::function<void()>& scale);
// Each chart scaled on its own (`scale(k)` scales charts[k]; a null chart is
// not shown and skipped). A chart whose values are too large for a scale is
// left with no points and no scale, so that it draws as an empty frame
// instead of at a scale that was never made, and the others are scaled all
// the same. Why, one line for each chart that could not be scaled
// (ChartScaleRefusal); empty when every chart was.
QString ScaleCharts(const std::array<TMGraphModel*, kMarshallCharts>& charts, const std::function<void(int)>& scale);

// The admissible interval of one chart as the chart reports it.
struct ChartBand {
    double First = 0;  // BandFirstX
    double Last = 0;   // BandLastX
};

// The outcome of DetermineCommonRange.
struct CommonRange {
    // Per property: whether it has a standard with a bound, and the texts of
    // its range-table row ("%1.2f"; empty for a property without standard).
    bool Used[kMarshallCharts] = {};
    QString Lower[kMarshallCharts];
    QString Upper[kMarshallCharts];
    bool AnyUsed = false;
    double MaxLower = -1e12;
    double MinUpper = 1e12;
    // Common range texts and the design content ("%1.1f") and the text of
    // the window's box ("5.2(5.18)"); all empty without a standard. Ranges
    // with nothing in common keep their bounds, and have no design content.
    QString CommonLower, CommonUpper;
    QString Design, DesignShown;
    bool NextEnabled = false;
    // What the window says of the range: that none exists without a
    // standard, or why "次へ＞" is not available; empty otherwise.
    QString Note;
};

// Per property with a standard, the band interval (to 0.05 steps when
// halfSteps), the common range as the intersection and its middle. Without
// any standard there is no range and no design content, and the step still
// goes on: the laboratory mix takes the content the user types.
CommonRange DetermineCommonRange(const QString (&standards)[kMarshallCharts], const ChartBand (&bands)[kMarshallCharts],
                                 bool halfSteps);
// The ranges and the design content into the chart block. A text that does
// not fit its field is stored empty, never cut.
void StoreCommonRange(GozaiRecord& r, const CommonRange& range);

// One asphalt-content column of the chart window's data grid.
struct ChartColumn {
    QString Content, MaxDensity, Density, AirVoids, Saturation, Stability, Flow, SF;
};
enum ReCalcKind { ReCalcDensity = 3, ReCalcAirVoids = 4, ReCalcSF = 8 };
// Recomputes a column after its density (kind 3) or air voids (kind 4)
// changed: the other of the two and the saturation. Every kind but a typed
// S/F (kind 8) recomputes the S/F, and puts the texts in their formats; a
// typed saturation stays. False, with the column unchanged, when A, the TMD
// or the voids are 0 where the density or the voids changed.
bool ReCalcColumn(ChartColumn& column, double a, int kind);
// Why a value entered in the data grid is refused although it is a plain
// number: the value `text` entered in `row` (3 density ... 8 S/F) of the
// column, or one the column computes from it, comes to 0 as its chart keeps
// it. A marker at 0 is a marker never moved, so the value would be shown
// and stored as the test's; and a result of 0 is no measurement. Empty when
// the entry is taken.
QString ZeroResultRefusal(const ChartColumn& column, double a, int row, const QString& text);
