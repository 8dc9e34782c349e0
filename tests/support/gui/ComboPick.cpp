#include "tests/support/gui/ComboPick.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QTest>

#include "platform/gui/ComboBox.h"

void ClickListEntry(TComboBox* box, const QString& text)
{
    box->showPopup();
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    QAbstractItemView* view = box->view();
    const QModelIndex index = view->model()->index(i, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    if (box->view()->isVisible())
        box->hidePopup();
    // The list's window may close a moment later (the style flashes the
    // chosen entry): until it has, it stays the active window and takes the
    // keys meant for the window under it.
    for (int waited = 0; view->window()->isVisible() && waited < 1000; waited += 10)
        QTest::qWait(10);
}

void ChooseFromList(TComboBox* box, const QString& text)
{
    ClickListEntry(box, text);
    ASSERT_EQ(box->currentText(), text);
}

bool ClickArrowAndEntry(TComboBox* box, const QString& text)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    QAbstractItemView* view = box->view();
    if (!view->isVisible())
        return false;
    // The list takes no click until a double click's time has passed since
    // the one that opened it; the entry is taken with Enter instead.
    const int i = box->findText(text);
    EXPECT_GE(i, 0) << text.toStdString();
    view->setCurrentIndex(view->model()->index(i, 0));
    QTest::keyClick(view, Qt::Key_Return);
    if (view->isVisible())
        box->hidePopup();
    return true;
}
