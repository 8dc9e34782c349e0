#pragma once
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Canvas.h"

class QPagedPaintDevice;

// The printer the program prints on: a list of printers with a current one,
// their metrics in printer pixels, and print jobs drawn through a TCanvas.
// The list is the system's printers (installed by the window library) followed
// by the built-in PDF output, which writes a PDF file and therefore always
// exists.

enum class TPrinterOrientation { poPortrait, poLandscape };

// What the printer setup dialog chooses for one printer.
struct PrinterSetup {
    TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
    QPageSize PaperSize;  // invalid: the printer's own sheet
};

// Device capabilities of a printer, in its own pixels.
struct PrinterMetrics {
    int LogPixelsX = 600;
    int LogPixelsY = 600;
    int PhysicalWidth = 0;  // the whole sheet
    int PhysicalHeight = 0;
    int PhysicalOffsetX = 0;  // top-left of the printable area on the sheet
    int PhysicalOffsetY = 0;
    int HorzRes = 0;  // the printable area (the page drawn on)
    int VertRes = 0;
};

// One open print job: pages are drawn on Device() in its pixels.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    virtual QPagedPaintDevice* Device() = 0;
    // After the painter has ended: completes the job (writes the file).
    // Throws EInOutError when it cannot.
    virtual void Finish() = 0;
    virtual void Abort() = 0;
};

class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;
    virtual QString Name() const = 0;
    // A paper size the printer cannot take is ignored (its own sheet is used).
    virtual PrinterMetrics Metrics(const PrinterSetup& setup) const = 0;
    // A job ready for painting. The PDF output writes outputFile, other
    // printers ignore it. Throws EInOutError when the job cannot start.
    virtual std::unique_ptr<PrintJob> StartJob(const QString& title, const PrinterSetup& setup,
                                               const QString& outputFile) = 0;
    virtual bool IsPdfOutput() const { return false; }
};

struct PrinterList {
    std::vector<std::shared_ptr<PrinterDevice>> devices;
    int defaultIndex = 0;  // the one current at start
};

// The name the built-in PDF output has in the printer list.
QString PdfOutputName();
std::shared_ptr<PrinterDevice> BuiltInPdfPrinter();

class TPrinter {
public:
    TPrinter();
    ~TPrinter();

    // Printer names in list order.
    QStringList Printers();
    // The current printer; -1 when the list is empty.
    int PrinterIndex();
    // Ignores an index outside the list. A printer made current brings its
    // setup along (its orientation becomes Orientation).
    void SetPrinterIndex(int index);
    bool IsPdfOutput(int index);
    // The first printer that writes PDF files: one whose name, cut to 17
    // characters, is "Acrobat Distiller" or "Adobe PDF", or the built-in PDF
    // output; -1 when the list has none.
    int PdfPrinterIndex();
    // Index of the printer of that name; -1 when it is not in the list.
    int IndexOf(const QString& name);
    // The system's default printer; -1 when the list is empty.
    int DefaultIndex();

    // Orientation of the current printer's pages, for the metrics and the
    // next job.
    TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
    QString Title;

    // The setup chosen for a printer in the setup dialog, kept for the run by
    // the printer's name: its orientation and paper. A printer never set up
    // prints portrait on its own sheet. Setting up the current printer applies
    // the setup at once. An index outside the list is ignored.
    PrinterSetup Setup(int index);
    void SetSetup(int index, const PrinterSetup& setup);

    // Metrics of the current printer; all zero when the list is empty.
    PrinterMetrics Metrics();
    int PageWidth() { return Metrics().HorzRes; }
    int PageHeight() { return Metrics().VertRes; }

    // File the PDF output writes. When empty, the file-name asker is called
    // for each job (the window library installs a save dialog); without an
    // answer the job does not start.
    QString OutputFileName;
    void SetFileNameAsker(std::function<QString(const QString& title)> asker);

    // Starts a job on the current printer; false when the user withdrew.
    // Throws EInOutError when the job cannot start (a PDF file that cannot be
    // written) and AppError when the list is empty.
    bool BeginDoc();
    void NewPage();
    // Ends the job; throws EInOutError when the output cannot be completed.
    void EndDoc();
    void Abort();
    bool Printing() const { return job_ != nullptr; }
    int PageNumber() const { return pageNumber_; }
    // The canvas of the page being printed (nullptr outside a job).
    TCanvas* Canvas() { return canvas_.get(); }

    // Where the list comes from (the window library adds the system's
    // printers; tests may install any list, an empty one too). Re-reads it.
    void SetPrinterSource(std::function<PrinterList()> source);
    void Refresh();

private:
    void Load();
    PrinterDevice* Current();

    PrinterSetup CurrentSetup();

    // The current printer's metrics, asked for every centimetre drawn: kept
    // until the printer, its setup or the orientation changes.
    struct KeptMetrics {
        const PrinterDevice* device = nullptr;
        uint64_t setups = 0;
        TPrinterOrientation orientation = TPrinterOrientation::poPortrait;
        PrinterMetrics metrics;
    };
    std::optional<KeptMetrics> kept_;
    uint64_t setupsChanged_ = 0;  // counts changes of the list and its setups

    std::function<PrinterList()> source_;
    std::map<QString, PrinterSetup> setups_;
    std::function<QString(const QString&)> asker_;
    PrinterList list_;
    bool loaded_ = false;
    int index_ = -1;
    std::unique_ptr<PrintJob> job_;
    std::unique_ptr<TCanvas> canvas_;
    int pageNumber_ = 0;
};

// The one printer object of the program.
TPrinter& Printer();
