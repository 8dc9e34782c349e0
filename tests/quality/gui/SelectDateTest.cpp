/*
 * Tests the date picker fSelectDate as PickDateInto opens it for a window's date box, and the
 * TEditDateTime control it uses. The modal picker is driven through WhenModal, whose callback acts
 * inside it and closes it. PickDateInto returns true and writes the date into the box only when OK
 * or a double click picked it. fSelectDate points at the picker made for the window that last used
 * it and is null once that window is gone. The TEditDateTime tests cover range checks, clamping,
 * the error event, step keys and the Loading state.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "platform/FormatDateTime.h"
#include "platform/MessageDlg.h"
#include "quality/gui/EditDateTime.h"
#include "quality/gui/FormFuruiwakeSiken.h"
#include "quality/gui/FormMitudoKyusuiSiken.h"
#include "quality/gui/fSelectDate.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

namespace {

// A window with a date box, as the test windows have.
struct Caller {
    QWidget window;
    // The box is a child of the window, so Qt deletes it along with the window.
    QComboBox* box = new QComboBox(&window);
    Caller()
    {
        box->setEditable(true);
        // A fixed geometry lets the first test compare the picker's position with the window's
        // frame.
        window.setGeometry(140, 90, 300, 200);
        window.show();
    }
};
}  // namespace

class SelectDateTest : public TestEnv {};

TEST_F(SelectDateTest, BlankBoxPicksTodayOnOk)
{
    Caller caller;
    QPoint at;
    // The callback records where the picker opened and presses OK, which gives today's date for a
    // blank box.
    WhenModal([&](QWidget* modal) {
        ASSERT_EQ(modal, fSelectDate);
        EXPECT_EQ(modal->windowTitle(), u"日付選択"_s);
        at = modal->pos();
        SaveShot(modal, "summary7/fSelectDate");
        fSelectDate->BitBtn1->click();
    });
    EXPECT_TRUE(PickDateInto(&caller.window, caller.box));
    EXPECT_EQ(caller.box->currentText(), QDate::currentDate().toString("yyyy/MM/dd"));
    // The picker opens at the caller's frame top-left and is parented to the caller.
    EXPECT_EQ(at, caller.window.frameGeometry().topLeft());
    EXPECT_EQ(fSelectDate->parentWidget(), &caller.window);
}

TEST_F(SelectDateTest, CalendarButtonsAndDoubleClickPick)
{
    Caller caller;
    caller.box->setEditText("2008/03/31");
    WhenModal([&](QWidget*) {
        TfSelectDate* f = fSelectDate;
        EXPECT_EQ(f->Panel1->text(), u"2008年3月"_s);
        EXPECT_EQ(f->EditDateTime1->text(), "2008/03/31");
        EXPECT_EQ(f->Calendar1->firstDayOfWeek(), Qt::Sunday);
        f->Button2->click();  // a month back: the end of February
        EXPECT_EQ(f->EditDateTime1->text(), "2008/02/29");
        f->Button4->click();  // a year on
        EXPECT_EQ(f->EditDateTime1->text(), "2009/02/28");
        EXPECT_EQ(f->Panel1->text(), u"2009年2月"_s);
        // From 2009/02/28, Button3 moves a month on and Button1 a year back, giving 2008/03/28.
        f->Button3->click();
        f->Button1->click();
        EXPECT_EQ(f->EditDateTime1->text(), "2008/03/28");
        // A date typed into the box moves the calendar.
        f->EditDateTime1->setText("2010/7/4");
        // The test emits editingFinished itself to stand for the end of typing; the unpadded
        // "2010/7/4" is still read as a date.
        emit f->EditDateTime1->editingFinished();
        EXPECT_EQ(f->Calendar1->selectedDate(), QDate(2010, 7, 4));
        EXPECT_EQ(f->Panel1->text(), u"2010年7月"_s);
        f->Calendar1->setSelectedDate(QDate(2010, 7, 9));
        emit f->Calendar1->activated(QDate(2010, 7, 9));  // a double click on the day
    });
    EXPECT_TRUE(PickDateInto(&caller.window, caller.box));
    EXPECT_EQ(caller.box->currentText(), "2010/07/09");

    // Closed any other way, the box keeps its text.
    WhenModal([](QWidget*) {
        fSelectDate->Button4->click();
        fSelectDate->reject();
    });
    // Rejected, the picker returns false and leaves the box as it was, even though Button4 moved
    // the picker's date a year on.
    EXPECT_FALSE(PickDateInto(&caller.window, caller.box));
    EXPECT_EQ(caller.box->currentText(), "2010/07/09");
}

TEST_F(SelectDateTest, PickerGoesWithTheWindowThatUsedItLast)
{
    {
        Caller first;
        WhenModal([](QWidget*) { fSelectDate->reject(); });
        PickDateInto(&first.window, first.box);
        ASSERT_NE(fSelectDate, nullptr);
    }
    // Destroying the first window also drops the picker, so a later window must get a new one.
    EXPECT_EQ(fSelectDate, nullptr);
    Caller second;
    WhenModal([](QWidget*) { fSelectDate->BitBtn1->click(); });
    EXPECT_TRUE(PickDateInto(&second.window, second.box));
}

TEST_F(SelectDateTest, DateBefore1900ShowsTheFirstDay)
{
    TfSelectDate f;
    f.SetDate(DateToDateTime(QDate(1800, 5, 1)));
    EXPECT_EQ(f.EditDateTime1->text(), "1900/01/01");
    // GetDate is expected to give 2 for that first day.
    EXPECT_EQ(f.GetDate(), 2);
    EXPECT_EQ(f.Panel1->text(), u"1900年1月"_s);
    f.SetDate(1e7);  // past 9999-12-31
    // Too large values are clamped to the last day.
    EXPECT_EQ(f.EditDateTime1->text(), "9999/12/31");
}

TEST_F(SelectDateTest, ValueOutsideTheRangeWithAndWithoutErrorEvent)
{
    TEditDateTime edit;
    edit.Min = DateToDateTime(QDate(2000, 1, 1));
    edit.Max = DateToDateTime(QDate(2000, 12, 31));
    int changes = 0;
    edit.OnChange = [&](TEditDateTime*) { ++changes; };
    edit.SetValue(DateToDateTime(QDate(2000, 6, 1)));
    EXPECT_EQ(edit.text(), "2000/06/01");
    edit.SetValue(DateToDateTime(QDate(2000, 6, 1)));  // the same value: nothing happens
    // Only the first SetValue raised OnChange, so the count stays at 1.
    EXPECT_EQ(changes, 1);

    // Without an error event the value is clamped.
    edit.SetValue(DateToDateTime(QDate(2001, 2, 1)));
    // 2001/02/01 lies above Max and is replaced by Max, 2000/12/31.
    EXPECT_EQ(edit.text(), "2000/12/31");
    // With no OnError set, a range error throws EEditDateTimeError.
    EXPECT_THROW(edit.RangeError(3, "x"), EEditDateTimeError);

    // With one, it is told and the value stays.
    QStringList told;
    edit.OnError = [&](TEditDateTime* e, int code, const QString& text) {
        EXPECT_EQ(e, &edit);
        EXPECT_EQ(code, 3);
        told << text;
    };
    edit.SetValue(DateToDateTime(QDate(2001, 2, 1)));
    edit.SetValue(DateToDateTime(QDate(1999, 2, 1)));
    // Both values are reported with code 3, the above-Max message first, and neither reaches the
    // text.
    EXPECT_EQ(told, (QStringList{u"入力値が Max プロパティを上回っています"_s,
                                 u"入力値が Min プロパティを下回っています"_s}));
    EXPECT_EQ(edit.text(), "2000/12/31");

    // While the control is being set up, a value is only stored.
    edit.Loading = true;
    edit.SetValue(1);
    // Value holds 1 while the text still shows the earlier date.
    EXPECT_EQ(edit.Value(), 1);
    EXPECT_EQ(edit.text(), "2000/12/31");
}

TEST_F(SelectDateTest, TypedTextAndStepKeys)
{
    TEditDateTime edit;
    edit.SetValue(DateToDateTime(QDate(2009, 6, 5)));
    edit.setText(u"あした"_s);
    emit edit.editingFinished();
    EXPECT_EQ(edit.text(), "2009/06/05");  // not a date: the value's text comes back
    edit.setText("2009/6/30");
    QTest::keyClick(&edit, Qt::Key_Up);
    // The step starts from the typed text, not the stored 2009/06/05.
    EXPECT_EQ(edit.text(), "2009/07/01");
    // Past the end it goes round to the start.
    edit.Max = DateToDateTime(QDate(2009, 7, 1));
    edit.Min = DateToDateTime(QDate(2009, 1, 1));
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "2009/01/01");
    // With edlNone, Down at Min stays at Min instead of wrapping to Max.
    edit.Loop = edlNone;
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.text(), "2009/01/01");

    // The time mode with milliseconds steps by MSecStep.
    TEditDateTime clock;
    clock.Mode = edmTime;
    clock.FormatTime = "hh:nn:ss.lll";
    clock.MSecStep = 5;
    // The time of day is added as a fraction of a day: 12:34:56 plus 7 ms, in seconds, divided by
    // 86400.
    clock.SetValue(DateToDateTime(QDate(2009, 6, 5)) + (12 * 3600 + 34 * 60 + 56 + 0.007) / 86400.0);
    EXPECT_EQ(clock.text(), "12:34:56.007");
    QTest::keyClick(&clock, Qt::Key_Up);
    // Up adds MSecStep, 5 ms: .007 becomes .012.
    EXPECT_EQ(clock.text(), "12:34:56.012");
}

TEST_F(SelectDateTest, CalendarButtonsOfTheTestWindows)
{
    // Four Yes answers cover the table questions of both windows.
    for (int i = 0; i < 4; ++i)
        MessageScript::Queue(mrYes);  // the tables the windows offer to create
    TFormFuruiwakeSiken sieve;
    TFormMitudoKyusuiSiken density;
    MessageScript::Reset();
    for (auto [window, box] : {std::pair<QWidget*, const char*>{&sieve, "ComboBox5"}, {&density, "ComboBox2"}}) {
        window->show();
        auto* dateBox = Child<QComboBox>(window, box);
        dateBox->setEditText("2011/11/30");
        WhenModal([](QWidget* modal) {
            EXPECT_EQ(modal, fSelectDate);
            EXPECT_EQ(fSelectDate->Panel1->text(), u"2011年11月"_s);
            // From 2011/11/30, Button3 moves a month on and OK picks 2011/12/30.
            fSelectDate->Button3->click();
            fSelectDate->BitBtn1->click();
        });
        // SpeedButton1 opens the picker for that window's date box and writes the picked date back
        // into it.
        Child<QToolButton>(window, "SpeedButton1")->click();
        EXPECT_EQ(dateBox->currentText(), "2011/12/30");
    }
}
