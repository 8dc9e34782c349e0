#include "simulation/Mrs.h"

#include <QFileInfo>
#include <cstring>

#include "data/Gozai.h"
#include "platform/FileLookup.h"
#include "simulation/SettingsFiles.h"

namespace {

const QString kGs1Extension = QStringLiteral(".Gs1");

QString SetPath(const QString& name)
{
    return SettingsFiles::PathOf(name, kGs1Extension);
}

QString MixtureName()
{
    return Gozai ? Gozai->Data.MixtureName.Str() : QString();
}

// The record from the first bytes of the file, before anything in memory
// changes. Like the other settings files, a longer file is read in its first
// record only.
MrsSimSetteiRecord ReadSet(const QString& path)
{
    return SettingsFiles::ReadRecord<MrsSimSetteiRecord>(path);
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

TMrs::~TMrs() = default;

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
        SettingsFiles::RefuseName(name);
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
    // Made aside and taken only once written: a set that cannot be created
    // leaves the one in memory as it was.
    MrsSimSetteiRecord fresh = MrsSimSettei;
    fresh.Name.Set(mixture);
    fresh.SpecimenCount.Set(QStringLiteral("3"));
    // Table 0 holds the asphalt contents of the mixture; they stay.
    for (int t = 1; t < 7; ++t)
        for (auto& entry : fresh.RangeTables[t])
            entry.Clear();
    if (usable)
        SettingsFiles::WriteRecord(SetPath(mixture), fresh);
    MrsSimSettei = fresh;
}

bool TMrs::SaveSimSettings(const QString& name)
{
    return SettingsFiles::SaveRecord(name, kGs1Extension, MrsSimSettei);
}

void TMrs::DeleteSimSettings(const QString& name)
{
    SettingsFiles::Delete(name, kGs1Extension);
}

void TMrs::ListSimSettings(QStringList& list)
{
    list = SettingsFiles::List(kGs1Extension);
}
