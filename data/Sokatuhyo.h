#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "data/Gozai.h"
#include "data/PlantRecord.h"

// What the summary sheet and the step windows share about a mixture: the
// tolerant conversions every grid value goes through, which materials and
// sieves take part, and the header check of a save.

// The mixture's plant, a copy of its "Plant.Dat" record.
inline PlantRecord& MixturePlant(GozaiRecord& r)
{
    return r.PlantData;
}
inline const PlantRecord& MixturePlant(const GozaiRecord& r)
{
    return r.PlantData;
}

// ---- conversions ----
// The standard conversion (blanks around, "." as point, an exponent); 0 when
// the text is empty or not a number. Other characters are not stripped.
double StrToFloatDef0(const QString& s);
// The standard 32-bit conversion; 0 when the text is not an integer.
int32_t SafeStrToInt(const QString& s);

// ---- the mixture's materials ----
// Either recycled-aggregate slot is in use.
bool UsesRecycledAggregate(const GozaiRecord& r);
bool UsesRecycledAggregate();
// A modifier is chosen and the setting KaisituKetaCheck is "true".
bool ModifierRatesThreeDecimals(const GozaiRecord& r);
bool ModifierRatesThreeDecimals();
// The slots in use among the seventeen material slots.
int CountMaterials(const GozaiRecord& r);
int CountMaterials();

// ---- sieves ----
// Whether a sieve with this range text of the grading standard takes part:
// blank never; "-" and "_" only when the setting value1 is "true"; any
// other text always.
bool IsSieveUsed(const QString& rangeText);
// The range text of sieve j (1 to 19) of the mixture's grading standard.
QString GradingRangeText(const GozaiRecord& r, int sieve);
// The sieves (1 to 19) of the mixture's grading standard that take part, in order.
QList<int> UsedSieves(const GozaiRecord& r);
int CountUsedSieves(const GozaiRecord& r);
int CountUsedSieves();
// A sieve column's heading: the label in mm above 1 mm, else the opening in
// micrometres ("600μ"); the pan keeps its own label.
QString SieveColumnHeading(int sieve);

// ---- the header check of every save ----
// Empty name, forbidden characters, a date that is not a date, and a missing
// design penetration when recycled aggregate and a recycling additive are
// used: each warned with a beep and its message. True when all pass.
bool ValidateMixtureHeader(const QString& mixtureName, const QString& dateText, const GozaiRecord& r);
// The characters a mixture name cannot hold, as the warning lists them.
inline constexpr const char16_t* kForbiddenNameCharacters = u"\\/:,;*?\"<>|";

// ---- remarks ----
// The remarks as lines: split at each carriage return; a text after the last
// one is a last line of its own.
QStringList RemarksLines(const GozaiRecord& r);
// Each line followed by one carriage return, cut to the field's 255 bytes.
void StoreRemarks(GozaiRecord& r, const QStringList& lines);

// The recycling-additive dose texts, emptied when the mixture has no recycled
// aggregate so a dose of an earlier design is not printed or used.
void ClearRecyclingDose(GozaiRecord& r);

// ---- the summary sheet's own clipboard for its grids ----
// A block as text: the cells of each row from left to right joined by line
// feeds, every row ended by a carriage return.
QString BlockToText(int left, int top, int cols, int rows, const std::function<QString(int col, int row)>& cell);
// Writes a block text from (col, row) on: a line feed ends a cell and moves
// right, a carriage return ends a cell and moves to the next row's starting
// column. Text after the last carriage return is not written.
void PasteBlockText(const QString& text, int col, int row,
                    const std::function<void(int col, int row, const QString&)>& write);
