/*
 * Builds material files byte by byte. Header writes a length-prefixed name over a filled block.
 * Record lays out the date, the deleted flag and then a repeated fill. Write concatenates the
 * header, the records and a tail into a file. ReadAll, DateAt and FlagAt read values back.
 */
#include "tests/support/MaterialFixture.h"

#include <QFile>
#include <cstring>

namespace MaterialFixture {

// The name is encoded to at most 32 bytes; byte 0 holds that length, the name follows, and the
// rest stays `fill`.
QByteArray Header(const MaterialKind& kind, const QString& name, char fill)
{
    QByteArray h(kind.headerSize, fill);
    const QByteArray n = Cp932::Encode(name, 32).bytes;
    h[0] = char(n.size());
    std::memcpy(h.data() + 1, n.constData(), size_t(n.size()));
    return h;
}

// Bytes 0-7 hold the date as a TDateTime, bytes 8-11 the flag, and from 12 on the fill repeats:
// fill "AB" puts A at 12, B at 13, A at 14.
QByteArray Record(const MaterialKind& kind, const Rec& rec)
{
    QByteArray r(kind.recordSize, 0);
    for (int i = 12; i < r.size(); ++i)
        r[i] = rec.fill.isEmpty() ? char(0) : rec.fill[(i - 12) % rec.fill.size()];
    // Stays 0 if the date text does not parse.
    TDateTime d = 0;
    TryStrToDate(rec.date, d);
    std::memcpy(r.data(), &d, sizeof d);
    std::memcpy(r.data() + 8, &rec.deleted, sizeof rec.deleted);
    return r;
}

// If the file cannot be opened, nothing is written and no error is reported.
void Write(const QString& path, const QByteArray& header, std::initializer_list<QByteArray> records,
           const QByteArray& tail)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    f.write(header);
    for (const QByteArray& r : records)
        f.write(r);
    f.write(tail);
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns -1 when fewer than 8 bytes remain at the offset.
double DateAt(const QByteArray& file, qsizetype offset)
{
    double d = -1;
    if (offset + 8 <= file.size())
        std::memcpy(&d, file.constData() + offset, sizeof d);
    return d;
}

// The offset is a record's start; the flag is read 8 bytes in, after the date, as Record lays it
// out, or -1 is returned.
int32_t FlagAt(const QByteArray& file, qsizetype offset)
{
    int32_t f = -1;
    if (offset + 4 <= file.size())
        std::memcpy(&f, file.constData() + offset + 8, sizeof f);
    return f;
}

}  // namespace MaterialFixture
