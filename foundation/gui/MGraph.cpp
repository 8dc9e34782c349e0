/*
 * A chart widget over TMGraphModel. It draws into an off-screen image at the screen's pixel
 * density and paints that image. It owns one TCir marker per possible point. The markers pass
 * their mouse events back to the chart, which moves them, turns a marker's centre back into a
 * point value and redraws. Callers must run CalcScale before DrawGraph. placed_ records each
 * marker's position so that an unmoved marker leaves its point alone.
 */
#include "foundation/gui/MGraph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include "foundation/Conv.h"
#include "platform/Errors.h"

namespace {

// Both the widget size and the circle's diameter, in pixels.
constexpr int kMarkerSize = 5;

}  // namespace

// ---- TCir ----

TCir::TCir(TMGraph* chart, int tag) : QWidget(chart), Tag(tag), chart_(chart)
{
    // Named Cir0, Cir1 and so on from the tag, so a marker can be found by name.
    setObjectName(QString("Cir%1").arg(tag));
    setFixedSize(kMarkerSize, kMarkerSize);
    setCursor(Qt::PointingHandCursor);
    // Translucent, so the chart shows through the corners outside the circle.
    setAttribute(Qt::WA_TranslucentBackground);
}

void TCir::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(Qt::red);
    p.setBrush(Qt::white);
    // Drawing to width − 1 keeps the 5-pixel circle's outline inside pixels 0 to 4.
    p.drawEllipse(0, 0, width() - 1, height() - 1);
}

void TCir::mouseMoveEvent(QMouseEvent* event)
{
    // A pressed widget keeps getting move events, so the chart can drag the marker even when the
    // pointer outruns it.
    chart_->MarkerMouseMove(this, event);
}

void TCir::mouseReleaseEvent(QMouseEvent* event)
{
    chart_->MarkerMouseUp(this, event);
}

// ---- TMGraph ----

TMGraph::TMGraph(QWidget* parent) : QWidget(parent)
{
    // Tracking lets MouseMove fire without a button held.
    setMouseTracking(true);
    // Every marker is created once here; SetPointCount and PlaceMarkers decide which are shown.
    for (int i = 0; i < kMaxPoints; ++i)
        markers_[i] = new TCir(this, i);
}

void TMGraph::SetPointCount(int n)
{
    // Example: 12 becomes kMaxPoints and −1 becomes 0.
    PointCount = std::clamp(n, 0, int(kMaxPoints));
    for (int i = 0; i < kMaxPoints; ++i) {
        markers_[i]->setEnabled(i < PointCount);
        markers_[i]->setVisible(i < PointCount);
    }
}

void TMGraph::SetOverRange(bool flag)
{
    OverRange = flag;
    CalcScale();
}

ChartFrame TMGraph::OwnFrame() const
{
    // Built from the widget's own font and full rectangle, so marker placement and pixel reading
    // match the picture.
    return ChartFrameFor(QFontMetrics(font()), QRect(0, 0, width(), height()));
}

void TMGraph::CalcScale()
{
    TMGraphModel::CalcScale(OwnFrame());
}

void TMGraph::CalcScale(QPainter& canvas, const QRect& rect)
{
    // The metrics use the painter's device, so text on a printer page is measured in that device's
    // units.
    TMGraphModel::CalcScale(ChartFrameFor(QFontMetrics(canvas.font(), canvas.device()), rect));
}

double TMGraph::PixelToX(int px) const
{
    return TMGraphModel::PixelToX(px, OwnFrame().LabelWidth);
}

double TMGraph::PixelToY(int py) const
{
    return TMGraphModel::PixelToY(py, height(), OwnFrame().TextHeight);
}

void TMGraph::DrawGraph()
{
    // The picture has the screen's pixel density, so that it stays sharp.
    const qreal dpr = devicePixelRatioF();
    // A 200×100 widget at ratio 1.5 gives a 300×150 image; expandedTo keeps at least 1×1 for a
    // widget of zero size.
    const QSize pixels = (QSizeF(size()) * dpr).toSize().expandedTo(QSize(1, 1));
    // The image is only reallocated when its size or density changes; otherwise it is drawn over.
    if (picture_.size() != pixels || picture_.devicePixelRatio() != dpr) {
        picture_ = QImage(pixels, QImage::Format_RGB32);
        picture_.setDevicePixelRatio(dpr);
    }
    {
        // The inner block ends the painter before the markers are placed and a repaint is asked
        // for.
        QPainter p(&picture_);
        p.setFont(font());
        DrawGraph(p, QRect(0, 0, width(), height()));
    }
    PlaceMarkers(OwnFrame());
    drawn_ = true;
    update();
}

void TMGraph::PlaceMarkers(const ChartFrame& frame)
{
    // Only the points drawn have a marker: one left over from an earlier
    // count would stay where it was last put, or in the corner.
    for (int i = Count(); i < kMaxPoints; ++i) {
        markers_[i]->setEnabled(false);
        markers_[i]->setVisible(false);
    }
    for (int i = 0; i < Count(); ++i) {
        TCir* m = markers_[i];
        const TGraphPoint& pt = MarkerPoints[i];
        // Example: PlotLeft 40, XMin 0, XScale 2, X 10 gives 40 + trunc(20 − 2.5) = 57. The marker
        // covers pixels 57 to 61, with its centre pixel at 59 against the point's 60.
        const int left = frame.PlotLeft() + TruncToInt((pt.X - XMin) * XScale - m->width() / 2.0);
        // Y counts up from the bottom, above the text band: Height − trunc((Y − YMin)·YScale +
        // 2.5) − TextHeight.
        const int top = frame.Height() - TruncToInt((pt.Y - YMin) * YScale + m->height() / 2.0) - frame.TextHeight;
        m->move(left, top);
        m->raise();
        placed_[i] = m->pos();
    }
}

void TMGraph::DrawGraph(QPainter& p, const QRect& rect)
{
    PaintChart(*this, p, rect);
}

void TMGraph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Before the first DrawGraph, or when a resize has not yet been redrawn, a white fill stands
    // in for the picture.
    if (drawn_ && picture_.deviceIndependentSize().toSize() == size())
        p.drawImage(0, 0, picture_);
    else
        p.fillRect(rect(), Qt::white);
}

void TMGraph::resizeEvent(QResizeEvent*)
{
    // There is no scale until the caller's first drawing, so an earlier resize only repaints
    // white.
    if (!drawn_)
        return;
    try {
        CalcScale();
        DrawGraph();
    } catch (const AppError&) {
        // A scale that cannot be computed leaves the old picture.
    }
}

void TMGraph::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    emit MouseDown(e->button(), e->modifiers(), pos.x(), pos.y());
}

void TMGraph::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    emit MouseMove(e->modifiers(), pos.x(), pos.y());
}

void TMGraph::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    // Click fires only for a left release inside the widget; MouseUp fires for every release.
    if (e->button() == Qt::LeftButton && rect().contains(pos))
        emit Click();
    emit MouseUp(e->button(), e->modifiers(), pos.x(), pos.y());
}

void TMGraph::mouseDoubleClickEvent(QMouseEvent*)
{
    emit DblClick();
}

bool TMGraph::SetPointFromMarker(TCir* marker, bool snapX, bool moveAll)
{
    const int i = marker->Tag;
    // A tag beyond the drawn count leaves every point unchanged.
    if (i < 0 || i >= Count())
        return false;
    // The placement truncates to whole pixels, so reading a marker that was
    // not moved would nudge its point down by a pixel at every click.
    if (marker->pos() == placed_[i])
        return false;
    // Centre pixel of the marker: x + 2 for the 5-pixel circle.
    const int cx = marker->x() + marker->width() / 2;
    const int cy = marker->y() + marker->height() / 2;
    TGraphPoint pt;
    try {
        pt = PointAtPixel(cx, cy, height(), OwnFrame(), snapX);
    } catch (const EConvertError&) {
        return false;  // a value beyond what the rounding handles: keep the old one
    }
    // The change is measured before the point is overwritten. With moveAll (Control held), every
    // other point's Y shifts by the same amount, so the curve keeps its shape; X values stay.
    const double change = pt.Y - MarkerPoints[i].Y;
    MarkerPoints[i] = pt;
    if (moveAll)
        for (int j = 0; j < Count(); ++j)
            if (j != i)
                MarkerPoints[j].Y += change;
    return true;
}

void TMGraph::MarkerMouseMove(TCir* marker, QMouseEvent* e)
{
    // Only a drag with the left button moves the marker.
    if (!(e->buttons() & Qt::LeftButton))
        return;
    dragIndex_ = marker->Tag;
    const QPoint mouse = marker->mapToParent(e->position().toPoint());
    int left = mouse.x() - marker->width() / 2;
    int top = mouse.y() - marker->height() / 2;
    // A move past an edge keeps that axis's old position, while the other axis still follows. For
    // a width of 300, left stays within 0 to 295.
    if (left < 0 || left > width() - marker->width())
        left = marker->x();
    if (top < 0 || top > height() - marker->height())
        top = marker->y();
    marker->move(left, top);
    emit MouseMove(e->modifiers(), mouse.x(), mouse.y());
    // When the point changes, the chart is redrawn on every move. The redraw re-places every
    // marker, the dragged one included, at its point's pixel.
    if (DragSetsValues &&
        SetPointFromMarker(marker, e->modifiers() & Qt::ShiftModifier, e->modifiers() & Qt::ControlModifier))
        DrawGraph();
}

void TMGraph::MarkerMouseUp(TCir* marker, QMouseEvent* e)
{
    const QPoint mouse = marker->mapToParent(e->position().toPoint());
    // On release the point is read without snapping or moving the others, whatever keys are held.
    // A marker still at its placed position changes nothing and causes no redraw.
    if (SetPointFromMarker(marker, false, false))
        DrawGraph();
    dragIndex_ = -1;
    emit MouseUp(e->button(), e->modifiers(), mouse.x(), mouse.y());
}
