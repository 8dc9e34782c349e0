#pragma once
#include <QString>
#include <initializer_list>
#include <utility>

#include "data/Gozai.h"

// Fixtures of the site mix tables: what the site mix test and the laboratory
// mix leave in the record, written at the file's offsets.
namespace SiteTableSamples {

// Hot-bin column i (0 to 9) of the site mix test: its name and ratio.
void SetHotBin(GozaiRecord& r, int i, const QString& name, const QString& ratio);
// The site mix test's columns in order, the rest emptied.
void SetHotBins(GozaiRecord& r, std::initializer_list<std::pair<const char*, const char*>> columns);
// The laboratory mix: set asphalt content and the new asphalt's outer and
// inner percentages.
void SetLabAsphalt(GozaiRecord& r, const QString& set, const QString& outer, const QString& inner);
// Weighing-order code of site-table row k.
void SetOrder(GozaiRecord& r, int k, int32_t code);

// A plain mixture at a plant with three hot bins and a batch of 1500 kg:
// bins 45.0, 33.0 and 16.5 %, the stone powder "石灰石粉" 5.5 %, the new
// asphalt at 5.82 % outer and 5.50 % inner (set content 5.5), the order of a
// new record.
void FillThreeBinMixture(GozaiRecord& r);

// FillThreeBinMixture at bins of 38.01, 14.03 and 44.96 %, stone powder
// 3.0 % and asphalt 6.6 % (7.07 % outer, 6.60 % inner), with the A column in
// two decimals (setting value2 "2"): its site mix table weighs 532.50,
// 196.50 and 630.00 kg in the bins, 42.00 kg of stone powder and 99.00 kg of
// asphalt for the batch of 1500 kg. Rounded to whole kilograms one by one,
// the bins weigh a kilogram more (533, 197, 630).
void FillBinsRoundingUpMixture(GozaiRecord& r);

// The sample mixture's site mix test and laboratory mix (five bins, the
// recycled aggregate "再生骨材13-0" with its old asphalt, stone powder 1) and
// a batch of 1000 kg.
void FillSampleSiteMixTest(GozaiRecord& r);

// The sample's recycled aggregate in both slots, one name for two columns of
// the site mix test at 18.0 and 10.0 % (old asphalt outside 0.97 and 0.54 %),
// the second with an old-asphalt content of its own (4.00 %).
void SetRecycledAlike(GozaiRecord& r);

// The stored test's recycled, stone-powder and pigment columns as the
// laboratory mix gives them now, as the test's show takes them.
void TakeLabColumns(GozaiRecord& r);
// A site mix test that passed: a bin, and the blended and target grading
// 100.0 at the coarsest sieve, as a computation of the test leaves them, with
// the laboratory mix's columns.
void SetPassedSiteTest(GozaiRecord& r);

}  // namespace SiteTableSamples
