#pragma once
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QWidget>

// Japanese text reaches a box from the input method, as a commit of the
// converted text (QTest::keyClicks cannot type it).
inline void CommitText(QWidget* box, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(box, &event);
}

// Each character committed on its own, as a user types them one by one.
inline void TypeCharacters(QWidget* box, const QString& text)
{
    for (QChar c : text)
        CommitText(box, QString(c));
}
