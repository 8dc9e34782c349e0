/*
 * Measures a name in CP932 bytes against a fixed field and refuses one that does not fit, with a
 * beep and a warning.
 */
#include "platform/NameLimit.h"

#include "platform/Cp932.h"
#include "platform/MessageDlg.h"

using namespace Qt::StringLiterals;

namespace NameLimit {

bool Fits(const QString& text, int bytes)
{
    return Cp932::Encode(text).bytes.size() <= bytes;
}

QString Words(int bytes)
{
    // Halving rounds down: 33 bytes read as 全角16文字（半角33文字）.
    return u"全角%1文字（半角%2文字）"_s.arg(bytes / 2).arg(bytes);
}

QString TooLongMessage(const QString& what, const QString& name, int bytes)
{
    return u"%1「%2」は長すぎます。\r%1は%3までにして下さい。"_s.arg(what, name, Words(bytes));
}

bool Check(const QString& what, const QString& name, int bytes)
{
    if (Fits(name, bytes))
        return true;
    MessageBeep();
    ShowWarning(TooLongMessage(what, name, bytes));
    return false;
}

}  // namespace NameLimit
