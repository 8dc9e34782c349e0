#pragma once
#include <QRect>

#include "foundation/SieveTable.h"
#include "platform/Canvas.h"

// Draws a grading chart into rect (pixels of the canvas): percent passing 0 to
// 100 against the sieve opening on a log axis, from the listed sieves of
// points. overlay 0 paints the ground, the frame and the axes first; any other
// value draws over the chart already there. The canvas pen style chosen by the
// caller decides how this call's band or curve is drawn: solid fills the band
// in the GraphColor setting and outlines it solid, dotted does the same with a
// dotted outline, dash-dot draws only the upper bounds (or the curve)
// dash-dotted, any other style draws them solid. printerPenWidth is the pen
// width while the toPrinter setting is "TRUE"; fontScale scales the canvas font
// for the call.
void DrawGradingChart(const GradingChartPointArray& points, TCanvas& canvas, const QRect& rect, int overlay,
                      int printerPenWidth, double fontScale);

// One pass over the sieves 1 to 18 with the texts of sieve rows 0 to 17 (a
// band of ranges or a curve; none: the axes only): the array is refilled, the
// pen takes style for the call and is solid again afterwards.
void DrawGradingPass(TCanvas& canvas, const QRect& rect, const std::array<QString, 19>* texts, TPenStyle style,
                     int overlay, int printerPenWidth);

// The band colour: the GraphColor setting as a colour number, yellow when it
// is empty or not a number.
TColor GradingBandColor();
