#pragma once
#include <QString>

class TPageRecorder;

// The one-page sheet of a density and water-absorption test, drawn in
// centimetres from MitudoKyusuiSikenObj on the page being built: the frame
// with headings, row labels and formulas, then the values.
void DrawDensitySheetFrame(TPageRecorder& prevX, const QString& fontName);
void DrawDensitySheetData(TPageRecorder& prevX, const QString& fontName, const QString& projectLine);

// The print job's title: "骨材の比重及び吸水率試験" when the test is printed as
// a specific-gravity test, else "骨材の密度及び吸水率試験".
QString DensitySheetTitle();
