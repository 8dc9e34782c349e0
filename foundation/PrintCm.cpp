#include "foundation/PrintCm.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/Conv.h"
#include "foundation/PageRecorder.h"
#include "foundation/StyleLine.h"
#include "foundation/TextBreaks.h"
#include "platform/Cp932.h"
#include "platform/Printer.h"

float PrintOriginXCm = 0;
float PrintOriginYCm = 0;
int32_t PrintDpiX = 600;
int32_t PrintDpiY = 600;
int32_t PageOriginXPx = 0;
int32_t PageOriginYPx = 0;

namespace {

const QString kLineBreak = QStringLiteral("\\\\");
// How far a line narrowed to its box stands from the box's edges, which are
// mostly a table's lines.
constexpr double kNarrowedInsetCm = 0.05;

// Where each character of a text begins, a surrogate pair kept whole, and
// where the text ends: character k is text.mid(at[k], at[k + 1] - at[k]).
std::vector<qsizetype> CharacterStarts(const QString& text)
{
    std::vector<qsizetype> at;
    at.reserve(size_t(text.size()) + 1);
    for (qsizetype i = 0; i < text.size();) {
        at.push_back(i);
        i += (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    }
    at.push_back(text.size());
    return at;
}

// The number of characters before a text is wider than `width` pixels, at
// least one: the first k whose beginning of k characters is at least `width`
// wide, or all n. A longer beginning is never narrower than a shorter one,
// so the search halves the range instead of measuring every beginning.
int CharactersBeforeWidth(TCanvas& canvas, const QString& text, const std::vector<qsizetype>& at, int width)
{
    const int n = int(at.size()) - 1;
    int lo = 1, hi = n;  // the answer lies in lo..hi
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (canvas.TextWidth(text.left(at[size_t(mid)])) < width)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Where a line too wide for `width` pixels breaks (the index its second part
// starts at), or -1 where the text has no place for a break that fits. The
// upper line takes the longest beginning that fits and ends at the best kind
// of place that still fills half the line: a blank, bracket or punctuation
// before a change of kind of character, and either before a break inside a
// word.
qsizetype WrapPoint(TCanvas& canvas, const QString& text, int width)
{
    qsizetype best = -1;
    int bestWidth = 0;
    for (int strength = TextBreak::Strong; strength >= TextBreak::Inside; --strength) {
        for (const TextBreak& b : TextBreaks(text)) {
            if (b.strength < strength)
                continue;
            const int w = canvas.TextWidth(text.left(b.at).trimmed());
            if (w > width)
                break;
            if (w >= bestWidth && (best < 0 || b.at > best)) {
                best = b.at;
                bestWidth = w;
            }
        }
        if (best >= 0 && 2 * bestWidth >= width)
            return best;
    }
    return best;
}

// Keeps the canvas's font size, brush and pen as they were whatever a
// routine does to them on the way.
class CanvasStateGuard {
public:
    explicit CanvasStateGuard(TCanvas& canvas)
        : canvas_(canvas), height_(canvas.Font.Height), brush_(canvas.Brush.Style), pen_(canvas.Pen)
    {}
    ~CanvasStateGuard()
    {
        canvas_.Font.Height = height_;
        canvas_.Brush.Style = brush_;
        canvas_.Pen = pen_;
    }

private:
    TCanvas& canvas_;
    int height_;
    TBrushStyle brush_;
    TPen pen_;
};

void SetScaledSize(TCanvas& canvas, double factor)
{
    canvas.Font.SetSize(TruncToInt(canvas.Font.Size() * factor));
}

// Top of a text cell that centres the characters in a box of H pixels.
int CentredTop(TCanvas& canvas, int boxTop, int h)
{
    return boxTop + TruncToInt((h - std::abs(canvas.Font.Height)) / 2.0);
}

// The lines of a text wrapped into the two halves of a box print over each
// other when a half is shorter than the font: the size, in points, both
// halves then take (the largest whose characters fit a half), or 0 when the
// canvas's size already fits. It stops at 1; below the smallest fitted size
// the caller keeps the line whole instead.
int HalfBoxFontSize(TCanvas& canvas, double y1, double mid, double y2)
{
    const int half = std::min(std::abs(TruncToInt((mid - y1) * PrintDpiY / 2.54)),
                              std::abs(TruncToInt((y2 - mid) * PrintDpiY / 2.54)));
    if (std::abs(canvas.Font.Height) <= half)
        return 0;
    const int saved = canvas.Font.Height;
    int size = canvas.Font.Size();
    while (size > 1 && std::abs(canvas.Font.Height) > half)
        canvas.Font.SetSize(--size);
    canvas.Font.Height = saved;
    return size;
}

void DrawSingleLine(TCanvas& canvas, const QString& text, int align, double x1, double y1, double x2, double y2,
                    bool vertical, double scale)
{
    const int savedHeight = canvas.Font.Height;
    const TBrushStyle savedBrush = canvas.Brush.Style;
    SetScaledSize(canvas, scale);
    const int w = TruncToInt((x2 - x1) * PrintDpiX / 2.54);
    const int h = TruncToInt((y2 - y1) * PrintDpiY / 2.54);
    const int left = CmToPixelX(x1);
    const int top = CmToPixelY(y1);
    canvas.Brush.Style = bsClear;
    auto restore = [&] {
        canvas.Font.Height = savedHeight;
        canvas.Brush.Style = savedBrush;
    };

    const std::vector<qsizetype> at = CharacterStarts(text);
    const int n = int(at.size()) - 1;
    auto character = [&](int k) { return text.mid(at[size_t(k)], at[size_t(k) + 1] - at[size_t(k)]); };
    if (!vertical) {
        int textWidth = canvas.TextWidth(text);
        bool narrowed = false;
        if (textWidth > w && n > 1) {
            // Too wide: a beginning that fits goes in the upper half, broken
            // where a reader expects a line to end, the rest in the lower
            // half. At least one character moves up each time, so the halves
            // always get shorter.
            QString first, second;
            if (const qsizetype wrap = WrapPoint(canvas, text, w); wrap > 0) {
                first = text.left(wrap).trimmed();
                second = text.mid(wrap).trimmed();
            } else {
                // No place to break fits (a long figure or Latin word): the
                // longest beginning narrower than the box, less a character.
                const int taken = CharactersBeforeWidth(canvas, text, at, w);
                const int firstCount = std::max(1, taken - 1);
                first = text.left(at[size_t(firstCount)]);
                second = text.mid(at[size_t(firstCount)]);
            }
            const double mid = (y1 + y2) / 2;
            const int halfSize = HalfBoxFontSize(canvas, y1, mid, y2);
            if (halfSize == 0 || halfSize >= std::min(kSmallestFittedPoints, canvas.Font.Size())) {
                restore();
                if (halfSize > 0)
                    canvas.Font.SetSize(halfSize);
                const double halfScale = halfSize > 0 ? 1.0 : scale;
                DrawTextInBox(canvas, first, align, x1, y1, x2, mid, false, halfScale);
                DrawTextInBox(canvas, second, align, x1, mid, x2, y2, false, halfScale);
                canvas.Font.Height = savedHeight;
                return;
            }
            // Halves that short could not be read: the line stays whole, as
            // large as the box's width allows down to the smallest size, and
            // what is still too wide is narrowed to the box, clear of its edges.
            canvas.Font.SetSize(FitFontSize(canvas, text, w * 2.54 / PrintDpiX));
            textWidth = canvas.TextWidth(text);
            narrowed = textWidth > w;
        }
        const int y = CentredTop(canvas, top, h);
        if (narrowed) {
            const int inset = std::min(w / 10, TruncToInt(kNarrowedInsetCm * PrintDpiX / 2.54));
            canvas.TextOutTransformed(left + inset, y, text,
                                      std::max(1, TruncToInt(100.0 * (w - 2 * inset) / textWidth)), 0);
        } else if (align == 3 && n > 1) {
            const double gap = double(w - textWidth) / (n - 1);
            double x = left;
            for (int k = 0; k < n; ++k) {
                const QString c = character(k);
                canvas.TextOut(TruncToInt(x), y, c);
                x += canvas.TextWidth(c) + gap;
            }
        } else {
            // A text set against an edge of its box keeps clear of the rule
            // there, as far as the box has room.
            const int inset = std::clamp(w - textWidth, 0, TruncToInt(kCellTextInsetCm * PrintDpiX / 2.54));
            int x = left + inset;
            if (align == 1 || align == 3)
                x = left + (w - textWidth) / 2;
            else if (align == 2)
                x = left + w - textWidth - inset;
            canvas.TextOut(x, y, text);
        }
    } else {
        QStringList shown;
        int total = 0;
        for (int k = 0; k < n; ++k) {
            const QString c = character(k);
            // A long-vowel mark stands upright in vertical writing.
            shown << (c == QStringLiteral("ー") ? QStringLiteral("｜") : c);
            total += canvas.TextHeight(shown.back());
        }
        double y = top;
        double extra = 0;
        if (align == 1 || (align == 3 && n == 1))
            y += (h - total) / 2;
        else if (align == 2)
            y += h - total;
        else if (align == 3 && total < h)
            extra = double(h - total) / (n - 1);
        for (const QString& c : shown) {
            canvas.TextOut(left + (w - canvas.TextWidth(c)) / 2, TruncToInt(y), c);
            y += canvas.TextHeight(c) + extra;
        }
    }
    restore();
}

// Dashed lines drawn piece by piece continue their pattern where the last
// piece ended, so one styled line is kept between calls.
struct StyledLineState {
    TStyleLine line;
    const TCanvas* canvas = nullptr;
    QPoint end;
    int style = -1;
    int width = 0;
};

StyledLineState& LastStyledLine()
{
    static StyledLineState state;
    return state;
}

int StyleOfPen(TPenStyle style)
{
    switch (style) {
    case psSolid: return 1;
    case psDot: return 2;
    case psDashDot: return 4;
    default: return 0;  // the line's own pattern of 20-pixel dashes
    }
}

}  // namespace

void RefreshPrintMetrics()
{
    const PrinterMetrics m = Printer().Metrics();
    if (m.LogPixelsX <= 0 || m.LogPixelsY <= 0)
        throw EPrevError();
    PrintDpiX = m.LogPixelsX;
    PrintDpiY = m.LogPixelsY;
    // Summed in double and saturated: a shift far out of range pins the
    // origin instead of wrapping it round to the other side of the page.
    PageOriginXPx = TruncToInt(double(m.PhysicalOffsetX) + TruncToInt(PrintDpiX * double(PrintOriginXCm) / 2.54));
    PageOriginYPx = TruncToInt(double(m.PhysicalOffsetY) + TruncToInt(PrintDpiY * double(PrintOriginYCm) / 2.54));
}

int CmToPixelX(double x)
{
    RefreshPrintMetrics();
    return TruncToInt(PrintDpiX * x / 2.54 - PageOriginXPx);
}

int CmToPixelY(double y)
{
    RefreshPrintMetrics();
    return TruncToInt(PrintDpiY * y / 2.54 - PageOriginYPx);
}

void RectCmToPixels(TCanvas&, QRect& rect, double x1, double y1, double x2, double y2, double)
{
    rect = RectLTRB(CmToPixelX(x1), CmToPixelY(y1), CmToPixelX(x2), CmToPixelY(y2));
}

int CountBackslashLines(const QString& text)
{
    return int(text.count(kLineBreak)) + 1;
}

void DrawTextInBox(TCanvas& canvas, const QString& text, int align, double x1, double y1, double x2, double y2,
                   bool vertical, double scale)
{
    RefreshPrintMetrics();
    if (align == 5) {
        // A number with its decimals small and raised: "12" low at the left,
        // ".34" high at the right.
        const qsizetype dot = text.indexOf('.');
        const double mid = (y1 + y2) / 2;
        if (dot > 0)
            DrawTextInBox(canvas, text.left(dot), 0, x1 + 0.01, mid, x2, y2, vertical, scale);
        const int saved = canvas.Font.Height;
        canvas.Font.SetSize(TruncToInt(canvas.Font.Size() * 0.8 * scale));
        DrawTextInBox(canvas, dot >= 0 ? text.mid(dot) : text, 2, x1, y1, x2, mid, vertical, 1.0);
        canvas.Font.Height = saved;
        return;
    }
    if (align == 4) {
        if (vertical) {
            const double inset = (y2 - y1) / 10;
            DrawTextInBox(canvas, text, 3, x1, y1 + inset, x2, y2 - inset, vertical, scale);
        } else {
            const double inset = (x2 - x1) / 10;
            DrawTextInBox(canvas, text, 3, x1 + inset, y1, x2 - inset, y2, vertical, scale);
        }
        return;
    }
    const int lines = CountBackslashLines(text);
    if (lines >= 2) {
        for (int i = 1; i <= lines; ++i) {
            const QString line = SplitField(text, kLineBreak, i);
            if (vertical) {
                const double band = (x2 - x1) / lines;
                DrawTextInBox(canvas, line, align, x1 + band * (i - 1), y1, x1 + band * i, y2, vertical, scale);
            } else {
                const double band = (y2 - y1) / lines;
                DrawTextInBox(canvas, line, align, x1, y1 + band * (i - 1), x2, y1 + band * i, vertical, scale);
            }
        }
        return;
    }
    if (text.contains(QStringLiteral("m3")) || text.contains(QStringLiteral("m2"))) {
        DrawUnitText(canvas, text, x1, y1, x2, y2);
        return;
    }
    DrawSingleLine(canvas, text, align, x1, y1, x2, y2, vertical, scale);
}

void DrawUnitText(TCanvas& canvas, const QString& text, double x1, double y1, double x2, double y2)
{
    RefreshPrintMetrics();
    qsizetype at = text.indexOf(QStringLiteral("m3"));
    if (at < 0)
        at = text.indexOf(QStringLiteral("m2"));
    if (at < 0) {
        DrawSingleLine(canvas, text, 0, x1, y1, x2, y2, false, 1.0);
        return;
    }
    CanvasStateGuard guard(canvas);
    canvas.Brush.Style = bsClear;
    const int h = TruncToInt((y2 - y1) * PrintDpiY / 2.54);
    const int y = CentredTop(canvas, CmToPixelY(y1), h);
    double x = x1;
    auto piece = [&](const QString& s) {
        canvas.TextOut(CmToPixelX(x), y, s);
        x += TextWidthCm(canvas, s);
    };
    piece(text.left(at) + QStringLiteral("m"));
    // The digit sits small with its top at the top of the "m".
    const int saved = canvas.Font.Height;
    canvas.Font.SetSize(TruncToInt(canvas.Font.Size() * 0.8));
    piece(text.mid(at + 1, 1));
    canvas.Font.Height = saved;
    piece(text.mid(at + 2));
}

void FillRectCm(TCanvas& canvas, double x1, double y1, double x2, double y2, double scale)
{
    QRect r;
    RectCmToPixels(canvas, r, x1, y1, x2, y2, scale);
    canvas.FillRect(r.normalized());
}

void DrawFrameCm(TCanvas& canvas, double x1, double y1, double x2, double y2, double scale)
{
    RefreshPrintMetrics();
    const int savedWidth = canvas.Pen.Width;
    canvas.Pen.Width = TruncToInt(savedWidth * scale);
    const int l = CmToPixelX(x1), t = CmToPixelY(y1), r = CmToPixelX(x2), b = CmToPixelY(y2);
    canvas.MoveTo(l, t);
    canvas.LineTo(r, t);
    canvas.MoveTo(r, t);
    canvas.LineTo(r, b);
    canvas.MoveTo(l, b);
    canvas.LineTo(r, b);
    canvas.MoveTo(l, t);
    canvas.LineTo(l, b);
    canvas.Pen.Width = savedWidth;
}

void DrawFilledTextBox(TCanvas& canvas, const QString& text, int align, double x1, double y1, double x2, double y2,
                       bool vertical, double scale)
{
    FillRectCm(canvas, x1, y1, x2, y2, scale);
    DrawFrameCm(canvas, x1, y1, x2, y2, scale);
    DrawTextInBox(canvas, text, align, x1, y1, x2, y2, vertical, scale);
}

void DrawStyledLineCm(TCanvas& canvas, double x1, double y1, double x2, double y2, double scale)
{
    RefreshPrintMetrics();
    const QPoint from(CmToPixelX(x1), CmToPixelY(y1));
    const QPoint to(CmToPixelX(x2), CmToPixelY(y2));
    const int width = std::max(1, TruncToInt(canvas.Pen.Width * scale));
    const int style = StyleOfPen(canvas.Pen.Style);

    const TPen saved = canvas.Pen;
    StyledLineState& last = LastStyledLine();
    const bool continues = last.canvas == &canvas && last.end == from && last.style == style && last.width == width;
    if (!continues) {
        last.line = TStyleLine();
        last.line.Canvas = &canvas;
        last.line.SetWidth(width);
        if (style != 0)
            last.line.SetStyle(style);
        last.line.MoveTo(from.x(), from.y());
    } else {
        canvas.MoveTo(from.x(), from.y());
    }
    // The pieces of the pattern are plain lines of the line's width.
    canvas.Pen.Style = psSolid;
    canvas.Pen.Width = width;
    last.line.LineTo(to.x(), to.y());
    last.canvas = &canvas;
    last.end = to;
    last.style = style;
    last.width = width;
    canvas.Pen = saved;
}

void DrawCircleCm(TCanvas& canvas, double x, double y, double r, double)
{
    RefreshPrintMetrics();
    canvas.Ellipse(CmToPixelX(x - r), CmToPixelY(y - r), CmToPixelX(x + r), CmToPixelY(y + r));
}

void DrawDashedLineCm(TCanvas& canvas, int pattern, double x1, double y1, double x2, double y2, double scale)
{
    const unsigned mask = pattern == 0 ? 85u : pattern == 1 ? 235u : 255u;
    // Steps run from left to right whichever end the caller gave first.
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const double length = std::hypot(x2 - x1, y2 - y1);
    if (length <= 0)
        return;
    const double step = 0.1;  // one millimetre along the line
    const double dx = (x2 - x1) / length * step;
    const double dy = (y2 - y1) / length * step;
    const int steps = std::max(1, int(std::ceil(length / step - 1e-9)));
    for (int k = 0; k < steps; ++k) {
        if (!(mask & (1u << (k % 8))))
            continue;
        const double sx = x1 + dx * k, sy = y1 + dy * k;
        const bool last = k == steps - 1;
        DrawStyledLineCm(canvas, sx, sy, last ? x2 : x1 + dx * (k + 1), last ? y2 : y1 + dy * (k + 1), scale);
    }
}

void DrawTextCondensed(TCanvas& canvas, double angle, int widthPercent, double x, double y, const QString& text)
{
    RefreshPrintMetrics();
    canvas.TextOutTransformed(CmToPixelX(x), CmToPixelY(y), text, widthPercent, angle);
}

void DrawTextFitted(TCanvas& canvas, const QString& text, int align, double x1, double y1, double x2, double y2,
                    bool vertical, double scale)
{
    const double w = TextWidthCm(canvas, text);
    const bool inset = align == 1 || align == 4;
    const double margin = inset ? (x2 - x1) / 10 : 0;
    const double space = x2 - x1 - 2 * margin;
    auto round4 = [](double v) { return std::round(v * 10000) / 10000; };
    if (round4(w) <= round4(space) || w <= 0) {
        DrawTextInBox(canvas, text, align, x1, y1, x2, y2, vertical, scale);
        return;
    }
    // Never wider than the space: squeezed instead of broken into lines.
    const int percent = std::max(1, TruncToInt(space / w * 100));
    DrawTextCondensed(canvas, 0, percent, x1 + margin, y1 + (y2 - y1 - TextHeightCm(canvas, text)) / 2, text);
}

qsizetype WrapPointCm(TCanvas& canvas, const QString& text, double widthCm)
{
    RefreshPrintMetrics();
    return WrapPoint(canvas, text, TruncToInt(widthCm * PrintDpiX / 2.54));
}

float TextWidthCm(TCanvas& canvas, const QString& text, double)
{
    RefreshPrintMetrics();
    return float(canvas.TextWidth(text) * 2.54 / PrintDpiX);
}

float TextHeightCm(TCanvas& canvas, const QString& text, double)
{
    RefreshPrintMetrics();
    return float(canvas.TextHeight(text) * 2.54 / PrintDpiX);
}

float MaxLineWidthMm(TCanvas& canvas, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(kLineBreak))
        widest = std::max(widest, canvas.TextWidth(line));
    return float(widest * 25.4 / (PrintDpiX > 0 ? PrintDpiX : 600));
}

double ScaledMaxLineWidthCm(TCanvas& canvas, const QString& text, double factor)
{
    SetScaledSize(canvas, factor);
    return MaxLineWidthMm(canvas, text) / 10.0;
}

int FitFontSize(TCanvas& canvas, const QString& text, double widthCm)
{
    RefreshPrintMetrics();
    const double limit = PrintDpiX * widthCm / 2.54;
    const int start = canvas.Font.Size();
    if (canvas.TextWidth(text) <= limit || start <= kSmallestFittedPoints)
        return start;
    // Lowered a point at a time, the size would stop at the largest size
    // below the start at which the text fits, or at the smallest. A text is
    // never narrower at a larger size, so that size is found from a guess in
    // proportion to the width, stepping from it, not from the start.
    const int saved = canvas.Font.Height;
    auto fits = [&](int size) {
        canvas.Font.SetSize(size);
        return canvas.TextWidth(text) <= limit;
    };
    const int guess = TruncToInt(start * limit / std::max(1, canvas.TextWidth(text)));
    int size = std::clamp(guess, kSmallestFittedPoints, start - 1);
    if (fits(size)) {
        while (size + 1 < start && fits(size + 1))
            ++size;
    } else {
        while (size > kSmallestFittedPoints && !fits(size - 1))
            --size;
        size = std::max(kSmallestFittedPoints, size - 1);
    }
    canvas.Font.Height = saved;
    return size;
}

QString PrinterPortName(int index)
{
    // The print system addresses a printer by its queue name: that is its port.
    const QStringList printers = Printer().Printers();
    return index >= 0 && index < printers.size() ? printers[index] : QString();
}

// ---- full width ----

bool IsShiftJisLeadByte(unsigned char c)
{
    return Cp932::IsLeadByte(c);
}

uint16_t JisToShiftJis(uint16_t jis)
{
    const unsigned j1 = jis >> 8;
    const unsigned j2 = jis & 0xFF;
    const unsigned s1 = ((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0);
    const unsigned s2 = (j1 & 1) ? j2 + (j2 < 0x60 ? 0x1F : 0x20) : j2 + 0x7E;
    return uint16_t((s1 << 8) | s2);
}

QByteArray CodeToText(uint16_t code)
{
    QByteArray b;
    b.append(char(code >> 8));
    b.append(char(code & 0xFF));
    return b;
}

uint16_t FullWidthSymbolCode(unsigned char c)
{
    static const struct {
        unsigned char half;
        uint16_t full;
    } kSymbols[] = {
        {0x20, 0x8140}, {0x21, 0x8149}, {0x22, 0x8168}, {0x23, 0x8194}, {0x24, 0x8190}, {0x25, 0x8193}, {0x26, 0x8195},
        {0x27, 0x8166}, {0x28, 0x8169}, {0x29, 0x816A}, {0x3D, 0x8181}, {0x60, 0x8165}, {0x7C, 0x8162}, {0x2D, 0x817C},
        {0x5E, 0x814F}, {0x5C, 0x818F}, {0x7E, 0x8150}, {0x7B, 0x816F}, {0x40, 0x8197}, {0x5B, 0x816D}, {0x2B, 0x817B},
        {0x2A, 0x8196}, {0x7D, 0x8170}, {0x3B, 0x8147}, {0x3A, 0x8146}, {0x5D, 0x816E}, {0x3C, 0x8183}, {0x3E, 0x8184},
        {0x3F, 0x8148}, {0x5F, 0x8151}, {0xA4, 0x8141}, {0xA1, 0x8142}, {0xA5, 0x8145}, {0x2C, 0x8143}, {0x2E, 0x8144},
        {0x2F, 0x815E}, {0xB0, 0x815B}, {0xA2, 0x8175}, {0xA3, 0x8176},
    };
    for (const auto& s : kSymbols)
        if (s.half == c)
            return s.full;
    return 0;
}

namespace {

// JIS X 0208 katakana (row 0x25) of half-width katakana 0xA6..0xDD (0xB0 is
// the long-vowel mark, a symbol); 0 where there is none.
uint16_t KatakanaJis(unsigned char c)
{
    static const unsigned char kA6[] = {0x72, 0x21, 0x23, 0x25, 0x27, 0x29, 0x63, 0x65, 0x67, 0x43};
    static const unsigned char kB1[] = {
        0x22, 0x24, 0x26, 0x28, 0x2A, 0x2B, 0x2D, 0x2F, 0x31, 0x33, 0x35, 0x37, 0x39, 0x3B, 0x3D,
        0x3F, 0x41, 0x44, 0x46, 0x48, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x52, 0x55, 0x58, 0x5B,
        0x5E, 0x5F, 0x60, 0x61, 0x62, 0x64, 0x66, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6F, 0x73,
    };
    if (c >= 0xA6 && c <= 0xAF)
        return uint16_t(0x2500 | kA6[c - 0xA6]);
    if (c >= 0xB1 && c <= 0xDD)
        return uint16_t(0x2500 | kB1[c - 0xB1]);
    return 0;
}

bool TakesVoicedMark(unsigned char c)
{
    return (c >= 0xB6 && c <= 0xC4) || (c >= 0xCA && c <= 0xCE);  // the カ, サ, タ and ハ rows
}

bool TakesSemiVoicedMark(unsigned char c)
{
    return c >= 0xCA && c <= 0xCE;  // the ハ row
}

// The single Shift-JIS byte of a character; -1 for a double-byte character
// or one that has no Shift-JIS form (both are kept as they are).
int SingleByte(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x80)
        return u;
    if (u >= 0xFF61 && u <= 0xFF9F)
        return u - 0xFF61 + 0xA1;
    return -1;
}

QString FullWidthChar(uint16_t sjis)
{
    return Cp932::Decode(CodeToText(sjis));
}

}  // namespace

QString ToFullWidth(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const int b = SingleByte(s[i]);
        if (b < 0) {
            out += s[i];
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(b);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            out += FullWidthChar(JisToShiftJis(uint16_t(0x2300 + c)));
            continue;
        }
        if (const uint16_t kana = KatakanaJis(c)) {
            const int next = i + 1 < s.size() ? SingleByte(s[i + 1]) : -1;
            if (next == 0xDE && TakesVoicedMark(c)) {
                out += FullWidthChar(JisToShiftJis(uint16_t(kana + 1)));
                ++i;
            } else if (next == 0xDF && TakesSemiVoicedMark(c)) {
                out += FullWidthChar(JisToShiftJis(uint16_t(kana + 2)));
                ++i;
            } else {
                out += FullWidthChar(JisToShiftJis(kana));
                if (next == 0xDE || next == 0xDF) {
                    out += FullWidthChar(JisToShiftJis(next == 0xDE ? 0x212B : 0x212C));
                    ++i;
                }
            }
            continue;
        }
        if (const uint16_t symbol = FullWidthSymbolCode(c)) {
            out += FullWidthChar(symbol);
            continue;
        }
        out += s[i];
    }
    return out;
}
