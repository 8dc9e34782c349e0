#include "quality/gui/FuruiwakeChart.h"

#include <QLabel>
#include <QPixmap>

#include "foundation/GradingChart.h"

void ShowFuruiwakeChart(QLabel* image, const std::array<QString, 19>& ranges, TPenStyle bandStyle,
                        const QList<std::array<QString, 19>>& curves)
{
    // The chart is drawn into a white pixmap the size of the label's contents, then set as its
    // picture.
    QPixmap picture(image->contentsRect().size());
    picture.fill(Qt::white);
    {
        TCanvas canvas(&picture);
        // Layers go axes, then the range band, then each curve, so the curves lie on top.
        DrawGradingPass(canvas, picture.rect(), nullptr, psSolid, 0, 1);
        DrawGradingPass(canvas, picture.rect(), &ranges, bandStyle, 2, 1);
        for (const auto& curve : curves)
            DrawGradingPass(canvas, picture.rect(), &curve, psSolid, 2, 2);
    }
    image->setPixmap(picture);
}
