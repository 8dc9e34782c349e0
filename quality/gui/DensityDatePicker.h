#pragma once
#include <QPoint>

#include "platform/DateTime.h"

class QWidget;

// Picks the test date: a small dialog at the given top-left, starting at
// date (today when it is 0). True, with the date, on OK.
bool PickDensityTestDate(QWidget* parent, const QPoint& topLeft, TDateTime& date);
