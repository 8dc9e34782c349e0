#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "data/GHSimSettings.h"
#include "data/Gozai.h"

// The hot-bin grading simulation: its settings sets (".Gs2" files, one
// range of % passing per hot bin and sieve) and the filling of the site mix
// test's hot-bin passings with values drawn within those ranges.

inline const QString kGHSimExtension = QStringLiteral(".Gs2");

class TGHSimulation {
public:
    GHSimulationRecord Data{};

    // Reads the set `name`. A missing set falls back to the mixture's own
    // set: loaded when its file exists (never overwritten), else an empty
    // set named after the mixture, written to a new file. A short or
    // unreadable file throws EInOutError and leaves the record unchanged.
    void LoadOrCreate(const QString& name, const GozaiRecord& r);
    // Nothing for an empty name; a name that would leave the folder is
    // refused with a warning (false). EInOutError when it cannot be written.
    bool Save(const QString& name);
    // Asks, then deletes the set's file.
    void Delete(const QString& name);
    static QStringList ListNames();
    // The set name and every range emptied; the bin names stay.
    void Clear();
};

// The window's settings object, created and freed with it.
extern TGHSimulation* GHSimulation;

// What the fill did: one message per range that holds only one bound (that
// passing is left empty rather than drawn from a bound that is not there).
struct HotBinFillResult {
    QStringList refused;
};

// For each bin b (0 to 5) with `enabled[b]`: walks the sieves 1 to 18 and
// the site mix test's row labels (`labels`, coarsest first, as
// SieveColumnHeading gives them) together; a sieve the
// rows lack is skipped without moving on the row. A matching row gets the
// bin's range drawn uniformly (lower + U x (upper - lower), "0.0") into the
// record's passing of bin b, an empty range empties it. Ratios are not
// touched.
HotBinFillResult FillSimulatedHotBins(GozaiRecord& r, const GHSimulationRecord& s, const bool (&enabled)[kGHSimBins],
                                      const QStringList& labels);
