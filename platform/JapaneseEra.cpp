/*
 * Finds the Japanese era of a date from a fixed table of start dates and formats a TDateTime by a
 * pattern with era fields. EraOf searches the table from the newest era back. EraYear and the g
 * and e fields of FormatEraDateTime build on its result, while the y, m and d fields use the
 * Christian calendar.
 */
#include "platform/JapaneseEra.h"

#include <array>

namespace {

const std::array<JapaneseEra, 5>& Eras()
{
    // The entries must stay in ascending order of start, because EraOf returns the first one,
    // counting from the end, that starts on or before the date.
    static const std::array<JapaneseEra, 5> eras = {{
        {"明治", QDate(1868, 1, 1)},
        {"大正", QDate(1912, 7, 30)},
        {"昭和", QDate(1926, 12, 25)},
        {"平成", QDate(1989, 1, 8)},
        {"令和", QDate(2019, 5, 1)},
    }};
    return eras;
}

QString TwoDigits(int n)
{
    return QString::number(n).rightJustified(2, '0');
}

}  // namespace

const JapaneseEra* EraOf(const QDate& date)
{
    if (!date.isValid())
        return nullptr;
    const auto& eras = Eras();
    // For example, 1989-01-07 is before 平成 starts, so the search passes it and stops at 昭和.
    for (auto it = eras.rbegin(); it != eras.rend(); ++it)
        if (date >= it->start)
            return &*it;
    return nullptr;
}

int EraYear(const QDate& date)
{
    const JapaneseEra* era = EraOf(date);
    // The era's first calendar year counts as 1: 2019-05-01 gives 2019 - 2019 + 1 = 1, and
    // 2020-01-01 gives 2.
    return era ? date.year() - era->start.year() + 1 : 0;
}

QString FormatEraDateTime(const QString& format, TDateTime t)
{
    const QDate date = DateTimeToDate(t);
    if (!date.isValid())
        return {};
    const JapaneseEra* era = EraOf(date);
    QString out;
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = format[i];
        const QChar lower = c.toLower();
        if (c == '"' || c == '\'') {
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        qsizetype count = 1;
        while (i + count < n && format[i + count].toLower() == lower)
            ++count;
        if (lower == 'g') {
            if (era) {
                const QString name = QString::fromUtf8(era->name);
                // left(1) takes one UTF-16 unit, which is the first kanji of every name in the
                // table.
                out += count == 1 ? name.left(1) : name;
            }
        } else if (lower == 'e') {
            if (era) {
                const int year = EraYear(date);
                out += count == 1 ? QString::number(year) : TwoDigits(year);
            }
        } else if (lower == 'y') {
            // One or two y give two digits; three or more give the whole year without padding.
            out += count <= 2 ? TwoDigits(date.year() % 100) : QString::number(date.year());
        } else if (lower == 'm') {
            out += count == 1 ? QString::number(date.month()) : TwoDigits(date.month());
        } else if (lower == 'd') {
            out += count == 1 ? QString::number(date.day()) : TwoDigits(date.day());
        } else {
            out += format.mid(i, count);
        }
        i += count;
    }
    return out;
}
