#include "foundation/gui/MGraph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include "foundation/Conv.h"
#include "platform/Errors.h"

namespace {

constexpr int kMarkerSize = 5;

ChartFrame FrameFor(const QFontMetrics& fm, const QRect& rect)
{
    return ChartFrame{
        rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height(), fm.horizontalAdvance("0000"),
        fm.height()};
}

}  // namespace

// ---- TCir ----

TCir::TCir(TMGraph* chart, int tag) : QWidget(chart), Tag(tag), chart_(chart)
{
    setObjectName(QString("Cir%1").arg(tag));
    setFixedSize(kMarkerSize, kMarkerSize);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TCir::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(Qt::red);
    p.setBrush(Qt::white);
    p.drawEllipse(0, 0, width() - 1, height() - 1);
}

void TCir::mouseMoveEvent(QMouseEvent* event)
{
    chart_->MarkerMouseMove(this, event);
}

void TCir::mouseReleaseEvent(QMouseEvent* event)
{
    chart_->MarkerMouseUp(this, event);
}

// ---- TMGraph ----

TMGraph::TMGraph(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    for (int i = 0; i < kMaxPoints; ++i)
        markers_[i] = new TCir(this, i);
}

void TMGraph::SetPointCount(int n)
{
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
    return FrameFor(QFontMetrics(font()), QRect(0, 0, width(), height()));
}

void TMGraph::CalcScale()
{
    TMGraphModel::CalcScale(OwnFrame());
}

void TMGraph::CalcScale(QPainter& canvas, const QRect& rect)
{
    TMGraphModel::CalcScale(FrameFor(QFontMetrics(canvas.font(), canvas.device()), rect));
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
    const QSize pixels = (QSizeF(size()) * dpr).toSize().expandedTo(QSize(1, 1));
    if (picture_.size() != pixels || picture_.devicePixelRatio() != dpr) {
        picture_ = QImage(pixels, QImage::Format_RGB32);
        picture_.setDevicePixelRatio(dpr);
    }
    {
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
    for (int i = 0; i < Count(); ++i) {
        TCir* m = markers_[i];
        const TGraphPoint& pt = MarkerPoints[i];
        const int left = frame.PlotLeft() + TruncToInt((pt.X - XMin) * XScale - m->width() / 2.0);
        const int top = frame.Height() - TruncToInt((pt.Y - YMin) * YScale + m->height() / 2.0) - frame.TextHeight;
        m->move(left, top);
        m->raise();
        placed_[i] = m->pos();
    }
}

void TMGraph::DrawGraph(QPainter& p, const QRect& rect)
{
    const QFontMetrics fm(p.font(), p.device());
    const ChartFrame f = FrameFor(fm, rect);
    const SampledCurve curve = SampleCurve();
    const int th = f.TextHeight;

    p.save();
    p.setClipRect(rect, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen = p.pen();
    pen.setColor(Qt::black);
    pen.setStyle(Qt::SolidLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const int plotRight = f.PlotRight() - 1;

    // 1. Ground and frame.
    p.fillRect(rect, Qt::white);
    p.drawLine(f.PlotLeft(), f.PlotTop(), f.PlotLeft(), f.PlotBottom());
    p.drawLine(f.PlotLeft(), f.PlotBottom(), plotRight, f.PlotBottom());
    p.drawLine(plotRight, f.PlotBottom(), plotRight, f.PlotTop());
    p.drawLine(plotRight, f.PlotTop(), f.PlotLeft(), f.PlotTop());

    // 2. The acceptance band, drawn only when it leaves part of the range free.
    {
        const double upper = std::min(BandUpper, YMax);
        const double lower = std::max(BandLower, YMin);
        if ((upper < YMax || lower > YMin) && lower < upper) {
            const int top = YToPixel(f, upper);
            const int bottom = YToPixel(f, lower);
            p.setBrush(GraphColorMrs());
            p.drawRect(f.PlotLeft(), top, f.PlotRight() - f.PlotLeft() - 1, bottom - top);
            p.setBrush(Qt::NoBrush);
        }
    }

    // 3. Axes: y grid lines with their labels, x lines at the data points.
    QPen gridPen = pen;
    gridPen.setStyle(Qt::DotLine);
    const int labelRight = f.PlotLeft();
    for (const YTick& t : YTicks()) {
        const double v = t.Value4 / 10000.0;
        const int row = YToPixel(f, v);
        p.setPen(gridPen);
        p.drawLine(f.PlotLeft(), row, plotRight, row);
        p.setPen(pen);
        if (t.Label.isEmpty())
            continue;
        // The label at the bottom sits above the line, clear of the x labels.
        const int top = (t.Value4 == std::llround(YMin * 10000)) ? row - th : row - th / 2;
        p.drawText(QRect(f.Left, top, labelRight - f.Left, th), Qt::AlignRight | Qt::AlignVCenter, t.Label);
    }
    for (int i = 0; i < Count(); ++i) {
        const int col = XToPixel(f, DataPoints[i].X);
        p.setPen(gridPen);
        p.drawLine(col, f.PlotBottom(), col, f.PlotTop());
        p.setPen(pen);
        const QString label = XLabel(DataPoints[i].X);
        const int w = fm.horizontalAdvance(label);
        p.drawText(QRect(col - w, f.Bottom - th, 2 * w, th), Qt::AlignHCenter | Qt::AlignBottom, label);
    }

    // 4. The curve; with a zero scale its pixels mean nothing and it is left out.
    const bool scaled = XScale != 0 && YScale != 0;
    if (scaled && !curve.Samples.empty()) {
        auto pixel = [&](const CurveSample& s) { return QPoint(XToPixel(f, s.X), YToPixel(f, s.Y)); };
        if (curve.Mode == CurveMode::Regression) {
            // A sample outside the chart's height is not joined, so that the
            // curve is cut off above and below.
            QPoint prev = pixel(curve.Samples.front());
            for (size_t i = 1; i < curve.Samples.size(); ++i) {
                const QPoint q = pixel(curve.Samples[i]);
                if (q.y() > f.Top && q.y() < f.Bottom)
                    p.drawLine(prev, q);
                prev = q;
            }
        } else {
            QPolygon line;
            line.reserve(int(curve.Samples.size()) + 1);
            if (curve.Mode == CurveMode::Spline)
                line << pixel(curve.Start);
            for (const CurveSample& s : curve.Samples)
                line << pixel(s);
            p.drawPolyline(line);
        }
    }

    // Target line: across to the crossing, down to the axis, and the
    // crossing's value at the end of a short stroke.
    if (scaled && TargetLine && curve.TargetCrossingX) {
        QPen wide = pen;
        wide.setWidth(std::max(1, pen.width()) * 2);
        p.setPen(wide);
        const int row = YToPixel(f, TargetY);
        const int col = XToPixel(f, *curve.TargetCrossingX);
        const QPoint strokeEnd(col - f.LabelWidth / 4, f.PlotBottom() - th / 2);
        p.drawPolyline(QPolygon{QPoint(f.PlotLeft(), row), QPoint(col, row), QPoint(col, f.PlotBottom()), strokeEnd});
        const QString text = CrossingLabel(*curve.TargetCrossingX);
        const int w = fm.horizontalAdvance(text);
        p.drawText(QRect(strokeEnd.x() - w, strokeEnd.y() - th, w, th), Qt::AlignRight | Qt::AlignBottom, text);
        p.setPen(pen);
    }

    // The range of x inside the band, as a bracket over the plot.
    if (scaled && curve.BandFound) {
        const int x1 = XToPixel(f, BandFirstX);
        const int x2 = XToPixel(f, BandLastX);
        QPen bracket = pen;
        if (curve.Mode == CurveMode::Spline)
            bracket.setColor(QColor(0, 128, 0));
        p.setPen(bracket);
        p.drawPolyline(QPolygon{QPoint(x1, f.PlotBottom()), QPoint(x1, f.PlotTop()), QPoint(x2, f.PlotTop()),
                                QPoint(x2, f.PlotBottom())});
        p.setPen(pen);
    }

    // Measured points.
    const int r = qRound(fm.horizontalAdvance("0") / 2.0);
    p.setBrush(curve.Mode == CurveMode::Spline ? QColor(Qt::yellow) : QColor(Qt::white));
    for (int i = 0; i < Count(); ++i) {
        const int x = XToPixel(f, DataPoints[i].X);
        const int y = YToPixel(f, DataPoints[i].Y);
        p.drawEllipse(QRect(x - r, y - r, 2 * r, 2 * r));
    }
    p.restore();
}

void TMGraph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (drawn_ && picture_.deviceIndependentSize().toSize() == size())
        p.drawImage(0, 0, picture_);
    else
        p.fillRect(rect(), Qt::white);
}

void TMGraph::resizeEvent(QResizeEvent*)
{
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
    if (i < 0 || i >= Count())
        return false;
    // The placement truncates to whole pixels, so reading a marker that was
    // not moved would nudge its point down by a pixel at every click.
    if (marker->pos() == placed_[i])
        return false;
    const int cx = marker->x() + marker->width() / 2;
    const int cy = marker->y() + marker->height() / 2;
    TGraphPoint pt;
    try {
        pt = PointAtPixel(cx, cy, height(), OwnFrame(), snapX);
    } catch (const EConvertError&) {
        return false;  // a value beyond what the rounding handles: keep the old one
    }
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
    if (!(e->buttons() & Qt::LeftButton))
        return;
    dragIndex_ = marker->Tag;
    const QPoint mouse = marker->mapToParent(e->position().toPoint());
    int left = mouse.x() - marker->width() / 2;
    int top = mouse.y() - marker->height() / 2;
    if (left < 0 || left > width() - marker->width())
        left = marker->x();
    if (top < 0 || top > height() - marker->height())
        top = marker->y();
    marker->move(left, top);
    emit MouseMove(e->modifiers(), mouse.x(), mouse.y());
    if (DragSetsValues &&
        SetPointFromMarker(marker, e->modifiers() & Qt::ShiftModifier, e->modifiers() & Qt::ControlModifier))
        DrawGraph();
}

void TMGraph::MarkerMouseUp(TCir* marker, QMouseEvent* e)
{
    const QPoint mouse = marker->mapToParent(e->position().toPoint());
    if (SetPointFromMarker(marker, false, false))
        DrawGraph();
    dragIndex_ = -1;
    emit MouseUp(e->button(), e->modifiers(), mouse.x(), mouse.y());
}
