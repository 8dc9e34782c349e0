#pragma once
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

#include "tests/support/TestEnv.h"

// A test environment whose printer list is the built-in PDF output alone,
// restored after each test; the PDF files go to the test's data folder.
class PrintTestEnv : public TestEnv {
protected:
    void SetUp() override;
    void TearDown() override;
};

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
// The words of one page with their boxes.
std::vector<PdfWord> PdfWords(const QString& pdf, int page);
// A page rendered at the resolution (pdftoppm); a null image when it fails.
QImage PdfPageImage(const QString& pdf, int page, int dpi);
// Saves an image for a person to look at when MIXDESIGN_SHOT_DIR names a folder.
void SaveShot(const QImage& image, const QString& name);
