/*
 * Feeds generated texts and doubles through the conversion, rounding and formatting functions, and
 * checks only that nothing escapes: results stay finite, lengths stay within simple bounds, and
 * RoundDigits throws EConvertError only when the scaled value leaves the 32-bit range. The
 * fixture's fixed-seed Mersenne Twister draws every input through Below, RandomText and
 * RandomDouble, so each run repeats the same sequence. SetRandomSeed separately fixes the
 * generator that RandomInRange draws from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "platform/Errors.h"
#include "tests/support/TestEnv.h"

// Random, huge, empty and malformed texts through every conversion: nothing
// crashes, numbers come out finite, and the only error is the documented one.

namespace {

class ConvRobustnessTest : public TestEnv {
protected:
    // A fixed seed makes any failing input come back on the next run.
    std::mt19937 rng{20240301};

    // Gives 0 to n-1 by remainder, so n must be positive; Below(4), for example, picks one of the
    // four kinds of text.
    int Below(int n) { return int(rng() % unsigned(n)); }

    QString RandomText()
    {
        // Digits, signs, separators, units, exponents that overflow or underflow, and double-byte
        // characters, joined in random order to make near-numbers.
        static const char* const pieces[] = {"0",  "1",     "9",      "5",           ".",
                                             "-",  "+",     "_",      ":",           "e",
                                             "E",  " ",     ",",      "%",           "\r\n",
                                             "kg", "1e308", "1e-400", "99999999999", "－",
                                             "３", "～",    "ダ",     "以上",        "\xf0\x9f\x98\x80"};
        QString s;
        // The four kinds are equally likely, and the default gives an empty string, so about a
        // quarter of the inputs are empty.
        switch (Below(4)) {
        case 0: {  // random bytes read as Latin-1 and as UTF-8
            QByteArray b(Below(40), '\0');
            for (char& c : b)
                c = char(rng());
            // fromUtf8 turns invalid byte sequences into replacement characters, so both readings
            // yield some text.
            s = Below(2) ? QString::fromLatin1(b) : QString::fromUtf8(b);
            break;
        }
        case 1:  // numbers' own characters in random order
            for (int i = Below(30); i > 0; --i)
                s += QString::fromUtf8(pieces[Below(int(std::size(pieces)))]);
            break;
        case 2:  // huge
            // 400 or 5000 copies of one digit, which is far beyond the double and int ranges,
            // optionally with a point and a leading minus.
            s = QString(Below(2) ? 5000 : 400, QChar('0' + Below(10)));
            if (Below(2))
                s.insert(Below(int(s.size())), '.');
            if (Below(2))
                s.prepend('-');
            break;
        default: s = QString();
        }
        return s;
    }

    double RandomDouble()
    {
        switch (Below(4)) {
        case 0: {
            // Two 32-bit draws make a 64-bit pattern, so subnormals occur as well as NaN and
            // infinities.
            uint64_t bits = (uint64_t(rng()) << 32) | rng();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d;  // NaN and infinities included
        }
        // A fraction in [-0.5, 0.5) scaled by 2^-40 to 2^39.
        case 1: return std::ldexp(double(rng()) / 4294967296.0 - 0.5, Below(80) - 40);
        // Three-decimal values in [-100, 100], where halves at the kept digit are common.
        case 2: return double(int(rng() % 200001) - 100000) / 1000.0;
        // Whole numbers up to 2^32-1 of either sign, many of them past the 32-bit limit.
        default: return double(rng()) * (Below(2) ? 1 : -1);
        }
    }
};

}  // namespace

TEST_F(ConvRobustnessTest, TextConversions)
{
    SetRandomSeed(1);
    for (int i = 0; i < 3000; ++i) {
        const QString s = RandomText();
        const std::string shown = s.left(40).toStdString();
        for (double d : {StrToFloatLoose(s), StrToFloatSafe(s), StrToFloatOrHuge(s), RangeLower(s), RangeUpper(s),
                         RandomInRange(s), StrToDateLoose(s), StrToTimeLoose(s), StrToDateTimeLoose(s)})
            EXPECT_TRUE(std::isfinite(d)) << shown;
        // Only a return without a crash is checked here; the results are not compared.
        StrToIntLoose(s);
        StrToIntSafe(s);
        StrToCurrSafe(s);
        EXPECT_GE(DecimalCount(s), 0);
        const QString range = FormatSpecRange(s);
        // The one word may replace the "_" of an open range and add a character: "2.50_" (5
        // characters) is shown as "2.50以上" (6).
        EXPECT_LE(range.size(), s.size() + 2) << shown;
        for (int n : {0, 1, 2, 3})
            EXPECT_LE(SplitField(s, ":", n).size(), s.size());
        // The separator belongs to neither part; with none found, "abc" gives "" and "abc", which
        // is exactly the length.
        EXPECT_LE(TextBefore(s, "_").size() + TextAfter(s, "_").size(), s.size());
        EXPECT_LE(TextBeforeColon(s).size() + TextAfterColon(s).size(), s.size());
    }
}

TEST_F(ConvRobustnessTest, RoundingAndFormatting)
{
    static const char* const masks[] = {"0", "0.0",  "0.000",     "##0.0",  "#,##0.0", "0.##############",
                                        "#", "0000", "\"x\"0.0'", "0.0.0,", ",",       ".",
                                        "0μ"};
    static const char* const formats[] = {"%1.2f", "%.1f", "%5.1f", "%-8.3f", "%f", "%.0n", "%99.20f"};
    for (const char* flag : {"", "TRUE"}) {
        WriteRegString("RoundON", flag);
        for (int i = 0; i < 1500; ++i) {
            const double v = RandomDouble();
            const int digits = Below(12);
            try {
                const double r = RoundDigits(digits, v);
                EXPECT_TRUE(std::isfinite(r)) << v;
                // Rounding is within half a unit of the last place kept.
                EXPECT_LE(std::fabs(r - v), 0.5000001 * std::pow(10.0, -digits) + std::fabs(v) * 1e-15) << v;
            } catch (const EConvertError&) {
                // The error is allowed only where |v|·10^digits reaches 2147483647, for example v
                // = 3e9 at 0 digits; for NaN the comparison is false, so the check passes.
                EXPECT_FALSE(std::fabs(v) * std::pow(10.0, digits) < 2147483647.0) << v;
            }
            RoundHalfAway(v);
            TruncToInt(v);
            for (const char* m : masks)
                EXPECT_FALSE(FormatFloat(QString::fromUtf8(m), v).contains("nan", Qt::CaseSensitive));
            for (const char* f : formats)
                EXPECT_FALSE(FormatC(f, v).isEmpty());
            FloatToStr(v);
        }
    }
    // A random format may make FormatC throw EConvertError, which is tolerated, but FormatFloat
    // must return without throwing.
    for (int i = 0; i < 500; ++i) {
        QString fmt = RandomText();
        try {
            FormatC(fmt, RandomDouble());
        } catch (const EConvertError&) {
        }
        FormatFloat(fmt, RandomDouble());
    }
}
