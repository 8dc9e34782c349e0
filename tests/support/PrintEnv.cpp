#include "tests/support/PrintEnv.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/Printer.h"

namespace {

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
    printer.Abort();
    printer.SetPrinterSource(nullptr);
    printer.SetFileNameAsker(nullptr);
    printer.OutputFileName.clear();
    printer.Title.clear();
    printer.Orientation = TPrinterOrientation::poPortrait;
}

}  // namespace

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
    if (first > 0)
        args << "-f" << QString::number(first);
    if (last > 0)
        args << "-l" << QString::number(last);
    args << "-enc" << "UTF-8" << pdf << "-";
    return Run("pdftotext", args);
}

std::vector<PdfWord> PdfWords(const QString& pdf, int page)
{
    std::vector<PdfWord> words;
    const QString out = Run("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page),
                                          "-enc", "UTF-8", pdf, "-"});
    static const QRegularExpression re(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
    auto it = re.globalMatch(out);
    while (it.hasNext()) {
        const auto m = it.next();
        const double x1 = m.captured(1).toDouble(), y1 = m.captured(2).toDouble();
        const double x2 = m.captured(3).toDouble(), y2 = m.captured(4).toDouble();
        QString text = m.captured(5);
        text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
        words.push_back({text, QRectF(QPointF(x1, y1), QPointF(x2, y2))});
    }
    return words;
}

QImage PdfPageImage(const QString& pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.path() + "/page";
    QProcess p;
    p.start("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", QString::number(page), "-l",
                         QString::number(page), "-singlefile", pdf, prefix});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(prefix + ".png");
}

void SaveShot(const QImage& image, const QString& name)
{
    const QString dir = qEnvironmentVariable("MIXDESIGN_SHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    image.save(QDir(dir).filePath(name));
}
