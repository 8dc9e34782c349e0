#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "data/Gozai.h"

// The Marshall stability test: per group of up to five specimens the volume,
// density and stability of each specimen, the means, and the asphalt volume,
// air voids, voids in mineral aggregate and saturation of the group. Every
// value is a text of the record; each result is written rounded and later
// steps read the written text back, so the window, the reports and the
// simulation all come to the same figures through these functions.

// Specimen diameter taken when the caliper method leaves it empty (cm).
inline constexpr const char* kDefaultSpecimenDiameter = "10.16";

// Computes one group in place from its specimens, its asphalt content and
// its theoretical maximum density; a = asphalt density A, b = load-gauge
// coefficient B. A division by zero or a value too large to round empties
// the results of the group that depend on it, so no stale figure stays; for
// a value too large it returns what could not be computed, of which
// specimen ("供試体 2 の値では、安定度が…"), and empty otherwise. The mean
// density, the mean stability and the mean flow are those of the specimens
// that give them: one taking part without a density its masses can give, a
// gauge reading or a flow (blank, or a text without a number such as "-")
// is left out of that mean.
QString ComputeMarshallGroup(MarshallGroup& g, double a, double b, bool caliper);
// What the means of a group leave out: for each specimen taking part
// without a density, a gauge reading or a flow, "供試体 3 の力計の読み" (or
// "の密度", "のフロー値", "の力計の読みとフロー値" …).
QStringList UnreadSpecimens(const MarshallGroup& g, bool caliper);
// The group as the user knows it: its asphalt content (groups 0 to 8) or
// its test ("標準試験" …).
QString MarshallGroupName(const MarshallGroup& g, int group);

// S/F of a group: mean stability / mean flow, empty when the flow is 0.
void ComputeStabilityFlowRatio(MarshallGroup& g);

// Retained stability: immersion / standard mean stability in %, "0.0";
// empty when the standard group has no stability.
QString RetainedStability(const MarshallGroup& standard, const MarshallGroup& immersion);

// The theoretical maximum density of the mixture at asphalt content x, from
// the mix proportions of the theoretical-maximum-density step (its fixed
// marks and F/A ratio as stored), the adopted densities and, for the modifier
// and the additive material, the laboratory mix; rounded to 3 decimals.
// Empty when no material has an adopted density (ΣK = 0).
std::optional<double> CalcRironMaxAt(const GozaiRecord& r, double x);

// Every shown group computed (groups 0 to 8 with the densities of the
// theoretical-maximum-density step, 9 to 12 with CalcRironMaxAt of their
// asphalt content), then both retained stabilities. A failure inside one
// group ends that group only; when a value was too large to compute with,
// an AppError naming the group and the specimen follows once all are done.
void CalculateMarshallGroups(GozaiRecord& r, double a, double b);

// S/F of every shown group.
void ComputeStabilityFlowRatios(GozaiRecord& r);

// Non-blank tested asphalt contents of the new-asphalt step; 1 when none.
int TestedContentCount(const GozaiRecord& r);

// What the asphalt and modifier records give the test's header: the asphalt
// density A and the mixture temperatures at mixing and at compaction.
struct MarshallMaterialHeader {
    QString AsphaltDensity;
    QString MixTemperature[2];
};
MarshallMaterialHeader MarshallHeaderFromMaterials(const GozaiRecord& r);

// The density A takes when it is left empty: the asphalt's density after
// mixing with recycled aggregate, else that of the new asphalt.
QString DefaultAsphaltDensity(const GozaiRecord& r);

// The plant's load-gauge coefficient B.
QString PlantGaugeCoefficient(const GozaiRecord& r);

// Show of the test: the header from the materials (a value they do not hold
// keeps what the record has) and the plant, the defaults of an empty
// compaction count and test temperature, and the tested asphalt contents
// into groups 0 to 8.
void PrepareMarshallHeader(GozaiRecord& r);
