#include "tests/support/gui/TypeKeys.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include "platform/MessageDlg.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/VaSpread.h"

namespace {

void Activate(QWidget* w)
{
    // A list just closed may still be handing the activation back.
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(w->window());
    EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
}

void TypeKeys(const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

}  // namespace

void TypeInCell(TvaSpread* grid, int col, int row, const QString& text)
{
    StartTypingInCell(grid, col, row, text);
    // The press closes the cell's editor; the release goes where the focus
    // is then, the grid, as a keyboard's does.
    const QPointer<QWidget> editor = QApplication::focusWidget();
    QTest::keyPress(editor, Qt::Key_Return);
    if (QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : editor.data())
        QTest::keyRelease(focus, Qt::Key_Return);
}

void StartTypingInCell(TvaSpread* grid, int col, int row, const QString& text)
{
    Activate(grid);
    grid->setFocus();
    grid->SetActiveCell(col, row);
    TypeKeys(text);
}

void StartTypingInCell(TStringGrid* grid, int col, int row, const QString& text)
{
    Activate(grid);
    grid->setFocus();
    grid->setCurrentCell(row, col);
    TypeKeys(text);
    EXPECT_NE(grid->indexWidget(grid->currentIndex()), nullptr) << "no cell editor open";
}

void ExpectCellsTakeNoTyping(TvaSpread* grid, const QList<UntypedCell>& cells)
{
    for (const UntypedCell& cell : cells) {
        SCOPED_TRACE(std::to_string(cell.col) + "," + std::to_string(cell.row));
        MessageScript::Reset();
        StartTypingInCell(grid, cell.col, cell.row, QStringLiteral("7"));
        EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
        EXPECT_EQ(MessageScript::ShownTexts().join(u'|'),
                  cell.computed ? QStringLiteral("この欄には計算で求めた値が入ります。入力はできません。") : QString());
    }
}

void PressDelete(QWidget* target)
{
    const QString del(QChar(0x7f));
    QTest::sendKeyEvent(QTest::Press, target, Qt::Key_Delete, del, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), Qt::Key_Delete, del, Qt::NoModifier);
}

void TypeInBox(QLineEdit* edit, const QString& text)
{
    Activate(edit);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void PressAccelerator(QAbstractButton* button, Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    // The accelerator shows the button pressed for a moment, then clicks it.
    const QPointer<QAbstractButton> pressed(button);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pressed || !pressed->isDown(); }));
}

void QuickClick(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void ChooseFromMenu(QMenuBar* bar, Qt::Key menuKey, Qt::Key itemKey)
{
    QTest::keyClick(QApplication::focusWidget(), menuKey, Qt::AltModifier);
    // A menu the bar did not open leaves the item key where the focus is.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || menu->parentWidget() != bar)
        return;
    QTest::keyClick(menu, itemKey);
}

void ClickMenuItem(QMenuBar* bar, QAction* item)
{
    for (QAction* title : bar->actions()) {
        QMenu* menu = title->menu();
        if (!menu || !menu->actions().contains(item))
            continue;
        QTest::mousePress(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        if (menu->isVisible())
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        return;
    }
    ADD_FAILURE() << item->text().toStdString() << " is in no menu of the bar";
}

void PressCloseBox(QWidget* window)
{
    // Through the window, not the widget: the widget then gets the close
    // event the window system's would be, and is hidden when it accepts it.
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

QPoint OtherCell(TvaSpread* grid, int col, int row)
{
    for (int r = row + 1; r <= grid->MaxRows(); ++r) {
        const QRect rect = grid->visualRect(grid->model()->index(r - 1, col - 1));
        if (!grid->RowHidden(r) && grid->viewport()->rect().contains(rect.center()))
            return rect.center();
    }
    ADD_FAILURE() << "no cell to click below " << row;
    return {};
}
