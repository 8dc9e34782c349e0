/*
 * Grid helpers shared by the data windows. One Enter direction serves the whole program: each
 * window's toggle flips it and hands it to its TvaSpread. SetBlockMenu binds a window's edit
 * actions to a grid's block commands. ImeOff walks up from the focused widget to the grid that
 * holds it and switches the input method off there. For item views it leaves a named viewport
 * filter, so cell editors opened later start with the input method off as well.
 */
#include "foundation/gui/GridAccess.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMenu>

#include "platform/gui/StringGrid.h"
#include "platform/gui/VaSpread.h"

// Not tied to any window: a toggle in one window changes what every later
// ApplySpreadEnterDirection call returns.
int SpreadEnterDirection = 0;

namespace {

QString Arrow(int direction)
{
    // Only EnterActionDown gives the down arrow; every other value, 0 included, shows the right
    // arrow.
    return direction == TvaSpread::EnterActionDown ? QStringLiteral("↓") : QStringLiteral("→");
}

// Keeps the input method off in the cell editors a string grid opens: they
// are created as children of its viewport whenever a cell is edited.
class EditorImeOff : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // ChildPolished reaches the viewport once a new child is set up, which is when a cell
        // editor appears. Editors marked with kTakesTextProperty keep the input method.
        if (event->type() == QEvent::ChildPolished) {
            auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
            if (w && !w->property(kTakesTextProperty).toBool())
                w->setAttribute(Qt::WA_InputMethodEnabled, false);
        }
        // The event is never swallowed; the filter only changes the editor's attribute.
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

QString ApplySpreadEnterDirection(TvaSpread* spread)
{
    const bool down = SpreadEnterDirection == TvaSpread::EnterActionDown;
    // The grid gets one of the two named actions rather than the raw value, so a stored value that
    // is neither still acts as next.
    if (spread)
        spread->SetEditEnterAction(down ? TvaSpread::EnterActionDown : TvaSpread::EnterActionNext);
    return Arrow(SpreadEnterDirection);
}

void ToggleSpreadEnterDirection(QAbstractButton* button, TvaSpread* spread)
{
    // After the first toggle the value is always one of the two named actions, so it can go to the
    // grid unchanged.
    SpreadEnterDirection =
        SpreadEnterDirection == TvaSpread::EnterActionDown ? TvaSpread::EnterActionNext : TvaSpread::EnterActionDown;
    if (button)
        button->setText(Arrow(SpreadEnterDirection));
    if (spread)
        spread->SetEditEnterAction(SpreadEnterDirection);
}

namespace {

// Focus entering a grid (or one of its cell editors) closes the input method.
class GridEnterWatch : public QObject {
public:
    // A child of the grid, so it is deleted with the grid. The window is held without ownership.
    GridEnterWatch(QWidget* grid, QWidget* window) : QObject(grid), window_(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            ImeOff(window_);
        // Returning false lets the focus event still reach the grid.
        return false;
    }

private:
    QWidget* window_;
};

}  // namespace

QMenu* SetBlockMenu(QWidget* owner, TvaSpread* grid, QAction* cut, QAction* copy, QAction* paste, QAction* clear)
{
    // Parented to owner, so the menu lives as long as the window, not the grid.
    auto* menu = new QMenu(owner);
    menu->addActions({cut, copy, paste});
    QObject::connect(cut, &QAction::triggered, grid, &TvaSpread::CutBlock);
    QObject::connect(copy, &QAction::triggered, grid, &TvaSpread::CopyBlock);
    QObject::connect(paste, &QAction::triggered, grid, &TvaSpread::PasteBlock);
    if (clear) {
        menu->addAction(clear);
        QObject::connect(clear, &QAction::triggered, grid, &TvaSpread::CutBlock);
    }
    grid->SetPopupMenu(menu);
    return menu;
}

void ImeOffOnEnter(QWidget* grid, QWidget* window)
{
    grid->installEventFilter(new GridEnterWatch(grid, window));
}

void ImeOff(QWidget* window)
{
    if (!window)
        return;
    // Without a focus widget the window itself is treated as the target.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    // Reset drops any text still being composed before the editor loses the input method.
    if (QInputMethod* im = QGuiApplication::inputMethod())
        im->reset();
    // A cell that takes words keeps the input method for the user to switch
    // on; it starts in single-byte characters.
    if (!target->property(kTakesTextProperty).toBool())
        target->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The focus may sit in a cell editor; its grid is the control entered.
    for (QWidget* w = target; w && w != window->window(); w = w->parentWidget()) {
        if (auto* spread = qobject_cast<TvaSpread*>(w)) {
            spread->FollowInputMethod();
            break;
        }
        // A string grid without text cells is not handled here and falls through to the item-view
        // check for the same widget.
        if (auto* grid = qobject_cast<TStringGrid*>(w); grid && grid->HasTextCells()) {
            grid->FollowInputMethod();
            break;
        }
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            view->setAttribute(Qt::WA_InputMethodEnabled, false);
            // The named hook marks a viewport that is already filtered, so repeated calls install
            // one filter only.
            if (!view->viewport()->findChild<QObject*>(QStringLiteral("ImeOffHook"), Qt::FindDirectChildrenOnly)) {
                auto* hook = new EditorImeOff(view->viewport());
                hook->setObjectName(QStringLiteral("ImeOffHook"));
                view->viewport()->installEventFilter(hook);
            }
            break;
        }
    }
    // Makes the platform input method re-read the enabled state and hints after the attribute
    // change.
    if (QInputMethod* im = QGuiApplication::inputMethod())
        im->update(Qt::ImEnabled | Qt::ImHints);
}
