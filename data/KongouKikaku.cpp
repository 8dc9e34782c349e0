/*
 * Keeps mixture standards as fixed-size records in one file. Each operation reads the whole file
 * and, when it changes something, writes it back whole. Records are found by their CP932-encoded
 * name; a blank name marks a free slot, which Delete creates and Save reuses. The global
 * KongouKikaku pointer is the shared working object and starts out null here.
 */
#include "data/KongouKikaku.h"

#include <cstring>

#include "data/RecordFile.h"
#include "platform/Cp932.h"

TKongouKikaku* KongouKikaku = nullptr;

namespace {

using File = RecordFile<MixStandardRecord>;

File KikakuFile()
{
    // Each call builds a fresh handle, so nothing about the file is cached between operations.
    return File(QString(), TKongouKikaku::kFileName);
}

}  // namespace

TKongouKikaku::TKongouKikaku()
{
    // Every byte is zeroed, so fields never set are written as zeros.
    std::memset(&Data, 0, sizeof Data);
}

std::vector<MixStandardRecord> TKongouKikaku::BuiltInStandards()
{
    // Name, then fine 表乾密度, fine 安定性損失, coarse 表乾密度, coarse 吸水率,
    // coarse 安定性損失, coarse ロス減量, 空隙率, 飽和度, 安定度, フロー値;
    // an empty text here means "-" like every field not listed.
    struct Row {
        const char* name;
        const char* v[10];
    };
    static const Row rows[] = {
        {"[0]標準", {"", "", "", "", "", "", "", "", "", ""}},
        {"[1]粗粒度アスコン(20)", {"2.50_", "_12", "2.50_", "_3.0", "_12", "_30", "3_7", "65_85", "4.90_", "20_40"}},
        {"[2]密粒度アスコン(20)", {"2.50_", "_10", "2.60_", "_2.5", "_12", "_30", "3_6", "70_85", "7.35_", "20_40"}},
        {"[2]密粒度アスコン(13)", {"2.50_", "_10", "2.60_", "_2.5", "_12", "_30", "3_6", "70_85", "7.35_", "20_40"}},
        {"[3]細粒度アスコン(13)", {"2.55_", "_10", "2.55_", "_2.5", "_12", "_30", "3_6", "70_85", "4.90_", "20_40"}},
        {"[4]密粒度Ｇアスコン(13)", {"2.50_", "_10", "2.60_", "_2.5", "_12", "_30", "3_7", "65_85", "4.90_", "20_40"}},
        {"[5]密粒度アスコン(20F)", {"2.50_", "_10", "2.60_", "_2.5", "_12", "_30", "3_5", "75_85", "4.90_", "20_40"}},
        {"[5]密粒度アスコン(13F)", {"2.50_", "_10", "2.60_", "_2.5", "_12", "_30", "3_5", "75_85", "4.90_", "20_40"}},
        {"[6]細粒度Ｇアスコン(13F)", {"2.55_", "_10", "2.55_", "_2.5", "_12", "_30", "3_5", "75_85", "4.90_", "20_40"}},
        {"[7]細粒度アスコン(13F)", {"2.55_", "_10", "2.55_", "_2.5", "_12", "_30", "2_5", "75_90", "3.43_", "20_80"}},
        {"[8]密粒度Ｇアスコン(13F)", {"2.50_", "_10", "2.60_", "_2.5", "_12", "_30", "3_5", "75_85", "4.90_", "20_40"}},
        {"[9]開粒度アスコン(13)", {"", "", "", "", "", "", "", "", "3.43_", "20_40"}},
    };
    std::vector<MixStandardRecord> out;
    for (const Row& row : rows) {
        MixStandardRecord r;
        // Zeroing first makes the bytes no field sets the same in every new file.
        std::memset(&r, 0, sizeof r);
        r.Name.Set(QString::fromUtf8(row.name));
        for (auto& s : r.Fine)
            s.Set("-");
        for (auto& s : r.Coarse)
            s.Set("-");
        for (auto& s : r.Marshall)
            s.Set("-");
        // Maps the ten texts of a row, in the order listed above, onto their fields; for example
        // row [1]'s v[6] "3_7" goes to Marshall[1].
        ShortString<16>* listed[10] = {&r.Fine[1],   &r.Fine[4],     &r.Coarse[1],   &r.Coarse[3],   &r.Coarse[4],
                                       &r.Coarse[5], &r.Marshall[1], &r.Marshall[2], &r.Marshall[3], &r.Marshall[4]};
        for (int k = 0; k < 10; ++k) {
            // An empty text leaves the field at "-", so the row [0]標準 keeps "-" everywhere.
            if (*row.v[k])
                listed[k]->Set(QString::fromUtf8(row.v[k]));
        }
        out.push_back(r);
    }
    return out;
}

void TKongouKikaku::InitFile()
{
    const File file = KikakuFile();
    // An existing file is never overwritten, so edited standards stay.
    if (!file.Exists())
        file.Write(BuiltInStandards());
}

bool TKongouKikaku::Load(const QString& name)
{
    const Cp932::Encoded key = Cp932::Encode(name);
    const std::vector<MixStandardRecord> records = KikakuFile().Read();
    // A name that CP932 cannot encode can match no record, and Data keeps its contents.
    if (!key.ok)
        return false;
    const int i = FindRecordByName(records, key.bytes);
    if (i < 0)
        return false;
    // Only the first match is taken.
    Data = records[size_t(i)];
    return true;
}

bool TKongouKikaku::Save()
{
    if (IsBlankName(Data.Name.Bytes()))
        return false;
    const File file = KikakuFile();
    std::vector<MixStandardRecord> records = file.Read();
    int slot = FindRecordByName(records, Data.Name.Bytes());
    if (slot < 0) {
        // Searched from the end down to slot 1, so slot 0 is never reused: with slots 2 and 4
        // blank among five records, slot 4 is taken. With none free, slot stays -1 when passed to
        // PutInSlot.
        for (int i = int(records.size()) - 1; i >= 1; --i) {
            if (IsBlankName(records[size_t(i)].Name.Bytes())) {
                slot = i;
                break;
            }
        }
    }
    PutInSlot(records, slot, Data);
    file.Write(records);
    return true;
}

bool TKongouKikaku::Delete()
{
    const File file = KikakuFile();
    std::vector<MixStandardRecord> records = file.Read();
    const int slot = FindRecordByName(records, Data.Name.Bytes());
    if (slot < 0)
        return false;
    // Only the name is cleared, which frees the slot for the next new name that Save writes.
    records[size_t(slot)].Name.Clear();
    file.Write(records);
    return true;
}

QStringList TKongouKikaku::ListNames() const
{
    return ListedNames(KikakuFile().Read());
}
