#include "platform/Cp932.h"

#include <iconv.h>
#include <QHash>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <mutex>

namespace Cp932 {
namespace {

// Decoding goes through a table built once from glibc's CP932 converter;
// encoding asks the converter once per character and keeps the answer in a
// flat table, so a text is converted without allocating per character.
struct Tables {
    std::array<char32_t, 256> single{};
    std::array<char32_t, 65536> pair{};  // index lead*256+trail, 0 = invalid
    // False when some byte decodes outside the basic plane: then a byte can
    // give two UTF-16 units and the decoder takes its careful path.
    bool allBasicPlane = true;

    // Per basic-plane character: 0 = not asked yet, kUnencodable, or
    // kOneByte/kTwoBytes with the bytes in the low 16 bits.
    static constexpr uint32_t kUnencodable = 1u << 16;
    static constexpr uint32_t kOneByte = 2u << 16;
    static constexpr uint32_t kTwoBytes = 3u << 16;
    std::array<std::atomic<uint32_t>, 65536> encoded{};
    QHash<char32_t, QByteArray> encodeCache;  // characters beyond the basic plane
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
            allBasicPlane = allBasicPlane && single[b] <= 0xFFFF;
        }
        single[0] = 0;
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLeadByte(uchar(lead)))
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const char two[2] = {char(lead), char(trail)};
                pair[lead * 256 + trail] = conv(two, 2);
                allBasicPlane = allBasicPlane && pair[lead * 256 + trail] <= 0xFFFF;
            }
        }
        iconv_close(from);
    }

    // The converter's bytes for one character; empty when it has none.
    QByteArray AskConverter(char32_t cp)
    {
        char out[8];
        char* ip = reinterpret_cast<char*>(&cp);
        char* op = out;
        size_t il = 4, ol = sizeof(out);
        iconv(toCp932, nullptr, nullptr, nullptr, nullptr);
        if (iconv(toCp932, &ip, &il, &op, &ol) != size_t(-1) && il == 0)
            return QByteArray(out, int(sizeof(out) - ol));
        return QByteArray();
    }

    // The table entry of a basic-plane character, asking the converter the
    // first time.
    uint32_t EncodeBasic(char16_t c)
    {
        const uint32_t known = encoded[c].load(std::memory_order_relaxed);
        if (known != 0)
            return known;
        std::lock_guard<std::mutex> lock(mutex);
        const QByteArray b = AskConverter(c);
        uint32_t entry = kUnencodable;
        if (b.size() == 1)
            entry = kOneByte | uchar(b[0]);
        else if (b.size() == 2)
            entry = kTwoBytes | uint32_t(uchar(b[0])) << 8 | uchar(b[1]);
        encoded[c].store(entry, std::memory_order_relaxed);
        return entry;
    }

    QByteArray EncodeWide(char32_t cp)
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = encodeCache.constFind(cp);
        if (it != encodeCache.constEnd())
            return *it;
        const QByteArray result = AskConverter(cp);
        encodeCache.insert(cp, result);
        return result;
    }
};

Tables& T()
{
    static Tables t;
    return t;
}

// The character one byte or byte pair stands for; 0 for a dangling lead
// byte at the end (dropped), U+FFFD for an invalid one. `i` moves past it.
char32_t Next(const Tables& t, const char* data, int size, int& i)
{
    const uchar b = uchar(data[i++]);
    if (b == 0)
        return U'\0';
    if (IsLeadByte(b)) {
        if (i >= size)
            return 0;
        const char32_t cp = t.pair[b * 256 + uchar(data[i++])];
        return cp == 0 ? char32_t(QChar::ReplacementCharacter) : cp;
    }
    const char32_t cp = t.single[b];
    return cp == 0 ? char32_t(QChar::ReplacementCharacter) : cp;
}

}  // namespace

QString Decode(const char* data, int size)
{
    const Tables& t = T();
    if (size <= 0)
        return QString();
    if (!t.allBasicPlane) {
        QString out;
        for (int i = 0; i < size;) {
            const bool dangling = IsLeadByte(uchar(data[i])) && i + 1 >= size;
            const char32_t cp = Next(t, data, size, i);
            if (!dangling)
                out += QString::fromUcs4(&cp, 1);
        }
        return out;
    }
    // Every byte gives at most one UTF-16 unit.
    QString out(size, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    int n = 0;
    for (int i = 0; i < size;) {
        const uchar b = uchar(data[i]);
        if (b != 0 && b < 0x80 && t.single[b] == b) {
            o[n++] = b;
            ++i;
            continue;
        }
        if (IsLeadByte(b) && i + 1 >= size)
            break;  // dangling lead byte: a text cut inside a character
        o[n++] = char16_t(Next(t, data, size, i));
    }
    out.truncate(n);
    return out;
}

bool EncodeTo(QStringView text, char* out, int maxBytes, int& written, QString* unencodable)
{
    Tables& t = T();
    bool ok = true;
    written = 0;
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char bytes[8];
        int count = 0;
        char32_t cp = p[i];
        if (QChar::isHighSurrogate(cp) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            cp = QChar::surrogateToUcs4(char16_t(cp), p[++i]);
        } else if (QChar::isSurrogate(cp)) {
            cp = QChar::ReplacementCharacter;  // a lone surrogate, as QString::toUcs4 reads it
        }
        if (cp == 0) {
            bytes[count++] = '\0';
        } else if (cp <= 0xFFFF) {
            const uint32_t e = t.EncodeBasic(char16_t(cp));
            if (e >= Tables::kTwoBytes) {
                bytes[count++] = char((e >> 8) & 0xFF);
                bytes[count++] = char(e & 0xFF);
            } else if (e >= Tables::kOneByte) {
                bytes[count++] = char(e & 0xFF);
            }
        } else {
            const QByteArray b = t.EncodeWide(cp);
            for (char c : b)
                if (count < int(sizeof bytes))
                    bytes[count++] = c;
        }
        if (count == 0) {
            ok = false;
            if (unencodable)
                *unencodable += QString::fromUcs4(&cp, 1);
            bytes[count++] = '?';
        }
        if (maxBytes >= 0 && written + count > maxBytes)
            break;
        for (int k = 0; k < count; ++k)
            out[written++] = bytes[k];
    }
    return ok;
}

Encoded Encode(const QString& text, int maxBytes)
{
    Encoded e;
    // A character takes at most two bytes (characters beyond the basic plane
    // take two UTF-16 units), so the text's length twice always suffices.
    const qsizetype room = text.size() * 2;
    const int limit = maxBytes < 0 ? int(qMin<qsizetype>(room, INT_MAX)) : int(qMin<qsizetype>(room, maxBytes));
    e.bytes.resize(limit);
    int written = 0;
    e.ok = EncodeTo(text, e.bytes.data(), limit, written, &e.unencodable);
    e.bytes.truncate(written);
    return e;
}

}  // namespace Cp932
