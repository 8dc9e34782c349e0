#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "data/Gozai.h"

// The aggregate blending step: the aggregates of the mixture as the columns
// of a table with their gradings over the used sieves, the ratio of each, and
// the blended grading they give against the target grading.

inline constexpr int kKotuColumns = 9;
inline constexpr int kKotuCells = 21;

// The material m of KotuIndex: 0..6 new aggregate slots, 7..8 recycled
// aggregates, 9..10 stone powders, 11 the pigment.
enum KotuMaterial : int { kKotuNew0 = 0, kKotuRecycled0 = 7, kKotuStone0 = 9, kKotuPigment = 11 };

// The materials (KotuIndex numbers) in the table's column order: sorted is
// coarse, fine, recycled, stone powders, pigment; otherwise stone powders,
// pigment, fine, coarse, recycled.
const int* KotuMaterialOrder(bool sorted);  // 12 entries
// The material's master name is not empty.
bool KotuMaterialPresent(const GozaiRecord& r, int m);

// Decimals of the blended grading and of the ratios, from the window's edit:
// "0" to "3" as given, anything else one decimal.
struct BlendDecimals {
    int d = 1;
    QString mask = QStringLiteral("##0.0");
};
BlendDecimals DecimalsOf(const QString& edit);

// One aggregate column as the window shows it: name, ratio, and the passing
// of each used sieve in order.
struct BlendColumn {
    QString name;
    QString ratio;
    QStringList passing;
};

class TKotuHaigo {
public:
    // The materials present placed in consecutive table columns (sorted:
    // coarse, fine, recycled, stone powders, pigment; else stone powders,
    // pigment, fine, coarse, recycled) with their names, KotuIndex and the
    // passings of the used sieves; the targets of the used sieves copied into
    // GoseiMokuhyo. Each ratio and fixed mark follows its material's name
    // into the material's column (a column whose name changed and has no
    // match is left without one); never more than the table's nine columns
    // are written.
    static void BuildKotuTable(GozaiRecord& r, bool sorted);

    // The blended grading of each used sieve as shown: the sum of the
    // unrounded products rounded once (RoundToTotal), a number with the
    // window's decimals, or "-" for a sieve that passes whole above another
    // whole one (unless the next target is "-"), and "-" where the target is
    // "-" when sieves without a standard are not computed. A passing too
    // large to blend is refused by its aggregate and sieve (of `labels`).
    static QStringList BlendedGrading(const QList<BlendColumn>& columns, const QStringList& targets,
                                      const BlendDecimals& dec, bool skipNoStandard,
                                      const QStringList& labels = QStringList());
    // A ratio as the window rewrites it after each change; one too large to
    // round is refused by the aggregate's name.
    static QString FormatRatio(const QString& text, const BlendDecimals& dec, const QString& name = QString());
    // The ratios add up to exactly 100 (four fixed decimals).
    static bool RatiosMakeHundred(const QStringList& ratios);
    // Their sum in four fixed decimals (100 is 1000000), texts that are no
    // number counting 0.
    static int64_t RatioTotal(const QStringList& ratios);
    // What the window shows beside the ratios: their total with the
    // window's decimals (more where those would round it to or from 100),
    // and, when it is not 100, why "次へ＞" cannot be pressed; empty when it
    // can.
    static QString RatioTotalText(int64_t total, const BlendDecimals& dec);
    static QString NextBlockedText(int64_t total, const BlendDecimals& dec);

    // "補完": what the other ratios leave of 100, with the mask. Throws an
    // AppError, which says so, when they already add up past 100: a ratio
    // below 0 is no share of a blend, and typing one is refused too.
    static QString CompletedRatio(const QStringList& otherRatios, const QString& mask);

    // The table of the window into the record: the cells of the nine columns
    // (cells 0..18 beyond what is given are emptied), the blended and target
    // grading of the used sieves, the fixed flags and the column order.
    static void Store(GozaiRecord& r, const QList<QStringList>& columns, const QStringList& blended,
                      const QStringList& targets, const bool fixed[kKotuColumns], bool sorted);

    // The stone-powder ratio in the aggregate for a planned asphalt and
    // stone-powder content (both in % of the mixture), "0.0". Throws an
    // AppError (a division by zero) when the asphalt content is 100.
    static QString StonePowderRatio(const QString& asphalt, const QString& stonePowder);
};

// Why a computation cannot go on with an aggregate's passing at a sieve (too
// large, or as a divisor too small): the aggregate, the sieve, the value and
// what could not be computed ("合成粒度", "配合率").
QString PassingOutOfRangeText(const QString& name, const QString& sieve, const QString& passing, const QString& result);
// The words for a ratio too large to compute with, naming the aggregate.
QString RatioOutOfRangeText(const QString& name, const QString& ratio);

// The automatic calculation of the ratios: each pass sets the free aggregate
// that passes a control sieve most so the blend meets the target there, and
// gives the rest to the leftmost free aggregate left over.
struct AutoBlendColumn {
    bool fixed = false;
    QString name;
    QString ratio;
    QStringList passing;  // one per used sieve
};
// One adjustment of a pass: the column (an index into the columns given)
// set so the blend meets the target at the control sieve.
struct AutoBlendStep {
    int column;
    QString sieve;
};
// Where an automatic calculation left an aggregate's ratio outside 0 to 100:
// the step of its last pass that set it.
struct AutoBlendFailure {
    int column = -1;  // the aggregate, an index into the columns given
    // The control sieve it was set at; for the aggregate that took the rest,
    // the last control sieve adjusted before; empty when no step set it.
    QString sieve;
    bool rest = false;           // it took what the others left
    int restColumn = -1;         // the aggregate that took the rest in that pass, or -1
    double ratio = 0;            // the ratio it came out at
    QList<AutoBlendStep> steps;  // the adjustments of that pass, in order
};
struct AutoBlendResult {
    QStringList ratios;            // "%1.1f" per column
    QList<QStringList> workTable;  // [22 columns][21 rows] as last computed
    int passes = 0;
    // The blend met the target at the control sieves before the passes ran out.
    bool converged = false;
    // The last pass changed no ratio: the calculation came to rest even
    // where it cannot meet every control sieve.
    bool settled = false;
    // False when a ratio came out below 0 or above 100: the aggregates in
    // this order cannot meet the target, and the ratios are no blend.
    bool placed = true;
    AutoBlendFailure failure;  // set when not placed
};
// Which aggregate a calculation left outside 0 to 100, from its final ratios
// (one per column, only the counted ones looked at), the adjustments of its
// last pass and the column that took the rest (-1 for none). The adjusted
// ones come first, in the order they were set; a placed blend gives none.
AutoBlendFailure LocateAutoBlendFailure(const QList<double>& ratios, const QList<bool>& counted,
                                        const QList<AutoBlendStep>& steps, int rest);

// The table's columns (laid out by BuildKotuTable in the order `sorted`,
// which KotuIndex records) in the other order, each with its ratio and
// fixed mark, as a change of order would lay them out.
QList<AutoBlendColumn> ColumnsInOtherOrder(const GozaiRecord& r, const QList<AutoBlendColumn>& columns, bool sorted);

// Ratios are shares in per cent, and typing refuses any other. One a file
// holds outside 0 to 100 ends an automatic calculation before it changes
// anything: an AppError names the first aggregate (a column with a name)
// that has one, with the message its cell would refuse it with.
void CheckBlendRatios(const QList<AutoBlendColumn>& columns);

// The message of an automatic calculation stopped by a value it cannot
// compute with, `why` naming the value (PassingOutOfRangeText).
QString AutoBlendOutOfRangeText(const QString& why);

// Throws as CheckBlendRatios, and an AppError naming the aggregate, the
// sieve and the passing (AutoBlendOutOfRangeText) for a passing too large to
// compute with, or one so small at a control sieve that the ratio it asks
// for is beyond any number.
AutoBlendResult AutoBlendRatios(const QStringList& labels, const QList<AutoBlendColumn>& columns,
                                const QStringList& targets);
