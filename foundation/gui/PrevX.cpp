#include "foundation/gui/PrevX.h"

#include <QPainter>

TPrevX::TPrevX(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    Repaint();
}

void TPrevX::Repaint()
{
    RefreshMetrics();
    const QSize size = PreviewSize();
    if (size.width() > 20 && size != this->size())
        setFixedSize(size);
    update();
}

void TPrevX::paintEvent(QPaintEvent*)
{
    // With no printer there is no sheet to show; the commands that need one
    // report it.
    QPainter painter(this);
    PaintPreview(painter);
}
