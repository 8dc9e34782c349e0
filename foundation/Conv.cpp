#include "foundation/Conv.h"

#include <locale.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

#include "Version.h"
#include "foundation/FormatNumber.h"
#include "platform/Cp932.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "platform/Registry.h"
#include "platform/ReportErrors.h"

// ---- settings ----

void WriteRegString(const QString& name, const QString& value)
{
    Registry::Write(Registry::kVelmontKey, name, value);
}

void WriteRegStrings(const QList<std::pair<QString, QString>>& values)
{
    Registry::Write(Registry::kVelmontKey, values);
}

QString ReadRegString(const QString& name)
{
    return Registry::Read(Registry::kVelmontKey, name);
}

bool SimulationEnabled()
{
    QString code = ReadRegString(kDeveloperAccessCodeSetting);
    if (code.isEmpty())
        code = kDefaultDeveloperAccessCode;
    return Registry::Read(Registry::kDeveloperKey, "Zadidur") == code;
}

// ---- strict conversions ----

namespace {

bool IsDigit(QChar c)
{
    return c >= '0' && c <= '9';
}

// strtod reads the decimal point of the process locale, which Qt sets from the
// environment; numbers in this program always use ".".
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

}  // namespace

namespace {

// A number of at most 15 significant digits and 22 decimals, without an
// exponent: its digits as an integer and the power of ten are both exact
// doubles, so their quotient is the nearest double to the text, which is
// what strtod gives, at a fraction of its cost. False for anything else.
bool PlainDecimal(const char* s, qsizetype n, double& out)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    qsizetype i = 0;
    const bool negative = i < n && s[i] == '-';
    if (i < n && (s[i] == '-' || s[i] == '+'))
        ++i;
    int64_t digits = 0;
    int significant = 0, decimals = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char c = s[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        if (digits != 0 || c != '0')
            ++significant;
        if (significant > 15)
            return false;
        digits = digits * 10 + (c - '0');
        decimals += point;
        if (decimals >= int(std::size(kPowers)))
            return false;
    }
    const double v = double(digits) / kPowers[decimals];
    out = negative ? -v : v;
    return true;
}

// The strict grammar on plain characters: blanks around, an optional sign,
// digits with an optional point, an optional exponent.
bool TryAsciiToFloat(const char* s, qsizetype n, double& out)
{
    qsizetype i = 0;
    while (i < n && s[i] == ' ')
        ++i;
    while (n > i && s[n - 1] == ' ')
        --n;
    const qsizetype start = i;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    int digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9')
        ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9')
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            ++i;
        int expDigits = 0;
        while (i < n && s[i] >= '0' && s[i] <= '9')
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    if (PlainDecimal(s + start, n - start, out))
        return true;
    // strtod needs the text closed; short texts stay on the stack.
    char small[64];
    std::string large;
    const qsizetype length = n - start;
    char* text = small;
    if (length >= qsizetype(sizeof small)) {
        large.assign(s + start, size_t(length));
        text = large.data();
    } else {
        std::memcpy(small, s + start, size_t(length));
        small[length] = '\0';
    }
    errno = 0;
    const double v = strtod_l(text, nullptr, CLocale());
    // Beyond the double range the number does not convert; below it, it is 0.
    if (errno == ERANGE && std::fabs(v) > 1)
        return false;
    out = v;
    return true;
}

// Collects the characters the tolerant conversions keep (digits, "-" and
// ".") and reads them with the strict grammar.
class KeptCharacters {
public:
    void Add(char c)
    {
        if (n_ < qsizetype(sizeof small_))
            small_[n_] = c;
        else {
            if (large_.empty())
                large_.assign(small_, sizeof small_);
            large_.push_back(c);
        }
        ++n_;
    }
    double Value() const
    {
        double v = 0;
        return TryValue(v) ? v : 0;
    }
    bool TryValue(double& v) const
    {
        const char* text = large_.empty() ? small_ : large_.data();
        return TryAsciiToFloat(text, n_, v);
    }

private:
    char small_[64];
    std::string large_;
    qsizetype n_ = 0;
};

bool Kept(char16_t c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '.';
}

}  // namespace

bool TryStrToFloat(const QString& s, double& out)
{
    // Only plain characters can belong to a number.
    char small[64];
    std::string large;
    char* text = small;
    const qsizetype n = s.size();
    if (n > qsizetype(sizeof small)) {
        large.resize(size_t(n));
        text = large.data();
    }
    const auto* p = reinterpret_cast<const char16_t*>(s.constData());
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] >= 0x80)
            return false;
        text[i] = char(p[i]);
    }
    return TryAsciiToFloat(text, n, out);
}

bool TryStrToInt(const QString& s, int32_t& out)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    if (i == n)
        return false;
    int64_t v = 0;
    for (; i < n; ++i) {
        if (!IsDigit(s[i]))
            return false;
        v = v * 10 + (s[i].unicode() - '0');
        if (v > int64_t(INT32_MAX) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v > INT32_MAX || v < INT32_MIN)
        return false;
    out = int32_t(v);
    return true;
}

// ---- tolerant conversions ----

double StrToFloatLoose(const QString& s)
{
    KeptCharacters kept;
    const auto* p = reinterpret_cast<const char16_t*>(s.constData());
    for (qsizetype i = 0, n = s.size(); i < n; ++i)
        if (Kept(p[i]))
            kept.Add(char(p[i]));
    return kept.Value();
}

bool HoldsNumberLoose(const QString& s)
{
    KeptCharacters kept;
    const auto* p = reinterpret_cast<const char16_t*>(s.constData());
    for (qsizetype i = 0, n = s.size(); i < n; ++i)
        if (Kept(p[i]))
            kept.Add(char(p[i]));
    double v = 0;
    return kept.TryValue(v);
}

double StrToFloatLooseCp932(const char* bytes, int size)
{
    // A byte that is a digit, "-" or "." is that character unless it is the
    // second byte of a pair, which the decoder takes with its lead byte
    // whatever it is.
    KeptCharacters kept;
    for (int i = 0; i < size; ++i) {
        const uchar b = uchar(bytes[i]);
        if (Cp932::IsLeadByte(b))
            ++i;
        else if (Kept(b))
            kept.Add(char(b));
    }
    return kept.Value();
}

double StrToFloatSafe(const QString& s)
{
    return StrToFloatLoose(s);
}

int32_t StrToIntLoose(const QString& s)
{
    // Held as a single first (24-bit mantissa), as the original did; beyond the
    // single range it saturates instead of overflowing.
    const double d = StrToFloatLoose(s);
    float f;
    if (d > FLT_MAX)
        f = HUGE_VALF;
    else if (d < -FLT_MAX)
        f = -HUGE_VALF;
    else
        f = float(d);
    return TruncToInt(f);
}

double StrToFloatOrHuge(const QString& s)
{
    double v = 0;
    return TryStrToFloat(s, v) ? v : kMissingUpper;
}

int32_t StrToIntSafe(const QString& s)
{
    int32_t v = 0;
    return TryStrToInt(s, v) ? v : 0;
}

int64_t StrToCurrSafe(const QString& s)
{
    // Read the decimal text exactly (no binary rounding), so that ratios such
    // as 33.3 + 33.3 + 33.4 add up to exactly 100. Thousands separators are
    // accepted in the integer part, as the variant conversion did.
    const QString t = s.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    bool negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-'))
        negative = t[i++] == '-';
    std::string digits;
    int fracDigits = 0;
    bool any = false;
    while (i < n && (IsDigit(t[i]) || (t[i] == ',' && any))) {
        if (t[i] != ',')
            digits += char(t[i].unicode()), any = true;
        ++i;
    }
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && IsDigit(t[i]))
            digits += char(t[i++].unicode()), ++fracDigits, any = true;
    }
    if (!any)
        return 0;
    int exponent = 0;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (t[i] == '+' || t[i] == '-'))
            expNegative = t[i++] == '-';
        if (i == n)
            return 0;
        while (i < n && IsDigit(t[i])) {
            if (exponent < 100000)
                exponent = exponent * 10 + (t[i].unicode() - '0');
            ++i;
        }
        if (expNegative)
            exponent = -exponent;
    }
    if (i != n)
        return 0;
    const size_t firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        return 0;
    digits.erase(0, firstNonZero);
    // value x 10^4 = digits x 10^shift
    const int64_t shift = int64_t(exponent) - fracDigits + 4;
    using u128 = unsigned __int128;
    const u128 limit = u128(INT64_MAX);
    u128 v = 0;
    const int64_t keep = int64_t(digits.size()) + std::min<int64_t>(shift, 0);
    for (int64_t k = 0; k < keep; ++k) {
        v = v * 10 + unsigned(digits[size_t(k)] - '0');
        if (v > limit)
            return 0;
    }
    for (int64_t k = 0; k < shift; ++k) {
        v *= 10;
        if (v > limit)
            return 0;
    }
    // Digits below the fourth decimal: banker's rounding, as the currency
    // type does. When keep < 0 they lie below a tenth of the last place.
    if (shift < 0 && keep >= 0) {
        const char first = digits[size_t(keep)];
        const bool restNonZero = digits.find_first_not_of('0', size_t(keep) + 1) != std::string::npos;
        if (first > '5' || (first == '5' && (restNonZero || (v & 1))))
            ++v;
        if (v > limit)
            return 0;
    }
    return negative ? -int64_t(v) : int64_t(v);
}

TDateTime StrToDateLoose(const QString& s)
{
    TDateTime t = 0;
    if (s.trimmed().isEmpty() || !TryStrToDate(s, t))
        return 0;
    return t;
}

TDateTime StrToTimeLoose(const QString& s)
{
    TDateTime t = 0;
    if (s.trimmed().isEmpty() || !TryStrToTime(s, t))
        return 0;
    return t;
}

TDateTime StrToDateTimeLoose(const QString& s)
{
    return StrToDateLoose(SplitField(s, ":", 1)) + StrToTimeLoose(SplitField(s, ":", 2));
}

int DecimalCount(const QString& s)
{
    double v = 0;
    if (!TryStrToFloat(s, v))
        return 0;
    const qsizetype point = s.indexOf('.');
    return point < 0 ? 0 : int(s.size() - point - 1);
}

// ---- rounding ----

namespace {

QString IntegerText(long double k)
{
    if (std::isnan(k))
        return QStringLiteral("NAN");
    if (std::isinf(k))
        return k < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    char buf[5000];
    std::snprintf(buf, sizeof buf, "%.0Lf", k);
    return QString::fromLatin1(buf);
}

[[noreturn]] void NotAnInteger(const QString& text)
{
    throw EOutOfRange(QStringLiteral("'%1' は整数ではありません").arg(text));
}

}  // namespace

double RoundDigits(int digits, double value)
{
    // The work is done on the 80-bit extended product, as the original did;
    // the rule differs from plain rounding of the double exactly there.
    const long double sign = value >= 0 ? 1.0L : -1.0L;
    // Powers of ten up to 10^18 are exact in the extended type, so a table
    // of them is what pow gives.
    static constexpr long double kPowers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L, 1e9L,
                                              1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L};
    const long double p = digits >= 0 && digits < int(std::size(kPowers))
                              ? kPowers[digits]
                              : std::pow(10.0L, static_cast<long double>(digits));
    const long double m = std::fabs(static_cast<long double>(value)) * p;
    long double k;
    // Read at every call, from memory: a change of the setting counts from
    // the next call on.
    static Registry::CachedValue roundOn(Registry::kVelmontKey, "RoundON");
    if (roundOn.Text() == QLatin1String("TRUE")) {
        k = std::nearbyint(m);  // the default rounding mode: halves to even
        if (!(k <= 2147483647.0L))
            NotAnInteger(IntegerText(k));
    } else {
        // Half up on the sum written with 15 significant digits, so that a
        // scaled value a representation error below the half still goes up.
        if (!(m + 0.5L <= DBL_MAX))
            NotAnInteger(FloatToStr(std::isnan(m) ? NAN : INFINITY));
        const double d = static_cast<double>(m + 0.5L);
        // Written with 15 significant digits, a sum below 2^31 keeps at least
        // five decimals, so its integer part only differs from the plain one
        // when the fraction is a hair below 1: only then is the text needed.
        if (d < 2147483647.0) {
            const double whole = std::floor(d);
            if (d - whole < 0.999)
                return static_cast<double>(sign * static_cast<long double>(whole) / p);
        }
        const QString text = FloatToStr(d);
        // From 1E15 up the text is in scientific form, and the digits before
        // its point are no integer part: such a value is far beyond the limit.
        if (text.contains('E') || text.contains('N'))
            NotAnInteger(text);
        const QString whole = text.section('.', 0, 0);
        int32_t ki = 0;
        if (!TryStrToInt(whole, ki))
            NotAnInteger(whole);
        k = ki;
    }
    return static_cast<double>(sign * k / p);
}

double RoundDigitsAnySize(int digits, double value)
{
    const long double p = std::pow(10.0L, static_cast<long double>(digits));
    const long double m = std::fabs(static_cast<long double>(value)) * p;
    if (!std::isfinite(m) || m < 2147483647.0L)
        return RoundDigits(digits, value);
    // Beyond the whole numbers the rule reaches, the step below and the
    // fraction over it: the rule sees no more than the step's parity.
    const long double whole = std::floor(m);
    const long double odd = std::fmod(whole, 2.0L);
    const long double k = whole - odd + RoundDigits(0, static_cast<double>(odd + (m - whole)));
    return static_cast<double>((value < 0 ? -k : k) / p);
}

int32_t RoundHalfAway(double value)
{
    return value >= 0 ? TruncToInt(value + 0.5) : TruncToInt(value - 0.5);
}

QString DecimalMask(int n)
{
    static const char* const masks[] = {"0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000", "0.0000000"};
    return (n >= 0 && n <= 7) ? QString::fromLatin1(masks[n]) : QStringLiteral("0");
}

int32_t TruncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

int64_t ToCurrency(double value)
{
    const long double scaled = static_cast<long double>(value) * kCurrencyUnit;
    if (!(std::fabs(scaled) <= 0x1p53L))
        throw EOutOfRange(QStringLiteral("'%1' は計算できる数値の範囲を超えています").arg(FloatToStr(value)));
    return std::llrint(scaled);
}

// ---- random values ----

namespace {

std::mt19937_64& Generator()
{
    static std::mt19937_64 g;
    return g;
}

}  // namespace

double RandomUnit()
{
    return double(Generator()() >> 11) * 0x1.0p-53;
}

void Randomize()
{
    SetRandomSeed(uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
}

void SetRandomSeed(uint64_t seed)
{
    Generator().seed(seed);
}

double RandomInRange(const QString& s)
{
    const QString before = TextBefore(s, "_");
    if (before.isEmpty())
        return StrToFloatSafe(TextAfter(s, "_"));
    const double lo = StrToFloatSafe(before);
    const double hi = StrToFloatSafe(TextAfter(s, "_"));
    const double a = std::min(lo, hi), b = std::max(lo, hi);
    const double r = RandomUnit();
    // Bounds near the ends of the double range would overflow the width.
    if (!std::isfinite(b - a))
        return a * (1 - r) + b * r;
    return a + r * (b - a);
}

// ---- range texts ----

double RangeLower(const QString& s)
{
    const qsizetype u = s.indexOf('_');
    double v = 0;
    if (u < 0)
        return (!s.isEmpty() && TryStrToFloat(s, v)) ? v : kMissingLower;
    if (u == 0)
        return kMissingLower;
    if (u == s.size() - 1)
        return StrToFloatOrHuge(s.left(u));
    return std::min(StrToFloatOrHuge(s.left(u)), StrToFloatOrHuge(s.mid(u + 1)));
}

double RangeUpper(const QString& s)
{
    const qsizetype u = s.indexOf('_');
    double v = 0;
    if (u < 0)
        return s.isEmpty() ? kMissingUpper : StrToFloatOrHuge(s);
    if (u == 0)
        return (s.size() > 1 && TryStrToFloat(s.mid(1), v)) ? v : kMissingUpper;
    if (u == s.size() - 1)
        return kMissingUpper;
    return std::max(StrToFloatOrHuge(s.left(u)), StrToFloatOrHuge(s.mid(u + 1)));
}

QString FormatSpecRange(const QString& s)
{
    if (s.size() <= 1)
        return {};
    const qsizetype u = s.indexOf('_');
    if (u < 0)
        return s;
    if (u == 0)
        return s.mid(1) + QStringLiteral("以下");
    if (u == s.size() - 1)
        return s.left(u) + QStringLiteral("以上");
    return s.left(u) + QStringLiteral("～") + s.mid(u + 1);
}

QString FormatSpecRangeKeepShort(const QString& text)
{
    if (text.size() <= 1)
        return text;
    const qsizetype p = text.indexOf('_');
    if (p < 0)
        return text;
    if (p == text.size() - 1)
        return text.left(p) + QString::fromUtf8("以上");
    if (p == 0)
        return text.mid(1) + QString::fromUtf8("以下");
    return text.left(p) + QString::fromUtf8("～") + text.mid(p + 1);
}

// ---- field splitters ----
// These compare characters, not bytes, so a double-byte character whose
// second byte equals the separator is never cut apart.

QString SplitField(const QString& s, const QString& separator, int n)
{
    if (s.isEmpty() || separator.isEmpty() || n < 1)
        return {};
    const QStringList fields = s.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    return n <= fields.size() ? fields[n - 1] : QString();
}

QString TextBefore(const QString& s, const QString& separator)
{
    const qsizetype i = separator.isEmpty() ? -1 : s.indexOf(separator);
    return i < 0 ? QString() : s.left(i);
}

QString TextAfter(const QString& s, const QString& separator)
{
    const qsizetype i = separator.isEmpty() ? -1 : s.indexOf(separator);
    return i < 0 ? s : s.mid(i + 1);
}

QString TextBeforeColon(const QString& s)
{
    const qsizetype i = s.indexOf(':');
    return i < 0 ? s : s.left(i);
}

QString TextAfterColon(const QString& s)
{
    const qsizetype i = s.indexOf(':');
    return i <= 0 ? QString() : s.mid(i + 1);
}

// ---- database alias, ids, confirmation, version ----

QString GetAliasPath(const QString& alias)
{
    return Database::AliasFolder(alias);
}

bool SetAliasPath(const QString& alias, const QString& path)
{
    const QString folder = QDir::cleanPath(path.trimmed());
    if (folder.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isDir() || !QFileInfo(folder).isWritable()) {
        MessageDlg(QStringLiteral("Failed"), MsgType::Custom, mbOK);
        return false;
    }
    WriteRegString(Database::kAliasSettingPrefix + alias, folder);
    return true;
}

int32_t MaxTableId(const QString& table)
{
    const QVariant v = Database::SelectValue(QStringLiteral("select Max(ID) from ") + Database::QuoteName(table));
    return v.isNull() ? 0 : TruncToInt(v.toDouble());
}

bool ConfirmDelete(const QString& prompt)
{
    if (ReadRegString("NeedDeleteConfirm") != "TRUE")
        return true;
    const QString text = prompt.isEmpty() ? QStringLiteral("本当に削除しますか？") : prompt;
    return MessageDlg(text, MsgType::Information, mbYesNo, {}, mbNo) == mrYes;
}

bool ConfirmReplace(const QString& what)
{
    return MessageDlg(what + QStringLiteral(" は既にあります。上書きしますか？"), MsgType::Confirmation, mbYesNo, {},
                      mbNo) == mrYes;
}

bool MayReplaceStored(const QString& what, const std::function<bool()>& isAnother)
{
    bool another = false;
    return ReportErrors([&] { another = isAnother(); }) && (!another || ConfirmReplace(what));
}

QString GetVersionString(const QString& fileName, const QString& valueName)
{
    // Only the program itself carries a version (from the build).
    if (valueName.compare("FileVersion", Qt::CaseInsensitive) != 0 &&
        valueName.compare("ProductVersion", Qt::CaseInsensitive) != 0)
        return {};
    if (fileName.isEmpty() || !QCoreApplication::instance())
        return {};
    const QString own = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    if (own.isEmpty() || QFileInfo(fileName).canonicalFilePath() != own)
        return {};
    return QStringLiteral(MIXDESIGN_VERSION);
}
