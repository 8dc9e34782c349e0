#include "data/Gozai.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <memory>

#include "foundation/Conv.h"
#include "platform/Errors.h"
#include "platform/FileLookup.h"
#include "platform/MessageDlg.h"
#include "platform/NameLimit.h"
#include "platform/SaveFile.h"

MrsSimSetteiRecord MrsSimSettei{};
TGozai* Gozai = nullptr;

namespace {

const QString kGozExtension = QStringLiteral(".Goz");

QString InCurrentFolder(const QString& fileName)
{
    return FileLookup::Resolve(QStringLiteral("."), fileName);
}

QString Shown(const QString& path)
{
    return QFileInfo(path).fileName();
}

[[noreturn]] void ThrowRead(const QString& path, const QString& reason)
{
    throw EInOutError(QString::fromUtf8("ファイル %1 を読み込めませんでした。\n%2").arg(Shown(path), reason));
}

// The file's bytes, or its first maxBytes bytes.
QByteArray ReadWhole(const QString& path, qint64 maxBytes = -1)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        ThrowRead(path, f.errorString());
    QByteArray bytes = maxBytes < 0 ? f.readAll() : f.read(maxBytes);
    if (f.error() != QFileDevice::NoError)
        ThrowRead(path, f.errorString());
    return bytes;
}

void RefuseName(const QString& name)
{
    MessageBeep();
    ShowWarning(BadMixtureNameMessage() + FileLookup::UnstorableCharactersNote(name));
}

// A name the record can hold whole; any other is refused with its warning.
bool UsableName(const QString& name)
{
    if (!FileLookup::IsStorableName(name)) {
        RefuseName(name);
        return false;
    }
    return CheckMixtureNameLength(name);
}

// The whole new ".Goz" of a record: an existing longer file keeps what follows
// the record; only the record is ours.
FileContent MixtureFile(const QString& name, const GozaiRecord& record)
{
    const QString path = InCurrentFolder(name + kGozExtension);
    QByteArray bytes(reinterpret_cast<const char*>(&record), sizeof record);
    if (QFileInfo(path).size() > kGozaiRecordSize)
        bytes += ReadWhole(path).mid(kGozaiRecordSize);
    return {path, bytes};
}

// The mixture's file and, when the steps have made-from entries, its
// made-from file: written together, so a full disk leaves both as they were.
QList<FileContent> MixtureFiles(const QString& name, const GozaiRecord& record, const MadeFromRecord& madeFrom)
{
    QList<FileContent> files{MixtureFile(name, record)};
    if (!madeFrom.IsEmpty())
        files.append({InCurrentFolder(name + kMadeFromExtension), WriteMadeFrom(madeFrom)});
    return files;
}

// A made-from file left under the name by an earlier mixture of that name
// belongs to nothing the record holds now.
void RemoveMadeFromWhenNone(const QString& name, const MadeFromRecord& madeFrom)
{
    if (madeFrom.IsEmpty())
        QFile::remove(InCurrentFolder(name + kMadeFromExtension));
}

MadeFromRecord ReadMadeFromFile(const QString& name)
{
    QFile f(InCurrentFolder(name + kMadeFromExtension));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return ReadMadeFrom(f.readAll());
}

// Copies of the simulation settings files of oldName under newName.
QList<FileContent> CompanionCopies(const QString& oldName, const QString& newName)
{
    QList<FileContent> copies;
    for (const QString& ext : kCompanionExtensions) {
        const QString from = InCurrentFolder(oldName + ext);
        if (QFileInfo::exists(from))
            copies.append({InCurrentFolder(newName + ext), ReadWhole(from)});
    }
    return copies;
}

template <class Block>
void ZeroBlock(Block& block)
{
    std::memset(&block, 0, sizeof block);
}

}  // namespace

QString BadMixtureNameMessage()
{
    return QString::fromUtf8("混合物の名前もしくは日付を正しく入力して下さい");
}

bool MixtureFileExists(const QString& name)
{
    return FileLookup::IsPlainName(name) && QFileInfo::exists(InCurrentFolder(name + kGozExtension));
}

bool ConfirmReplaceMixture(const QString& newName, const QString& currentName)
{
    if (newName.compare(currentName, Qt::CaseInsensitive) == 0 || !MixtureFileExists(newName))
        return true;
    return ConfirmReplace(QString::fromUtf8("混合物 ") + newName);
}

bool CheckMixtureNameLength(const QString& name)
{
    return NameLimit::Check(QString::fromUtf8("混合物名"), name, TGozai::kNameBytes);
}

TGozai::TGozai(QObject* owner) : QObject(owner)
{
    ZeroBlock(Data);
}

TGozai::~TGozai()
{
    if (Gozai == this)
        Gozai = nullptr;
}

bool TGozai::Save(const QString& name)
{
    if (!UsableName(name))
        return false;
    SaveWholeFiles(MixtureFiles(name, Data, MadeFrom));
    RemoveMadeFromWhenNone(name, MadeFrom);
    Data.MixtureName.Set(name);
    TakeFile(name);
    return true;
}

bool TGozai::SaveAgain()
{
    const QString name = FileName();
    return Save(name.isEmpty() ? Data.MixtureName.Str() : name);
}

QString TGozai::FileName() const
{
    if (fileName_.isEmpty() || QFileInfo(InCurrentFolder(fileName_ + kGozExtension)).absoluteFilePath() != filePath_)
        return QString();
    return fileName_;
}

void TGozai::TakeFile(const QString& name)
{
    fileName_ = name;
    filePath_ = QFileInfo(InCurrentFolder(name + kGozExtension)).absoluteFilePath();
}

bool TGozai::SaveAs(const QString& newName)
{
    if (!UsableName(newName))
        return false;
    const QString oldName = Data.MixtureName.Str();
    const auto renamed = std::make_unique<GozaiRecord>(Data);
    renamed->MixtureName.Set(newName);
    renamed->SimSettingsName.Set(newName);
    QList<FileContent> files;
    if (!oldName.isEmpty() && oldName.compare(newName, Qt::CaseInsensitive) != 0 && FileLookup::IsPlainName(oldName))
        files = CompanionCopies(oldName, newName);
    files.append(MixtureFiles(newName, *renamed, MadeFrom));
    SaveWholeFiles(files);
    RemoveMadeFromWhenNone(newName, MadeFrom);
    Data.MixtureName = renamed->MixtureName;
    Data.SimSettingsName = renamed->SimSettingsName;
    TakeFile(newName);
    return true;
}

GozaiLoadResult TGozai::Load(const QString& name)
{
    if (name.isEmpty())
        return GozaiLoadResult::NotFound;
    if (!FileLookup::IsPlainName(name)) {
        RefuseName(name);
        return GozaiLoadResult::Refused;
    }
    const QString path = InCurrentFolder(name + kGozExtension);
    const QFileInfo info(path);
    if (!info.exists())
        return GozaiLoadResult::NotFound;
    if (info.size() == kOldGozaiRecordSize)
        return GozaiLoadResult::OldLayout;
    // Read everything first: a short or unreadable file must not leave a
    // half-overwritten record behind.
    const QByteArray bytes = ReadWhole(path, kGozaiRecordSize);
    if (bytes.size() < kGozaiRecordSize)
        ThrowRead(path, QString::fromUtf8("混合物のファイルとして短すぎます（%1 バイト）。").arg(bytes.size()));
    std::memcpy(&Data, bytes.constData(), sizeof Data);
    MadeFrom = ReadMadeFromFile(name);
    TakeFile(name);
    return GozaiLoadResult::Loaded;
}

QStringList TGozai::ListNames()
{
    // "x.goz" is a mixture file too. Ordered by the whole file name, code
    // unit by code unit, as a sorted folder listing orders them.
    QStringList names = FileLookup::SortedFileNames(QStringLiteral("."), QLatin1StringView(".goz"));
    for (QString& n : names)
        n.chop(4);
    return names;
}

bool TGozai::Delete(const QString& name)
{
    if (name.isEmpty())
        return false;
    if (!FileLookup::IsPlainName(name)) {
        RefuseName(name);
        return false;
    }
    const FileLookup::ListingScope oneListing;
    // Resolved once: the file asked about is the file deleted.
    const QString path = InCurrentFolder(name + kGozExtension);
    if (!QFileInfo::exists(path))
        return false;
    if (MessageDlg(QString::fromUtf8("材料名 ") + name + QString::fromUtf8(" が失われます。本当に削除しますか？"),
                   MsgType::Confirmation, mbYesNo, {}, mbNo) != mrYes)
        return false;
    MessageBeep();
    QFile::remove(path);
    if (QFileInfo::exists(path)) {
        // The settings files stay with a mixture that still exists.
        MessageDlg(QString::fromUtf8("削除できませんでした"), MsgType::Warning, mbOK);
        return false;
    }
    MessageDlg(QString::fromUtf8("ファイルは削除されました"), MsgType::Information, mbOK);
    // All three go, so a later mixture of the same name starts afresh.
    for (const QString& ext : kCompanionExtensions)
        QFile::remove(InCurrentFolder(name + ext));
    QFile::remove(InCurrentFolder(name + kMadeFromExtension));
    return true;
}

void TGozai::ClearData()
{
    // Emptying a block of the step windows zeroes it whole: every text then
    // has length 0 and every number and flag is 0.
    // The summary tables lie one after another; they go as one block.
    std::memset(reinterpret_cast<char*>(&Data) + offsetof(GozaiRecord, SummaryMixHeadings), 0,
                offsetof(GozaiRecord, SummaryExtractionAsphalt) - offsetof(GozaiRecord, SummaryMixHeadings));
    Data.SummaryExtractionAsphalt.Clear();
    Data.SummaryCompactionCount.Clear();
    for (auto& s : Data.ChuoRyudo)
        s.Clear();
    for (auto& s : Data.MokuhyoRyudo)
        s.Clear();
    std::memset(reinterpret_cast<char*>(&Data) + offsetof(GozaiRecord, KotuHaigoTable), 0,
                offsetof(GozaiRecord, KotuIndex) + sizeof(Data.KotuIndex) - offsetof(GozaiRecord, KotuHaigoTable));
    // New asphalt, adopted densities and theoretical maximum density lie together.
    std::memset(reinterpret_cast<char*>(&Data) + offsetof(GozaiRecord, KaisituKonnyuRitu), 0,
                offsetof(GozaiRecord, Marshall) - offsetof(GozaiRecord, KaisituKonnyuRitu));
    ZeroBlock(Data.Marshall);
    ZeroBlock(Data.MarshallChart);
    ZeroBlock(Data.LabMix);
    ZeroBlock(Data.SiteMixTestBlock);
    ZeroBlock(Data.SiteTables);
    std::memset(&Data.ChusyutuAsRyo, 0,
                offsetof(GozaiRecord, HijyuhoseiSentaku) - offsetof(GozaiRecord, ChusyutuAsRyo));
    for (auto& row : Data.HijyuhoseiTable)
        for (auto& s : row)
            s.Clear();
    std::memset(reinterpret_cast<char*>(&Data) + offsetof(GozaiRecord, TenkaRyo), 0,
                offsetof(GozaiRecord, CompanyData) - offsetof(GozaiRecord, TenkaRyo));
    Data.ChartRangeManual = 0;
    Data.BinDecimalsForAll = 0;
    Data.RecycledAsOneBin = 0;
    Data.NarabekaeFlag = 0;
    Data.HideRetainedStability = 0;
    Data.ReservedText.Clear();
    Data.Remarks.Clear();

    static constexpr int32_t kWeighingOrder[15] = {1, 2, 3, 4, 5, 6, 7, 8, 3, 0, 1, 2, 1, 3, 2};
    std::memcpy(Data.WeighingOrder, kWeighingOrder, sizeof kWeighingOrder);
    Data.HijyuhoseiSentaku = 1;
    CopyCompanySettings(Data);
    for (int i = 0; i < 6; ++i) {
        Data.ChartYMax[i].Set(QStringLiteral("100.00"));
        Data.ChartYMin[i].Set(QStringLiteral("0.00"));
    }
    ClearSimSettings(MrsSimSettei);
    MadeFrom.Clear();
}

void CopyCompanySettings(GozaiRecord& record)
{
    static const char* const kCompanySettings[6] = {"LicName",  "LicJigyosyo", "LicAddr1",
                                                    "LicAddr2", "LicTel",      "LicFax"};
    for (int i = 0; i < 6; ++i)
        record.CompanyData[i].Set(ReadRegString(QString::fromLatin1(kCompanySettings[i])));
}

const MadeFromRecord* MadeFromOf(const GozaiRecord& r)
{
    return Gozai && &Gozai->Data == &r ? &Gozai->MadeFrom : nullptr;
}

void ClearSimSettings(MrsSimSetteiRecord& s)
{
    s.Name.Clear();
    std::memset(s.GroupFlags, 0, sizeof s.GroupFlags);
    for (auto& table : s.RangeTables)
        for (auto& entry : table)
            entry.Clear();
    s.SpecimenCount.Clear();
}

void CopyCompanionFiles(const QString& oldName, const QString& newName)
{
    if (!FileLookup::IsPlainName(oldName) || !FileLookup::IsStorableName(newName))
        return;
    SaveWholeFiles(CompanionCopies(oldName, newName));
}
