#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <utility>

#include "foundation/gui/GridAccess.h"
#include "platform/MessageDlg.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/gui/DrawnCell.h"
#include "tests/support/gui/Screenshot.h"
#include "ui_SpreadHost.h"

namespace {

class VaSpreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.SetMaxCols(5);
        grid.SetMaxRows(20);
        grid.resize(420, 300);
        QGuiApplication::clipboard()->clear();
    }

    // Selects a block as the user would, leaving the cursor on its first cell.
    void Select(int c1, int r1, int c2, int r2)
    {
        grid.SetActiveCell(c1, r1);
        grid.SetCol(c1);
        grid.SetRow(r1);
        grid.SetCol2(c2);
        grid.SetRow2(r2);
        grid.SetAction(TvaSpread::ActionSelectBlock);
    }

    QStringList Column(int col, int r1, int r2)
    {
        QStringList out;
        for (int r = r1; r <= r2; ++r)
            out << grid.GetCellText(col, r);
        return out;
    }

    // Shows the grid in an active window so keys reach the focused editor.
    void ShowActive()
    {
        grid.show();
        grid.activateWindow();
        QApplication::setActiveWindow(&grid);
        grid.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    }

    void Type(const QString& text)
    {
        for (QChar ch : text)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }

    void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    TvaSpread grid;
};

TEST_F(VaSpreadTest, CellsCountFromOneWithHeadersAtZero)
{
    grid.SetCellText(1, 1, "a");
    grid.SetCellText(5, 20, "z");
    EXPECT_EQ(grid.item(0, 0)->text(), "a");
    EXPECT_EQ(grid.item(19, 4)->text(), "z");

    EXPECT_EQ(grid.GetCellText(3, 5), "");
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 5);

    // Headings are row 0 and column 0; line breaks are kept as set, shown as breaks.
    grid.SetCellText(2, 0, "試験\r\n番号");
    grid.SetCellText(0, 3, "平均");
    EXPECT_EQ(grid.GetCellText(2, 0), "試験\r\n番号");
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), "試験\n番号");
    EXPECT_EQ(grid.GetCellText(0, 3), "平均");

    // Outside the grid: empty, and writes go nowhere.
    grid.SetCellText(6, 1, "x");
    grid.SetCellText(1, 21, "x");
    EXPECT_EQ(grid.GetCellText(6, 1), "");
    EXPECT_EQ(grid.columnCount(), 5);
    EXPECT_EQ(grid.rowCount(), 20);

    // Text writes the addressed cell, or the whole block in BlockMode.
    grid.SetCol(2);
    grid.SetRow(2);
    grid.SetText("b");
    EXPECT_EQ(grid.GetCellText(2, 2), "b");
    grid.SetCol(1);
    grid.SetRow(3);
    grid.SetCol2(2);
    grid.SetRow2(4);
    grid.SetBlockMode(true);
    grid.SetText("9");
    grid.SetBlockMode(false);
    EXPECT_EQ(Column(1, 3, 4), QStringList({"9", "9"}));
    EXPECT_EQ(Column(2, 3, 5), QStringList({"9", "9", ""}));
}

// The label column is as wide as its texts: the current row's label drawn
// bold would lose its end ("粘度(SFS) 締固温度(℃"). Labels look alike
// whichever cell is current.
TEST_F(VaSpreadTest, TheCurrentRowsLabelIsDrawnAsTheOthers)
{
    grid.SetCellText(0, 2, QString::fromUtf8("粘度(SFS) 締固温度(℃)"));
    grid.SetCellText(0, 3, QString::fromUtf8("粘度(SFS) 締固温度(℃)"));
    grid.show();
    grid.SetActiveCell(1, 1);
    QApplication::processEvents();
    QHeaderView* labels = grid.verticalHeader();
    const int height = labels->sectionSize(1);
    const auto label = [&](int row) {
        return labels->grab(QRect(0, labels->sectionViewportPosition(row), labels->width(), height)).toImage();
    };
    const QImage before = label(1);
    grid.SetActiveCell(1, 2);
    QApplication::processEvents();
    EXPECT_EQ(label(1), before) << "the current row's label changed";
    EXPECT_EQ(label(1), label(2));
}

TEST_F(VaSpreadTest, OneCopiedValueFillsAColumnOrRowRange)
{
    QGuiApplication::clipboard()->setText("7.5\r\n");
    Select(2, 3, 2, 12);
    grid.PasteBlock();
    EXPECT_EQ(Column(2, 3, 12), QStringList(10, "7.5"));
    EXPECT_EQ(grid.GetCellText(2, 2), "");
    EXPECT_EQ(grid.GetCellText(2, 13), "");
    EXPECT_EQ(grid.GetCellText(3, 3), "");
    // The block stays selected for the next command.
    EXPECT_EQ(grid.SelBlockRow(), 3);
    EXPECT_EQ(grid.SelBlockRow2(), 12);

    QGuiApplication::clipboard()->setText("x");
    Select(1, 15, 4, 15);
    grid.PasteBlock();
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(grid.GetCellText(c, 15), "x");
    EXPECT_EQ(grid.GetCellText(5, 15), "");
}

TEST_F(VaSpreadTest, BlocksPasteOnceFromTheSelection)
{
    // A 3 x 2 block onto a 3 x 2 selection.
    QGuiApplication::clipboard()->setText("1\t2\t3\n4\t5\t6\n");
    Select(2, 2, 4, 3);
    grid.PasteBlock();
    EXPECT_EQ(QStringList({grid.GetCellText(2, 2), grid.GetCellText(3, 2), grid.GetCellText(4, 2)}),
              QStringList({"1", "2", "3"}));
    EXPECT_EQ(QStringList({grid.GetCellText(2, 3), grid.GetCellText(3, 3), grid.GetCellText(4, 3)}),
              QStringList({"4", "5", "6"}));
    EXPECT_EQ(grid.GetCellText(5, 2), "");
    EXPECT_EQ(grid.GetCellText(2, 4), "");

    // Several values onto a longer one-column selection go in once: nothing
    // is repeated and nothing spills below the selection.
    QGuiApplication::clipboard()->setText("10\n20\n30\n");
    Select(1, 5, 1, 14);
    grid.PasteBlock();
    EXPECT_EQ(Column(1, 4, 15), QStringList({"", "10", "20", "30", "", "", "", "", "", "", "", ""}));

    // Onto one cell a block reaches as far as it goes, up to the grid's edge.
    QGuiApplication::clipboard()->setText("a\tb\tc\r\nd\te\tf\r\n");
    Select(4, 19, 4, 19);
    grid.PasteBlock();
    EXPECT_EQ(grid.GetCellText(4, 19), "a");
    EXPECT_EQ(grid.GetCellText(5, 20), "e");
}

TEST_F(VaSpreadTest, EmptyClipboardChangesNothing)
{
    grid.SetCellText(2, 2, "keep");
    Select(1, 1, 3, 4);
    grid.PasteBlock();
    EXPECT_EQ(grid.GetCellText(2, 2), "keep");
    EXPECT_EQ(grid.SelBlockCol(), 1);
    EXPECT_EQ(grid.SelBlockCol2(), 3);
    EXPECT_EQ(grid.SelBlockRow2(), 4);
}

TEST_F(VaSpreadTest, CopiedBlockIsSpreadsheetText)
{
    grid.SetCellText(1, 1, "0.075");
    grid.SetCellText(2, 1, "95_100");
    grid.SetCellText(1, 2, "受皿");
    grid.SetCellText(2, 2, "");
    grid.SetCellText(1, 3, "two\r\nlines");
    grid.SetCellText(2, 3, "say \"hi\"");
    Select(1, 1, 2, 3);
    grid.CopyBlock();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0.075\t95_100\n受皿\t\n\"two\r\nlines\"\tsay \"hi\"\n");

    // What a spreadsheet puts on the clipboard comes back cell for cell.
    Select(3, 10, 3, 10);
    grid.PasteBlock();
    EXPECT_EQ(grid.GetCellText(3, 10), "0.075");
    EXPECT_EQ(grid.GetCellText(4, 10), "95_100");
    EXPECT_EQ(grid.GetCellText(3, 11), "受皿");
    EXPECT_EQ(grid.GetCellText(3, 12), "two\r\nlines");
    EXPECT_EQ(grid.GetCellText(4, 12), "say \"hi\"");
}

TEST(VaSpreadClipboard, TextFormsOfABlock)
{
    struct Case {
        QString text;
        QList<QStringList> block;
    };
    const Case cases[] = {
        {"5", {{"5"}}},
        {"5\n", {{"5"}}},
        {"5\r\n", {{"5"}}},
        {"1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
        {"1\t\n\t4", {{"1", ""}, {"", "4"}}},
        {"\"a\tb\"\t\"x\"\"y\"\n", {{"a\tb", "x\"y"}}},
        {"\"l1\nl2\"\t3\n", {{"l1\nl2", "3"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TvaSpread::ClipboardTextToBlock(c.text), c.block) << c.text.toStdString();
    const QList<QStringList> block = {{"a\tb", "1"}, {"x\"y", ""}};
    EXPECT_EQ(TvaSpread::ClipboardTextToBlock(TvaSpread::BlockToClipboardText(block)), block);
}

TEST_F(VaSpreadTest, CutAndClearLeaveLabelsAlone)
{
    grid.SetCellText(1, 1, "フルイ目");
    grid.SetCellType(1, 1, TvaSpread::CellTypeStaticText);
    grid.SetCellText(2, 1, "1.5");
    grid.SetCellText(1, 2, "2.5");
    grid.SetCellText(2, 2, "3.5");
    Select(1, 1, 2, 2);
    grid.CutBlock();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "フルイ目\t1.5\n2.5\t3.5\n");
    EXPECT_EQ(grid.GetCellText(1, 1), "フルイ目");
    EXPECT_EQ(grid.GetCellText(2, 1), "");
    EXPECT_EQ(grid.GetCellText(2, 2), "");

    // Pasting back does not overwrite the label either.
    QGuiApplication::clipboard()->setText("x\ty\n");
    Select(1, 1, 2, 1);
    grid.PasteBlock();
    EXPECT_EQ(grid.GetCellText(1, 1), "フルイ目");
    EXPECT_EQ(grid.GetCellText(2, 1), "y");

    grid.SetCellText(3, 5, "4");
    grid.SetCellText(4, 6, "5");
    Select(3, 5, 4, 6);
    grid.ClearBlock();
    EXPECT_EQ(grid.GetCellText(3, 5), "");
    EXPECT_EQ(grid.GetCellText(4, 6), "");
    EXPECT_FALSE(grid.BlockMode());
    EXPECT_EQ(grid.Col2(), 4);

    // The program's own clearing empties labels too.
    grid.ClearRange(1, 1, -1, -1);
    EXPECT_EQ(grid.GetCellText(1, 1), "");
    EXPECT_EQ(grid.GetCellText(2, 1), "");
}

TEST_F(VaSpreadTest, HiddenRowsAndColumnsAndWidths)
{
    grid.SetRowHidden(3, true);
    EXPECT_TRUE(grid.RowHidden(3));
    EXPECT_TRUE(grid.isRowHidden(2));
    grid.SetRowHidden(3, false);
    EXPECT_FALSE(grid.isRowHidden(2));

    // Width 0 hides a column, a width again shows it; ColHidden stays apart.
    EXPECT_DOUBLE_EQ(grid.ColumnWidth(2), 8.0);
    grid.SetColumnWidth(2, 0);
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_DOUBLE_EQ(grid.ColumnWidth(2), 0.0);
    grid.SetColumnWidth(2, grid.ColumnWidth(1));
    EXPECT_FALSE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.columnWidth(1), grid.columnWidth(0));
    grid.SetColumnWidth(3, 12.5);
    EXPECT_DOUBLE_EQ(grid.ColumnWidth(3), 12.5);
    EXPECT_GT(grid.columnWidth(2), grid.columnWidth(0));
    grid.SetColHidden(3, true);
    grid.SetColumnWidth(3, 10);
    EXPECT_TRUE(grid.ColHidden(3));
    EXPECT_TRUE(grid.isColumnHidden(2));
    grid.SetColHidden(3, false);
    EXPECT_FALSE(grid.isColumnHidden(2));

    // A column added later takes the default width.
    grid.SetMaxCols(7);
    EXPECT_EQ(grid.columnWidth(6), grid.columnWidth(0));
}

TEST_F(VaSpreadTest, CheckBoxAndComboCells)
{
    ShowActive();
    QSignalSpy changes(&grid, &TvaSpread::Change);
    QSignalSpy clicks(&grid, &TvaSpread::ButtonClicked);
    grid.SetCellType(1, -1, TvaSpread::CellTypeCheckBox);
    EXPECT_EQ(grid.GetCellText(1, 4), "0");
    grid.SetCellText(1, 4, "1");
    EXPECT_EQ(grid.GetCellText(1, 4), "1");
    EXPECT_EQ(grid.item(3, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(changes.count(), 0);  // the program's writes are no user change

    grid.SetActiveCell(1, 5);
    Press(Qt::Key_Space);
    EXPECT_EQ(grid.GetCellText(1, 5), "1");
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 1);
    EXPECT_EQ(clicks[0][1].toInt(), 5);
    EXPECT_TRUE(clicks[0][2].toBool());
    EXPECT_EQ(changes.count(), 1);

    grid.SetCellType(2, 2, TvaSpread::CellTypeComboBox);
    grid.SetComboItems(2, 2, {"しない", "する", "自動"});
    grid.SetCellText(2, 2, "する");
    grid.SetActiveCell(2, 2);
    grid.edit(grid.model()->index(1, 1));
    auto* box = grid.findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText(), "する");
    box->setCurrentIndex(2);
    Press(Qt::Key_Return);
    EXPECT_EQ(grid.GetCellText(2, 2), "自動");
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(VaSpreadTest, EnterCommitsThenMovesAsTheDirectionSays)
{
    ShowActive();
    grid.SetEditEnterAction(TvaSpread::EnterActionDown);
    QSignalSpy changes(&grid, &TvaSpread::Change);
    QSignalSpy leaves(&grid, &TvaSpread::LeaveCell);
    QString seen;
    QObject::connect(&grid, &TvaSpread::KeyPress, &grid, [&](QChar& key) {
        if (key == QLatin1Char('\r'))
            seen = QString("%1,%2=%3")
                       .arg(grid.ActiveCol())
                       .arg(grid.ActiveRow())
                       .arg(grid.GetCellText(grid.ActiveCol(), grid.ActiveRow()));
    });
    grid.SetActiveCell(2, 3);
    Type("12.5");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->testAttribute(Qt::WA_InputMethodEnabled));
    Press(Qt::Key_Return);
    EXPECT_EQ(seen, "2,3=12.5");  // the handler sees the typed value where Enter was pressed
    EXPECT_EQ(grid.GetCellText(2, 3), "12.5");
    EXPECT_EQ(grid.ActiveCol(), 2);
    EXPECT_EQ(grid.ActiveRow(), 4);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toInt(), 2);
    EXPECT_EQ(changes[0][1].toInt(), 3);
    ASSERT_GE(leaves.count(), 1);
    EXPECT_EQ(leaves.last(), QList<QVariant>({2, 3, 2, 4}));

    // Next cell: on to the right, over hidden columns, then the next row's start.
    grid.SetEditEnterAction(TvaSpread::EnterActionNext);
    grid.SetColHidden(4, true);
    grid.SetActiveCell(3, 4);
    Press(Qt::Key_Return);
    EXPECT_EQ(grid.ActiveCol(), 5);
    Press(Qt::Key_Return);
    EXPECT_EQ(grid.ActiveCol(), 1);
    EXPECT_EQ(grid.ActiveRow(), 5);

    // A handler that swallows Enter keeps the cursor where it is.
    QObject::connect(&grid, &TvaSpread::KeyPress, &grid, [](QChar& key) {
        if (key == QLatin1Char('\r'))
            key = QChar();
    });
    Press(Qt::Key_Return);
    EXPECT_EQ(grid.ActiveCol(), 1);
    EXPECT_EQ(grid.ActiveRow(), 5);
}

TEST_F(VaSpreadTest, ARefusedEntryLeavesTheCellAsItWasAndSaysWhy)
{
    MessageScript::Reset();
    // Column 2 takes no "x"; the message names the cell it was asked for.
    grid.SetEntryCheck([](int col, int row, const QString& text) {
        return col == 2 && text.contains('x') ? QString("no x in %1,%2").arg(col).arg(row) : QString();
    });
    grid.SetEditEnterAction(TvaSpread::EnterActionDown);
    grid.SetCellText(2, 3, "old");
    grid.SetCellText(2, 4, "fox");  // as read from a file: the program's texts are not checked
    ShowActive();
    QSignalSpy changes(&grid, &TvaSpread::Change);

    // Ended by Enter: said at once, and the cursor stays on the cell. No
    // handler of Enter runs, at its press or at its release (which reaches
    // the grid, the editor being closed), so a window computes nothing from
    // the cell.
    int enterPresses = 0, enterReleases = 0;
    QObject::connect(&grid, &TvaSpread::KeyPress, &grid, [&](QChar& key) { enterPresses += key == '\r'; });
    QObject::connect(&grid, &TvaSpread::KeyUp, &grid,
                     [&](int& key, Qt::KeyboardModifiers) { enterReleases += key == Qt::Key_Return; });
    const auto pressEnter = [&] {
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
    };
    grid.SetActiveCell(2, 3);
    Type("1x");
    pressEnter();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{"no x in 2,3"});
    EXPECT_EQ(MessageScript::Beeps(), 1);
    EXPECT_EQ(grid.GetCellText(2, 3), "old");
    EXPECT_EQ(grid.ActiveRow(), 3);
    EXPECT_EQ(enterPresses, 0);
    EXPECT_EQ(enterReleases, 0);

    // Ended by leaving the cell: said once the editor has closed, with the
    // cursor brought back.
    MessageScript::Reset();
    Type("2x");
    Press(Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{"no x in 2,3"});
    EXPECT_EQ(grid.GetCellText(2, 3), "old");
    EXPECT_EQ(grid.ActiveCol(), 2);
    EXPECT_EQ(grid.ActiveRow(), 3);
    for (const QList<QVariant>& change : changes)
        EXPECT_NE(change, QList<QVariant>({2, 3}));

    // A text the cell already held passes; an accepted one goes in.
    MessageScript::Reset();
    grid.SetActiveCell(2, 4);
    Press(Qt::Key_F2);
    Press(Qt::Key_Return);
    grid.SetActiveCell(2, 3);
    const int presses = enterPresses, releases = enterReleases;
    Type("12");
    pressEnter();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.GetCellText(2, 4), "fox");
    EXPECT_EQ(grid.GetCellText(2, 3), "12");
    EXPECT_EQ(enterPresses, presses + 1) << "an Enter taken is handled";
    EXPECT_EQ(enterReleases, releases + 1);
    ASSERT_GE(changes.count(), 1);
    EXPECT_EQ(changes.last(), QList<QVariant>({2, 3}));
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());

    // A paste goes in whole or not at all.
    QGuiApplication::clipboard()->setText("1\tx\n");
    Select(1, 6, 2, 6);
    grid.PasteBlock();
    EXPECT_EQ(Column(1, 6, 6), QStringList{""});
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{"no x in 2,6"});
    QGuiApplication::clipboard()->setText("ax");
    Select(1, 7, 2, 7);
    grid.PasteBlock();
    EXPECT_EQ(grid.GetCellText(1, 7), "");
    Select(1, 7, 1, 9);
    grid.PasteBlock();
    EXPECT_EQ(Column(1, 7, 9), QStringList({"ax", "ax", "ax"}));
    EXPECT_EQ(MessageScript::ShownTexts().size(), 2);
}

// Whatever ends an edit, a typed value counts as entered once: Enter as
// its own key, any other way out of the cell (Tab, an arrow, a click on
// another cell, a command of the window) by EnteredWithoutEnter, once the
// editor has closed, and before the command runs.
TEST_F(VaSpreadTest, EveryWayOutOfACellEntersItsValueOnce)
{
    grid.SetEntryCheck([](int, int, const QString& text) { return text.contains('x') ? QString("no x") : QString(); });
    ShowActive();
    MessageScript::Reset();
    QList<QPoint> entered;
    QObject::connect(&grid, &TvaSpread::EnteredWithoutEnter, &grid,
                     [&](int col, int row) { entered << QPoint(col, row); });
    int enters = 0;
    QObject::connect(&grid, &TvaSpread::KeyPress, &grid, [&](QChar& key) { enters += key == QLatin1Char('\r'); });
    const auto told = [&] {
        QCoreApplication::processEvents();
        return std::exchange(entered, {});
    };

    grid.SetActiveCell(2, 3);
    Type("1.5");
    Press(Qt::Key_Tab);
    EXPECT_EQ(told(), QList<QPoint>{QPoint(2, 3)});
    EXPECT_EQ(grid.ActiveCol(), 3);

    Type("2.5");
    Press(Qt::Key_Down);
    EXPECT_EQ(told(), QList<QPoint>{QPoint(3, 3)});
    EXPECT_EQ(grid.ActiveRow(), 4);

    Type("3.5");
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(9, 0)).center());
    EXPECT_EQ(told(), QList<QPoint>{QPoint(3, 4)});
    EXPECT_EQ(grid.ActiveRow(), 10);

    // A command ends the edit: the entry is told before it returns.
    Type("4.5");
    EXPECT_TRUE(grid.CommitEdit());
    EXPECT_EQ(entered, QList<QPoint>{QPoint(1, 10)});
    EXPECT_EQ(told(), QList<QPoint>{QPoint(1, 10)});

    // Enter is its own key; a cell left as it was, or with a refused text,
    // enters nothing.
    grid.SetActiveCell(2, 3);
    Type("5.5");
    Press(Qt::Key_Return);
    EXPECT_EQ(enters, 1);
    Press(Qt::Key_F2);
    Press(Qt::Key_Tab);
    Type("9x");
    Press(Qt::Key_Tab);
    EXPECT_TRUE(told().isEmpty());
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{"no x"});
    EXPECT_EQ(grid.GetCellText(2, 3), "5.5");
    EXPECT_EQ(grid.GetCellText(3, 3), "2.5");

    // A grid no longer shown (its window closed) computes nothing more.
    // (Tab would open the next cell's editor, which tells the entry first.)
    grid.SetActiveCell(4, 3);
    Type("6.5");
    Press(Qt::Key_Down);
    grid.hide();
    EXPECT_TRUE(told().isEmpty());
}

// Typed as a user types, a key at a time with the grid's events between.
void TypeAtPace(const QString& text)
{
    for (QChar ch : text) {
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::qWait(30);
    }
}

void PressAtPace(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QTest::qWait(30);
}

// The cursor's cell, as "(col,row)".
std::string Cursor(const TvaSpread& grid)
{
    return "(" + std::to_string(grid.ActiveCol()) + "," + std::to_string(grid.ActiveRow()) + ")";
}

QLineEdit* OpenEditor(const QWidget& grid)
{
    for (auto* editor : grid.findChildren<QLineEdit*>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

// A window that fills in the cells after the one entered (as the first
// asphalt content fills in the next ones) has them written before Tab opens
// the next cell's editor: that editor opens on the filled-in text, typing
// replaces it, and each cell holds what was typed, in the frozen rows as in
// the scrolling ones.
TEST_F(VaSpreadTest, WhatAnEntryFillsInIsWrittenBeforeTheNextCellTakesKeys)
{
    ShowActive();
    MessageScript::Reset();
    QObject::connect(&grid, &TvaSpread::EnteredWithoutEnter, &grid, [&](int col, int row) {
        if (col != 1)
            return;
        const double first = grid.GetCellText(1, row).toDouble();
        for (int c = 2; c <= 5; ++c)
            if (grid.GetCellText(c, row).isEmpty())
                grid.SetCellText(c, row, QString::number(first + 0.5 * (c - 1), 'f', 1));
    });
    for (const int frozen : {0, 2}) {
        SCOPED_TRACE(frozen ? "in a frozen row" : "in a scrolling row");
        grid.SetRowsFrozen(frozen);
        const int row = frozen ? 1 : 5;
        grid.SetActiveCell(1, row);
        TypeAtPace("5.5");
        PressAtPace(Qt::Key_Tab);
        QLineEdit* editor = OpenEditor(grid);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text().toStdString(), "6.0");
        EXPECT_EQ(editor->selectedText().toStdString(), "6.0");
        for (const char* typed : {"5.8", "6.1"}) {
            TypeAtPace(typed);
            PressAtPace(Qt::Key_Tab);
        }
        EXPECT_EQ(grid.ActiveCol(), 4);
        PressAtPace(Qt::Key_Escape);
        QStringList texts;
        for (int c = 1; c <= 5; ++c)
            texts << grid.GetCellText(c, row);
        EXPECT_EQ(texts.join(' ').toStdString(), "5.5 5.8 6.1 7.0 7.5");
    }
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
}

// Tab and Shift+Tab go from one cell that takes typing to the next, row
// after row, out of the frozen rows too: labels, computed cells and hidden
// columns are passed over. A computed cell reached otherwise takes no
// typing and says why; typing on a label moves nothing.
TEST_F(VaSpreadTest, TabGoesFromCellToCellThatTakesTyping)
{
    grid.SetRowsFrozen(1);
    grid.SetCellType(1, -1, TvaSpread::CellTypeStaticText);
    grid.SetComputedCells([](int col, int) { return col == 3; });
    grid.SetColHidden(4, true);
    for (int r = 1; r <= 5; ++r) {
        grid.SetCellText(1, r, QString("%1 row").arg(r));
        grid.SetCellText(3, r, "9.9");
    }
    ShowActive();
    MessageScript::Reset();
    grid.SetActiveCell(2, 1);
    const struct {
        const char* typed;
        Qt::Key key;
        int col, row;  // where the key leaves the cursor
        const char* cursor;
    } steps[] = {{"1.5", Qt::Key_Tab, 5, 1, "(5,1)"},
                 {"2.5", Qt::Key_Tab, 2, 2, "(2,2)"},
                 {"3.5", Qt::Key_Backtab, 5, 1, "(5,1)"}};
    for (const auto& step : steps) {
        TypeAtPace(step.typed);
        PressAtPace(step.key, step.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(Cursor(grid), step.cursor) << step.typed;
        // The editor opens where the cell is drawn.
        QLineEdit* editor = OpenEditor(grid);
        ASSERT_NE(editor, nullptr) << step.typed;
        const QRect cell = grid.visualRect(grid.model()->index(step.row - 1, step.col - 1));
        EXPECT_TRUE(cell.contains(grid.viewport()->mapFromGlobal(editor->mapToGlobal(editor->rect().center()))))
            << step.typed;
    }
    PressAtPace(Qt::Key_Escape);
    EXPECT_EQ(
        QStringList({grid.GetCellText(2, 1), grid.GetCellText(5, 1), grid.GetCellText(2, 2)}).join(' ').toStdString(),
        "1.5 2.5 3.5");
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());

    grid.SetActiveCell(2, 3);
    PressAtPace(Qt::Key_Right);
    TypeAtPace("7");
    EXPECT_EQ(OpenEditor(grid), nullptr);
    EXPECT_EQ(grid.GetCellText(3, 3).toStdString(), "9.9");
    EXPECT_EQ(MessageScript::ShownTexts().join('|').toStdString(),
              "この欄には計算で求めた値が入ります。入力はできません。");
    SaveMessageShot(&grid, MessageScript::ShownTexts().value(0), "vaspread_computed_cell");
    ShowActive();
    EXPECT_EQ(Cursor(grid), "(3,3)");

    MessageScript::Reset();
    grid.SetActiveCell(1, 3);
    TypeAtPace("5");
    EXPECT_EQ(Cursor(grid), "(1,3)");
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
}

// In a grid where one cell alone takes typing (a table computed from one
// value), Tab and Shift+Tab stay on it: what its entry computes is written,
// then its editor opens again on it, and what is typed next replaces it.
TEST_F(VaSpreadTest, TabStaysOnTheOnlyCellThatTakesTyping)
{
    grid.SetComputedCells([](int col, int row) { return col != 2 || row != 3; });
    QObject::connect(&grid, &TvaSpread::EnteredWithoutEnter, &grid, [&](int col, int row) {
        grid.SetCellText(col, row, QString::number(grid.GetCellText(col, row).toDouble(), 'f', 2));
        grid.SetCellText(3, 3, QString::number(grid.GetCellText(col, row).toDouble() * 2, 'f', 2));
    });
    ShowActive();
    MessageScript::Reset();
    grid.SetActiveCell(2, 3);
    const struct {
        const char* typed;
        Qt::Key key;
        const char* shown;
    } steps[] = {{"4.5", Qt::Key_Tab, "4.50"}, {"6", Qt::Key_Backtab, "6.00"}};
    for (const auto& step : steps) {
        TypeAtPace(step.typed);
        PressAtPace(step.key, step.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(Cursor(grid), "(2,3)") << step.typed;
        QLineEdit* editor = OpenEditor(grid);
        ASSERT_NE(editor, nullptr) << step.typed;
        EXPECT_EQ(editor->text().toStdString(), step.shown);
        EXPECT_EQ(editor->selectedText().toStdString(), step.shown);
    }
    PressAtPace(Qt::Key_Escape);
    EXPECT_EQ(grid.GetCellText(3, 3).toStdString(), "12.00");
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
}

// Every way the user has of changing a block passes computed cells by, as
// typing there does: the other cells of the block take what they are given
// (the window computes the rest from them); a command that reaches computed
// cells alone changes nothing and says why, and a paste that changed others
// names the computed cells whose values went nowhere. Column 3 and row 6
// are computed, as a table's results and its totals row.
TEST_F(VaSpreadTest, NoKeyOrCommandChangesAComputedCell)
{
    grid.SetComputedCells([](int col, int row) { return col == 3 || row == 6; });
    QWidget owner;
    QAction cut, copy, paste, clear;
    SetBlockMenu(&owner, &grid, &cut, &copy, &paste, &clear);
    ShowActive();
    const QString typed = "この欄には計算で求めた値が入ります。入力はできません。";
    const QString cleared = "この欄には計算で求めた値が入ります。消去はできません。";
    const QString leftOut = "次の欄には計算で求めた値が入ります。貼り付けた値は入れていません。\n　";
    enum Door { CtrlV, PasteMenu, CtrlX, CutMenu, ClearMenu, ClearCommand, Delete, Backspace, Typing };
    const struct {
        const char* name;
        Door door;
        const char* clip;
        int c1, r1, c2, r2;
        QStringList changed;  // "col,row=text" for each cell that changes
        QString says;
    } cases[] = {
        {"one value pasted on a result", CtrlV, "777", 3, 2, 3, 2, {}, typed},
        {"one value pasted on the totals row", PasteMenu, "12345", 2, 6, 2, 6, {}, typed},
        {"one value over a column of results", CtrlV, "7", 3, 1, 3, 5, {}, typed},
        {"one value over a row: the entry takes it",
         CtrlV,
         "7",
         1,
         2,
         3,
         2,
         {"1,2=7", "2,2=7"},
         leftOut + "3列目（2行目）"},
        {"a block from one cell over a result: 9 goes nowhere else",
         CtrlV,
         "7\t8\t9\t10\n",
         1,
         2,
         1,
         2,
         {"1,2=7", "2,2=8", "4,2=10"},
         leftOut + "3列目（2行目）"},
        {"a block down to the totals row", PasteMenu, "7\n8\n", 2, 5, 2, 6, {"2,5=7"}, leftOut + "2列目（6行目）"},
        {"a cut of results", CtrlX, "", 3, 2, 3, 3, {}, cleared},
        {"a cut of a row", CutMenu, "", 1, 2, 3, 2, {"1,2=", "2,2="}, ""},
        {"a clear of the totals row", ClearMenu, "", 1, 6, 5, 6, {}, cleared},
        {"a clear by the program's command", ClearCommand, "", 2, 5, 3, 6, {"2,5="}, ""},
        {"Delete on a block", Delete, "", 2, 2, 3, 3, {"2,2=", "2,3="}, ""},
        {"Delete on a result", Delete, "", 3, 4, 3, 4, {}, cleared},
        {"Backspace on a result", Backspace, "", 3, 4, 3, 4, {}, cleared},
        {"a digit on a total", Typing, "", 4, 6, 4, 6, {}, typed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int r = 1; r <= 6; ++r)
            for (int col = 1; col <= 5; ++col)
                grid.SetCellText(col, r, QString("%1.%2").arg(col).arg(r));
        QSignalSpy changes(&grid, &TvaSpread::Change);
        MessageScript::Reset();
        if (*c.clip)
            QGuiApplication::clipboard()->setText(c.clip);
        Select(c.c1, c.r1, c.c2, c.r2);
        switch (c.door) {
        case CtrlV: QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier); break;
        case PasteMenu: paste.trigger(); break;
        case CtrlX: QTest::keyClick(&grid, Qt::Key_X, Qt::ControlModifier); break;
        case CutMenu: cut.trigger(); break;
        case ClearMenu: clear.trigger(); break;
        case ClearCommand: grid.ClearBlock(); break;
        case Delete: QTest::keyRelease(&grid, Qt::Key_Delete); break;
        case Backspace: PressAtPace(Qt::Key_Backspace); break;
        case Typing: TypeAtPace("5"); break;
        }
        QStringList changed;
        for (int r = 1; r <= 6; ++r)
            for (int col = 1; col <= 5; ++col)
                if (grid.GetCellText(col, r) != QString("%1.%2").arg(col).arg(r))
                    changed << QString("%1,%2=%3").arg(col).arg(r).arg(grid.GetCellText(col, r));
        EXPECT_EQ(changed.join(" ").toStdString(), c.changed.join(" ").toStdString());
        EXPECT_EQ(changes.count(), c.changed.size());
        EXPECT_EQ(MessageScript::ShownTexts().join("|").toStdString(), c.says.toStdString());
        EXPECT_EQ(OpenEditor(grid), nullptr);
        PressAtPace(Qt::Key_Escape);
    }
    // What a cut takes to the clipboard is the whole block, results too.
    Select(2, 2, 3, 2);
    QTest::keyClick(&grid, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "2.2\t3.2\n");
    // The program still writes them.
    grid.SetCellText(3, 2, "9.9");
    grid.SetCol(3);
    grid.SetRow(6);
    grid.SetAction(TvaSpread::ActionClear);
    EXPECT_EQ(grid.GetCellText(3, 2).toStdString(), "9.9");
    EXPECT_EQ(grid.GetCellText(3, 6).toStdString(), "");
    MessageScript::Reset();
}

// A long block pasted beside a computed column: the column keeps its
// values, and the message names its cells by their headings (a window's
// own names first), each once, the first eight, and counts the rest.
TEST_F(VaSpreadTest, APasteNamesTheComputedCellsItLeft)
{
    grid.SetComputedCells([](int col, int) { return col == 3; });
    grid.SetCellText(3, 0, "結果");
    for (int r = 1; r <= 12; ++r)
        grid.SetCellText(0, r, QString("試料%1").arg(r));
    grid.SetCellNames([this](int col, int row) {
        return row == 1 ? grid.GetCellText(0, row) + "の" + grid.GetCellText(col, 0) : QString();
    });
    ShowActive();
    QString block;
    for (int r = 1; r <= 12; ++r)
        block += QString("%1\t%2\n").arg(r).arg(r * 10);
    QGuiApplication::clipboard()->setText(block);
    MessageScript::Reset();
    Select(2, 1, 2, 1);
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Column(2, 1, 12).join(' ').toStdString(), "1 2 3 4 5 6 7 8 9 10 11 12");
    EXPECT_EQ(Column(3, 1, 12).join("").toStdString(), "");
    QStringList names = {"試料1の結果"};
    for (int r = 2; r <= 8; ++r)
        names << QString("結果（試料%1）").arg(r);
    EXPECT_EQ(MessageScript::ShownTexts().join('|').toStdString(),
              ("次の欄には計算で求めた値が入ります。貼り付けた値は入れていません。\n　" + names.join("\n　") +
               "\n　ほか 4 欄")
                  .toStdString());
    MessageScript::Reset();
}

// A block pasted from one cell reaches as far as the grid does: the values
// beyond its edge are told, with the computed cells left out when there
// are any; a chosen block takes what fits it without a word.
TEST_F(VaSpreadTest, APasteTellsTheValuesBeyondTheGridsEdge)
{
    ShowActive();
    const QString beyond1 = "貼り付けた値のうち 1 個は表の外にあたるため、入れていません。";
    QGuiApplication::clipboard()->setText("1\t2\t3\n4\t5\t6\n");
    MessageScript::Reset();
    Select(4, 1, 4, 1);
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid.GetCellText(4, 1), "1");
    EXPECT_EQ(grid.GetCellText(5, 2), "5");
    EXPECT_EQ(MessageScript::ShownTexts(),
              QStringList{"貼り付けた値のうち 2 個は表の外にあたるため、入れていません。"});

    grid.SetComputedCells([](int col, int) { return col == 3; });
    QGuiApplication::clipboard()->setText("7\t8\t9\t10\t11");
    MessageScript::Reset();
    Select(2, 3, 2, 3);
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid.GetCellText(2, 3), "7");
    EXPECT_EQ(grid.GetCellText(5, 3), "10");
    ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
    EXPECT_TRUE(MessageScript::ShownTexts()[0].startsWith("次の欄には計算で求めた値が入ります。"));
    EXPECT_TRUE(MessageScript::ShownTexts()[0].endsWith("\n" + beyond1))
        << MessageScript::ShownTexts()[0].toStdString();

    MessageScript::Reset();
    Select(4, 5, 5, 5);
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid.GetCellText(5, 5), "8");
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
    MessageScript::Reset();
}

TEST_F(VaSpreadTest, EnterDirectionIsSharedAndToggles)
{
    SpreadEnterDirection = 0;
    TvaSpread other;
    QPushButton button;
    EXPECT_EQ(ApplySpreadEnterDirection(&grid), "→");
    EXPECT_EQ(grid.EditEnterAction(), TvaSpread::EnterActionNext);
    ToggleSpreadEnterDirection(&button, &grid);
    EXPECT_EQ(button.text(), "↓");
    EXPECT_EQ(grid.EditEnterAction(), TvaSpread::EnterActionDown);
    EXPECT_EQ(ApplySpreadEnterDirection(&other), "↓");
    EXPECT_EQ(other.EditEnterAction(), TvaSpread::EnterActionDown);
    ToggleSpreadEnterDirection(&button, &grid);
    EXPECT_EQ(button.text(), "→");
    EXPECT_EQ(grid.EditEnterAction(), TvaSpread::EnterActionNext);
    SpreadEnterDirection = 0;
}

TEST_F(VaSpreadTest, WheelScrollsOneRowPerStep)
{
    grid.resize(300, 120);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    auto wheel = [this](int dy) {
        const QPointF at(10, 10);
        QWheelEvent e(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &e);
    };
    grid.SetTopRow(1);
    EXPECT_EQ(grid.TopRow(), 1);
    wheel(-120);  // toward the user
    EXPECT_EQ(grid.TopRow(), 2);
    wheel(-120);
    EXPECT_EQ(grid.TopRow(), 3);
    wheel(120);
    EXPECT_EQ(grid.TopRow(), 2);
    wheel(120);
    wheel(120);
    EXPECT_EQ(grid.TopRow(), 1);

    // Hidden rows are stepped over; at the end the wheel stops.
    grid.SetRowHidden(2, true);
    wheel(-120);
    EXPECT_EQ(grid.TopRow(), 3);
    grid.SetTopRow(grid.MaxRows());
    const int last = grid.TopRow();
    EXPECT_GT(last, 3);
    wheel(-120);
    EXPECT_EQ(grid.TopRow(), last);

    grid.SetTopRow(4);
    EXPECT_EQ(grid.TopRow(), 4);
    grid.SetLeftCol(2);
    EXPECT_EQ(grid.LeftCol(), 2);
}

// Frozen rows stay drawn under the column headers, whole, while the rows
// after them scroll right under them: by SetTopRow, the wheel and the
// cursor keys.
TEST_F(VaSpreadTest, FrozenRowsStayInViewAboveTheScrollingRows)
{
    grid.SetRowsFrozen(2);
    grid.SetRowHeight(1, 34);
    for (int c = 1; c <= 5; ++c) {
        grid.SetCellText(c, 1, QString("title %1").arg(c));
        grid.SetCellType(c, 1, TvaSpread::CellTypeStaticText);
    }
    grid.SetColumnWidth(2, 12);
    grid.resize(420, 200);
    ShowActive();
    const int headerBottom = grid.horizontalHeader()->geometry().bottom() + 1;
    // The frozen rows one under the other below the headers, then the top
    // row: the two frozen rows whole, the top row right under them.
    auto expectTop = [&](int top, const char* why) {
        SCOPED_TRACE(why);
        EXPECT_TRUE(ShowsUnderFrozenRows(grid, top));
        EXPECT_EQ(Drawn(grid, 1, 1).rect.top(), headerBottom);
        // The frozen cells are as tall and as wide as the grid's rows and
        // columns say, level with the cells under them.
        for (int c : {1, 2, 4}) {
            const DrawnCell first = Drawn(grid, c, 1), below = Drawn(grid, c, top);
            EXPECT_EQ(first.rect.height() - below.rect.height(), 34 - grid.RowHeight(top)) << c;
            EXPECT_EQ(below.rect.left(), first.rect.left()) << c;
            EXPECT_EQ(below.rect.width(), first.rect.width()) << c;
        }
        if (top > 3) {
            EXPECT_FALSE(Drawn(grid, 1, top - 1).whole);
        }
    };
    expectTop(3, "opened");
    grid.SetTopRow(12);
    expectTop(12, "set");
    grid.SetTopRow(1);
    expectTop(3, "set above the scrolling rows");

    auto wheel = [this](int dy) {
        const QPointF at(10, 10);
        QWheelEvent e(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &e);
    };
    wheel(120);
    expectTop(3, "wheel up at the top");
    wheel(-120);
    wheel(-120);
    expectTop(5, "wheel down");
    // Over the frozen rows the wheel scrolls the grid too.
    auto* frozen = grid.findChild<QTableView*>("FrozenRows");
    ASSERT_NE(frozen, nullptr);
    const QPointF over(10, 10);
    QWheelEvent e(over, frozen->viewport()->mapToGlobal(over), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(frozen->viewport(), &e);
    expectTop(4, "wheel over the frozen rows");
    // Any row can be brought right under the frozen ones, the last too.
    grid.SetTopRow(grid.MaxRows());
    expectTop(grid.MaxRows(), "the last row");
    wheel(-120);
    expectTop(grid.MaxRows(), "wheel down at the end");

    // The cursor moved up past the top row scrolls one row at a time; it
    // reaches the frozen rows only at the top, where they are drawn.
    grid.SetTopRow(8);
    grid.SetActiveCell(3, 8);
    Press(Qt::Key_Up);
    EXPECT_EQ(grid.ActiveRow(), 7);
    expectTop(7, "up from the top row");
    for (int i = 0; i < 4; ++i)
        Press(Qt::Key_Up);
    EXPECT_EQ(grid.ActiveRow(), 3);
    expectTop(3, "up to the first scrolling row");
    Press(Qt::Key_Up);
    EXPECT_EQ(grid.ActiveRow(), 2);
    expectTop(3, "up into the frozen rows");
    Press(Qt::Key_Down);
    Press(Qt::Key_PageDown);
    EXPECT_GT(grid.ActiveRow(), 4);
    EXPECT_TRUE(Drawn(grid, 3, grid.ActiveRow()).whole);
    Press(Qt::Key_PageUp);
    EXPECT_TRUE(Drawn(grid, 3, grid.ActiveRow()).whole);

    // Scrolled sideways, the frozen columns follow the others.
    grid.resize(300, 200);
    grid.SetLeftCol(2);
    EXPECT_EQ(grid.LeftCol(), 2);
    EXPECT_EQ(Drawn(grid, 2, 1).rect.left(), Drawn(grid, 2, grid.TopRow()).rect.left());
    EXPECT_EQ(Drawn(grid, 3, 2).rect.left(), Drawn(grid, 3, grid.TopRow()).rect.left());
    grid.SetLeftCol(1);
    grid.resize(420, 200);

    // A taller frozen row moves the scrolling rows down under it.
    grid.SetRowHeight(2, 40);
    expectTop(3, "a frozen row made taller");
    EXPECT_EQ(Drawn(grid, 1, 2).rect.height(), Drawn(grid, 1, 3).rect.height() + 40 - grid.RowHeight(3));
    SaveShot(&grid, "vaspread_frozen_rows");

    // No frozen rows: the grid scrolls from its first row again.
    grid.SetRowsFrozen(0);
    grid.SetTopRow(1);
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.viewport()->geometry().top(), headerBottom);
    EXPECT_FALSE(grid.findChild<QTableView*>("FrozenRows")->isVisible());
}

// The frozen rows are cells like the others: the program's texts show there,
// a click puts the cursor there, an edit cell takes typing and tells it as a
// change, a label takes none, and the block commands and the right button's
// menu work on them.
TEST_F(VaSpreadTest, FrozenRowsAreCellsLikeTheOthers)
{
    grid.SetRowsFrozen(2);
    grid.SetCellType(-1, 1, TvaSpread::CellTypeStaticText);
    grid.SetCellText(2, 1, "name");
    grid.SetEditEnterAction(TvaSpread::EnterActionDown);
    ShowActive();
    grid.SetTopRow(6);
    ASSERT_EQ(grid.TopRow(), 6);
    auto* frozen = grid.findChild<QTableView*>("FrozenRows");
    ASSERT_NE(frozen, nullptr);
    EXPECT_EQ(frozen->model()->index(0, 1).data().toString(), "name");
    grid.SetCellText(2, 1, "renamed");
    EXPECT_EQ(frozen->model()->index(0, 1).data().toString(), "renamed");

    QSignalSpy changes(&grid, &TvaSpread::Change);
    QSignalSpy downs(&grid, &TvaSpread::MouseDown);
    const QPoint cell22 = frozen->visualRect(frozen->model()->index(1, 1)).center();
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, Qt::NoModifier, cell22);
    EXPECT_EQ(grid.ActiveCol(), 2);
    EXPECT_EQ(grid.ActiveRow(), 2);
    EXPECT_TRUE(grid.hasFocus());
    ASSERT_EQ(downs.count(), 1);
    // Told in the viewport's coordinates, where the frozen rows lie above it.
    EXPECT_LT(downs[0][3].toInt(), 0);
    EXPECT_EQ(grid.indexAt(QPoint(downs[0][2].toInt(), downs[0][3].toInt())), grid.model()->index(1, 1));
    EXPECT_EQ(grid.TopRow(), 6);
    Type("7.5");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(frozen->viewport()->isAncestorOf(editor));
    // Delete in the editor takes a character, not the cell.
    editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->text(), ".5");
    Press(Qt::Key_Return);
    EXPECT_EQ(grid.GetCellText(2, 2), ".5");
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0], QList<QVariant>({2, 2}));
    EXPECT_EQ(grid.ActiveRow(), 3);
    EXPECT_EQ(grid.TopRow(), 3);

    // A label takes no typing, in a frozen row as elsewhere.
    grid.SetActiveCell(2, 1);
    Type("9");
    EXPECT_EQ(grid.GetCellText(2, 1), "renamed");
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);

    // An edit still open in a frozen row ends before a command.
    grid.SetActiveCell(3, 2);
    Type("4");
    EXPECT_TRUE(grid.CommitEdit());
    EXPECT_EQ(grid.GetCellText(3, 2), "4");

    // The block commands and the menu of the right button.
    QMenu menu;
    menu.addAction("コピー(&C)");
    grid.SetPopupMenu(&menu);
    Select(2, 2, 3, 2);
    QTest::mouseClick(frozen->viewport(), Qt::RightButton, Qt::NoModifier, cell22);
    EXPECT_EQ(grid.SelBlockCol2(), 3);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
    QTest::keyRelease(&grid, Qt::Key_Delete);
    EXPECT_EQ(grid.GetCellText(2, 2), "");
    EXPECT_EQ(grid.GetCellText(3, 2), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ".5\t4\n");
}

TEST_F(VaSpreadTest, RightButtonKeepsTheSelectionForTheMenu)
{
    ShowActive();
    QMenu menu;
    menu.addAction("コピー(&C)");
    grid.SetPopupMenu(&menu);
    QSignalSpy ups(&grid, &TvaSpread::MouseUp);
    Select(2, 2, 3, 4);
    const QPoint inCell = grid.visualRect(grid.model()->index(9, 4)).center();
    QTest::mouseClick(grid.viewport(), Qt::RightButton, Qt::NoModifier, inCell);
    EXPECT_EQ(grid.SelBlockCol(), 2);
    EXPECT_EQ(grid.SelBlockRow2(), 4);
    EXPECT_EQ(grid.ActiveCol(), 2);
    ASSERT_EQ(ups.count(), 1);
    EXPECT_EQ(ups[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
}

TEST_F(VaSpreadTest, BlockMenuActionsWorkOnTheSelection)
{
    QWidget owner;
    QAction cut, copy, paste, clear;
    QMenu* menu = SetBlockMenu(&owner, &grid, &cut, &copy, &paste, &clear);
    EXPECT_EQ(grid.PopupMenu(), menu);
    EXPECT_EQ(menu->parent(), &owner);
    EXPECT_EQ(menu->actions(), QList<QAction*>({&cut, &copy, &paste, &clear}));

    grid.SetCellText(1, 1, "1.5");
    grid.SetCellText(2, 1, "2.5");
    Select(1, 1, 2, 1);
    copy.trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1.5\t2.5\n");
    Select(1, 3, 2, 3);
    paste.trigger();
    EXPECT_EQ(QStringList({grid.GetCellText(1, 3), grid.GetCellText(2, 3)}), QStringList({"1.5", "2.5"}));
    Select(1, 1, 2, 1);
    cut.trigger();
    EXPECT_EQ(grid.GetCellText(1, 1), "");
    // Clear cuts: the cleared values can be pasted back.
    QGuiApplication::clipboard()->clear();
    Select(1, 3, 1, 3);
    clear.trigger();
    EXPECT_EQ(grid.GetCellText(1, 3), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1.5\n");

    // Without a clear action the menu has the three.
    TvaSpread other;
    EXPECT_EQ(SetBlockMenu(&other, &other, &cut, &copy, &paste)->actions().size(), 3);
}

TEST_F(VaSpreadTest, ReleasingDeleteCutsTheBlock)
{
    // Every grid does it, without a window asking for it.
    grid.SetCellText(2, 2, "7");
    grid.SetCellText(2, 3, "8");
    grid.SetCellText(3, 2, "9");
    grid.SetCellType(3, 2, TvaSpread::CellTypeStaticText);
    Select(2, 2, 3, 2);
    QTest::keyRelease(&grid, Qt::Key_Backspace);
    EXPECT_EQ(grid.GetCellText(2, 2), "7");
    QTest::keyRelease(&grid, Qt::Key_Delete);
    EXPECT_EQ(grid.GetCellText(2, 2), "");
    EXPECT_EQ(grid.GetCellText(3, 2), "9");  // a label stays
    EXPECT_EQ(grid.GetCellText(2, 3), "8");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "7\t9\n");

    // A handler of KeyUp may take the key for itself.
    grid.SetCellText(2, 3, "8");
    Select(2, 3, 2, 3);
    const auto swallow = QObject::connect(&grid, &TvaSpread::KeyUp, &grid, [](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            key = 0;
    });
    QTest::keyRelease(&grid, Qt::Key_Delete);
    EXPECT_EQ(grid.GetCellText(2, 3), "8");
    QObject::disconnect(swallow);

    // In a cell being edited Delete takes a character, not the cell.
    grid.show();
    grid.setFocus();
    grid.SetActiveCell(2, 3);
    grid.edit(grid.currentIndex());
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->text(), "");
    QTest::keyClick(editor, Qt::Key_0);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid.GetCellText(2, 3), "0");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "7\t9\n");
}

// What the block commands change is the user's change, as typing is: a
// window recomputes from it. What the program writes stays quiet, so showing
// a window recomputes nothing on the way.
TEST_F(VaSpreadTest, BlockCommandsAreTheUsersChanges)
{
    MessageScript::Reset();
    QSignalSpy changes(&grid, &TvaSpread::Change);
    QSignalSpy blocks(&grid, &TvaSpread::BlockChanged);
    QSignalSpy clicks(&grid, &TvaSpread::ButtonClicked);
    QStringList seen;  // what the first Change of a command finds in the block
    QObject::connect(&grid, &TvaSpread::Change, &grid, [&](int, int) {
        if (seen.isEmpty())
            seen = QStringList({grid.GetCellText(2, 2), grid.GetCellText(3, 3)});
    });
    grid.SetCellText(2, 2, "7");
    grid.SetCellText(3, 2, "label");
    grid.SetCellType(3, 2, TvaSpread::CellTypeStaticText);
    grid.SetCellText(3, 3, "9");
    grid.SetCol(1);
    grid.SetRow(5);
    grid.SetCol2(2);
    grid.SetRow2(6);
    grid.SetBlockMode(true);
    grid.SetText("1");
    grid.SetAction(TvaSpread::ActionClear);
    grid.SetBlockMode(false);
    grid.ClearRange(1, 7, 5, 7);
    grid.SetCellType(4, 4, TvaSpread::CellTypeCheckBox);
    grid.SetCellText(4, 4, "1");
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(blocks.count(), 0);

    // Delete: each changed cell, after the whole block is empty; the label
    // and the empty cell are not changed.
    Select(2, 2, 4, 4);
    QTest::keyRelease(&grid, Qt::Key_Delete);
    using Cells = QList<QList<QVariant>>;
    EXPECT_EQ(Cells(changes), Cells({{2, 2}, {3, 3}, {4, 4}}));
    EXPECT_EQ(seen, QStringList({"", ""}));
    EXPECT_EQ(Cells(blocks), Cells({{2, 2, 4, 4}}));
    EXPECT_EQ(Cells(clicks), Cells({{4, 4, false}}));

    // Pasted back onto one cell, as far as the block reaches.
    changes.clear();
    blocks.clear();
    Select(2, 2, 2, 2);
    grid.PasteBlock();
    EXPECT_EQ(grid.GetCellText(3, 3), "9");
    EXPECT_EQ(Cells(changes), Cells({{2, 2}, {3, 3}, {4, 4}}));
    EXPECT_EQ(Cells(blocks), Cells({{2, 2, 4, 4}}));

    // A paste that changes nothing, or is refused, tells nothing.
    changes.clear();
    blocks.clear();
    grid.PasteBlock();
    grid.SetEntryCheck([](int, int, const QString& text) { return text == "x" ? QString("no x") : QString(); });
    QGuiApplication::clipboard()->setText("x");
    Select(1, 9, 1, 11);
    grid.PasteBlock();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{"no x"});
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(blocks.count(), 0);

    // Cut and clear alike.
    Select(2, 2, 2, 2);
    grid.CutBlock();
    Select(3, 3, 3, 3);
    grid.ClearBlock();
    EXPECT_EQ(Cells(changes), Cells({{2, 2}, {3, 3}}));
    EXPECT_EQ(Cells(blocks), Cells({{2, 2, 2, 2}, {3, 3, 3, 3}}));
}

TEST_F(VaSpreadTest, InputMethodStaysOffInEditors)
{
    grid.setCurrentCell(0, 0);
    grid.edit(grid.model()->index(0, 0));
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->testAttribute(Qt::WA_InputMethodEnabled));

    // A plain string grid entered by the user: its later editors are off too.
    QWidget window;
    auto* strings = new QTableWidget(3, 3, &window);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    strings->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ImeOff(&window);
    EXPECT_FALSE(strings->testAttribute(Qt::WA_InputMethodEnabled));
    strings->setCurrentCell(1, 1);
    strings->edit(strings->model()->index(1, 1));
    auto* stringEditor = strings->findChild<QLineEdit*>();
    ASSERT_NE(stringEditor, nullptr);
    EXPECT_FALSE(stringEditor->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST(VaSpreadForm, PlacedFromAUiFile)
{
    QWidget host;
    Ui::SpreadHost ui;
    ui.setupUi(&host);
    auto* grid = host.findChild<TvaSpread*>("vaSpread11");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->MaxCols(), 4);
    EXPECT_EQ(grid->MaxRows(), 6);
    EXPECT_EQ(grid->EditEnterAction(), TvaSpread::EnterActionDown);
    EXPECT_EQ(grid->GetCellText(2, 0), "規格値");
    grid->SetCellText(4, 6, "ok");
    EXPECT_EQ(grid->GetCellText(4, 6), "ok");
}

TEST_F(VaSpreadTest, LooksLikeADataTable)
{
    grid.SetMaxCols(4);
    grid.SetMaxRows(8);
    grid.SetDisplayRowHeaders(false);
    grid.SetCellText(1, 0, "フルイ目");
    grid.SetCellText(2, 0, "合成\r\n粒度");
    grid.SetCellText(3, 0, "目標粒度");
    grid.SetCellText(4, 0, "固定");
    const char* sieves[] = {"26.5", "19.0", "13.2", "4.75", "2.36", "600μ", "300μ", "75μ"};
    for (int r = 1; r <= 8; ++r) {
        grid.SetCellText(1, r, QString::fromUtf8(sieves[r - 1]));
        grid.SetCellText(2, r, QString::number(100.0 - r * 11.5, 'f', 1));
        grid.SetCellText(3, r, QString::number(100.0 - r * 11.0, 'f', 1));
    }
    grid.SetCellType(1, -1, TvaSpread::CellTypeStaticText);
    grid.SetCellBackColor(1, -1, QColor(230, 230, 230));
    grid.SetCellAlignment(2, -1, Qt::AlignRight | Qt::AlignVCenter);
    grid.SetCellAlignment(3, -1, Qt::AlignRight | Qt::AlignVCenter);
    grid.SetCellType(4, -1, TvaSpread::CellTypeCheckBox);
    grid.SetCellText(4, 2, "1");
    grid.SetRowHidden(7, true);
    grid.SetColumnWidth(1, 7);
    Select(2, 2, 3, 4);
    grid.resize(360, 260);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    EXPECT_EQ(grid.CellBackColor(1, 3), QColor(230, 230, 230));
    SaveShot(&grid, "vaspread");
}

}  // namespace
