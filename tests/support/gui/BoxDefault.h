#pragma once
#include <QString>

class QWidget;
struct MessageRequest;

// What Enter does in the program's own box of a question a test answered in
// advance: the text of the default button, read from the box, and the
// answer Enter gives there.
struct BoxDefault {
    QString button;
    int answer = 0;
};

// Shows `request` as the program shows it and presses Enter in it. With
// MIXDESIGN_SHOT_DIR set and `over` given, a picture of the box standing
// over that window is saved as `shotName`.
BoxDefault PressEnterInBox(const MessageRequest& request, QWidget* over = nullptr, const QString& shotName = {});
