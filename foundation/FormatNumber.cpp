#include "foundation/FormatNumber.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/Errors.h"

namespace {

// A finite value as decimal digits: value = 0.digits x 10^exponent. Empty
// digits mean zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Keeps `keep` digits, rounding the decimal text half away from zero.
void RoundToDigits(Decimal& d, int keep)
{
    if (keep >= int(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[size_t(i)] == '9') {
            d.digits[size_t(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[size_t(i)];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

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
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.17e", std::fabs(v));
    // "d.ddddddddddddddddde+XX"; the point's character depends on the locale.
    d.digits.push_back(buf[0]);
    const char* p = buf + 2;
    while (*p >= '0' && *p <= '9')
        d.digits.push_back(*p++);
    d.exponent = std::atoi(p + 1) + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    RoundToDigits(d, 15);
    if (decimals < kAllDecimals)
        RoundToDigits(d, d.exponent + decimals);
    if (d.digits.empty())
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
    std::string s = d.digits.substr(0, size_t(d.exponent));
    s.resize(size_t(d.exponent), '0');
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

QString FractionDigits(const Decimal& d)
{
    std::string s;
    if (d.exponent < 0)
        s.assign(size_t(-d.exponent), '0');
    if (int(d.digits.size()) > d.exponent)
        s += d.digits.substr(size_t(std::max(d.exponent, 0)));
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

QString GroupThousands(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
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
    frac = frac.leftJustified(decimals, '0', true);
    QString out = (d.negative && !d.digits.empty()) ? QStringLiteral("-") : QString();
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

QString FloatToStr(double value)
{
    if (!std::isfinite(value))
        return Special(value);
    const Decimal d = ToDecimal(value, kAllDecimals);
    if (d.digits.empty())
        return QStringLiteral("0");
    QString out = d.negative ? QStringLiteral("-") : QString();
    const QString digits = QString::fromLatin1(d.digits.data(), qsizetype(d.digits.size()));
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

QString FormatFloat(const QString& mask, double value)
{
    if (mask.isEmpty())
        return FloatToStr(value);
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
    if (!seenNumber)
        prefix = pendingLiteral;
    else
        suffix = pendingLiteral;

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
    if (d.negative && !d.digits.empty())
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
        while (j < fmt.size() && fmt[j].isDigit() && width < 100000)
            width = width * 10 + fmt[j++].digitValue();
        if (j < fmt.size() && fmt[j] == '.') {
            precision = 0;
            ++j;
            while (j < fmt.size() && fmt[j].isDigit() && precision < 100000)
                precision = precision * 10 + fmt[j++].digitValue();
        }
        const QChar type = j < fmt.size() ? fmt[j].toLower() : QChar();
        if (converted || (type != 'f' && type != 'n') || width >= 100000 || precision >= 100000)
            throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(fmt));
        converted = true;
        const QString body = Fixed(value, precision < 0 ? 2 : precision, type == 'n');
        out += left ? body.leftJustified(width) : body.rightJustified(width);
        i = j;
    }
    if (!converted)
        throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(fmt));
    return out;
}
