#pragma once
#include <QList>
#include <QString>

#include "data/Gozai.h"

// Small mixtures for the theoretical maximum density: a binder, aggregates
// with their ratios in the blending and density-correction tables, adopted
// densities and asphalt contents, each set by name.
namespace RironMaxSamples {

struct Aggregate {
    const char* name;
    const char* ratio;
    const char* density = "";  // adopted density, empty for none
};

inline constexpr const char* kBinder = "ストアス60/80";

// One-decimal shares (no recycled aggregate), two-decimal modifier rates,
// blending ratios with one decimal.
void UseDecimalSettings();
// An empty record with the binder (density 1.030) and the aggregates in
// table order, ratios plain (no density correction).
void Build(GozaiRecord& r, const QList<Aggregate>& aggregates);
// Marks a material slot: stone powder s (0, 1), pigment, recycled slot j (0, 1)
// with its old asphalt content, modifier, recycling additive.
void SetStonePowder(GozaiRecord& r, int s, const QString& name);
void SetPigment(GozaiRecord& r, const QString& name);
void SetRecycled(GozaiRecord& r, int j, const QString& name, const QString& oldAsphalt);
void SetModifier(GozaiRecord& r, const QString& name);
void SetAdditive(GozaiRecord& r, const QString& name);
// The asphalt contents of the new-asphalt step (inner; outer as computed),
// old asphalt and additive amounts.
void SetContents(GozaiRecord& r, const QList<double>& contents, const QString& oldAsphalt = {},
                 const QString& additive = {});
// Adds an adopted density row.
void AddDensity(GozaiRecord& r, const QString& name, const QString& density);

}  // namespace RironMaxSamples
