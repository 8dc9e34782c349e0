/*
 * An event filter on a preview's viewport turns each wheel event into one step of the vertical
 * scroll bar, whose step is set here to 32.
 */
#include "foundation/gui/PreviewWheel.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

class WheelFilter : public QObject {
public:
    WheelFilter(QScrollArea* box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        QScrollBar* bar = box_->verticalScrollBar();
        if (!bar->isVisible())
            return false;
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta == 0)
            return false;
        // Any non-zero delta moves exactly one step, downwards when negative; returning true keeps
        // the viewport from scrolling as well.
        bar->setValue(bar->value() + (delta < 0 ? bar->singleStep() : -bar->singleStep()));
        return true;
    }

private:
    QScrollArea* box_;
};

}  // namespace

void ScrollPreviewByWheel(QScrollArea* box)
{
    box->verticalScrollBar()->setSingleStep(32);
    box->viewport()->installEventFilter(new WheelFilter(box));
}
