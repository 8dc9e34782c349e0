#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/MessageDlg.h"
#include "platform/gui/StringGrid.h"
#include "tests/support/gui/TypeKeys.h"

namespace {

// A text grid of a heading row and column over three rows of two values, in
// an active window, so keys reach it and its cell editors as the user's do.
class StringGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.SetSize(3, 4, 1, 1);
        grid.SetCells(1, 0, "A");
        grid.SetCells(0, 1, "r1");
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 2; ++c)
                grid.SetCells(c, r, QString("%1%2").arg(c).arg(r));
        grid.show();
        grid.activateWindow();
        QApplication::setActiveWindow(&grid);
        grid.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        QGuiApplication::clipboard()->setText("before");
    }

    // A click opens the cell's editor, as the grid opens one on the current
    // cell; Enter ends it and leaves the cell selected.
    void Click(int col, int row)
    {
        const QRect cell = grid.visualItemRect(grid.item(row, col));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    void Select(int col, int row)
    {
        Click(col, row);
        ASSERT_NE(OpenEditor(), nullptr);
        Enter(OpenEditor());
        ASSERT_EQ(OpenEditor(), nullptr);
        ASSERT_EQ(grid.SelectedBlock(), QRect(col, row, 1, 1));
    }

    // The editor takes Enter and closes once the key is handled.
    static void Enter(QWidget* editor)
    {
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    QLineEdit* OpenEditor() const
    {
        for (auto* editor : grid.findChildren<QLineEdit*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }

    QString Clipboard() const { return QGuiApplication::clipboard()->text(); }

    TStringGrid grid;
};

TEST_F(StringGridTest, DeleteCutsTheSelectedCellSoItsEditorPastesItBack)
{
    Select(1, 2);
    PressDelete(&grid);
    EXPECT_EQ(OpenEditor(), nullptr);  // the press opened no editor
    EXPECT_EQ(grid.Cells(1, 2), "");
    EXPECT_EQ(grid.Cells(2, 2), "22");
    EXPECT_EQ(Clipboard(), "12");  // as Ctrl+C copies it

    QTest::keyClick(&grid, Qt::Key_F2);
    QLineEdit* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    Enter(editor);
    EXPECT_EQ(grid.Cells(1, 2), "12");
}

TEST_F(StringGridTest, DeleteEmptiesOnlyTheCellsThatTakeTyping)
{
    grid.setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid.item(3, 2)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);  // shown, not typed
    grid.setCurrentCell(0, 0);
    grid.setRangeSelected(QTableWidgetSelectionRange(0, 0, 3, 2), true);
    PressDelete(&grid);
    EXPECT_EQ(Clipboard(), "\tA\t\nr1\t11\t21\n\t12\t22\n\t13\t23");
    EXPECT_EQ(grid.Cells(1, 0), "A");
    EXPECT_EQ(grid.Cells(0, 1), "r1");
    EXPECT_EQ(grid.Cells(2, 3), "23");
    for (const QPoint cell : {QPoint(1, 1), QPoint(2, 1), QPoint(1, 2), QPoint(2, 2), QPoint(1, 3)})
        EXPECT_EQ(grid.Cells(cell.x(), cell.y()), "") << cell.x() << "," << cell.y();
}

TEST_F(StringGridTest, InACellBeingEditedDeleteTakesACharacterOnly)
{
    Click(1, 1);
    QLineEdit* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    editor->setCursorPosition(0);
    PressDelete(editor);
    EXPECT_EQ(editor->text(), "1");
    Enter(editor);
    EXPECT_EQ(grid.Cells(1, 1), "1");
    EXPECT_EQ(grid.Cells(2, 1), "21");
    EXPECT_EQ(Clipboard(), "before");
}

TEST_F(StringGridTest, AGridTheUserCannotTypeIntoLeavesDeleteAlone)
{
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    Click(1, 1);
    ASSERT_EQ(OpenEditor(), nullptr);
    PressDelete(&grid);
    EXPECT_EQ(grid.Cells(1, 1), "11");
    EXPECT_EQ(Clipboard(), "before");
}

TEST_F(StringGridTest, AWindowMayPutItsOwnCutInPlaceOfTheGrids)
{
    int cuts = 0;
    grid.SetCutBlock([&cuts] { ++cuts; });
    Select(1, 1);
    PressDelete(&grid);
    EXPECT_EQ(cuts, 1);
    EXPECT_EQ(grid.Cells(1, 1), "11");
    EXPECT_EQ(Clipboard(), "before");
}

}  // namespace

// Values of a pasted block that fall beyond the grid's edge are told.
TEST_F(StringGridTest, APasteTellsTheValuesBeyondItsEdge)
{
    MessageScript::Reset();
    grid.PasteTexts({{2, 3, "x"}, {3, 3, "y"}, {2, 4, "z"}, {3, 4, ""}}, QString());
    EXPECT_EQ(grid.Cells(2, 3), "x");
    EXPECT_EQ(MessageScript::ShownTexts(),
              QStringList{"貼り付けた値のうち 2 個は表の外にあたるため、入れていません。"});
    MessageScript::Reset();
}
