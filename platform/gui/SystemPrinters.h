#pragma once
#include <functional>

class QPrinter;
class QWidget;

// Puts the system's printers, the default one current, before the built-in PDF
// output in the printer list, and lets the user choose the PDF file in a save
// dialog when no file name was given.
void InstallSystemPrinters();

// The printer setup dialog for the printer at that index of Printer(): shows
// its page as set up so far and keeps the orientation and paper chosen for the
// rest of the run. False when the user withdrew (nothing changes) or the index
// is outside the list.
bool ExecPrinterSetup(int index, QWidget* parent);

// What answers the setup dialog: it gets the printer as set up so far, changes
// it and says whether the user accepted. Tests put their own answer here;
// nullptr brings back the system's page-setup dialog.
using PrinterSetupRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;
void SetPrinterSetupRunner(PrinterSetupRunner runner);
