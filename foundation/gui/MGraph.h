#pragma once
#include <QImage>
#include <QWidget>
#include <array>

#include "foundation/MGraphModel.h"

class QPainter;
class TMGraph;

// A draggable curve point of the chart: a small red circle with a hand
// cursor. Its Tag is its index 0 to 9; its mouse events go to the chart.
class TCir : public QWidget {
    Q_OBJECT
public:
    TCir(TMGraph* chart, int tag);
    int Tag = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TMGraph* chart_;
};

// The Marshall chart control: the model's data drawn as a picture of the
// widget's own (DrawGraph()), or onto any painter and rectangle such as a
// report page (DrawGraph(painter, rect)). Callers set the public fields of
// the model, then CalcScale and DrawGraph, then read BandFirstX/BandLastX.
class TMGraph : public QWidget, public TMGraphModel {
    Q_OBJECT
public:
    explicit TMGraph(QWidget* parent = nullptr);

    // The caller's index of the chart (the property it shows).
    int Tag = 0;

    // Markers 0 to n - 1 are enabled and shown, the others hidden; n is kept
    // to 0..10.
    void SetPointCount(int n);
    // Stores the flag and scales for the chart's own picture.
    void SetOverRange(bool flag);

    using TMGraphModel::CalcScale;
    // Scale for the chart's own picture.
    void CalcScale();
    // Scale for drawing into rect with the painter's current font.
    void CalcScale(QPainter& canvas, const QRect& rect);

    // Draws the chart's own picture, places the markers and repaints.
    void DrawGraph();
    // Draws the whole chart into rect of any painter with the scale of the
    // last CalcScale, in the painter's font and pen width; sets BandFirstX
    // and BandLastX. The painter's state is restored afterwards.
    void DrawGraph(QPainter& canvas, const QRect& rect);

    using TMGraphModel::PixelToX;
    using TMGraphModel::PixelToY;
    // A pixel of the chart's own picture back to a value.
    double PixelToX(int px) const;
    double PixelToY(int py) const;

    TCir* Marker(int index) const { return markers_[index]; }
    const QImage& Picture() const { return picture_; }

signals:
    // Mouse events on the chart, in the chart's coordinates; MouseMove and
    // MouseUp also fire while and after a marker is dragged.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseMove(Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class TCir;
    void MarkerMouseMove(TCir* marker, QMouseEvent* event);
    void MarkerMouseUp(TCir* marker, QMouseEvent* event);
    // Sets the dragged marker's point from its centre; false when the
    // position cannot be turned into a value.
    bool SetPointFromMarker(TCir* marker, bool snapX, bool moveAll);
    ChartFrame OwnFrame() const;
    void PlaceMarkers(const ChartFrame& frame);

    std::array<TCir*, kMaxPoints> markers_{};
    // Where each marker was put for its point: a marker released there was
    // not moved, and its point stays as it is.
    std::array<QPoint, kMaxPoints> placed_{};
    int dragIndex_ = -1;
    bool drawn_ = false;
    QImage picture_;
};
