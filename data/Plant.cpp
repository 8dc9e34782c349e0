/*
 * Keeps the data folder and the plant records of its plant file. Each operation opens the file
 * anew, reads every record into a vector and finds a plant by its name in stored byte form;
 * changes are written back whole. A record with a blank name is a free slot: Delete makes one and
 * Save reuses one. After a marked save only the saved plant carries StandardFlag 1.
 */
#include "data/Plant.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <vector>

#include "data/RecordFile.h"
#include "foundation/Conv.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "platform/NameLimit.h"

TPlant* Plant = nullptr;

namespace {

using File = RecordFile<PlantRecord>;

File PlantFile()
{
    // The path is resolved again on every call, so a changed data folder setting takes effect at
    // the next operation.
    return File(GetHaigoDataFolder(), TPlant::kFileName);
}

using NameField = decltype(PlantRecord::Name);

// The name passes through the record's own name field, so it is cut exactly as a saved name was,
// and a long typed name still matches its record's bytes.
QByteArray StoredName(const QString& name)
{
    NameField s;
    s.Set(name);
    return s.Bytes();
}

}  // namespace

QString GetHaigoDataFolder()
{
    const QString setting = ReadRegString("HaigoDataPath");
    // A setting that names a missing folder, or a file, is ignored and the default folder is used.
    if (!setting.isEmpty() && QFileInfo(setting).isDir())
        return setting;
    const QString current = QDir::currentPath();
    const QString folder = current + "/HaigoData/";
    if (!QDir().mkpath(folder))
        throw AppError(QDir::toNativeSeparators(current + "/HaigoData") +
                       QStringLiteral("フォルダを作成できませんでした"));
    WriteRegString("Haigodatapath", folder);
    return folder;
}

TPlant::TPlant()
{
    // Zeroing the whole record first leaves every byte that Clear does not set at zero.
    std::memset(&Data, 0, sizeof Data);
    Clear();
}

void TPlant::Clear()
{
    Data.Name.Clear();
    Data.BatchWeight.Clear();
    Data.GaugeCoefficient.Clear();
    Data.InitialWeighing = 0;
    for (int i = 0; i < PlantRecord::kBins; ++i) {
        Data.BinName[i].Clear();
        Data.BinRange[i].Clear();
    }
    Data.StandardFlag = 1;
}

QString TPlant::FilePath()
{
    return PlantFile().Path();
}

bool TPlant::Load(const QString& name)
{
    const File file = PlantFile();
    if (!file.Exists())
        return false;
    // A longer name is no plant's: cut, it could be another's.
    if (!NameLimit::Fits(name, NameField::kCapacity))
        return false;
    const std::vector<PlantRecord> records = file.Read();
    const int i = FindRecordByName(records, StoredName(name));
    if (i < 0)
        return false;
    Data = records[size_t(i)];
    return true;
}

bool TPlant::Save(const QString& name)
{
    const QByteArray stored = StoredName(name);
    if (IsBlankName(stored))
        return false;
    // Cut to fit, the name could be another plant's, whose record would go.
    if (!NameLimit::Check(QString::fromUtf8("プラント名"), name, NameField::kCapacity))
        return false;
    const File file = PlantFile();
    std::vector<PlantRecord> records;
    if (file.Exists())
        records = file.Read();
    int slot = FindRecordByName(records, stored);
    // Example: the file's standard plant is loaded, unmarked and saved under its name; no plant
    // would then be standard, so the save is refused before anything is written.
    if (slot >= 0 && records[size_t(slot)].StandardFlag == 1 && Data.StandardFlag == 0) {
        ShowWarning(
            QStringLiteral("標準のプラントのチェックをオフにする場合は、他のプラントを標準のプラントにして下さい。"));
        return false;
    }
    // Clearing every mark, this plant's old record included, and then writing Data with its mark
    // leaves exactly one standard plant.
    if (Data.StandardFlag == 1) {
        for (PlantRecord& r : records)
            r.StandardFlag = 0;
    }
    if (slot < 0) {
        // Slot 0 is never reused, even when its name is blank; with no free slot, slot stays -1
        // and PutInSlot appends.
        for (size_t i = 1; i < records.size(); ++i) {
            if (IsBlankName(records[i].Name.Bytes())) {
                slot = int(i);
                break;
            }
        }
    }
    // The cut stored bytes become the name, so a later Load with the same typed name finds this
    // record.
    Data.Name.SetBytes(stored);
    PutInSlot(records, slot, Data);
    file.Write(records);
    return true;
}

bool TPlant::Delete(const QString& name)
{
    const File file = PlantFile();
    if (!file.Exists())
        return false;
    std::vector<PlantRecord> records = file.Read();
    const int slot = FindRecordByName(records, StoredName(name));
    if (slot < 0)
        return false;
    if (records[size_t(slot)].StandardFlag == 1) {
        ShowWarning(QStringLiteral("標準のプラントに設定されているため、削除できません。"));
        return false;
    }
    // Only the name is blanked: the record's other bytes stay and the file keeps its length, so
    // Save can reuse the slot.
    records[size_t(slot)].Name.Clear();
    file.Write(records);
    return true;
}

QStringList TPlant::ListNames() const
{
    const File file = PlantFile();
    return file.Exists() ? ListedNames(file.Read()) : QStringList();
}

PlantRecord TPlant::GetStandard()
{
    // Clear runs first so that the no-file and empty-file cases return a cleared record; the
    // object is left cleared on every path.
    Clear();
    const File file = PlantFile();
    if (!file.Exists())
        return Data;
    const std::vector<PlantRecord> records = file.Read();
    for (const PlantRecord& r : records) {
        if (r.StandardFlag == 1)
            return r;
    }
    return records.empty() ? Data : records.back();
}

void TPlant::LoadStandard()
{
    Data = GetStandard();
}
