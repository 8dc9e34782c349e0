#pragma once
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

#include "foundation/RecordedPage.h"
#include "platform/Canvas.h"
#include "platform/Errors.h"
#include "platform/Printer.h"

class QPainter;

// The error of the page recorder: no printer to lay the pages out for.
class EPrevError : public AppError {
public:
    EPrevError();
};

enum TPrevMapMode { pmmHi, pmmLo };

// A printed document drawn once, page by page, in printer pixels of the
// current printer, then shown zoomed on the screen and replayed onto the
// printer a page range at a time. The preview control TPrevX adds the window.
class TPageRecorder {
public:
    TPageRecorder();
    virtual ~TPageRecorder();
    TPageRecorder(const TPageRecorder&) = delete;
    TPageRecorder& operator=(const TPageRecorder&) = delete;

    QString Title;  // the print job's title
    // Kept with the control; nothing in it uses them.
    int ZoomPrintX = 100;
    int ZoomPrintY = 100;
    int MarginLeft = 0;
    int MarginTop = 0;
    TPrevMapMode MapMode = pmmHi;

    void BeginDoc();
    void NewPage();
    void EndDoc();
    // The canvas of the page being drawn; nullptr outside a document.
    TCanvas* GetPageCanvas() { return canvas_.get(); }

    // Prints pages FromPage to the smaller of ToPage and PageCount as one job.
    // False when nothing was printed (no pages in the range, or the user gave
    // no file name for the PDF output).
    bool PrintPages();

    int CurrentPage() const { return currentPage_; }
    void SetCurrentPage(int n);
    int PageCount() const { return int(pages_.size()); }
    int FromPage() const { return fromPage_; }
    void SetFromPage(int n);
    int ToPage() const { return toPage_; }
    void SetToPage(int n);
    int ZoomScale() const { return zoomScale_; }
    void SetZoomScale(int n);

    // Pen width in printer pixels for w tenths of a screen pixel.
    int CalcPenWidth(int w);

    void RefreshMetrics();
    void CheckPrinter();
    // Printer metrics of the last refresh, in printer pixels.
    const PrinterMetrics& Metrics() const { return metrics_; }

    // The sheet at the current zoom, in screen pixels.
    struct ScreenSheet {
        int paperWidth = 0, paperHeight = 0;
        int offsetX = 0, offsetY = 0;
        int printWidth = 0, printHeight = 0;
    };
    ScreenSheet Sheet() const;
    // The control's size: the zoomed sheet and 10 pixels of ground around it.
    QSize PreviewSize() const;
    // Draws the sheet, its printable area and the current page.
    void PaintPreview(QPainter& painter);

    // A recorded page (1-based) replayed onto a painter at (0, 0) in the
    // painter's device pixels; nothing for a page outside the document.
    void ReplayPage(QPainter& painter, int page) const;

protected:
    // The window repaints; a document without a window has nothing to show.
    virtual void Repaint() {}

private:
    struct Page {
        int width = 0, height = 0;  // printer pixels when recorded
        int dpiX = 600, dpiY = 600;
        std::unique_ptr<RecordedPage> picture;
    };
    void OpenPage();
    void ClosePage();

    std::vector<std::unique_ptr<Page>> pages_;
    std::unique_ptr<TCanvas> canvas_;
    PrinterMetrics metrics_;
    int currentPage_ = 1;
    int fromPage_ = 1;
    int toPage_ = 9999;
    int zoomScale_ = 25;
};
