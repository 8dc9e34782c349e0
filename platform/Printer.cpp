/*
 * Keeps a lazily loaded printer list with a current index and setups stored by printer name, and
 * runs one print job at a time through the current PrinterDevice and a TCanvas. Load takes the
 * list from the installed source, or else makes a list holding only the built-in PDF output; most
 * public methods call it first. setupsChanged_ counts changes of the list and its setups, so
 * Metrics can reuse its last answer. The PDF printer writes through a SaveFileStream that Finish
 * commits and Abort cancels.
 */
#include "platform/Printer.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>

#include "platform/Errors.h"
#include "platform/SaveFile.h"

namespace {

const QString kNoPrinter = QString::fromUtf8("プリンタが登録されていません");

// The PDF output prints A4 unless set up otherwise, at a laser printer's
// resolution; a PDF sheet has no unprintable margin, so the page is the whole
// sheet.
constexpr int kPdfResolution = 600;

// Invalid paper falls back to A4, and zero margins make the full rectangle the page.
QPageLayout PdfLayout(const PrinterSetup& setup)
{
    return QPageLayout(
        setup.PaperSize.isValid() ? setup.PaperSize : QPageSize(QPageSize::A4),
        setup.Orientation == TPrinterOrientation::poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0));
}

class PdfJob : public PrintJob {
public:
    PdfJob(const QString& title, const PrinterSetup& setup, const QString& path) : file_(path)
    {
        writer_ = std::make_unique<QPdfWriter>(file_.Device());
        writer_->setResolution(kPdfResolution);
        writer_->setPageLayout(PdfLayout(setup));
        writer_->setTitle(title);
    }
    ~PdfJob() override { writer_.reset(); }
    QPagedPaintDevice* Device() override { return writer_.get(); }
    void Finish() override
    {
        // Destroying the writer completes the PDF into the stream before Commit; Abort does the
        // same and then cancels the file.
        writer_.reset();
        file_.Commit();
    }
    void Abort() override
    {
        writer_.reset();
        file_.Cancel();
    }

private:
    SaveFileStream file_;
    std::unique_ptr<QPdfWriter> writer_;
};

class PdfPrinter : public PrinterDevice {
public:
    QString Name() const override { return PdfOutputName(); }
    bool IsPdfOutput() const override { return true; }
    PrinterMetrics Metrics(const PrinterSetup& setup) const override
    {
        // At 600 dpi, A4 portrait (210×297 mm) comes to about 4961×7016 pixels, with no offsets
        // because the sheet is the page.
        const QRect paper = PdfLayout(setup).fullRectPixels(kPdfResolution);
        PrinterMetrics m;
        m.LogPixelsX = m.LogPixelsY = kPdfResolution;
        m.PhysicalWidth = m.HorzRes = paper.width();
        m.PhysicalHeight = m.VertRes = paper.height();
        return m;
    }
    std::unique_ptr<PrintJob> StartJob(const QString& title, const PrinterSetup& setup,
                                       const QString& outputFile) override
    {
        return std::make_unique<PdfJob>(title, setup, outputFile);
    }
};

}  // namespace

QString PdfOutputName()
{
    return QString::fromUtf8("PDF 出力");
}

std::shared_ptr<PrinterDevice> BuiltInPdfPrinter()
{
    return std::make_shared<PdfPrinter>();
}

TPrinter::TPrinter() = default;

TPrinter::~TPrinter()
{
    if (job_)
        Abort();
}

void TPrinter::SetPrinterSource(std::function<PrinterList()> source)
{
    // A running job is aborted because its device may leave the list. The setup counter is bumped
    // so that kept metrics are recomputed.
    if (job_)
        Abort();
    source_ = std::move(source);
    setups_.clear();
    ++setupsChanged_;
    list_ = PrinterList{};
    loaded_ = false;
    index_ = -1;
}

void TPrinter::Load()
{
    if (loaded_)
        return;
    // Set before anything else, so the call to DefaultIndex below, which calls Load, returns at
    // once instead of reloading.
    loaded_ = true;
    ++setupsChanged_;
    if (source_) {
        list_ = source_();
    } else {
        list_ = PrinterList{};
        list_.devices.push_back(BuiltInPdfPrinter());
    }
    index_ = DefaultIndex();
}

void TPrinter::Refresh()
{
    // loaded_ is checked first so that Current does not trigger a first load. The current printer
    // is found again by name after the reload; if it is gone, the default index stays.
    const QString current = (loaded_ && Current()) ? Current()->Name() : QString();
    loaded_ = false;
    Load();
    const int i = IndexOf(current);
    if (i >= 0)
        index_ = i;
}

PrinterDevice* TPrinter::Current()
{
    Load();
    return index_ >= 0 ? list_.devices[index_].get() : nullptr;
}

QStringList TPrinter::Printers()
{
    Load();
    QStringList names;
    for (const auto& d : list_.devices)
        names << d->Name();
    return names;
}

int TPrinter::DefaultIndex()
{
    Load();
    const int n = int(list_.devices.size());
    // An out-of-range default falls back to the first printer: three devices with defaultIndex 5
    // give 0.
    return n == 0 ? -1 : (list_.defaultIndex >= 0 && list_.defaultIndex < n ? list_.defaultIndex : 0);
}

int TPrinter::PrinterIndex()
{
    Load();
    return index_;
}

void TPrinter::SetPrinterIndex(int index)
{
    Load();
    if (index >= 0 && index < int(list_.devices.size())) {
        index_ = index;
        // A printer never set up brings portrait.
        Orientation = Setup(index).Orientation;
    }
}

PrinterSetup TPrinter::Setup(int index)
{
    Load();
    if (index < 0 || index >= int(list_.devices.size()))
        return {};
    const auto it = setups_.find(list_.devices[index]->Name());
    return it != setups_.end() ? it->second : PrinterSetup{};
}

void TPrinter::SetSetup(int index, const PrinterSetup& setup)
{
    Load();
    if (index < 0 || index >= int(list_.devices.size()))
        return;
    // Keyed by name, so a setup survives a Refresh that reorders the list.
    setups_[list_.devices[index]->Name()] = setup;
    ++setupsChanged_;
    if (index == index_)
        Orientation = setup.Orientation;
}

PrinterSetup TPrinter::CurrentSetup()
{
    // The paper as set up, the orientation as the caller last left it.
    PrinterSetup setup = Setup(index_);
    setup.Orientation = Orientation;
    return setup;
}

bool TPrinter::IsPdfOutput(int index)
{
    Load();
    return index >= 0 && index < int(list_.devices.size()) && list_.devices[index]->IsPdfOutput();
}

int TPrinter::PdfPrinterIndex()
{
    const QStringList names = Printers();
    for (int i = 0; i < names.size(); ++i) {
        // The prefix is compared whole: "Acrobat Distiller J" matches, while "Adobe PDF 9" does
        // not, because its 17-character head is longer than "Adobe PDF".
        const QString head = names[i].left(17);
        if (head == QLatin1String("Acrobat Distiller") || head == QLatin1String("Adobe PDF") || IsPdfOutput(i))
            return i;
    }
    return -1;
}

int TPrinter::IndexOf(const QString& name)
{
    return Printers().indexOf(name);
}

void TPrinter::SetFileNameAsker(std::function<QString(const QString&)> asker)
{
    asker_ = std::move(asker);
}

PrinterMetrics TPrinter::Metrics()
{
    PrinterDevice* d = Current();
    if (!d)
        return PrinterMetrics{0, 0, 0, 0, 0, 0, 0, 0};
    // Recomputed when the device, the setup counter or the orientation differs from what was kept.
    if (!kept_ || kept_->device != d || kept_->setups != setupsChanged_ || kept_->orientation != Orientation)
        kept_ = KeptMetrics{d, setupsChanged_, Orientation, d->Metrics(CurrentSetup())};
    return kept_->metrics;
}

bool TPrinter::BeginDoc()
{
    PrinterDevice* d = Current();
    if (!d)
        throw AppError(kNoPrinter);
    if (job_)
        Abort();
    QString path;
    if (d->IsPdfOutput()) {
        path = OutputFileName;
        if (path.isEmpty() && asker_)
            path = asker_(Title);
        // No file name means the user withdrew, so the method answers false without throwing.
        if (path.isEmpty())
            return false;
    }
    std::unique_ptr<PrintJob> job = d->StartJob(Title, CurrentSetup(), path);
    if (!job)
        return false;
    auto canvas = std::make_unique<TCanvas>(job->Device());
    // An inactive canvas aborts the job, so a partial PDF file is cancelled before the error is
    // thrown.
    if (!canvas->IsActive()) {
        job->Abort();
        throw EInOutError(QString::fromUtf8("%1 に印刷できません。").arg(d->Name()));
    }
    job_ = std::move(job);
    canvas_ = std::move(canvas);
    pageNumber_ = 1;
    return true;
}

void TPrinter::NewPage()
{
    if (!job_)
        return;
    job_->Device()->newPage();
    ++pageNumber_;
}

void TPrinter::EndDoc()
{
    if (!job_)
        return;
    canvas_->End();
    canvas_.reset();
    // The job is moved out before Finish, so if Finish throws, the printer is already out of the
    // job and Printing is false.
    std::unique_ptr<PrintJob> job = std::move(job_);
    pageNumber_ = 0;
    job->Finish();
}

void TPrinter::Abort()
{
    if (!job_)
        return;
    // The canvas is ended before the job is aborted, so painting on the device stops before the
    // device is dropped.
    canvas_->End();
    canvas_.reset();
    job_->Abort();
    job_.reset();
    pageNumber_ = 0;
}

TPrinter& Printer()
{
    static TPrinter printer;
    return printer;
}
