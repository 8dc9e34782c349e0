#include "tests/support/RecordText.h"

#include <cstring>

#include "platform/Cp932.h"

namespace RecordText {

QString At(const QByteArray& image, qsizetype offset)
{
    if (offset < 0 || offset >= image.size())
        return QStringLiteral("<none>");
    const int len = uchar(image[offset]);
    if (offset + 1 + len > image.size())
        return QStringLiteral("<none>");
    return Cp932::Decode(image.constData() + offset + 1, len);
}

void Put(QByteArray& image, qsizetype offset, const QString& text)
{
    // If the length byte and the encoded text would run past the image's end, nothing is written.
    const QByteArray bytes = Cp932::Encode(text, 255).bytes;
    if (offset + 1 + bytes.size() > image.size())
        return;
    image[offset] = char(bytes.size());
    std::memcpy(image.data() + offset + 1, bytes.constData(), size_t(bytes.size()));
}

}  // namespace RecordText
