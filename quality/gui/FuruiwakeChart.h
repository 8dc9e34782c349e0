#pragma once
#include <QList>
#include <QString>
#include <array>

#include "platform/Canvas.h"

class QLabel;

// Shows a sieve test's grading chart in a picture label: the axes over all
// sieves, the standard's ranges as a band in bandStyle, then each curve (the
// mean % passing of sieve rows 0 to 17) solid on top.
void ShowFuruiwakeChart(QLabel* image, const std::array<QString, 19>& ranges, TPenStyle bandStyle,
                        const QList<std::array<QString, 19>>& curves);
