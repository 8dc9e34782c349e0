#pragma once

class QListWidget;

// "↑" and "↓" of the list editors: the selected item changes places with its
// neighbour and stays selected; nothing happens at the top or the bottom.
void MoveSelectedItem(QListWidget* list, int step);
