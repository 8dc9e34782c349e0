#pragma once
#include <QString>

#include "data/Gozai.h"

// A readable mixture for window tests and pictures: a plant with five hot
// bins ("1番ビン" to "5番ビン"), standards with a grading standard that leaves
// some sieves blank and marks some "-", and a name and values in every
// material slot the summary sheet shows.
namespace MixtureSamples {

// Sieves of the sample grading standard: blank for 1 to 6 and 19, "-" for
// the sieves below, a range or a value for the rest.
inline constexpr int kDashSieves[] = {7, 10, 13, 15};
// With value1 off: 19.0, 13.2, 4.75, 2.36, 0.600, 0.300, 0.150, 0.075.
inline constexpr int kRangedSieveCount = 8;

void FillSampleMixture(GozaiRecord& r);

// An ordinary dense-graded (13) mixture of five aggregates with typical
// gradings: スクリーニングス and 細目砂 (fine slots 0 and 1), 6号 and 7号
// (coarse slots 3 and 4) and 石粉 (stone powder 1); no recycled aggregate.
// The plant, standards and used sieves are those of the sample mixture, the
// target grading is the centre of each range, the mixture is "密粒13".
void FillFiveAggregateMixture(GozaiRecord& r);
// The five-aggregate mixture with a recycled aggregate ("再生骨材13-0", 13-0
// of a typical grading) as a sixth material; every material passes 19.0
// whole. The mixture is "密粒13再生".
void FillSixMaterialMixture(GozaiRecord& r);
// What the Marshall step starts from: the gauge coefficient 0.1 and the
// three asphalt contents 4.5/5.0/5.5 with their maximum densities.
void FillMarshallStart(GozaiRecord& r);
// What the Marshall chart step starts from: three groups at 4.5/5.0/5.5 with
// their means (the middle group's stability as given) and the asphalt density.
void FillMarshallChartGroups(GozaiRecord& r, const QString& middleStability = QStringLiteral("8.90"));
// Sets a text field of the record at its byte offset (capacity N).
void SetText(GozaiRecord& r, int offset, int capacity, const QString& text);

}  // namespace MixtureSamples
