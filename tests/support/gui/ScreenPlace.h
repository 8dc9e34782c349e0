#pragma once
#include <gtest/gtest.h>
#include <QString>

class QWidget;

// Whether a window's frame and its visible buttons lie within the free area
// of its screen, and where not, what leaves it.
::testing::AssertionResult OnScreen(QWidget* window);

// Runs this test program's disabled tests that `filter` picks again, in a
// program of their own for each common screen size (1600 x 1200 and
// 1280 x 800), expecting `tests` of them to pass on each.
void RunOnScreensOfCommonSizes(const QString& filter, int tests);
