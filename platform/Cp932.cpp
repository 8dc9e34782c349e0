#include "platform/Cp932.h"

#include <iconv.h>
#include <QHash>
#include <array>
#include <cerrno>
#include <mutex>

namespace Cp932 {
namespace {

// Decoding goes through a table built once from glibc's CP932 converter;
// encoding asks the converter per character and remembers the answer.
struct Tables {
    std::array<char32_t, 256> single{};
    std::array<char32_t, 65536> pair{};  // index lead*256+trail, 0 = invalid
    QHash<char32_t, QByteArray> encodeCache;
    iconv_t toCp932 = reinterpret_cast<iconv_t>(-1);
    std::mutex mutex;

    Tables()
    {
        iconv_t from = iconv_open("UTF-32LE", "CP932");
        toCp932 = iconv_open("CP932", "UTF-32LE");
        auto conv = [&](const char* in, size_t n) -> char32_t {
            char32_t out[4] = {};
            char* ip = const_cast<char*>(in);
            char* op = reinterpret_cast<char*>(out);
            size_t il = n, ol = sizeof(out);
            iconv(from, nullptr, nullptr, nullptr, nullptr);
            if (iconv(from, &ip, &il, &op, &ol) == size_t(-1) || il != 0 || ol != sizeof(out) - 4)
                return 0;
            return out[0];
        };
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            single[b] = IsLeadByte(uchar(b)) ? 0 : conv(&c, 1);
        }
        single[0] = 0;
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLeadByte(uchar(lead)))
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const char two[2] = {char(lead), char(trail)};
                pair[lead * 256 + trail] = conv(two, 2);
            }
        }
        iconv_close(from);
    }

    QByteArray EncodeChar(char32_t cp)
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = encodeCache.constFind(cp);
        if (it != encodeCache.constEnd())
            return *it;
        QByteArray result;
        char out[8];
        char* ip = reinterpret_cast<char*>(&cp);
        char* op = out;
        size_t il = 4, ol = sizeof(out);
        iconv(toCp932, nullptr, nullptr, nullptr, nullptr);
        if (iconv(toCp932, &ip, &il, &op, &ol) != size_t(-1) && il == 0)
            result = QByteArray(out, int(sizeof(out) - ol));
        encodeCache.insert(cp, result);
        return result;
    }
};

Tables& T()
{
    static Tables t;
    return t;
}

}  // namespace

QString Decode(const char* data, int size)
{
    Tables& t = T();
    QString out;
    out.reserve(size);
    for (int i = 0; i < size; ++i) {
        const uchar b = uchar(data[i]);
        if (b == 0) {
            out += QChar(0);
            continue;
        }
        if (IsLeadByte(b)) {
            if (i + 1 >= size)
                break;  // dangling lead byte: a text cut inside a character
            const uchar trail = uchar(data[i + 1]);
            const char32_t cp = t.pair[b * 256 + trail];
            ++i;
            if (cp == 0) {
                out += QChar(QChar::ReplacementCharacter);
                continue;
            }
            out += QString::fromUcs4(&cp, 1);
            continue;
        }
        const char32_t cp = t.single[b];
        if (cp == 0)
            out += QChar(QChar::ReplacementCharacter);
        else
            out += QString::fromUcs4(&cp, 1);
    }
    return out;
}

Encoded Encode(const QString& text, int maxBytes)
{
    Tables& t = T();
    Encoded e;
    const QList<uint> cps = text.toUcs4();
    for (uint cp : cps) {
        QByteArray b = cp == 0 ? QByteArray(1, '\0') : t.EncodeChar(char32_t(cp));
        if (b.isEmpty()) {
            e.ok = false;
            e.unencodable += QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
            b = QByteArray("?");
        }
        if (maxBytes >= 0 && e.bytes.size() + b.size() > maxBytes)
            break;
        e.bytes += b;
    }
    return e;
}

}  // namespace Cp932
