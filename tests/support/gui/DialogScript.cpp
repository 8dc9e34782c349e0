/*
 * Answers dialogs by filtering every application event: each top-level dialog's show records its
 * title and takes the next step. The step runs from a zero-delay timer owned by the dialog, so it
 * acts after the show completes and is dropped if the dialog is destroyed first.
 */
#include "tests/support/gui/DialogScript.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

#include "tests/support/gui/Child.h"

DialogScript::DialogScript(std::deque<std::function<void(QDialog*)>> steps) : steps_(std::move(steps))
{
    qApp->installEventFilter(this);
}

DialogScript::~DialogScript()
{
    qApp->removeEventFilter(this);
}

bool DialogScript::eventFilter(QObject* o, QEvent* e)
{
    auto* dialog = qobject_cast<QDialog*>(o);
    if (e->type() == QEvent::Show && dialog && dialog->isWindow()) {
        shown << dialog->windowTitle();
        if (steps_.empty()) {
            ADD_FAILURE() << "unexpected dialog " << dialog->windowTitle().toStdString();
            QTimer::singleShot(0, dialog, [dialog] { dialog->done(2); });
        } else {
            auto step = std::move(steps_.front());
            steps_.pop_front();
            QTimer::singleShot(0, dialog, [dialog, step] { step(dialog); });
        }
    }
    // Never consumes the event, so the dialog still shows.
    return false;
}

std::function<void(QDialog*)> Press(const char* button)
{
    return [button](QDialog* d) { Child<QPushButton>(d, button)->click(); };
}
