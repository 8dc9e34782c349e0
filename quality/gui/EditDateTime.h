#pragma once
#include <QLineEdit>
#include <functional>

#include "platform/DateTime.h"
#include "platform/Errors.h"

class EEditDateTimeError : public AppError {
    using AppError::AppError;
};

enum TEditDateTimeMode { edmDate, edmTime, edmDateTime };
// A step past Min or Max stops there, or goes round to the other end.
enum TEditDateTimeLoop { edlNone, edlAll };

// A date-time in a text box: Value shown in the display format its Mode
// picks (FormatDate, FormatTime or both), kept inside Min..Max. A typed text
// is taken when editing ends; one that is no date-time of the mode brings
// back the text of Value. The Up and Down keys step Value by a day (date
// mode), a second, or MSecStep milliseconds when the format shows them.
class TEditDateTime : public QLineEdit {
    Q_OBJECT

public:
    explicit TEditDateTime(QWidget* parent = nullptr);

    TDateTime Min = 2;        // 1900-01-01
    TDateTime Max = 2958465;  // 9999-12-31
    QString FormatDate = QStringLiteral("yyyy/mm/dd");
    QString FormatTime = QStringLiteral("hh:nn:ss");
    TEditDateTimeMode Mode = edmDate;
    TEditDateTimeLoop Loop = edlAll;
    int MSecStep = 1;
    // While set, SetValue only stores the value (the control is being set up).
    bool Loading = false;

    // Called with the control, a code and the text instead of raising.
    std::function<void(TEditDateTime*, int, const QString&)> OnError;
    std::function<void(TEditDateTime*)> OnChange;

    TDateTime Value() const { return value_; }
    // Clamps to Min..Max (or reports through OnError and keeps the value).
    void SetValue(TDateTime v);
    // OnError when assigned, else EEditDateTimeError with the text.
    void RangeError(int code, const QString& text);
    // The format of the text: by Mode from FormatDate and FormatTime.
    QString DisplayFormat() const;
    // Shows Value again in the display format (after a format change).
    void Refresh();

private:
    void keyPressEvent(QKeyEvent* event) override;
    void Step(int direction);
    void EditingFinished();
    bool ParseText(const QString& text, TDateTime& out) const;
    TDateTime value_ = 0;
};
