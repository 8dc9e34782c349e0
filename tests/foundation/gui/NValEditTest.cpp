/*
 * Drives the numeric edit box through real key, mouse, clipboard and context-menu events on a form
 * built from the NValHost layout. After each step it checks the box's text, value, colour, Change
 * signal and beep count. Before each test the fixture shows and activates the host window and
 * empties the clipboard, so focus changes and pastes behave as they do in the running program. The
 * three boxes carry different form properties: NValEdit2 allows five digits with two decimals and
 * shows zero, NValEdit3 has a leading dollar sign and a negative starting value in red, and
 * NValEdit1 is right-aligned and blank.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "foundation/gui/NValEdit.h"
#include "platform/MessageDlg.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Screenshot.h"
#include "ui_NValHost.h"

namespace {

class NValEditTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        ui.setupUi(&host);
        host.show();
        host.activateWindow();
        QApplication::setActiveWindow(&host);
        // Focus only sticks in the active window, so the hasFocus check in Enter relies on this
        // wait having succeeded.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        // Emptying the clipboard keeps text left by another test or program out of the paste
        // tests.
        QGuiApplication::clipboard()->clear();
    }

    // Gives the box the focus as the Tab key would: its text is all selected.
    void Enter(TNValEdit* edit)
    {
        // Clearing focus first makes the setFocus below a real focus change, so the box gets a
        // fresh Tab focus-in even if it already had focus.
        if (edit->hasFocus())
            edit->clearFocus();
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }

    // Each character is its own keystroke, so "1234" is four presses, each checked against the
    // box's limits on its own.
    void Type(TNValEdit* edit, const char* keys) { QTest::keyClicks(edit, QString::fromLatin1(keys)); }

    QWidget host;
    Ui::NValHost ui;
};

TEST_F(NValEditTest, PlacedFromTheFormWithItsProperties)
{
    EXPECT_EQ(ui.NValEdit2->MaxDigits(), 5);
    EXPECT_EQ(ui.NValEdit2->FixDecimal(), 2);
    EXPECT_TRUE(ui.NValEdit2->ZeroDisplay());
    // With ZeroDisplay on, a zero value reads "0" rather than the empty text NValEdit1 shows.
    EXPECT_EQ(ui.NValEdit2->text(), "0");
    EXPECT_EQ(ui.NValEdit3->LeadingChar(), u'$');
    EXPECT_DOUBLE_EQ(ui.NValEdit3->Value(), -1234.5);
    // The leading character comes before the sign, and the whole part is grouped in threes:
    // -1234.5 reads "$-1,234.5".
    EXPECT_EQ(ui.NValEdit3->text(), "$-1,234.5");
    EXPECT_EQ(ui.NValEdit3->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_TRUE(ui.NValEdit1->alignment() & Qt::AlignRight);
    EXPECT_EQ(ui.NValEdit1->text(), "");
}

TEST_F(NValEditTest, TypingBuildsTheValue)
{
    // The spy is attached before typing, so each of the seven digits below counts as one Change.
    QSignalSpy changes(ui.NValEdit1, &TNValEdit::Change);
    Enter(ui.NValEdit1);
    Type(ui.NValEdit1, "1234567");
    EXPECT_EQ(ui.NValEdit1->text(), "1,234,567");
    EXPECT_DOUBLE_EQ(ui.NValEdit1->Value(), 1234567);
    EXPECT_EQ(changes.count(), 7);
    EXPECT_TRUE(ui.NValEdit1->isModified());

    // Letters and blanks are swallowed; Backspace takes the last digit off.
    Type(ui.NValEdit1, "a b");
    // The letters and blank add nothing, so Backspace removes the 7 and the grouping is redone:
    // "1,234,567" becomes "123,456" with the caret still at the end.
    QTest::keyClick(ui.NValEdit1, Qt::Key_Backspace);
    EXPECT_EQ(ui.NValEdit1->text(), "123,456");
    EXPECT_EQ(ui.NValEdit1->cursorPosition(), ui.NValEdit1->text().size());
    // Swallowed characters make no beep, unlike the keys beyond the limits in the next test.
    EXPECT_EQ(MessageScript::Beeps(), 0);
}

TEST_F(NValEditTest, MinusFirstGivesANegativeNumberInTheMinusColour)
{
    // Starting from zero makes the minus the first key typed.
    ui.NValEdit3->SetValue(0);
    Enter(ui.NValEdit3);
    Type(ui.NValEdit3, "-");
    // A lone minus already shows, after the leading character, before any digit.
    EXPECT_EQ(ui.NValEdit3->text(), "$-");
    EXPECT_EQ(ui.NValEdit3->palette().color(QPalette::Text), QColor(Qt::red));
    Type(ui.NValEdit3, "42.5");
    EXPECT_EQ(ui.NValEdit3->text(), "$-42.5");
    EXPECT_DOUBLE_EQ(ui.NValEdit3->Value(), -42.5);
    // A second minus flips the sign back, and the red text colour goes with it.
    Type(ui.NValEdit3, "-");
    EXPECT_DOUBLE_EQ(ui.NValEdit3->Value(), 42.5);
    EXPECT_NE(ui.NValEdit3->palette().color(QPalette::Text), QColor(Qt::red));
}

TEST_F(NValEditTest, KeysBeyondTheLimitsBeepAndChangeNothing)
{
    Enter(ui.NValEdit2);  // 5 digits, 2 of them decimals
    // Five digits with two decimals leave three before the point, so the fourth key beeps and is
    // dropped: "123".
    Type(ui.NValEdit2, "1234");
    EXPECT_EQ(ui.NValEdit2->text(), "123");
    EXPECT_EQ(MessageScript::Beeps(), 1);
    // The point and the 4 and 5 fill the two decimals, and the 6 would be a third decimal, so it
    // beeps.
    Type(ui.NValEdit2, ".456");
    EXPECT_EQ(ui.NValEdit2->text(), "123.45");
    EXPECT_EQ(MessageScript::Beeps(), 2);

    // With no decimals allowed, the point beeps and the text stays "7".
    ui.NValEdit1->SetFixDecimal(0);
    Enter(ui.NValEdit1);
    Type(ui.NValEdit1, "7.");
    EXPECT_EQ(ui.NValEdit1->text(), "7");
    EXPECT_EQ(MessageScript::Beeps(), 3);

    // With negatives not permitted, the minus beeps and the value stays 7.
    ui.NValEdit1->SetPrmtNegative(false);
    Type(ui.NValEdit1, "-");
    EXPECT_DOUBLE_EQ(ui.NValEdit1->Value(), 7);
    EXPECT_EQ(MessageScript::Beeps(), 4);
}

TEST_F(NValEditTest, LeavingTheBoxTidiesTheText)
{
    Enter(ui.NValEdit2);
    Type(ui.NValEdit2, "5");
    EXPECT_EQ(ui.NValEdit2->text(), "5");
    Enter(ui.NValEdit1);
    // Leaving NValEdit2 pads the value to its two fixed decimals: "5" becomes "5.00".
    EXPECT_EQ(ui.NValEdit2->text(), "5.00");
    Type(ui.NValEdit1, "12.");
    // While the box has focus, a trailing point stays as typed.
    EXPECT_EQ(ui.NValEdit1->text(), "12.");
    Enter(ui.NValEdit2);
    // On leaving the box, the empty fraction and its point are dropped.
    EXPECT_EQ(ui.NValEdit1->text(), "12");
}

TEST_F(NValEditTest, EscapeRestoresTheValueOnEntry)
{
    ui.NValEdit1->SetValue(250);
    Enter(ui.NValEdit1);
    Type(ui.NValEdit1, "999");
    EXPECT_DOUBLE_EQ(ui.NValEdit1->Value(), 999);
    // Escape goes back to 250, the value the box held when it got focus, and reformats the text to
    // match.
    QTest::keyClick(ui.NValEdit1, Qt::Key_Escape);
    EXPECT_DOUBLE_EQ(ui.NValEdit1->Value(), 250);
    EXPECT_EQ(ui.NValEdit1->text(), "250");
}

TEST_F(NValEditTest, TypingOverTheWholeTextStartsAfresh)
{
    ui.NValEdit1->SetValue(123);
    Enter(ui.NValEdit1);
    // Entering by Tab selects the whole text, so the first digit replaces it: 123 becomes 4.
    ASSERT_EQ(ui.NValEdit1->selectedText(), "123");
    Type(ui.NValEdit1, "4");
    EXPECT_DOUBLE_EQ(ui.NValEdit1->Value(), 4);
    // Left is ignored, Home selects all again.
    QTest::keyClick(ui.NValEdit1, Qt::Key_Left);
    // The caret is still at the end after the ignored Left, so "5" appends: 45.
    Type(ui.NValEdit1, "5");
    EXPECT_DOUBLE_EQ(ui.NValEdit1->Value(), 45);
    QTest::keyClick(ui.NValEdit1, Qt::Key_Home);
    // Home selected everything again, so "6" replaces the value.
    Type(ui.NValEdit1, "6");
    EXPECT_DOUBLE_EQ(ui.NValEdit1->Value(), 6);
}

TEST_F(NValEditTest, AClickPutsTheCaretAtTheEnd)
{
    // Focus is put elsewhere first, so the click below is a real change of focus by mouse.
    ui.NValEdit3->setFocus(Qt::TabFocusReason);
    ui.NValEdit1->SetValue(12345);
    QTest::mouseClick(ui.NValEdit1, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(ui.NValEdit1->hasFocus());
    // Focus by mouse selects nothing and leaves the caret at the end, so "6" appends: 12345
    // becomes 123456.
    EXPECT_FALSE(ui.NValEdit1->hasSelectedText());
    EXPECT_EQ(ui.NValEdit1->cursorPosition(), ui.NValEdit1->text().size());
    Type(ui.NValEdit1, "6");
    EXPECT_DOUBLE_EQ(ui.NValEdit1->Value(), 123456);

    // A click on the wholly selected text keeps it selected.
    QTest::keyClick(ui.NValEdit1, Qt::Key_Home);
    QTest::mouseClick(ui.NValEdit1, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(ui.NValEdit1->selectedText(), ui.NValEdit1->text());
}

TEST_F(NValEditTest, DeleteClearsASelectionOrAllWithDelAllClear)
{
    ui.NValEdit1->SetValue(77);
    Enter(ui.NValEdit1);
    // End drops the selection and puts the caret after the last digit, where Delete finds nothing
    // to remove.
    QTest::keyClick(ui.NValEdit1, Qt::Key_End);
    QTest::keyClick(ui.NValEdit1, Qt::Key_Delete);
    EXPECT_DOUBLE_EQ(ui.NValEdit1->Value(), 77);
    QTest::keyClick(ui.NValEdit1, Qt::Key_Home);
    QTest::keyClick(ui.NValEdit1, Qt::Key_Delete);
    // With all the text selected by Home, Delete clears it; NValEdit1 shows zero as empty text.
    EXPECT_DOUBLE_EQ(ui.NValEdit1->Value(), 0);
    EXPECT_EQ(ui.NValEdit1->text(), "");

    Enter(ui.NValEdit3);
    QTest::keyClick(ui.NValEdit3, Qt::Key_End);
    // NValEdit3 clears even with the caret at the end; the test name ties this to its DelAllClear
    // setting.
    QTest::keyClick(ui.NValEdit3, Qt::Key_Delete);
    EXPECT_DOUBLE_EQ(ui.NValEdit3->Value(), 0);
}

TEST_F(NValEditTest, PasteTakesTheValueOfTheClipboardText)
{
    struct Case {
        QString clip;
        double value;
        QString text;
    } cases[] = {
        {"1,234", 1234, "1,234"}, {"12,34", 0, ""}, {"-56.75", -56.75, "-56.75"}, {"abc", 0, ""}, {"", 0, ""},
    };
    Enter(ui.NValEdit1);
    for (const Case& c : cases) {
        // Resetting to 9 each round shows that a paste replaces the whole value; a rejected text
        // such as "12,34", "abc" or an empty clipboard leaves 0 and blank, not 9.
        ui.NValEdit1->SetValue(9);
        QGuiApplication::clipboard()->setText(c.clip);
        QTest::keyClick(ui.NValEdit1, Qt::Key_V, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(ui.NValEdit1->Value(), c.value) << c.clip.toStdString();
        EXPECT_EQ(ui.NValEdit1->text(), c.text) << c.clip.toStdString();
    }
}

TEST_F(NValEditTest, CutCopiesAndLeavesZero)
{
    ui.NValEdit2->SetValue(12.5);
    Enter(ui.NValEdit2);
    QTest::keyClick(ui.NValEdit2, Qt::Key_X, Qt::ControlModifier);
    // Cut copies the text as shown, padded to two decimals, then leaves zero, shown as "0" because
    // ZeroDisplay is on.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12.50");
    EXPECT_DOUBLE_EQ(ui.NValEdit2->Value(), 0);
    EXPECT_EQ(ui.NValEdit2->text(), "0");
}

TEST_F(NValEditTest, PopupMenuPasteSetsTheValue)
{
    Enter(ui.NValEdit1);
    QGuiApplication::clipboard()->setText("2,500");
    // The event is sent directly; the menu it opens is found as the active popup, and its paste
    // action is looked up by its object name and triggered.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), ui.NValEdit1->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(ui.NValEdit1, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = menu->findChild<QAction*>("edit-paste");
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    EXPECT_DOUBLE_EQ(ui.NValEdit1->Value(), 2500);
    EXPECT_EQ(ui.NValEdit1->text(), "2,500");
}

TEST_F(NValEditTest, TextFromTheProgramIsReadAsANumber)
{
    QSignalSpy changes(ui.NValEdit1, &TNValEdit::Change);
    // Text set from code goes through the same reading as a paste: "1234.5" becomes the value and
    // is shown grouped.
    ui.NValEdit1->setText("1234.5");
    EXPECT_DOUBLE_EQ(ui.NValEdit1->Value(), 1234.5);
    EXPECT_EQ(ui.NValEdit1->text(), "1,234.5");
    ui.NValEdit1->setText("abc");
    EXPECT_DOUBLE_EQ(ui.NValEdit1->Value(), 0);
    EXPECT_EQ(ui.NValEdit1->text(), "");
    // The check is for at least two, because a single setText may emit Change more than once.
    EXPECT_GE(changes.count(), 2);
}

TEST_F(NValEditTest, ReadOnlyBoxIgnoresTyping)
{
    ui.NValEdit1->SetValue(5);
    // In read-only mode no key path may change the value: digits, minus, Backspace, Delete or
    // paste.
    ui.NValEdit1->setReadOnly(true);
    Enter(ui.NValEdit1);
    Type(ui.NValEdit1, "9-");
    QTest::keyClick(ui.NValEdit1, Qt::Key_Backspace);
    QTest::keyClick(ui.NValEdit1, Qt::Key_Delete);
    QGuiApplication::clipboard()->setText("8");
    QTest::keyClick(ui.NValEdit1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(ui.NValEdit1->Value(), 5);
    EXPECT_EQ(ui.NValEdit1->text(), "5");
}

TEST_F(NValEditTest, EnterAndArrowsMoveTheFocusWhenAsked)
{
    Enter(ui.NValEdit2);  // EnterNext
    // NValEdit2 has EnterNext, so Return moves focus on to NValEdit3, the next box in tab order.
    QTest::keyClick(ui.NValEdit2, Qt::Key_Return);
    EXPECT_TRUE(ui.NValEdit3->hasFocus());
    QTest::keyClick(ui.NValEdit3, Qt::Key_Up);  // ArrowNext
    EXPECT_TRUE(ui.NValEdit2->hasFocus());
    QTest::keyClick(ui.NValEdit2, Qt::Key_Down);  // no ArrowNext: stays
    EXPECT_TRUE(ui.NValEdit2->hasFocus());
    Enter(ui.NValEdit3);
    // Down from NValEdit3, which has ArrowNext, reaches Button1, the next widget in order.
    QTest::keyClick(ui.NValEdit3, Qt::Key_Down);
    EXPECT_TRUE(ui.Button1->hasFocus());
    Enter(ui.NValEdit1);  // no EnterNext: stays
    QTest::keyClick(ui.NValEdit1, Qt::Key_Return);
    EXPECT_TRUE(ui.NValEdit1->hasFocus());
}

TEST_F(NValEditTest, Picture)
{
    // Fills two boxes with sample values only for the saved screenshot; nothing is checked.
    ui.NValEdit1->SetValue(1234567);
    ui.NValEdit2->SetValue(45.6);
    SaveShot(&host, "nvaledit");
}

}  // namespace
