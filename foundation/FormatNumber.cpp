/*
 * Turns doubles into text through one decimal form. ToDecimal rounds the value to at most 15
 * significant digits and to the places asked for, and IntegerDigits, FractionDigits and
 * GroupThousands lay those digits out. FloatToStr writes the general form, and Fixed serves
 * FormatC's %f and %n. FormatFixedAscii is the fast path FormatFloat takes for masks such as
 * "0.00"; otherwise FormatFloat reads the mask's placeholders itself. Infinities and NaN become
 * Special's words, magnitudes from 1e18 up fall back to FloatToStr, and the Stored variants give
 * an empty text for non-finite values.
 */
#include "foundation/FormatNumber.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/Errors.h"

namespace {

// A finite value as decimal digits: value = 0.digits x 10^exponent. No
// digits mean zero. At most 18 digits are read and a carry adds one, so a
// small array holds them without allocating.
struct Decimal {
    bool negative = false;
    // Has room for the 18 digits read and the one that a carry prepends.
    char digits[24];
    int count = 0;
    // Is the power of ten for the 0.digits form: 125 has digits 125 and exponent 3.
    int exponent = 0;
    std::string_view View() const { return std::string_view(digits, size_t(count)); }
};

// Keeps `keep` digits, rounding the decimal text half away from zero.
void RoundToDigits(Decimal& d, int keep)
{
    if (keep >= d.count)
        return;
    // A place left of the first digit means the value is below half a unit there: 0.004 to one
    // place (digits 4, exponent -2) keeps -1 digits and becomes zero.
    if (keep < 0) {
        d.count = 0;
        return;
    }
    // Rounds half away from zero on the text: digits 9995 kept to 3 carry through every 9, become
    // 1000 with the exponent raised by one, and strip to 1.
    const bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i < 0) {
            std::memmove(d.digits + 1, d.digits, size_t(d.count));
            d.digits[0] = '1';
            ++d.count;
            ++d.exponent;
        } else {
            ++d.digits[i];
        }
    }
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
}

// Serves as the sentinel for no rounding by places, far above any real count of decimals.
constexpr int kAllDecimals = 1 << 20;

// The value's decimal form rounded to `decimals` places after the point: the
// binary value is read to 18 significant digits, cut to 15 and then to the
// places asked for, each step rounding the decimal text half away from zero.
Decimal ToDecimal(double v, int decimals)
{
    Decimal d;
    d.negative = std::signbit(v);
    if (v == 0)
        return d;
    // "d.ddddddddddddddddde+XX", the digits printf's "%.17e" gives, without
    // printf's cost or its locale.
    char buf[48];
    *std::to_chars(buf, buf + sizeof buf - 1, std::fabs(v), std::chars_format::scientific, 17).ptr = '\0';
    // Precision 17 gives one digit, the point and 17 more; the exponent after 'e' gains one for
    // the 0.digits form, so 1.25e+02 yields exponent 3.
    d.digits[d.count++] = buf[0];
    const char* p = buf + 2;
    while (*p >= '0' && *p <= '9')
        d.digits[d.count++] = *p++;
    d.exponent = std::atoi(p + 1) + 1;
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
    // Rounding twice can carry a value just below a half upward: 0.285, held as
    // 0.28499999999999998, becomes 0.285 at 15 digits and then 0.29 at two places.
    RoundToDigits(d, 15);
    if (decimals < kAllDecimals)
        RoundToDigits(d, d.exponent + decimals);
    // A value rounded away entirely gets exponent 0, so the layout helpers print zero.
    if (d.count == 0)
        d.exponent = 0;
    return d;
}

QString Special(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString IntegerDigits(const Decimal& d)
{
    if (d.exponent <= 0)
        return {};
    // Digits beyond the exponent are cut and missing ones padded with zeros: digits 125 at
    // exponent 5 give 12500.
    std::string s(d.View().substr(0, size_t(d.exponent)));
    s.resize(size_t(d.exponent), '0');
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

QString FractionDigits(const Decimal& d)
{
    std::string s;
    if (d.exponent < 0)
        s.assign(size_t(-d.exponent), '0');
    if (d.count > d.exponent)
        s += d.View().substr(size_t(std::max(d.exponent, 0)));
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

QString GroupThousands(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Places a comma before each digit that starts a group of three counted from the right:
        // 1234567 gives 1,234,567.
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// Values with more than 18 integer digits are written in the general form, as
// the original formatter did.
constexpr double kFixedLimit = 1e18;

QString Fixed(double value, int decimals, bool thousands)
{
    if (!std::isfinite(value))
        return Special(value);
    if (std::fabs(value) >= kFixedLimit)
        return FloatToStr(value);
    const Decimal d = ToDecimal(value, decimals);
    QString ints = IntegerDigits(d);
    if (ints.isEmpty())
        ints = QStringLiteral("0");
    if (thousands)
        ints = GroupThousands(ints);
    QString frac = FractionDigits(d);
    // Rounding leaves at most `decimals` fraction digits, so this only pads with zeros.
    frac = frac.leftJustified(decimals, '0', true);
    // The sign goes only with digits left, so -0.001 at two places prints 0.00.
    QString out = (d.negative && d.count > 0) ? QStringLiteral("-") : QString();
    out += ints;
    if (decimals > 0)
        out += '.' + frac;
    return out;
}

bool IsPlaceholder(QChar c)
{
    return c == '0' || c == '#' || c == '.' || c == ',';
}

}  // namespace

int FormatFixedAscii(char* out, int decimals, double value)
{
    // A result of -1 tells the caller to take the general path; `out` must have the room
    // kFixedAsciiRoom gives for `decimals`, and no terminator is written.
    if (!std::isfinite(value) || std::fabs(value) >= kFixedLimit || decimals < 0 || decimals > kMaxAsciiDecimals)
        return -1;
    const Decimal d = ToDecimal(value, decimals);
    int n = 0;
    if (d.negative && d.count > 0)
        out[n++] = '-';
    if (d.exponent <= 0) {
        out[n++] = '0';
    } else {
        for (int i = 0; i < d.exponent; ++i)
            out[n++] = i < d.count ? d.digits[i] : '0';
    }
    if (decimals > 0) {
        out[n++] = '.';
        // Places before the first digit, the digits after the point, zeros
        // up to the places asked for (rounding left no more than those).
        for (int place = 0; place < decimals; ++place) {
            const int i = d.exponent + place;
            // For example, 3.14159 at two places has digits 314 and exponent 1 and is written 3,
            // point, 14.
            out[n++] = i >= 0 && i < d.count ? d.digits[i] : '0';
        }
    }
    return n;
}

QString FloatToStr(double value)
{
    if (!std::isfinite(value))
        return Special(value);
    const Decimal d = ToDecimal(value, kAllDecimals);
    if (d.count == 0)
        return QStringLiteral("0");
    QString out = d.negative ? QStringLiteral("-") : QString();
    const QString digits = QString::fromLatin1(d.digits, qsizetype(d.count));
    // Exponents past 15 or below -3 use the E form: 1e20 prints 1E20 and 0.00001 (exponent -4)
    // prints 1E-5, while 0.0001 stays 0.0001.
    if (d.exponent > 15 || d.exponent < -3) {
        out += digits[0];
        if (digits.size() > 1)
            out += '.' + digits.mid(1);
        out += 'E' + QString::number(d.exponent - 1);
        return out;
    }
    const QString ints = IntegerDigits(d);
    out += ints.isEmpty() ? QStringLiteral("0") : ints;
    const QString frac = FractionDigits(d);
    if (!frac.isEmpty())
        out += '.' + frac;
    return out;
}

namespace {

// The places of a mask "0", "0.0", "0.00" …, the masks most numbers are
// written with; -1 for any other mask.
int PlainMaskPlaces(const QString& mask)
{
    // The mask "0." and masks with more places than the fast path holds go to the general reader.
    if (mask.isEmpty() || mask[0] != u'0' || mask.size() == 2 || mask.size() > 2 + kMaxAsciiDecimals)
        return -1;
    if (mask.size() == 1)
        return 0;
    if (mask[1] != u'.')
        return -1;
    for (qsizetype i = 2; i < mask.size(); ++i)
        if (mask[i] != u'0')
            return -1;
    return int(mask.size() - 2);
}

}  // namespace

QString FormatFloat(const QString& mask, double value)
{
    if (mask.isEmpty())
        return FloatToStr(value);
    if (const int places = PlainMaskPlaces(mask); places >= 0) {
        char text[kFixedAsciiRoom(kMaxAsciiDecimals)];
        const int n = FormatFixedAscii(text, places, value);
        // When FormatFixedAscii refuses, the checks below give Special or FloatToStr.
        if (n >= 0)
            return QString::fromLatin1(text, n);
    }
    if (!std::isfinite(value))
        return Special(value);
    if (std::fabs(value) >= kFixedLimit)
        return FloatToStr(value);

    // Split the mask into the literal text before the number, the placeholders
    // and the literal text after them; quoted text is always literal.
    QString prefix, suffix;
    int intPlaces = 0, firstZeroInt = -1, fracPlaces = 0, lastZeroFrac = 0;
    bool seenNumber = false, seenPoint = false, thousands = false;
    QString pendingLiteral;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        // An unclosed quote takes the rest of the mask as literal.
        if (c == '"' || c == '\'') {
            const qsizetype end = mask.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? mask.size() : end;
            pendingLiteral += mask.mid(i + 1, stop - i - 1);
            i = stop;
            continue;
        }
        if (!IsPlaceholder(c)) {
            pendingLiteral += c;
            continue;
        }
        // Only the literal before the first placeholder becomes the prefix; text between
        // placeholders is dropped, and only what follows the last one is kept as the suffix.
        if (!seenNumber)
            prefix = pendingLiteral;
        // Literal text between placeholders has no place in the number.
        pendingLiteral.clear();
        seenNumber = true;
        if (c == ',') {
            thousands = true;
        } else if (c == '.') {
            seenPoint = true;
        } else if (!seenPoint) {
            if (c == '0' && firstZeroInt < 0)
                firstZeroInt = intPlaces;
            ++intPlaces;
        } else {
            ++fracPlaces;
            if (c == '0')
                lastZeroFrac = fracPlaces;
        }
    }
    // A mask without placeholders is all prefix, followed by the value's whole-number digits, none
    // for a magnitude below one half.
    if (!seenNumber)
        prefix = pendingLiteral;
    else
        suffix = pendingLiteral;

    // Integer zeros are forced from the first '0' on: #,##0.0# gives intPlaces 4 and firstZeroInt
    // 3, so one forced integer digit, two places and one forced fraction digit; thus 1234.5 prints
    // 1,234.5 and 0 prints 0.0.
    const int minInt = firstZeroInt < 0 ? 0 : intPlaces - firstZeroInt;
    const Decimal d = ToDecimal(value, fracPlaces);
    QString ints = IntegerDigits(d);
    if (ints.size() < minInt)
        ints = ints.rightJustified(minInt, '0');
    if (thousands)
        ints = GroupThousands(ints);
    QString frac = FractionDigits(d);
    if (frac.size() < lastZeroFrac)
        frac = frac.leftJustified(lastZeroFrac, '0');

    QString out = prefix;
    if (d.negative && d.count > 0)
        out += '-';
    out += ints;
    if (!frac.isEmpty())
        out += '.' + frac;
    out += suffix;
    return out;
}

QString FormatC(const QString& fmt, double value)
{
    QString out;
    bool converted = false;
    for (qsizetype i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != '%') {
            out += fmt[i];
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        bool left = false;
        if (j < fmt.size() && fmt[j] == '-') {
            left = true;
            ++j;
        }
        int width = 0, precision = -1;
        // Width and precision stop growing at 100000, which the check below rejects.
        while (j < fmt.size() && fmt[j].isDigit() && width < 100000)
            width = width * 10 + fmt[j++].digitValue();
        if (j < fmt.size() && fmt[j] == '.') {
            precision = 0;
            ++j;
            while (j < fmt.size() && fmt[j].isDigit() && precision < 100000)
                precision = precision * 10 + fmt[j++].digitValue();
        }
        const QChar type = j < fmt.size() ? fmt[j].toLower() : QChar();
        // Exactly one %f or %n is allowed; a second conversion, another type or none at all
        // throws, while %% is written as a single %.
        if (converted || (type != 'f' && type != 'n') || width >= 100000 || precision >= 100000)
            throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(fmt));
        converted = true;
        // Precision defaults to 2 and %n groups thousands: %8.1f with 3.14159 gives five blanks
        // and then 3.1.
        const QString body = Fixed(value, precision < 0 ? 2 : precision, type == 'n');
        out += left ? body.leftJustified(width) : body.rightJustified(width);
        i = j;
    }
    if (!converted)
        throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(fmt));
    return out;
}

QString FormatStored(const QString& mask, double value)
{
    return std::isfinite(value) ? FormatFloat(mask, value) : QString();
}

QString FormatCStored(const QString& fmt, double value)
{
    return std::isfinite(value) ? FormatC(fmt, value) : QString();
}
