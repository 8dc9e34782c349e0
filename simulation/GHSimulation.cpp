/*
 * Manages the hot-bin grading simulation's settings sets through the shared SettingsFiles routines
 * with the ".Gs2" extension, and fills the site mix test's hot-bin passings from a set. The global
 * GHSimulation keeps the current set in Data. LoadOrCreate replaces Data only once a file was read
 * or a fresh set was built. Save, Delete and ListNames pass straight through to the file routines,
 * and Clear empties the name and ranges. FillSimulatedHotBins writes random draws into the record.
 */
#include "simulation/GHSimulation.h"

#include <cstring>

#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/SieveTable.h"
#include "platform/FileLookup.h"
#include "simulation/SettingsFiles.h"
#include "simulation/SimRandom.h"

using namespace Qt::StringLiterals;

TGHSimulation* GHSimulation = nullptr;

namespace {

GHSimulationRecord ReadSet(const QString& path)
{
    return SettingsFiles::ReadRecord<GHSimulationRecord>(path);
}

// A bound the text does not hold reads as the huge stand-in value.
bool HasBothBounds(double lo, double hi)
{
    // True only when both parsed bounds lie strictly inside kMissingLower and kMissingUpper, so a
    // range whose text yields just one bound fails.
    return lo > kMissingLower && hi < kMissingUpper;
}

}  // namespace

void TGHSimulation::LoadOrCreate(const QString& name, const GozaiRecord& r)
{
    // An empty name is not refused here; it goes on to the existence check and then to the
    // mixture's own set.
    if (!name.isEmpty() && !FileLookup::IsPlainName(name)) {
        SettingsFiles::RefuseName(name);
        return;
    }
    if (SettingsFiles::Exists(name, kGHSimExtension)) {
        Data = ReadSet(SettingsFiles::PathOf(name, kGHSimExtension));
        return;
    }
    // The mixture's own set is loaded rather than replaced by an empty one,
    // which would lose the user's ranges.
    const QString mixture = r.MixtureName.Str();
    if (SettingsFiles::Exists(mixture, kGHSimExtension)) {
        Data = ReadSet(SettingsFiles::PathOf(mixture, kGHSimExtension));
        return;
    }
    // Made aside and taken only once written: a set that cannot be created
    // leaves the one in memory as it was.
    GHSimulationRecord fresh{};
    fresh.Name.Set(mixture);
    // The file is written only for a name IsStorableName accepts; otherwise the fresh set still
    // becomes Data, unstored.
    if (FileLookup::IsStorableName(mixture))
        SettingsFiles::WriteRecord(SettingsFiles::PathOf(mixture, kGHSimExtension), fresh);
    Data = fresh;
}

bool TGHSimulation::Save(const QString& name)
{
    return SettingsFiles::SaveRecord(name, kGHSimExtension, Data);
}

void TGHSimulation::Delete(const QString& name)
{
    SettingsFiles::Delete(name, kGHSimExtension);
}

QStringList TGHSimulation::ListNames()
{
    return SettingsFiles::List(kGHSimExtension);
}

void TGHSimulation::Clear()
{
    Data.Name.Clear();
    for (GHSimBinRecord& bin : Data.Bin)
        for (auto& range : bin.Range)
            range.Clear();
}

HotBinFillResult FillSimulatedHotBins(GozaiRecord& r, const GHSimulationRecord& s, const bool (&enabled)[kGHSimBins],
                                      const QStringList& labels)
{
    HotBinFillResult result;
    for (int b = 0; b < kGHSimBins; ++b) {
        if (!enabled[b])
            continue;
        HotBinRecord& bin = r.SiteMixTestBlock.HotBin[b];
        int row = 0;
        // The row advances only when a sieve matched its label, so passings are indexed by row,
        // not sieve. For example, with labels for sieves 2, 4 and 5, sieve 2 fills row 0 and sieve
        // 4 fills row 1.
        for (int sieve = 1; sieve <= kGHSimSieves && row < kGHSimSieves; ++sieve) {
            // Once the labels are used up, every remaining sieve is skipped.
            if (row >= labels.size() || labels[row] != SieveColumnHeading(sieve))
                continue;
            const QString range = s.Bin[b].Range[sieve - 1].Str();
            if (range.isEmpty()) {
                bin.Passing[row].Clear();
            } else if (!HasBothBounds(RangeLower(range), RangeUpper(range))) {
                bin.Passing[row].Clear();
                result.refused
                    << u"%1番ビンのフルイ %2 の範囲 \"%3\" は上限と下限がそろっていないため、値を作りませんでした。"_s
                           .arg(b + 1)
                           .arg(SieveName(sieve), range);
            } else {
                // The draw is stored with one decimal.
                bin.Passing[row].Set(FormatStored(u"0.0"_s, SimRandom::Draw(range)));
            }
            ++row;
        }
    }
    return result;
}
