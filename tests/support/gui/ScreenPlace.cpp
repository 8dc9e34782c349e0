/*
 * Checks for GUI tests of where windows and their controls fall on the screen. Each check walks a
 * window's child widgets and clips each one by its ancestors to find what is in view. It reports a
 * gtest assertion result or a list of lines, one per problem. The scroll checks move scroll areas
 * with ensureVisible and setFocus, and leave them back at their top. RunOnScreens reruns filtered
 * tests of this same program in child processes, each on an offscreen platform whose single screen
 * is described in a temporary JSON file.
 */
#include "tests/support/gui/ScreenPlace.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <iterator>

#include "foundation/gui/FitToScreen.h"

using namespace Qt::StringLiterals;

namespace {

// Formats as "x,y wxh"; a 300x200 rect at (10,20) gives "10,20 300x200".
QString Text(const QRect& r)
{
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The part of a widget that what holds it does not cut off, in its window's
// coordinates.
QRect InViewPart(const QWidget* w)
{
    const QWidget* window = w->window();
    QRect part(w->mapTo(window, QPoint(0, 0)), w->size());
    // Each ancestor below the window cuts the part down to its own rectangle, so a control half
    // scrolled out of a viewport keeps only the half inside it.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        part &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    // The window's rect clips last; an empty result means nothing of the widget shows.
    return part & window->rect();
}

bool WholeInView(const QWidget* w)
{
    // Only the sizes are compared: clipping on any side makes the part smaller than the widget.
    return InViewPart(w).size() == w->size();
}

// The part of a widget in view, in the screen's coordinates.
QRect ShownPart(const QWidget* w)
{
    const QRect part = InViewPart(w);
    // An empty part gives a null rect, which OnScreen skips rather than testing it at the window's
    // origin.
    return part.isEmpty() ? QRect() : part.translated(w->window()->mapToGlobal(QPoint(0, 0)));
}

QString Name(const QWidget* w)
{
    // A button's text is added to its object name so that a failure line tells which button it is;
    // a widget without an object name is named by its class.
    if (const auto* b = qobject_cast<const QPushButton*>(w); b && !b->text().isEmpty())
        return w->objectName() + u" "_s + b->text();
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The controls a widget holds that show.
QList<QWidget*> Shown(const QWidget* holder)
{
    QList<QWidget*> shown;
    // Direct children only, leaving out child windows and hidden widgets.
    for (QWidget* c : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->isWindow() && c->isVisible())
            shown << c;
    return shown;
}

// What of `content` its scroll area cannot bring into view.
void OutOfAreasReach(QScrollArea* area, QStringList& out)
{
    QWidget* content = area->widget();
    const QSize view = area->viewport()->size();
    for (QWidget* c : Shown(content)) {
        // A child outside the content widget's rect can never be scrolled to, whatever the bars
        // do.
        if (!content->rect().contains(c->geometry())) {
            out << Name(c) + u" lies beyond what "_s + area->objectName() + u" scrolls to"_s;
            continue;
        }
        if (c->width() > view.width() || c->height() > view.height())
            continue;  // the scroll bars reach each of its edges in turn
        // A grid would be scrolled to its current cell alone.
        const QPoint centre = c->geometry().center();
        // Margins of half the size plus one around the centre ask the area to show the whole
        // child; WholeInView then checks that it really shows, with every ancestor and the window
        // taken into account.
        area->ensureVisible(centre.x(), centre.y(), c->width() / 2 + 1, c->height() / 2 + 1);
        if (!WholeInView(c))
            out << Name(c) + u" cannot be scrolled whole into view of "_s + area->objectName();
    }
    // Scrolls back to the top left, so that later checks start from the unscrolled view.
    area->ensureVisible(0, 0, 0, 0);
}

}  // namespace

::testing::AssertionResult OnScreen(QWidget* window)
{
    // The available geometry leaves out the parts of the screen the desktop reserves, such as task
    // bars.
    const QRect area = window->screen()->availableGeometry();
    // The frame geometry includes the window system's title bar and borders.
    const QRect frame = window->frameGeometry();
    if (!area.contains(frame))
        return ::testing::AssertionFailure()
               << "the frame " << Text(frame).toStdString() << " leaves " << Text(area).toStdString();
    // The first button found outside ends the check, so only that one is reported.
    for (const QPushButton* b : window->findChildren<QPushButton*>()) {
        const QRect at = ShownPart(b);
        if (b->isVisible() && !at.isEmpty() && !area.contains(at))
            return ::testing::AssertionFailure() << b->text().toStdString() << " at " << Text(at).toStdString()
                                                 << " leaves " << Text(area).toStdString();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult InViewAndClickable(const QList<QPushButton*>& buttons)
{
    for (QPushButton* b : buttons) {
        // A null or hidden entry fails the check at once.
        if (!b || !b->isVisible())
            return ::testing::AssertionFailure() << (b ? Name(b).toStdString() : "a button") << " does not show";
        const QString name = Name(b);
        if (!WholeInView(b))
            return ::testing::AssertionFailure() << name.toStdString() << " is not in view whole";
        const QRect area = b->screen()->availableGeometry();
        // The whole button in screen coordinates, not just its shown part.
        const QRect at(b->mapToGlobal(QPoint(0, 0)), b->size());
        if (!area.contains(at))
            return ::testing::AssertionFailure()
                   << name.toStdString() << " at " << Text(at).toStdString() << " leaves " << Text(area).toStdString();
        QWidget* window = b->window();
        const QPoint centre = b->mapTo(window, b->rect().center());
        // childAt gives the deepest widget under the centre. The button itself or a widget inside
        // it counts as clickable. Any other widget covers it, and a null hit (no child there)
        // fails too.
        if (QWidget* hit = window->childAt(centre); hit != b && !b->isAncestorOf(hit))
            return ::testing::AssertionFailure()
                   << name.toStdString() << " lies under " << (hit ? Name(hit).toStdString() : "nothing");
    }
    return ::testing::AssertionSuccess();
}

QStringList OutOfScrollReach(QWidget* window)
{
    QStringList out;
    // May be null, in which case the checks on the scroll area's parent are skipped.
    QScrollArea* fitted = ScreenScrollArea(window);
    for (QWidget* c : Shown(window))
        if (!window->rect().contains(c->geometry()))
            out << Name(c) + u" lies beyond the window's edge"_s;
    // The scroll area lies in the window, or in its panel below a menu bar.
    if (fitted)
        for (QWidget* c : Shown(fitted->parentWidget())) {
            // The controls beside the scroll area must lie within its parent, and none but the
            // area itself may overlap the area.
            if (!fitted->parentWidget()->rect().contains(c->geometry()))
                out << Name(c) + u" lies beyond the edge of "_s + Name(fitted->parentWidget());
            if (c != fitted && c->geometry().intersects(fitted->geometry()))
                out << Name(c) + u" stands over the scrolled controls"_s;
        }
    // findChildren is recursive, so every visible scroll area with content is scrolled through,
    // the fitted one included.
    for (QScrollArea* area : window->findChildren<QScrollArea*>())
        if (area->isVisible() && area->widget())
            OutOfAreasReach(area, out);
    return out;
}

QStringList OutOfViewOnFocus(QWidget* window)
{
    QStringList out;
    QScrollArea* area = ScreenScrollArea(window);
    // A window without the fitted scroll area has nothing to report.
    if (!area)
        return out;
    QWidget* content = area->widget();
    const QSize view = area->viewport()->size();
    // All descendants of the content, not only its direct children.
    for (QWidget* c : content->findChildren<QWidget*>()) {
        const bool taken =
            qobject_cast<QPushButton*>(c) || qobject_cast<QCheckBox*>(c) || qobject_cast<QAbstractItemView*>(c);
        // A grid's own parts (a frozen row's view) go with their grid.
        bool part = false;
        // Any scroll-area ancestor between the control and the content marks it as part of a
        // scrolled widget, which is tried as a whole instead.
        for (QWidget* p = c->parentWidget(); p && p != content; p = p->parentWidget())
            part = part || qobject_cast<QAbstractScrollArea*>(p);
        // Also skipped: hidden or disabled controls, those that Tab cannot reach, and those larger
        // than the viewport, which can never show whole.
        if (!taken || part || !c->isVisible() || !c->isEnabled() || !(c->focusPolicy() & Qt::TabFocus) ||
            c->width() > view.width() || c->height() > view.height())
            continue;
        // The focus is cleared first so that setFocus below is a real focus change. The area is
        // then scrolled to its top so that the focus alone must bring the control into view.
        if (c->hasFocus())
            c->clearFocus();
        area->ensureVisible(0, 0, 0, 0);
        c->setFocus(Qt::TabFocusReason);
        if (!WholeInView(c))
            out << Name(c) + u" stays out of view with the keys on it"_s;
    }
    // Leaves the area at its top for the next check.
    area->ensureVisible(0, 0, 0, 0);
    return out;
}

int WheelStep(QScrollArea* area)
{
    QScrollBar* bar = area->verticalScrollBar();
    // Starts from the top, so the value after the turn is the distance moved.
    bar->setValue(0);
    const QPoint at = area->viewport()->rect().center();
    // An angle delta of -120 is one notch toward the user, down the rows.
    QWheelEvent turn(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(area->viewport(), &turn);
    const int moved = bar->value();
    // Scrolled back so that the measurement leaves the area as it found it.
    bar->setValue(0);
    return moved;
}

void RunOnScreens(const QList<TestScreen>& screens, const QString& filter, int tests)
{
    for (const TestScreen& screen : screens) {
        SCOPED_TRACE(screen.name);
        // One config per screen shape: 1280x800 at 120 dpi, unscaled, gives
        // screen-1280x800-120t.json in the temp folder. When scaled, logicalBaseDpi is 96, so 120
        // dpi draws everything 1.25 times larger.
        const QString config = QDir(QDir::tempPath())
                                   .filePath(u"screen-%1x%2-%3%4.json"_s.arg(screen.width)
                                                 .arg(screen.height)
                                                 .arg(screen.dpi)
                                                 .arg(screen.scaled ? u"s"_s : u"t"_s));
        QFile file(config);
        // A failed ASSERT returns from RunOnScreens at once, so the remaining screens are not
        // tried.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Scaled, Qt draws at dpi / base larger; with the base at the
        // screen's dpi, only the fonts are.
        file.write(
            u"{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2, "
            u"\"logicalDpi\": %3, \"logicalBaseDpi\": %4, \"dpr\": 1}]}"_s.arg(screen.width)
                .arg(screen.height)
                .arg(screen.dpi)
                .arg(screen.scaled ? 96 : screen.dpi)
                .toUtf8());
        // Closed before the child starts, so the JSON is fully written when the platform plugin
        // reads it.
        file.close();
        QProcess run;
        // Merged so that the printed output includes the child's error stream.
        run.setProcessChannelMode(QProcess::MergedChannels);
        // The program reruns itself with the offscreen platform reading that config; the
        // disabled-tests flag lets the filter pick tests that a normal run leaves out.
        run.start(QCoreApplication::applicationFilePath(),
                  {u"-platform"_s, u"offscreen:configfile="_s + config, u"--gtest_also_run_disabled_tests"_s,
                   u"--gtest_filter="_s + filter});
        // Waits up to 300000 ms (five minutes); a child still running then stops the whole run.
        ASSERT_TRUE(run.waitForFinished(300000));
        const QString output = QString::fromUtf8(run.readAll());
        // gtest's summary line: with tests = 3, "[  PASSED  ] 3 test" matches "3 tests." but not
        // "13 tests" or "30 tests".
        const QString passed = u"[  PASSED  ] %1 test"_s.arg(tests);
        // A zero exit code and the exact pass count are both required, so a filter that picks too
        // few tests fails; the child's output is printed on failure.
        EXPECT_TRUE(run.exitCode() == 0 && output.contains(passed)) << output.toStdString();
    }
}

void RunOnScreensOfCommonSizes(const QString& filter, int tests)
{
    // Copies the constexpr array into a list for RunOnScreens.
    RunOnScreens(QList<TestScreen>(std::begin(kCommonScreens), std::end(kCommonScreens)), filter, tests);
}

void RunOnSmallScreens(const QString& filter, int tests)
{
    RunOnScreens(QList<TestScreen>(std::begin(kSmallScreens), std::end(kSmallScreens)), filter, tests);
}
