#pragma once
#include <QByteArray>
#include <QRect>
#include <QString>
#include <cstdint>

#include "platform/Canvas.h"

// Drawing in centimetres on a page canvas whose pixels are printer pixels.
// Report pages are laid out in cm from the edges of an A4 sheet; every routine
// here turns those centimetres into pixels of the current printer, taking the
// printable area's offset on the sheet and the report's own origin shift into
// account. Most routines take a Scale: a factor for the font size or the pen.

// Origin shift in cm set by the report code before it draws (minus the user's
// offset, for example); positive values move the drawing left and up.
extern float PrintOriginXCm;
extern float PrintOriginYCm;
// LOGPIXELSX / LOGPIXELSY of the current printer.
extern int32_t PrintDpiX;
extern int32_t PrintDpiY;
// The origin in printer pixels: the printable area's offset plus the shift.
extern int32_t PageOriginXPx;
extern int32_t PageOriginYPx;

// Reads the current printer's resolution and printable-area offset and
// recomputes the pixel origin. Every routine below calls it first.
void RefreshPrintMetrics();

// ---- conversions ----
int CmToPixelX(double x);
int CmToPixelY(double y);
void RectCmToPixels(TCanvas& canvas, QRect& rect, double x1, double y1, double x2, double y2, double scale = 1.0);

// ---- drawing ----
// The air a text set against an edge of its box (left or right aligned)
// keeps from it where the box has room: the box's edges are mostly rules.
inline constexpr double kCellTextInsetCm = 0.02;
// Alignments of DrawTextInBox: 0 left, 1 centred, 2 right, 3 spread over the
// box, 4 spread within a tenth of the box's length at each end, 5 a number
// with its decimals small and raised. Two backslashes in a row break a line.
// A line too wide for its box wraps into the box's upper and lower halves,
// broken between words or kinds of character where it can (TextBreaks), at a
// smaller size when a half is shorter than the font; halves too short for
// kSmallestFittedPoints keep the line whole, its characters narrowed to fit.
void DrawTextInBox(TCanvas& canvas, const QString& text, int align, double x1, double y1, double x2, double y2,
                   bool vertical = false, double scale = 1.0);
// One table cell: filled, framed and written.
void DrawFilledTextBox(TCanvas& canvas, const QString& text, int align, double x1, double y1, double x2, double y2,
                       bool vertical = false, double scale = 1.0);
// A line in the canvas pen's style (solid, dotted, dash-dot; other styles as
// plain dashes) at any width. A line that starts where the previous one ended
// continues its dash pattern.
void DrawStyledLineCm(TCanvas& canvas, double x1, double y1, double x2, double y2, double scale = 1.0);
void DrawFrameCm(TCanvas& canvas, double x1, double y1, double x2, double y2, double scale = 1.0);
void FillRectCm(TCanvas& canvas, double x1, double y1, double x2, double y2, double scale = 1.0);
void DrawCircleCm(TCanvas& canvas, double x, double y, double r, double scale = 1.0);
// A line drawn in 1 mm steps, each drawn or skipped by a bit of an 8-bit mask:
// pattern 0 every other millimetre, 1 the mask 235, any other a solid line.
void DrawDashedLineCm(TCanvas& canvas, int pattern, double x1, double y1, double x2, double y2, double scale = 1.0);
// Where a line too wide for widthCm at the canvas's size breaks, as
// DrawTextInBox breaks it: the index its second line starts at, or -1 where
// no place to break leaves a first line that fits.
qsizetype WrapPointCm(TCanvas& canvas, const QString& text, double widthCm);
// DrawTextInBox, but a text too wide for its box is condensed to fit.
void DrawTextFitted(TCanvas& canvas, const QString& text, int align, double x1, double y1, double x2, double y2,
                    bool vertical = false, double scale = 1.0);
// The text with its top-left at (x, y) cm, the characters at widthPercent of
// their width, turned by angle degrees counter-clockwise, background clear.
void DrawTextCondensed(TCanvas& canvas, double angle, int widthPercent, double x, double y, const QString& text);
// A one-line text with "m3" or "m2" whose digit is set as a superscript.
void DrawUnitText(TCanvas& canvas, const QString& text, double x1, double y1, double x2, double y2);
// Lines in a text (the count of line breaks plus one).
int CountBackslashLines(const QString& text);

// ---- measures ----
float TextWidthCm(TCanvas& canvas, const QString& text, double scale = 1.0);
float TextHeightCm(TCanvas& canvas, const QString& text, double scale = 1.0);
// The widest line of the text in mm, at the resolution of the last refresh.
float MaxLineWidthMm(TCanvas& canvas, const QString& text);
// Sets the font size to Trunc(size x factor) (it stays) and returns the widest
// line in cm.
double ScaledMaxLineWidthCm(TCanvas& canvas, const QString& text, double factor);
// The smallest size a text is shrunk to when it does not fit: smaller print
// cannot be read. A text still too wide is narrowed or wrapped instead.
inline constexpr int kSmallestFittedPoints = 6;
// The largest font size, from the canvas's down to kSmallestFittedPoints, at
// which the text is no wider than widthCm; the canvas keeps its size.
int FitFontSize(TCanvas& canvas, const QString& text, double widthCm);

// ---- other ----
// The port the spooler sends printer index's jobs to (its device name);
// empty when there is no such printer.
QString PrinterPortName(int index);

// The text with its half-width letters, digits, katakana (voiced and
// semi-voiced marks merged) and symbols turned into full-width characters.
QString ToFullWidth(const QString& s);
// A JIS X 0208 code as its Shift-JIS code.
uint16_t JisToShiftJis(uint16_t jis);
// A double-byte Shift-JIS code as its two bytes.
QByteArray CodeToText(uint16_t code);
// The full-width Shift-JIS code of a half-width symbol; 0 for any other byte.
uint16_t FullWidthSymbolCode(unsigned char c);
bool IsShiftJisLeadByte(unsigned char c);
