#pragma once
#include <QByteArray>
#include <QString>

// Shift-JIS as Windows writes it (code page 932). Plain SHIFT_JIS is not enough:
// it cannot hold ～ ① ㎜ － and reads 0x8160 as 〜.
namespace Cp932 {

struct Encoded {
    QByteArray bytes;
    bool ok = true;       // false when a character had no CP932 form
    QString unencodable;  // the characters written as '?' instead
};

// Decoding never fails: a dangling lead byte at the end is dropped and an
// invalid pair becomes U+FFFD.
QString Decode(const char* data, int size);
inline QString Decode(const QByteArray& b)
{
    return Decode(b.constData(), int(b.size()));
}

// Encodes at most maxBytes bytes (-1: no limit), cutting at a character
// boundary so a double-byte character is never split.
Encoded Encode(const QString& text, int maxBytes = -1);

// The same into `out`, which holds at least maxBytes bytes (maxBytes >= 0);
// `written` tells how many were written. Returns false when a character had
// no CP932 form; such characters are appended to *unencodable when given.
bool EncodeTo(QStringView text, char* out, int maxBytes, int& written, QString* unencodable = nullptr);

// True when byte b starts a double-byte character.
inline bool IsLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

}  // namespace Cp932
