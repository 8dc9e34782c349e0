#pragma once
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class QPainter;
class QPaintDevice;
struct MeasuredFont;

// A drawing surface with the pen, brush and font semantics the drawing code of
// the program was written against: integer device pixels, a pen position,
// texts placed by the top-left of their cell, fonts sized in points at the
// surface's own resolution. It draws through a QPainter on any paint device:
// a window's picture, a recorded page, a printer or a PDF.

// Colours as the program stores them in its settings: 0x00BBGGRR.
using TColor = int32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;

QColor ColorFromTColor(TColor color);
TColor ColorToTColor(const QColor& color);

// A rectangle given by its edges, right and bottom exclusive, as the drawing
// code computes them.
inline QRect RectLTRB(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
enum TFontStyle : unsigned { fsBold = 1u, fsItalic = 2u, fsUnderline = 4u, fsStrikeOut = 8u };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;  // device pixels; 0 or less draws one pixel wide
    TPenStyle Style = psSolid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// Delphi-style font: Height in device pixels (negative: the character height,
// positive: the cell height), Size in points at PixelsPerInch.
class TFont {
public:
    QString Name = QString::fromUtf8("ＭＳ Ｐゴシック");
    TColor Color = clBlack;
    unsigned Style = 0;  // TFontStyle bits
    int Height = -12;
    int PixelsPerInch = 96;

    int Size() const;
    void SetSize(int points);
    // The Qt font in pixels, with the stored face names mapped to installed fonts.
    QFont ToQFont() const;
};

// Maps the face names the program stores ("ＭＳ ゴシック", "ＭＳ 明朝" …) to the
// installed IPA fonts. Called by every canvas; safe to call again.
void InstallFontSubstitutions();
// The face names that substitution serves, as the program stores them.
QStringList StoredFaceNames();

// Windows' MulDiv: a x b / c rounded half away from zero; -1 when c is 0 or
// the result does not fit.
int MulDiv(int a, int b, int c);

// Pixels per inch of the screen, the unit behind "screen pixels" of the
// preview's zoom (96 when there is no screen).
int ScreenPixelsPerInch();

// A device that keeps the texts drawn on it rather than painting them (a
// recorded page): the canvas hands a text over as it stands, and it is laid
// out once, where it is finally painted. False: the device cannot keep this
// text, and the painter draws it.
class TextKeepingDevice {
public:
    virtual bool KeepText(QPainter& painter, const QPointF& baseline, const QString& text, const QFont& font) = 0;

protected:
    ~TextKeepingDevice() = default;
};

class TCanvas {
public:
    // Draws on the device in its own pixels; the resolution is the device's.
    explicit TCanvas(QPaintDevice* device);
    // Draws on the device in units of dpiX x dpiY per inch, whatever the
    // device's own resolution (a page recorded in printer pixels).
    TCanvas(QPaintDevice* device, int dpiX, int dpiY);
    // Draws through a painter someone else opened (a widget's paint event).
    TCanvas(QPainter* painter, int dpiX, int dpiY);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    QPoint PenPos;

    // LOGPIXELSX / LOGPIXELSY of the surface.
    int PixelsPerInchX() const { return dpiX_; }
    int PixelsPerInchY() const { return dpiY_; }
    bool IsActive() const;

    void MoveTo(int x, int y);
    // A line from the pen position; the end point itself is not drawn.
    void LineTo(int x, int y);
    // Outline with the pen, inside with the brush; covers x1..x2-1, y1..y2-1.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const QRect& r) { Rectangle(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }
    void Ellipse(int x1, int y1, int x2, int y2);
    void Polygon(const QPolygon& points);
    void Polyline(const QPolygon& points);
    // Fills with the brush only, right and bottom edges excluded.
    void FillRect(const QRect& r);
    // The text with its cell's top-left at (x, y); the cell is filled with the
    // brush colour unless the brush is clear. Moves the pen position past it.
    void TextOut(int x, int y, const QString& text);
    // The text with its cell's top-left at (x, y), its characters at
    // widthPercent of their width and the whole turned by angle degrees
    // counter-clockwise about that corner; the background stays as it is.
    void TextOutTransformed(int x, int y, const QString& text, int widthPercent, double angle);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    QSize TextExtent(const QString& text) const;

    // For drawing the canvas has no call for (replaying a recorded page).
    QPainter* Painter() const { return painter_; }
    // Ends painting on an owned painter (the page is complete).
    void End();

private:
    void ApplyPen();
    void ApplyBrush();
    void Init(QPaintDevice* device, int dpiX, int dpiY);
    // The font as it stands now, with its metrics, from the fonts of the run.
    MeasuredFont& Measured() const;

    std::unique_ptr<QPainter> owned_;
    QPainter* painter_ = nullptr;
    int dpiX_ = 96;
    int dpiY_ = 96;
    mutable std::shared_ptr<MeasuredFont> measured_;
};
