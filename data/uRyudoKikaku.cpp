#include "data/uRyudoKikaku.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstring>

#include "foundation/DataFolder.h"
#include "platform/Errors.h"
#include "platform/FileLookup.h"
#include "platform/SaveFile.h"

uRyudoKikaku::TRyudoKikaku* RyudoKikakuObj = nullptr;

namespace uRyudoKikaku {
namespace {

constexpr qint64 kRecordSize = sizeof(GradingStandardRecord);

QString FilePath()
{
    return FileLookup::Resolve(QString(), kFileName);
}

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

bool IsBlank(const ShortString<32>& name)
{
    for (char b : name.Bytes())
        if (static_cast<unsigned char>(b) > 32)
            return false;
    return true;
}

// The whole file as records. A missing file, a read error or a size that is
// not a whole number of records ends the operation with a message.
QList<GradingStandardRecord> ReadAll(QFile& file)
{
    const qint64 size = file.size();
    if (size % kRecordSize != 0)
        throw EInOutError(U("粒度規格ファイル「%1」が壊れています（%2 バイト）。").arg(kFileName).arg(size));
    QList<GradingStandardRecord> records(size / kRecordSize);
    if (size > 0 && file.read(reinterpret_cast<char*>(records.data()), size) != size)
        throw EInOutError(U("粒度規格ファイル「%1」を読み込めません。").arg(kFileName));
    return records;
}

void Open(QFile& file, QIODevice::OpenMode mode)
{
    if (!file.exists())
        throw EInOutError(U("粒度規格ファイル「%1」が見つかりません。").arg(kFileName));
    if (!file.open(mode))
        throw EInOutError(U("粒度規格ファイル「%1」を開けません。").arg(kFileName));
}

// The whole file written anew: a write cut short by a full disk must not
// leave a torn file that no later read accepts.
void WriteAll(const QString& path, const QList<GradingStandardRecord>& records)
{
    SaveWholeFile(path, QByteArray(reinterpret_cast<const char*>(records.data()), records.size() * kRecordSize));
}

QList<GradingStandardRecord> ReadAll(const QString& path)
{
    QFile file(path);
    Open(file, QIODevice::ReadOnly);
    return ReadAll(file);
}

void MakeDataFolderCurrentForStandards()
{
    MakeDataFolderCurrent(QCoreApplication::applicationDirPath());
}

}  // namespace

QList<GradingStandardRecord> BuiltInStandards()
{
    // Sieves with a value in some built-in standard: 26.5, 19.0, 13.2, 4.75,
    // 2.36, 0.600, 0.300, 0.150 and 0.075 mm.
    static const int kSieves[9] = {6, 7, 8, 10, 11, 13, 15, 16, 17};
    struct Row {
        const char* name;
        const char* ranges[9];
    };
    static const Row kRows[11] = {
        {"[1]粗粒度アスコン(20)", {"100", "95_100", "70_90", "35_55", "20_35", "11_23", "5_16", "4_12", "2_7"}},
        {"[2]密粒度アスコン(20)", {"100", "95_100", "75_90", "45_65", "35_50", "18_30", "10_21", "6_16", "4_8"}},
        {"[2]密粒度アスコン(13)", {"", "100", "95_100", "55_70", "35_50", "18_30", "10_21", "6_16", "4_8"}},
        {"[3]細粒度アスコン(13)", {"", "100", "95_100", "65_80", "50_65", "25_40", "12_27", "8_20", "4_10"}},
        {"[4]密粒度Ｇアスコン(13)", {"", "100", "95_100", "35_55", "30_45", "20_40", "15_30", "5_15", "4_10"}},
        {"[5]密粒度アスコン(20F)", {"100", "95_100", "75_95", "52_72", "40_60", "25_45", "16_33", "8_21", "6_11"}},
        {"[5]密粒度アスコン(13F)", {"", "100", "95_100", "52_72", "40_60", "25_45", "16_33", "8_21", "6_11"}},
        {"[6]細粒度Ｇアスコン(13F)", {"", "100", "95_100", "60_80", "45_65", "40_60", "20_45", "10_25", "8_13"}},
        {"[7]細粒度アスコン(13F)", {"", "100", "95_100", "75_90", "65_80", "40_65", "20_45", "15_30", "8_15"}},
        {"[8]密粒度Ｇアスコン(13F)", {"", "100", "95_100", "45_65", "30_45", "25_40", "20_40", "10_25", "8_12"}},
        {"[9]開粒度アスコン(13)", {"", "100", "95_100", "23_45", "15_30", "8_20", "4_15", "4_10", "2_7"}},
    };

    QList<GradingStandardRecord> out;
    TRyudoKikaku standard;
    standard.SetName(U("[0]標準"));
    // "-": listed without a standard; the others stay empty.
    for (int k : {3, 4, 5, 6, 7, 8, 10, 11, 13, 15, 16, 17})
        standard.SetRange(k, "-");
    out << standard.Data;
    for (const Row& row : kRows) {
        TRyudoKikaku s;
        s.SetName(U(row.name));
        for (int i = 0; i < 9; ++i)
            s.SetRange(kSieves[i], U(row.ranges[i]));
        out << s.Data;
    }
    return out;
}

TRyudoKikaku::TRyudoKikaku()
{
    std::memset(&Data, 0, sizeof Data);
}

void TRyudoKikaku::InitFile()
{
    MakeDataFolderCurrentForStandards();
    if (QFile::exists(FilePath()))
        return;
    // Written in one go, so an interrupted first run cannot leave half a file.
    WriteAll(kFileName, BuiltInStandards());
}

bool TRyudoKikaku::Load(const QString& name)
{
    InitFile();
    QFile file(FilePath());
    Open(file, QIODevice::ReadOnly);
    for (const GradingStandardRecord& rec : ReadAll(file)) {
        if (rec.Name.Str() == name) {
            Data = rec;
            return true;
        }
    }
    return false;
}

void TRyudoKikaku::Save()
{
    const QString path = FilePath();
    QList<GradingStandardRecord> records = ReadAll(path);
    const QByteArray name = Data.Name.Bytes();
    qsizetype slot = -1;
    for (qsizetype i = 0; i < records.size() && slot < 0; ++i)
        if (records[i].Name.Bytes() == name)
            slot = i;
    // Slot 0 is never reused.
    for (qsizetype i = 1; i < records.size() && slot < 0; ++i)
        if (IsBlank(records[i].Name))
            slot = i;
    if (slot < 0)
        records.append(Data);
    else
        records[slot] = Data;
    WriteAll(path, records);
}

void TRyudoKikaku::Delete()
{
    const QString path = FilePath();
    QList<GradingStandardRecord> records = ReadAll(path);
    const QByteArray name = Data.Name.Bytes();
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records[i].Name.Bytes() == name) {
            records[i].Name.Clear();
            WriteAll(path, records);
            return;
        }
    }
}

void TRyudoKikaku::ListNames(QStringList& list)
{
    list.clear();
    QFile file(FilePath());
    Open(file, QIODevice::ReadOnly);
    for (const GradingStandardRecord& rec : ReadAll(file))
        if (!IsBlank(rec.Name))
            list << rec.Name.Str();
}

}  // namespace uRyudoKikaku
