#pragma once
#include <QString>

// The one number formatter of the program. Every window and report writes its
// numbers through here so that they round the same way everywhere: the value is
// first taken to its decimal form (18 digits, then 15 significant digits) and
// that decimal text is rounded half away from zero. So "0.0" of 0.25 is "0.3"
// and "0.00" of 1.005 or of 2.675 gives "1.01" and "2.68", unlike printf, which
// rounds the binary value.
//
// A result that shows only zeros carries no minus sign ("0.0" of -0.04 is
// "0.0", not "-0.0"). NaN and infinities print as "NAN", "INF" and "-INF".

// Mask formatting: '0' is a digit always shown, '#' a digit shown only when
// significant, the first '.' the decimal point, any ',' asks for thousands
// separators; text before the first and after the last placeholder is copied
// (so "0μ" of 600 is "600μ"). An empty mask gives the shortest form
// (FloatToStr). Examples: "0.0", "0.000", "##0.0", "#,##0.0", "0.##".
QString FormatFloat(const QString& mask, double value);

// A computed number as a record, a table or a file keeps it: FormatFloat of
// the value, but no value (an empty text) for NaN and the infinities, as a
// record keeps a value that cannot be computed. So no damaged file makes a
// step write "INF" or "NAN" where a number belongs. FormatCStored likewise
// for FormatC.
QString FormatStored(const QString& mask, double value);
QString FormatCStored(const QString& fmt, double value);

// FormatFloat with the mask "0" or "0." followed by `decimals` zeros, as
// plain characters into out (room for kFixedAsciiRoom(decimals)); returns
// their count, or -1 for a value written otherwise (not finite, or from 1E18
// up) or more than kMaxAsciiDecimals decimals.
inline constexpr int kMaxAsciiDecimals = 15;
constexpr int kFixedAsciiRoom(int decimals)
{
    return 1 + 19 + 1 + decimals;  // sign, integer digits (a carry adds one), point
}
int FormatFixedAscii(char* out, int decimals, double value);

// C-style formats with one number: "%f" (two decimals by default), "%n" (with
// thousands separators), the flag "-" (left-justify), a width (padding with
// blanks) and a precision, e.g. "%1.2f", "%.1f", "%5.1f", "%-8.3f". Text around
// the conversion is copied and "%%" gives "%". Throws EConvertError when the
// format has no such conversion (a programming error, never user input).
QString FormatC(const QString& fmt, double value);

// The shortest general form with up to 15 significant digits: "2.5", "100",
// "0.0001", and scientific from 1E15 up or below 0.0001 ("1E15", "1.5E-7").
QString FloatToStr(double value);
