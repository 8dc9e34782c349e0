#pragma once
#include <QString>
#include <QStringList>

#include "data/Gozai.h"
#include "data/SummaryTables.h"

// The order of the sixteen steps of the data-entry sequence and what the
// sequence copies from the record into the summary sheet after some steps.
// Everything here works on the record and on plain grids, so the window
// side only shows the steps and moves cells.

inline constexpr int kFirstStep = 1;
inline constexpr int kLastStep = 16;

// The answers of a step window.
enum StepAnswer : int {
    StepNext = 1,
    StepClose = 2,
    StepBack = 4,
};

// The mixture has recycled aggregate and a recycling additive is chosen: the
// additive-dose step takes part.
bool UsesRecyclingAdditiveDose(const GozaiRecord& r);
// Tested asphalt contents (Marshall groups 0 to 8) that are not blank.
int CountTestedAsphaltContents(const GozaiRecord& r);

// Steps 13 to 16: the site mix table, the trial mix's extraction and
// Marshall test and the final table are made from the site mix test.
bool FollowsSiteMixTest(int step);

// The step after `step` when it answered next, and the step before it when it
// answered back. Either may fall outside 1 to 16, which ends the run.
int StepAfterNext(int step, const GozaiRecord& r);
int StepAfterBack(int step, const GozaiRecord& r);

// The recycling-additive inputs (doses, penetrations, design penetration,
// adopted dose, penetration at dose 0), emptied when recycled aggregate is
// used without an additive so no earlier dose is carried on.
void ClearRecyclingAdditiveInputs(GozaiRecord& r);

// ---- copies into the summary sheet ----
// After the blending step: row 2 of the grading grid from the blended grading.
void CopyBlendedGrading(const GozaiRecord& r, TextGrid& grid10);
// After the Marshall test: the compaction count into the summary field.
void CopyCompactionCount(GozaiRecord& r);
// After the Marshall charts: row 1 ("規格値") of the Marshall grid.
void CopyChartStandards(const GozaiRecord& r, TextGrid& grid12);
// After the laboratory mix: the row "全配合" of the mix-proportion grid.
void CopyLabMixResults(const GozaiRecord& r, TextGrid& grid9);
// The tested contents (0 to 8) equal to the set asphalt content.
QList<int> GroupsAtSetAsphaltContent(const GozaiRecord& r);
// Marshall group `group` copied whole over the standard test (group 9).
void CopyMarshallGroupToStandard(GozaiRecord& r, int group);
// The set asphalt content into the asphalt content of groups 9 to 12, but
// for a group whose specimens were made at another content.
void SetStandardAsphaltContents(GozaiRecord& r);
// A Marshall group holds specimens when any measured value is filled; its
// asphalt content is then the content they were made at, which nothing
// changes but the user, who clears them to make them again.
bool HoldsSpecimens(const MarshallGroup& g);
bool MadeAtOtherContent(const MarshallGroup& g, const QString& content);
// `content` into the group's asphalt content unless its specimens were made
// at another.
void GiveAsphaltContent(MarshallGroup& g, const QString& content);
// The specimens and results emptied, to be made again at `content`.
void ClearSpecimens(MarshallGroup& g, const QString& content);
// After the Marshall test at the set content: row 2 ("室内") of the Marshall grid.
void CopyLabMarshallResults(const GozaiRecord& r, TextGrid& grid12);
// After the site mix test: row 3 of the grading grid, then the hot bins.
void CopyPlantGrading(const GozaiRecord& r, TextGrid& grid10);
void CopyHotBinGradings(const GozaiRecord& r, TextGrid& grid11);
// After the extraction test: row 1 of the extraction grid.
void CopyExtraction(const GozaiRecord& r, TextGrid& grid15);
// After the plant Marshall test: row 3 ("ﾌﾟﾗﾝﾄ") of the Marshall grid.
void CopyPlantMarshallResults(const GozaiRecord& r, TextGrid& grid12);
// After the final site mix table: the site-table grid, one column per
// material row of the table. Returns the number of filled columns.
int CopySiteTable(const GozaiRecord& r, TextGrid& grid13);
