#include "tests/support/gui/ModalAnswer.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <gtest/gtest.h>

void AnswerWhenModal(QWidget* window, std::function<void()> answer)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto tries = std::make_shared<int>(0);
    QPointer<QWidget> target(window);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, target, answer] {
        if (target && QApplication::activeModalWidget() == target) {
            timer->stop();
            timer->deleteLater();
            answer();
            return;
        }
        if (++*tries > 2000 || !target) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the window never became modal";
        }
    });
    timer->start();
}
