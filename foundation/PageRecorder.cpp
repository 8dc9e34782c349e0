/*
 * Records a document page by page onto pictures sized from the printer's metrics, then replays
 * them either onto the printer or scaled onto a screen preview. BeginDoc drops the old pages and
 * opens the first one, NewPage closes the open canvas and opens another, and EndDoc closes the
 * last one and repaints. canvas_ is set exactly while a page is open, and PrintPages and
 * PaintPreview use that to tell an unfinished last page. BeginDoc, NewPage, CalcPenWidth and
 * PaintPreview refresh metrics_ first, so a change of printer shows on the next page or paint.
 */
#include "foundation/PageRecorder.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

EPrevError::EPrevError() : AppError(QString::fromUtf8("プリンタが登録されていません")) {}

namespace {

// Report pen widths are given in tenths of a 1/96-inch screen pixel: the
// printed weight of a line must not depend on the monitor in use.
constexpr int kScreenPixelsPerInchForPens = 96;

}  // namespace

TPageRecorder::TPageRecorder() = default;

TPageRecorder::~TPageRecorder() = default;

void TPageRecorder::CheckPrinter()
{
    // An empty printer list throws EPrevError, so nothing is laid out against metrics of no
    // printer.
    if (Printer().Printers().isEmpty())
        throw EPrevError();
}

void TPageRecorder::RefreshMetrics()
{
    metrics_ = Printer().Metrics();
}

void TPageRecorder::OpenPage()
{
    auto page = std::make_unique<Page>();
    page->width = metrics_.HorzRes;
    page->height = metrics_.VertRes;
    page->dpiX = metrics_.LogPixelsX;
    page->dpiY = metrics_.LogPixelsY;
    // Recorded in printer pixels with fonts sized at the printer's resolution,
    // so that the preview shows what the printer prints.
    page->picture = std::make_unique<RecordedPage>(page->width, page->height, page->dpiX, page->dpiY);
    canvas_ = std::make_unique<TCanvas>(page->picture.get(), page->dpiX, page->dpiY);
    pages_.push_back(std::move(page));
}

void TPageRecorder::ClosePage()
{
    canvas_.reset();
}

void TPageRecorder::BeginDoc()
{
    CheckPrinter();
    RefreshMetrics();
    currentPage_ = 1;
    fromPage_ = 1;
    // 9999 leaves the print range open to every page; PrintPages trims it to PageCount.
    toPage_ = 9999;
    // Closing before clearing drops the canvas before the picture it draws on is freed with its
    // page.
    ClosePage();
    pages_.clear();
    OpenPage();
}

void TPageRecorder::NewPage()
{
    CheckPrinter();
    RefreshMetrics();
    ClosePage();
    OpenPage();
}

void TPageRecorder::EndDoc()
{
    ClosePage();
    Repaint();
}

void TPageRecorder::ReplayPage(QPainter& painter, int page) const
{
    if (page < 1 || page > PageCount())
        return;
    pages_[page - 1]->picture->Replay(painter);
}

bool TPageRecorder::PrintPages()
{
    CheckPrinter();
    // A page still open is not complete: end the document before printing it.
    if (canvas_)
        ClosePage();
    // Example: fromPage_ 3, toPage_ 9999 and five pages print pages 3 to 5; a fromPage_ past the
    // last page prints nothing and answers false.
    const int last = std::min(toPage_, PageCount());
    if (fromPage_ > last)
        return false;
    TPrinter& printer = Printer();
    printer.Title = Title;
    if (!printer.BeginDoc())
        return false;
    try {
        for (int i = fromPage_; i <= last; ++i) {
            if (i > fromPage_)
                printer.NewPage();
            ReplayPage(*printer.Canvas()->Painter(), i);
        }
    } catch (...) {
        // A failure while replaying aborts the printer job, then is passed on to the caller.
        printer.Abort();
        throw;
    }
    printer.EndDoc();
    return true;
}

void TPageRecorder::SetCurrentPage(int n)
{
    if (n != currentPage_ && n >= 1 && n <= PageCount()) {
        currentPage_ = n;
        Repaint();
    }
}

void TPageRecorder::SetFromPage(int n)
{
    if (n != fromPage_ && n >= 1 && n <= PageCount())
        fromPage_ = n;
}

void TPageRecorder::SetToPage(int n)
{
    // Unlike FromPage, ToPage may exceed PageCount; the excess is trimmed only at print time.
    if (n != toPage_ && n >= 1)
        toPage_ = n;
}

void TPageRecorder::SetZoomScale(int n)
{
    if (n != zoomScale_ && n >= 25 && n <= 200) {
        zoomScale_ = n;
        Repaint();
    }
}

int TPageRecorder::CalcPenWidth(int w)
{
    RefreshMetrics();
    // Example: w 10, one screen pixel, at 600 dpi gives 10 * 600 / 960 = 6.25, rounded to 6
    // printer pixels; a width that rounds to 0 becomes 1.
    const double width = std::nearbyint(double(w) * metrics_.LogPixelsY / (kScreenPixelsPerInchForPens * 10.0));
    return std::max(1, int(width));
}

TPageRecorder::ScreenSheet TPageRecorder::Sheet() const
{
    ScreenSheet s;
    // Before any metrics are known the sheet stays all zero, and PaintPreview then draws nothing.
    if (metrics_.LogPixelsY <= 0)
        return s;
    // Example: with 96 screen pixels per inch, 600 printer dpi and zoom 25, f is 0.04, so a
    // 4960-pixel paper width shows as 198 pixels.
    const double f = double(ScreenPixelsPerInch()) / metrics_.LogPixelsY * zoomScale_ / 100.0;
    auto z = [f](int v) { return int(std::nearbyint(v * f)); };
    s.paperWidth = z(metrics_.PhysicalWidth);
    s.paperHeight = z(metrics_.PhysicalHeight);
    s.offsetX = z(metrics_.PhysicalOffsetX);
    s.offsetY = z(metrics_.PhysicalOffsetY);
    s.printWidth = z(metrics_.HorzRes);
    s.printHeight = z(metrics_.VertRes);
    return s;
}

QSize TPageRecorder::PreviewSize() const
{
    const ScreenSheet s = Sheet();
    return QSize(s.paperWidth + 20, s.paperHeight + 20);
}

void TPageRecorder::PaintPreview(QPainter& painter)
{
    RefreshMetrics();
    const ScreenSheet s = Sheet();
    if (s.paperWidth <= 0 || s.paperHeight <= 0)
        return;
    const int dpi = ScreenPixelsPerInch();
    TCanvas canvas(&painter, dpi, dpi);
    canvas.Pen = TPen{clBlack, 1, psSolid};
    canvas.Brush = TBrush{clWhite, bsSolid};
    canvas.Rectangle(10, 10, 10 + s.paperWidth, 10 + s.paperHeight);
    canvas.Pen.Style = psDot;
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(10 + s.offsetX, 10 + s.offsetY, 10 + s.offsetX + s.printWidth, 10 + s.offsetY + s.printHeight);

    // The page being drawn is not complete yet: only finished pages show.
    const int n = currentPage_;
    // A set canvas_ means the last page is still being drawn, so it is skipped.
    if (n < 1 || n > PageCount() || (canvas_ && n == PageCount()))
        return;
    const Page& page = *pages_[n - 1];
    if (page.width <= 0 || page.height <= 0)
        return;
    // Replaying maps a recorded printer pixel to device / recorded resolution
    // device pixels; scale that onto the printable area on the screen.
    const QPaintDevice* device = painter.device();
    const double playX = double(device->logicalDpiX()) / page.dpiX;
    const double playY = double(device->logicalDpiY()) / page.dpiY;
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(10 + s.offsetX, 10 + s.offsetY);
    // Example: a 4800-pixel page recorded at 600 dpi plays 768 pixels wide on a 96-dpi device;
    // scaling by printWidth / 768 fits it to the zoomed printable area.
    painter.scale(double(s.printWidth) / (page.width * playX), double(s.printHeight) / (page.height * playY));
    page.picture->Replay(painter);
    painter.restore();
}
