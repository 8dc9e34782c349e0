#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "data/Gozai.h"
#include "data/MadeFrom.h"

// What a step that holds measured or fitted results takes from the steps
// and materials before it, and what changed of that since its results were
// made. The additive dose (4) is measured on the recycled aggregates' old
// asphalt with the additive; the Marshall tests (8, 11, 15) and the
// extraction (14) are made of the mix in force; the site mix test's bin
// ratios (12) are fitted to the target grading. The record alone cannot
// tell: the step's entry of the made-from record says what it was.

// The steps that keep an entry. The site mix table (13) weighs the
// laboratory's asphalt at the set content; the final table (16) was passed
// over the site mix table as it then was.
inline constexpr int kMadeFromSteps[] = {4, 8, 11, 12, 13, 14, 15, 16};
bool KeepsMadeFrom(int step);

// The label of the content in the basis of the tests made at one content
// (the set content's, the trial mix's and its extraction): their windows
// ask about the content in a question of their own, and the chain names
// only the set content's tests for it.
inline const QString kContentLabel = QStringLiteral("アスファルト量");

// What the record gives the step now.
MadeFromBasis StepBasis(const GozaiRecord& r, int step);
// The step holds results of its own (specimens, test values, bin ratios).
bool StepHoldsResults(const GozaiRecord& r, int step);
// A digest of the step's own results as the record holds them: what the
// user measured or fitted, not what is computed from it.
QString StepResultsDigest(const GozaiRecord& r, int step);

// The step's entry when it speaks for the results the record holds: null
// without a record or an entry, or when the results have been made anew
// since (the entry then says nothing about them).
const MadeFromEntry* EntryFor(const GozaiRecord& r, const MadeFromRecord* record, int step);

// What changed since the results were made, or since the user kept them
// over an earlier change: one line per item ("配合率 6号砕石：27.0 → 22.0").
// Empty when nothing changed or nothing is known.
QStringList BasisChanges(const GozaiRecord& r, const MadeFromRecord* record, int step);
// The same, leaving out the items named `without`.
QStringList BasisChanges(const GozaiRecord& r, const MadeFromRecord* record, int step, const QStringList& without);

// A step window's part: what it found on opening and what "次へ＞" writes.
class StepMadeFromState {
public:
    explicit StepMadeFromState(int step) : step_(step) {}
    // On the show: the entry that speaks for the record's results.
    void Open(const GozaiRecord& r, const MadeFromRecord& record);
    // The results were cleared to be made again.
    void Remade();
    // The user keeps the results over what changed; the set content's
    // tests keep the content they were made at with them.
    void Kept();
    bool IsKept() const { return kept_; }
    // The results were kept, when the step opened, against `value` of the
    // item `label`: the user answered for that already.
    bool KeptAgainst(const QString& label, const QString& value) const;
    // On "次へ＞": the step's entry as the record now holds its results.
    void Record(const GozaiRecord& r, MadeFromRecord& record) const;

private:
    int step_;
    std::optional<MadeFromEntry> opened_;
    bool kept_ = false;
};

// The question a step asks on opening when what its results were made from
// changed: `subject` says what was made from what, `changes` lists what
// changed, `remake` asks what yes does and `keep` says what no does.
QString MadeFromQuestion(const QString& subject, const QStringList& changes, const QString& remake,
                         const QString& keep);

// For the printed pages of kept results: what they were made from, as one
// line ("6号砕石 27.0％・…"); empty while the results are those of the
// record's basis.
QString KeptMadeFromText(const GozaiRecord& r, const MadeFromRecord* record, int step);
