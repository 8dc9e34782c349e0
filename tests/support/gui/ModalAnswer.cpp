/*
 * Polls the active modal window every 5 ms from a heap-allocated timer until a predicate accepts
 * it, then answers it once. After 2000 misses the timer gives up and fails the test instead.
 */
#include "tests/support/gui/ModalAnswer.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Looks at the active modal window each time the event loop runs, until
// `wanted` accepts it; then answers it.
void WhenModalIs(std::function<bool(QWidget*)> wanted, std::function<void(QWidget*)> answer)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    // Shared so that every copy of the lambda counts the same misses across ticks.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, wanted, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool found = modal && wanted(modal);
        if (!found && ++*tries <= 2000)
            return;
        // The timer is stopped before `answer` runs, so a nested event loop inside `answer` cannot
        // fire it again; deleteLater is used because this runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        if (found)
            answer(modal);
        else
            ADD_FAILURE() << "the awaited modal window never opened";
    });
    timer->start();
}

}  // namespace

void AnswerWhenModal(QWidget* window, std::function<void()> answer)
{
    // The QPointer becomes null if the window is deleted while waiting, so the predicate then
    // never matches and the wait ends in a failure.
    QPointer<QWidget> target(window);
    WhenModalIs([target](QWidget* modal) { return target && modal == target; },
                [answer](QWidget*) { answer(); });
}

void AnswerNextModal(std::function<void(QWidget*)> answer)
{
    WhenModalIs([](QWidget*) { return true; }, std::move(answer));
}
