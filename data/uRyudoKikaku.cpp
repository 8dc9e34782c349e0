/*
 * Keeps the grading-standard file: the global working object, the built-in standards that seed a
 * new file, and the load, save, delete and list operations. Each operation reads every record into
 * memory, changes the list and writes it back whole. InitFile runs at the start of Load, so the
 * data folder is made current and a missing file is created before any read; Save, Delete and
 * ListNames rely on that having happened.
 */
#include "data/uRyudoKikaku.h"

#include <QCoreApplication>
#include <cstring>

#include "data/RecordFile.h"
#include "foundation/DataFolder.h"
#include "platform/Errors.h"

using namespace Qt::StringLiterals;

uRyudoKikaku::TRyudoKikaku* RyudoKikakuObj = nullptr;

namespace uRyudoKikaku {
namespace {

// Looked up at each use: the data folder may have been made current since.
RecordFile<GradingStandardRecord> StandardsFile()
{
    return RecordFile<GradingStandardRecord>(QString(), kFileName);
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
    // Each row holds nine range texts, one per entry of kSieves in the same order; an empty text
    // leaves that sieve empty, as for the 26.5 mm sieve of the (13) mixtures.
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

    // Slot 0 is [0]標準, followed by the eleven rows in table order, twelve records in all.
    QList<GradingStandardRecord> out;
    TRyudoKikaku standard;
    standard.SetName(u"[0]標準"_s);
    // "-": listed without a standard; the others stay empty.
    for (int k : {3, 4, 5, 6, 7, 8, 10, 11, 13, 15, 16, 17})
        standard.SetRange(k, "-");
    out << standard.Data;
    for (const Row& row : kRows) {
        TRyudoKikaku s;
        s.SetName(QString::fromUtf8(row.name));
        for (int i = 0; i < 9; ++i)
            s.SetRange(kSieves[i], QString::fromUtf8(row.ranges[i]));
        out << s.Data;
    }
    return out;
}

TRyudoKikaku::TRyudoKikaku()
{
    // Zeroing the whole record means every field not set later is written as zero bytes.
    std::memset(&Data, 0, sizeof Data);
}

void TRyudoKikaku::InitFile()
{
    MakeDataFolderCurrentForStandards();
    const RecordFile<GradingStandardRecord> file = StandardsFile();
    if (file.Exists())
        return;
    // Written in one go, so an interrupted first run cannot leave half a file.
    const QList<GradingStandardRecord> builtIn = BuiltInStandards();
    file.Write(std::vector<GradingStandardRecord>(builtIn.begin(), builtIn.end()));
}

bool TRyudoKikaku::Load(const QString& name)
{
    InitFile();
    // The first exact match wins; names are compared untrimmed.
    for (const GradingStandardRecord& rec : StandardsFile().Read()) {
        if (rec.Name.Str() == name) {
            Data = rec;
            return true;
        }
    }
    return false;
}

void TRyudoKikaku::Save()
{
    const RecordFile<GradingStandardRecord> file = StandardsFile();
    std::vector<GradingStandardRecord> records = file.Read();
    // An existing record of the same name is overwritten in place. Otherwise, with records named
    // A, blank, B, the new one goes into slot 1; with no blank slot after slot 0 the slot stays -1
    // and the record goes at the end.
    int slot = FindRecordByName(records, Data.Name.Bytes());
    // Slot 0 is never reused.
    for (size_t i = 1; i < records.size() && slot < 0; ++i)
        if (IsBlankName(records[i].Name.Bytes()))
            slot = int(i);
    PutInSlot(records, slot, Data);
    file.Write(records);
}

void TRyudoKikaku::Delete()
{
    const RecordFile<GradingStandardRecord> file = StandardsFile();
    std::vector<GradingStandardRecord> records = file.Read();
    const int slot = FindRecordByName(records, Data.Name.Bytes());
    if (slot < 0)
        return;
    // Only the name is blanked, which frees the slot for Save and drops it from ListNames.
    records[size_t(slot)].Name.Clear();
    file.Write(records);
}

void TRyudoKikaku::ListNames(QStringList& list)
{
    list = ListedNames(StandardsFile().Read());
}

}  // namespace uRyudoKikaku
