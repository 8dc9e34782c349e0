/*
 * Writes site-mix-test and laboratory-mix fields into a GozaiRecord, partly through its named
 * members and partly as texts at fixed byte offsets through SetText. FillThreeBinMixture clears
 * the record and builds a whole base mixture. FillBinsRoundingUpMixture starts from that base,
 * while FillSampleSiteMixTest, SetRecycledAlike and SetPassedSiteTest write over whatever the
 * record already holds. TakeLabColumns reads the stored hot-bin table through TGenbaHaigoSiken,
 * replaces its columns from the bin count on with those the laboratory mix gives, and stores it
 * back.
 */
#include "tests/support/SiteTableSamples.h"

#include <cstring>

#include "data/SaiSeikotuzai.h"
#include "design/GenbaHaigoSiken.h"
#include "foundation/Conv.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RecordOffsets.h"

using namespace Qt::StringLiterals;
using MixtureSamples::SetText;

namespace SiteTableSamples {

namespace {
// Ten hot-bin columns of 370 bytes each: a 32-byte name at +0 and a 12-byte ratio at +33.
constexpr int kHotBins = 40818;
constexpr int kHotBinSize = 370;
constexpr int kLabSetContent = 39592;
constexpr int kLabAsphalt = 39601;
constexpr int kLabRecycled = 40198;
// Fifteen weighing-order codes of four bytes each.
constexpr int kWeighingOrder = 48039;
constexpr int kBatchWeight = 33;
// Plant bin names lie 13 bytes apart.
constexpr int kPlantBins = 55;
}  // namespace

void SetHotBin(GozaiRecord& r, int i, const QString& name, const QString& ratio)
{
    SetText(r, kHotBins + kHotBinSize * i, 32, name);
    SetText(r, kHotBins + kHotBinSize * i + 33, 12, ratio);
}

void SetHotBins(GozaiRecord& r, std::initializer_list<std::pair<const char*, const char*>> columns)
{
    int i = 0;
    for (const auto& [name, ratio] : columns)
        SetHotBin(r, i++, QString::fromUtf8(name), QString::fromUtf8(ratio));
    // Columns after the given ones are emptied up to ten, so fewer columns than before leave none
    // of the old ones behind.
    for (; i < 10; ++i)
        SetHotBin(r, i, QString(), QString());
}

void SetLabAsphalt(GozaiRecord& r, const QString& set, const QString& outer, const QString& inner)
{
    SetText(r, kLabSetContent, 8, set);
    // Outer and inner texts lie at +33 and +46 past the asphalt name.
    SetText(r, kLabAsphalt + 33, 12, outer);
    SetText(r, kLabAsphalt + 46, 12, inner);
}

void SetOrder(GozaiRecord& r, int k, int32_t code)
{
    // memcpy puts the code's bytes in host order at any offset, with no alignment needed.
    std::memcpy(reinterpret_cast<char*>(&r) + kWeighingOrder + 4 * k, &code, 4);
}

void FillThreeBinMixture(GozaiRecord& r)
{
    // Clearing first leaves every field not written here empty.
    std::memset(&r, 0, sizeof r);
    SetText(r, 0, 32, u"第１プラント"_s);
    SetText(r, kBatchWeight, 8, u"1500"_s);
    for (int i = 0; i < 3; ++i)
        SetText(r, kPlantBins + 13 * i, 12, QString::number(i + 1) + u"番ビン"_s);
    SetText(r, FileOffsets::AsphaltName, 32, u"ストアス60/80"_s);
    SetText(r, FileOffsets::StonePowderName, 32, u"石灰石粉"_s);
    r.MixtureName.Set(u"密粒13"_s);
    // The four ratios sum to 100.0 (45.0 + 33.0 + 16.5 + 5.5).
    SetHotBins(r, {{"1番ビン", "45.0"}, {"2番ビン", "33.0"}, {"3番ビン", "16.5"}, {"石灰石粉", "5.5"}});
    r.LabMix.StonePowder[0].Outer.Set(u"5.5"_s);
    SetText(r, kLabAsphalt, 32, u"ストアス60/80"_s);
    SetLabAsphalt(r, u"5.5"_s, u"5.82"_s, u"5.50"_s);
    const int32_t order[15] = {1, 2, 3, 4, 5, 6, 7, 8, 3, 0, 1, 2, 1, 3, 2};
    for (int k = 0; k < 15; ++k)
        SetOrder(r, k, order[k]);
}

void FillBinsRoundingUpMixture(GozaiRecord& r)
{
    FillThreeBinMixture(r);
    // The setting is written outside the record, so it stays for whatever reads it later in the
    // test.
    WriteRegString(u"value2"_s, u"2"_s);
    // These ratios also sum to 100.0 (38.01 + 14.03 + 44.96 + 3.0).
    SetHotBins(r, {{"1番ビン", "38.01"}, {"2番ビン", "14.03"}, {"3番ビン", "44.96"}, {"石灰石粉", "3.0"}});
    r.LabMix.StonePowder[0].Outer.Set(u"3.0"_s);
    SetLabAsphalt(r, u"6.6"_s, u"7.07"_s, u"6.60"_s);
}

void FillSampleSiteMixTest(GozaiRecord& r)
{
    // The record is not cleared; fields this call leaves alone keep what was there.
    SetText(r, kBatchWeight, 8, u"1000"_s);
    // The eight ratios sum to 100.0, with 28.0 for the recycled aggregate.
    SetHotBins(r, {{"1番ビン", "20.0"},
                   {"2番ビン", "18.0"},
                   {"3番ビン", "15.0"},
                   {"4番ビン", "10.0"},
                   {"5番ビン", "4.0"},
                   {"再生骨材13-0", "28.0"},
                   {"石灰石粉", "3.0"},
                   {"回収ダスト", "2.0"}});
    SetText(r, kLabAsphalt, 32, u"ストアス60/80"_s);
    SetLabAsphalt(r, u"5.3"_s, u"3.98"_s, u"3.83"_s);
    // Recycled aggregate 1 with 5.12 % of old asphalt.
    SetText(r, 9074 + 183, 8, u"5.12"_s);
    SetText(r, kLabRecycled, 32, u"再生骨材13-0"_s);
    // Its 28.0 matches the recycled hot-bin column above.
    SetText(r, kLabRecycled + 33, 12, u"28.0"_s);
    SetText(r, kLabRecycled + 46, 12, u"1.51"_s);
    // The stone powders as the test holds them, so the test follows the
    // laboratory mix.
    r.LabMix.StonePowder[0].Outer.Set(u"3.0"_s);
    r.LabMix.StonePowder[1].Outer.Set(u"2.0"_s);
    const int32_t order[15] = {1, 2, 3, 4, 5, 6, 7, 8, 3, 0, 1, 2, 1, 3, 2};
    for (int k = 0; k < 15; ++k)
        SetOrder(r, k, order[k]);
}

void SetRecycledAlike(GozaiRecord& r)
{
    r.RecycledMaster[0].PrintName.Set(u"再生13-0"_s);
    // The name is set before the copy so both slots carry it.
    r.RecycledMaster[1] = r.RecycledMaster[0];
    r.RecycledTest[1] = r.RecycledTest[0];
    // Only slot 1's old-asphalt content differs from slot 0's.
    r.RecycledTest[1].Value.Property[kOldAsphaltContent].Set(u"4.00"_s);
    r.LabMix.Recycled[1] = r.LabMix.Recycled[0];
    // 18.0 + 10.0 gives the 28.0 one column held before.
    r.LabMix.Recycled[0].Outer.Set(u"18.0"_s);
    r.LabMix.Recycled[0].OldAsphaltOuter.Set(u"0.97"_s);
    r.LabMix.Recycled[1].Outer.Set(u"10.0"_s);
    r.LabMix.Recycled[1].OldAsphaltOuter.Set(u"0.54"_s);
    // Cleared so the two recycled slots stand as separate columns, as the table below lists them.
    r.RecycledAsOneBin = 0;
    SetHotBins(r, {{"1番ビン", "20.0"},
                   {"2番ビン", "18.0"},
                   {"3番ビン", "15.0"},
                   {"4番ビン", "10.0"},
                   {"5番ビン", "4.0"},
                   {"再生骨材13-0", "18.0"},
                   {"再生骨材13-0", "10.0"},
                   {"石灰石粉", "3.0"},
                   {"回収ダスト", "2.0"}});
}

void TakeLabColumns(GozaiRecord& r)
{
    HotBinTable t = TGenbaHaigoSiken::ShowTable(r);
    const MaterialColumns lab = TGenbaHaigoSiken::BuildMaterialColumns(r);
    // Columns before binCount keep what the stored table has; only those from binCount on are
    // taken from the laboratory mix.
    for (int c = lab.binCount; c < lab.columns.size(); ++c)
        t.columns[c] = lab.columns[c];
    TGenbaHaigoSiken::StoreTable(r, t);
}

void SetPassedSiteTest(GozaiRecord& r)
{
    SiteMixTestBlockRecord& block = r.SiteMixTestBlock;
    block.HotBin[0].Name.Set(u"1番ビン"_s);
    block.HotBin[0].Ratio.Set(u"100.0"_s);
    block.BlendedGrading[0].Set(u"100.0"_s);
    block.TargetGrading[0].Set(u"100.0"_s);
    // Runs last, so the test's block is in place before the table is read and stored.
    TakeLabColumns(r);
}

}  // namespace SiteTableSamples
