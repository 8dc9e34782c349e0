#pragma once
#include <QDialog>
#include <memory>

#include "platform/DateTime.h"

namespace Ui {
class TfSelectDate;
}
class QCalendarWidget;
class QComboBox;
class QLabel;
class QPushButton;
class TEditDateTime;

// "日付選択": a month calendar over a date box. "ＯＫ" (or a double click on
// a day) answers 1; the picked date is GetDate. The calendar and the box
// follow each other; the panel names the month shown.
class TfSelectDate : public QDialog {
    Q_OBJECT
public:
    explicit TfSelectDate(QWidget* parent = nullptr);
    ~TfSelectDate() override;

    QLabel* Panel1;
    QCalendarWidget* Calendar1;
    QPushButton* Button1;  // <<  a year back
    QPushButton* Button2;  // <   a month back
    QPushButton* Button3;  // >   a month on
    QPushButton* Button4;  // >>  a year on
    TEditDateTime* EditDateTime1;
    QPushButton* BitBtn1;  // ＯＫ

    // Shows d (0: now) in the box and the calendar.
    void SetDate(TDateTime d);
    TDateTime GetDate() const;

private:
    void Calendar1Change();
    void MoveCalendar(int months);
    void ShowMonth();
    std::unique_ptr<Ui::TfSelectDate> ui;
};

extern TfSelectDate* fSelectDate;

// The calendar button beside a date box: the picker opens where the calling
// window is, on the box's date (today when the box holds none); "ＯＫ" puts
// the picked date into the box as "yyyy/mm/dd". True when it did. The picker
// is created on first use and belongs to the window that uses it last.
bool PickDateInto(QWidget* caller, QComboBox* box);
