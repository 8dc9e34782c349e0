#pragma once
#include <QtGlobal>
#include <cstddef>
#include <cstdint>

#include "data/Gozai.h"

// Tests reach the mixture record through the byte offsets of its file, apart
// from the struct's field names, so a field declared in the wrong place shows
// as a failing test instead of passing with the code that reads it.
template <int N>
ShortString<N>& RecordText(GozaiRecord& r, int offset)
{
    Q_ASSERT(offset >= 0 && size_t(offset) + N + 1 <= sizeof(GozaiRecord));
    return *reinterpret_cast<ShortString<N>*>(reinterpret_cast<uint8_t*>(&r) + offset);
}
template <int N>
const ShortString<N>& RecordText(const GozaiRecord& r, int offset)
{
    Q_ASSERT(offset >= 0 && size_t(offset) + N + 1 <= sizeof(GozaiRecord));
    return *reinterpret_cast<const ShortString<N>*>(reinterpret_cast<const uint8_t*>(&r) + offset);
}

// Offsets of the ".Goz" file.
namespace FileOffsets {
inline constexpr int PlantName = 0;
inline constexpr int MixStandardName = 215;
inline constexpr int GradingStandardName = 673;
// Range text of sieve j (1 to 19) of the grading standard: + 17 (j - 1).
inline constexpr int GradingStandardRanges = 706;
inline constexpr int AsphaltTestDate = 1029;
inline constexpr int AsphaltNewValues = 1041;
inline constexpr int AsphaltMixedValues = 1296;
// Design penetration after mixing ("設針入" of the row "混合後性状").
inline constexpr int AsphaltDesignPenetration = 1517;
inline constexpr int AsphaltName = 1551;
inline constexpr int AsphaltStandards = 1683;
inline constexpr int ModifierName = 2069;
inline constexpr int RecyclingAdditiveName = 2417;
inline constexpr int StonePowderName = 3272;  // + 439 i
inline constexpr int PigmentName = 4418;
inline constexpr int AdditiveMaterialName = 4903;
inline constexpr int NewAggregateName = 6694;     // + 340 k
inline constexpr int RecycledName = 9512;         // + 340 k
inline constexpr int AggregateTableRows = 17028;  // 9 rows of 21 x s32, name first
inline constexpr int AggregateTableRowSize = 21 * 33;
inline constexpr int AsphaltContents = 23673;  // 9 x s8, + 9 i
inline constexpr int DensityRowNames = 24928;  // 11 x s32, + 33 i
inline constexpr int CompactionBlows = 27971;  // s16
inline constexpr int VolumeMethod = 28056;     // one byte: 1 = caliper method
inline constexpr int MarshallGroups = 28057;   // 14 groups of GroupSize bytes
inline constexpr int GroupSize = 495;
inline constexpr int SpecimenSize = 81;  // five specimens at the start of a group
// Within a specimen.
inline constexpr int SpecimenThickness = 0;
inline constexpr int SpecimenMassInAir = 9;
inline constexpr int SpecimenSsdMass = 27;
inline constexpr int SpecimenVolume = 36;
// Within a group.
inline constexpr int GroupMeanDensity = 414;
inline constexpr int GroupMaxDensity = 423;
inline constexpr int GroupAirVoids = 441;
inline constexpr int GroupStability = 468;
inline constexpr int GroupFlow = 477;
inline constexpr int DesignAsphaltContent = 36620;  // s8
// The laboratory mix: rows of a name (s32) and s12 texts at + 33, + 46, ...
inline constexpr int LabMixSetContent = 39592;  // s8
inline constexpr int LabMixAsphalt = 39601;
inline constexpr int LabMixStonePowder = 39660;   // + 59 i
inline constexpr int LabMixNewAggregate = 39778;  // + 60 k: fixed flag, then a row
inline constexpr int LabMixRecycled = 40198;      // + 85 j: outer, old outer, inner, old inner
inline constexpr int LabMixRecyclingAdditive = 40368;
inline constexpr int LabMixPigment = 40427;
inline constexpr int LabMixModifier = 40486;
inline constexpr int LabMixAdditiveMaterial = 40545;
inline constexpr int LabMixTotals = 40604;  // 4 x s12, + 13 i
inline constexpr int HotBinNames = 40818;   // 10 bins of 370 bytes, name first
inline constexpr int HotBinSize = 370;
// Site mix test: blended grading of the hot-bin mix and the recomputed
// target grading, 18 s8 texts each.
inline constexpr int HotBinBlendGrading = 44518;
inline constexpr int HotBinTargetGrading = 44680;
inline constexpr int SiteTableNames = 44875;       // first site table: 15 rows of 98 bytes, name first
inline constexpr int TrialMixPenetration = 48602;  // s8
// Recycling-additive dose texts (s8 each) and the penetration standard (s9).
inline constexpr int TenkaRyo = 49550;       // 3 entries, + 9 i
inline constexpr int TenkaSinnyudo = 49577;  // 3 entries, + 9 i
inline constexpr int SekkeiSinnyudo = 49604;
inline constexpr int DesignPenetration = 49604;  // s8
inline constexpr int SaiyoTenkaRyo = 49613;
inline constexpr int RecyclingAdditiveDose = 49613;  // s8
inline constexpr int SinnyudoKikaku = 50021;
}  // namespace FileOffsets
