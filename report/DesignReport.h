#pragma once
#include <QList>
#include <QString>
#include <array>
#include <functional>

#include "data/Gozai.h"

class TPageRecorder;

// The mix-design report "配合設計書": the cover, the summary sheet and report
// items 3 to 18, drawn in centimetres of an A4 portrait sheet onto the pages
// of a page recorder. The print window is one; the Marshall step windows call
// its drawers directly, which take the face and line factor from here.

// Checked states of report items 1 to 18 (index 0 unused).
using ReportChecks = std::array<bool, 19>;

// What a section drawer is handed: its numbers and, for the Marshall
// stability list, which half of the asphalt contents (0: 1 to 5, 1: 6 to 9).
struct SectionNumbers {
    int Section = 1;
    int Table = 1;
    int Figure = 1;
    int Part = 0;
    // The tables the laboratory mix table cites: those the aggregate blend
    // and the new asphalt amount got in this report, 0 when not printed.
    int BlendTable = 0;
    int NewAsphaltTable = 0;
};

// Where the report's flow stands between sections: the start of the section
// last placed and its estimated end, the numbers the next section is handed,
// and whether the current page holds only its frame (and a group's heading).
struct ReportFlow {
    double Y1 = 0, Y2 = 0;
    SectionNumbers Numbers;
    bool FrameOnly = false;
};

class TDesignReport;
// Draws one report item from (x, y) cm downwards within the page frame.
using SectionDrawer =
    std::function<void(TDesignReport& report, TPageRecorder& prev, const SectionNumbers& numbers, double x, double y)>;

// The lowest a section's estimated end may reach and stay on its page.
inline constexpr double kPageBottomCm = 27.9;
// Whether a section estimated to end at y2 stays on its page. The estimates
// are sums of decimal centimetres, so an end that is 27.9 on paper stays even
// when the binary sum lands a hair above it.
inline bool SectionFitsPage(double y2)
{
    return y2 <= kPageBottomCm + 1e-9;
}
// The page frame's bottom edge: nothing a section draws may reach below it.
inline constexpr double kFrameBottomCm = 27.95;

class TDesignReport {
public:
    TDesignReport();
    virtual ~TDesignReport() = default;

    // The face every report drawer gives the page canvas; the face of the last
    // build, "ＭＳ ゴシック" before the first.
    QString FontFace;
    // Scale argument of every drawing primitive of the report.
    double LineWidthScale = 1.0;

    // Drawers of items 3 to 18 (index = item). An item without a drawer is
    // left out of the report as if unchecked.
    std::array<SectionDrawer, 19> SectionDrawers;

    // The record every drawer reads: the live mixture.
    static const GozaiRecord& Record();

    // Draws the chosen items into a new document of prev (BeginDoc ... EndDoc;
    // the document is closed also when drawing fails). progress(step) is
    // called after each stage. With nothing to draw it is one blank page.
    void DrawReport(TPageRecorder& prev, ReportChecks checked, const std::function<void(int)>& progress = {});

    // Item 1: the cover sheet on the current page.
    void DrawCoverPage(TPageRecorder& prev);
    // Item 2: the summary sheet on the current page.
    void DrawSummarySheet(TPageRecorder& prev);

    // Item 3: the physical properties of every graded material, table
    // "表－<tableNo>", its origin (x, y) cm.
    void DrawAggregateProperties(TPageRecorder& prev, int itemNo, int tableNo, double x, double y);
    // Item 4: how the recycling additive brings the old asphalt to the design
    // penetration, with the calibration chart "図－<figureNo>".
    void DrawPenetrationAdjustment(TPageRecorder& prev, int itemNo, int figureNo, double x, double y);
    // Item 5: the blend tables and the grading chart. With the density
    // correction it prints sections itemNo and itemNo + 1, tables tableNo to
    // tableNo + 2, and starts a page of its own before the second section.
    // Items 5 and 14 too tall for the room below y close up their chart and
    // rows to end at the frame's foot.
    void DrawBlendGrading(TPageRecorder& prev, int itemNo, int tableNo, int figureNo, double x, double y);
    // Item 6: the aggregate blend with the old asphalt of the recycled aggregates.
    void DrawAggregateBlend(TPageRecorder& prev, int itemNo, int tableNo, double x, double y);
    // Item 7: the new asphalt amount of every asphalt content.
    void DrawNewAsphaltAmount(TPageRecorder& prev, int itemNo, int tableNo, double x, double y);
    // Item 8: the laboratory mix table; for recycled mixtures with remarks
    // citing tables blendTableNo and newAsphaltTableNo and the worked example
    // "表－<exampleTableNo>".
    void DrawLabMixTable(TPageRecorder& prev, int itemNo, int tableNo, int blendTableNo, int newAsphaltTableNo,
                         int exampleTableNo, double x, double y);
    // Item 9: the theoretical maximum density table(s) and the density rule.
    void DrawTheoreticalMaxDensity(TPageRecorder& prev, int itemNo, int tableNo, double x, double y);
    // Item 10: the Marshall stability test of the tested asphalt contents on a
    // sheet of its own; part 0 the first five contents, any other part the
    // sixth to ninth. x and y are not used: the sheet has fixed positions.
    void DrawMarshallStabilityList(TPageRecorder& prev, int part, double x, double y);
    // Item 11: the results table with the mixture standard, the six charts
    // and the common range with the set asphalt content.
    void DrawMarshallResults(TPageRecorder& prev, int sectionNo, int tableNo, double x, double y);
    // The six charts in two rows of three, 5 x 5 cm each, from (x, y).
    void DrawMarshallCharts(TPageRecorder& prev, double x, double y);
    // The admissible asphalt-content range of every property as bars, the
    // common range, its table and (when chartCaptions) the captions of the
    // six charts of item 11 at (x, y).
    void DrawCommonRangeChart(TPageRecorder& prev, double x, double y, bool chartCaptions = true);
    // Item 12: the laboratory mix at the set asphalt content, with and
    // without recycled aggregate.
    void DrawDesignLabMixRecycled(TPageRecorder& prev, int sectionNo, int tableNo, double x, double y);
    void DrawDesignLabMix(TPageRecorder& prev, int itemNo, int tableNo, double x, double y);
    // The empty Marshall test sheet of two groups with its notes, from y.
    void DrawMarshallSpecimenTable(TPageRecorder& prev, double x, double y);
    // Item 13: the standard and immersion tests at the set asphalt content
    // and the retained stability. figureNo is not used.
    void DrawDesignMarshallProperties(TPageRecorder& prev, int itemNo, int tableNo, int figureNo, double x, double y);
    // Item 14: the hot bins of the site mix test with their gradings, the
    // products and the blended and target grading, and its grading chart.
    void DrawHotBinGrading(TPageRecorder& prev, int itemNo, int tableNo, int figureNo, double x, double y);
    // Items 15 (final 0) and 18 (any other final): the batch sheet of site
    // table 0 or 1.
    void DrawSiteMixTable(TPageRecorder& prev, int itemNo, int tableNo, int final, double x, double y);
    // Item 16: the standard and immersion tests of the plant trial mix and its
    // retained stability.
    void DrawTrialMixMarshall(TPageRecorder& prev, int itemNo, int tableNo, double x, double y);
    // The Marshall test sheet of the plant trial mix on a page of its own (the
    // Marshall window's printout in its plant mode); the page positions are
    // fixed: itemNo, the second number, x and y are not used.
    void DrawPlantTrialMarshallList(TPageRecorder& prev, int itemNo, int second, double x, double y);
    // Item 17: the extraction test of the trial mix (section itemNo) and the
    // penetration of the recovered asphalt (section subItemNo).
    void DrawTrialMixExtraction(TPageRecorder& prev, int itemNo, int subItemNo, double x, double y);

    // Items 3 to 18 in two numbered groups, from the current page on.
    void BuildReportSections(TPageRecorder& prev, ReportChecks checked);
    // Places item 3 to 18 on the flow 0.5 cm below the last estimate: on a
    // new framed page when its estimate or what it draws would pass the
    // page's foot, then its drawer, then the counters.
    void PlaceSection(TPageRecorder& prev, int item, ReportFlow& flow);
    void DrawLabGroupHeader(TPageRecorder& prev);
    void DrawSiteGroupHeader(TPageRecorder& prev, double& y1, double& y2, bool newPage);
    // The page frame (2.5, 2.0)-(19.5, 27.95) at pen 10; the pen is 5 after.
    void DrawPageFrame(TPageRecorder& prev);

    // The ruled sheet of the Marshall test with its column headings, groups
    // blocks below y + 6.7; the line after the label column at that pen.
    void DrawSpecimenTableGrid(TPageRecorder& prev, double y, int groups, int labelLinePen);
    // One group's specimen values and means in its block from `top`, at
    // `size`, or each fitted to its column from `size` when fitEach.
    void DrawGroupValues(TPageRecorder& prev, const MarshallGroup& g, double top, bool maxDensity, int size,
                         bool fitEach);

    // Whether item 1 to 18 is drawn when checked: the cover, and every item
    // with a drawer. The summary sheet is in the report when its drawer is.
    bool HasDrawer(int item) const;
    // Whether checked item 1 to 18 puts something on paper for the live
    // mixture, and whether any does.
    bool ItemPrinted(const ReportChecks& checked, int item) const;
    bool AnyPrintable(const ReportChecks& checked) const;
    // The checked items that print the results of design step `step` or of
    // a step made from it (ReportItemSteps), in item order.
    QList<int> ItemsMadeFromStep(const ReportChecks& checked, int step) const;
};

// The report's page origin from the user's offsets in mm: the page frame's
// corner (2.5, 2.0) lands that far right of and below the paper's corner.
// Offsets beyond the print settings' bound are brought within it.
void SetReportOrigin(double rightMm, double downMm);

// The steps of the design whose stored results item 1 to 18 prints, each
// page from the state its steps stored; none for the materials, the
// additive dose and a share the summary sheet alone holds. The steps are
// made one from another: a step that no longer follows reaches every item
// that reads it or a later step.
QList<int> ReportItemSteps(const GozaiRecord& r, int item);

// Item 3 to 18's estimated end (cm) when it starts at y1.
double SectionHeight(const GozaiRecord& r, int item, double y1);
// The lowest point (cm) item 3 to 18 draws on the page it starts on when it
// starts at y1; some legends and notes lie below the estimate.
double SectionDrawnEnd(const GozaiRecord& r, int item, double y1);
// Item 8 of a recycled mixture: its columns (the aggregates and the
// modifier), the height of its worked example from caption to note, and
// whether, started at y1, the example would pass the frame's foot and so
// goes to the top of the next page.
int LabMixTableColumns(const GozaiRecord& r);
double LabMixExampleHeight(const GozaiRecord& r);
bool LabMixExampleOnNextPage(const GozaiRecord& r, double y1);
// Where the worked example begins on its own page.
inline constexpr double kLabMixExampleTopCm = 2.5;
// Whether item 3 to 18 is printed when checked.
bool SectionPrintable(const GozaiRecord& r, int item);
// Counts behind the estimates of items 12 and 15/18: the latter the named
// rows of site table 0 or 1, 5 when none is named.
int DesignLabMixRows(const GozaiRecord& r);
int SiteTableRows(const GozaiRecord& r, int table);
// How many of the two recycled aggregates are named.
int RecycledSlotCount(const GozaiRecord& r);
// How many of stone powder 1, stone powder 2 and the pigment are named.
int PowderPigmentCount(const GozaiRecord& r);
// The plant groups (standard, immersion) with a theoretical maximum density;
// 2 when neither has one.
int PlantGroupCount(const GozaiRecord& r);

// The cover's date line for the record's date text and the setting
// KagamiMonthHide; empty when the text is not a date.
QString CoverDateText(const QString& dateText, const QString& monthSetting);
