#include "tests/support/PageInk.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>
#include <algorithm>
#include <cmath>
#include <optional>

#include "foundation/PageRecorder.h"
#include "foundation/RecordedPage.h"
#include "platform/LineBreak.h"

namespace {

// A page the size and resolution of the recorded page, so that the page
// replays onto it unscaled, in the printer pixels it was drawn in; what is
// painted on it is read into the ink, not kept.
class InkDevice : public RecordedPage {
public:
    InkDevice(int width, int height, int dpiX, int dpiY, PageInk& ink)
        : RecordedPage(width, height, dpiX, dpiY), dpiX_(dpiX), dpiY_(dpiY), engine_(*this, ink)
    {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    double CmPerPixelX() const { return 2.54 / dpiX_; }
    double CmPerPixelY() const { return 2.54 / dpiY_; }
    int DpiY() const { return dpiY_; }

private:
    class Engine : public QPaintEngine {
    public:
        Engine(InkDevice& device, PageInk& ink) : QPaintEngine(AllFeatures), device_(device), ink_(ink) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }

        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyTransform)
                transform_ = state.transform();
            if (state.state() & DirtyPen)
                pen_ = state.pen();
            if (state.state() & DirtyBrush)
                brush_ = state.brush();
            if (state.state() & (DirtyClipEnabled | DirtyClipRegion | DirtyClipPath)) {
                // The clip as the painter holds it, in device pixels.
                const QPainter* p = painter();
                clip_ = p && p->hasClipping() ? std::optional<QRectF>(p->transform().mapRect(p->clipBoundingRect()))
                                              : std::nullopt;
            }
        }

        void drawLines(const QLineF* lines, int count) override
        {
            for (int i = 0; i < count; ++i)
                AddRule(lines[i]);
        }
        void drawRects(const QRectF* rects, int count) override
        {
            for (int i = 0; i < count; ++i) {
                const QRectF& r = rects[i];
                if (brush_.style() != Qt::NoBrush && transform_.isAffine() && !transform_.isRotating())
                    Cover(Cm(transform_.mapRect(r)));
                AddRule({r.topLeft(), r.topRight()});
                AddRule({r.topRight(), r.bottomRight()});
                AddRule({r.bottomRight(), r.bottomLeft()});
                AddRule({r.bottomLeft(), r.topLeft()});
            }
        }
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
        {
            for (int i = 1; i < count; ++i)
                AddRule({points[i - 1], points[i]});
            if (mode != PolylineMode && count > 2)
                AddRule({points[count - 1], points[0]});
        }
        // Curves and outlined letters (a bold the face lacks) are no rules.
        void drawPath(const QPainterPath&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            const QFont font = item.font();
            const QString text = item.text();
            const QFontMetricsF metrics(font);
            const double pixels = QLineF(transform_.map(QPointF(0, 0)), transform_.map(QPointF(0, 1))).length();
            const double points = font.pixelSize() * pixels / device_.DpiY() * 72.0;
            const QRectF run = Cm(transform_.mapRect(
                QRectF(p.x(), p.y() - metrics.ascent(), metrics.horizontalAdvance(text), metrics.height())));
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text[i].isSpace() || text[i].isLowSurrogate())
                    continue;
                const qsizetype n = text[i].isHighSurrogate() ? 2 : 1;
                QPainterPath glyph;
                glyph.addText(p + QPointF(metrics.horizontalAdvance(text.left(i)), 0), font, text.mid(i, n));
                if (glyph.isEmpty())
                    continue;
                QRectF box = transform_.map(glyph).boundingRect();
                if (clip_) {
                    if (!box.intersects(*clip_))
                        continue;
                    box = box.intersected(*clip_);
                }
                ink_.glyphs.push_back({text[i], text, Cm(box), points, items_, run});
            }
            ++items_;
        }

    private:
        void AddRule(const QLineF& line)
        {
            QLineF on = transform_.map(line);
            // Ruled lines and borders run across or down the page; a slanted
            // line strikes out an unused block or splits a corner cell.
            if (pen_.style() == Qt::NoPen || (std::abs(on.dx()) > 0.5 && std::abs(on.dy()) > 0.5))
                return;
            if (clip_ && !ClipLine(on))
                return;
            // A pen's width is given before the transform; a cosmetic pen is one pixel.
            const double scale = std::sqrt(std::abs(transform_.determinant()));
            const double width =
                pen_.isCosmetic() ? std::max(1.0, pen_.widthF()) : std::max(1.0, pen_.widthF() * scale);
            ink_.rules.push_back(
                {QLineF(Cm(on.p1()), Cm(on.p2())), width * (device_.CmPerPixelX() + device_.CmPerPixelY()) / 2});
        }
        // The part of an upright line inside the clip; false when none is.
        bool ClipLine(QLineF& on) const
        {
            const QRectF& c = *clip_;
            QRectF span = QRectF(on.p1(), on.p2()).normalized();
            if (span.right() < c.left() || span.left() > c.right() || span.bottom() < c.top() ||
                span.top() > c.bottom())
                return false;
            span.setLeft(std::max(span.left(), c.left()));
            span.setRight(std::min(span.right(), c.right()));
            span.setTop(std::max(span.top(), c.top()));
            span.setBottom(std::min(span.bottom(), c.bottom()));
            on = std::abs(on.dx()) >= std::abs(on.dy()) ? QLineF(span.left(), span.top(), span.right(), span.top())
                                                        : QLineF(span.left(), span.top(), span.left(), span.bottom());
            return true;
        }
        // A filled area hides the parts of the rules drawn before it.
        void Cover(const QRectF& area)
        {
            std::vector<PageInk::Rule> kept;
            for (const PageInk::Rule& r : ink_.rules) {
                const QLineF& l = r.line;
                const bool across = std::abs(l.dx()) >= std::abs(l.dy());
                const double at = across ? l.y1() : l.x1();
                const double from = across ? std::min(l.x1(), l.x2()) : std::min(l.y1(), l.y2());
                const double to = across ? std::max(l.x1(), l.x2()) : std::max(l.y1(), l.y2());
                const double low = across ? area.left() : area.top(), high = across ? area.right() : area.bottom();
                const bool under =
                    across ? at > area.top() && at < area.bottom() : at > area.left() && at < area.right();
                if (!under || high <= from || low >= to) {
                    kept.push_back(r);
                    continue;
                }
                auto piece = [&](double a, double b) {
                    if (b > a)
                        kept.push_back({across ? QLineF(a, at, b, at) : QLineF(at, a, at, b), r.width});
                };
                piece(from, low);
                piece(high, to);
            }
            ink_.rules = std::move(kept);
        }
        QPointF Cm(const QPointF& p) const { return {p.x() * device_.CmPerPixelX(), p.y() * device_.CmPerPixelY()}; }
        QRectF Cm(const QRectF& r) const { return {Cm(r.topLeft()), Cm(r.bottomRight())}; }

        InkDevice& device_;
        PageInk& ink_;
        QTransform transform_;
        QPen pen_;
        QBrush brush_;
        std::optional<QRectF> clip_;
        int items_ = 0;
    };

    int dpiX_, dpiY_;
    mutable Engine engine_;
};

QString Cm(const QPointF& p)
{
    return QString("(%1, %2)").arg(p.x(), 0, 'f', 3).arg(p.y(), 0, 'f', 3);
}

QString Described(const PageInk::Glyph& g)
{
    return QString("%1 of \"%2\" at %3-%4").arg(g.character).arg(g.text, Cm(g.box.topLeft()), Cm(g.box.bottomRight()));
}

// The band a rule's pen covers.
QRectF Band(const PageInk::Rule& r)
{
    const double half = r.width / 2;
    const QRectF line = QRectF(r.line.p1(), r.line.p2()).normalized();
    return std::abs(r.line.dx()) >= std::abs(r.line.dy()) ? line.adjusted(0, -half, 0, half)
                                                          : line.adjusted(-half, 0, half, 0);
}

// Boxes that share more than a rounding's breadth both ways.
bool Overlap(const QRectF& a, const QRectF& b, double slack)
{
    return std::min(a.right(), b.right()) - std::max(a.left(), b.left()) > slack &&
           std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) > slack;
}

// Less than this is the rounding of positions to printer pixels, not ink.
constexpr double kSlackCm = 0.002;

}  // namespace

PageInk ReadPageInk(const TPageRecorder& doc, int page)
{
    PageInk ink;
    const PrinterMetrics& m = doc.Metrics();
    InkDevice device(m.HorzRes, m.VertRes, m.LogPixelsX, m.LogPixelsY, ink);
    QPainter painter(&device);
    doc.ReplayPage(painter, page);
    painter.end();
    // In cm from the sheet's corner, not from the printable area's.
    const QPointF offset(m.PhysicalOffsetX * 2.54 / m.LogPixelsX, m.PhysicalOffsetY * 2.54 / m.LogPixelsY);
    for (PageInk::Glyph& g : ink.glyphs)
        g.box.translate(offset);
    for (PageInk::Rule& r : ink.rules)
        r.line.translate(offset);
    return ink;
}

QStringList InkOnRules(const PageInk& ink, double clearanceCm)
{
    // Each rule as the band its pen covers.
    std::vector<QRectF> bands;
    bands.reserve(ink.rules.size());
    for (const PageInk::Rule& r : ink.rules)
        bands.push_back(Band(r));
    QStringList found;
    for (const PageInk::Glyph& g : ink.glyphs) {
        for (size_t i = 0; i < bands.size(); ++i) {
            const QRectF& b = bands[i];
            const double dx = std::max({0.0, b.left() - g.box.right(), g.box.left() - b.right()});
            const double dy = std::max({0.0, b.top() - g.box.bottom(), g.box.top() - b.bottom()});
            // Ink that overlaps the band along the rule's length and comes
            // closer than the clearance across it.
            const bool across = b.width() >= b.height();
            const double along = across ? dx : dy, gap = across ? dy : dx;
            const bool overlaps = across ? g.box.left() < b.right() && g.box.right() > b.left()
                                         : g.box.top() < b.bottom() && g.box.bottom() > b.top();
            if (!overlaps || along > 0 || gap > clearanceCm)
                continue;
            const bool crosses = across ? g.box.top() < b.bottom() && g.box.bottom() > b.top()
                                        : g.box.left() < b.right() && g.box.right() > b.left();
            found << QString("%1 of \"%2\" at %3-%4 %5 the rule %6-%7")
                         .arg(g.character)
                         .arg(g.text)
                         .arg(Cm(g.box.topLeft()), Cm(g.box.bottomRight()))
                         .arg(crosses ? QString("on") : QString("%1 mm from").arg(gap * 10, 0, 'f', 2))
                         .arg(Cm(ink.rules[i].line.p1()), Cm(ink.rules[i].line.p2()));
            break;
        }
    }
    return found;
}

namespace {

// A drawn line: a text's pieces set end to end (the painter sets a run of
// another script or font as a piece of its own) make one line.
struct DrawnLine {
    QString text;
    QRectF ink, run;
    double size = 0;
    std::vector<size_t> glyphs;  // its characters, indexes into the page's
};

std::vector<DrawnLine> DrawnLines(const PageInk& ink)
{
    std::vector<DrawnLine> lines;
    int lastItem = -1;
    for (size_t k = 0; k < ink.glyphs.size(); ++k) {
        const PageInk::Glyph& g = ink.glyphs[k];
        if (g.item == lastItem) {
            lines.back().ink = lines.back().ink.united(g.box);
            lines.back().glyphs.push_back(k);
            continue;
        }
        lastItem = g.item;
        if (!lines.empty()) {
            DrawnLine& last = lines.back();
            if (std::abs(g.run.top() - last.run.top()) < kSlackCm && std::abs(g.run.left() - last.run.right()) < 0.01 &&
                std::abs(g.sizePt - last.size) < 0.1) {
                last.text += g.text;
                last.run = last.run.united(g.run);
                last.ink = last.ink.united(g.box);
                last.glyphs.push_back(k);
                continue;
            }
        }
        lines.push_back({g.text, g.box, g.run, g.sizePt, {k}});
    }
    for (DrawnLine& line : lines)
        line.text = line.text.trimmed();
    return lines;
}

}  // namespace

QStringList InkSmallerThan(const PageInk& ink, double points)
{
    QStringList found;
    for (const PageInk::Glyph& g : ink.glyphs)
        if (g.sizePt < points)
            found << QString("%1 of \"%2\" at %3 in %4 pt")
                         .arg(g.character)
                         .arg(g.text, Cm(g.box.topLeft()))
                         .arg(g.sizePt, 0, 'f', 1);
    return found;
}

QStringList InkSmallerThan(const PageInk& ink, double points, const QStringList& heads)
{
    auto partOfAHead = [&](const QString& line) {
        return !line.isEmpty() && std::any_of(heads.begin(), heads.end(), [&](const QString& head) {
            const QString name = head.trimmed();
            return name.size() > line.size() && (name.startsWith(line) || name.endsWith(line));
        });
    };
    QStringList found;
    for (const DrawnLine& line : DrawnLines(ink)) {
        const double floor = partOfAHead(line.text) ? std::min(points, kReadableTwoLinePoints) : points;
        for (const size_t k : line.glyphs) {
            const PageInk::Glyph& g = ink.glyphs[k];
            if (g.sizePt < floor)
                found << QString("%1 of \"%2\" at %3 in %4 pt")
                             .arg(g.character)
                             .arg(g.text, Cm(g.box.topLeft()))
                             .arg(g.sizePt, 0, 'f', 1);
        }
    }
    return found;
}

QStringList InkOverInk(const PageInk& ink)
{
    // Swept from left to right: only glyphs whose spans across overlap are compared.
    std::vector<const PageInk::Glyph*> byLeft;
    byLeft.reserve(ink.glyphs.size());
    for (const PageInk::Glyph& g : ink.glyphs)
        byLeft.push_back(&g);
    std::sort(byLeft.begin(), byLeft.end(),
              [](const PageInk::Glyph* a, const PageInk::Glyph* b) { return a->box.left() < b->box.left(); });
    QStringList found;
    for (size_t i = 0; i < byLeft.size(); ++i) {
        const PageInk::Glyph& a = *byLeft[i];
        for (size_t j = i + 1; j < byLeft.size() && byLeft[j]->box.left() < a.box.right() - kSlackCm; ++j) {
            const PageInk::Glyph& b = *byLeft[j];
            // The same character drawn again in the same place (a chart's
            // scale drawn with each of its curves) reads as one.
            const bool again = a.character == b.character && std::abs(a.box.left() - b.box.left()) < kSlackCm &&
                               std::abs(a.box.top() - b.box.top()) < kSlackCm &&
                               std::abs(a.box.right() - b.box.right()) < kSlackCm &&
                               std::abs(a.box.bottom() - b.box.bottom()) < kSlackCm;
            if (a.item != b.item && !again && Overlap(a.box, b.box, kSlackCm))
                found << Described(a) + " over " + Described(b);
        }
    }
    return found;
}

QStringList InkRunTogether(const PageInk& ink)
{
    std::vector<const PageInk::Glyph*> byLeft;
    byLeft.reserve(ink.glyphs.size());
    for (const PageInk::Glyph& g : ink.glyphs)
        byLeft.push_back(&g);
    std::sort(byLeft.begin(), byLeft.end(),
              [](const PageInk::Glyph* a, const PageInk::Glyph* b) { return a->box.left() < b->box.left(); });
    auto space = [](const PageInk::Glyph& a, const PageInk::Glyph& b) {
        return std::min(a.sizePt, b.sizePt) * kLabelSpaceEm / 72.0 * 2.54;
    };
    // A rule down the page between the two, along the height they share.
    auto ruledBetween = [&](const PageInk::Glyph& a, const PageInk::Glyph& b) {
        const double top = std::max(a.box.top(), b.box.top()), bottom = std::min(a.box.bottom(), b.box.bottom());
        for (const PageInk::Rule& r : ink.rules) {
            const QRectF band = Band(r);
            if (band.height() > band.width() && band.left() >= a.box.right() - kSlackCm &&
                band.right() <= b.box.left() + kSlackCm && band.top() <= bottom && band.bottom() >= top)
                return true;
        }
        return false;
    };
    QStringList found;
    for (size_t i = 0; i < byLeft.size(); ++i) {
        const PageInk::Glyph& a = *byLeft[i];
        // Only the nearest character to the right on a's line counts.
        const PageInk::Glyph* next = nullptr;
        for (size_t j = 0; j < byLeft.size(); ++j) {
            const PageInk::Glyph& b = *byLeft[j];
            if (&b == &a || b.box.left() < a.box.right() - kSlackCm || b.box.left() - a.box.right() > space(a, b))
                continue;
            // The same text drawn again in the same place (a chart's scale
            // drawn with each of its curves) reads as one.
            if (b.item != a.item && b.text == a.text && std::abs(b.run.left() - a.run.left()) < kSlackCm &&
                std::abs(b.run.top() - a.run.top()) < kSlackCm)
                continue;
            // On one line: sharing half the height of the shorter.
            const double shared = std::min(a.box.bottom(), b.box.bottom()) - std::max(a.box.top(), b.box.top());
            if (shared < std::min(a.box.height(), b.box.height()) / 2)
                continue;
            if (!next || b.box.left() < next->box.left())
                next = &b;
        }
        if (!next || next->item == a.item)
            continue;
        const PageInk::Glyph& b = *next;
        // Pieces of one text set end to end, a number with its decimals set
        // apart on its point (a decimal cell, decimals small and raised), and
        // a text spread one character at a time.
        const bool pieces = std::abs(b.run.left() - a.run.right()) < 2 * kSlackCm + 0.01 ||
                            (a.text.back().isDigit() && b.text.startsWith('.') && b.sizePt <= a.sizePt);
        const bool spread = a.text.size() == 1 && b.text.size() == 1;
        if (pieces || spread || ruledBetween(a, b))
            continue;
        found << Described(a) + " runs into " + Described(b);
    }
    return found;
}

QStringList InkLonelyLines(const PageInk& ink, const QStringList& heads)
{
    std::vector<DrawnLine> lines = DrawnLines(ink);
    // Brackets with at most one letter or figure and nothing else.
    auto lonely = [](const QString& t) {
        int letters = 0;
        for (uint c : t.toUcs4()) {
            const QChar::Category category = QChar::category(c);
            if (QChar::isLetterOrNumber(c))
                ++letters;
            else if (category != QChar::Punctuation_Open && category != QChar::Punctuation_Close)
                return false;
        }
        return letters < 2;
    };
    // The line set next under `upper` in its cell: the same size, within a
    // line's height below it, over a shared width, no rule between them.
    auto under = [&](const DrawnLine& upper, const QString& text) -> const DrawnLine* {
        for (const DrawnLine& lower : lines) {
            if (lower.text != text || std::abs(lower.size - upper.size) > 0.1 ||
                lower.run.top() < upper.run.bottom() - kSlackCm ||
                lower.run.top() - upper.run.bottom() > upper.run.height())
                continue;
            const double left = std::max(upper.run.left(), lower.run.left());
            const double right = std::min(upper.run.right(), lower.run.right());
            if (right - left < std::min(upper.run.width(), lower.run.width()) / 2)
                continue;
            const bool ruled = std::any_of(ink.rules.begin(), ink.rules.end(), [&](const PageInk::Rule& r) {
                const QRectF band = Band(r);
                return band.width() > band.height() && band.top() >= upper.ink.bottom() - kSlackCm &&
                       band.bottom() <= lower.ink.top() + kSlackCm && band.left() <= right && band.right() >= left;
            });
            if (!ruled)
                return &lower;
        }
        return nullptr;
    };
    QStringList found;
    for (const QString& head : heads) {
        for (const DrawnLine& first : lines) {
            if (first.text.isEmpty() || first.text == head || !head.startsWith(first.text))
                continue;
            // Follow the head's lines down the cell for as long as they spell it.
            QStringList pieces{first.text};
            const DrawnLine* at = &first;
            QString rest = head.mid(first.text.size());
            while (!rest.isEmpty() && at) {
                const DrawnLine* next = nullptr;
                for (qsizetype n = rest.size(); n > 0 && !next; --n)
                    next = under(*at, rest.left(n));
                if (next) {
                    pieces << next->text;
                    rest = rest.mid(next->text.size());
                }
                at = next;
            }
            // Written one under the other, every character is a line of its own.
            const bool vertical =
                std::all_of(pieces.begin(), pieces.end(), [](const QString& p) { return p.toUcs4().size() == 1; });
            // A line that begins with a mark no line begins with (、。）」, a
            // small kana, ー) or ends with one no line ends with (（「) before
            // the next.
            const bool misbroken = std::any_of(pieces.begin() + 1, pieces.end(),
                                               [](const QString& p) { return NoLineStart(p.toUcs4().front()); }) ||
                                   std::any_of(pieces.begin(), pieces.end() - 1,
                                               [](const QString& p) { return NoLineEnd(p.toUcs4().back()); });
            if (!rest.isEmpty() || vertical || (!std::any_of(pieces.begin(), pieces.end(), lonely) && !misbroken))
                continue;
            found << QString("\"%1\" broken into \"%2\" at %3")
                         .arg(head, pieces.join("\" / \""), Cm(first.ink.topLeft()));
        }
    }
    return found;
}

bool HasFrame(const PageInk& ink, const QRectF& frame)
{
    const QLineF sides[4] = {{frame.topLeft(), frame.topRight()},
                             {frame.topRight(), frame.bottomRight()},
                             {frame.bottomLeft(), frame.bottomRight()},
                             {frame.topLeft(), frame.bottomLeft()}};
    constexpr double kNear = 0.02;
    auto ruled = [&](const QLineF& side) {
        for (const PageInk::Rule& r : ink.rules) {
            const QRectF a = QRectF(r.line.p1(), r.line.p2()).normalized();
            const QRectF b = QRectF(side.p1(), side.p2()).normalized();
            if (std::abs(a.left() - b.left()) < kNear && std::abs(a.right() - b.right()) < kNear &&
                std::abs(a.top() - b.top()) < kNear && std::abs(a.bottom() - b.bottom()) < kNear)
                return true;
        }
        return false;
    };
    return std::all_of(std::begin(sides), std::end(sides), ruled);
}

QStringList InkOutsideFrame(const PageInk& ink, const QRectF& frame)
{
    // The frame's outer edge: its lines are as wide as the widest rule on them.
    double pen = 0;
    for (const PageInk::Rule& r : ink.rules) {
        const QRectF b = Band(r);
        if (std::abs(b.center().x() - frame.left()) < 0.01 || std::abs(b.center().y() - frame.top()) < 0.01 ||
            std::abs(b.center().x() - frame.right()) < 0.01 || std::abs(b.center().y() - frame.bottom()) < 0.01)
            pen = std::max(pen, r.width);
    }
    // Positions are cut to whole printer pixels on the way.
    const double slack = pen / 2 + kInkClearanceCm;
    const QRectF inside = frame.adjusted(-slack, -slack, slack, slack);
    // By its edges: a dot is an empty rectangle, which QRectF holds nowhere.
    auto within = [&](const QRectF& b) {
        return b.left() >= inside.left() && b.right() <= inside.right() && b.top() >= inside.top() &&
               b.bottom() <= inside.bottom();
    };
    QStringList found;
    for (const PageInk::Glyph& g : ink.glyphs)
        if (!within(g.box))
            found << Described(g) + " outside the frame";
    for (const PageInk::Rule& r : ink.rules)
        if (!within(Band(r)))
            found << QString("the rule %1-%2 outside the frame").arg(Cm(r.line.p1()), Cm(r.line.p2()));
    return found;
}

QStringList InkFaults(const TPageRecorder& doc, const QStringList& heads)
{
    QStringList faults;
    for (int page = 1; page <= doc.PageCount(); ++page) {
        const PageInk ink = ReadPageInk(doc, page);
        QStringList found = InkOnRules(ink, kInkClearanceCm) + InkSmallerThan(ink, kReadablePoints, heads) +
                            InkOverInk(ink) + InkRunTogether(ink) + InkLonelyLines(ink, heads);
        if (HasFrame(ink, kPageFrameCm))
            found += InkOutsideFrame(ink, kPageFrameCm);
        for (const QString& fault : found)
            faults << QString("page %1: %2").arg(page).arg(fault);
    }
    return faults;
}
