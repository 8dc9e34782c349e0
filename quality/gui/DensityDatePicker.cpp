/*
 * Shows a modal date dialog built on the stack, with a calendar-popup date edit and OK and Cancel,
 * moved to topLeft; the caller's date is written only when OK closes it.
 */
#include "quality/gui/DensityDatePicker.h"

#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

bool PickDensityTestDate(QWidget* parent, const QPoint& topLeft, TDateTime& date)
{
    QDialog dlg(parent);
    dlg.setObjectName("DatePicker");
    dlg.setWindowTitle(QStringLiteral("日付の選択"));
    auto* edit = new QDateEdit(&dlg);
    edit->setObjectName("DateEdit1");
    edit->setCalendarPopup(true);
    edit->setDisplayFormat("yyyy/MM/dd");
    // Any date of 0 or below starts the edit at today.
    edit->setDate(date > 0 ? DateTimeToDate(date) : QDate::currentDate());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dlg);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    dlg.move(topLeft);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // Only reached on OK; on Cancel or close, date keeps its value.
    date = DateToDateTime(edit->date());
    return true;
}
