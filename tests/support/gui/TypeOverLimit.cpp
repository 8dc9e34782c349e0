/*
 * Helpers that enter text into a grid cell or a line edit the way a user would, and read back what
 * the control kept. Each route opens the cell's editor and then ends the edit with Enter. IndexOf
 * converts a col and row as the grid counts them into the model's index. The Expect functions
 * record beeps, the tooltip and any shown messages through MessageScript, so one failing entry is
 * reported against the count it broke.
 */
#include "tests/support/gui/TypeOverLimit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolTip>

#include "platform/MessageDlg.h"
#include "platform/NameLimit.h"
#include "platform/gui/ByteLimit.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/gui/TypeText.h"

namespace {

// The model index of a cell as the grid counts it.
QModelIndex IndexOf(QTableWidget* grid, int col, int row)
{
    // For a TvaSpread, col and row sit one above the model's numbers, so spread (1, 1) is model
    // index (0, 0). Any other grid uses them unchanged.
    const bool spread = qobject_cast<TvaSpread*>(grid) != nullptr;
    return grid->model()->index(spread ? row - 1 : row, spread ? col - 1 : col);
}

QString CellText(QTableWidget* grid, int col, int row)
{
    return grid->model()->data(IndexOf(grid, col, row)).toString();
}

// Makes the cell current and opens its editor only when none is open there yet. Returns nullptr
// when no editor opens or when the editor is not a QLineEdit.
QLineEdit* OpenEditor(QTableWidget* grid, int col, int row)
{
    const QModelIndex index = IndexOf(grid, col, row);
    grid->setCurrentIndex(index);
    if (!grid->indexWidget(index))
        grid->edit(index);
    return qobject_cast<QLineEdit*>(grid->indexWidget(index));
}

void EndEdit(QLineEdit* editor)
{
    // The release goes where the press left the focus, as a keyboard's does.
    QTest::keyPress(editor, Qt::Key_Return);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyRelease(focus ? focus : editor, Qt::Key_Return);
    // Lets the grid take the closed editor's text into the model before the cell is read.
    QCoreApplication::processEvents();
}

}  // namespace

QString FittingStart(const QString& text, int bytes)
{
    QString start = text;
    // Drops one UTF-16 unit at a time from the end until NameLimit::Fits accepts what is left.
    while (!NameLimit::Fits(start, bytes))
        start.chop(1);
    return start;
}

QString TypeThrough(QWidget* control, int col, int row, const QString& text, const std::function<void()>& typed)
{
    // A line edit is read straight after typing, with no Enter. A grid cell is read from the model
    // only after the edit has ended.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->clear();
        TypeCharacters(edit, text);
        if (typed)
            typed();
        return edit->text();
    }
    auto* grid = qobject_cast<QTableWidget*>(control);
    // Returns marker texts instead of failing, so a caller's EXPECT_EQ shows which step went
    // wrong.
    if (!grid)
        return u"(no such control)"_qs;
    QLineEdit* editor = OpenEditor(grid, col, row);
    if (!editor)
        return u"(no editor)"_qs;
    editor->clear();
    TypeCharacters(editor, text);
    if (typed)
        typed();
    EndEdit(editor);
    return CellText(grid, col, row);
}

bool RefusesWhole(QWidget* control, int col, int row, const QString& text)
{
    auto* grid = qobject_cast<QTableWidget*>(control);
    if (!grid)
        return false;
    const QString before = CellText(grid, col, row);
    // kept is combined with && after each route, so a change from any single route makes the
    // result false. A route whose editor does not open is skipped and does not count against kept.
    bool kept = true;
    QGuiApplication::clipboard()->setText(text);
    if (QLineEdit* editor = OpenEditor(grid, col, row)) {
        editor->selectAll();
        editor->paste();
        EndEdit(editor);
        kept = kept && CellText(grid, col, row) == before;
    }
    if (auto* spread = qobject_cast<TvaSpread*>(grid)) {
        spread->SetActiveCell(col, row);
        spread->PasteBlock();
        kept = kept && CellText(grid, col, row) == before;
    }
    if (QLineEdit* editor = OpenEditor(grid, col, row)) {
        editor->setText(text);
        EndEdit(editor);
        kept = kept && CellText(grid, col, row) == before;
    }
    QCoreApplication::processEvents();
    return kept;
}

void ExpectUnstorableCharactersRefused(QWidget* box)
{
    ASSERT_NE(box, nullptr);
    auto* line = qobject_cast<QLineEdit*>(box);
    auto* memo = qobject_cast<QPlainTextEdit*>(box);
    ASSERT_TRUE(line || memo);
    const auto text = [&] { return line ? line->text() : memo->toPlainText(); };
    // Each entry at the end of the text, where a user typing leaves the
    // cursor (a combo box without the focus shows the start of its text).
    const auto toEnd = [&] { line ? line->end(false) : memo->moveCursor(QTextCursor::End); };
    const auto commit = [&](const QString& t) {
        toEnd();
        CommitText(box, t);
    };
    line ? line->clear() : memo->clear();
    commit(u"吉"_qs);
    commit(u"野"_qs);
    // The baseline is taken after the two accepted characters, so each later refusal must add
    // exactly one beep.
    const int beeps = MessageScript::Beeps();
    // A character outside the basic plane comes as one commit.
    commit(u"𠮷"_qs);
    EXPECT_EQ(text(), u"吉野"_qs);
    EXPECT_EQ(MessageScript::Beeps(), beeps + 1);
    EXPECT_EQ(QToolTip::text(), UnstorableCharactersMessage(u"𠮷"_qs));
    // The whole paste is refused because one character cannot be stored; 家 is then committed alone
    // to show it was not 家 that was refused. The tip names only 😀.
    QGuiApplication::clipboard()->setText(u"家😀"_qs);
    toEnd();
    line ? line->paste() : memo->paste();
    EXPECT_EQ(text(), u"吉野"_qs);
    EXPECT_EQ(MessageScript::Beeps(), beeps + 2);
    EXPECT_EQ(QToolTip::text(), UnstorableCharactersMessage(u"😀"_qs));
    commit(u"家"_qs);
    EXPECT_EQ(text(), u"吉野家"_qs);
}

void ExpectUnstorableCellEntriesRefused(QWidget* control, int col, int row)
{
    auto* grid = qobject_cast<QTableWidget*>(control);
    ASSERT_NE(grid, nullptr);
    // A refused text stays in an open editor for correcting; it goes.
    const auto dropOpenEditor = [grid] {
        if (QWidget* open = grid->indexWidget(grid->currentIndex()))
            QTest::keyClick(open, Qt::Key_Escape);
        QCoreApplication::processEvents();
    };
    // Closes any editor left open first, so the value read as before is the cell's stored value.
    dropOpenEditor();
    const QString said = UnstorableCharactersMessage(u"𠮷"_qs);
    const QString before = CellText(grid, col, row);
    // The cell to the right is recorded so the block paste "2𠮷\t1" can be checked for writing
    // nothing into it.
    const QString right = CellText(grid, col + 1, row);
    MessageScript::Reset();
    QLineEdit* editor = OpenEditor(grid, col, row);
    ASSERT_NE(editor, nullptr);
    editor->end(false);
    CommitText(editor, u"𠮷"_qs);
    EXPECT_EQ(editor->text(), before);
    EXPECT_EQ(MessageScript::Beeps(), 1);
    EXPECT_EQ(QToolTip::text(), said);
    EndEdit(editor);
    EXPECT_TRUE(RefusesWhole(grid, col, row, u"1𠮷"_qs));
    auto* spread = qobject_cast<TvaSpread*>(grid);
    if (spread) {
        QGuiApplication::clipboard()->setText(u"2𠮷\t1\n"_qs);
        spread->SetActiveCell(col, row);
        spread->PasteBlock();
    } else {
        // The grid's own tip says why the text set into the editor went not in.
        EXPECT_EQ(QToolTip::text(), said);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(CellText(grid, col, row), before);
    EXPECT_EQ(CellText(grid, col + 1, row), right);
    // Minimum beeps are 1 commit plus RefusesWhole's routes (2 for a plain grid, 3 for a
    // TvaSpread), plus 1 for the block paste. That gives 3 or 5.
    EXPECT_GE(MessageScript::Beeps(), spread ? 5 : 3);
    EXPECT_EQ(MessageScript::ShownTexts().size(), spread ? 3 : 0);
    for (const QString& shown : MessageScript::ShownTexts())
        EXPECT_EQ(shown, said);
    dropOpenEditor();
    EXPECT_EQ(CellText(grid, col, row), before);
}

QWidget* ExpectTypingStopsAtTheField(QWidget& window, const FieldControl& c, const QString& typed)
{
    QWidget* control = window.findChild<QWidget*>(c.control);
    EXPECT_NE(control, nullptr) << c.control;
    if (!control)
        return nullptr;
    const int beeps = MessageScript::Beeps();
    // Compares against typed.left(c.bytes), which counts characters. For example, 10 one-byte
    // characters typed into an 8-byte field must leave the first 8.
    EXPECT_EQ(TypeThrough(control, c.col, c.row, typed), typed.left(c.bytes));
    EXPECT_EQ(MessageScript::Beeps(), beeps + 1);
    return control;
}
