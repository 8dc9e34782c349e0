/*
 * Registers a WhenModal handler before ShowMessageBox, so the handler meets the opened box: it
 * records the default button's text, saves a shot if asked and presses Return, and
 * ShowMessageBox's result becomes the answer.
 */
#include "tests/support/gui/BoxDefault.h"

#include <gtest/gtest.h>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "platform/MessageDlg.h"
#include "platform/gui/MessageBoxes.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/WhenModal.h"

BoxDefault PressEnterInBox(const MessageRequest& request, QWidget* over, const QString& shotName)
{
    BoxDefault seen;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            ADD_FAILURE() << "no message box open";
            // Any other dialog is rejected so that showing the request can still return.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        if (QPushButton* button = box->defaultButton())
            seen.button = button->text();
        if (over)
            SaveShotOver(over, box, shotName);
        QTest::keyClick(box, Qt::Key_Return);
    });
    seen.answer = ShowMessageBox(request);
    return seen;
}
