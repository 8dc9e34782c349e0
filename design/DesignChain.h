#pragma once
#include <QList>
#include <QString>

#include "data/DataEntrySequence.h"
#include "data/Gozai.h"
#include "data/MadeFrom.h"

// The steps of a mix design are made one from another: the blend, the
// density correction, the new asphalt amounts, the adopted densities, the
// theoretical maximum density, the Marshall test and its charts, the
// laboratory mix, the site mix test and the site tables. A step's stored
// result follows the steps before it while recomputing what it took from
// them gives what it holds; a step never stored is not done, which is no
// fault of the chain. Nothing here writes the record or keeps a mark in it:
// the file's layout stays as it is, and a result put right by its own step
// follows again at once.

struct StaleStep {
    int step = 0;  // 0: every stored step follows
    // The step window's name ("密度補正").
    QString name;
    // Why, as one sentence ("密度補正が以前の骨材配合率で作られています。").
    QString why;
    // What the pages made from the step come from ("以前の骨材配合率").
    QString since;
    explicit operator bool() const { return step != 0; }
};

// The earliest step below `before` whose stored result no longer follows what
// it was made from (StepMadeFrom) as the record holds it now. A user's own figures (the Marshall
// specimens, a hand-set dose, the chosen design content, a typed density)
// count only by what they were made from. The site mix test counts from
// the moment it is started: one that no longer follows the laboratory mix,
// or was left without passing, is named as NotReadyText names it. The
// tests of the set content follow while they were made at the set content
// there is now: kept at another, they are named, as is a set content taken
// in the laboratory mix and left there with "閉じる". The tests of the trial
// mix and the extraction keep the content they were made at with them and
// say so on opening, where the user chooses to keep or clear them.
// The steps that keep what they were made from beside the file (the
// additive dose, the Marshall tests, the site mix test, the extraction) are
// named when that changed since, unless the user kept their results over
// it; the record of the live mixture is read with its made-from record
// (MadeFromOf), any other record as the file alone tells it.
StaleStep EarliestStaleStep(const GozaiRecord& r, int before = kLastStep + 1);
StaleStep EarliestStaleStep(const GozaiRecord& r, const MadeFromRecord* madeFrom, int before = kLastStep + 1);

// The steps whose stored results step `step` takes, directly: the blend is
// fitted to the target grading, the density correction corrects the blend,
// the theoretical maximum density is computed from the ratios in force, the
// new asphalt amounts and the adopted densities, and so on. A step made
// from none (the target grading, the adopted densities from the materials,
// the additive dose from its tests) answers an empty list.
QList<int> StepMadeFrom(int step);
// Every step `step` is made from, directly or through others, in order.
QList<int> StepMadeFromAll(int step);

// The chain of one record as it stands: which steps no longer follow what
// they were made from, and so which are made from such a step. A stale step
// names only what was made from it: a standard test kept at an earlier set
// content holds back none of the site steps, which are not made from it.
class StaleChain {
public:
    explicit StaleChain(const GozaiRecord& r);
    // The steps whose own stored result no longer follows, in order.
    const QList<StaleStep>& Stale() const { return stale_; }
    bool Any() const { return !stale_.isEmpty(); }
    // The earliest stale step among `step` and the steps it is made from;
    // empty while the step follows.
    StaleStep Behind(int step) const;
    // The stale steps among `step` and what it is made from, in order.
    QList<StaleStep> AllBehind(int step) const;
    bool Follows(int step) const { return !Behind(step); }

private:
    QList<StaleStep> stale_;
};

// The user is told on a later start of the sequence: why, and where the run
// begins instead.
QString StaleStepStartText(const StaleStep& stale);
