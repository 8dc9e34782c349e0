#include "foundation/RecordedPage.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <variant>

namespace {

struct BrushOrigin {
    QPointF origin;
};
struct Background {
    QBrush brush;
    Qt::BGMode mode;
};
struct Clip {
    Qt::ClipOperation operation;
    QRegion region;
    QPainterPath path;
    bool isPath;
};
struct ClipEnabled {
    bool enabled;
};
struct Hints {
    QPainter::RenderHints hints;
};
struct Composition {
    QPainter::CompositionMode mode;
};
struct Opacity {
    qreal opacity;
};
struct Polygon {
    QPolygonF points;
    QPaintEngine::PolygonDrawMode mode;
};
struct Lines {
    std::vector<QLineF> lines;
};
struct Rects {
    std::vector<QRectF> rects;
};
struct Ellipse {
    QRectF rect;
};
struct Points {
    QPolygonF points;
};
struct Text {
    QPointF baseline;
    QString text;
    int font;  // index into the page's fonts
};
struct Image {
    QRectF target;
    QImage image;
    QRectF source;
    Qt::ImageConversionFlags flags;
};
struct Pixmap {
    QRectF target;
    QPixmap pixmap;
    QRectF source;
};
struct TiledPixmap {
    QRectF target;
    QPixmap pixmap;
    QPointF offset;
};

// How far above the recorded baseline a text is printed: a text is laid out
// from the top of its line, which stands a whole-pixel ascent above the
// baseline, and the line's own ascent is not whole.
qreal Lift(const QFont& font)
{
    return QFontMetrics(font).ascent() - QFontMetricsF(font).ascent();
}

}  // namespace

struct RecordedPage::Step {
    std::variant<QPen, QBrush, BrushOrigin, Background, QTransform, Clip, ClipEnabled, Hints, Composition, Opacity,
                 QPainterPath, Polygon, Lines, Rects, Ellipse, Points, Text, Image, Pixmap, TiledPixmap>
        what;
};

// Keeps each state change and drawing as the painter hands it over.
class RecordedPage::Engine : public QPaintEngine {
public:
    explicit Engine(RecordedPage& page) : QPaintEngine(AllFeatures), page_(page) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags flags = state.state();
        // The world transform first: a clip is given in the transform of its time.
        if (flags & DirtyTransform)
            Add(state.transform());
        if (flags & DirtyPen)
            Add(state.pen());
        if (flags & DirtyBrush)
            Add(state.brush());
        if (flags & DirtyBrushOrigin)
            Add(BrushOrigin{state.brushOrigin()});
        if (flags & (DirtyBackground | DirtyBackgroundMode))
            Add(Background{state.backgroundBrush(), state.backgroundMode()});
        if (flags & DirtyClipRegion)
            Add(Clip{state.clipOperation(), state.clipRegion(), {}, false});
        if (flags & DirtyClipPath)
            Add(Clip{state.clipOperation(), {}, state.clipPath(), true});
        if (flags & DirtyClipEnabled)
            Add(ClipEnabled{state.isClipEnabled()});
        if (flags & DirtyHints)
            Add(Hints{state.renderHints()});
        if (flags & DirtyCompositionMode)
            Add(Composition{state.compositionMode()});
        if (flags & DirtyOpacity)
            Add(Opacity{state.opacity()});
    }

    // A text straight from the canvas, laid out only when replayed.
    bool KeepText(QPainter& painter, const QPointF& baseline, const QString& text, const QFont& font)
    {
        // Decorations and an opaque ground are drawn by the painter around
        // the text: those texts take the painter's way.
        if (font.underline() || font.strikeOut() || font.overline() || painter.backgroundMode() == Qt::OpaqueMode)
            return false;
        if (text.isEmpty() || painter.pen().style() == Qt::NoPen)
            return true;
        // The painter hands its state over before each drawing, and only then
        // knows to hand it over again when it is restored: drawing nothing
        // makes it do so.
        painter.drawPath(QPainterPath());
        Add(Text{baseline, text, FontIndex(font)});
        return true;
    }

    void drawPath(const QPainterPath& path) override
    {
        if (!path.isEmpty())
            Add(path);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        Add(Polygon{QPolygonF(QList<QPointF>(points, points + count)), mode});
    }
    void drawLines(const QLineF* lines, int count) override { Add(Lines{{lines, lines + count}}); }
    void drawRects(const QRectF* rects, int count) override { Add(Rects{{rects, rects + count}}); }
    void drawEllipse(const QRectF& rect) override { Add(Ellipse{rect}); }
    void drawPoints(const QPointF* points, int count) override
    {
        if (count > 0)
            Add(Points{QPolygonF(QList<QPointF>(points, points + count))});
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // The painter draws underlines and strike-outs itself, as lines of
        // their own: the replayed text must not draw them again.
        QFont font = item.font();
        font.setUnderline(false);
        font.setStrikeOut(false);
        font.setOverline(false);
        Add(Text{p, item.text(), FontIndex(font)});
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags flags) override
    {
        Add(Image{r, image, sr, flags});
    }
    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override { Add(Pixmap{r, pixmap, sr}); }
    void drawTiledPixmap(const QRectF& r, const QPixmap& pixmap, const QPointF& s) override
    {
        Add(TiledPixmap{r, pixmap, s});
    }

    std::vector<QFont> fonts;

private:
    template <class T>
    void Add(T&& what)
    {
        page_.steps_.push_back(Step{std::forward<T>(what)});
    }

    // A page sets a handful of fonts thousands of times: each kept once.
    int FontIndex(const QFont& font)
    {
        if (last_ >= 0 && fonts[size_t(last_)] == font)
            return last_;
        for (size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == font)
                return last_ = int(i);
        fonts.push_back(font);
        return last_ = int(fonts.size() - 1);
    }

    RecordedPage& page_;
    int last_ = -1;
};

RecordedPage::RecordedPage(int width, int height, int dpiX, int dpiY)
    : width_(width), height_(height), dpiX_(dpiX > 0 ? dpiX : 96), dpiY_(dpiY > 0 ? dpiY : 96),
      engine_(std::make_unique<Engine>(*this))
{}

RecordedPage::~RecordedPage() = default;

QPaintEngine* RecordedPage::paintEngine() const
{
    return engine_.get();
}

bool RecordedPage::KeepText(QPainter& painter, const QPointF& baseline, const QString& text, const QFont& font)
{
    return painter.device() == this && painter.isActive() && engine_->KeepText(painter, baseline, text, font);
}

int RecordedPage::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return width_;
    case PdmHeight: return height_;
    case PdmWidthMM: return qRound(width_ * 25.4 / dpiX_);
    case PdmHeightMM: return qRound(height_ * 25.4 / dpiY_);
    case PdmNumColors: return 0xFFFFFF;
    case PdmDepth: return 24;
    case PdmDpiX:
    case PdmPhysicalDpiX: return dpiX_;
    case PdmDpiY:
    case PdmPhysicalDpiY: return dpiY_;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}

namespace {

// The painter's pen and brush as the page's steps set them, handed to the
// replaying painter only when a drawing needs them. A page sets a text's
// colour and then a rule's pen between every cell, and each change costs a
// printer's output its own operators: a text needs only the pen's colour,
// lines no brush at all.
class Player {
public:
    explicit Player(QPainter& painter) : painter_(painter), pen_(painter.pen()), brush_(painter.brush()) {}

    void SetPen(const QPen& pen) { pen_ = pen; }
    void SetBrush(const QBrush& brush) { brush_ = brush; }

    // Before a drawing that strokes with the pen and, when `fills`, fills
    // with the brush.
    void Shape(bool fills)
    {
        painter_.setPen(pen_);
        if (fills)
            painter_.setBrush(brush_);
    }

    // Before a text: drawn in the pen's colour, whatever its width and ends.
    void Text()
    {
        const QPen& held = painter_.pen();
        if (held.style() == Qt::NoPen || held.brush() != pen_.brush())
            painter_.setPen(pen_);
    }

private:
    QPainter& painter_;
    QPen pen_;
    QBrush brush_;
};

}  // namespace

void RecordedPage::Replay(QPainter& painter) const
{
    const QPaintDevice* device = painter.device();
    painter.save();
    QTransform base = painter.transform();
    if (device)
        base.scale(double(device->logicalDpiX()) / dpiX_, double(device->logicalDpiY()) / dpiY_);
    painter.setTransform(base);
    const std::vector<QFont>& fonts = engine_->fonts;
    int font = -1;
    qreal lift = 0;
    Player player(painter);
    for (const Step& step : steps_) {
        std::visit(
            [&](const auto& s) {
                using T = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<T, QPen>) {
                    player.SetPen(s);
                } else if constexpr (std::is_same_v<T, QBrush>) {
                    player.SetBrush(s);
                } else if constexpr (std::is_same_v<T, Lines>) {
                    player.Shape(false);
                    painter.drawLines(s.lines.data(), int(s.lines.size()));
                } else if constexpr (std::is_same_v<T, Text>) {
                    player.Text();
                    if (s.font != font) {
                        font = s.font;
                        painter.setFont(fonts[size_t(font)]);
                        lift = Lift(fonts[size_t(font)]);
                    }
                    painter.drawText(s.baseline - QPointF(0, lift), s.text);
                } else if constexpr (std::is_same_v<T, QPainterPath> || std::is_same_v<T, Rects> ||
                                     std::is_same_v<T, Ellipse>) {
                    player.Shape(true);
                    if constexpr (std::is_same_v<T, QPainterPath>)
                        painter.drawPath(s);
                    else if constexpr (std::is_same_v<T, Rects>)
                        painter.drawRects(s.rects.data(), int(s.rects.size()));
                    else
                        painter.drawEllipse(s.rect);
                } else if constexpr (std::is_same_v<T, Polygon>) {
                    player.Shape(s.mode != QPaintEngine::PolylineMode);
                    switch (s.mode) {
                    case QPaintEngine::PolylineMode: painter.drawPolyline(s.points); break;
                    case QPaintEngine::ConvexMode: painter.drawConvexPolygon(s.points); break;
                    case QPaintEngine::WindingMode: painter.drawPolygon(s.points, Qt::WindingFill); break;
                    case QPaintEngine::OddEvenMode: painter.drawPolygon(s.points, Qt::OddEvenFill); break;
                    }
                } else if constexpr (std::is_same_v<T, Points>) {
                    player.Shape(false);
                    painter.drawPoints(s.points);
                } else {
                    if constexpr (std::is_same_v<T, QTransform>) {
                        // Each change costs a printer's output its graphics state anew.
                        if (const QTransform t = s * base; t != painter.transform())
                            painter.setTransform(t);
                    } else if constexpr (std::is_same_v<T, BrushOrigin>) {
                        painter.setBrushOrigin(s.origin);
                    } else if constexpr (std::is_same_v<T, Background>) {
                        painter.setBackground(s.brush);
                        painter.setBackgroundMode(s.mode);
                    } else if constexpr (std::is_same_v<T, Clip>) {
                        if (s.isPath)
                            painter.setClipPath(s.path, s.operation);
                        else
                            painter.setClipRegion(s.region, s.operation);
                    } else if constexpr (std::is_same_v<T, ClipEnabled>) {
                        painter.setClipping(s.enabled);
                    } else if constexpr (std::is_same_v<T, Hints>) {
                        // Only how shapes and images are smoothed: how text is
                        // smoothed is the replaying painter's (the preview's) own.
                        painter.setRenderHint(QPainter::Antialiasing, s.hints.testFlag(QPainter::Antialiasing));
                        painter.setRenderHint(QPainter::SmoothPixmapTransform,
                                              s.hints.testFlag(QPainter::SmoothPixmapTransform));
                    } else if constexpr (std::is_same_v<T, Composition>) {
                        painter.setCompositionMode(s.mode);
                    } else if constexpr (std::is_same_v<T, Opacity>) {
                        painter.setOpacity(s.opacity);
                    } else if constexpr (std::is_same_v<T, Image>) {
                        painter.drawImage(s.target, s.image, s.source, s.flags);
                    } else if constexpr (std::is_same_v<T, Pixmap>) {
                        painter.drawPixmap(s.target, s.pixmap, s.source);
                    } else if constexpr (std::is_same_v<T, TiledPixmap>) {
                        painter.drawTiledPixmap(s.target, s.pixmap, s.offset);
                    }
                }
            },
            step.what);
    }
    painter.restore();
}
