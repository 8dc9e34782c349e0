#pragma once
#include <QString>

class TComboBox;

// Drops a box down and clicks the entry `text` of its list, as a user does
// (the box's DropDown fills the list first, its Click then loads).
void Choose(TComboBox* box, const QString& text);
