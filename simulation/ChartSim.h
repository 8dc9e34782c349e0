#pragma once
#include <QString>
#include <QStringList>

#include "data/ChartSimSettings.h"
#include "data/Gozai.h"

// The chart-method simulation: its settings sets (".Gs3" files) and the
// generation of specimens whose Marshall results follow the target curves.

inline const QString kChartSimExtension = QStringLiteral(".Gs3");

// The settings of a new set for the mixture: named after it, scatters and
// ranges of every group at their defaults, targets from the mixture
// standard and the groups' theoretical maximum densities. The thickness
// scatters stay as they are.
void ChartSimDefaults(ChartSimSettingsRecord& s, const GozaiRecord& r);

// Reads the set; the count becomes "3". A missing set falls back to the
// mixture's own set: loaded when its file exists (never overwritten), else
// the defaults, written to a new file named after the mixture. A short or
// unreadable file throws EInOutError and leaves `s` unchanged.
void LoadChartSimSettings(ChartSimSettingsRecord& s, const QString& name, const GozaiRecord& r);
// Nothing for an empty name; a name that would leave the folder is refused
// with a warning (false). EInOutError when the file cannot be written.
bool SaveChartSimSettings(const ChartSimSettingsRecord& s, const QString& name);
void DeleteChartSimSettings(const QString& name);
QStringList ListChartSimSettings();

// What "実行" reads of the window besides the settings.
struct ChartSimRun {
    QString Collar;  // collar (mould) diameter, cm
    int Count = 3;   // specimens per group, as typed
    bool Ticked[kChartSimGroups] = {};
};

// Attempts at a last stability or flow that keeps the mean on its target.
inline constexpr int kChartSimAttempts = 100;

// Writes specimens 0 to Count - 1 of every ticked group into the record's
// Marshall groups (the test window's cells); the caliper flag of `s`
// chooses the method. Recomputes the mass-in-air ranges of all groups and
// moves the density, stability and flow targets of groups 9 to 12. Throws
// where a value cannot be rounded or a density is 0; what is written stays.
void GenerateChartSpecimens(GozaiRecord& r, ChartSimSettingsRecord& s, const ChartSimRun& run);

// The back calculation of the chart step: the results of groups 0 to 8
// become the chart's values (emptied for a column without content), and
// the specimens of the selected groups that hold a value are drawn around
// them, the last one of each kind correcting the sum so that the mean is
// the chart's. `band` is the density scatter range around the mean.
void BackCalculateSpecimens(GozaiRecord& r, const MrsSimSetteiRecord& s, const bool (&selected)[kMarshallTestedGroups],
                            const QString& band);

// The Marshall simulation set named in the mixture's Marshall block exists.
bool MarshallSimSetExists(const GozaiRecord& r);
// Loads that set into MrsSimSettei, marks the tested contents in use (and
// no other group) and tells whether every marked group has its asphalt
// content and all six ranges: the back calculation can run.
bool PrepareBackCalculation(const GozaiRecord& r);

// One row of the chart-method value grid (targets of a group) as its texts.
struct ChartSimValueRow {
    QString Density, AirVoids, Saturation, Stability, Flow, SF;
};
// After the density changed: air voids against the theoretical maximum
// density tmd and the saturation with the asphalt volume from content ac
// and asphalt density a. Zero air voids (also with tmd 0) leave both cells
// empty.
void VoidsFromDensity(ChartSimValueRow& row, double tmd, double ac, double a);
// After the air voids changed: the density, and the saturation as above; a
// density of 0 leaves both cells empty.
void DensityFromVoids(ChartSimValueRow& row, double tmd, double ac, double a);
// S/F of the row, empty when the flow is 0.
void StabilityFlowRatio(ChartSimValueRow& row);
