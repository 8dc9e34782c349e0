#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/RecordNumbers.h"
#include "platform/Cp932.h"

// A record's number texts are read from their bytes and written as they are
// formatted; both must give exactly what the decoded text gives.

TEST(RecordNumbersTest, BytesReadAsTheirDecodedText)
{
    const QByteArray texts[] = {
        "",
        "  ",
        "12.5",
        "-0.75",
        "2.5E3",
        "1,234.5 kg",
        "1.2.3",
        "1e400",
        "ERR",
        QByteArray("\x81\x7c"
                   "3",
                   3),                      // －3: the dash is a character of its own
        QByteArray("\x82\x50\x82\x51", 4),  // １２: double-byte digits drop out
        QByteArray("\x82\x35"
                   "7",
                   3),  // a lead byte takes the digit after it
        QByteArray("4\x88\x9f"
                   ".5",
                   5),           // a character between the digits
        QByteArray("9\x82", 2),  // a lead byte cut at the end
        QByteArray("1\x00"
                   "2",
                   3),  // a zero byte
        QByteArray("\x80"
                   "5\xa0"
                   "6\xfd",
                   5),         // bytes that are no characters
        QByteArray(200, '7'),  // longer than the small buffer
    };
    for (const QByteArray& t : texts)
        EXPECT_EQ(StrToFloatLooseCp932(t.constData(), int(t.size())), StrToFloatSafe(Cp932::Decode(t)))
            << t.toHex().constData();
    EXPECT_EQ(StrToFloatLooseCp932("\x82\x35"
                                   "7",
                                   3),
              7);
    EXPECT_EQ(StrToFloatLooseCp932("4\x88\x9f.5", 5), 4.5);
}

// Plain decimals are read without strtod; the value must be the same nearest
// double.
TEST(RecordNumbersTest, DecimalsReadToTheNearestDouble)
{
    std::mt19937_64 rng(7);
    for (int i = 0; i < 200000; ++i) {
        QByteArray text = (rng() % 3 == 0) ? "-" : "";
        const int whole = int(rng() % 12), fraction = int(rng() % 24);
        for (int k = 0; k < whole; ++k)
            text += char('0' + rng() % 10);
        if (fraction > 0 || whole == 0)
            text += '.';
        for (int k = 0; k < fraction || (whole == 0 && k == 0); ++k)
            text += char('0' + rng() % 10);
        double v = 0;
        ASSERT_TRUE(TryStrToFloat(QString::fromLatin1(text), v)) << text.constData();
        const double expected = text.toDouble();
        ASSERT_EQ(v, expected) << text.constData();
        ASSERT_EQ(std::signbit(v), std::signbit(expected)) << text.constData();
    }
}

TEST(RecordNumbersTest, PutWritesAndReadsBackWhatTheFormatterWrites)
{
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> magnitude(-8, 19);
    QList<double> values{0.0,    -0.0, 0.05,    -0.04, 0.25,  1.005, 2.675,  9.9995,   -9.9995,  99.95,
                         0.0005, 1e17, 9.99e17, 1e18,  -1e18, 1e300, 5e-324, 12345678, 2147.4836};
    values << std::numeric_limits<double>::quiet_NaN() << std::numeric_limits<double>::infinity()
           << -std::numeric_limits<double>::infinity();
    for (int i = 0; i < 4000; ++i)
        values << ((rng() & 1) ? -1 : 1) * std::pow(10.0, magnitude(rng));
    const char* const masks[] = {"0", "0.0", "0.00", "0.000", "0.0000000", "#0.0", "0.##"};
    for (double v : values) {
        for (const char* mask : masks) {
            const QString text = FormatFloat(QString::fromLatin1(mask), v);
            ShortString<8> narrow{};
            ShortString<32> wide{};
            const double readNarrow = RecordNumbers::Put(narrow, mask, v);
            const double readWide = RecordNumbers::Put(wide, mask, v);
            ASSERT_EQ(wide.Str(), text) << mask << " " << v;
            ASSERT_EQ(narrow.Str(), text.left(8)) << mask << " " << v;
            ASSERT_EQ(readWide, StrToFloatSafe(text)) << mask << " " << v;
            ASSERT_EQ(readNarrow, StrToFloatSafe(text.left(8))) << mask << " " << v;
            ASSERT_EQ(RecordNumbers::Written(mask, v), StrToFloatSafe(text)) << mask << " " << v;
        }
    }
}
