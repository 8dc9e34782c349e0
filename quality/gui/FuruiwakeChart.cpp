#include "quality/gui/FuruiwakeChart.h"

#include <QLabel>
#include <QPixmap>

#include "foundation/GradingChart.h"

namespace {

void Pass(TCanvas& c, const QRect& rect, const std::array<QString, 19>* texts, TPenStyle style, int overlay,
          int width)
{
    GradingChartPoints.fill(GradingChartPoint{});
    for (int i = 0; i < 18; ++i)
        GradingChartPoints[i] = GradingChartPoint{i + 1, texts ? (*texts)[i] : QString()};
    c.Pen.Style = style;
    DrawGradingChart(GradingChartPoints, c, rect, overlay, width, 1.0);
}

}  // namespace

void ShowFuruiwakeChart(QLabel* image, const std::array<QString, 19>& ranges, TPenStyle bandStyle,
                        const QList<std::array<QString, 19>>& curves)
{
    QPixmap picture(image->contentsRect().size());
    picture.fill(Qt::white);
    {
        TCanvas canvas(&picture);
        Pass(canvas, picture.rect(), nullptr, psSolid, 0, 1);
        Pass(canvas, picture.rect(), &ranges, bandStyle, 2, 1);
        for (const auto& curve : curves)
            Pass(canvas, picture.rect(), &curve, psSolid, 2, 2);
    }
    image->setPixmap(picture);
}
