#include "design/SikenneriChusyutu.h"

#include "data/DataEntrySequence.h"
#include "data/Sokatuhyo.h"
#include "design/GenbaHaigoHyo.h"
#include "foundation/Conv.h"
#include "foundation/Trim.h"

using namespace ChusyutuGrid;

namespace {
// The site mix test's target grading, by used-sieve position.
constexpr int kSiteMixTargetCount = 18;

// How the content is kept in the spare field: marked, so that a text left
// there by another program is not taken for it.
const QString kMeasuredMark = QStringLiteral("AS=");

ShortString<12>& MeasuredField(GozaiRecord& r)
{
    return r.SiteTables[0].Reserved;
}

// The content the stored result was measured at, as far as it is known.
QString MeasuredContent(const GozaiRecord& r)
{
    const QString kept = r.SiteTables[0].Reserved.Str();
    // A marked text that is no number (a damaged or foreign file) tells
    // nothing: the field counts as empty.
    if (kept.startsWith(kMeasuredMark)) {
        const QString content = TrimBlanks(kept.mid(kMeasuredMark.size()));
        if (double value = 0; TryStrToFloat(content, value))
            return content;
    }
    // The trial mix gives both the extraction sample and the plant tests'
    // specimens; specimens relabelled to the content of now tell nothing.
    const QString now = GenbaHaigoHyo::PlantAsphaltContent(r);
    for (int i : {kMarshallPlantStandardGroup, kMarshallPlantImmersionGroup})
        if (const MarshallGroup& g = r.Marshall.Groups[i]; MadeAtOtherContent(g, now))
            return TrimBlanks(g.AsphaltContent.Str());
    return {};
}
}  // namespace

namespace SikenneriChusyutu {

QStringList SieveLabels(const GozaiRecord& r)
{
    QStringList labels;
    for (int sieve : UsedSieves(r))
        if (labels.size() < SieveCount)
            labels << SieveColumnHeading(sieve);
    return labels;
}

void Load(const GozaiRecord& r, TextGrid& grid, QString& penetration)
{
    grid.SetCells(AsphaltCol, ValueRow, r.ChusyutuAsRyo.Str());
    for (int i = 0; i < kSiteMixTargetCount; ++i) {
        grid.SetCells(i + FirstSieve, ValueRow, r.ChusyutuRyudo[i].Str());
        grid.SetCells(i + FirstSieve, TargetRow, r.SiteMixTestBlock.TargetGrading[i].Str());
    }
    penetration = r.ChusyutuSinnyudo.Str();
}

void Store(GozaiRecord& r, const TextGrid& grid, const QList<bool>& hidden, const QString& penetration)
{
    r.ChusyutuAsRyo.Set(grid.Cells(AsphaltCol, ValueRow));
    for (int i = 0; i < SieveCount; ++i) {
        if (!hidden.value(i, true)) {
            r.ChusyutuLabel[i].Set(grid.Cells(i + FirstSieve, LabelRow));
            r.ChusyutuRyudo[i].Set(grid.Cells(i + FirstSieve, ValueRow));
        } else {
            r.ChusyutuLabel[i].Clear();
            r.ChusyutuRyudo[i].Clear();
        }
    }
    r.ChusyutuSinnyudo.Set(penetration);
}

bool HoldsResult(const GozaiRecord& r)
{
    auto given = [](const auto& field) { return !TrimBlanks(field.Str()).isEmpty(); };
    if (given(r.ChusyutuAsRyo) || given(r.ChusyutuSinnyudo))
        return true;
    for (const auto& passing : r.ChusyutuRyudo)
        if (given(passing))
            return true;
    return false;
}

QString MeasuredAtOtherContent(const GozaiRecord& r)
{
    if (!HoldsResult(r))
        return {};
    const QString measured = MeasuredContent(r);
    const QString now = GenbaHaigoHyo::PlantAsphaltContent(r);
    if (measured.isEmpty() || TrimBlanks(now).isEmpty() || StrToFloatDef0(measured) == StrToFloatDef0(now))
        return {};
    return measured;
}

void KeepMeasuredContent(GozaiRecord& r, const QString& content)
{
    if (!HoldsResult(r) || TrimBlanks(content).isEmpty())
        MeasuredField(r).Clear();
    else
        MeasuredField(r).Set(kMeasuredMark + TrimBlanks(content));
}

}  // namespace SikenneriChusyutu
