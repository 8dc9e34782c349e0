/*
 * Connects the platform's printer layer to the Qt print system. SystemPrinterList wraps each
 * printer the system offers as a SystemPrinter and adds the built-in PDF output; each printer's
 * jobs draw on a QPrinter prepared by ApplySetup. InstallSystemPrinters gives Printer() that list
 * and a PDF file dialog, and takes both back at shutdown. ExecPrinterSetup shows a page setup
 * dialog, or a runner set by SetPrinterSetupRunner, and stores the paper and orientation chosen.
 */
#include "platform/gui/SystemPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <map>

#include "platform/Errors.h"
#include "platform/Printer.h"

namespace {

QPageLayout::Orientation ToQt(TPrinterOrientation o)
{
    return o == TPrinterOrientation::poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// A paper the printer does not list is left alone: it prints on its own sheet.
void ApplySetup(QPrinter& printer, const PrinterSetup& setup, const QPrinterInfo& info)
{
    // An invalid paper keeps the printer's own size; otherwise the first listed size equivalent to
    // it is taken.
    if (setup.PaperSize.isValid()) {
        for (const QPageSize& size : info.supportedPageSizes())
            if (size.isEquivalentTo(setup.PaperSize)) {
                printer.setPageSize(size);
                break;
            }
    }
    // The orientation is set whether or not a paper matched.
    printer.setPageOrientation(ToQt(setup.Orientation));
}

class SystemPrintJob : public PrintJob {
public:
    SystemPrintJob(const QPrinterInfo& info, const QString& title, const PrinterSetup& setup)
        : printer_(info, QPrinter::HighResolution)
    {
        // A printer Qt cannot open throws before any name or setup is applied.
        if (!printer_.isValid())
            throw EInOutError(QString::fromUtf8("%1 に印刷できません。").arg(info.printerName()));
        printer_.setDocName(title);
        ApplySetup(printer_, setup, info);
    }
    QPagedPaintDevice* Device() override { return &printer_; }
    void Finish() override
    {
        // Only a printer left in the error state is reported, as an EInOutError.
        if (printer_.printerState() == QPrinter::Error)
            throw EInOutError(QString::fromUtf8("%1 に印刷できません。").arg(printer_.printerName()));
    }
    void Abort() override { printer_.abort(); }

private:
    QPrinter printer_;
};

class SystemPrinter : public PrinterDevice {
public:
    explicit SystemPrinter(const QPrinterInfo& info) : info_(info) {}
    QString Name() const override { return info_.printerName(); }
    PrinterMetrics Metrics(const PrinterSetup& setup) const override
    {
        // Asking the print system is slow: each setup is asked once.
        const QString key = QString("%1/%2")
                                .arg(int(setup.Orientation))
                                .arg(setup.PaperSize.isValid() ? setup.PaperSize.key() : QString());
        // The key joins the orientation's number and the paper's key, with an empty paper part
        // when none is valid, so every setup without a paper shares one entry per orientation.
        auto it = cache_.find(key);
        if (it != cache_.end())
            return it->second;
        QPrinter printer(info_, QPrinter::HighResolution);
        ApplySetup(printer, setup, info_);
        // Physical sizes are the whole sheet in device pixels; the offsets are the printable
        // area's top left on it, and HorzRes and VertRes its size.
        const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
        const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
        PrinterMetrics m;
        m.LogPixelsX = printer.logicalDpiX();
        m.LogPixelsY = printer.logicalDpiY();
        m.PhysicalWidth = paper.width();
        m.PhysicalHeight = paper.height();
        m.PhysicalOffsetX = page.x();
        m.PhysicalOffsetY = page.y();
        m.HorzRes = page.width();
        m.VertRes = page.height();
        cache_[key] = m;
        return m;
    }
    std::unique_ptr<PrintJob> StartJob(const QString& title, const PrinterSetup& setup, const QString&) override
    {
        return std::make_unique<SystemPrintJob>(info_, title, setup);
    }

private:
    QPrinterInfo info_;
    mutable std::map<QString, PrinterMetrics> cache_;
};

PrinterList SystemPrinterList()
{
    PrinterList list;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    // Stays -1 when no printer carries the default name; if several do, the last one wins.
    int defaultIndex = -1;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        if (info.printerName() == defaultName)
            defaultIndex = int(list.devices.size());
        list.devices.push_back(std::make_shared<SystemPrinter>(info));
    }
    // The PDF output is always last, so size - 1 below points at it.
    list.devices.push_back(BuiltInPdfPrinter());
    // Without a default printer the PDF output is current.
    list.defaultIndex = defaultIndex >= 0 ? defaultIndex : int(list.devices.size()) - 1;
    return list;
}

QString AskPdfFileName(const QString& title)
{
    // The suggestion lies in the current directory: "print.pdf" for an empty title, else the title
    // plus ".pdf".
    const QString suggested = QDir::current().filePath((title.isEmpty() ? QString("print") : title) + ".pdf");
    QString name = QFileDialog::getSaveFileName(nullptr, QString::fromUtf8("PDF ファイルに出力"), suggested,
                                                QString::fromUtf8("PDF ファイル (*.pdf)"));
    // A cancelled dialog's empty name stays empty; a name without a suffix gets ".pdf".
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += ".pdf";
    return name;
}

PrinterSetupRunner& SetupRunner()
{
    // Empty until SetPrinterSetupRunner sets it, so the Qt dialog is used by default.
    static PrinterSetupRunner runner;
    return runner;
}

}  // namespace

void SetPrinterSetupRunner(PrinterSetupRunner runner)
{
    SetupRunner() = std::move(runner);
}

bool ExecPrinterSetup(int index, QWidget* parent)
{
    TPrinter& p = Printer();
    // An index outside the list opens nothing and reports no change.
    if (index < 0 || index >= p.Printers().size())
        return false;
    const PrinterSetup setup = p.Setup(index);
    // The system's printers are set up on themselves; the PDF output (and any
    // printer the print system does not know) on a PDF page.
    const QPrinterInfo info = p.IsPdfOutput(index) ? QPrinterInfo() : QPrinterInfo::printerInfo(p.Printers()[index]);
    std::unique_ptr<QPrinter> printer;
    if (!info.isNull()) {
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        ApplySetup(*printer, setup, info);
    } else {
        // Without a system printer, a PDF printer stands in, on A4 when the setup has no valid
        // paper.
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageSize(setup.PaperSize.isValid() ? setup.PaperSize : QPageSize(QPageSize::A4));
        printer->setPageOrientation(ToQt(setup.Orientation));
    }
    bool accepted;
    // A runner takes the dialog's place: it gets the prepared printer and returns whether the
    // setup was accepted.
    if (SetupRunner()) {
        accepted = SetupRunner()(*printer, parent);
    } else {
        QPageSetupDialog dialog(printer.get(), parent);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted)
        return false;
    // The choice is read back from the printer's page layout; a cancelled setup leaves the stored
    // one untouched.
    PrinterSetup chosen;
    chosen.Orientation = printer->pageLayout().orientation() == QPageLayout::Landscape
                             ? TPrinterOrientation::poLandscape
                             : TPrinterOrientation::poPortrait;
    chosen.PaperSize = printer->pageLayout().pageSize();
    p.SetSetup(index, chosen);
    return true;
}

void InstallSystemPrinters()
{
    Printer().SetPrinterSource(SystemPrinterList);
    Printer().SetFileNameAsker(AskPdfFileName);
    // The system's printers belong to the print support of the application:
    // let go of them while it still exists.
    qAddPostRoutine([] {
        Printer().SetPrinterSource(nullptr);
        Printer().SetFileNameAsker(nullptr);
    });
}
