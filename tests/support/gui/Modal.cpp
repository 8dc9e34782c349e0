/*
 * Defers a look at the active modal window to the event loop, answering it or failing the test
 * when none is open.
 */
#include "tests/support/gui/Modal.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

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
