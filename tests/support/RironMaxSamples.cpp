/*
 * Builds small test mixtures in a GozaiRecord, writing texts at fixed record offsets for the
 * theoretical maximum density. Build zeroes the record, then writes the binder, its density and
 * each aggregate into the blending and density-correction tables, ending with a total row. The
 * other calls each mark one slot or write the contents, so they come after Build, which would
 * otherwise clear them.
 */
#include "tests/support/RironMaxSamples.h"

#include <cstring>

#include "data/Sokatuhyo.h"
#include "design/RironMax.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "tests/support/RecordOffsets.h"

using namespace Qt::StringLiterals;

using namespace FileOffsets;

namespace RironMaxSamples {

namespace {
// Start offsets of the twelve adopted-density rows: names lie 33 bytes apart, densities 9.
constexpr int kSaiyoName = 24100, kSaiyoMitudo = 24820;
}  // namespace

void UseDecimalSettings()
{
    WriteRegString("Prn_HaigoVKetaFloat1", "true");
    WriteRegString("KaisituKetaCheck", "false");
    WriteRegString("value2", "1");
}

void AddDensity(GozaiRecord& r, const QString& name, const QString& density)
{
    // A row is free while its name is empty; the first free row is taken, and with all twelve
    // taken the call writes nothing.
    for (int i = 0; i < 12; ++i)
        if (RecordText<32>(r, kSaiyoName + 33 * i).IsEmpty()) {
            RecordText<32>(r, kSaiyoName + 33 * i).Set(name);
            RecordText<8>(r, kSaiyoMitudo + 9 * i).Set(density);
            return;
        }
}

void Build(GozaiRecord& r, const QList<Aggregate>& aggregates)
{
    // Clearing makes every text empty, so AddDensity below starts at row 0.
    std::memset(&r, 0, sizeof r);
    RecordText<32>(r, AsphaltName).Set(QString::fromUtf8(kBinder));
    // The binder takes density row 0, so aggregate densities follow from row 1.
    AddDensity(r, QString::fromUtf8(kBinder), "1.030");
    r.HijyuhoseiSentaku = 1;
    double sum = 0;
    int k = 0;
    for (const Aggregate& a : aggregates) {
        r.KotuHaigoTable[k][0].Set(QString::fromUtf8(a.name));
        r.KotuHaigoTable[k][1].Set(QString::fromUtf8(a.ratio));
        // Density-correction rows start at 1; with two aggregates they fill rows 1 and 2 and the
        // total lands in row 3.
        r.HijyuhoseiTable[k + 1][0].Set(QString::fromUtf8(a.name));
        r.HijyuhoseiTable[k + 1][1].Set(QString::fromUtf8(a.ratio));
        // An empty density text ends at its first byte, so that aggregate gets no density row.
        if (*a.density)
            AddDensity(r, QString::fromUtf8(a.name), QString::fromUtf8(a.density));
        // For ratios "60.5" and "39.5" the sum is 100.0, written as "100.0".
        sum += QString::fromUtf8(a.ratio).toDouble();
        ++k;
    }
    r.HijyuhoseiTable[k + 1][0].Set(u"合計"_s);
    r.HijyuhoseiTable[k + 1][1].Set(FormatFloat("0.0", sum));
}

void SetStonePowder(GozaiRecord& r, int s, const QString& name)
{
    RecordText<32>(r, StonePowderName + 439 * s).Set(name);
}
void SetPigment(GozaiRecord& r, const QString& name)
{
    RecordText<32>(r, PigmentName).Set(name);
}
void SetRecycled(GozaiRecord& r, int j, const QString& name, const QString& oldAsphalt)
{
    RecordText<32>(r, RecycledName + 340 * j).Set(name);
    // Slot j's old-asphalt text lies 219 bytes past slot j-1's.
    RecordText<8>(r, 9074 + 219 * j + 183).Set(oldAsphalt);
}
void SetModifier(GozaiRecord& r, const QString& name)
{
    RecordText<32>(r, ModifierName).Set(name);
}
void SetAdditive(GozaiRecord& r, const QString& name)
{
    RecordText<32>(r, RecyclingAdditiveName).Set(name);
}

void SetContents(GozaiRecord& r, const QList<double>& contents, const QString& oldAsphalt, const QString& additive)
{
    for (int i = 0; i < contents.size(); ++i) {
        // Inner contents take one decimal and the outer, from OuterPercent, two; the outer rows
        // begin 81 bytes, nine rows, after the inner ones.
        RecordText<8>(r, 23673 + 9 * i).Set(FormatFloat("0.0", contents[i]));
        RecordText<8>(r, 23754 + 9 * i).Set(FormatFloat("0.00", OuterPercent(contents[i])));
    }
    // Written even when left at their empty defaults.
    RecordText<8>(r, 23835).Set(oldAsphalt);
    RecordText<8>(r, 23844).Set(additive);
}

}  // namespace RironMaxSamples
