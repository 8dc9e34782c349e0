/*
 * Picks a combo box entry as a user does, opening the popup and clicking the entry's centre, then
 * checks the box shows that text.
 */
#include "tests/support/gui/ComboChoice.h"

#include <QAbstractItemView>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/gui/ComboBox.h"

void Choose(TComboBox* box, const QString& text)
{
    ASSERT_NE(box, nullptr);
    box->showPopup();
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    QAbstractItemView* view = box->view();
    const QModelIndex index = view->model()->index(i, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    // The click may already have closed the list, so it is hidden only if still shown.
    if (box->view()->isVisible())
        box->hidePopup();
    ASSERT_EQ(box->currentText(), text);
}
