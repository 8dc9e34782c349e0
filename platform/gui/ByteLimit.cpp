#include "platform/gui/ByteLimit.h"

#include <QLineEdit>
#include <QToolTip>
#include <QValidator>

#include "platform/Cp932.h"
#include "platform/MessageDlg.h"
#include "platform/NameLimit.h"

using namespace Qt::StringLiterals;

namespace {

// Acceptable while the text fits (any text without a limit) and every
// character of it has a CP932 form (any other would be stored as "?"). An
// edit that makes an acceptable text unacceptable is undone by the box; a
// text that already is (set by the program) stays as it is and can be edited
// down.
class ByteLimitValidator : public QValidator {
public:
    ByteLimitValidator(int bytes, QLineEdit* edit) : QValidator(edit), bytes_(bytes)
    {
        connect(edit, &QLineEdit::inputRejected, this, [this, edit] { Rejected(edit); });
    }
    State validate(QString& input, int&) const override
    {
        refusal_ = EntryRefusal(input, bytes_);
        return refusal_.isEmpty() ? Acceptable : Invalid;
    }
    int Bytes() const { return bytes_; }

private:
    void Rejected(QLineEdit* edit) const
    {
        MessageBeep();
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), refusal_, edit);
    }

    int bytes_;
    // Why the text last checked was refused, for the tip.
    mutable QString refusal_;
};

}  // namespace

QString ByteLimitTip(int bytes)
{
    return NameLimit::Words(bytes) + u"まで"_s;
}

QString ByteLimitMessage(int bytes)
{
    return u"入力できるのは%1までです。"_s.arg(NameLimit::Words(bytes));
}

QString UnstorableCharactersMessage(const QString& characters)
{
    // Each with its code, since the fonts at hand may draw it as a box.
    QString named;
    for (const char32_t c : characters.toUcs4())
        named += QString::fromUcs4(&c, 1) + u"（U+%1）"_s.arg(uint(c), 4, 16, QChar('0')).toUpper();
    return u"使えない文字があります：%1"_s.arg(named);
}

QString EntryRefusal(const QString& text, int bytes)
{
    const Cp932::Encoded stored = Cp932::Encode(text);
    if (!stored.ok)
        return UnstorableCharactersMessage(stored.unencodable);
    return bytes > 0 && stored.bytes.size() > bytes ? ByteLimitMessage(bytes) : QString();
}

namespace {

void SetLimit(QLineEdit* edit, int bytes, bool storable)
{
    if (const auto* old = dynamic_cast<const ByteLimitValidator*>(edit->validator())) {
        if (old->Bytes() > 0 && edit->toolTip() == ByteLimitTip(old->Bytes()))
            edit->setToolTip(QString());
        delete old;
    }
    edit->setValidator(bytes > 0 || storable ? new ByteLimitValidator(bytes, edit) : nullptr);
    if (bytes <= 0)
        return;
    // The box counts bytes now, not characters.
    edit->setMaxLength(32767);
    if (edit->toolTip().isEmpty())
        edit->setToolTip(ByteLimitTip(bytes));
}

}  // namespace

void LimitBytes(QLineEdit* edit, int bytes)
{
    SetLimit(edit, bytes, false);
}

void LimitToStorable(QLineEdit* edit)
{
    SetLimit(edit, 0, true);
}

int ByteLimitOf(const QLineEdit* edit)
{
    const auto* limit = dynamic_cast<const ByteLimitValidator*>(edit->validator());
    return limit ? limit->Bytes() : 0;
}

void SetCellLimit(CellLimits& limits, int col, int row, int bytes)
{
    if (bytes > 0)
        limits.insert({col, row}, bytes);
    else
        limits.remove({col, row});
}

int CellLimit(const CellLimits& limits, int col, int row)
{
    for (const std::pair<int, int>& key :
         {std::pair(col, row), std::pair(col, -1), std::pair(-1, row), std::pair(-1, -1)})
        if (const auto it = limits.constFind(key); it != limits.cend())
            return it.value();
    return 0;
}
