#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <map>
#include <set>

// What the steps that hold measured or fitted results (the additive dose,
// the Marshall tests, the site mix test, the extraction) were made from,
// kept beside the mixture's file: the mixture record has no room for it, and
// its layout is shared with files of other programs. A step's entry is
// written when the step is left with "次へ＞"; a mixture without the file,
// or with one that cannot be read, has no entries, and its steps are judged
// by the record alone.

struct MadeFromItem {
    QString label;  // what it is, as the user is told ("配合率 6号砕石")
    QString value;  // as the step took it
    bool operator==(const MadeFromItem&) const = default;
};
using MadeFromBasis = QList<MadeFromItem>;

struct MadeFromEntry {
    // What the step's results were made from.
    MadeFromBasis made;
    // When the user kept the results over a changed basis: the basis they
    // were kept against. Empty while the results are the basis's own.
    MadeFromBasis keptAgainst;
    // The step's own results as they were written (a digest): an entry
    // whose results are no longer those the record holds was written for
    // other results and says nothing of them.
    QString results;
    bool Kept() const { return !keptAgainst.isEmpty(); }
    bool operator==(const MadeFromEntry&) const = default;
};

struct MadeFromRecord {
    std::map<int, MadeFromEntry> steps;  // by step number
    // Steps of the data-entry sequence left without "次へ＞" keeping what was
    // typed in them (the site mix test's "閉じる"): a step is made only by
    // its "次へ＞", so each stays to be made until then, however its figures
    // look, also once the mixture is opened again.
    std::set<int> unmade;
    bool IsEmpty() const { return steps.empty() && unmade.empty(); }
    void Clear()
    {
        steps.clear();
        unmade.clear();
    }
    const MadeFromEntry* Find(int step) const;
    bool operator==(const MadeFromRecord&) const = default;
};

// The extension of the companion file beside Name + ".Goz".
inline const QString kMadeFromExtension = QStringLiteral(".Gmf");

// The file's bytes and back. Bytes that are no such file (short, damaged,
// another kind) read as an empty record.
QByteArray WriteMadeFrom(const MadeFromRecord& record);
MadeFromRecord ReadMadeFrom(const QByteArray& bytes);
