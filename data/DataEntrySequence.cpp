#include "data/DataEntrySequence.h"

#include <cstring>
#include <functional>

#include "data/Sokatuhyo.h"
#include "data/PlantRecord.h"
#include "foundation/FormatNumber.h"
#include "foundation/Trim.h"

using namespace SokatuhyoOffsets;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// The Marshall block: thirteen groups of 495 bytes, each with its
// results from group offset 405 on (asphalt content first).
constexpr int kMarshallGroups = 28057;
constexpr int kMarshallGroupSize = 495;
constexpr int kGroupResults = 405;
constexpr int kStandardGroup = 9;
constexpr int kPlantStandardGroup = 11;
constexpr int kCompactionCount = 27971;
constexpr int kLabRetainedStability = 34987;
constexpr int kPlantRetainedStability = 34996;
constexpr int kChartStandards = 36630;
constexpr int kChartPoints = 36837;
constexpr int kChartPointSize = 153;
constexpr int kChartPointSF = 144;
constexpr int kSetAsphaltContent = 39592;
constexpr int kHotBinRecords = 40818;
constexpr int kHotBinRecordSize = 370;
constexpr int kHotBinPassings = 46;
constexpr int kPlantBlend = 44518;
constexpr int kExtractedAsphalt = 48099;
constexpr int kExtractionLabels = 48108;
constexpr int kExtractionPassings = 48355;
constexpr int kFinalSiteTable = 46457;
constexpr int kSiteRowSize = 98;
constexpr int kSiteRows = 15;
constexpr int kTenkaInputs = 49550;  // nine s8 texts

QString T8(const GozaiRecord& r, int offset) { return RecordText<8>(r, offset).Str(); }
QString T12(const GozaiRecord& r, int offset) { return RecordText<12>(r, offset).Str(); }
QString T32(const GozaiRecord& r, int offset) { return RecordText<32>(r, offset).Str(); }

int GroupOffset(int group) { return kMarshallGroups + kMarshallGroupSize * group; }
QString GroupResult(const GozaiRecord& r, int group, int k) { return T8(r, GroupOffset(group) + kGroupResults + 9 * k); }

void SetCell(TextGrid& g, int col, int row, const QString& text)
{
    if (col < g.ColCount() && row < g.RowCount())
        g.SetCells(col, row, text);
}

}  // namespace

bool UsesRecyclingAdditiveDose(const GozaiRecord& r)
{
    return UsesRecycledAggregate(r) && !RecordText<32>(r, RecyclingAdditiveName).IsEmpty();
}

int CountTestedAsphaltContents(const GozaiRecord& r)
{
    int n = 0;
    for (int j = 0; j < 9; ++j)
        if (!TrimBlanks(GroupResult(r, j, 0)).isEmpty())
            ++n;
    return n;
}

int StepAfterNext(int step, const GozaiRecord& r)
{
    switch (step) {
    case 3:
        return UsesRecyclingAdditiveDose(r) ? 4 : 5;
    case 8:
        return CountTestedAsphaltContents(r) > 2 ? 9 : 10;
    case 13:
        return UsesRecycledAggregate(r) ? 14 : 15;
    case 16:
        return kLastStep + 1;
    default:
        return step + 1;
    }
}

int StepAfterBack(int step, const GozaiRecord& r)
{
    switch (step) {
    case 5:
        return UsesRecyclingAdditiveDose(r) ? 4 : 3;
    case 10:
        return CountTestedAsphaltContents(r) > 2 ? 9 : 8;
    case 15:
        return UsesRecycledAggregate(r) ? 14 : 13;
    default:
        return step - 1;
    }
}

void ClearRecyclingAdditiveInputs(GozaiRecord& r)
{
    for (int i = 0; i < 9; ++i)
        RecordText<8>(r, kTenkaInputs + 9 * i).Clear();
}

void CopyBlendedGrading(const GozaiRecord& r, TextGrid& grid10)
{
    for (int j = 0; j < 19 && j + 1 < grid10.ColCount(); ++j)
        SetCell(grid10, j + 1, 2, r.GoseiRyudo[j].Str());
}

void CopyCompactionCount(GozaiRecord& r)
{
    r.SummaryCompactionCount.Set(RecordText<16>(r, kCompactionCount).Str());
}

void CopyChartStandards(const GozaiRecord& r, TextGrid& grid12)
{
    for (int col : {1, 3, 4, 6})
        SetCell(grid12, col, 1, S("-"));
    const int cols[6] = {2, 5, 7, 8, 9, 10};
    for (int k = 0; k < 6; ++k)
        SetCell(grid12, cols[k], 1, T8(r, kChartStandards + 9 * k));
}

void CopyLabMixResults(const GozaiRecord& r, TextGrid& grid9)
{
    int c = 0;
    auto put = [&](const QString& text) {
        SetCell(grid9, c + 1, 2, text);
        ++c;
    };
    auto present = [&](int nameOffset) { return !RecordText<32>(r, nameOffset).IsEmpty(); };
    const bool recycled = UsesRecycledAggregate(r);
    if (recycled)
        put(T8(r, kSetAsphaltContent));
    if (present(39601))
        put(T12(r, 39647));
    if (recycled)
        put(FormatFloat(S("0.00"), StrToFloatDef0(T12(r, 40270)) + StrToFloatDef0(T12(r, 40355))));
    if (present(40486))
        put(T12(r, 40532));
    if (present(40368))
        put(T12(r, 40414));
    for (int i = 0; i < 7; ++i) {
        const QString name = T32(r, 39779 + 60 * i);
        if (name.isEmpty())
            continue;
        const int from = c;
        for (int k = from + 1; k <= from + 7 && k < grid9.ColCount(); ++k)
            if (grid9.Cells(k, 0) == name)
                put(T12(r, 39825 + 60 * i));
    }
    for (int i = 0; i < 2; ++i)
        if (present(40198 + 85 * i))
            put(T12(r, 40257 + 85 * i));
    for (int i = 0; i < 2; ++i)
        if (present(39660 + 59 * i))
            put(T12(r, 39706 + 59 * i));
    if (present(40427))
        put(T12(r, 40473));
    if (present(40545))
        put(T12(r, 40591));
}

QList<int> GroupsAtSetAsphaltContent(const GozaiRecord& r)
{
    QList<int> groups;
    const double set = StrToFloatDef0(T8(r, kSetAsphaltContent));
    for (int j = 0; j < 9; ++j) {
        const QString content = GroupResult(r, j, 0);
        if (!content.isEmpty() && StrToFloatDef0(content) == set)
            groups.append(j);
    }
    return groups;
}

void CopyMarshallGroupToStandard(GozaiRecord& r, int group)
{
    if (group < 0 || group >= 9)
        return;
    auto* bytes = reinterpret_cast<uint8_t*>(&r);
    std::memmove(bytes + GroupOffset(kStandardGroup), bytes + GroupOffset(group), kMarshallGroupSize);
}

void SetStandardAsphaltContents(GozaiRecord& r)
{
    const QString set = T8(r, kSetAsphaltContent);
    for (int g = 9; g <= 12; ++g)
        RecordText<8>(r, GroupOffset(g) + kGroupResults).Set(set);
}

void CopyLabMarshallResults(const GozaiRecord& r, TextGrid& grid12)
{
    for (int k = 0; k < 9; ++k)
        SetCell(grid12, k + 1, 2, GroupResult(r, kStandardGroup, k));
    SetCell(grid12, 11, 2, T8(r, kLabRetainedStability));
    SetCell(grid12, 11, 3, T8(r, kPlantRetainedStability));
    const QString content = GroupResult(r, kStandardGroup, 0);
    for (int j = 0; j < 9; ++j) {
        const int point = kChartPoints + kChartPointSize * j;
        if (T8(r, point) == content)
            SetCell(grid12, 10, 2, T8(r, point + kChartPointSF));
    }
}

void CopyPlantGrading(const GozaiRecord& r, TextGrid& grid10)
{
    for (int j = 0; j < 18; ++j) {
        const QString text = T8(r, kPlantBlend + 9 * j);
        if (text.isEmpty())
            break;
        const bool leading100 = j < 17 && StrToFloatDef0(text) == 100
                                && StrToFloatDef0(T8(r, kPlantBlend + 9 * (j + 1))) == 100;
        SetCell(grid10, j + 1, 3, leading100 ? S("-") : text);
    }
}

void CopyHotBinGradings(const GozaiRecord& r, TextGrid& grid11)
{
    grid11.SetRowCount(11);
    int row = 1;
    for (int i = 0; i < 10; ++i) {
        const int bin = kHotBinRecords + kHotBinRecordSize * i;
        const QString name = T32(r, bin);
        if (name.isEmpty())
            continue;
        SetCell(grid11, 0, row, name);
        for (int k = 0; k < 18 && k + 1 < grid11.ColCount(); ++k)
            SetCell(grid11, k + 1, row, T8(r, bin + kHotBinPassings + 9 * k));
        ++row;
    }
    grid11.SetRowCount(row);
}

void CopyExtraction(const GozaiRecord& r, TextGrid& grid15)
{
    SetCell(grid15, 1, 1, T8(r, kExtractedAsphalt));
    for (int j = 0; j < 19; ++j)
        if (!T12(r, kExtractionLabels + 13 * j).isEmpty())
            SetCell(grid15, j + 2, 1, T12(r, kExtractionPassings + 13 * j));
}

void CopyPlantMarshallResults(const GozaiRecord& r, TextGrid& grid12)
{
    for (int k = 0; k < 10; ++k)
        SetCell(grid12, k + 1, 3, GroupResult(r, kPlantStandardGroup, k));
    SetCell(grid12, 11, 3, T8(r, kPlantRetainedStability));
    SetCell(grid12, 11, 2, T8(r, kLabRetainedStability));
}

int CopySiteTable(const GozaiRecord& r, TextGrid& grid13)
{
    constexpr int kColumns = 15;
    grid13.SetColCount(kColumns);
    int col = 1;
    auto rowName = [&](int k) { return T32(r, kFinalSiteTable + kSiteRowSize * k); };
    auto value = [&](int k, int v) { return T12(r, kFinalSiteTable + kSiteRowSize * k + 33 + 13 * v); };
    // One column per table row: a heading and the five values, of which the
    // binder columns leave out the first (and the asphalt the second
    // without recycled aggregate).
    auto fill = [&](int k, const QString& heading, int skipFirst, bool keepSecond) {
        if (col >= kColumns)
            return;
        SetCell(grid13, col, 0, heading);
        for (int v = 0; v < 5; ++v) {
            const bool skip = v < skipFirst || (v == 1 && !keepSecond);
            SetCell(grid13, col, v + 1, skip ? QString() : value(k, v));
        }
        ++col;
    };
    auto eachNamed = [&](const QString& name, const std::function<void(int)>& f) {
        const QString wanted = TrimBlanks(name);
        if (wanted.isEmpty())
            return;
        for (int k = 0; k < kSiteRows; ++k)
            if (TrimBlanks(rowName(k)) == wanted)
                f(k);
    };
    const bool recycled = UsesRecycledAggregate(r);
    eachNamed(T32(r, AsphaltName), [&](int k) { fill(k, S("新アスファルト"), 1, recycled); });
    eachNamed(T32(r, ModifierName), [&](int k) { fill(k, S("改質剤"), 1, true); });
    eachNamed(T32(r, RecyclingAdditiveName), [&](int k) { fill(k, S("再生用添加剤"), 1, true); });
    for (int bin = 0; bin < 6; ++bin)
        eachNamed(PlantBinName(r, bin), [&](int k) { fill(k, rowName(k), 0, true); });
    const bool both = !RecordText<32>(r, RecycledName).IsEmpty() && !RecordText<32>(r, RecycledName + 340).IsEmpty();
    if (both && r.RecycledAsOneBin)
        eachNamed(S("再生骨材"), [&](int k) { fill(k, rowName(k), 0, true); });
    else
        for (int s = 0; s < 2; ++s)
            eachNamed(T32(r, RecycledName + 340 * s), [&](int k) { fill(k, rowName(k), 0, true); });
    for (int s = 0; s < 2; ++s)
        eachNamed(T32(r, StonePowderName + 439 * s), [&](int k) { fill(k, rowName(k), 0, true); });
    eachNamed(T32(r, PigmentName), [&](int k) { fill(k, rowName(k), 0, true); });
    eachNamed(T32(r, AdditiveMaterialName), [&](int k) { fill(k, rowName(k), 0, true); });
    grid13.SetColCount(col);
    return col - 1;
}
