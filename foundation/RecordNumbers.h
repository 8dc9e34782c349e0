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
    return StrToFloatSafe(s.Str());
}

// Writes v with the mask and gives back the number the text holds.
template <int N>
double Put(ShortString<N>& s, const char* mask, double v)
{
    s.Set(FormatFloat(QString::fromLatin1(mask), v));
    return StrToFloatSafe(s.Str());
}

// a / b; a zero divisor throws EZeroDivide.
inline double Divide(double a, double b)
{
    if (b == 0)
        throw EZeroDivide();
    return a / b;
}

}  // namespace RecordNumbers
