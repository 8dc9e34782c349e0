#include "platform/gui/FitCaptions.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>

namespace {

// Room left after the text of a caption widened to it, so it does not run
// into the control beside it.
constexpr int kTextRoom = 4;
// Gaps between controls on a line up to this keep their size when the
// controls are moved (an edit and its unit, a row of buttons), and the
// controls keep together; wider ones give way down to it.
constexpr int kSpacing = 12;
// The least room between the controls and the right edge of what holds them.
constexpr int kMargin = 8;
// Wider controls than this widen rather than move when the window grows.
constexpr int kWideControl = 200;

bool Plain(const QWidget* w)
{
    const QByteArray name = w->metaObject()->className();
    return name == "QWidget" || name == "QFrame";
}

// Controls that hold others laid out by hand.
bool Holds(const QWidget* w)
{
    return qobject_cast<const QGroupBox*>(w) || Plain(w);
}

// A text or a mark with its text: its box may be wider than what shows.
bool IsCaption(const QWidget* w)
{
    return CaptionWidth(w) > 0 && (qobject_cast<const QLabel*>(w) || qobject_cast<const QCheckBox*>(w) ||
                                   qobject_cast<const QRadioButton*>(w));
}

// At the growing edge of a window: texts, marks, grids, boxes and other wide
// controls widen; buttons, edits and other small controls move.
bool Widens(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QCheckBox*>(w) ||
           qobject_cast<const QRadioButton*>(w) || qobject_cast<const QAbstractScrollArea*>(w) || Holds(w) ||
           w->width() > kWideControl;
}

QList<QWidget*> Controls(QWidget* container)
{
    QList<QWidget*> controls;
    for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && !w->isHidden())
            controls << w;
    return controls;
}

struct Item {
    QWidget* w;
    QRect was;             // as laid out before the fit
    int least = 0;         // the least width it shows whole in
    int x = 0;             // its new left edge
    int width = 0;         // its new width
    bool elastic = false;  // a caption whose box may shrink to its text
    bool widened = false;  // widened at the growing edge
    bool pulled = false;   // moved with the growing edge
};

int RightOf(const QRect& r)
{
    return r.x() + r.width();
}

bool SameLine(const QRect& a, const QRect& b)
{
    return a.y() < b.y() + b.height() && b.y() < a.y() + a.height();
}

// The gap between `a` and `b` right of it on its line as laid out; -1 when
// `b` does not stand there.
int GapBetween(const Item& a, const Item& b)
{
    if (RightOf(a.was) > b.was.x() || !SameLine(a.was, b.was))
        return -1;
    return b.was.x() - RightOf(a.was);
}

// The gap to keep between them.
int KeptGap(int gap)
{
    return std::min(gap, kSpacing);
}

// Each control moves right as far as the ones left of it on its line push
// it; the controls of one left edge move as one.
void Push(QList<Item>& items)
{
    QList<int> order(items.size());
    for (int i = 0; i < int(items.size()); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int i, int j) { return items[i].was.x() < items[j].was.x(); });
    for (int start = 0; start < int(order.size());) {
        int end = start;
        while (end < int(order.size()) && items[order[end]].was.x() == items[order[start]].was.x())
            ++end;
        int x = 0;
        for (int k = start; k < end; ++k) {
            const Item& b = items[order[k]];
            x = std::max(x, b.x);
            for (const Item& a : items)
                if (const int gap = GapBetween(a, b); gap >= 0)
                    x = std::max(x, a.x + a.least + KeptGap(gap));
        }
        for (int k = start; k < end; ++k)
            items[order[k]].x = x;
        start = end;
    }
}

// The new widths: a caption's box as laid out where it does not run into the
// next control or past `right`, else down to its text.
void SetWidths(QList<Item>& items, int right)
{
    for (Item& a : items) {
        if (a.widened)
            continue;
        if (!a.elastic) {
            a.width = std::max(a.was.width(), a.least);
            continue;
        }
        int room = right - a.x;
        for (const Item& b : items)
            if (const int gap = GapBetween(a, b); gap >= 0)
                room = std::min(room, b.x - KeptGap(gap) - a.x);
        a.width = std::max(a.least, std::min(a.was.width(), room));
    }
}

int Reach(const QList<Item>& items)
{
    int right = 0;
    for (const Item& a : items)
        right = std::max(right, a.x + a.width);
    return right;
}

// The controls that reach farthest right as laid out go along to `right`,
// and the ones close left of a control that moves follow it. True when any
// moved.
bool Pull(QList<Item>& items, int laidOutRight, int right)
{
    QList<int> order(items.size());
    for (int i = 0; i < int(items.size()); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](int i, int j) { return RightOf(items[i].was) > RightOf(items[j].was); });
    bool moved = false;
    for (int i : order) {
        Item& a = items[i];
        const int edge = RightOf(a.was) == laidOutRight ? right : 0;
        int follow = 0;
        for (const Item& b : items)
            if (const int gap = GapBetween(a, b); b.pulled && gap >= 0 && gap <= kSpacing)
                follow = std::max(follow, b.x - gap);
        const int want = std::max(edge, follow);
        if (want <= a.x + a.width)
            continue;
        if (Widens(a.w)) {
            a.width = want - a.x;
            a.widened = true;
            continue;
        }
        // A control of a column stays in it, unless the row it stands in
        // moves.
        const bool column =
            std::any_of(items.begin(), items.end(), [&](const Item& b) { return &b != &a && b.was.x() == a.was.x(); });
        if (column && follow <= a.x + a.width)
            continue;
        a.x = want - a.width;
        a.pulled = true;
        moved = true;
    }
    return moved;
}

}  // namespace

int CaptionWidth(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull())
            return 0;
        return label->sizeHint().width();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        if (button->text().isEmpty())
            return 0;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        if (button->isDefault() || button->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        QSize content = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        if (!button->icon().isNull())
            content.rwidth() += button->iconSize().width() + 4;
        // Asked for a content wider than any least width, the style adds
        // only its margins.
        constexpr int kWide = 1000;
        return button->style()
                   ->sizeFromContents(QStyle::CT_PushButton, &option, content + QSize(kWide, 0), button)
                   .width() -
               kWide;
    }
    if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control))
        return static_cast<const QAbstractButton*>(control)->text().isEmpty() ? 0 : control->sizeHint().width();
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title().isEmpty() ? 0 : group->minimumSizeHint().width();
    return 0;
}

bool FitCaptions(QWidget* container)
{
    QList<Item> items;
    for (QWidget* w : Controls(container))
        items.append({w, w->geometry()});
    // What a group box or frame holds may widen it.
    for (const Item& a : items)
        if (Holds(a.w))
            FitCaptions(a.w);
    if (items.isEmpty())
        return false;
    int laidOutRight = 0;
    for (Item& a : items) {
        const int caption = CaptionWidth(a.w);
        const bool cut = caption > a.w->width();
        const int room = qobject_cast<QPushButton*>(a.w) || qobject_cast<QGroupBox*>(a.w) ? 0 : kTextRoom;
        a.elastic = IsCaption(a.w) && !cut;
        a.least = cut ? caption + room : a.elastic ? std::min(a.w->width(), caption + room) : a.w->width();
        a.x = a.was.x();
        laidOutRight = std::max(laidOutRight, RightOf(a.was));
    }
    // The controls may reach the container's edge less its margin; beyond
    // it, the container grows.
    const int edge = std::max(laidOutRight, container->width() - kMargin);
    int right = edge;
    for (int round = 0; round < 8; ++round) {
        Push(items);
        SetWidths(items, right);
        right = std::max(right, Reach(items));
        if (right == edge || !Pull(items, laidOutRight, laidOutRight + right - edge))
            break;
    }
    for (const Item& a : items) {
        const QRect now(a.x, a.was.y(), a.width, a.was.height());
        if (now != a.w->geometry())
            a.w->setGeometry(now);
    }
    if (right == edge)
        return false;
    const int width = container->width() + right - edge;
    if (container->minimumWidth() == container->maximumWidth())
        container->setFixedWidth(width);
    else
        container->resize(width, container->height());
    return true;
}
