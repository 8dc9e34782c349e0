/*
 * An editable combo box whose list a window fills on demand: showPopup emits dropDown just before
 * the list opens, and SetSortedItems replaces the entries in locale order while keeping the typed
 * text.
 */
#include "platform/gui/DropDownComboBox.h"

#include <algorithm>

DropDownComboBox::DropDownComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void DropDownComboBox::SetSortedItems(QStringList names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    // Taken before clear() empties the edit text; the blocker keeps clearing and refilling from
    // emitting change signals.
    const QString text = currentText();
    const QSignalBlocker block(this);
    clear();
    addItems(names);
    setCurrentIndex(-1);
    setEditText(text);
}

void DropDownComboBox::showPopup()
{
    emit dropDown();
    QComboBox::showPopup();
}
