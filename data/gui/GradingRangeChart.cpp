/*
 * Draws a grading chart into a label. The shared GradingChartPoints table is reset, then filled
 * with the non-blank ranges in sieve order. The chart is drawn on a white pixmap of the label's
 * content size, which is then set on the label.
 */
#include "data/gui/GradingRangeChart.h"

#include <QLabel>
#include <QPixmap>

#include "foundation/GradingChart.h"
#include "foundation/Trim.h"
#include "platform/Canvas.h"

void ShowGradingRangeChart(QLabel* image, const QStringList& ranges)
{
    for (GradingChartPoint& p : GradingChartPoints)
        p = GradingChartPoint();
    int n = 0;
    // Stops at the shortest of the sieves, the list and the point table.
    for (int sieve = 1; sieve <= kSieveCount && sieve <= ranges.size() && n < int(GradingChartPoints.size()); ++sieve) {
        const QString& text = ranges[sieve - 1];
        if (!TrimBlanks(text).isEmpty())
            GradingChartPoints[n++] = GradingChartPoint{sieve, text};
    }
    QPixmap picture(image->contentsRect().size());
    picture.fill(Qt::white);
    {
        TCanvas canvas(&picture);
        canvas.Pen.Style = psSolid;
        DrawGradingChart(GradingChartPoints, canvas, picture.rect(), 0, 1, 1.0);
    }
    image->setPixmap(picture);
}
