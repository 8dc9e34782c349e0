/*
 * Builds records whose every byte is PatternByte of its offset and a seed, copied over the whole
 * record with memcpy. BuildKnownRecord then writes a few texts on top. Bytes gives a record's raw
 * bytes for comparison, and WriteFile/ReadFile move bytes to and from files.
 */
#include "tests/support/GozaiBuilder.h"

#include <gtest/gtest.h>
#include <QFile>
#include <cstring>

namespace GozaiBuilder {

// Results lie in 0..250. For example, offset 10 with seed 2 gives (310 + 14 + 5) % 251 = 78.
uint8_t PatternByte(int offset, uint8_t seed)
{
    // 251 is prime, so the pattern does not repeat with any block size that
    // is a power of two or a multiple of a field size.
    return uint8_t((offset * 31 + seed * 7 + 5) % 251);
}

QByteArray PatternBytes(int length, uint8_t seed)
{
    QByteArray b(length, '\0');
    for (int i = 0; i < length; ++i)
        b[i] = char(PatternByte(i, seed));
    return b;
}

// Overwrites the whole record, padding included, so every byte has a predictable value.
void FillKnownBytes(GozaiRecord& r, uint8_t seed)
{
    const QByteArray b = PatternBytes(sizeof r, seed);
    std::memcpy(&r, b.constData(), sizeof r);
}

void FillKnownBytes(MrsSimSetteiRecord& s, uint8_t seed)
{
    const QByteArray b = PatternBytes(sizeof s, seed);
    std::memcpy(&s, b.constData(), sizeof s);
}

// The pattern is laid down first, so text fields keep pattern bytes past the end of each text.
void BuildKnownRecord(GozaiRecord& r, const QString& mixtureName, uint8_t seed)
{
    FillKnownBytes(r, seed);
    r.MixtureName.Set(mixtureName);
    r.PrintName.Set(QString::fromUtf8("密粒度アスコン（１３）"));
    r.DateText.Set(QStringLiteral("1999/04/05"));
    r.SimSettingsName.Set(mixtureName);
    r.CompanyData[0].Set(QString::fromUtf8("株式会社テスト舗装"));
    r.PrintNameSuffix.Set(QString::fromUtf8("改質Ⅱ型"));
    r.Remarks.Set(QString::fromUtf8("一行目\r二行目\r"));
}

QByteArray Bytes(const GozaiRecord& r)
{
    return QByteArray(reinterpret_cast<const char*>(&r), sizeof r);
}

QByteArray Bytes(const MrsSimSetteiRecord& s)
{
    return QByteArray(reinterpret_cast<const char*>(&s), sizeof s);
}

// A failed open fails the test with the path in the message and returns; a short write also fails
// it.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty, the same as an empty file.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

}  // namespace GozaiBuilder
