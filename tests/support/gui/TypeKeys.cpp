#include "tests/support/gui/TypeKeys.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/gui/VaSpread.h"

namespace {

void Activate(QWidget* w)
{
    QApplication::setActiveWindow(w->window());
    EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
}

}  // namespace

void TypeInCell(TvaSpread* grid, int col, int row, const QString& text)
{
    Activate(grid);
    grid->setFocus();
    grid->SetActiveCell(col, row);
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

void TypeInBox(QLineEdit* edit, const QString& text)
{
    Activate(edit);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}
