/*
 * Fills a GozaiRecord with the sample mixture and then overlays the results of a finished design.
 * Fill starts from MixtureSamples::FillSampleMixture, which zeroes the record, so every later step
 * writes on top of that base. It sets the pigment name before the blend table is rebuilt, then
 * writes the summary site table and the hot-bin gradings. Marshall specimen and group values are
 * written as 8-byte texts at FileOffsets positions. Last come the blended and target gradings and
 * the site mix test's bin names.
 */
#include "tests/support/FinishedMixture.h"

#include <memory>

#include "data/SummaryTables.h"
#include "design/KotuHaigo.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/SiteTableSamples.h"

using namespace Qt::StringLiterals;

using namespace FileOffsets;

namespace FinishedMixture {

namespace {

void Set8(GozaiRecord& r, int offset, const QString& text)
{
    RecordText<8>(r, offset).Set(text);
}

// Offset of specimen s of a group: the group's start plus SpecimenSize per specimen; Group(g) is
// the same with s = 0.
int Specimen(int group, int s)
{
    return MarshallGroups + GroupSize * group + SpecimenSize * s;
}
int Group(int group)
{
    return MarshallGroups + GroupSize * group;
}

// The site mix table of the sample: binders, the five bins, the recycled
// aggregate, both stone powders and a pigment.
const char* const kHeadings[] = {"新アスファルト", "改質剤",  "再生用添加剤", "1番ビン",  "2番ビン",    "3番ビン",
                                 "4番ビン",        "5番ビン", "再生骨材13-0", "石灰石粉", "回収ダスト", "ベンガラ"};
// Empty for the three binder columns; each entry lines up with kHeadings at the same index.
const char* const kAggregateA[] = {"", "", "", "30.5", "20.0", "15.0", "10.0", "5.5", "12.0", "4.0", "2.0", "1.0"};
const char* const kMixRatios[] = {"5.40", "0.30", "0.05", "28.8", "18.9", "14.2",
                                  "9.5",  "5.2",  "11.4", "3.8",  "1.9",  "0.9"};

}  // namespace

const BinRow kBinRows[7] = {
    {"1番ビン", {"100", "100", "100", "92.0", "65.3", "30.1", "15.2", "6.0"}},  // all through 4.75
    {"2番ビン", {"100", "100", "88.0", "20.5", "3.0", "1.0", "0.5", "0.2"}},    // all through 13.2
    {"3番ビン", {"100", "85.0", "10.0", "2.0", "1.0", "1.0", "0.5", "0.3"}},    // all through 19.0
    {"4番ビン", {"95.0", "40.0", "5.0", "2.0", "1.0", "1.0", "0.5", "0.3"}},    // never all through
    {"5番ビン", {"100", "100", "100", "100", "100", "100", "100", "80.0"}},     // mass range from the setting
    {"再生骨材13-0", {"100", "100", "75.0", "50.0", "30.0", "20.0", "10.0", "5.0"}},
    {"石灰石粉", {"100", "100", "100", "100", "100", "100", "99.5", "84.0"}},
};

// Blend(0) is "100" and Blend(17) is "32", falling by 4 per position.
QString Blend(int k)
{
    return QString::number(100 - 4 * k);
}
// Always half a point below Blend at the same k: Target(0) is "99.5" and Target(17) is "31.5".
QString Target(int k)
{
    return QString::number(99 - 4 * k) + ".5";
}

// Rebuilds the blend table on a heap copy with TKotuHaigo::BuildKotuTable. For each column whose
// first cell text is unchanged, it copies cells 2 onward back into r. Cells 0 and 1, and any
// column whose first cell differs, keep r's values.
void BlendHoldsItsGradings(GozaiRecord& r)
{
    const auto laid = std::make_unique<GozaiRecord>(r);
    TKotuHaigo::BuildKotuTable(*laid, r.NarabekaeFlag == 1);
    for (int a = 0; a < kKotuColumns; ++a)
        if (laid->KotuHaigoTable[a][0].Str() == r.KotuHaigoTable[a][0].Str())
            for (int c = 2; c < kKotuCells; ++c)
                r.KotuHaigoTable[a][c] = laid->KotuHaigoTable[a][c];
}

void Fill(GozaiRecord& r)
{
    MixtureSamples::FillSampleMixture(r);
    RecordText<32>(r, FileOffsets::PigmentName).Set(u"ベンガラ"_s);
    BlendHoldsItsGradings(r);
    // Twelve columns, one per entry of kHeadings, kAggregateA and kMixRatios.
    for (int l = 0; l < 12; ++l) {
        r.SummarySiteHeadings[l].Set(QString::fromUtf8(kHeadings[l]));
        r.SummarySiteAggregateA[l].Set(QString::fromUtf8(kAggregateA[l]));
        r.SummarySiteMixRatios[l].Set(QString::fromUtf8(kMixRatios[l]));
    }
    // Seven bins with eight sieves each, taken from kBinRows.
    for (int n = 0; n < 7; ++n) {
        r.SummaryHotBinNames[n].Set(QString::fromUtf8(kBinRows[n].name));
        for (int k = 0; k < 8; ++k)
            r.SummaryHotBinGradings[n][k].Set(QString::fromUtf8(kBinRows[n].passing[k]));
    }
    // Standard test: two specimens; plant standard test: one; the immersion
    // tests have results but no specimens.
    const struct {
        int group, s;
        const char *t, *air, *ssd, *volume;
    } specimens[] = {
        {9, 0, "6.35", "1230.0", "1231.2", "515.0"},
        {9, 1, "6.30", "1225.5", "1226.0", "508.0"},
        {11, 0, "6.40", "1240.0", "1242.3", "520.5"},
    };
    // The three specimens fill the thickness, masses in air and saturated surface-dry, and volume
    // of each.
    for (const auto& s : specimens) {
        const int at = Specimen(s.group, s.s);
        Set8(r, at + SpecimenThickness, s.t);
        Set8(r, at + SpecimenMassInAir, s.air);
        Set8(r, at + SpecimenSsdMass, s.ssd);
        Set8(r, at + SpecimenVolume, s.volume);
    }
    // An empty text is still written, which leaves that group's field blank, as for group 12's
    // voids.
    const struct {
        int group;
        const char *voids, *stability, *flow;
    } results[] = {{9, "4.1", "9.85", "28"}, {10, "4.3", "8.90", "30"}, {11, "3.8", "10.20", ""}, {12, "", "9.10", ""}};
    for (const auto& g : results) {
        Set8(r, Group(g.group) + GroupAirVoids, g.voids);
        Set8(r, Group(g.group) + GroupStability, g.stability);
        Set8(r, Group(g.group) + GroupFlow, g.flow);
    }
    // Only group 11 gets mean and maximum densities.
    Set8(r, Group(11) + GroupMeanDensity, "2.386");
    Set8(r, Group(11) + GroupMaxDensity, "2.486");
    // Eighteen positions, each 9 bytes after the last, in both grading rows.
    for (int k = 0; k < 18; ++k) {
        Set8(r, HotBinBlendGrading + 9 * k, Blend(k));
        Set8(r, HotBinTargetGrading + 9 * k, Target(k));
    }
    // A passed site mix test: its columns are the plant's bins and the
    // laboratory mix's materials.
    const QStringList bins = PlantBinNames(r);
    for (int k = 0; k < bins.size(); ++k)
        r.SiteMixTestBlock.HotBin[k].Name.Set(bins[k]);
    SiteTableSamples::TakeLabColumns(r);
}

}  // namespace FinishedMixture
