#pragma once
#include <QString>

// The records hold their names in fields of a fixed number of CP932 bytes, in
// which a full-width character takes two. A name that does not fit is refused,
// never cut: a cut name can be the name of another file or record.
namespace NameLimit {

// Whether text fits in a field of `bytes` bytes.
bool Fits(const QString& text, int bytes);
// The room of such a field in a user's words: "全角16文字（半角32文字）".
QString Words(int bytes);
// "<what>「<name>」は長すぎます。" and the limit on a second line.
QString TooLongMessage(const QString& what, const QString& name, int bytes);
// True when name fits; otherwise beeps, shows that message and answers false.
bool Check(const QString& what, const QString& name, int bytes);

}  // namespace NameLimit
