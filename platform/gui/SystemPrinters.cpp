#include "platform/gui/SystemPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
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

class SystemPrintJob : public PrintJob {
public:
    SystemPrintJob(const QPrinterInfo& info, const QString& title, TPrinterOrientation orientation)
        : printer_(info, QPrinter::HighResolution)
    {
        if (!printer_.isValid())
            throw EInOutError(QString::fromUtf8("%1 に印刷できません。").arg(info.printerName()));
        printer_.setDocName(title);
        printer_.setPageOrientation(ToQt(orientation));
    }
    QPagedPaintDevice* Device() override { return &printer_; }
    void Finish() override
    {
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
    PrinterMetrics Metrics(TPrinterOrientation orientation) const override
    {
        // Asking the print system is slow: each orientation is asked once.
        auto it = cache_.find(orientation);
        if (it != cache_.end())
            return it->second;
        QPrinter printer(info_, QPrinter::HighResolution);
        printer.setPageOrientation(ToQt(orientation));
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
        cache_[orientation] = m;
        return m;
    }
    std::unique_ptr<PrintJob> StartJob(const QString& title, TPrinterOrientation orientation,
                                       const QString&) override
    {
        return std::make_unique<SystemPrintJob>(info_, title, orientation);
    }

private:
    QPrinterInfo info_;
    mutable std::map<TPrinterOrientation, PrinterMetrics> cache_;
};

PrinterList SystemPrinterList()
{
    PrinterList list;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    int defaultIndex = -1;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        if (info.printerName() == defaultName)
            defaultIndex = int(list.devices.size());
        list.devices.push_back(std::make_shared<SystemPrinter>(info));
    }
    list.devices.push_back(BuiltInPdfPrinter());
    // Without a default printer the PDF output is current.
    list.defaultIndex = defaultIndex >= 0 ? defaultIndex : int(list.devices.size()) - 1;
    return list;
}

QString AskPdfFileName(const QString& title)
{
    const QString suggested = QDir::current().filePath((title.isEmpty() ? QString("print") : title) + ".pdf");
    QString name = QFileDialog::getSaveFileName(nullptr, QString::fromUtf8("PDF ファイルに出力"), suggested,
                                                QString::fromUtf8("PDF ファイル (*.pdf)"));
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += ".pdf";
    return name;
}

}  // namespace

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
