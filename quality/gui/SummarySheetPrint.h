#pragma once
#include <functional>

class QWidget;
class TFormPrintSet;

// The aggregate test summary sheet of KotuzaiSikenItiranhyoObj, landscape,
// with printer, font and offsets from the print-settings dialog of the print
// in progress: shown in the preview window, or printed without it. `fill`
// runs once the document has begun, before the sheet is drawn.
void PrintSummarySheet(QWidget* parent, const TFormPrintSet& printSet, bool print,
                       const std::function<void()>& fill = {});
