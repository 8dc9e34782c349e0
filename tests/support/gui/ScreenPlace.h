#pragma once
#include <gtest/gtest.h>
#include <QList>
#include <QString>
#include <QStringList>

class QPushButton;
class QScrollArea;
class QWidget;

// Whether a window's frame and its visible buttons lie within the free area
// of its screen, and where not, what leaves it. A button scrolled out of
// its window's view counts by the part of it in view.
::testing::AssertionResult OnScreen(QWidget* window);

// Whether each of `buttons` is in view whole, within the screen's free
// area, with nothing over it where a click lands.
::testing::AssertionResult InViewAndClickable(const QList<QPushButton*>& buttons);

// What of a window the user cannot bring into view: a control beyond the
// window's edge, or beyond what the scroll area around its controls (a
// window fitted to a small screen, a page of the summary sheet) scrolls
// to; a control that stands over the scroll area.
QStringList OutOfScrollReach(QWidget* window);

// What of a window whose controls scroll (FitToScreen) stays out of view
// when the keys are taken to it: each button, check box and grid that the
// view has room for, given the focus as by Tab with the controls scrolled
// to their top, comes whole into view.
QStringList OutOfViewOnFocus(QWidget* window);

// How far one turn of the mouse wheel over a scroll area's view moves it
// from its top, in pixels.
int WheelStep(QScrollArea* area);

// A screen windows are tried on: its size in pixels and the dots per inch
// its text is drawn at. Scaled, as the desktop's text setting makes Qt do
// (QT_FONT_DPI, Xft.dpi), everything is drawn larger by dpi / 96 and
// the screen holds fewer of the program's pixels; otherwise only the
// text is larger.
struct TestScreen {
    const char* name;
    int width, height, dpi;
    bool scaled;
};

// Screens of common sizes with room for the windows as laid out.
inline constexpr TestScreen kCommonScreens[] = {{"1600x1200", 1600, 1200, 96, true}, {"1280x800", 1280, 800, 96, true}};
// A laptop's screen with its text at 125 % (scaled, as Qt does by default,
// and with only the text larger) and at 150 % (853 x 533 of the program's
// pixels, narrower than the widest windows), and small screens at 100 %,
// the smallest of them narrower than those windows too.
inline constexpr TestScreen kSmallScreens[] = {{"1280x800 at 120 dpi", 1280, 800, 120, true},
                                               {"1280x800 with text at 120 dpi", 1280, 800, 120, false},
                                               {"1280x800 at 144 dpi", 1280, 800, 144, true},
                                               {"1024x768", 1024, 768, 96, true},
                                               {"800x600", 800, 600, 96, true}};

// Runs this test program's disabled tests that `filter` picks again, in a
// program of their own for each of `screens`, expecting `tests` of them to
// pass on each.
void RunOnScreens(const QList<TestScreen>& screens, const QString& filter, int tests);

// RunOnScreens on the common screens (1600 x 1200 and 1280 x 800).
void RunOnScreensOfCommonSizes(const QString& filter, int tests);

// RunOnScreens on the small screens.
void RunOnSmallScreens(const QString& filter, int tests);
