#include "platform/gui/WholeGrids.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QList>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace {

const char* const kWholeProperty = "showsWholeGrid";

int RightOf(const QRect& r)
{
    return r.x() + r.width();
}

int BottomOf(const QRect& r)
{
    return r.y() + r.height();
}

bool SameLine(const QRect& a, const QRect& b)
{
    return a.y() < BottomOf(b) && b.y() < BottomOf(a);
}

// The size a grid takes to show all its cells in the directions it shows
// whole: its frame and headings around the cells' extent, and the scroll bar
// it keeps, always shown or for the way it still scrolls.
QSize WholeSize(const QTableView* grid, Qt::Orientations whole)
{
    const QSize cells(grid->horizontalHeader()->length(), grid->verticalHeader()->length());
    const QSize view = grid->maximumViewportSize();
    QSize size = grid->size() - view + cells;
    const int bar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    if (grid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
        (!(whole & Qt::Vertical) && cells.height() > view.height()))
        size.rwidth() += bar;
    if (grid->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
        (!(whole & Qt::Horizontal) && cells.width() > view.width()))
        size.rheight() += bar;
    return size;
}

}  // namespace

void ShowsWholeGrid(QAbstractScrollArea* grid, Qt::Orientations whole)
{
    grid->setProperty(kWholeProperty, int(whole));
}

bool ShowWholeGrids(QWidget* container, const QSize& room)
{
    QList<QWidget*> controls;
    QList<QTableView*> grids;
    for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow() || w->isHidden())
            continue;
        controls << w;
        if (auto* grid = qobject_cast<QTableView*>(w); grid && grid->property(kWholeProperty).toInt() != 0)
            grids << grid;
    }
    if (grids.isEmpty())
        return false;
    int right = 0, bottom = 0;
    for (const QWidget* w : controls) {
        right = std::max(right, RightOf(w->geometry()));
        bottom = std::max(bottom, BottomOf(w->geometry()));
    }
    const int rightMargin = std::max(0, container->width() - right);
    const int bottomMargin = std::max(0, container->height() - bottom);

    // Left to right, so a grid beside another moves before it grows.
    std::stable_sort(grids.begin(), grids.end(),
                     [](const QTableView* a, const QTableView* b) { return a->x() < b->x(); });
    // What the container may still grow by; a grid takes no more.
    int spareWidth = std::max(0, room.width() - container->width());
    int spareHeight = std::max(0, room.height() - container->height());
    bool grew = false;
    for (QTableView* grid : grids) {
        const auto whole = Qt::Orientations::fromInt(grid->property(kWholeProperty).toInt());
        const QRect was = grid->geometry();
        const QSize need = WholeSize(grid, whole);
        const int dw = whole & Qt::Horizontal ? std::clamp(need.width() - was.width(), 0, spareWidth) : 0;
        const int dh = whole & Qt::Vertical ? std::clamp(need.height() - was.height(), 0, spareHeight) : 0;
        spareWidth -= dw;
        spareHeight -= dh;
        if (dw == 0 && dh == 0)
            continue;
        grew = true;
        grid->resize(was.width() + dw, was.height() + dh);
        // A row of buttons below the grid that reaches past its right edge
        // keeps its place at the window's right edge.
        QList<QWidget*> buttonRows;
        for (QWidget* w : controls)
            if (qobject_cast<QPushButton*>(w) && w->y() >= BottomOf(was) && RightOf(w->geometry()) > RightOf(was))
                buttonRows << w;
        for (QWidget* w : controls) {
            if (w == grid)
                continue;
            const QRect g = w->geometry();
            QPoint by;
            if (g.y() >= BottomOf(was)) {
                by.ry() = dh;
                const bool inRow = qobject_cast<QPushButton*>(w) &&
                                   std::any_of(buttonRows.begin(), buttonRows.end(),
                                               [&](const QWidget* b) { return SameLine(b->geometry(), g); });
                if (inRow || g.x() >= RightOf(was))
                    by.rx() = dw;
            } else if (g.x() >= RightOf(was)) {
                by.rx() = dw;
            }
            if (!by.isNull())
                w->move(g.topLeft() + by);
            // What lines up under the grid edge to edge (the boxes that go
            // with its columns) widens with it.
            if (g.y() >= BottomOf(was) && g.x() == was.x() && g.width() == was.width())
                w->resize(g.width() + dw, g.height());
        }
    }
    if (!grew)
        return false;
    int newRight = 0, newBottom = 0;
    for (const QWidget* w : controls) {
        newRight = std::max(newRight, RightOf(w->geometry()));
        newBottom = std::max(newBottom, BottomOf(w->geometry()));
    }
    const QSize size(std::max(container->width(), newRight + rightMargin),
                     std::max(container->height(), newBottom + bottomMargin));
    if (size == container->size())
        return false;
    if (container->minimumSize() == container->maximumSize())
        container->setFixedSize(size);
    else
        container->resize(size);
    return true;
}
