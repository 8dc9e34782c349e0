// The whole mix-design report of a mixture carried through every step, all
// eighteen items (recycled: 15 pages, plain: 11), beside its plain-page floor
// measured in the same run, interleaved:
//   - to the preview: the report drawn into the preview and its first page
//     shown, against as many plain text pages recorded into the same preview
//     and its first page shown;
//   - to PDF: the report drawn and printed to a PDF file, against a PDF
//     writer writing as many plain text pages to a file.
// A plain page holds as much text as a report page, in as many pieces: the
// recycled report draws about 280 texts of about 3 characters a page (its
// table cells), so a plain page draws 280 texts of 3 characters on average,
// 14 rows of 20, in IPA Gothic at 10 points inside a frame, straight with the
// painter: what any program pays to put that text on a page.
// Counters: median_us (the report), reference_us (the floor), ratio.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstring>
#include <memory>

#include "bench/PairedTiming.h"
#include "data/Gozai.h"
#include "foundation/gui/PrevX.h"
#include "platform/Canvas.h"
#include "platform/Printer.h"
#include "report/DesignReport.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {

ReportChecks AllItems()
{
    ReportChecks all{};
    for (int item = 1; item <= 18; ++item)
        all[item] = true;
    return all;
}

// The live mixture the report reads, filled as after the last step.
class LiveMixture {
public:
    explicit LiveMixture(bool recycled) : old_(Gozai)
    {
        mixture_ = std::make_unique<TGozai>();
        std::memset(&mixture_->Data, 0, sizeof(GozaiRecord));
        Gozai = mixture_.get();
        ReportSamples::FillSiteSteps(mixture_->Data, recycled);
        Printer().SetPrinterIndex(Printer().IndexOf(PdfOutputName()));
        SetReportOrigin(25, 20);
    }
    ~LiveMixture() { Gozai = old_; }

private:
    std::unique_ptr<TGozai> mixture_;
    TGozai* old_;
};

// One plain text page on a painter whose units are pixels at `dpi`.
void DrawPlainPage(QPainter& painter, int dpi, int page)
{
    static const QString kTexts[] = {
        u"密度"_s, u"2.65"_s, u"骨材"_s, u"95.3"_s, u"安定度"_s, u"7.8"_s, u"フロー"_s, u"4.1"_s,
    };
    const auto cm = [dpi](double v) { return v * dpi / 2.54; };
    QFont font(u"IPAGothic"_s);
    font.setKerning(false);
    font.setPixelSize(qRound(10.0 * dpi / 72));
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 4));
    painter.drawRect(QRectF(cm(2.0), cm(2.0), cm(17.0), cm(26.0)));
    for (int row = 0; row < 14; ++row)
        for (int column = 0; column < 20; ++column)
            painter.drawText(QPointF(cm(2.3 + 0.82 * column), cm(3.0 + 1.8 * row)),
                             kTexts[(row + column + page) % std::size(kTexts)]);
}

// The report's page count, for a floor of as many pages.
int ReportPages()
{
    TPageRecorder doc;
    TDesignReport().DrawReport(doc, AllItems());
    return doc.PageCount();
}

// The four timed actions stay out of line, so that a profile (callgrind's
// instruction counts) shows each whole.
[[gnu::noinline]] void ReportToPreview(TDesignReport& report, int& pages)
{
    TPrevX prev;
    prev.resize(794, 1123);
    report.DrawReport(prev, AllItems());
    benchmark::DoNotOptimize(prev.grab());
    pages = prev.PageCount();
}

[[gnu::noinline]] void PlainPagesToPreview(int pages)
{
    TPrevX prev;
    prev.resize(794, 1123);
    prev.BeginDoc();
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            prev.NewPage();
        TCanvas* canvas = prev.GetPageCanvas();
        DrawPlainPage(*canvas->Painter(), canvas->PixelsPerInchY(), page);
    }
    prev.EndDoc();
    benchmark::DoNotOptimize(prev.grab());
}

void BM_FullReportToPreview(benchmark::State& state)
{
    LiveMixture live(state.range(0) != 0);
    TDesignReport report;
    const int floorPages = ReportPages();
    int pages = 0;
    PairedTiming::Run(
        state, [&] { ReportToPreview(report, pages); }, [&] { PlainPagesToPreview(floorPages); });
    state.counters["pages"] = pages;
    state.SetLabel(state.range(0) ? "recycled" : "plain");
}
BENCHMARK(BM_FullReportToPreview)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

[[gnu::noinline]] bool ReportToPdf(TDesignReport& report, int& pages)
{
    TPageRecorder doc;
    doc.Title = u"report"_s;
    report.DrawReport(doc, AllItems());
    pages = doc.PageCount();
    return doc.PrintPages();
}

[[gnu::noinline]] bool PlainPagesToPdf(const QString& path, int pages)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QPdfWriter writer(&file);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        DrawPlainPage(painter, 600, page);
    }
    return painter.end();
}

void BM_FullReportToPdf(benchmark::State& state)
{
    LiveMixture live(state.range(0) != 0);
    TDesignReport report;
    Printer().OutputFileName = QDir::current().filePath(u"report.pdf"_s);
    const QString floorFile = QDir::current().filePath(u"plain.pdf"_s);
    const int floorPages = ReportPages();
    int pages = 0;
    bool ok = true;
    PairedTiming::Run(
        state, [&] { ok = ReportToPdf(report, pages) && ok; },
        [&] { ok = PlainPagesToPdf(floorFile, floorPages) && ok; });
    if (!ok)
        state.SkipWithError("printing failed");
    state.counters["pages"] = pages;
    state.SetLabel(state.range(0) ? "recycled" : "plain");
}
BENCHMARK(BM_FullReportToPdf)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    InstallProcessTestEnvironment();
    QTemporaryDir root;
    QDir(root.path()).mkpath("HaigoData");
    QDir::setCurrent(root.path() + "/HaigoData");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
