#include "simulation/Mrs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "data/Gozai.h"
#include "platform/Errors.h"
#include "platform/FileLookup.h"
#include "platform/MessageDlg.h"
#include "platform/SaveFile.h"

TMrs* Mrs = nullptr;

namespace {

const QString kGs1Extension = QStringLiteral(".Gs1");

QString SetPath(const QString& name)
{
    return FileLookup::Resolve(QString(), name + kGs1Extension);
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QByteArray ReadSetFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QString::fromUtf8("ファイル %1 を読み込めません。").arg(Shown(path)));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(QString::fromUtf8("ファイル %1 を読み込めません。").arg(Shown(path)));
    return bytes;
}

QString MixtureName()
{
    return Gozai ? Gozai->Data.MixtureName.Str() : QString();
}

void RefuseName(const QString& name)
{
    MessageBeep();
    ShowWarning(BadSimSettingsNameMessage() + FileLookup::UnstorableCharactersNote(name));
}

// The record from the first bytes of the file, before anything in memory
// changes. Like the other settings files, a longer file is read in its first
// record only.
MrsSimSetteiRecord ReadSet(const QString& path)
{
    const QByteArray bytes = ReadSetFile(path);
    if (bytes.size() < qsizetype(sizeof(MrsSimSetteiRecord)))
        throw EInOutError(
            QString::fromUtf8("ファイル %1 は壊れています（設定データとして短すぎます）。").arg(Shown(path)));
    MrsSimSetteiRecord r;
    std::memcpy(&r, bytes.constData(), sizeof r);
    return r;
}

// Writes the record over the start of the set's file; whatever an existing
// longer file has after the record stays.
void WriteSet(const QString& path, const MrsSimSetteiRecord& r)
{
    QByteArray bytes = QFileInfo(path).isFile() ? ReadSetFile(path) : QByteArray();
    if (bytes.size() < qsizetype(sizeof r))
        bytes.resize(sizeof r);
    std::memcpy(bytes.data(), &r, sizeof r);
    SaveWholeFile(path, bytes);
}

void Install(const MrsSimSetteiRecord& r)
{
    MrsSimSettei = r;
    MrsSimSettei.SpecimenCount.Set(QStringLiteral("3"));
}

}  // namespace

QString BadSimSettingsNameMessage()
{
    return QString::fromUtf8("設定データの名前を正しく入力して下さい");
}

TMrs::TMrs(QObject* owner) : QObject(owner) {}

TMrs::~TMrs()
{
    if (Mrs == this)
        Mrs = nullptr;
}

void TMrs::ResetSimSettings()
{
    MrsSimSettei.Name.Set(MixtureName());
    for (auto& table : MrsSimSettei.RangeTables)
        for (auto& entry : table)
            entry.Clear();
}

void TMrs::LoadSimSettings(const QString& name)
{
    if (!name.isEmpty() && !FileLookup::IsPlainName(name)) {
        RefuseName(name);
        return;
    }
    if (!name.isEmpty()) {
        const QString path = SetPath(name);
        if (QFileInfo(path).isFile()) {
            Install(ReadSet(path));
            return;
        }
    }
    // The mixture's own set. An existing one is loaded rather than replaced
    // by an emptied record, which would lose the user's ranges.
    const QString mixture = MixtureName();
    const bool usable = FileLookup::IsPlainName(mixture);
    if (usable) {
        const QString own = SetPath(mixture);
        if (QFileInfo(own).isFile()) {
            Install(ReadSet(own));
            return;
        }
    }
    MrsSimSettei.Name.Set(mixture);
    MrsSimSettei.SpecimenCount.Set(QStringLiteral("3"));
    // Table 0 holds the asphalt contents of the mixture; they stay.
    for (int t = 1; t < 7; ++t)
        for (auto& entry : MrsSimSettei.RangeTables[t])
            entry.Clear();
    if (usable)
        WriteSet(SetPath(mixture), MrsSimSettei);
}

bool TMrs::SaveSimSettings(const QString& name)
{
    if (name.isEmpty())
        return false;
    if (!FileLookup::IsStorableName(name)) {
        RefuseName(name);
        return false;
    }
    WriteSet(SetPath(name), MrsSimSettei);
    return true;
}

void TMrs::DeleteSimSettings(const QString& name)
{
    if (name.isEmpty())
        return;
    if (!FileLookup::IsPlainName(name)) {
        RefuseName(name);
        return;
    }
    // Resolved once: the file asked about is the file deleted.
    const QString path = SetPath(name);
    if (!QFileInfo(path).isFile())
        return;
    if (MessageDlg(QString::fromUtf8("設定データ ") + name + QString::fromUtf8(" が失われます。本当に削除しますか？"),
                   MsgType::Confirmation, mbYesNo) != mrYes)
        return;
    if (!QFile::remove(path))
        ShowWarning(QString::fromUtf8("削除できませんでした"));
}

void TMrs::ListSimSettings(QStringList& list)
{
    list.clear();
    // Name filters of QDir ignore case, so "x.gs1" is listed too.
    list = QDir(QStringLiteral(".")).entryList({QStringLiteral("*.Gs1")}, QDir::Files | QDir::Hidden | QDir::System);
    for (QString& n : list)
        n.chop(4);
}
