#pragma once
#include <QString>
#include <QStringList>

#include "data/Gozai.h"

// Simulated Marshall specimens: for every group the settings mark, target
// means are drawn (air voids and with them the mean density, stability,
// flow) and specimen values around them, so that the Marshall computation
// of the test window reproduces plausible results. Every value is written
// as the text the window shows and read back from it, so it carries the
// rounding of its text.

// Attempts of the stability and flow draws before a group's target is given
// up (a stability range holding no multiple of 0.01 can never be met).
inline constexpr int kSimAttemptLimit = 20000;

// The band the specimen densities scatter in around the mean density
// (setting "Mrs_Jitumitubaratuki", "-0.010_0.010" when empty).
QString DensityScatterBand();

// Row labels of the thirteen Marshall groups in the simulation windows.
QString SimGroupLabel(int group);

// Generates the specimens of the groups whose flag is set in `settings`;
// b is the load-gauge coefficient B the stabilities are read with. The
// group's own asphalt content and the Marshall header's asphalt density give
// the asphalt volume. Returns one message per target that could not be met
// within the attempt limit. A count outside 1 to 5 is refused before
// anything is written; any other failure (a range with one bound, a division
// by zero) throws and leaves what was written so far.
QStringList GenerateSimSpecimens(GozaiRecord& r, const MrsSimSetteiRecord& settings, double b);
