#pragma once

// Puts the system's printers, the default one current, before the built-in PDF
// output in the printer list, and lets the user choose the PDF file in a save
// dialog when no file name was given.
void InstallSystemPrinters();
