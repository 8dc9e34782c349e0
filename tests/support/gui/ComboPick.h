#pragma once
#include <QString>

class TComboBox;

// Drops a box down and clicks the entry `text` of its list, as a user does;
// a test failure when the list has no such entry.
void ChooseFromList(TComboBox* box, const QString& text);
// The same without the check: for a choice the program may turn down.
void ClickListEntry(TComboBox* box, const QString& text);
// Clicks the box's arrow with the mouse, which gives the box the focus as a
// user's click does, and, when its list opened, chooses the entry `text`;
// false when the list stayed closed.
bool ClickArrowAndEntry(TComboBox* box, const QString& text);
