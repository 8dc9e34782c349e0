#include "app/QualityControlExport.h"

#include <QStringList>
#include <array>
#include <cmath>
#include <numbers>

#include "data/GozaiDef.h"
#include "data/Sokatuhyo.h"
#include "data/SummaryTables.h"
#include "design/DesignChain.h"
#include "design/GenbaHaigoSiken.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/NamesInTurn.h"
#include "foundation/SieveTable.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"

using namespace Qt::StringLiterals;

namespace {

// The Marshall groups that tested the mixture at its set asphalt content: the
// standard and immersion tests in the laboratory and at the plant.
constexpr int kFirstSetGroup = kMarshallStandardGroup;
constexpr int kLastSetGroup = kMarshallPlantImmersionGroup;

// Smallest and largest of the values seen. They start where the
// quality-control side expects them for "no value": 10000 and 0.
struct Spread {
    double lo = 10000.0;
    double hi = 0.0;
    void Add(double v)
    {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    QString TwoDecimals() const
    {
        return FormatFloat("0.00", RoundDigits(2, lo)) + "_" + FormatFloat("0.00", RoundDigits(2, hi));
    }
    QString General() const { return FloatToStr(lo) + "_" + FloatToStr(hi); }
};

// The labels of the used sieves, the pan excluded: label k belongs to the
// k-th entry of a hot bin's grading.
QStringList UsedSieveLabels(const GozaiRecord& r)
{
    QStringList labels;
    for (int j = 1; j < kPanSieve; ++j)
        if (IsSieveUsed(GradingRangeText(r, j)))
            labels << SieveName(j);
    return labels;
}

// A grading column from one row of the summary's hot-bin table. Each entry
// of exactly 100 sets the column's mass range (the setting for the column,
// else the default for that sieve), so the finest sieve still passing all of
// the bin decides.
void TakeBinGrading(const GozaiRecord& r, int row, TGozaiDef& def, int column, const QStringList& labels)
{
    TRyudoRange& range = *def.Ryudo[column];
    for (int k = 0; k < kSieveCount; ++k) {
        const QString text = r.SummaryHotBinGradings[row][k].Str();
        range.R[k] = text;
        // The pan has no size to size a bin by.
        if (StrToFloatDef0(text) != 100.0 || k >= labels.size())
            continue;
        const QString setting = ReadRegString(QStringLiteral("Juryo%1").arg(column));
        def.Jyuryo[column] = setting.isEmpty() ? DefaultMassRange(StrToFloatDef0(labels[k])) : setting;
    }
}

// Both ratio rows of a column from site-table column l.
void TakeRatios(const GozaiRecord& r, int l, TGozaiDef& def, int column)
{
    def.Haigoritu[0]->D[column] = StrToFloatDef0(r.SummarySiteAggregateA[l].Str());
    def.Haigoritu[1]->D[column] = StrToFloatDef0(r.SummarySiteMixRatios[l].Str());
}

// The summary's site-table columns by their headings and its hot-bin rows by
// their names. Each serves one column of the definition: materials of one
// name (both stone powders alike, two recycled aggregates or two bins named
// alike) take theirs in turn, in the order the site mix test made them.
struct SummaryInTurn {
    explicit SummaryInTurn(const GozaiRecord& r)
        : columns(NamesInTurn::Of(r.SummarySiteHeadings, &ShortString<32>::Str)),
          rows(NamesInTurn::Of(r.SummaryHotBinNames, &ShortString<32>::Str))
    {}
    NamesInTurn columns;
    NamesInTurn rows;
};

// The ratios of the next site-table column headed by name, into `column`.
bool TakeRatiosOf(const GozaiRecord& r, SummaryInTurn& summary, const QString& name, TGozaiDef& def, int column)
{
    const int l = summary.columns.Take(name);
    if (l >= 0)
        TakeRatios(r, l, def, column);
    return l >= 0;
}

// The grading standard of the mixture, stored in the table of standards with
// the mixture's ranges, so that the definition refers to its row.
void TakeGradingStandard(const GozaiRecord& r, TGozaiDef& def)
{
    UnitRyudoKikaku::TRyudoKikaku& k = def.Kikaku();
    const QString name = r.GradingStandardData.Name.Str();
    k.LoadByName(name);
    // A standard not in the table yet comes back cleared: named, it is stored
    // as a row of its own instead of a nameless one.
    k.SetName(name);
    for (int j = 1; j <= kSieveCount; ++j)
        k.SetRange(j - 1, GradingRangeText(r, j));
    k.Save(name);
    k.LoadByName(name);
}

}  // namespace

QString DefaultMassRange(double d)
{
    struct Step {
        double upTo;
        const char* range;
    };
    static constexpr Step steps[] = {{4.75, "500_550"},    {9.5, "1000_1100"},    {13.2, "2500_2750"},
                                     {19.0, "5000_5500"},  {26.5, "10000_11000"}, {37.5, "15000_16500"},
                                     {53.0, "25000_27500"}};
    for (const Step& s : steps)
        if (d <= s.upTo)
            return QString::fromLatin1(s.range);
    return QString();
}

int32_t KosyuOfMixtureName(const QString& name)
{
    int32_t kosyu = 2;
    for (const char* base : {"安定処理", "As処理", "アス処理"})
        if (name.contains(QString::fromUtf8(base)))
            kosyu = 0;
    // A sidewalk mixture is a sidewalk mixture, whatever else its name says.
    if (name.contains(u"歩"_s))
        kosyu = 1;
    return kosyu;
}

void QualityControlRanges(const GozaiRecord& r, TGozaiDef& def)
{
    const MarshallRecord& m = r.Marshall;
    if (m.CaliperMethod != 0) {
        // Measured with a caliper: the volume needs no correction and the
        // specimens took up no water.
        def.Mitudo[0] = "1.0";
        def.Mitudo[1] = "0";
    } else {
        Spread volume, water;
        for (int g = kFirstSetGroup; g <= kLastSetGroup; ++g) {
            for (const MarshallSpecimen& specimen : m.Groups[g].Specimens) {
                auto value = [](const ShortString<8>& v) { return StrToFloatDef0(v.Str()); };
                const double t = value(specimen.Thickness);
                if (t > 0)
                    volume.Add(value(specimen.Volume) / (t * 5.08 * 5.08 * std::numbers::pi));
                if (!specimen.MassInAir.IsEmpty())
                    water.Add(value(specimen.SsdMass) - value(specimen.MassInAir));
            }
        }
        def.Mitudo[0] = volume.TwoDecimals();
        def.Mitudo[1] = water.TwoDecimals();
    }
    def.Mitudo[2] = m.Groups[kMarshallPlantStandardGroup].MeanDensity.Str();
    def.Mitudo[3] = m.Groups[kMarshallPlantStandardGroup].MaxDensity.Str();

    // Each value counts only from the groups that hold it, so a group tested
    // without, say, its flow does not pull the range down to 0.
    ShortString<8> MarshallGroup::*const results[3] = {&MarshallGroup::AirVoids, &MarshallGroup::MeanStability,
                                                       &MarshallGroup::MeanFlow};
    for (int i = 0; i < 3; ++i) {
        Spread spread;
        for (int g = kFirstSetGroup; g <= kLastSetGroup; ++g) {
            const QString text = (m.Groups[g].*results[i]).Str();
            if (!text.isEmpty())
                spread.Add(StrToFloatDef0(text));
        }
        def.Mitudo[4 + i] = spread.General();
    }
}

ExportedParts ExportedPartsOf(const GozaiRecord& r)
{
    // A step that no longer follows what it was made from, and every step
    // made from it, leaves the master's values as they were rather than
    // write what the plant is not to aim at: the gradings come from the site
    // mix test, the Marshall values from the laboratory and plant tests, the
    // ratios from the final site mix table.
    const StaleChain chain(r);
    auto follows = [&](int step) { return chain.Follows(step); };
    ExportedParts parts;
    // A test that has not passed is not ready either.
    parts.gradings = follows(12) && TGenbaHaigoSiken::StoredTestReady(r);
    // The summary's site table is made from that test: while a started test
    // is not ready, it is one of an earlier test or laboratory mix.
    parts.ratios = follows(16) && (parts.gradings || !TGenbaHaigoSiken::TestStarted(r));
    parts.marshall = follows(11) && follows(15);
    return parts;
}

void FillQualityControlDefinition(const GozaiRecord& r, TGozaiDef& def)
{
    const QString mixture = r.MixtureName.Str();
    def.DataName = mixture;
    def.PrintName = r.PrintName.Str();
    def.Kosyu = KosyuOfMixtureName(mixture);

    // The standard is a convenience for the quality-control side; the rest
    // of the definition is worth storing without it.
    try {
        TakeGradingStandard(r, def);
    } catch (const AppError&) {
    }

    const ExportedParts parts = ExportedPartsOf(r);
    if (parts.marshall)
        QualityControlRanges(r, def);

    const QStringList labels = UsedSieveLabels(r);
    SummaryInTurn summary(r);
    const bool gradings = parts.gradings;
    const bool ratios = parts.ratios;

    // The sheet lists the plant's named bins one under another, a bin the
    // plant lacks left out: a bin's row is its place among the named ones.
    int binRow = 0;
    for (int n = 0; n < PlantRecord::kBins; ++n) {
        const QString bin = PlantBinName(r, n);
        if (bin.trimmed().isEmpty()) {
            // A bin the plant lacks takes no grading and the columns without
            // a heading, so none of an earlier export is left behind.
            def.Ryudo[n]->R.fill(QString());
            def.Jyuryo[n].clear();
            for (int l = 0; l < 15 && ratios; ++l)
                if (r.SummarySiteHeadings[l].IsEmpty())
                    TakeRatios(r, l, def, n);
            continue;
        }
        if (gradings)
            TakeBinGrading(r, binRow, def, n, labels);
        ++binRow;
        if (ratios)
            TakeRatiosOf(r, summary, bin, def, n);
        // The row of the bin's name is its own all the same, so a material
        // named like it takes the next.
        summary.rows.Take(bin);
    }

    for (int s = 0; s < 2; ++s) {
        const int column = QualityColumns::Recycled + s;
        const QString name = r.RecycledMaster[s].Name.Str();
        if (ratios)
            TakeRatiosOf(r, summary, name, def, column);
        if (const int row = summary.rows.Take(name); row >= 0 && gradings)
            TakeBinGrading(r, row, def, column, labels);
    }

    // Stone powders and the pigment are weighed in small amounts.
    struct Powder {
        const ShortString<32>& name;
        int column;
    };
    const Powder powders[] = {{r.StonePowderMaster[0].Name, QualityColumns::StonePowder},
                              {r.StonePowderMaster[1].Name, QualityColumns::StonePowder + 1},
                              {r.PigmentMaster.Name, QualityColumns::Pigment}};
    for (const Powder& p : powders) {
        const QString name = p.name.Str();
        if (ratios && TakeRatiosOf(r, summary, name, def, p.column))
            def.Jyuryo[p.column] = "50";
        if (const int row = summary.rows.Take(name); row >= 0 && gradings)
            for (int k = 0; k < kSieveCount; ++k)
                def.Ryudo[p.column]->R[k] = r.SummaryHotBinGradings[row][k].Str();
    }

    const auto& target = ReadRegString("HinkanDataMRyudoIsHaigoPlantMRyudo") == "true"
                             ? r.SiteMixTestBlock.TargetGrading
                             : r.SiteMixTestBlock.BlendedGrading;
    for (int k = 0; k < kSieveCount - 1 && gradings; ++k)
        def.Ryudo[QualityColumns::TargetGrading]->R[k] = target[k].Str();

    if (!ratios)
        return;
    TakeRatiosOf(r, summary, u"新アスファルト"_s, def, QualityColumns::Asphalt);
    TakeRatiosOf(r, summary, u"改質剤"_s, def, QualityColumns::Modifier);
    TakeRatiosOf(r, summary, u"再生用添加剤"_s, def, QualityColumns::Additive);
}

QString QualityControlExportQuestion()
{
    return u"品質管理の合材データを更新しますか？"_s;
}

QString QualityControlExportFailure()
{
    return u"品質管理の合材データを更新できませんでした。"_s;
}

QString StaleNotExportedText(const GozaiRecord& r)
{
    // The earliest stale step behind a part kept as it was is the one to
    // take up again.
    const StaleChain chain(r);
    const ExportedParts parts = ExportedPartsOf(r);
    QStringList kept;
    StaleStep stale;
    auto keep = [&](bool exported, const QString& part, std::initializer_list<int> steps) {
        if (exported)
            return;
        for (int step : steps)
            if (const StaleStep behind = chain.Behind(step); behind && (!stale || behind.step < stale.step))
                stale = behind;
        kept << part;
    };
    keep(parts.ratios, u"配合率"_s, {16});
    keep(parts.gradings, u"粒度"_s, {12});
    keep(parts.marshall, u"マーシャル試験値"_s, {11, 15});
    if (!stale)
        return QString();
    QString listed = kept.value(0);
    for (int k = 1; k < kept.size(); ++k)
        listed += (k + 1 == kept.size() ? u"と"_s : u"、"_s) + kept[k];
    return stale.why + u"\r品質管理の合材データの"_s + listed + u"は前のままにしました。\r"_s + stale.name +
           (stale.step == 12 ? u"をやり直して"_s : u"からやり直して"_s) + u"「次へ＞」を押して下さい。"_s;
}

bool ConfirmQualityControlExport()
{
    const QString select = ReadRegString("GozaiDefUpdateSelect");
    const int32_t choice = select.isEmpty() ? 2 : SafeStrToInt(select);
    if (choice == 1)
        return false;
    if (choice == 2)
        return MessageDlg(QualityControlExportQuestion(), MsgType::Confirmation, mbYesNo) == mrYes;
    return true;
}

void ExportToQualityControl(const GozaiRecord& r, const QString& name)
{
    if (!ConfirmQualityControlExport())
        return;
    try {
        TGozaiDef def;
        // Asks about each missing table; a declined one makes the load below
        // fail with its message.
        TGozaiDef::CreateTables();
        // The grading standard and the definition go to the disk together,
        // synced once instead of once each. The standard is kept when the
        // definition fails, as it was when each was stored on its own.
        Database::Session together;
        together.Begin();
        def.Load(name);
        FillQualityControlDefinition(r, def);
        // The definition goes under the name the mixture was saved as.
        def.DataName = name;
        try {
            def.Save(name);
        } catch (const AppError&) {
            // When the database has rolled the whole transaction back by
            // itself (a full disk), the commit fails too; the first error is
            // the reason the user needs.
            try {
                together.Commit();
            } catch (const AppError&) {
            }
            throw;
        }
        together.Commit();
        if (const QString kept = StaleNotExportedText(r); !kept.isEmpty())
            ShowWarning(kept);
    } catch (const AppError& e) {
        // The mixture file is already saved; the user learns that the master
        // did not follow it, and why.
        ShowWarning(QualityControlExportFailure() + "\r" + e.Message());
    }
}
