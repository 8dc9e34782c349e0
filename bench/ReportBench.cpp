// The whole mix-design report of a mixture carried through every step, all
// eighteen items (recycled: 15 pages, plain: 11), beside its plain-page floor
// measured in the same run, interleaved:
//   - to the preview: the report drawn into the preview and its first page
//     shown, against as many plain text pages recorded into the same preview
//     and its first page shown;
//   - to PDF: the report drawn and printed to a PDF file, against a PDF
//     writer writing as many plain text pages to a file.
// A plain page holds the texts of the report page it stands for, in the same
// font and as many pieces, laid out in plain lines inside a frame, straight
// with the painter: what any program pays to put that text on a page. The
// texts are the report's own, so the floor embeds and measures the same
// glyphs (some 430 distinct ones for the recycled report); a floor of a few
// repeated words would leave out the font cost that any such text carries.
// Counters: median_us (the report), reference_us (the floor), ratio.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstring>
#include <memory>
#include <vector>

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

// A paint engine that keeps the texts drawn on it, to learn a report's texts
// page by page.
class TextCollector : public QPaintDevice {
public:
    std::vector<QString> texts;

    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 4961;
        case PdmHeight: return 7016;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 600;
        case PdmDepth: return 32;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 1;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(std::vector<QString>& texts) : texts_(texts) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        // Qt's defaults of these two call each other: shapes are of no interest.
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts_.push_back(item.text()); }
        Type type() const override { return User; }

    private:
        std::vector<QString>& texts_;
    };
    mutable Engine engine_{texts};
};

// The texts of each page of the report, in the order they are drawn.
std::vector<std::vector<QString>> ReportTexts()
{
    TPageRecorder doc;
    TDesignReport().DrawReport(doc, AllItems());
    std::vector<std::vector<QString>> pages;
    for (int page = 1; page <= doc.PageCount(); ++page) {
        TextCollector collector;
        QPainter painter(&collector);
        doc.ReplayPage(painter, page);
        painter.end();
        pages.push_back(std::move(collector.texts));
    }
    return pages;
}

// One plain text page on a painter whose units are pixels at `dpi`: the
// texts in lines of 10-point IPA Gothic, set as the report sets its fonts.
void DrawPlainPage(QPainter& painter, int dpi, const std::vector<QString>& texts)
{
    const auto cm = [dpi](double v) { return v * dpi / 2.54; };
    QFont font(u"IPAGothic"_s);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setPixelSize(qRound(10.0 * dpi / 72));
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 4));
    painter.drawRect(QRectF(cm(2.0), cm(2.0), cm(17.0), cm(26.0)));
    // Fixed steps rather than measured widths: the floor measures nothing.
    const double charWidth = cm(0.36), lineHeight = cm(0.5);
    double x = cm(2.3), y = cm(3.0);
    for (const QString& text : texts) {
        const double width = charWidth * (text.size() + 1);
        if (x + width > cm(18.7)) {
            x = cm(2.3);
            y += lineHeight;
            if (y > cm(27.5))
                y = cm(3.0);
        }
        painter.drawText(QPointF(x, y), text);
        x += width;
    }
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

[[gnu::noinline]] void PlainPagesToPreview(const std::vector<std::vector<QString>>& pages)
{
    TPrevX prev;
    prev.resize(794, 1123);
    prev.BeginDoc();
    for (size_t page = 0; page < pages.size(); ++page) {
        if (page > 0)
            prev.NewPage();
        TCanvas* canvas = prev.GetPageCanvas();
        DrawPlainPage(*canvas->Painter(), canvas->PixelsPerInchY(), pages[page]);
    }
    prev.EndDoc();
    benchmark::DoNotOptimize(prev.grab());
}

void BM_FullReportToPreview(benchmark::State& state)
{
    LiveMixture live(state.range(0) != 0);
    TDesignReport report;
    const std::vector<std::vector<QString>> floorPages = ReportTexts();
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

[[gnu::noinline]] bool PlainPagesToPdf(const QString& path, const std::vector<std::vector<QString>>& pages)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QPdfWriter writer(&file);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    for (size_t page = 0; page < pages.size(); ++page) {
        if (page > 0)
            writer.newPage();
        DrawPlainPage(painter, 600, pages[page]);
    }
    return painter.end();
}

void BM_FullReportToPdf(benchmark::State& state)
{
    LiveMixture live(state.range(0) != 0);
    TDesignReport report;
    Printer().OutputFileName = QDir::current().filePath(u"report.pdf"_s);
    const QString floorFile = QDir::current().filePath(u"plain.pdf"_s);
    const std::vector<std::vector<QString>> floorPages = ReportTexts();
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
