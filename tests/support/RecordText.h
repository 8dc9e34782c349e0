#pragma once
#include <QByteArray>
#include <QString>

// Reads and writes the short strings of a record image at a byte offset: a
// length byte, then the CP932 characters.
namespace RecordText {

// The text at `offset`; "<none>" when the image ends before it.
QString At(const QByteArray& image, qsizetype offset);
// Writes `text` at `offset` (length byte and characters only).
void Put(QByteArray& image, qsizetype offset, const QString& text);

}  // namespace RecordText
