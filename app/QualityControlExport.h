#pragma once
#include <QString>
#include <cstdint>

#include "data/Gozai.h"

class TGozaiDef;

// Writing the current mix design into the quality-control mixture master:
// one definition per mixture name, built from the summary-sheet tables, the
// Marshall results and the site mix test of the record. The plant's quality
// control reads that master.

// Column indexes of the definition's ratio rows (bins 0 to 5 first).
namespace QualityColumns {
inline constexpr int Recycled = 6;        // Ｒ１, Ｒ２
inline constexpr int StonePowder = 8;     // 石粉１, 石粉２
inline constexpr int Pigment = 10;        // 顔料
inline constexpr int Asphalt = 11;        // アス
inline constexpr int Modifier = 12;       // ゴム
inline constexpr int Additive = 13;       // 添加剤
inline constexpr int TargetGrading = 11;  // the grading range of 目標粒度
}  // namespace QualityColumns

// The weighed-mass range of a bin whose largest grain is maxSizeMm; empty
// above 53 mm.
QString DefaultMassRange(double maxSizeMm);

// The kind of work a mixture name implies: 0 安定処理, 1 歩道舗装, 2 表層基層.
int32_t KosyuOfMixtureName(const QString& name);

// The seven reference texts (Mitudo) from the Marshall results.
void QualityControlRanges(const GozaiRecord& r, TGozaiDef& def);

// Writes the mixture into a definition as loaded from the master: names, kind
// of work, grading standard (stored in its table on the way), reference
// values, ratio rows, grading and mass ranges. Columns the mixture does not
// fill keep what the definition held, and so does every part made from a
// step that no longer follows what it was made from (ExportedPartsOf).
void FillQualityControlDefinition(const GozaiRecord& r, TGozaiDef& def);

// Whether GozaiDefUpdateSelect lets the export run; asks when it says so.
bool ConfirmQualityControlExport();

// The question asked before an export.
QString QualityControlExportQuestion();
// What an export writes of the design's results: each part only while the
// steps it comes from, and every step they are made from, follow.
struct ExportedParts {
    bool ratios = true;    // from the final site mix table
    bool gradings = true;  // from the site mix test
    bool marshall = true;  // the Mitudo ranges, from the Marshall tests
};
ExportedParts ExportedPartsOf(const GozaiRecord& r);
// Said after an export that left parts of the master as they were: which
// step no longer follows, what was kept and where to begin again; empty
// when every part was written.
QString StaleNotExportedText(const GozaiRecord& r);
// The first line of the message when the master could not be written.
QString QualityControlExportFailure();

// The whole export of the record under name, as GozaiDefUpdateSelect says.
// A database failure is shown as a message and ends only the export: the
// mixture file, saved before, stays as it is.
void ExportToQualityControl(const GozaiRecord& r, const QString& name);
