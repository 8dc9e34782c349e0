#include "foundation/gui/FitToScreen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <utility>

#include "foundation/gui/CentreOnScreen.h"

using namespace Qt::StringLiterals;

namespace {

// The room kept between the controls above the buttons and the buttons'
// row, and between the buttons and the window's right edge.
constexpr int kGap = 8;

// What a fitted window keeps to be put back as it was laid out.
class ScreenFit : public QObject {
public:
    explicit ScreenFit(QWidget* window) : QObject(window) { setObjectName(u"screenFit"_s); }
    QSize laidOut;           // the window's
    QPointer<QWidget> host;  // what holds the controls: the window, or its panel laid out by hand
    QSize hostLaidOut, hostLeast, hostMost;
    bool fixedSize = false;
    QPointer<QScrollArea> area;
    QList<std::pair<QPointer<QWidget>, QPoint>> moved;  // the buttons' row, where each was
};

// A control hidden for good takes no room; one not shown yet shows with its
// window.
bool Shows(const QWidget* c)
{
    return !(c->testAttribute(Qt::WA_WState_ExplicitShowHide) && c->isHidden());
}

ScreenFit* FitOf(const QWidget* window)
{
    return dynamic_cast<ScreenFit*>(window->findChild<QObject*>(u"screenFit"_s, Qt::FindDirectChildrenOnly));
}

// The panel laid out by hand that holds a window's buttons below what its
// layout puts above (a menu bar), or the window itself.
QWidget* HostOf(QWidget* window, const QList<QWidget*>& buttons)
{
    // A main window's controls lie on its central panel, whatever the
    // buttons: the window itself cannot give the panel to a scroll area.
    if (auto* main = qobject_cast<QMainWindow*>(window);
        main && main->centralWidget() && (buttons.isEmpty() || !buttons.constFirst()))
        return main->centralWidget();
    if (!window->layout() || buttons.isEmpty() || !buttons.constFirst())
        return window;
    QWidget* panel = buttons.constFirst()->parentWidget();
    return panel && panel->parentWidget() == window && window->layout()->indexOf(panel) >= 0 ? panel : window;
}

void SetSize(QWidget* window, const QSize& size, bool fixed)
{
    if (fixed)
        window->setFixedSize(size);
    else
        window->resize(size);
}

// A control moved to another parent shows or stays hidden as it did.
void MoveInto(QWidget* control, QWidget* parent)
{
    const bool shows = Shows(control);
    const QPoint at = control->pos();
    // Hidden while it holds the keys, a control hands them on as a Tab
    // would: a grid would move its cursor to the next cell. The window
    // gives the keys back once its controls are in place.
    if (QWidget* focus = QApplication::focusWidget(); focus && (focus == control || control->isAncestorOf(focus)))
        focus->clearFocus();
    control->setParent(parent);
    control->move(at);
    // A control moved is hidden until it is shown again.
    control->setVisible(shows);
}

// The control the keys go to in a window keeps them while its controls
// move.
class KeepFocus {
public:
    explicit KeepFocus(QWidget* window) : focus_(window->focusWidget()) {}
    ~KeepFocus()
    {
        if (focus_ && focus_->isVisible())
            focus_->setFocus();
    }
    KeepFocus(const KeepFocus&) = delete;
    KeepFocus& operator=(const KeepFocus&) = delete;

private:
    QPointer<QWidget> focus_;
};

// The scroll area follows what the keys go to: a control Tab or the window
// itself puts the focus on, a grid's cell the cursor moves to.
void FollowFocus(QScrollArea* area)
{
    QWidget* content = area->widget();
    // The focus the window gives itself as it opens leaves the view at its
    // top, where reading the window begins.
    auto opening = std::make_shared<bool>(true);
    QObject::connect(qApp, &QApplication::focusChanged, area, [area, content, opening](QWidget* old, QWidget* now) {
        if (!now || !content->isAncestorOf(now))
            return;
        if (std::exchange(*opening, false) && (!old || old->window() != now->window()))
            return;
        // A control the view has room for comes whole into view (a grid
        // with its headings), a larger one as far as its cursor.
        const QSize view = area->viewport()->size();
        if (now->width() > view.width() || now->height() > view.height()) {
            area->ensureWidgetVisible(now, kGap, kGap);
            return;
        }
        const QPoint centre = now->mapTo(content, now->rect().center());
        area->ensureVisible(centre.x(), centre.y(), std::min(now->width() / 2 + kGap, view.width() / 2),
                            std::min(now->height() / 2 + kGap, view.height() / 2));
    });
    for (QAbstractItemView* grid : content->findChildren<QAbstractItemView*>()) {
        if (!grid->selectionModel())
            continue;
        QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, area,
                         [area, content, grid](const QModelIndex& current) {
                             if (!current.isValid() || !grid->hasFocus())
                                 return;
                             const QRect cell = grid->visualRect(current);
                             const QPoint at = grid->viewport()->mapTo(content, cell.center());
                             area->ensureVisible(at.x(), at.y(), cell.width() / 2 + kGap, cell.height() / 2 + kGap);
                         });
    }
}

// How a window's controls are split between the scroll area and the
// buttons' row at the bottom edge, and the size that gives the window.
struct Split {
    QList<QWidget*> row, content;
    int dx = 0;             // how far the row goes left
    int contentHeight = 0;  // what the scroll area holds
    int rowHeight = 0;
    QSize view, size;
};

Split SplitControls(QWidget* host, const QList<QWidget*>& buttons, const QSize& laidOut, const QSize& room)
{
    Split s;
    // The buttons' row: from the highest of the buttons down, what lies
    // wholly there stays in view at the bottom edge. In a window narrower
    // than laid out, the row goes left as far as the buttons need; what
    // would then leave the window on the left is scrolled to with the rest.
    int rowTop = laidOut.height(), buttonsRight = 0;
    for (const QWidget* b : buttons)
        if (b && b->parentWidget() == host && Shows(b)) {
            rowTop = std::min(rowTop, b->y() - kGap);
            buttonsRight = std::max(buttonsRight, b->geometry().right() + 1);
        }
    s.dx = laidOut.width() > room.width() ? std::min(0, room.width() - kGap - buttonsRight) : 0;
    for (QWidget* c : host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->isWindow())
            (c->y() >= rowTop && (c->x() + s.dx >= 0 || buttons.contains(c)) ? s.row : s.content) << c;
    s.contentHeight = rowTop;
    for (const QWidget* c : std::as_const(s.content))
        if (Shows(c))
            s.contentHeight = std::max(s.contentHeight, c->geometry().bottom() + 1 + kGap);
    s.rowHeight = laidOut.height() - rowTop;

    // The scroll bars the content needs take room of their own.
    const int bar = host->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, host);
    bool down = false, across = false;
    for (int pass = 0; pass < 2; ++pass) {
        down = s.contentHeight > room.height() - s.rowHeight - (across ? bar : 0);
        across = laidOut.width() > room.width() - (down ? bar : 0);
    }
    s.view = QSize(std::min(laidOut.width() + (down ? bar : 0), room.width()),
                   std::min(s.contentHeight + (across ? bar : 0), std::max(room.height() - s.rowHeight, bar)));
    s.size = QSize(s.view.width(), s.view.height() + s.rowHeight);
    return s;
}

}  // namespace

bool FitToScreen(QWidget* window, const QList<QWidget*>& buttons, QSize least)
{
    UnfitFromScreen(window);
    // A layout places its items before their sizes are read.
    if (QLayout* layout = window->layout())
        layout->activate();
    const QSize windowRoom = ScreenRoomFor(window);
    const QSize windowLaidOut = window->size();
    if (windowRoom.isEmpty() ||
        (windowLaidOut.width() <= windowRoom.width() && windowLaidOut.height() <= windowRoom.height()))
        return false;
    const bool fixedSize = window->minimumSize() == window->maximumSize();
    // Of a window whose layout puts a panel laid out by hand below its menu
    // bar, the panel scrolls, with the room the rest leaves it.
    QWidget* host = HostOf(window, buttons);
    const QSize others = windowLaidOut - host->size();
    const QSize room = windowRoom - others;
    // Such a window is sized by its owner as it needs; it has nothing to
    // put back.
    if (least.isValid()) {
        const QSize was = host->size();
        const QSize size = was.boundedTo(room).expandedTo(least);
        if (size.width() <= room.width() || host != window) {
            SetSize(window, size, fixedSize);
            return size != was;
        }
        // One still wider than the screen scrolls sideways as any other
        // window does, its buttons' row in view, made as low as the screen
        // then leaves it room for.
        SetSize(window, QSize(windowLaidOut.width(), size.height()), fixedSize);
        if (const int over = SplitControls(host, buttons, host->size(), room).size.height() - room.height(); over > 0)
            SetSize(window, QSize(windowLaidOut.width(), std::max(least.height(), window->height() - over)), fixedSize);
    }
    const QSize laidOut = host->size();
    auto* fit = new ScreenFit(window);
    fit->laidOut = windowLaidOut;
    fit->host = host;
    fit->hostLaidOut = laidOut;
    fit->hostLeast = host->minimumSize();
    fit->hostMost = host->maximumSize();
    fit->fixedSize = fixedSize;

    const Split split = SplitControls(host, buttons, laidOut, room);
    const QSize view = split.view, size = split.size;

    // The area and what it holds are in the window before the controls go
    // in, so their order for Tab stays as laid out.
    auto* area = new QScrollArea(host);
    area->setObjectName(u"ScreenScroll"_s);
    area->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget;
    holder->setObjectName(u"ScreenContent"_s);
    holder->resize(laidOut.width(), split.contentHeight);
    area->setWidget(holder);
    area->setGeometry(QRect(QPoint(0, 0), view));
    // A turn of the wheel moves a few lines of text, as in a grid.
    const int line = QFontMetrics(host->font()).lineSpacing() + kGap;
    area->verticalScrollBar()->setSingleStep(line);
    area->horizontalScrollBar()->setSingleStep(line);
    {
        const KeepFocus focus(window);
        for (QWidget* c : split.content)
            MoveInto(c, holder);
        area->lower();
        area->show();
    }
    fit->area = area;

    // The buttons' row goes to the bottom edge.
    const int dy = size.height() - laidOut.height();
    for (QWidget* c : split.row) {
        fit->moved.append({c, c->pos()});
        c->move(c->pos() + QPoint(split.dx, dy));
    }
    if (host != window) {
        host->setMinimumSize(size);
        host->setMaximumSize(size);
        // The window's layout takes the panel's new size before the
        // window's.
        window->layout()->activate();
    }
    SetSize(window, size + others, fit->fixedSize);
    FollowFocus(area);
    // A window not shown yet opens in the middle of the screen, whole on
    // it, rather than over its owner with its edges beyond the screen.
    if (!window->isVisible())
        CentreOnScreen(window);
    return true;
}

void UnfitFromScreen(QWidget* window)
{
    ScreenFit* fit = FitOf(window);
    if (!fit)
        return;
    QWidget* host = fit->host ? fit->host.data() : window;
    if (fit->area) {
        const KeepFocus focus(window);
        if (QWidget* holder = fit->area->widget())
            for (QWidget* c : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!c->isWindow())
                    MoveInto(c, host);
        delete fit->area.data();
    }
    if (host != window) {
        host->setMinimumSize(fit->hostLeast);
        host->setMaximumSize(fit->hostMost);
        host->resize(fit->hostLaidOut);
        window->layout()->activate();
    }
    for (const auto& [c, at] : std::as_const(fit->moved))
        if (c)
            c->move(at);
    SetSize(window, fit->laidOut, fit->fixedSize);
    delete fit;
}

QScrollArea* ScreenScrollArea(const QWidget* window)
{
    const ScreenFit* fit = FitOf(window);
    return fit ? fit->area.data() : nullptr;
}
