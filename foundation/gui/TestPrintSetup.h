#pragma once
#include <QString>
#include <functional>

#include "platform/Printer.h"

class TFormPreview;
class TFormPrintSet;

// What the printouts of the aggregate tests share around the print-settings
// dialog and the preview window.

// With the setting hin_fitprn "true" the sheet is printed at fixed offsets:
// 20 mm to the right and 10 mm down, which the user cannot change.
void FixTestPrintOffsets(TFormPrintSet& printSet);

// Page set-up of one printout from the dialog: the chosen printer (the first
// when none is chosen) and font, the orientation, the margins in mm, zoom
// 60 % and the job's title.
void SetUpTestPreview(TFormPreview& preview, const TFormPrintSet& printSet, const QString& title,
                      TPrinterOrientation orientation, int marginLeftMm, int marginTopMm);

// The print-settings dialog shown again after each preview, print or PDF
// output (`draw` takes whether to print) until it is closed otherwise.
void RunTestPrintSettings(TFormPrintSet& printSet, const std::function<void(bool print)>& draw,
                          const std::function<void()>& pdf);

// After the document is ended: the page box shows the page and its up-down
// goes as far as the page count.
void ShowTestPreviewPages(TFormPreview& preview);

// The printer the PDF output goes to (TPrinter::PdfPrinterIndex). -1 after
// the message
// "Acrobat Distiller または Adobe PDF が見つかりません" when there is none.
int FindPdfPrinter();
