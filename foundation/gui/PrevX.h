#pragma once
#include <QWidget>

#include "foundation/PageRecorder.h"

// The preview control: the recorded pages of a document shown on a sheet at
// the zoom of ZoomScale, its size following the zoomed sheet.
class TPrevX : public QWidget, public TPageRecorder {
    Q_OBJECT
public:
    explicit TPrevX(QWidget* parent = nullptr);

protected:
    void Repaint() override;
    void paintEvent(QPaintEvent* event) override;
};
