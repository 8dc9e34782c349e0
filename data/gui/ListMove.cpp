/*
 * Moves the current item by step places and keeps it current; no selection, or a move past either
 * end, does nothing.
 */
#include "data/gui/ListMove.h"

#include <QListWidget>

void MoveSelectedItem(QListWidget* list, int step)
{
    const int from = list->currentRow();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= list->count())
        return;
    list->insertItem(to, list->takeItem(from));
    list->setCurrentRow(to);
}
