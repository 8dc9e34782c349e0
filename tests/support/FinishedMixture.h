#pragma once
#include <QString>
#include <array>

#include "data/Gozai.h"

// The sample mixture (MixtureSamples) with the results a finished mix design
// holds, as the export to the quality-control master reads them: the
// summary's site table and hot-bin gradings, the Marshall results of the
// set-content groups and the site mix test's blended and target gradings.
namespace FinishedMixture {

// Hot-bin table rows over the eight used sieves 19.0, 13.2, 4.75, 2.36,
// 0.600, 0.300, 0.150, 0.075.
struct BinRow {
    const char* name;
    std::array<const char*, 8> passing;
};
extern const BinRow kBinRows[7];

// The site mix test's blended and recomputed target grading at position k.
QString Blend(int k);
QString Target(int k);

void Fill(GozaiRecord& r);

// The blend's columns take their aggregates' gradings as the blending step
// lays them out, as in a design the program made.
void BlendHoldsItsGradings(GozaiRecord& r);

}  // namespace FinishedMixture
