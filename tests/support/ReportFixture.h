#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "data/Gozai.h"
#include "tests/support/PrintEnv.h"

class TPageRecorder;

// A print test with a live mixture (the global Gozai) whose record starts
// empty; restored after the test.
class ReportTestEnv : public PrintTestEnv {
protected:
    void SetUp() override;
    void TearDown() override;
    GozaiRecord& R() { return mixture_->Data; }

    // Prints the checked items of the report to <data folder>/<name> with
    // the user's offsets 25 and 20 mm, so that page-model centimetres are
    // centimetres from the paper's corner; reads page `page` back.
    void PrintToPdf(class TDesignReport& report, std::initializer_list<int> items, const QString& name, int page = 1);
    // The same for a document `draw` fills on its first page (a window's own
    // printout), with the report's page frame drawn first.
    void PrintDrawnToPdf(const QString& name, const std::function<void(TPageRecorder&)>& draw);
    // Reads another page of the PDF last printed.
    void ReadPage(int page);
    // Words of the page read back, boxes in cm.
    std::vector<PdfWord> words;
    QString pdf;
    // A word `w` whose box lies in the cell (cm, a little slack).
    bool AnyIn(const QString& w, double x1, double y1, double x2, double y2) const;
    // The page's text with every blank removed (spread texts come apart in words).
    QString Joined() const;
    QString Where(const QString& w) const;
    // The words whose middle lies between y1 and y2 (cm), left to right,
    // joined: a spread text read back whole.
    QString Band(double y1, double y2) const;
    // One sieve row of a grading table's lower block read back: the products
    // "（Ａ）×（Ｂ）" left to right and the blended value.
    struct BlendRow {
        QStringList products;
        QString blended;
    };
    // The `rows` sieve rows, 0.4 cm each from `top`, of the lower block of a
    // grading table drawn at X (cm on the paper).
    std::vector<BlendRow> BlendRows(double X, double top, int rows) const;
    // The rows whose products do not add up to their blended value ("-" is
    // 100) within half a unit of each product's last decimal, one line each.
    static QStringList RowsNotAddingUp(const std::vector<BlendRow>& rows);

private:
    // A document `fill` makes (begun and ended) printed to the PDF.
    void PrintDocumentToPdf(const QString& name, int page, const std::function<void(TPageRecorder&)>& fill);
    std::unique_ptr<TGozai> mixture_;
    TGozai* old_ = nullptr;
};

namespace ReportSamples {
// Names the first recycled aggregate (and, when asked, a recycling additive).
void UseRecycled(GozaiRecord& r, bool additive = true);
// The summary sheet's tables of the sample: mix proportions (recycled
// aggregate 30.4 %), gradings, hot bins, Marshall properties, the final site
// mix table and both quality tests; print names of the aggregates.
void FillSummaryTables(GozaiRecord& r);
// The filled sample mixture with its recycled aggregate at 30.4 % of the
// mix table, 50 compaction blows and a company block.
void FillSampleReport(GozaiRecord& r);
// Enters n asphalt contents 4.5, 5.0, ...
void SetAsphaltContents(GozaiRecord& r, int n);
// The sample report with the results of the design steps: the blend of its
// aggregates (with "再生骨材13-0" at 30.4 % and its old asphalt of 5.12 %, or
// without it), the density correction table (not applied), the additive
// dose, the new asphalt amounts, the adopted densities, the theoretical
// maximum density of `contents` asphalt contents from 4.5 % and the
// extraction test of the trial mix.
void FillDesignSteps(GozaiRecord& r, bool recycled, int contents = 5);
// FillDesignSteps and the Marshall steps of `contents` tested contents from
// 4.5 %: the test groups with their header (mixing 150_160 ℃, compaction
// 140_ ℃, A 1.03, B 0.0752), the charts of the chart step (standards: voids
// 3_6, saturation 70_85, stability 4.90_, flow 20_40, S/F "-", no density;
// markers on the points; ranges and the common range 4.90 to 5.50, set
// content 5.2), the standard and immersion tests at 5.2 % with a retained
// stability of 85.6 and the laboratory mix at 5.2 %.
void FillMarshallSteps(GozaiRecord& r, bool recycled, int contents);
// FillMarshallSteps and the site steps: the site mix test of the five hot
// bins (with the recycled aggregate and the first stone powder as columns of
// their own when recycled), the site mix table and the final site mix table
// of a 1000 kg batch with the weighing order, and the plant trial's standard
// and immersion tests at 5.2 % with a retained stability of 83.0.
void FillSiteSteps(GozaiRecord& r, bool recycled, int contents = 5);
// A mixture at the limits of the report: FillSiteSteps with nine asphalt
// contents and 17 sieves (75 mm to 75 μm), a modifier, a pigment, two stone
// powders and two recycled aggregates (the second in 7号砕石's place), every
// name, print name, origin and supplier as long as its field holds (16
// full-width characters, a hot bin's 6, the company lines 32), the caliper
// method, the remarks and the seal box on the cover.
void FillHardReport(GozaiRecord& r);
// FillSiteSteps with the names users give their materials, printed under
// those names: brackets, digits and long katakana words (細砂（陸砂）,
// スクリーニングス, 再生骨材13-0, 再生用添加剤R and longer), and the summary
// sheet's gradings partly entered whole (100, 62).
void FillLongNameReport(GozaiRecord& r, bool recycled);
// Renames the aggregate or stone powder called `from` to `to`: its master
// (print name cleared, so that it prints under the new name) and every table
// and copy that names it, cut where a field is shorter.
void RenameMaterial(GozaiRecord& r, const QString& from, const QString& to);
// The names the report's tables set over their columns and rows: every
// material's name and printed name, and the fixed names of the binders' rows;
// and the origins and suppliers they set in their cells.
QStringList TableHeads(const GozaiRecord& r);
// The numbered headings of the whole report in print order: every item of
// a recycled mixture, or a plain mixture's without the recycled-only ones.
QStringList WholeReportHeadings(bool recycled);
// The blend's aggregates in table order.
inline constexpr int kBlendAggregates = 8;
}  // namespace ReportSamples
