/*
 * Steers the step-by-step entry of a mixture record and carries values between its steps. The step
 * functions choose the next or previous step, skipping steps whose input the record does not use.
 * The copy functions write earlier results into the TextGrid of a later step through SetCell. The
 * Marshall helpers give the standard to plant-immersion groups the set asphalt content unless
 * their specimens were made at another.
 */
#include "data/DataEntrySequence.h"

#include <functional>
#include <iterator>

#include "data/PlantRecord.h"
#include "data/Sokatuhyo.h"
#include "foundation/FormatNumber.h"
#include "foundation/NamesInTurn.h"
#include "foundation/Trim.h"

using namespace Qt::StringLiterals;

namespace {

// The results of a Marshall group in their stored order, asphalt content first.
QString GroupResult(const GozaiRecord& r, int group, int k)
{
    // k picks one of the ten results, 0 the asphalt content through 9 the SF; callers keep k in 0
    // to 9.
    const MarshallGroup& g = r.Marshall.Groups[group];
    const ShortString<8>* results[10] = {&g.AsphaltContent, &g.MeanDensity, &g.MaxDensity, &g.AsphaltVolume,
                                         &g.AirVoids,       &g.Vma,         &g.Saturation, &g.MeanStability,
                                         &g.MeanFlow,       &g.SF};
    return results[k]->Str();
}

void SetCell(TextGrid& g, int col, int row, const QString& text)
{
    // Writes only inside the grid, so a grid smaller than the data drops the extra cells.
    if (col < g.ColCount() && row < g.RowCount())
        g.SetCells(col, row, text);
}

}  // namespace

bool UsesRecyclingAdditiveDose(const GozaiRecord& r)
{
    // The dose step needs both recycled aggregate and a named recycling additive in the header.
    return UsesRecycledAggregate(r) && !r.RecyclingAdditiveMaster.Name.IsEmpty();
}

int CountTestedAsphaltContents(const GozaiRecord& r)
{
    int n = 0;
    for (int j = 0; j < 9; ++j)
        if (!TrimBlanks(GroupResult(r, j, 0)).isEmpty())
            ++n;
    return n;
}

bool FollowsSiteMixTest(int step)
{
    return step > 12 && step <= kLastStep;
}

int StepAfterNext(int step, const GozaiRecord& r)
{
    // Skips optional steps forward: 4 only with a recycling additive dose, 9 only when more than
    // two contents were tested (three give 8 → 9, two give 8 → 10), 14 only with recycled
    // aggregate; 16 returns one past kLastStep.
    switch (step) {
    case 3: return UsesRecyclingAdditiveDose(r) ? 4 : 5;
    case 8: return CountTestedAsphaltContents(r) > 2 ? 9 : 10;
    case 13: return UsesRecycledAggregate(r) ? 14 : 15;
    case 16: return kLastStep + 1;
    default: return step + 1;
    }
}

int StepAfterBack(int step, const GozaiRecord& r)
{
    // Mirrors the skips of StepAfterNext so Back retraces Next; without recycled aggregate 15 goes
    // back to 13.
    switch (step) {
    case 5: return UsesRecyclingAdditiveDose(r) ? 4 : 3;
    case 10: return CountTestedAsphaltContents(r) > 2 ? 9 : 8;
    case 15: return UsesRecycledAggregate(r) ? 14 : 13;
    default: return step - 1;
    }
}

void ClearRecyclingAdditiveInputs(GozaiRecord& r)
{
    // Empties every value the dose step takes: three entries of both arrays and the three single
    // fields.
    for (int i = 0; i < 3; ++i) {
        r.TenkaRyo[i].Clear();
        r.TenkaSinnyudo[i].Clear();
    }
    r.SekkeiSinnyudo.Clear();
    r.SaiyoTenkaRyo.Clear();
    r.ZeroTenkaSinnyudo.Clear();
}

void CopyBlendedGrading(const GozaiRecord& r, TextGrid& grid10)
{
    // Sieve j of the blended grading goes to row 2, column j + 1; column 0 is left alone.
    for (int j = 0; j < 19 && j + 1 < grid10.ColCount(); ++j)
        SetCell(grid10, j + 1, 2, r.GoseiRyudo[j].Str());
}

void CopyCompactionCount(GozaiRecord& r)
{
    r.SummaryCompactionCount.Set(r.Marshall.CompactionCount.Str());
}

void CopyChartStandards(const GozaiRecord& r, TextGrid& grid12)
{
    // Columns without a chart standard show a dash; the six standards fill 2, 5, 7, 8, 9 and 10 in
    // order.
    for (int col : {1, 3, 4, 6})
        SetCell(grid12, col, 1, u"-"_s);
    const int cols[6] = {2, 5, 7, 8, 9, 10};
    for (int k = 0; k < 6; ++k)
        SetCell(grid12, cols[k], 1, r.MarshallChart.Standards[k].Str());
}

void CopyLabMixResults(const GozaiRecord& r, TextGrid& grid9)
{
    const LabMixRecord& lab = r.LabMix;
    // Row 2 is filled left to right from column 1, each present material taking the next column,
    // so this order must match the headings in row 0.
    int c = 0;
    auto put = [&](const QString& text) {
        SetCell(grid9, c + 1, 2, text);
        ++c;
    };
    auto present = [](const ShortString<32>& name) { return !name.IsEmpty(); };
    const bool recycled = UsesRecycledAggregate(r);
    if (recycled)
        put(lab.SetAsphaltContent.Str());
    if (present(lab.Asphalt.Name))
        put(lab.Asphalt.Inner.Str());
    if (recycled)
        put(FormatFloat(u"0.00"_s, StrToFloatDef0(lab.Recycled[0].OldAsphaltInner.Str()) +
                                       StrToFloatDef0(lab.Recycled[1].OldAsphaltInner.Str())));
    if (present(lab.Modifier.Name))
        put(lab.Modifier.Inner.Str());
    if (present(lab.RecyclingAdditive.Name))
        put(lab.RecyclingAdditive.Inner.Str());
    for (const LabMixAggregateRow& row : lab.NewAggregate) {
        const QString name = row.Name.Str();
        if (name.isEmpty())
            continue;
        // One column for each aggregate: two of one name fill theirs in turn.
        for (int k = c + 1; k <= c + 7 && k < grid9.ColCount(); ++k)
            if (grid9.Cells(k, 0) == name) {
                put(row.Inner.Str());
                break;
            }
    }
    for (const LabMixRecycledRow& row : lab.Recycled)
        if (present(row.Name))
            put(row.Inner.Str());
    for (const LabMixRow& row : lab.StonePowder)
        if (present(row.Name))
            put(row.Inner.Str());
    if (present(lab.Pigment.Name))
        put(lab.Pigment.Inner.Str());
    if (present(lab.AdditiveMaterial.Name))
        put(lab.AdditiveMaterial.Inner.Str());
}

QList<int> GroupsAtSetAsphaltContent(const GozaiRecord& r)
{
    QList<int> groups;
    const double set = StrToFloatDef0(r.LabMix.SetAsphaltContent.Str());
    for (int j = 0; j < 9; ++j) {
        const QString content = GroupResult(r, j, 0);
        if (!content.isEmpty() && StrToFloatDef0(content) == set)
            groups.append(j);
    }
    return groups;
}

void CopyMarshallGroupToStandard(GozaiRecord& r, int group)
{
    if (group < 0 || group >= 9)
        return;
    // Copies the whole group, specimens included, over the standard group.
    r.Marshall.Groups[kMarshallStandardGroup] = r.Marshall.Groups[group];
}

void SetStandardAsphaltContents(GozaiRecord& r)
{
    // Each group from standard to plant immersion takes the set content unless it holds specimens
    // made at another.
    const QString set = r.LabMix.SetAsphaltContent.Str();
    for (int g = kMarshallStandardGroup; g <= kMarshallPlantImmersionGroup; ++g)
        GiveAsphaltContent(r.Marshall.Groups[g], set);
}

bool HoldsSpecimens(const MarshallGroup& g)
{
    // Only measured inputs count; computed Volume, Density or Stability alone do not.
    for (const MarshallSpecimen& s : g.Specimens)
        for (const ShortString<8>* v :
             {&s.Thickness, &s.MassInAir, &s.MassInWater, &s.SsdMass, &s.GaugeReading, &s.Flow})
            if (!TrimBlanks(v->Str()).isEmpty())
                return true;
    return false;
}

bool MadeAtOtherContent(const MarshallGroup& g, const QString& content)
{
    // A group without a content of its own shows no specimens at all.
    const QString own = g.AsphaltContent.Str();
    return HoldsSpecimens(g) && !TrimBlanks(own).isEmpty() && StrToFloatDef0(own) != StrToFloatDef0(content);
}

void GiveAsphaltContent(MarshallGroup& g, const QString& content)
{
    // Keeps the content of specimens measured at another content; an empty group, or one at the
    // same value, takes the new text.
    if (!MadeAtOtherContent(g, content))
        g.AsphaltContent.Set(content);
}

void ClearSpecimens(MarshallGroup& g, const QString& content)
{
    // Clears the inputs and computed values of every specimen and the group means, leaving the
    // group empty at the given content.
    for (MarshallSpecimen& s : g.Specimens)
        for (ShortString<8>* v : {&s.Thickness, &s.MassInAir, &s.MassInWater, &s.SsdMass, &s.Volume, &s.Density,
                                  &s.GaugeReading, &s.Stability, &s.Flow})
            v->Clear();
    for (ShortString<8>* v : {&g.MeanDensity, &g.MaxDensity, &g.AsphaltVolume, &g.AirVoids, &g.Vma, &g.Saturation,
                              &g.MeanStability, &g.MeanFlow, &g.SF})
        v->Clear();
    g.AsphaltContent.Set(content);
}

void CopyLabMarshallResults(const GozaiRecord& r, TextGrid& grid12)
{
    // The first nine results of the standard group go to row 2, columns 1 to 9; its SF comes from
    // the chart instead.
    for (int k = 0; k < 9; ++k)
        SetCell(grid12, k + 1, 2, GroupResult(r, kMarshallStandardGroup, k));
    SetCell(grid12, 11, 2, r.Marshall.LabRetainedStability.Str());
    SetCell(grid12, 11, 3, r.Marshall.PlantRetainedStability.Str());
    const QString content = GroupResult(r, kMarshallStandardGroup, 0);
    // Matched by exact text, so 5.5 does not match 5.50; the last matching point wins.
    for (const MarshallChartPoint& point : r.MarshallChart.Points)
        if (point.AsphaltContent.Str() == content)
            SetCell(grid12, 10, 2, point.SF.Str());
}

void CopyPlantGrading(const GozaiRecord& r, TextGrid& grid10)
{
    const auto& blend = r.SiteMixTestBlock.BlendedGrading;
    for (int j = 0; j < 18; ++j) {
        const QString text = blend[j].Str();
        if (text.isEmpty())
            break;
        // A 100 followed by another 100 shows as a dash, so 100, 100, 95 become -, 100, 95.
        const bool leading100 = j < 17 && StrToFloatDef0(text) == 100 && StrToFloatDef0(blend[j + 1].Str()) == 100;
        SetCell(grid10, j + 1, 3, leading100 ? u"-"_s : text);
    }
}

void CopyHotBinGradings(const GozaiRecord& r, TextGrid& grid11)
{
    // Rows are opened first so SetCell can write them, then the grid is cut to the heading plus
    // the named bins: 4 bins leave 5 rows.
    grid11.SetRowCount(11);
    int row = 1;
    for (const HotBinRecord& bin : r.SiteMixTestBlock.HotBin) {
        const QString name = bin.Name.Str();
        if (name.isEmpty())
            continue;
        SetCell(grid11, 0, row, name);
        for (int k = 0; k < 18 && k + 1 < grid11.ColCount(); ++k)
            SetCell(grid11, k + 1, row, bin.Passing[k].Str());
        ++row;
    }
    grid11.SetRowCount(row);
}

void CopyExtraction(const GozaiRecord& r, TextGrid& grid15)
{
    SetCell(grid15, 1, 1, r.ChusyutuAsRyo.Str());
    // Values go to column j + 2, after the asphalt amount, and only for sieves whose label is set.
    for (int j = 0; j < 19; ++j)
        if (!r.ChusyutuLabel[j].IsEmpty())
            SetCell(grid15, j + 2, 1, r.ChusyutuRyudo[j].Str());
}

void CopyPlantMarshallResults(const GozaiRecord& r, TextGrid& grid12)
{
    // Unlike the laboratory row, all ten plant results go to row 3, SF included.
    for (int k = 0; k < 10; ++k)
        SetCell(grid12, k + 1, 3, GroupResult(r, kMarshallPlantStandardGroup, k));
    SetCell(grid12, 11, 3, r.Marshall.PlantRetainedStability.Str());
    SetCell(grid12, 11, 2, r.Marshall.LabRetainedStability.Str());
}

int CopySiteTable(const GozaiRecord& r, TextGrid& grid13)
{
    // Column 0 is left alone and the width allows at most 14 materials; later ones are dropped.
    constexpr int kColumns = 15;
    grid13.SetColCount(kColumns);
    int col = 1;
    const SiteTableRecord& table = r.SiteTables[1];
    auto rowName = [&](int k) { return table.Row[k].Name.Str(); };
    auto value = [&](int k, int v) { return table.Row[k].Value[v].Str(); };
    // One column per table row: a heading and the five values, of which the
    // binder columns leave out the first (and the asphalt the second
    // without recycled aggregate).
    auto fill = [&](int k, const QString& heading, int skipFirst, bool keepSecond) {
        if (col >= kColumns)
            return;
        SetCell(grid13, col, 0, heading);
        for (int v = 0; v < 5; ++v) {
            const bool skip = v < skipFirst || (v == 1 && !keepSecond);
            SetCell(grid13, col, v + 1, skip ? QString() : value(k, v));
        }
        ++col;
    };
    // Each material takes the row of its name; a row serves one material, so
    // materials of one name (both stone powders alike) take theirs in turn.
    NamesInTurn rows = NamesInTurn::Of(table.Row, [](const SiteMixRow& row) { return TrimBlanks(row.Name.Str()); });
    auto named = [&](const QString& name, const std::function<void(int)>& f) {
        const int k = rows.Take(TrimBlanks(name));
        if (k >= 0)
            f(k);
    };
    const bool recycled = UsesRecycledAggregate(r);
    // The order of these calls is the column order: binders, plant bins, recycled aggregates,
    // stone powders, pigment, additive material.
    named(r.AsphaltMaster.Name.Str(), [&](int k) { fill(k, u"新アスファルト"_s, 1, recycled); });
    named(r.ModifierMaster.Name.Str(), [&](int k) { fill(k, u"改質剤"_s, 1, true); });
    named(r.RecyclingAdditiveMaster.Name.Str(), [&](int k) { fill(k, u"再生用添加剤"_s, 1, true); });
    for (int bin = 0; bin < 6; ++bin)
        named(PlantBinName(r, bin), [&](int k) { fill(k, rowName(k), 0, true); });
    const bool both = !r.RecycledMaster[0].Name.IsEmpty() && !r.RecycledMaster[1].Name.IsEmpty();
    // With both recycled aggregates in one bin, a single row named 再生骨材 stands for them.
    if (both && r.RecycledAsOneBin)
        named(u"再生骨材"_s, [&](int k) { fill(k, rowName(k), 0, true); });
    else
        for (int s = 0; s < 2; ++s)
            named(r.RecycledMaster[s].Name.Str(), [&](int k) { fill(k, rowName(k), 0, true); });
    for (int s = 0; s < 2; ++s)
        named(r.StonePowderMaster[s].Name.Str(), [&](int k) { fill(k, rowName(k), 0, true); });
    named(r.PigmentMaster.Name.Str(), [&](int k) { fill(k, rowName(k), 0, true); });
    named(r.AdditiveMaterialMaster.Name.Str(), [&](int k) { fill(k, rowName(k), 0, true); });
    grid13.SetColCount(col);
    // Asphalt, two bins and one stone powder leave col at 5, a grid 5 columns wide, and return 4.
    return col - 1;
}
