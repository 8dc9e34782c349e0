#pragma once
#include <QString>

#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "platform/Errors.h"
#include "platform/ShortString.h"

// The arithmetic of computations that keep their results in a record as the
// texts the user sees, each result read back from its text.
namespace RecordNumbers {

// The number the text holds.
template <int N>
double Num(const ShortString<N>& s)
{
    return StrToFloatLooseCp932(s.data, s.Length());
}

// The places of a mask "0", "0.0", "0.00" …; -1 for any other mask.
inline int PlainMaskDecimals(const char* mask)
{
    if (mask[0] != '0')
        return -1;
    if (mask[1] == '\0')
        return 0;
    if (mask[1] != '.')
        return -1;
    int places = 0;
    for (const char* p = mask + 2; *p; ++p, ++places)
        if (*p != '0')
            return -1;
    return places;
}

// v with a plain mask ("0", "0.0" …) as plain characters into text (room
// for kFixedAsciiRoom(kMaxAsciiDecimals)); -1 for another mask or a value
// such a mask does not write in fixed notation.
inline int FormatPlain(char* text, const char* mask, double v)
{
    const int places = PlainMaskDecimals(mask);
    return places < 0 || places > kMaxAsciiDecimals ? -1 : FormatFixedAscii(text, places, v);
}

// The number v written with the mask holds, as if read back from the text.
inline double Written(const char* mask, double v)
{
    char text[kFixedAsciiRoom(kMaxAsciiDecimals)];
    const int n = FormatPlain(text, mask, v);
    return n >= 0 ? StrToFloatLooseCp932(text, n) : StrToFloatSafe(FormatFloat(QString::fromLatin1(mask), v));
}

// Writes v with the mask and gives back the number the text holds. A number
// is plain characters, the same in CP932, so it goes into the record as it
// is formatted.
template <int N>
double Put(ShortString<N>& s, const char* mask, double v)
{
    char text[kFixedAsciiRoom(kMaxAsciiDecimals)];
    const int n = FormatPlain(text, mask, v);
    if (n >= 0)
        s.SetBytes(text, n);
    else
        s.Set(FormatFloat(QString::fromLatin1(mask), v));
    return Num(s);
}

// a / b; a zero divisor throws EZeroDivide.
inline double Divide(double a, double b)
{
    if (b == 0)
        throw EZeroDivide();
    return a / b;
}

}  // namespace RecordNumbers
