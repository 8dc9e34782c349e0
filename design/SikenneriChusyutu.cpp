#include "design/SikenneriChusyutu.h"

#include "data/Sokatuhyo.h"

using namespace ChusyutuGrid;

namespace {
// The site mix test's target grading, by used-sieve position.
constexpr int kSiteMixTargetCount = 18;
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

}  // namespace SikenneriChusyutu
