#pragma once
#include <QStringList>

class QListWidget;
class QWidget;
class TComboBox;

// Small list commands the registry editors share.

// "↑" and "↓" of the list editors: the selected item changes places with its
// neighbour and stays selected; nothing happens at the top or the bottom.
void MoveSelectedItem(QListWidget* list, int step);

// Fills a box's drop-down from one of the registry's list operations; a
// database error is shown and leaves the list as it was.
void ListIntoBox(TComboBox* box, void (*list)(QStringList&));

// Shows the pick list captioned `caption` with the entries of `list` and
// answers the entry picked with OK; empty when none was picked or the list
// could not be read (its error shown).
QString PickFromList(QWidget* parent, const QString& caption, void (*list)(QStringList&));
