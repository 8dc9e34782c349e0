#pragma once
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "platform/Printer.h"
#include "tests/support/TestEnv.h"

// A test environment whose printer list is the built-in PDF output alone,
// restored after each test; the PDF files go to the test's data folder.
class PrintTestEnv : public TestEnv {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Printers of the given names and metrics that never print, followed by the
// PDF output when asked; the first is current. An empty list is no printer.
void UseFakePrinters(const std::vector<std::pair<QString, PrinterMetrics>>& printers, bool withPdf = false);
// An A4 sheet at dpi with its printable area that far in from each edge.
PrinterMetrics FakeMetrics(int dpi, int offsetX = 0, int offsetY = 0);

// What poppler reads back from a PDF the program wrote.
struct PdfWord {
    QString text;
    QRectF box;  // points, from the page's top-left
};
struct PdfInfo {
    int pages = 0;
    QString pageSize;  // pdfinfo's "Page size" line, e.g. "595 x 842 pts (A4)"
};
PdfInfo ReadPdfInfo(const QString& pdf);
// The text of pages first..last (all pages when 0).
QString PdfText(const QString& pdf, int first = 0, int last = 0);
// The text of one page line by line as it stands on the paper.
QString PdfLayoutText(const QString& pdf, int page);
// Which of `headings` are missing from `text` or stand out of order, read
// with every blank removed (spread texts come apart in words).
QStringList MissingInOrder(const QString& text, const QStringList& headings);
// The words of one page with their boxes.
std::vector<PdfWord> PdfWords(const QString& pdf, int page);
// A page rendered at the resolution (pdftoppm); a null image when it fails.
QImage PdfPageImage(const QString& pdf, int page, int dpi);
// Saves an image for a person to look at when MIXDESIGN_SHOT_DIR names a folder.
void SaveShot(const QImage& image, const QString& name);
// Page `page` of a PDF as <MIXDESIGN_SHOT_DIR>/<name> at 100 dpi; rendered
// only when that folder is named.
void SavePdfPageShot(const QString& pdf, int page, const QString& name);
