/*
 * Builds the sample mixture by zeroing a GozaiRecord and writing texts, some at raw byte offsets
 * and some through named fields. FillFiveAggregateMixture starts from it, clears some materials
 * and sets gradings at eight sieves. FillSixMaterialMixture starts from the five-aggregate mixture
 * and adds back a recycled aggregate. The two Marshall helpers clear nothing, so they add their
 * values to whatever the record already holds.
 */
#include "tests/support/MixtureSamples.h"

#include <cstring>

#include "data/Sokatuhyo.h"
#include "tests/support/RecordOffsets.h"

using namespace Qt::StringLiterals;

namespace MixtureSamples {

// Maps a capacity known only at run time onto the RecordText template. Any other capacity trips
// the assertion in debug builds and writes nothing when assertions are compiled out.
void SetText(GozaiRecord& r, int offset, int capacity, const QString& text)
{
    switch (capacity) {
    case 8: RecordText<8>(r, offset).Set(text); break;
    case 12: RecordText<12>(r, offset).Set(text); break;
    case 16: RecordText<16>(r, offset).Set(text); break;
    case 32: RecordText<32>(r, offset).Set(text); break;
    default: Q_ASSERT_X(false, "SetText", "no text field of that capacity");
    }
}

void FillSampleMixture(GozaiRecord& r)
{
    // Zeroing first leaves every field not written below empty.
    std::memset(&r, 0, sizeof r);
    SetText(r, 0, 32, u"第１プラント"_s);
    // Five hot bins; the sixth is not used.
    for (int i = 0; i < 5; ++i)
        MixturePlant(r).BinName[i].Set(QString::number(i + 1) + u"番ビン"_s);
    SetText(r, 215, 32, u"密粒度アスコン(13)"_s);
    SetText(r, 673, 32, u"密粒度アスコン(13)"_s);
    // Nineteen range texts, 17 bytes apart from offset 706; entry 19 sits at 706 + 17*18 = 1012.
    const char* ranges[19] = {"",      "",      "",  "",      "",  "",      "-",    "100", "95_100", "-",
                              "55_70", "35_50", "-", "18_30", "-", "10_21", "6_16", "4_8", ""};
    for (int j = 1; j <= 19; ++j)
        RecordText<16>(r, 706 + 17 * (j - 1)).Set(QString::fromUtf8(ranges[j - 1]));
    // Mixture standard: fine and coarse aggregate standards, Marshall standards.
    const int fine[5] = {248, 265, 299, 316, 333};
    const int coarse[5] = {401, 418, 452, 469, 486};
    const char* fineTexts[5] = {"2.45_", "2.50_", "_3.0", "_12", "_30"};
    const char* coarseTexts[5] = {"2.45_", "2.55_", "_3.0", "_12", "_30"};
    for (int i = 0; i < 5; ++i) {
        SetText(r, fine[i], 16, QString::fromUtf8(fineTexts[i]));
        SetText(r, coarse[i], 16, QString::fromUtf8(coarseTexts[i]));
    }
    // Seven Marshall standard texts, 17 bytes apart from 554; the empty entries stay blank.
    const char* marshall[7] = {"", "3_6", "70_85", "4.90_", "20_40", "", "75_"};
    for (int i = 0; i < 7; ++i)
        SetText(r, 554 + 17 * i, 16, QString::fromUtf8(marshall[i]));

    SetText(r, 1551, 32, u"ストアス60/80"_s);
    SetText(r, 1617, 32, u"千葉製油所"_s);
    SetText(r, 1650, 32, u"関東アスファルト"_s);
    // Three rows of 15 columns, each 17 bytes apart from its own base.
    const char* asphaltStd[15] = {"60_80",  "44.0_52.0", "100_", "_110", "_0.6", "55_", "99.0_", "260_",
                                  "1.000_", "",          "",     "",     "",     "",    ""};
    const char* asphaltNew[15] = {"68",    "47.5", "100+", "105", "0.04", "62.0", "99.7", "336",
                                  "1.034", "156",  "144",  "",    "",     "",     ""};
    const char* asphaltMixed[15] = {"", "", "", "", "", "", "", "", "", "", "", "", "", "45", ""};
    for (int c = 0; c < 15; ++c) {
        SetText(r, 1683 + 17 * c, 16, QString::fromUtf8(asphaltStd[c]));
        SetText(r, 1041 + 17 * c, 16, QString::fromUtf8(asphaltNew[c]));
        SetText(r, 1296 + 17 * c, 16, QString::fromUtf8(asphaltMixed[c]));
    }

    // Per stone powder, name fields step by 439 bytes and test values by 319; the second powder's
    // first passing text sits at 2899 + 319 = 3218.
    const char* stones[2] = {"石灰石粉", "回収ダスト"};
    for (int i = 0; i < 2; ++i) {
        SetText(r, 3272 + 439 * i, 32, QString::fromUtf8(stones[i]));
        SetText(r, 3338 + 439 * i, 32, u"栃木県葛生"_s);
        SetText(r, 3371 + 439 * i, 32, u"葛生石灰"_s);
        SetText(r, 2646 + 319 * i, 16, QString::fromUtf8(i ? "2.680" : "2.712"));
        SetText(r, 2663 + 319 * i, 16, u"0.3"_s);
        const char* passing[4] = {"100", "99.5", "95.2", "84.0"};
        const int at[4] = {2899, 2917, 2926, 2935};
        for (int c = 0; c < 4; ++c)
            SetText(r, at[c] + 319 * i, 8, QString::fromUtf8(passing[c]));
    }
    SetText(r, 3404, 16, u"2.6_"_s);
    SetText(r, 3421, 16, u"_1.0"_s);
    // Four standard texts at uneven offsets, listed in stoneStdAt.
    const char* stoneStd[4] = {"100", "90_100", "90_100", "70_100"};
    const int stoneStdAt[4] = {3657, 3675, 3684, 3693};
    for (int c = 0; c < 4; ++c)
        SetText(r, stoneStdAt[c], 8, QString::fromUtf8(stoneStd[c]));

    // Two of the seven slots are empty and skipped by the continue, so their fields stay zero.
    const char* names[7] = {"粗目砂", "細目砂", "スクリーニングス", "6号砕石", "7号砕石", "", ""};
    // One grading row, shared by every new aggregate and the recycled aggregate below.
    const char* passing[19] = {"",     "",     "",     "",     "",     "",     "100",  "100", "100", "100",
                               "99.0", "88.5", "70.1", "52.0", "40.2", "31.4", "15.5", "6.1", ""};
    for (int k = 0; k < 7; ++k) {
        if (!*names[k])
            continue;
        // Names step by 340 bytes per slot and test values by 237; slot 4's name is at 6694 + 1360
        // = 8054.
        SetText(r, 6694 + 340 * k, 32, QString::fromUtf8(names[k]));
        SetText(r, 6760 + 340 * k, 32, u"茨城県"_s);
        SetText(r, 6793 + 340 * k, 32, u"常陸砕石"_s);
        const char* values[5] = {"2.601", "2.642", "1.55", "3.2", "18.0"};
        const int at[5] = {5218, 5227, 5245, 5254, 5263};
        for (int i = 0; i < 5; ++i)
            SetText(r, at[i] + 237 * k, 8, QString::fromUtf8(values[i]));
        // Nineteen passing texts, 9 bytes apart within a slot.
        for (int j = 0; j < 19; ++j)
            SetText(r, 5047 + 237 * k + 9 * j, 8, QString::fromUtf8(passing[j]));
    }
    SetText(r, 9512, 32, u"再生骨材13-0"_s);
    SetText(r, 9578, 32, u"市原"_s);
    SetText(r, 9611, 32, u"再生センター"_s);
    const char* recycled[4] = {"5.12", "28", "2.521", "3.5"};
    for (int i = 0; i < 4; ++i)
        SetText(r, 9257 + 9 * i, 8, QString::fromUtf8(recycled[i]));
    // Reuses the new aggregates' grading row at the recycled aggregate's offsets.
    for (int j = 0; j < 19; ++j)
        SetText(r, 9086 + 9 * j, 8, QString::fromUtf8(passing[j]));
    // Fills RecycledStandardRow entries 2 to 5; entries 0 and 1 keep their earlier contents.
    const char* recStd[4] = {"3.8_", "20_", "", "_5"};
    for (int i = 0; i < 4; ++i)
        r.RecycledStandardRow[2 + i].Set(QString::fromUtf8(recStd[i]));

    // The named fields are written after all the raw-offset texts.
    r.MixtureName.Set(u"密粒13再生"_s);
    r.PrintName.Set(u"密粒度アスコン(13)"_s);
    r.PrintNameSuffix.Set(u"再生"_s);
    r.DateText.Set(u"2024/05/20"_s);
    r.Remarks.Set(u"再生骨材配合率 30%\r夏季施工\r"_s);
}

// Clears new aggregate slot 2, the second stone powder and the recycled aggregate, and renames the
// first powder. The four aggregates set below use slots 0, 1, 3 and 4, so slot 2 stays empty.
void FillFiveAggregateMixture(GozaiRecord& r)
{
    FillSampleMixture(r);
    r.NewAggregateMaster[2].Name.Clear();
    r.StonePowderMaster[1].Name.Clear();
    r.RecycledMaster[0].Name.Clear();
    r.StonePowderMaster[0].Name.Set(u"石粉"_s);
    // % passing at 19.0, 13.2, 4.75, 2.36, 600, 300, 150 and 75 μm.
    const int sieves[8] = {8, 9, 11, 12, 14, 16, 17, 18};
    const struct {
        int slot;
        const char* name;
        const char* passing[8];
    } aggregates[4] = {
        {0, "スクリーニングス", {"100", "100", "100", "84.0", "33.0", "21.0", "12.5", "6.8"}},
        {1, "細目砂", {"100", "100", "100", "99.8", "86.0", "42.0", "9.5", "2.2"}},
        {3, "6号", {"100", "94.0", "4.5", "1.5", "1.0", "0.9", "0.7", "0.5"}},
        {4, "7号", {"100", "100", "88.0", "7.5", "2.0", "1.6", "1.3", "0.9"}},
    };
    for (const auto& a : aggregates) {
        r.NewAggregateMaster[a.slot].Name.Set(QString::fromUtf8(a.name));
        // Clears all nineteen passing texts first, so only the eight sieves set below hold values.
        for (auto& p : r.NewAggregateTest[a.slot].Value.Passing)
            p.Clear();
        for (int i = 0; i < 8; ++i)
            r.NewAggregateTest[a.slot].Value.Passing[sieves[i] - 1].Set(QString::fromUtf8(a.passing[i]));
    }
    // Written at the last four sieves, sieves[4] to sieves[7], that is positions 14, 16, 17 and
    // 18.
    const char* powder[4] = {"100", "99.2", "93.5", "81.0"};  // 600, 300, 150, 75 μm
    for (int i = 0; i < 4; ++i)
        r.StonePowderTest[0].Value.Sieve[sieves[4 + i] - 1].Set(QString::fromUtf8(powder[i]));
    // The same eight values go into both ChuoRyudo and MokuhyoRyudo.
    const char* centres[8] = {"100.0", "97.5", "62.5", "42.5", "24.0", "15.5", "11.0", "6.0"};
    for (int i = 0; i < 8; ++i) {
        r.ChuoRyudo[sieves[i] - 1].Set(QString::fromUtf8(centres[i]));
        r.MokuhyoRyudo[sieves[i] - 1].Set(QString::fromUtf8(centres[i]));
    }
    r.MixtureName.Set(u"密粒13"_s);
    r.PrintNameSuffix.Clear();
}

// Builds on the five-aggregate mixture and restores the recycled aggregate cleared there, with its
// own eight-sieve grading.
void FillSixMaterialMixture(GozaiRecord& r)
{
    FillFiveAggregateMixture(r);
    r.RecycledMaster[0].Name.Set(u"再生骨材13-0"_s);
    const int sieves[8] = {8, 9, 11, 12, 14, 16, 17, 18};
    const char* passing[8] = {"100", "96.5", "65.0", "45.0", "26.0", "17.0", "10.0", "6.5"};
    // Clears all nineteen passing texts first, as for the new aggregates.
    for (auto& p : r.RecycledTest[0].Value.Passing)
        p.Clear();
    for (int i = 0; i < 8; ++i)
        r.RecycledTest[0].Value.Passing[sieves[i] - 1].Set(QString::fromUtf8(passing[i]));
    r.MixtureName.Set(u"密粒13再生"_s);
}

// Sets the gauge coefficient and three content/density pairs without clearing anything else.
void FillMarshallStart(GozaiRecord& r)
{
    r.PlantData.GaugeCoefficient.Set(QStringLiteral("0.1"));
    const char* contents[3] = {"4.5", "5.0", "5.5"};
    const char* densities[3] = {"2.470", "2.450", "2.431"};
    for (int i = 0; i < 3; ++i) {
        r.AsRyo[i].Set(QString::fromLatin1(contents[i]));
        r.RironMaxMitudo[i].Set(QString::fromLatin1(densities[i]));
    }
}

// The middle group's stability is blank in the table and is overwritten from the argument, so the
// caller chooses it; passing an empty text keeps the gap.
void FillMarshallChartGroups(GozaiRecord& r, const QString& middleStability)
{
    // Content, density, TMD, air voids, saturation, stability, flow.
    const char* groups[3][7] = {{"4.5", "2.380", "2.480", "4.0", "70.5", "8.20", "25"},
                                {"5.0", "2.395", "2.462", "2.7", "80.3", "", "28"},
                                {"5.5", "2.392", "2.444", "2.1", "86.0", "8.40", "33"}};
    for (int j = 0; j < 3; ++j) {
        MarshallGroup& g = r.Marshall.Groups[j];
        // The pointer order matches the column order of groups above, so column k lands in
        // fields[k].
        ShortString<8>* fields[7] = {&g.AsphaltContent, &g.MeanDensity,   &g.MaxDensity, &g.AirVoids,
                                     &g.Saturation,     &g.MeanStability, &g.MeanFlow};
        for (int k = 0; k < 7; ++k)
            fields[k]->Set(QString::fromLatin1(groups[j][k]));
    }
    r.Marshall.Groups[1].MeanStability.Set(middleStability);
    r.Marshall.AsphaltDensity.Set(QStringLiteral("1.030"));
}

}  // namespace MixtureSamples
