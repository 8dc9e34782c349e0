#pragma once
#include <QList>
#include <QString>

#include "data/Gozai.h"

// The theoretical maximum density of the mixture: for an asphalt content, the
// mass share of every material in the whole mixture (inner, 内割) and per 100
// parts of aggregate (outer, 外割); from the inner shares and the adopted
// densities, K = share / density, ΣK and 100 / ΣK. The Marshall test and the
// laboratory mix take their mix proportions from CalcMixProportions.

inline constexpr int kMixRows = 11;

// The aggregates with their blending ratios in force (density-corrected or
// not), in blending-table order, closed by the entry named "合計".
struct MixRatioList {
    QString Names[kMixRows];
    QString Ratios[kMixRows];
};

// What CalcMixProportions reads of the window besides the record: the fixed
// marks (column 1) and names (column 2) of the grid rows 4 to 14, and the
// F/A ratio.
struct MixProportionInputs {
    MixRatioList Ratios;
    QString GridMarks[kMixRows];
    QString GridNames[kMixRows];
    QString FA;
};

// The mix proportions of one asphalt content. Recycled aggregates are
// indexed 1 and 2 (0 unused).
struct MixProportions {
    QString MatName[kMixRows];
    double MatSoto[kMixRows] = {};
    double MatUchi[kMixRows] = {};
    bool MatKotei[kMixRows] = {};
    double AsUchi = 0, AsSoto = 0;
    double SinAsUchi = 0, SinAsSoto = 0;
    double TenkaUchi = 0, TenkaSoto = 0;
    double KaisituUchi = 0, KaisituSoto = 0;
    double KyuAsGokei = 0;
    double SaiseiSoto[3] = {}, KyuAsSoto[3] = {}, KyuAsUchi[3] = {}, SaiseiUchi[3] = {};
    double SotoGokei = 0, UchiGokei = 0, KotuSotoGokei = 0, KotuUchiGokei = 0;
    // A stone powder was marked fixed: the F/A ratio no longer applies and
    // its box is emptied.
    bool FAEmptied = false;
};

// The F/A ratio a text holds: a ratio not above 0 (a file may hold "-1") is
// none, read as 0 by every step, as step 7 stores it.
double FillerRatio(const QString& fa);

// No recycled aggregate and Prn_HaigoVKetaFloat1 "true": shares have one
// decimal instead of two.
bool OneDecimalMode(const GozaiRecord& r);
double InnerPercent(double total, double v, bool oneDecimal);
double OuterPercent(double x);

// The aggregate names of the blending table and the ratios of the density
// correction table (the corrected ratio when the correction is applied, the
// plain ratio otherwise), position by position; the first empty name reads
// "合計" and ends the list.
MixRatioList MixRatiosFromRecord(const GozaiRecord& r);

// The inputs as the step stored them: its material rows, fixed marks and
// F/A. Later steps compute their own contents with these.
MixProportionInputs StoredMixInputs(const GozaiRecord& r);
MixProportions CalcMixProportions(const GozaiRecord& r, double x, const MixProportionInputs& in);

// ---- the grid of the step ----
enum class RironRowKind { Modifier, StonePowder, Pigment, Aggregate, Recycled, Additive };

// One grid row from row 4 on.
struct RironRow {
    RironRowKind Kind = RironRowKind::Aggregate;
    int Mat = -1;           // material row of the proportions, -1 for binder parts
    bool CheckBox = false;  // a fixed mark can be set
    QString Name, Col3, Col4;
};

// One case: the inner share and K of grid rows 3 (binder), 4, ... and the sums.
struct RironCase {
    QString Uchi[kMixRows + 1];
    QString K[kMixRows + 1];
    QString SigmaK, MaxDensity;  // empty when a K is missing
};

struct RironMaxTable {
    QString BinderName;
    QList<RironRow> Rows;
    QList<RironCase> Cases;  // the cases with an outer asphalt amount, at most 9
};

// Lays out the rows at the first asphalt content, then computes every case.
// `in` follows the grid: its names become the laid-out names, the marks of
// rows without a check box are emptied, and F/A is emptied when a stone
// powder is fixed.
RironMaxTable CalcRironMaxTable(const GozaiRecord& r, MixProportionInputs& in);

// K of a material: its inner share / its adopted density, three decimals;
// empty when the material has no adopted density.
QString AdoptedKValue(const GozaiRecord& r, const QString& name, double value);
