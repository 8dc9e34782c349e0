/*
 * Keeps a TDateTime in value_ and shows it in a QLineEdit. Typed text is parsed by Mode when
 * editing finishes, and the Up and Down keys step the value; both go through SetValue, which
 * clamps or reports through RangeError, then rewrites the text and calls OnChange only when the
 * value differs. Refresh rewrites the text from value_, so rejected input puts the previous value
 * back.
 */
#include "quality/gui/EditDateTime.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <cmath>

#include "platform/FormatDateTime.h"

TEditDateTime::TEditDateTime(QWidget* parent) : QLineEdit(parent)
{
    setText(FormatDateTimeMs(DisplayFormat(), value_));
    connect(this, &QLineEdit::editingFinished, this, &TEditDateTime::EditingFinished);
}

QString TEditDateTime::DisplayFormat() const
{
    switch (Mode) {
    case edmDate: return FormatDate;
    case edmTime: return FormatTime;
    case edmDateTime: break;
    }
    return FormatDate + QLatin1Char(' ') + FormatTime;
}

void TEditDateTime::Refresh()
{
    setText(FormatDateTimeMs(DisplayFormat(), value_));
}

void TEditDateTime::SetValue(TDateTime v)
{
    if (Loading) {
        value_ = v;
        return;
    }
    // RangeError is reached here only when OnError is set, so SetValue never throws; without
    // OnError an out-of-range value is clamped.
    if (v > Max) {
        if (OnError) {
            RangeError(3, QString::fromUtf8("入力値が Max プロパティを上回っています"));
            return;
        }
        v = Max;
    }
    if (v < Min) {
        if (OnError) {
            RangeError(3, QString::fromUtf8("入力値が Min プロパティを下回っています"));
            return;
        }
        v = Min;
    }
    // An unchanged value neither rewrites the text nor calls OnChange.
    if (v == value_)
        return;
    value_ = v;
    setText(FormatDateTimeMs(DisplayFormat(), v));
    if (OnChange)
        OnChange(this);
}

void TEditDateTime::RangeError(int code, const QString& text)
{
    if (OnError)
        OnError(this, code, text);
    else
        throw EEditDateTimeError(text);
}

bool TEditDateTime::ParseText(const QString& text, TDateTime& out) const
{
    const QString t = text.trimmed();
    TDateTime date = 0, time = 0;
    switch (Mode) {
    case edmDate:
        if (!TryStrToDate(t, date))
            return false;
        out = date;
        return true;
    case edmTime:
        // Example: value_ 100.75 with typed 06:00 (0.25) gives 100.25.
        if (!TryStrToTime(t, time))
            return false;
        // The day stays; only the time of day is typed.
        out = std::floor(value_) + time;
        return true;
    case edmDateTime: break;
    }
    // Split at the first whitespace; text with none is read as a date alone, at midnight.
    const int space = t.indexOf(QRegularExpression(QStringLiteral("\\s")));
    if (space < 0)
        return TryStrToDate(t, out);
    if (!TryStrToDate(t.left(space), date) || !TryStrToTime(t.mid(space + 1).trimmed(), time))
        return false;
    out = date + time;
    return true;
}

void TEditDateTime::EditingFinished()
{
    TDateTime typed = 0;
    if (!ParseText(text(), typed)) {
        Refresh();
        return;
    }
    SetValue(typed);
    // The text is rewritten even after SetValue, since a clamped or unchanged value may differ
    // from what was typed.
    Refresh();
}

void TEditDateTime::Step(int direction)
{
    const QString format = DisplayFormat();
    const bool showsMs = format.contains(QStringLiteral("zzz"), Qt::CaseInsensitive) ||
                         format.contains(QStringLiteral("lll"), Qt::CaseInsensitive);
    double step = 1.0;  // a day
    if (Mode != edmDate)
        step = showsMs ? std::max(1, MSecStep) / 86400000.0 : 1.0 / 86400.0;
    TDateTime v = value_ + direction * step;
    // With edlAll, stepping past Max goes to Min and past Min goes to Max.
    if (Loop == edlAll && v > Max)
        v = Min;
    else if (Loop == edlAll && v < Min)
        v = Max;
    else
        v = std::clamp(v, Min, Max);
    SetValue(v);
}

void TEditDateTime::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        // Whatever was typed counts first.
        TDateTime typed = 0;
        if (ParseText(text(), typed))
            SetValue(typed);
        Step(event->key() == Qt::Key_Up ? 1 : -1);
        Refresh();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
