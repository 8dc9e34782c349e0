#include "tests/support/gui/CaptionFits.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <functional>

#include "platform/gui/FitCaptions.h"
#include "platform/gui/PhraseLabel.h"

using namespace Qt::StringLiterals;

namespace {

// Children laid out by hand in a container: the controls to look at, and the
// rectangle they stand in (in the container's own coordinates).
struct Place {
    QWidget* container;
    QList<QWidget*> controls;
};

bool Plain(const QWidget* w)
{
    const QByteArray name = w->metaObject()->className();
    return name == "QWidget" || name == "QFrame";
}

// Calls `visit` for the window and every container of controls in it that is
// on show: group boxes, plain frames and widgets, the pages of tab and
// stacked widgets and the content of scroll areas.
void ForEachPlace(QWidget* window, const std::function<void(const Place&)>& visit)
{
    std::function<void(QWidget*)> walk = [&](QWidget* container) {
        Place place{container, {}};
        for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow() || !child->isVisible())
                continue;
            place.controls << child;
        }
        visit(place);
        for (QWidget* child : place.controls) {
            if (auto* tabs = qobject_cast<QTabWidget*>(child)) {
                if (tabs->currentWidget())
                    walk(tabs->currentWidget());
            } else if (auto* stack = qobject_cast<QStackedWidget*>(child)) {
                if (stack->currentWidget())
                    walk(stack->currentWidget());
            } else if (auto* area = qobject_cast<QScrollArea*>(child)) {
                if (area->widget())
                    walk(area->widget());
            } else if (qobject_cast<QGroupBox*>(child) || Plain(child)) {
                walk(child);
            }
        }
    };
    if (auto* main = qobject_cast<QMainWindow*>(window))
        walk(main->centralWidget());
    else
        walk(window);
}

QString Named(const QWidget* w)
{
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    else if (auto* group = qobject_cast<const QGroupBox*>(w))
        text = group->title();
    const QRect g = w->geometry();
    return u"%1 '%2' (%3,%4 %5x%6)"_s.arg(w->objectName(), text.simplified())
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height());
}

// What a caption needs and has, or an empty text when it shows whole.
QString Cut(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return {};
        if (label->wordWrap()) {
            // Its lines as Qt wraps them, and as they break between phrases
            // where the window hands the label to that rule.
            if (const int high = label->heightForWidth(label->width()); high > label->height())
                return u"wrapped %1 px high in %2x%3"_s.arg(high).arg(label->width()).arg(label->height());
            const QStringList lines = PhraseLines(label);
            const QFontMetrics metrics(label->font());
            const QRect room =
                label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
            int widest = 0;
            for (const QString& line : lines)
                widest = qMax(widest, metrics.horizontalAdvance(line));
            const int high = metrics.lineSpacing() * int(lines.size()) - metrics.leading();
            if (widest > room.width() || high > room.height())
                return u"%1 lines %2x%3 px in %4x%5"_s.arg(lines.size())
                    .arg(widest)
                    .arg(high)
                    .arg(room.width())
                    .arg(room.height());
            return {};
        }
        const QSize need = label->sizeHint();
        if (need.width() > label->width() || need.height() > label->height())
            return u"%1x%2 px in %3x%4"_s.arg(need.width()).arg(need.height()).arg(label->width()).arg(label->height());
        return {};
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (button->text().isEmpty())
            return {};
        // High enough for the text (and a push button's icon): a check
        // box's or radio's size hint adds room for a focus frame around it.
        const auto* push = qobject_cast<QPushButton*>(button);
        int high = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).height();
        if (push && !push->icon().isNull())
            high = qMax(high, push->iconSize().height());
        const QSize need(CaptionWidth(button), high);
        if (need.width() > button->width() || need.height() > button->height())
            return u"%1x%2 px in %3x%4"_s.arg(need.width())
                .arg(need.height())
                .arg(button->width())
                .arg(button->height());
        return {};
    }
    if (auto* group = qobject_cast<QGroupBox*>(w)) {
        if (group->title().isEmpty())
            return {};
        const int need = group->minimumSizeHint().width();
        if (need > group->width())
            return u"title %1 px in %2"_s.arg(need).arg(group->width());
    }
    return {};
}

// The title of a group box, where the style draws it.
QRect TitleRect(const QGroupBox* group)
{
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (group->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.features = group->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
}

}  // namespace

QStringList CutCaptions(QWidget* window)
{
    QStringList cuts;
    ForEachPlace(window, [&](const Place& place) {
        const QRect room = place.container->rect();
        for (QWidget* w : place.controls) {
            if (const QString cut = Cut(w); !cut.isEmpty())
                cuts << Named(w) + u": "_s + cut;
            if (!room.contains(w->geometry()))
                cuts << Named(w) + u": past the edge of "_s + place.container->objectName() +
                            u" (%1x%2)"_s.arg(room.width()).arg(room.height());
        }
    });
    return cuts;
}

QStringList OverlappingControls(QWidget* window)
{
    QStringList overlaps;
    ForEachPlace(window, [&](const Place& place) {
        // A group box's title stands among its controls.
        QList<QPair<QString, QRect>> shown;
        if (auto* group = qobject_cast<QGroupBox*>(place.container); group && !group->title().isEmpty())
            shown.append({u"title of "_s + Named(group), TitleRect(group)});
        for (QWidget* w : place.controls)
            shown.append({Named(w), w->geometry()});
        for (qsizetype i = 0; i < shown.size(); ++i)
            for (qsizetype j = i + 1; j < shown.size(); ++j)
                if (shown[i].second.intersects(shown[j].second))
                    overlaps << shown[i].first + u" and "_s + shown[j].first;
    });
    return overlaps;
}
