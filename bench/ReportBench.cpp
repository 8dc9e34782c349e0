// The whole mix-design report of a recycled mixture carried through every
// step, all eighteen items: drawn into the preview (and its first page shown)
// and drawn and printed to a PDF file.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstring>
#include <memory>

#include "data/Gozai.h"
#include "foundation/gui/PrevX.h"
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

void BM_FullReportToPreview(benchmark::State& state)
{
    LiveMixture live(state.range(0) != 0);
    TDesignReport report;
    int pages = 0;
    for (auto _ : state) {
        TPrevX prev;
        prev.resize(794, 1123);
        report.DrawReport(prev, AllItems());
        benchmark::DoNotOptimize(prev.grab());
        pages = prev.PageCount();
    }
    state.counters["pages"] = pages;
    state.SetLabel(state.range(0) ? "recycled" : "plain");
}
BENCHMARK(BM_FullReportToPreview)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_FullReportToPdf(benchmark::State& state)
{
    LiveMixture live(state.range(0) != 0);
    TDesignReport report;
    Printer().OutputFileName = QDir::current().filePath(u"report.pdf"_s);
    int pages = 0;
    for (auto _ : state) {
        TPageRecorder doc;
        doc.Title = u"report"_s;
        report.DrawReport(doc, AllItems());
        if (!doc.PrintPages())
            state.SkipWithError("printing failed");
        pages = doc.PageCount();
    }
    state.counters["pages"] = pages;
    state.SetLabel(state.range(0) ? "recycled" : "plain");
}
BENCHMARK(BM_FullReportToPdf)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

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
