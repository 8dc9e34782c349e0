/*
 * Lets a test answer a modal dialog that its own action opens. Each function schedules its answer
 * on a timer that fires only once the modal window's event loop is running. WhenModal takes
 * whatever modal window is active when the timer fires. WhenModalIs polls until a given window is
 * active.
 */
#include "tests/support/gui/WhenModal.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

void WhenModal(std::function<void(QWidget*)> answer)
{
    QTimer::singleShot(0, [answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            ADD_FAILURE() << "no modal window open";
            return;
        }
        answer(modal);
    });
}

void WhenModalIs(QWidget* window, std::function<void()> answer)
{
    // Looks each time the event loop runs, as earlier windows come and go.
    auto* timer = new QTimer;
    // Polls every 5 ms for up to 2000 tries, about 10 seconds at least. The QPointer turns null if
    // the window is deleted, so a vanished window ends in the failure message.
    timer->setInterval(5);
    auto tries = std::make_shared<int>(0);
    QPointer<QWidget> target(window);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, target, answer] {
        const bool found = target && QApplication::activeModalWidget() == target;
        if (!found && ++*tries <= 2000)
            return;
        timer->stop();
        timer->deleteLater();
        if (found)
            answer();
        else
            ADD_FAILURE() << "the awaited modal window never opened";
    });
    timer->start();
}
