#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "data/Gozai.h"
#include "design/KotuHaigo.h"

// The site mix test: the plant's hot bins and the materials that bypass them
// (recycled aggregate, stone powder, pigment) as the columns of one table,
// their ratios and gradings, the blended grading they give, and the target
// grading recomputed from the cold-aggregate design. Everything here works on
// the record or on plain texts; the window only moves cells.

inline constexpr int kHotBinColumns = 10;
inline constexpr int kHotBinPositions = 18;

// Decimals of the window from the setting value2: "0" to "3" as given,
// anything else (a missing value included) one decimal.
struct SiteDecimals {
    int d = 1;
    QString cellMask = QStringLiteral("##0.0");   // ratios and passings
    QString gradingMask = QStringLiteral("0.0");  // blended and target grading
};
SiteDecimals SiteDecimalsOf(const QString& value2);
SiteDecimals SiteDecimalsFromSettings();

// One material column of the hot-bin table: name, ratio and the passing of
// each table row (used-sieve position), as texts.
struct HotBinColumn {
    QString name;
    QString ratio;
    QStringList passing;
};

// The table as the window shows it: ten material columns and, per used-sieve
// position, the row label, the blended and the target grading.
struct HotBinTable {
    QList<HotBinColumn> columns;
    QStringList labels, blended, target;
};

// What a column of the table holds: one of the plant's bins, whose ratio and
// passings the user types, or a material taken from the laboratory mix and
// the material's test.
enum class SiteColumnKind { Bin, Recycled, RecycledAsOneBin, StonePowder, Pigment };

// The material columns of a mixture, in table order: the plant's bins (names
// only, their ratios and passings are the user's entries), then the recycled
// aggregates, stone powders and pigment with ratios from the laboratory mix
// and passings from their material records (shown, not typed).
struct MaterialColumns {
    QList<HotBinColumn> columns;  // at most kHotBinColumns
    int binCount = 0;
    // Materials that found no column (the table holds ten).
    QStringList leftOut;
};

// The automatic calculations work on the named columns in table order, each
// with its fixed mark, name, ratio and one passing per table row, as the
// blending step's automatic calculation does.
using BinRatioColumn = AutoBlendColumn;

struct BinAdjustResult {
    // "%1.1f" per column; the ratios as given when the calculation failed.
    QStringList ratios;
    int rounds = 0;
    bool converged = false;
    // The last round changed no ratio.
    bool settled = false;
    // A control sieve an adjustment needed and the table does not have:
    // nothing was changed.
    QString missingSieve;
    // False when a ratio came out below 0 or above 100: no blend, to be
    // refused like the blending step's; failure tells where.
    bool placed = true;
    AutoBlendFailure failure;
};

class TGenbaHaigoSiken {
public:
    // Row labels: the used sieves among the standard's sieves 1 to 18.
    static QStringList SieveLabels(const GozaiRecord& r);

    static MaterialColumns BuildMaterialColumns(const GozaiRecord& r);
    // Both recycled aggregates as one bin named "再生骨材".
    static HotBinColumn RecycledAsOneBinColumn(const GozaiRecord& r);
    // Both recycled aggregates are named and handled as one bin.
    static bool RecycledTreatedAsOneBin(const GozaiRecord& r);

    // Table into the record (names, ratios and passings formatted with the
    // window's decimals, labels and gradings as texts) and back.
    static void StoreTable(GozaiRecord& r, const HotBinTable& t);
    static HotBinTable ShowTable(const GozaiRecord& r);

    // The target grading of the cold-aggregate design per used-sieve
    // position: the sum of the unrounded products rounded once to the
    // decimals, as the blend's grading is everywhere; unformatted.
    static QList<double> ComputeTargetBlend(const GozaiRecord& r, const SiteDecimals& dec);
    // Target and blended grading and the weighted passings into the record.
    static void ComputeHotBinBlend(GozaiRecord& r);

    // "次へ＞" is offered while the blend passes the coarsest sieve whole.
    static bool NextEnabled(const QString& coarsestBlended);
    // The table the record holds passed when it was stored.
    static bool StoredTablePasses(const GozaiRecord& r);
    // The stored columns that bypass the bins hold what the laboratory mix
    // gives now (names, and ratios with the set content and the F/A ratio in
    // them). Read from the record alone: no show or recompute marks it.
    static bool FollowsLabMix(const GozaiRecord& r);
    // The stored columns that bypass the bins, read after the bins the test
    // was stored with, no longer hold what the laboratory mix gives now, or
    // a material it no longer has follows them.
    static bool LabMixChangedSince(const GozaiRecord& r);
    // The stored test had passed, and the laboratory mix has changed since.
    static bool MadeFromEarlierLabMix(const GozaiRecord& r);
    // The stored test's first columns are the plant's named bins as they
    // are now, in the plant's order and under its names.
    static bool BinsFollowPlant(const GozaiRecord& r);
    // The test no longer follows only because the plant's named bins are
    // not those it was stored with (fewer, more or renamed): the laboratory
    // mix is as it was.
    static bool MadeForEarlierBins(const GozaiRecord& r);
    // A site mix table may be made from the stored test: it passes, follows
    // the laboratory mix and holds the plant's bins as they are.
    static bool StoredTestReady(const GozaiRecord& r);
    // The test has been shown at least once (its columns are named).
    static bool TestStarted(const GozaiRecord& r);
    // Why the stored test is not ready, in the user's words; empty when it is.
    static QString NotReadyText(const GozaiRecord& r);
    // The kind of each column BuildMaterialColumns lays out, in table order.
    static QList<SiteColumnKind> ColumnKinds(const GozaiRecord& r);
    // Why "次へ＞" cannot be pressed, empty when it can, for the shown
    // columns (name, ratio and passings from the coarsest row on): a plant
    // without named bins leaves no ratio to type; ratios that do not make
    // 100; else the blend at the coarsest sieve that is not 100, with the
    // columns that keep it so, and for a column taken from a material's test
    // where its grading is changed.
    static QString NextBlockedText(const GozaiRecord& r, const QList<HotBinColumn>& shown, const QString& coarsestLabel,
                                   const QString& coarsestBlended);
    // "補完": what the other ratios leave of 100, with the ratio mask;
    // refused as TKotuHaigo::CompletedRatio when they add up past 100.
    static QString CompletedRatio(const QStringList& otherRatios, const QString& value2);

    // The adjustment round by round at the control sieves. It and the solver
    // throw as AutoBlendRatios for a ratio outside 0 to 100 or a value too
    // large to compute with.
    static BinAdjustResult AdjustBinRatios(const QStringList& labels, const QList<BinRatioColumn>& columns,
                                           const QStringList& targets);
    // Columns the blending solver always keeps: stone powders, the pigment
    // and the recycled aggregates.
    static bool SolverKeepsFixed(const GozaiRecord& r, const QString& name);
    // The blending solver over the columns that have a passing; returns one
    // ratio per column ("0.0"), the columns left out keeping theirs.
    static QStringList SolveBinRatios(const QStringList& labels, const QList<BinRatioColumn>& columns,
                                      const QStringList& targets, const QStringList& blended, int usedSieves, int d);
};

// The window's instance, created and freed with it.
extern TGenbaHaigoSiken* GenbaHaigoSiken;
