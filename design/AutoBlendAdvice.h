#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "design/KotuHaigo.h"

// When an automatic calculation of the ratios cannot place the aggregates,
// the user is told where it stopped and what would let it pass: which
// aggregate to fix and at about what ratio, found by running the calculation
// again with that aggregate fixed. Used by the blending step and the site mix
// test, whose calculations work alike on the same columns.

// Runs the calculation over the columns as given: true when every ratio
// came out within 0 to 100 and the calculation came to rest (the blend met
// the target, or a pass changed nothing).
using AutoBlendTrial = std::function<bool(const QList<AutoBlendColumn>&)>;

// One aggregate to fix (an index into the columns) and the ratio in whole
// per cent to fix it at.
struct AutoBlendFix {
    int column = -1;
    int ratio = 0;
};

struct AutoBlendAdvice {
    // The aggregates to fix together; empty when fixing no one or two of
    // them lets the calculation pass.
    QList<AutoBlendFix> fixes;
    // The ratios (one per column, fixed ones as given) whose blend comes
    // nearest the target over the sieves with a target; empty when the
    // fixed aggregates leave nothing to share.
    QList<double> nearest;
};

// The ratios of the free aggregates, together what the fixed ones leave of
// 100 and none below 0, whose blend is nearest the target (least squares
// over the sieves whose target is a number). A passing left blank above the
// aggregate's first value passes whole.
QList<double> NearestBlend(const QList<AutoBlendColumn>& columns, const QStringList& targets);

// Tries fixing one free aggregate (the one that failed first, then the one
// that took the rest, then the others in column order) at its nearest-blend
// ratio in whole per cent, then at up to 5 more or less; when none passes,
// two of them in that order, each at its nearest-blend ratio and up to 2
// more or less. Keeps the first that passes the trial.
// None when a control sieve of the failed pass has no target, which is then
// all the message says.
AutoBlendAdvice AdviseAutoBlend(const QList<AutoBlendColumn>& columns, const QStringList& labels,
                                const QStringList& targets, const AutoBlendFailure& failure,
                                const AutoBlendTrial& trial);

// The message: nothing changed, then a control sieve of the failed pass that
// has no target (its blend was set to 0) when there is one, which is then all
// it says; otherwise where the ratio left 0 to 100, why when the passings
// tell it (the target out of the free aggregates' reach, an aggregate set at
// a sieve it passes nearly as the one taking the rest, or two of them moving
// the blend at both their sieves together, with the proportion of each,
// called nearly the same only where they are), with the passings that show
// it, and one thing to do: the advice, or else the nearest blend in whole
// per cent to type in place of the calculation. A control sieve that every
// free aggregate passes alike, where any share of them meets the target
// (19.0 passed whole by all), is never given as where or why it failed: its
// adjustment only closes the sum, as the aggregate taking the rest does.
// alsoTry is a sentence with another way that passes, or empty.
QString AutoBlendFailureText(const QList<AutoBlendColumn>& columns, const QStringList& labels,
                             const QStringList& targets, const AutoBlendFailure& failure, const AutoBlendAdvice& advice,
                             const QString& alsoTry = QString());
