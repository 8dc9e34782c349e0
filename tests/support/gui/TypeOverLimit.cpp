#include "tests/support/gui/TypeOverLimit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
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
    const bool spread = qobject_cast<TvaSpread*>(grid) != nullptr;
    return grid->model()->index(spread ? row - 1 : row, spread ? col - 1 : col);
}

QString CellText(QTableWidget* grid, int col, int row)
{
    return grid->model()->data(IndexOf(grid, col, row)).toString();
}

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
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

}  // namespace

QString FittingStart(const QString& text, int bytes)
{
    QString start = text;
    while (!NameLimit::Fits(start, bytes))
        start.chop(1);
    return start;
}

QString TypeThrough(QWidget* control, int col, int row, const QString& text, const std::function<void()>& typed)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->clear();
        TypeCharacters(edit, text);
        if (typed)
            typed();
        return edit->text();
    }
    auto* grid = qobject_cast<QTableWidget*>(control);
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

void ExpectUnstorableCharactersRefused(QLineEdit* box)
{
    ASSERT_NE(box, nullptr);
    box->clear();
    // Each entry at the end of the text, where a user typing leaves the
    // cursor (a combo box without the focus shows the start of its text).
    const auto commit = [box](const QString& text) {
        box->end(false);
        CommitText(box, text);
    };
    commit(u"吉"_qs);
    commit(u"野"_qs);
    const int beeps = MessageScript::Beeps();
    // A character outside the basic plane comes as one commit.
    commit(u"𠮷"_qs);
    EXPECT_EQ(box->text(), u"吉野"_qs);
    EXPECT_EQ(MessageScript::Beeps(), beeps + 1);
    EXPECT_EQ(QToolTip::text(), UnstorableCharactersMessage(u"𠮷"_qs));
    QGuiApplication::clipboard()->setText(u"家😀"_qs);
    box->end(false);
    box->paste();
    EXPECT_EQ(box->text(), u"吉野"_qs);
    EXPECT_EQ(MessageScript::Beeps(), beeps + 2);
    EXPECT_EQ(QToolTip::text(), UnstorableCharactersMessage(u"😀"_qs));
    commit(u"家"_qs);
    EXPECT_EQ(box->text(), u"吉野家"_qs);
}

QWidget* ExpectTypingStopsAtTheField(QWidget& window, const FieldControl& c, const QString& typed)
{
    QWidget* control = window.findChild<QWidget*>(c.control);
    EXPECT_NE(control, nullptr) << c.control;
    if (!control)
        return nullptr;
    const int beeps = MessageScript::Beeps();
    EXPECT_EQ(TypeThrough(control, c.col, c.row, typed), typed.left(c.bytes));
    EXPECT_EQ(MessageScript::Beeps(), beeps + 1);
    return control;
}
