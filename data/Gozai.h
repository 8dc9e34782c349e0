#pragma once
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "data/Asfalt.h"
#include "data/Ganryo.h"
#include "data/Isiko.h"
#include "data/Kaisituzai.h"
#include "data/MadeFrom.h"
#include "data/MarshallRecord.h"
#include "data/MixStandardRecord.h"
#include "data/PlantRecord.h"
#include "data/SaiSeikotuzai.h"
#include "data/Sinkotuzai.h"
#include "data/TenkaZairyo.h"
#include "data/Tenkazai.h"
#include "data/uRyudoKikaku.h"
#include "platform/ShortString.h"

// The mixture record and its ".Goz" file. The file is the record written
// whole, so the struct mirrors the file byte for byte: packed, no padding,
// texts as ShortStrings, integers as little-endian int32, flags as one byte.
// The copies of the plant, the standards and the materials are declared with
// those files' own record types; every offset is pinned below.

static_assert(std::endian::native == std::endian::little, "the record is little-endian on disk");

#pragma pack(push, 1)

// The Marshall simulation settings: the layout of a ".Gs1" file.
struct MrsSimSetteiRecord {
    ShortString<32> Name;
    uint8_t GroupFlags[13];
    ShortString<16> RangeTables[7][13];
    ShortString<8> SpecimenCount;
};

// The site mix test: per hot-bin column its name, ratio, passing and
// weighted passing, by used-sieve position.
struct HotBinRecord {
    ShortString<32> Name;
    ShortString<12> Ratio;
    ShortString<8> Passing[18];
    ShortString<8> Weighted[18];
};

struct SiteMixTestBlockRecord {
    ShortString<8> SieveLabel[18];
    HotBinRecord HotBin[10];
    ShortString<8> BlendedGrading[18];
    ShortString<8> TargetGrading[18];
    ShortString<32> SimulationName;
};

// The site mix tables: per material row its name, aggregate percentage (A),
// percentage of the whole mix with the binder outside (B), mixture
// percentage, weighed mass and recorded (cumulative) mass.
enum SiteMixValue { kSiteA, kSiteB, kSiteMixture, kSiteWeighed, kSiteRecorded, kSiteMixValues };

struct SiteMixRow {
    ShortString<32> Name;
    ShortString<12> Value[kSiteMixValues];
};

struct SiteTableRecord {
    SiteMixRow Row[15];
    ShortString<12> Total[kSiteMixValues];
    ShortString<12> Reserved;
    ShortString<12> RecycledOuter[2];
    int32_t RecycledOnlyCumulative;  // 0 yes, 1 no
    int32_t BindersCumulative;       // 0 yes, 1 no
};

struct GozaiRecord {
    // Copies of the plant and the two standards chosen for the mixture.
    PlantRecord PlantData;
    MixStandardRecord MixStandardData;
    GradingStandardRecord GradingStandardData;

    // Material slots: each holds the chosen dated test record and the
    // material's header exactly as its material file stores them. A slot is
    // in use when the name (first field) of its header is not empty.
    AsfaltTestRecord AsphaltTest;
    AsfaltMaster AsphaltMaster;
    KaisituzaiTestRecord ModifierTest;
    KaisituzaiMaster ModifierMaster;
    TenkazaiTestRecord RecyclingAdditiveTest;
    TenkazaiMaster RecyclingAdditiveMaster;
    IsikoTestRecord StonePowderTest[2];
    IsikoMaster StonePowderMaster[2];
    GanryoTestRecord PigmentTest;
    GanryoMaster PigmentMaster;
    TenkaZairyoTestRecord AdditiveMaterialTest;
    TenkaZairyoMaster AdditiveMaterialMaster;
    SinkotuzaiTestRecord NewAggregateTest[7];  // 0-2 fine aggregates, 3-6 coarse
    SinkotuzaiMaster NewAggregateMaster[7];
    SaiSeikotuzaiTestRecord RecycledTest[2];
    SaiSeikotuzaiMaster RecycledMaster[2];

    ShortString<8> RecycledStandardRow[25];
    ShortString<32> MixtureName;
    ShortString<32> PrintName;
    ShortString<19> DateText;

    // The summary sheet's result tables, packed by grid column: entry i is
    // the i-th material or used-sieve column, not a fixed material or sieve.
    ShortString<32> SummaryMixHeadings[15];
    ShortString<8> SummaryAggregateRatios[15];
    ShortString<8> SummaryMixRatios[15];
    ShortString<8> SummaryLabGrading[19];
    ShortString<8> SummaryPlantGrading[19];
    ShortString<32> SummaryHotBinNames[15];
    ShortString<8> SummaryHotBinGradings[15][19];  // [bin][used-sieve column]
    ShortString<8> SummaryMarshallStandard[11];
    ShortString<8> SummaryMarshallLab[11];
    ShortString<8> SummaryMarshallPlant[11];
    ShortString<32> SummarySiteHeadings[15];
    ShortString<8> SummarySiteAggregateA[15];
    ShortString<8> SummarySiteAggregateB[15];
    ShortString<8> SummarySiteMixRatios[15];
    ShortString<8> SummarySiteComputedMass[15];
    ShortString<8> SummarySiteRecordedMass[15];
    ShortString<8> SummaryExtractionGrading[19];
    ShortString<8> SummaryExtractionAsphalt;
    ShortString<12> SummaryCompactionCount;

    ShortString<8> ChuoRyudo[19];
    ShortString<8> MokuhyoRyudo[19];
    // Laid out as a grading standard; nothing reads it, it travels unchanged.
    uint8_t ReservedGradingStandard[356];

    // The blending step: the aggregate table by column (cell 0 name, 1 ratio,
    // 2.. passing of the used sieves, packed), the blended and target grading
    // of the used sieves (packed), the columns kept fixed by the automatic
    // calculation, and the 1-based column of each material (0: absent).
    ShortString<32> KotuHaigoTable[9][21];
    ShortString<8> GoseiRyudo[19];
    ShortString<8> GoseiMokuhyo[19];
    uint8_t KoteiFlags[9];
    int32_t KotuIndex[12];

    // The new asphalt amount step: the modifier rate, then per tested asphalt
    // content (nine cases) the content, inner and outer, the new asphalt and
    // the modifier; the old asphalt and the additive are one value for all.
    ShortString<8> KaisituKonnyuRitu;
    ShortString<8> AsRyo[9];
    ShortString<8> SotowariAsRyo[9];
    ShortString<8> KyuAsRyo;
    ShortString<8> TenkazaiRyo;
    ShortString<8> SinAsRyoSotowari[9];
    ShortString<8> KaisituSotowari[9];
    ShortString<8> KaisituUchiwari[9];

    // The adopted densities: the rule for aggregates that absorb much water,
    // then per material row its name and densities.
    int32_t SaiyoJyoken;
    ShortString<32> SaiyoZairyoName[12];
    ShortString<8> SaiyoMikake[12];
    ShortString<8> SaiyoHyokan[12];
    ShortString<8> SaiyoKyusui[12];
    ShortString<8> SaiyoMitudo[12];

    // The theoretical maximum density step: eleven slots per table, of which
    // rows 0 to 9 and cases 0 to 9 are written.
    ShortString<32> RironZairyoName[11];
    ShortString<8> FARitu;
    ShortString<8> RironKotuHaigo[11];
    ShortString<8> RironKotuHaigoNoIsiko[11];
    ShortString<8> RironUchiwari[11][11];  // [case][row]
    ShortString<8> RironK[11][11];         // [case][row]
    ShortString<8> SigmaK[11];
    ShortString<8> RironMaxMitudo[11];
    uint8_t RironKotei[11];
    MarshallRecord Marshall;

    // Laid out as MrsSimSetteiRecord; only the name is used, the rest is
    // carried unchanged.
    ShortString<32> SimSettingsName;
    uint8_t SimSettingsRest[1569];

    MarshallChartRecord MarshallChart;
    LabMixRecord LabMix;
    SiteMixTestBlockRecord SiteMixTestBlock;
    SiteTableRecord SiteTables[2];  // site mix table, final site mix table
    int32_t WeighingOrder[15];
    // The extraction test of the trial mix; entry i of both arrays belongs
    // to the window's grid column i + 2 (empty for a hidden column).
    ShortString<8> ChusyutuAsRyo;
    ShortString<12> ChusyutuLabel[19];
    ShortString<12> ChusyutuRyudo[19];
    ShortString<8> ChusyutuSinnyudo;
    int32_t HijyuhoseiSentaku;
    ShortString<16> HijyuhoseiTable[11][5];

    // The recycling-additive dose: three test points, the design
    // penetration, the adopted dose and the penetration at dose 0.
    ShortString<8> TenkaRyo[3];
    ShortString<8> TenkaSinnyudo[3];
    ShortString<8> SekkeiSinnyudo;
    ShortString<8> SaiyoTenkaRyo;
    ShortString<8> ZeroTenkaSinnyudo;

    // LicName, LicJigyosyo, LicAddr1, LicAddr2, LicTel, LicFax.
    ShortString<64> CompanyData[6];

    // Options and report block.
    ShortString<9> SinnyudoKikaku;
    ShortString<7> ChartYMax[6];
    ShortString<7> ChartYMin[6];
    uint8_t ChartRangeManual;
    uint8_t BinDecimalsForAll;
    uint8_t RecycledAsOneBin;
    uint8_t NarabekaeFlag;
    uint8_t HideRetainedStability;
    ShortString<7> TargetAirVoids;
    ShortString<32> PrintNameSuffix;
    uint8_t AddQualityResults;
    uint8_t PrintWheelTracking;
    ShortString<7> DynamicStability;
    ShortString<7> DynamicStabilityStandard;
    int32_t DynamicStabilityWording;
    uint8_t PrintRaveling;
    ShortString<7> AbrasionLoss;
    ShortString<7> AbrasionLossStandard;
    uint8_t AddModifiedProperties;
    ShortString<16> ModifiedPropertySet;
    ShortString<19> ReservedText;

    ShortString<255> Remarks;
};

#pragma pack(pop)

inline constexpr int kGozaiRecordSize = 50506;
// Length of a mixture file of the previous layout.
inline constexpr int kOldGozaiRecordSize = 47746;
inline constexpr int kMrsSimSetteiSize = 1602;

static_assert(sizeof(MrsSimSetteiRecord) == kMrsSimSetteiSize);
static_assert(offsetof(MrsSimSetteiRecord, GroupFlags) == 33);
static_assert(offsetof(MrsSimSetteiRecord, RangeTables) == 46);
static_assert(offsetof(MrsSimSetteiRecord, RangeTables[1]) == 267);
static_assert(offsetof(MrsSimSetteiRecord, RangeTables[6]) == 1372);
static_assert(offsetof(MrsSimSetteiRecord, SpecimenCount) == 1593);

static_assert(sizeof(HotBinRecord) == 370);
static_assert(offsetof(HotBinRecord, Name) == 0 && offsetof(HotBinRecord, Ratio) == 33);
static_assert(offsetof(HotBinRecord, Passing) == 46 && offsetof(HotBinRecord, Weighted) == 208);
static_assert(sizeof(SiteMixTestBlockRecord) == 4219);
static_assert(offsetof(SiteMixTestBlockRecord, SieveLabel) == 0);
static_assert(offsetof(SiteMixTestBlockRecord, HotBin) == 40818 - 40656);
static_assert(offsetof(SiteMixTestBlockRecord, BlendedGrading) == 44518 - 40656);
static_assert(offsetof(SiteMixTestBlockRecord, TargetGrading) == 44680 - 40656);
static_assert(offsetof(SiteMixTestBlockRecord, SimulationName) == 44842 - 40656);
static_assert(sizeof(SiteMixRow) == 98);
static_assert(offsetof(SiteMixRow, Value[kSiteA]) == 33);
static_assert(offsetof(SiteMixRow, Value[kSiteB]) == 46);
static_assert(offsetof(SiteMixRow, Value[kSiteMixture]) == 59);
static_assert(offsetof(SiteMixRow, Value[kSiteWeighed]) == 72);
static_assert(offsetof(SiteMixRow, Value[kSiteRecorded]) == 85);
static_assert(sizeof(SiteTableRecord) == 1582);
static_assert(offsetof(SiteTableRecord, Row[14]) == 14 * 98);
static_assert(offsetof(SiteTableRecord, Total[kSiteA]) == 1470);
static_assert(offsetof(SiteTableRecord, Total[kSiteB]) == 1483);
static_assert(offsetof(SiteTableRecord, Total[kSiteMixture]) == 1496);
static_assert(offsetof(SiteTableRecord, Total[kSiteWeighed]) == 1509);
static_assert(offsetof(SiteTableRecord, Total[kSiteRecorded]) == 1522);
static_assert(offsetof(SiteTableRecord, Reserved) == 1535);
static_assert(offsetof(SiteTableRecord, RecycledOuter[0]) == 1548);
static_assert(offsetof(SiteTableRecord, RecycledOuter[1]) == 1561);
static_assert(offsetof(SiteTableRecord, RecycledOnlyCumulative) == 1574);
static_assert(offsetof(SiteTableRecord, BindersCumulative) == 1578);
static_assert(sizeof(GozaiRecord) == kGozaiRecordSize);
static_assert(offsetof(GozaiRecord, PlantData) == 0);
static_assert(offsetof(GozaiRecord, MixStandardData) == 215);
static_assert(offsetof(GozaiRecord, GradingStandardData) == 673);
static_assert(offsetof(GozaiRecord, AsphaltTest) == 1029);
static_assert(offsetof(GozaiRecord, AsphaltMaster) == 1551);
static_assert(offsetof(GozaiRecord, ModifierTest) == 1938);
static_assert(offsetof(GozaiRecord, ModifierMaster) == 2069);
static_assert(offsetof(GozaiRecord, RecyclingAdditiveTest) == 2320);
static_assert(offsetof(GozaiRecord, RecyclingAdditiveMaster) == 2417);
static_assert(offsetof(GozaiRecord, StonePowderTest) == 2634);
static_assert(offsetof(GozaiRecord, StonePowderMaster) == 3272);
static_assert(offsetof(GozaiRecord, StonePowderMaster[1]) == 3272 + 439);
static_assert(offsetof(GozaiRecord, PigmentTest) == 4150);
static_assert(offsetof(GozaiRecord, PigmentMaster) == 4418);
static_assert(offsetof(GozaiRecord, AdditiveMaterialTest) == 4806);
static_assert(offsetof(GozaiRecord, AdditiveMaterialMaster) == 4903);
static_assert(offsetof(GozaiRecord, NewAggregateTest) == 5035);
static_assert(offsetof(GozaiRecord, NewAggregateMaster) == 6694);
static_assert(offsetof(GozaiRecord, NewAggregateMaster[6]) == 6694 + 6 * 340);
static_assert(offsetof(GozaiRecord, RecycledTest) == 9074);
static_assert(offsetof(GozaiRecord, RecycledMaster) == 9512);
static_assert(offsetof(GozaiRecord, RecycledMaster[1]) == 9512 + 340);
static_assert(offsetof(GozaiRecord, RecycledStandardRow) == 10192);
static_assert(offsetof(GozaiRecord, MixtureName) == 10417);
static_assert(offsetof(GozaiRecord, PrintName) == 10450);
static_assert(offsetof(GozaiRecord, DateText) == 10483);
// The summary tables chain without a gap from 10503 to 16317: each starts at
// the offset the file gives it and ends where the next one starts.
#define GOZAI_TABLE(field, offset, count, entry, next)              \
    static_assert(offsetof(GozaiRecord, field) == (offset));        \
    static_assert(sizeof(GozaiRecord::field[0]) == (entry));        \
    static_assert(sizeof(GozaiRecord::field) == (count) * (entry)); \
    static_assert(offsetof(GozaiRecord, field) + sizeof(GozaiRecord::field) == offsetof(GozaiRecord, next))
GOZAI_TABLE(SummaryMixHeadings, 10503, 15, 33, SummaryAggregateRatios);
GOZAI_TABLE(SummaryAggregateRatios, 10998, 15, 9, SummaryMixRatios);
GOZAI_TABLE(SummaryMixRatios, 11133, 15, 9, SummaryLabGrading);
GOZAI_TABLE(SummaryLabGrading, 11268, 19, 9, SummaryPlantGrading);
GOZAI_TABLE(SummaryPlantGrading, 11439, 19, 9, SummaryHotBinNames);
GOZAI_TABLE(SummaryHotBinNames, 11610, 15, 33, SummaryHotBinGradings);
// Bin k, used-sieve column m is entry 19 k + m.
GOZAI_TABLE(SummaryHotBinGradings, 12105, 15, 19 * 9, SummaryMarshallStandard);
static_assert(sizeof(GozaiRecord::SummaryHotBinGradings[0][0]) == 9);
GOZAI_TABLE(SummaryMarshallStandard, 14670, 11, 9, SummaryMarshallLab);
GOZAI_TABLE(SummaryMarshallLab, 14769, 11, 9, SummaryMarshallPlant);
GOZAI_TABLE(SummaryMarshallPlant, 14868, 11, 9, SummarySiteHeadings);
GOZAI_TABLE(SummarySiteHeadings, 14967, 15, 33, SummarySiteAggregateA);
GOZAI_TABLE(SummarySiteAggregateA, 15462, 15, 9, SummarySiteAggregateB);
GOZAI_TABLE(SummarySiteAggregateB, 15597, 15, 9, SummarySiteMixRatios);
GOZAI_TABLE(SummarySiteMixRatios, 15732, 15, 9, SummarySiteComputedMass);
GOZAI_TABLE(SummarySiteComputedMass, 15867, 15, 9, SummarySiteRecordedMass);
GOZAI_TABLE(SummarySiteRecordedMass, 16002, 15, 9, SummaryExtractionGrading);
GOZAI_TABLE(SummaryExtractionGrading, 16137, 19, 9, SummaryExtractionAsphalt);
#undef GOZAI_TABLE
static_assert(offsetof(GozaiRecord, SummaryExtractionAsphalt) + sizeof(GozaiRecord::SummaryExtractionAsphalt) ==
              offsetof(GozaiRecord, SummaryCompactionCount));
static_assert(offsetof(GozaiRecord, SummaryExtractionAsphalt) == 16308);
static_assert(offsetof(GozaiRecord, SummaryCompactionCount) == 16317);
static_assert(offsetof(GozaiRecord, ChuoRyudo) == 16330);
static_assert(offsetof(GozaiRecord, MokuhyoRyudo) == 16501);
static_assert(offsetof(GozaiRecord, ReservedGradingStandard) == 16672);
static_assert(offsetof(GozaiRecord, KotuHaigoTable) == 17028);
static_assert(offsetof(GozaiRecord, KotuHaigoTable[1]) == 17028 + 693);
static_assert(offsetof(GozaiRecord, GoseiRyudo) == 23265);
static_assert(offsetof(GozaiRecord, GoseiMokuhyo) == 23436);
static_assert(offsetof(GozaiRecord, KoteiFlags) == 23607);
static_assert(offsetof(GozaiRecord, KotuIndex) == 23616);
static_assert(offsetof(GozaiRecord, KaisituKonnyuRitu) == 23664);
static_assert(offsetof(GozaiRecord, AsRyo) == 23673);
static_assert(offsetof(GozaiRecord, SotowariAsRyo) == 23754);
static_assert(offsetof(GozaiRecord, KyuAsRyo) == 23835);
static_assert(offsetof(GozaiRecord, TenkazaiRyo) == 23844);
static_assert(offsetof(GozaiRecord, SinAsRyoSotowari) == 23853);
static_assert(offsetof(GozaiRecord, KaisituSotowari) == 23934);
static_assert(offsetof(GozaiRecord, KaisituUchiwari) == 24015);
static_assert(offsetof(GozaiRecord, SaiyoJyoken) == 24096);
static_assert(offsetof(GozaiRecord, SaiyoZairyoName) == 24100);
static_assert(offsetof(GozaiRecord, SaiyoMikake) == 24496);
static_assert(offsetof(GozaiRecord, SaiyoHyokan) == 24604);
static_assert(offsetof(GozaiRecord, SaiyoKyusui) == 24712);
static_assert(offsetof(GozaiRecord, SaiyoMitudo) == 24820);
static_assert(offsetof(GozaiRecord, RironZairyoName) == 24928);
static_assert(offsetof(GozaiRecord, FARitu) == 25291);
static_assert(offsetof(GozaiRecord, RironKotuHaigo) == 25300);
static_assert(offsetof(GozaiRecord, RironKotuHaigoNoIsiko) == 25399);
static_assert(offsetof(GozaiRecord, RironUchiwari) == 25498);
static_assert(offsetof(GozaiRecord, RironUchiwari[1]) == 25498 + 99);
static_assert(offsetof(GozaiRecord, RironK) == 26587);
static_assert(offsetof(GozaiRecord, SigmaK) == 27676);
static_assert(offsetof(GozaiRecord, RironMaxMitudo) == 27775);
static_assert(offsetof(GozaiRecord, RironKotei) == 27874);
static_assert(offsetof(GozaiRecord, Marshall) == 27885);
static_assert(offsetof(GozaiRecord, SimSettingsName) == 35005);
static_assert(offsetof(GozaiRecord, MarshallChart) == 36607);
static_assert(offsetof(GozaiRecord, LabMix) == 39591);
static_assert(offsetof(GozaiRecord, SiteMixTestBlock) == 40656);
static_assert(offsetof(GozaiRecord, SiteMixTestBlock.HotBin[1]) == 40818 + 370);
static_assert(offsetof(GozaiRecord, SiteMixTestBlock) + sizeof(SiteMixTestBlockRecord) == 44875);
static_assert(offsetof(GozaiRecord, SiteTables) == 44875);
static_assert(offsetof(GozaiRecord, SiteTables[1]) == 46457);
static_assert(offsetof(GozaiRecord, WeighingOrder) == 48039);
static_assert(offsetof(GozaiRecord, WeighingOrder[14]) == 48095);
static_assert(offsetof(GozaiRecord, ChusyutuAsRyo) == 48099);
static_assert(offsetof(GozaiRecord, ChusyutuLabel) == 48108);
static_assert(offsetof(GozaiRecord, ChusyutuRyudo) == 48355);
static_assert(offsetof(GozaiRecord, ChusyutuSinnyudo) == 48602);
static_assert(offsetof(GozaiRecord, HijyuhoseiSentaku) == 48611);
static_assert(offsetof(GozaiRecord, HijyuhoseiTable) == 48615);
static_assert(offsetof(GozaiRecord, TenkaRyo) == 49550);
static_assert(offsetof(GozaiRecord, TenkaSinnyudo) == 49577);
static_assert(offsetof(GozaiRecord, SekkeiSinnyudo) == 49604);
static_assert(offsetof(GozaiRecord, SaiyoTenkaRyo) == 49613);
static_assert(offsetof(GozaiRecord, ZeroTenkaSinnyudo) == 49622);
static_assert(offsetof(GozaiRecord, CompanyData) == 49631);
static_assert(offsetof(GozaiRecord, SinnyudoKikaku) == 50021);
static_assert(offsetof(GozaiRecord, ChartYMax) == 50031);
static_assert(offsetof(GozaiRecord, ChartYMin) == 50079);
static_assert(offsetof(GozaiRecord, ChartRangeManual) == 50127);
static_assert(offsetof(GozaiRecord, BinDecimalsForAll) == 50128);
static_assert(offsetof(GozaiRecord, RecycledAsOneBin) == 50129);
static_assert(offsetof(GozaiRecord, NarabekaeFlag) == 50130);
static_assert(offsetof(GozaiRecord, HideRetainedStability) == 50131);
static_assert(offsetof(GozaiRecord, TargetAirVoids) == 50132);
static_assert(offsetof(GozaiRecord, PrintNameSuffix) == 50140);
static_assert(offsetof(GozaiRecord, AddQualityResults) == 50173);
static_assert(offsetof(GozaiRecord, PrintWheelTracking) == 50174);
static_assert(offsetof(GozaiRecord, DynamicStability) == 50175);
static_assert(offsetof(GozaiRecord, DynamicStabilityStandard) == 50183);
static_assert(offsetof(GozaiRecord, DynamicStabilityWording) == 50191);
static_assert(offsetof(GozaiRecord, PrintRaveling) == 50195);
static_assert(offsetof(GozaiRecord, AbrasionLoss) == 50196);
static_assert(offsetof(GozaiRecord, AbrasionLossStandard) == 50204);
static_assert(offsetof(GozaiRecord, AddModifiedProperties) == 50212);
static_assert(offsetof(GozaiRecord, ModifiedPropertySet) == 50213);
static_assert(offsetof(GozaiRecord, ReservedText) == 50230);
static_assert(offsetof(GozaiRecord, Remarks) == 50250);
static_assert(offsetof(GozaiRecord, SimSettingsName) + sizeof(MrsSimSetteiRecord) ==
              offsetof(GozaiRecord, MarshallChart));

// The Marshall simulation settings of the current mixture held in memory.
extern MrsSimSetteiRecord MrsSimSettei;

// Extensions of the simulation settings files kept beside a mixture.
inline const QStringList kCompanionExtensions = {".Gs1", ".Gs2", ".Gs3"};

enum class GozaiLoadResult {
    Loaded,     // the record now holds the file
    NotFound,   // no such file; the record is unchanged
    OldLayout,  // a file of the previous, shorter layout; the record is unchanged
    Refused,    // a name that would leave the folder; the message was shown
};

// One mixture record with its file operations. Files are Name + ".Goz" in the
// current directory (the data folder), matched without regard to case.
class TGozai : public QObject {
    Q_OBJECT
public:
    explicit TGozai(QObject* owner = nullptr);
    ~TGozai() override;

    GozaiRecord Data;
    // What the steps of Data were made from, kept in Name + kMadeFromExtension
    // beside the record's file: read with it, written with every save of it,
    // carried along by Save As and deleted with it.
    MadeFromRecord MadeFrom;

    // The room of MixtureName: a longer name is refused, never cut, since
    // the cut name can be another mixture's.
    static constexpr int kNameBytes = decltype(GozaiRecord::MixtureName)::kCapacity;

    // Writes the whole record to Name + ".Goz" and then keeps Name as
    // MixtureName. An empty or unusable name (also one with a character the
    // record cannot hold) shows the bad-name warning, and a name longer than
    // kNameBytes the too-long warning; both return false and write nothing. A
    // file that cannot be written throws EInOutError and leaves the file as it
    // was. Bytes of an existing longer file after the record stay.
    bool Save(const QString& name);
    // Saves again under the name of the record's file (FileName), so every
    // save of one data-entry run writes the one file the run began with; a
    // record that has no file in the current folder goes under MixtureName.
    bool SaveAgain();
    // The name of the file of the current folder that the record was last
    // loaded from or saved to; empty for a new mixture and after New.
    QString FileName() const;
    // Save As: the record goes to newName + ".Goz" with MixtureName and
    // SimSettingsName set to newName, together with copies of the simulation
    // settings files of the current MixtureName (when that is another name).
    // All of them are written out before any replaces its old file, and the
    // record's names change only once they are in place, so a failure (the
    // bad-name warning, or EInOutError) changes nothing in memory or on disk.
    bool SaveAs(const QString& newName);
    // Reads Name + ".Goz" whole before touching the record. A file shorter
    // than the record (other than the old layout) or unreadable throws
    // EInOutError and leaves the record unchanged.
    GozaiLoadResult Load(const QString& name);
    // Names of the ".Goz" files of the current directory, extension cut.
    static QStringList ListNames();
    // Asks, then deletes the mixture file and, once it is gone, its
    // simulation settings files. Returns true when the mixture file is gone.
    bool Delete(const QString& name);
    // Empties every entered value and result and sets the defaults of a
    // fresh mixture; also empties MrsSimSettei.
    void ClearData();
    // Starts a new mixture from the master data: the standard plant, the
    // standards "[0]標準" of both standards files (created when missing),
    // every material slot in its kind's cleared state, names and report
    // fields empty; then ClearData. The data folder is current meanwhile and
    // the previous current directory is restored afterwards, also on error.
    void New();

private:
    void TakeFile(const QString& name);

    QString fileName_;
    QString filePath_;  // absolute, to tell the file from a namesake elsewhere
};

// The one live mixture record, owned by the main window.
extern TGozai* Gozai;

// The made-from record that goes with a record: the live mixture's for its
// record, none for any other (a copy, a record of a test's own).
const MadeFromRecord* MadeFromOf(const GozaiRecord& r);

// Empties the Marshall simulation settings (name, flags, ranges, count).
void ClearSimSettings(MrsSimSetteiRecord& s);

// Copies the company data as the settings hold it (LicName, LicJigyosyo,
// LicAddr1, LicAddr2, LicTel, LicFax) into the record's company block.
void CopyCompanySettings(GozaiRecord& record);

// Copies the simulation settings files of one mixture to another name in the
// current directory, byte for byte, replacing existing ones. Throws
// EInOutError when a copy cannot be written; then none is replaced.
void CopyCompanionFiles(const QString& oldName, const QString& newName);

// Name + ".Goz" exists in the current directory, whatever the case.
bool MixtureFileExists(const QString& name);
// Before a save under newName: when newName is another mixture's existing
// file (not the one being worked on, currentName), asks whether to replace
// it. True to go on.
bool ConfirmReplaceMixture(const QString& newName, const QString& currentName);

// The warning shown for a mixture name that is empty or cannot be a file name.
QString BadMixtureNameMessage();
// Whether a mixture name fits MixtureName; when it does not, the too-long
// warning has been shown (with a beep) and the answer is false.
bool CheckMixtureNameLength(const QString& name);
