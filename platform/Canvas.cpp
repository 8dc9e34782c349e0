#include "platform/Canvas.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

QColor ColorFromTColor(TColor color)
{
    const uint32_t v = static_cast<uint32_t>(color);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

TColor ColorToTColor(const QColor& color)
{
    return TColor(color.red() | (color.green() << 8) | (color.blue() << 16));
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;  // as Windows answers a division by zero
    // In whole numbers, exactly: the product fits 64 bits, and twice its
    // size plus the divisor still fits them unsigned. (Extended-precision
    // floating point gave the same results but switched the unit's rounding
    // mode twice a call, which the processor serialises: a report spent a
    // seventh of its time here.)
    const std::int64_t product = std::int64_t(a) * b;
    const auto magnitude = [](std::int64_t v) {
        return v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
    };
    const std::uint64_t n = magnitude(product);
    const std::uint64_t d = magnitude(c);
    const std::uint64_t q = (2 * n + d) / (2 * d);  // half away from zero
    if (q > std::uint64_t(std::numeric_limits<int>::max()) + ((product < 0) != (c < 0) ? 1 : 0))
        return -1;  // as Windows answers an overflow
    return (product < 0) != (c < 0) ? int(-std::int64_t(q)) : int(q);
}

int ScreenPixelsPerInch()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return qRound(screen->logicalDotsPerInchY());
    }
    return 96;
}

namespace {

// The Windows faces the settings and the report code name, on the IPA fonts
// that share their widths (fixed-pitch and proportional).
const struct {
    const char* face;
    const char* installed;
} kFaceMap[] = {
    {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ 明朝", "IPAMincho"},           {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},  {"ＭＳ ＵＩ ゴシック", "IPAPGothic"}, {"MS Gothic", "IPAGothic"},
    {"MS Mincho", "IPAMincho"},     {"MS PGothic", "IPAPGothic"},         {"MS PMincho", "IPAPMincho"},
    {"MS UI Gothic", "IPAPGothic"},
};

}  // namespace

void InstallFontSubstitutions()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const auto& m : kFaceMap)
            QFont::insertSubstitution(QString::fromUtf8(m.face), QString::fromUtf8(m.installed));
    });
}

QStringList StoredFaceNames()
{
    QStringList names;
    for (const auto& m : kFaceMap)
        names << QString::fromUtf8(m.face);
    return names;
}

// ---- TFont ----

int TFont::Size() const
{
    return -MulDiv(Height, 72, PixelsPerInch);
}

void TFont::SetSize(int points)
{
    Height = -MulDiv(points, PixelsPerInch, 72);
}

QFont TFont::ToQFont() const
{
    InstallFontSubstitutions();
    QFont f(Name.isEmpty() ? QString::fromUtf8("ＭＳ Ｐゴシック") : Name);
    // Widths add up character by character, as the layout code measures them.
    f.setKerning(false);
    // Nor does the text shaper change a glyph or an advance of the scripts the
    // program writes (Japanese, Latin, digits), and it costs most of a text's
    // measuring and drawing: scripts that need it are shaped all the same.
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setBold(Style & fsBold);
    f.setItalic(Style & fsItalic);
    f.setUnderline(Style & fsUnderline);
    f.setStrikeOut(Style & fsStrikeOut);
    int px;
    if (Height < 0) {
        px = -Height;
    } else if (Height > 0) {
        // A positive height is the whole cell: find the character height that gives it.
        QFont probe(f);
        probe.setPixelSize(1000);
        const qreal cell = QFontMetricsF(probe).height();
        px = cell > 0 ? qRound(Height * 1000.0 / cell) : Height;
    } else {
        px = MulDiv(9, PixelsPerInch, 72);  // the default size
    }
    f.setPixelSize(std::max(1, px));
    return f;
}

// ---- measured fonts ----

// A font with its metrics and the widths of the texts measured in it. A
// report measures thousands of texts in a handful of fonts: building a font
// and its metrics costs more than most measurements, and the same texts
// (sample numbers, headings) are measured again and again.
struct MeasuredFont {
    explicit MeasuredFont(const TFont& f)
        : name(f.Name), style(f.Style), fontHeight(f.Height), pixelsPerInch(f.PixelsPerInch), font(f.ToQFont()),
          metrics(font), height(metrics.height()), ascent(metrics.ascent())
    {}

    // Whether it is the font the TFont stands for now.
    bool Matches(const TFont& f) const
    {
        return fontHeight == f.Height && style == f.Style && pixelsPerInch == f.PixelsPerInch && name == f.Name;
    }

    qreal Advance(const QString& text)
    {
        const auto it = advances.constFind(text);
        if (it != advances.constEnd())
            return it.value();
        // Bounded: a long run measuring ever new texts starts afresh.
        if (advances.size() >= kMaxTexts)
            advances.clear();
        const qreal advance = metrics.horizontalAdvance(text);
        advances.insert(text, advance);
        return advance;
    }

    // Whether the face that serves it has a bold style of its own.
    bool OwnBold();

    static constexpr qsizetype kMaxTexts = 4096;
    // What the font is made of; its colour does not change a measurement.
    QString name;
    unsigned style;
    int fontHeight;
    int pixelsPerInch;
    QFont font;
    QFontMetricsF metrics;
    qreal height;
    qreal ascent;
    QHash<QString, qreal> advances;
    int ownBold = -1;  // not looked up yet
};

namespace {

struct FontKey {
    QString name;
    unsigned style = 0;
    int height = 0;
    int pixelsPerInch = 0;

    explicit FontKey(const TFont& f) : name(f.Name), style(f.Style), height(f.Height), pixelsPerInch(f.PixelsPerInch) {}
    bool operator==(const FontKey&) const = default;
};

size_t qHash(const FontKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.name, k.style, k.height, k.pixelsPerInch);
}

// The fonts of the run. Fonts belong to the application object they were
// made under: another one starts a new cache, and the old one is kept, never
// freed, as fonts must not be freed after the font system has gone.
class FontCache {
public:
    static std::shared_ptr<MeasuredFont> Get(const TFont& f)
    {
        static std::vector<FontCache*>* caches = new std::vector<FontCache*>;
        if (caches->empty() || caches->back()->app_ != QCoreApplication::instance())
            caches->push_back(new FontCache);
        return caches->back()->Find(f);
    }

private:
    std::shared_ptr<MeasuredFont> Find(const TFont& f)
    {
        const FontKey key(f);
        const auto it = fonts_.constFind(key);
        if (it != fonts_.constEnd())
            return it.value();
        if (fonts_.size() >= kMaxFonts)
            fonts_.clear();
        auto measured = std::make_shared<MeasuredFont>(f);
        fonts_.insert(key, measured);
        return measured;
    }

    static constexpr qsizetype kMaxFonts = 256;
    const QCoreApplication* app_ = QCoreApplication::instance();
    QHash<FontKey, std::shared_ptr<MeasuredFont>> fonts_;
};

}  // namespace

// ---- TCanvas ----

namespace {

// Whether the face that serves the font has a bold style of its own.
bool HasOwnBold(const QFont& font)
{
    static QHash<QString, bool> known;
    const QString family = QFontInfo(font).family();
    const auto it = known.constFind(family);
    if (it != known.constEnd())
        return *it;
    bool bold = false;
    for (const QString& style : QFontDatabase::styles(family))
        bold = bold || QFontDatabase::weight(family, style) >= QFont::DemiBold;
    known.insert(family, bold);
    return bold;
}

}  // namespace

bool MeasuredFont::OwnBold()
{
    if (ownBold < 0)
        ownBold = HasOwnBold(font) ? 1 : 0;
    return ownBold == 1;
}

namespace {

// The text with its baseline at `at`. A bold the face lacks is drawn as the
// plain letters with their outlines stroked: the text engine's own emboldening
// is sized for the recorded font, so a page replayed smaller (the preview's
// zoom) showed such text as a blot, or not bold at all at larger sizes.
void DrawLetters(QPainter& painter, const QPointF& at, MeasuredFont& m, const QString& text, const QColor& color)
{
    painter.setPen(color);
    const QFont& font = m.font;
    auto* keeper = dynamic_cast<TextKeepingDevice*>(painter.device());
    const auto draw = [&](const QFont& f) {
        // A recorded page stores every font set on it: set it only when the
        // painter holds another.
        if (painter.font() != f)
            painter.setFont(f);
        if (!keeper || !keeper->KeepText(painter, at, text, f))
            painter.drawText(at, text);
    };
    if (!font.bold() || m.OwnBold()) {
        draw(font);
        return;
    }
    QFont plain(font);
    plain.setBold(false);
    draw(plain);
    QPainterPath outline;
    outline.addText(at, plain, text);
    // As thick as the emboldening of a face without a bold of its own.
    painter.strokePath(outline, QPen(color, plain.pixelSize() / 24.0));
}

}  // namespace

TCanvas::TCanvas(QPaintDevice* device)
{
    Init(device, device ? device->logicalDpiX() : 96, device ? device->logicalDpiY() : 96);
}

TCanvas::TCanvas(QPaintDevice* device, int dpiX, int dpiY)
{
    Init(device, dpiX, dpiY);
}

TCanvas::TCanvas(QPainter* painter, int dpiX, int dpiY) : painter_(painter), dpiX_(dpiX), dpiY_(dpiY)
{
    Font.PixelsPerInch = dpiY_;
    Font.SetSize(9);
}

void TCanvas::Init(QPaintDevice* device, int dpiX, int dpiY)
{
    dpiX_ = dpiX > 0 ? dpiX : 96;
    dpiY_ = dpiY > 0 ? dpiY : 96;
    Font.PixelsPerInch = dpiY_;
    Font.SetSize(9);
    owned_ = std::make_unique<QPainter>();
    painter_ = owned_.get();
    if (!device || !owned_->begin(device))
        return;
    const int devX = device->logicalDpiX();
    const int devY = device->logicalDpiY();
    if (devX != dpiX_ || devY != dpiY_)
        owned_->scale(double(devX) / dpiX_, double(devY) / dpiY_);
}

TCanvas::~TCanvas()
{
    End();
}

void TCanvas::End()
{
    if (owned_ && owned_->isActive())
        owned_->end();
}

bool TCanvas::IsActive() const
{
    return painter_ && painter_->isActive();
}

void TCanvas::ApplyPen()
{
    if (Pen.Style == psClear) {
        painter_->setPen(Qt::NoPen);
        return;
    }
    const int width = std::max(1, Pen.Width);
    QPen pen(ColorFromTColor(Pen.Color), width);
    if (width > 1) {
        // Wide pens are geometric: round ends and always solid, as on Windows.
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else {
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        switch (Pen.Style) {
        case psDash: pen.setDashPattern({18, 6}); break;
        case psDot: pen.setDashPattern({3, 3}); break;
        case psDashDot: pen.setDashPattern({9, 6, 3, 6}); break;
        case psDashDotDot: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
        default: break;
        }
    }
    painter_->setPen(pen);
}

void TCanvas::ApplyBrush()
{
    Qt::BrushStyle style = Qt::SolidPattern;
    switch (Brush.Style) {
    case bsSolid: style = Qt::SolidPattern; break;
    case bsClear: style = Qt::NoBrush; break;
    case bsHorizontal: style = Qt::HorPattern; break;
    case bsVertical: style = Qt::VerPattern; break;
    case bsFDiagonal: style = Qt::FDiagPattern; break;
    case bsBDiagonal: style = Qt::BDiagPattern; break;
    case bsCross: style = Qt::CrossPattern; break;
    case bsDiagCross: style = Qt::DiagCrossPattern; break;
    }
    painter_->setBrush(QBrush(ColorFromTColor(Brush.Color), style));
}

void TCanvas::MoveTo(int x, int y)
{
    PenPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    if (IsActive()) {
        ApplyPen();
        painter_->drawLine(PenPos, QPoint(x, y));
    }
    PenPos = QPoint(x, y);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (!IsActive())
        return;
    ApplyPen();
    ApplyBrush();
    painter_->drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (!IsActive())
        return;
    ApplyPen();
    ApplyBrush();
    painter_->drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TCanvas::Polygon(const QPolygon& points)
{
    if (!IsActive() || points.isEmpty())
        return;
    ApplyPen();
    ApplyBrush();
    painter_->drawPolygon(points, Qt::OddEvenFill);
}

void TCanvas::Polyline(const QPolygon& points)
{
    if (!IsActive() || points.isEmpty())
        return;
    ApplyPen();
    painter_->drawPolyline(points);
}

void TCanvas::FillRect(const QRect& r)
{
    if (!IsActive() || Brush.Style == bsClear)
        return;
    ApplyBrush();
    painter_->fillRect(r, painter_->brush());
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    MeasuredFont& m = Measured();
    const qreal width = m.Advance(text);
    if (IsActive()) {
        if (Brush.Style == bsSolid)
            painter_->fillRect(QRectF(x, y, width, m.height), ColorFromTColor(Brush.Color));
        DrawLetters(*painter_, QPointF(x, y + m.ascent), m, text, ColorFromTColor(Font.Color));
    }
    PenPos = QPoint(x + qRound(width), y);
}

void TCanvas::TextOutTransformed(int x, int y, const QString& text, int widthPercent, double angle)
{
    if (!IsActive())
        return;
    MeasuredFont& m = Measured();
    // Scaling the painter rather than the font keeps the squeeze the same on
    // every device, the PDF output included.
    painter_->save();
    painter_->translate(x, y);
    if (angle != 0)
        painter_->rotate(-angle);
    painter_->scale(std::max(1, widthPercent) / 100.0, 1.0);
    DrawLetters(*painter_, QPointF(0, m.ascent), m, text, ColorFromTColor(Font.Color));
    painter_->restore();
}

MeasuredFont& TCanvas::Measured() const
{
    if (!measured_ || !measured_->Matches(Font))
        measured_ = FontCache::Get(Font);
    return *measured_;
}

QSize TCanvas::TextExtent(const QString& text) const
{
    MeasuredFont& m = Measured();
    return QSize(qRound(m.Advance(text)), qRound(m.height));
}

int TCanvas::TextWidth(const QString& text) const
{
    return qRound(Measured().Advance(text));
}

int TCanvas::TextHeight(const QString&) const
{
    return qRound(Measured().height);
}
