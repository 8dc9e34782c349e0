#include "data/KaishitsuSeijo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/Errors.h"
#include "platform/FileLookup.h"
#include "platform/MessageDlg.h"
#include "platform/NameLimit.h"
#include "platform/SaveFile.h"

namespace {

const QString kExtension = QStringLiteral(".KSei");

QString Shown(const QString& path)
{
    return QFileInfo(path).fileName();
}

// The file of a data name, found without regard to case; empty when there is
// none or the name cannot name a file of the data folder (after the message).
QString ExistingFile(const QString& name)
{
    if (name.isEmpty())
        return {};
    if (!FileLookup::IsPlainName(name)) {
        ShowWarning(TKaishitsuSeijo::BadNameMessage());
        return {};
    }
    const QString path = FileLookup::Resolve(QStringLiteral("."), TKaishitsuSeijo::FileName(name));
    return QFileInfo(path).isFile() ? path : QString();
}

// The lines of a file image: CR LF, CR and LF each end a line (neither byte
// can be the second byte of a CP932 character).
QList<QByteArray> Lines(const QByteArray& text, int atMost)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size() && lines.size() < atMost; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size() && lines.size() < atMost)
        lines << text.mid(start);
    return lines;
}

}  // namespace

QString TKaishitsuSeijo::BadNameMessage()
{
    return QString::fromUtf8("データ名には \\ / の文字と \"..\" は使用できません");
}

bool TKaishitsuSeijo::Load(const QString& name)
{
    const QString path = ExistingFile(name);
    if (path.isEmpty())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QString::fromUtf8("ファイル %1 を読み込めません。\n%2").arg(Shown(path), f.errorString()));
    const QByteArray text = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(QString::fromUtf8("ファイル %1 を読み込めません。\n%2").arg(Shown(path), f.errorString()));
    const QList<QByteArray> lines = Lines(text, kLines);
    for (int k = 0; k < lines.size(); ++k)
        Slot(k).Set(Cp932::Decode(lines[k]));
    return true;
}

bool TKaishitsuSeijo::Save(const QString& name)
{
    if (name.isEmpty())
        return false;
    // The mixture holds the set's name: it must name the file exactly.
    if (!FileLookup::IsStorableName(name)) {
        ShowWarning(BadNameMessage() + FileLookup::UnstorableCharactersNote(name));
        return false;
    }
    if (!NameLimit::Check(QString::fromUtf8("データ名"), name, kNameBytes))
        return false;
    // An existing set keeps the spelling of its file name.
    const QString path = FileLookup::Resolve(QStringLiteral("."), FileName(name));
    QByteArray text;
    for (int k = 0; k < kLines; ++k)
        text += Slot(k).Bytes() + "\r\n";
    SaveWholeFile(path, text);
    return true;
}

void TKaishitsuSeijo::ListNames(QStringList& list)
{
    list.clear();
    // Name filters of QDir ignore case unless told otherwise.
    const QStringList files = QDir(QStringLiteral(".")).entryList({"*" + kExtension}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        if (file.size() > kExtension.size())
            list << file.left(file.size() - kExtension.size());
    }
}

bool TKaishitsuSeijo::Delete(const QString& name)
{
    const QString path = ExistingFile(name);
    if (path.isEmpty())
        return false;
    if (!AskBeforeErasing(QString::fromUtf8("本当に削除しますか？")))
        return false;
    QFile f(path);
    if (!f.remove()) {
        ShowWarning(QString::fromUtf8("ファイル %1 を削除できません。\n%2").arg(Shown(path), f.errorString()));
        return false;
    }
    return true;
}

void TKaishitsuSeijo::Clear()
{
    for (int k = 0; k < kLines; ++k)
        Slot(k).Clear();
}
