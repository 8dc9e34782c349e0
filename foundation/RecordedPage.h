#pragma once
#include <QPaintDevice>
#include <memory>
#include <vector>

#include "platform/Canvas.h"

class QPainter;
class QPaintEngine;

// A printed page drawn once and replayed onto the preview and the printer.
// What the painter did is kept as it was handed over, shared and unencoded,
// and replayed through the same painter calls: a whole report of such pages
// is replayed far faster than from a serialised picture, which encodes every
// step, checks its whole byte stream on each play and lays every text out anew.
class RecordedPage : public QPaintDevice, public TextKeepingDevice {
public:
    // A page of width x height device pixels at the given resolution.
    RecordedPage(int width, int height, int dpiX, int dpiY);
    ~RecordedPage() override;
    RecordedPage(const RecordedPage&) = delete;
    RecordedPage& operator=(const RecordedPage&) = delete;

    QPaintEngine* paintEngine() const override;
    bool KeepText(QPainter& painter, const QPointF& baseline, const QString& text, const QFont& font) override;

    // The page onto a painter at its current origin, a recorded pixel mapped
    // to device / recorded resolution pixels of the painter's device.
    void Replay(QPainter& painter) const;

    struct Step;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    int width_, height_, dpiX_, dpiY_;
    std::vector<Step> steps_;
    std::unique_ptr<Engine> engine_;
};
