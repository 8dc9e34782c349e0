/*
 * Counts the pixels of a picture label's image that are exactly pure yellow, one comparison per
 * pixel.
 */
#include "tests/support/gui/ChartPixels.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

int BandPixels(const QLabel* image)
{
    const QImage img = image->pixmap().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == QColor(255, 255, 0);
    return n;
}
