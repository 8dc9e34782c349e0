#include "simulation/Mrs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "data/Gozai.h"
#include "data/RecordFile.h"
#include "platform/Errors.h"
#include "platform/FileLookup.h"
#include "platform/MessageDlg.h"

TMrs* Mrs = nullptr;

namespace {

const QString kGs1Extension = QStringLiteral(".Gs1");

RecordFile<MrsSimSetteiRecord> SetFile(const QString& name)
{
    return RecordFile<MrsSimSetteiRecord>(QString(), name + kGs1Extension);
}

QString MixtureName()
{
    return Gozai ? Gozai->Data.MixtureName.Str() : QString();
}

void RefuseName()
{
    MessageBeep();
    ShowWarning(BadSimSettingsNameMessage());
}

// The whole record from the file, before anything in memory changes.
MrsSimSetteiRecord ReadSet(const RecordFile<MrsSimSetteiRecord>& file)
{
    const std::vector<MrsSimSetteiRecord> records = file.Read();
    if (records.empty())
        throw EInOutError(QString::fromUtf8("ファイル %1 は壊れています（設定データとして短すぎます）。")
                              .arg(QDir::toNativeSeparators(file.Path())));
    return records.front();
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
        RefuseName();
        return;
    }
    if (!name.isEmpty()) {
        const auto file = SetFile(name);
        if (file.Exists()) {
            Install(ReadSet(file));
            return;
        }
    }
    // The mixture's own set. An existing one is loaded rather than replaced
    // by an emptied record, which would lose the user's ranges.
    const QString mixture = MixtureName();
    const bool usable = FileLookup::IsPlainName(mixture);
    if (usable) {
        const auto own = SetFile(mixture);
        if (own.Exists()) {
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
        SetFile(mixture).Write({MrsSimSettei});
}

bool TMrs::SaveSimSettings(const QString& name)
{
    if (name.isEmpty())
        return false;
    if (!FileLookup::IsPlainName(name)) {
        RefuseName();
        return false;
    }
    SetFile(name).Write({MrsSimSettei});
    return true;
}

void TMrs::DeleteSimSettings(const QString& name)
{
    if (name.isEmpty())
        return;
    if (!FileLookup::IsPlainName(name)) {
        RefuseName();
        return;
    }
    // Resolved once: the file asked about is the file deleted.
    const auto file = SetFile(name);
    if (!file.Exists())
        return;
    if (MessageDlg(QString::fromUtf8("設定データ ") + name + QString::fromUtf8(" が失われます。本当に削除しますか？"),
                   MsgType::Confirmation, mbYesNo) != mrYes)
        return;
    if (!QFile::remove(file.Path()))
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
