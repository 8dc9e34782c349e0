/*
 * A date-picker dialog that keeps a calendar and a date box in step. A change in either one is
 * copied to the other, equality checks stop the echo, and the label names the month on show. One
 * shared instance is created by PickDateInto. PickDateInto moves it to the calling window, seeds
 * it from a combo box and, when the result is 1, writes the chosen date back.
 */
#include "quality/gui/fSelectDate.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <cmath>

#include "foundation/Conv.h"
#include "foundation/gui/CentreOnScreen.h"
#include "platform/FormatDateTime.h"
#include "quality/gui/EditDateTime.h"
#include "ui_fSelectDate.h"

// The shared picker. The destructor clears it, so PickDateInto never reuses a deleted dialog.
TfSelectDate* fSelectDate = nullptr;

TfSelectDate::TfSelectDate(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfSelectDate>())
{
    ui->setupUi(this);
    setFixedSize(281, 290);
    Panel1 = ui->Panel1;
    Calendar1 = ui->Calendar1;
    Button1 = ui->Button1;
    Button2 = ui->Button2;
    Button3 = ui->Button3;
    Button4 = ui->Button4;
    EditDateTime1 = ui->EditDateTime1;
    BitBtn1 = ui->BitBtn1;
    // The buttons sit on the panel.
    for (QPushButton* b : {Button1, Button2, Button3, Button4})
        b->raise();

    EditDateTime1->FormatDate = QStringLiteral("yyyy/mm/dd");
    EditDateTime1->FormatTime = QStringLiteral("hh:nn:ss");
    EditDateTime1->Mode = edmDate;
    EditDateTime1->Min = 2;
    EditDateTime1->Max = 2958465;
    EditDateTime1->Loop = edlAll;
    EditDateTime1->MSecStep = 1;
    // Day names in Japanese, whatever the machine's language.
    Calendar1->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    // The calendar takes its range from the box's Min and Max, so both accept the same dates.
    Calendar1->setDateRange(DateTimeToDate(EditDateTime1->Min), DateTimeToDate(EditDateTime1->Max));

    connect(Calendar1, &QCalendarWidget::selectionChanged, this, &TfSelectDate::Calendar1Change);
    connect(Calendar1, &QCalendarWidget::currentPageChanged, this, &TfSelectDate::ShowMonth);
    connect(Calendar1, &QCalendarWidget::activated, this, [this] { done(1); });
    connect(Button1, &QPushButton::clicked, this, [this] { MoveCalendar(-12); });
    connect(Button2, &QPushButton::clicked, this, [this] { MoveCalendar(-1); });
    connect(Button3, &QPushButton::clicked, this, [this] { MoveCalendar(1); });
    connect(Button4, &QPushButton::clicked, this, [this] { MoveCalendar(12); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
    // A date typed into the box moves the calendar to it.
    EditDateTime1->OnChange = [this](TEditDateTime* edit) {
        const QDate d = DateTimeToDate(edit->Value());
        // Skipping an unchanged date keeps setSelectedDate from firing selectionChanged back into
        // the box.
        if (d.isValid() && d != Calendar1->selectedDate()) {
            Calendar1->setSelectedDate(d);
            ShowMonth();
        }
    };
    SetDate(0);
}

TfSelectDate::~TfSelectDate()
{
    if (fSelectDate == this)
        fSelectDate = nullptr;
}

void TfSelectDate::SetDate(TDateTime d)
{
    if (d == 0)
        d = NowDateTime();
    EditDateTime1->SetValue(d);
    const QDate shown = DateTimeToDate(EditDateTime1->Value());
    {
        // Blocked signals stop Calendar1Change and ShowMonth from running in the middle of the
        // update, so ShowMonth is called once by hand afterwards.
        const QSignalBlocker block(Calendar1);
        Calendar1->setSelectedDate(shown);
        Calendar1->setCurrentPage(shown.year(), shown.month());
    }
    ShowMonth();
}

TDateTime TfSelectDate::GetDate() const
{
    return EditDateTime1->Value();
}

void TfSelectDate::ShowMonth()
{
    Panel1->setText(QString::fromUtf8("%1年%2月").arg(Calendar1->yearShown()).arg(Calendar1->monthShown()));
}

void TfSelectDate::Calendar1Change()
{
    const QDate d = Calendar1->selectedDate();
    if (d != DateTimeToDate(EditDateTime1->Value()))
        EditDateTime1->SetValue(DateToDateTime(d));
    ShowMonth();
}

void TfSelectDate::MoveCalendar(int months)
{
    // The day stays where the month has it (31 March back a month is 28 or
    // 29 February).
    const QDate d = Calendar1->selectedDate().addMonths(months);
    // A target outside the calendar's range leaves the selection as it was, but the page is still
    // turned back to that selection.
    if (d.isValid() && d >= Calendar1->minimumDate() && d <= Calendar1->maximumDate())
        Calendar1->setSelectedDate(d);
    Calendar1->setCurrentPage(Calendar1->selectedDate().year(), Calendar1->selectedDate().month());
}

bool PickDateInto(QWidget* caller, QComboBox* box)
{
    QWidget* owner = caller->window();
    if (!fSelectDate)
        fSelectDate = new TfSelectDate(owner);
    else if (fSelectDate->parentWidget() != owner)
        fSelectDate->setParent(owner, fSelectDate->windowFlags());
    MoveOnScreen(fSelectDate, owner->frameGeometry().topLeft());
    // Whatever StrToDateLoose makes of the box text goes to SetDate, which turns 0 into the
    // current time.
    fSelectDate->SetDate(StrToDateLoose(box->currentText()));
    // Closing any way other than ＯＫ or a double-click on a day leaves the box untouched.
    if (fSelectDate->exec() != 1)
        return false;
    box->setEditText(FormatDateTime(QStringLiteral("yyyy/mm/dd"), fSelectDate->GetDate()));
    return true;
}
