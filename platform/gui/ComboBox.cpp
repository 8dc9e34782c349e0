#include "platform/gui/ComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStyle>

#include <algorithm>

#include "platform/gui/ByteLimit.h"
#include "platform/gui/OpenEdit.h"
#include "platform/gui/WidestEntry.h"

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent)
{
    // Editable through a text box of our own: setEditable would also build
    // the drop-down list, which most boxes of a window never open; it is
    // built when first shown, the same.
    setLineEdit(new QLineEdit(this));
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    connect(this, &QComboBox::activated, this, [this](int) {
        if (!typing_)
            emit Click();
    });
    lineEdit()->installEventFilter(this);
    // A text the program puts into the box shows from its first character,
    // as a name such as "[2]密粒度アスコン(13)" is told apart by its start.
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (!hasFocus())
            ShowStart();
    });
    // Any change of the list other than SetItems' own makes the next
    // SetItems fill it again.
    auto changed = [this] {
        listed_.reset();
        widest_.reset();
    };
    connect(model(), &QAbstractItemModel::rowsInserted, this, changed);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model(), &QAbstractItemModel::dataChanged, this, changed);
    connect(model(), &QAbstractItemModel::modelReset, this, changed);
    connect(model(), &QAbstractItemModel::layoutChanged, this, changed);
}

bool TComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            typing_ = true;
            lineEdit()->event(event);
            typing_ = false;
            return true;
        }
    }

    return QComboBox::eventFilter(watched, event);
}

void TComboBox::focusOutEvent(QFocusEvent* event)
{
    // Leaving the box with a typed name that is in the list is no choice
    // either: the window would reload it over what was entered beside it.
    typing_ = true;
    QComboBox::focusOutEvent(event);
    typing_ = false;
    ShowStart();
}

void TComboBox::ShowStart()
{
    if (QLineEdit* edit = lineEdit())
        edit->setCursorPosition(0);
}

void TComboBox::SetMaxLength(int bytes)
{
    maxLength_ = bytes;
    if (QLineEdit* edit = lineEdit())
        LimitBytes(edit, bytes);
}

void TComboBox::SetItems(QStringList items)
{
    const QString text = currentText();
    const QSignalBlocker block(this);
    // The same entries as last time, in a list left as it was: nothing to
    // sort or lay out again.
    if (!listed_ || listed_->sorted != sorted_ || listed_->given != items) {
        Listed given{items, sorted_};
        if (sorted_)
            std::sort(items.begin(), items.end(),
                      [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        clear();
        addItems(items);
        listed_ = std::move(given);
    }
    setCurrentIndex(-1);
    setEditText(text);
}

void TComboBox::SetText(const QString& text)
{
    setCurrentIndex(-1);
    setEditText(text);
}

void TComboBox::showPopup()
{
    // A choice from the list is a command of the window: an entry still
    // open elsewhere in it ends first, and one refused says so and keeps the
    // list closed, so nothing is chosen over it.
    if (!EndEdits(window()))
        return;
    emit DropDown();
    // The list is as wide as its longest entry, not cut to the box's width.
    QAbstractItemView* list = view();
    // Every entry is one line of plain text: the list lays them out at the
    // height of one instead of measuring each. A box without typing drops
    // down as a menu, which places its entries by its own measure.
    if (auto* lines = qobject_cast<QListView*>(list); lines && isEditable())
        lines->setUniformItemSizes(true);
    const int scrollBar = count() > maxVisibleItems() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    list->setMinimumWidth(WidestEntry() + 2 * list->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + scrollBar);
    QComboBox::showPopup();
}

int TComboBox::WidestEntry()
{
    QAbstractItemView* list = view();
    if (widest_ && widest_->font == list->font())
        return widest_->width;
    const int width = WidestEntryWidth(list, modelColumn());
    widest_ = Widest{list->font(), width};
    return width;
}

void ShowInBox(QComboBox* box, const QString& text)
{
    int i = box->findText(text);
    if (i < 0) {
        box->addItem(text);
        i = box->findText(text);
    }
    box->setCurrentIndex(i);
}
