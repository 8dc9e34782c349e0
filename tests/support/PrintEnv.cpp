/*
 * Supports print tests: it resets the single global printer around each test, installs fake
 * printer devices, and reads PDFs back through the poppler command-line tools (pdfinfo, pdftotext,
 * pdftoppm), each run as a child process. Every reader returns an empty result when its tool fails
 * or runs longer than a minute, so a caller sees empty text, zero pages or a null image rather
 * than an error. SetUp and TearDown both call ResetPrinter, so each test starts in portrait with
 * no printer source, no file-name asker and no output file, whatever the previous test left.
 */
#include "tests/support/PrintEnv.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <utility>

#include "platform/Printer.h"

namespace {

// Runs the program and returns its standard output decoded as UTF-8. A run that does not finish
// within 60 seconds, or that exits with a nonzero code, yields an empty string, which the parsers
// below read as no pages or no words.
QString Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

void ResetPrinter()
{
    TPrinter& printer = Printer();
    // Abort comes first, so a job left open by a failed test ends before the printer's settings
    // are cleared.
    printer.Abort();
    printer.SetPrinterSource(nullptr);
    printer.SetFileNameAsker(nullptr);
    printer.OutputFileName.clear();
    printer.Title.clear();
    printer.Orientation = TPrinterOrientation::poPortrait;
}

class FakePrinter : public PrinterDevice {
public:
    FakePrinter(const PrinterMetrics& m, QString name) : m_(m), name_(std::move(name)) {}
    QString Name() const override { return name_; }
    // In landscape the same sheet is turned, so width and height, the two offsets and the
    // printable resolution trade places. For example, an A4 fake at 300 dpi reports 2480 x 3507 in
    // portrait and 3507 x 2480 in landscape. LogPixels is left alone.
    PrinterMetrics Metrics(const PrinterSetup& setup) const override
    {
        if (setup.Orientation == TPrinterOrientation::poPortrait)
            return m_;
        PrinterMetrics m = m_;
        std::swap(m.PhysicalWidth, m.PhysicalHeight);
        std::swap(m.PhysicalOffsetX, m.PhysicalOffsetY);
        std::swap(m.HorzRes, m.VertRes);
        return m;
    }
    // The empty pointer means these devices never start a print job.
    std::unique_ptr<PrintJob> StartJob(const QString&, const PrinterSetup&, const QString&) override { return {}; }

private:
    PrinterMetrics m_;
    QString name_;
};

}  // namespace

void UseFakePrinters(const std::vector<std::pair<QString, PrinterMetrics>>& printers, bool withPdf)
{
    // The lambda captures the list and the flag by value, so the caller's vector need not outlive
    // this call. Each call of the source builds fresh devices in the given order, with the
    // built-in PDF output appended last when withPdf is set.
    Printer().SetPrinterSource([printers, withPdf] {
        PrinterList list;
        for (const auto& [name, m] : printers)
            list.devices.push_back(std::make_shared<FakePrinter>(m, name));
        if (withPdf)
            list.devices.push_back(BuiltInPdfPrinter());
        return list;
    });
}

PrinterMetrics FakeMetrics(int dpi, int offsetX, int offsetY)
{
    PrinterMetrics m;
    m.LogPixelsX = m.LogPixelsY = dpi;
    m.PhysicalOffsetX = offsetX;
    m.PhysicalOffsetY = offsetY;
    // A4 measures 21 x 29.7 cm, and int() truncates. At 600 dpi this gives 4960 x 7015 pixels.
    m.PhysicalWidth = int(21.0 / 2.54 * dpi);
    m.PhysicalHeight = int(29.7 / 2.54 * dpi);
    // The printable area is inset by the offset on both sides. For example, offsetX 50 at 600 dpi
    // leaves a HorzRes of 4960 - 100 = 4860.
    m.HorzRes = m.PhysicalWidth - 2 * offsetX;
    m.VertRes = m.PhysicalHeight - 2 * offsetY;
    return m;
}

void PrintTestEnv::SetUp()
{
    TestEnv::SetUp();
    ResetPrinter();
}

void PrintTestEnv::TearDown()
{
    ResetPrinter();
    TestEnv::TearDown();
}

// Only two lines are read: the one starting "Pages:" and the one starting "Page size:". mid(6) and
// mid(10) skip exactly those labels. If pdfinfo fails, the result keeps 0 pages and an empty size.
PdfInfo ReadPdfInfo(const QString& pdf)
{
    PdfInfo info;
    const QString out = Run("pdfinfo", {pdf});
    for (const QString& line : out.split('\n')) {
        if (line.startsWith("Pages:"))
            info.pages = line.mid(6).trimmed().toInt();
        else if (line.startsWith("Page size:"))
            info.pageSize = line.mid(10).trimmed();
    }
    return info;
}

QString PdfText(const QString& pdf, int first, int last)
{
    QStringList args;
    // A zero or negative bound leaves out -f or -l, so pdftotext starts at the first page or runs
    // to the last. The trailing "-" sends the text to standard output.
    if (first > 0)
        args << "-f" << QString::number(first);
    if (last > 0)
        args << "-l" << QString::number(last);
    args << "-enc"
         << "UTF-8" << pdf << "-";
    return Run("pdftotext", args);
}

QStringList MissingInOrder(const QString& text, const QStringList& headings)
{
    // Every whitespace character is removed from the text, while the headings are compared exactly
    // as given.
    const QString all = QString(text).remove(QRegularExpression(QStringLiteral("\\s")));
    QStringList missing;
    qsizetype from = 0;
    for (const QString& h : headings) {
        // Each search starts just past the previous heading that was found. A heading that stands
        // before its predecessor is therefore reported missing, and the search position stays
        // where it was. For example, with headings A then B where B is printed before A, A is
        // found and B is not found after it.
        const qsizetype at = all.indexOf(h, from);
        if (at < 0)
            missing << h;
        else
            from = at + h.size();
    }
    return missing;
}

QString PdfLayoutText(const QString& pdf, int page)
{
    const QString p = QString::number(page);
    return Run("pdftotext", {"-layout", "-f", p, "-l", p, "-enc", "UTF-8", pdf, "-"});
}

std::vector<PdfWord> PdfWords(const QString& pdf, int page)
{
    std::vector<PdfWord> words;
    const QString out = Run(
        "pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), "-enc", "UTF-8", pdf, "-"});
    // The pattern is static, so it is compiled once. Its five captures are xMin, yMin, xMax and
    // yMax, then the word's text.
    static const QRegularExpression re(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
    auto it = re.globalMatch(out);
    while (it.hasNext()) {
        const auto m = it.next();
        const double x1 = m.captured(1).toDouble(), y1 = m.captured(2).toDouble();
        const double x2 = m.captured(3).toDouble(), y2 = m.captured(4).toDouble();
        QString text = m.captured(5);
        // Exactly these four entities are turned back into their characters.
        text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
        // The box stays in PDF points measured from the page's top-left corner, as the bbox output
        // gives it.
        words.push_back({text, QRectF(QPointF(x1, y1), QPointF(x2, y2))});
    }
    return words;
}

QImage PdfPageImage(const QString& pdf, int page, int dpi)
{
    // The temporary folder and the PNG in it are deleted when dir goes out of scope. The QImage is
    // loaded before that happens. -singlefile makes pdftoppm write prefix.png with no page-number
    // suffix.
    QTemporaryDir dir;
    const QString prefix = dir.path() + "/page";
    QProcess p;
    p.start("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page),
                         "-singlefile", pdf, prefix});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(prefix + ".png");
}

void SaveShot(const QImage& image, const QString& name)
{
    // An unset or empty variable turns saving off.
    const QString dir = qEnvironmentVariable("MIXDESIGN_SHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    image.save(QDir(dir).filePath(name));
}

void SavePdfPageShot(const QString& pdf, int page, const QString& name)
{
    // The variable is also checked here, so the pdftoppm render is skipped entirely when nothing
    // would be saved.
    if (qEnvironmentVariable("MIXDESIGN_SHOT_DIR").isEmpty())
        return;
    SaveShot(PdfPageImage(pdf, page, 100), name);
}
