#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include "platform/MessageDlg.h"
#include "platform/gui/ByteLimit.h"
#include "platform/gui/Memo.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeOverLimit.h"
#include "tests/support/gui/TypeText.h"

using namespace Qt::StringLiterals;

namespace {

// A box for a field of 8 bytes: four full-width characters or eight
// half-width ones, however they are entered.
TEST(ByteLimitTest, WhatDoesNotFitIsRefusedAsItComesAndSaidSo)
{
    MessageScript::Enable();
    MessageScript::Reset();
    QLineEdit edit;
    LimitBytes(&edit, 8);
    edit.show();
    EXPECT_EQ(edit.toolTip(), u"全角4文字（半角8文字）まで"_s);
    const QString refused = u"入力できるのは全角4文字（半角8文字）までです。"_s;

    QTest::keyClicks(&edit, "abcdefghij");
    EXPECT_EQ(edit.text(), "abcdefgh");
    EXPECT_EQ(MessageScript::Beeps(), 2);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), refused);

    // Input-method text: a commit that fits goes in whole, one that does not
    // is refused whole (nothing half of a character).
    edit.clear();
    TypeCharacters(&edit, u"密粒度１"_s);
    EXPECT_EQ(edit.text(), u"密粒度１"_s);
    EXPECT_EQ(MessageScript::Beeps(), 2);
    CommitText(&edit, u"3"_s);
    EXPECT_EQ(edit.text(), u"密粒度１"_s);
    EXPECT_EQ(MessageScript::Beeps(), 3);
    edit.setText(u"密粒a"_s);
    CommitText(&edit, u"度１"_s);
    EXPECT_EQ(edit.text(), u"密粒a"_s);
    EXPECT_EQ(QToolTip::text(), refused);
    CommitText(&edit, u"度b"_s);
    EXPECT_EQ(edit.text(), u"密粒a度b"_s);
    EXPECT_EQ(MessageScript::Beeps(), 4);

    // A longer text set by the program (a name from an older file) is kept
    // whole, for its save to refuse; it can be edited down.
    edit.setText(u"密粒度アスコン"_s);
    EXPECT_EQ(edit.text(), u"密粒度アスコン"_s);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), u"密粒度ア"_s);
    QTest::keyClicks(&edit, "x");
    EXPECT_EQ(edit.text(), u"密粒度ア"_s);
}

// A character that CP932 does not have would be stored as "?": it is
// refused as it comes, its tip naming it; a text the program set with one
// (a name from a file) is kept and can be edited.
TEST(ByteLimitTest, CharactersTheFieldCannotHoldAreRefusedByName)
{
    MessageScript::Enable();
    MessageScript::Reset();
    QLineEdit edit;
    LimitBytes(&edit, 8);
    edit.show();
    ExpectUnstorableCharactersRefused(&edit);
    SaveShotWithTip(&edit, u"byte-limit-unstorable"_s);
    EXPECT_EQ(EntryRefusal(u"吉𠮷😀"_s, 8), u"使えない文字があります：𠮷（U+20BB7）😀（U+1F600）"_s);
    EXPECT_EQ(EntryRefusal(u"吉野家です"_s, 8), ByteLimitMessage(8));
    EXPECT_EQ(EntryRefusal(u"～①㎜－"_s, 8), QString());

    edit.setText(u"𠮷野"_s);
    EXPECT_EQ(edit.text(), u"𠮷野"_s);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), u"𠮷"_s);
}

// The grids and memos keep their texts in Shift-JIS too: a cell, with a
// byte limit or without, and a memo, limited or not, take no character that
// CP932 lacks, typed, committed, set into a cell's editor or pasted (a block
// paste that holds one changes no cell), rather than store it as "?".
TEST(ByteLimitTest, GridsAndMemosTakeNoCharacterCp932Lacks)
{
    MessageScript::Enable();
    TvaSpread spread;
    spread.SetMaxCols(3);
    spread.SetMaxRows(3);
    spread.SetCellBytes(1, -1, 8);
    spread.show();
    TStringGrid grid;
    grid.SetSize(3, 3);
    grid.SetCellBytes(1, -1, 8);
    grid.show();
    const struct {
        const char* what;
        QWidget* grid;
        int col, row;
    } cells[] = {
        {"spread cell of 8 bytes", &spread, 1, 1},
        {"spread cell without a limit", &spread, 2, 2},
        {"string grid cell of 8 bytes", &grid, 1, 1},
        {"string grid cell without a limit", &grid, 2, 2},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.what);
        ExpectUnstorableCellEntriesRefused(c.grid, c.col, c.row);
    }

    for (const int bytes : {0, 20}) {
        SCOPED_TRACE(bytes);
        TMemo memo;
        memo.SetMaxBytes(bytes);
        memo.show();
        ExpectUnstorableCharactersRefused(&memo);
    }
}

}  // namespace
