#pragma once
#include <QStringList>

class QLabel;

// Shows the grading chart of a standard in a picture label: the band of the
// sieves whose range text (ranges[k] for sieve k + 1) is not blank, coarsest
// first, drawn with a solid pen over the whole picture.
void ShowGradingRangeChart(QLabel* image, const QStringList& ranges);
