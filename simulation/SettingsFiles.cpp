/*
 * Keeps each settings set in its own file, whose start holds one fixed-size record. Read and Write
 * go through ReadWhole, which throws EInOutError naming the path in platform form when a file
 * cannot be opened or read. Write keeps any bytes the file holds past the record. Names are
 * checked with FileLookup before saving or deleting, and a refused name gets the beep and warning
 * of RefuseName.
 */
#include "simulation/SettingsFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/Errors.h"
#include "platform/FileLookup.h"
#include "platform/MessageDlg.h"
#include "platform/NameLimit.h"
#include "platform/SaveFile.h"
#include "simulation/Mrs.h"

using namespace Qt::StringLiterals;

namespace {

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QByteArray ReadWhole(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(u"ファイル %1 を読み込めません。"_s.arg(Shown(path)));
    const QByteArray bytes = f.readAll();
    // A failure part way through readAll is caught here, not only a failed open.
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(u"ファイル %1 を読み込めません。"_s.arg(Shown(path)));
    return bytes;
}

}  // namespace

namespace SettingsFiles {

QString PathOf(const QString& name, const QString& ext)
{
    return FileLookup::Resolve(QString(), name + ext);
}

bool Exists(const QString& name, const QString& ext)
{
    return !name.isEmpty() && FileLookup::IsPlainName(name) && QFileInfo(PathOf(name, ext)).isFile();
}

QByteArray Read(const QString& path, int size)
{
    const QByteArray bytes = ReadWhole(path);
    if (bytes.size() < size)
        throw EInOutError(u"ファイル %1 は壊れています（設定データとして短すぎます）。"_s.arg(Shown(path)));
    return bytes.left(size);
}

void Write(const QString& path, const QByteArray& record)
{
    // Example: a 600-byte file and a 500-byte record keep bytes 500 to 599, while a new file is
    // exactly the record's size.
    QByteArray bytes = QFileInfo(path).isFile() ? ReadWhole(path) : QByteArray();
    if (bytes.size() < record.size())
        bytes.resize(record.size());
    bytes.replace(0, record.size(), record);
    SaveWholeFile(path, bytes);
}

bool CanSaveAs(const QString& name, int nameBytes)
{
    if (name.isEmpty())
        return false;
    if (!FileLookup::IsStorableName(name)) {
        RefuseName(name);
        return false;
    }
    // Cut to fit, the set would carry another set's name.
    return NameLimit::Check(u"設定データ名"_s, name, nameBytes);
}

void Delete(const QString& name, const QString& ext)
{
    if (name.isEmpty())
        return;
    if (!FileLookup::IsPlainName(name)) {
        RefuseName(name);
        return;
    }
    // Resolved once: the file asked about is the file deleted.
    const QString path = PathOf(name, ext);
    if (!QFileInfo(path).isFile())
        return;
    if (MessageDlg(u"設定データ "_s + name + u" が失われます。本当に削除しますか？"_s, MsgType::Confirmation, mbYesNo,
                   {}, mbNo) != mrYes)
        return;
    // A failed removal only warns; the caller gets no result.
    if (!QFile::remove(path))
        ShowWarning(u"削除できませんでした"_s);
}

QStringList List(const QString& ext)
{
    // Name filters of QDir ignore case, so "x.gs1" is listed too.
    QStringList list = QDir(u"."_s).entryList({u"*"_s + ext}, QDir::Files | QDir::Hidden | QDir::System);
    // Each entry matched the pattern, so it ends in an extension of ext's length, and chopping
    // leaves the set name.
    for (QString& n : list)
        n.chop(ext.size());
    return list;
}

void RefuseName(const QString& name)
{
    MessageBeep();
    ShowWarning(BadSimSettingsNameMessage() + FileLookup::UnstorableCharactersNote(name));
}

}  // namespace SettingsFiles
