#pragma once
#include <QObject>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "platform/ShortString.h"

// Mixture files of the previous layout (47746 bytes) and their conversion to
// the current one. The old layout lacks the second stone powder, one entry
// of six summary tables and of the weighing order, one blending index, one
// laboratory-mix group, the second site table and the options block.

#pragma pack(push, 1)

// The one site table of the old layout: 14 rows instead of 15.
struct OldSiteTable {
    uint8_t Rows[14][98];
    ShortString<12> Texts6[6];
    ShortString<12> Texts2[2];
    int32_t Value1;
    int32_t Value2;
};

struct OldGozaiRecord {
    // Plant, both standards, asphalt, modifier, recycling additive and the
    // dated record of the one stone powder.
    uint8_t Head[2953];
    uint8_t StonePowderMaster[439];
    // Pigment and additive material, dated records and masters.
    uint8_t PigmentAndAdditive[885];
    // Seven new and two recycled aggregates, dated records then masters.
    uint8_t Aggregates[5157];
    ShortString<8> RecycledStandardRow[25];
    ShortString<32> MixtureName;
    ShortString<32> PrintName;
    ShortString<19> DateText;

    // The summary-sheet tables, with 14 entries where the current has 15.
    uint8_t SummaryHead[1107];
    ShortString<32> SummaryNames[14];
    ShortString<8> SummarySieves[14][19];
    uint8_t SummaryBetween[297];
    ShortString<32> SummaryNames2[14];
    ShortString<8> SummaryValues[5][14];
    // Rest of the tables, the two fields after them, centre and target grading.
    uint8_t SummaryTail[535];
    uint8_t ReservedGradingStandard[356];

    // Aggregate table, blended and target grading and 9 flags, then the
    // column index of each material: 0-6 new aggregates, 7-8 recycled,
    // 9 stone powder, 10 pigment.
    uint8_t BlendingTable[6588];
    int32_t KotuIndex[11];

    // New asphalt amount to the Marshall charts, as in the current layout.
    uint8_t DensityToCharts[15927];
    uint8_t LabMixHead[128];
    // Rest of the laboratory mix and the site mix test.
    uint8_t LabMixTail[5097];
    OldSiteTable SiteTable;
    int32_t WeighingOrder[14];
    // Extraction test, density correction, recycling-additive dose, company data.
    uint8_t ExtractionToCompany[1922];
    ShortString<19> ReservedText;
    uint8_t Dropped[236];
    ShortString<255> Remarks;
};

#pragma pack(pop)

inline constexpr int kOldGozaiSize = 47746;
static_assert(sizeof(OldSiteTable) == 1484);
static_assert(offsetof(OldSiteTable, Texts6) == 1372);
static_assert(offsetof(OldSiteTable, Texts2) == 1450);
static_assert(offsetof(OldSiteTable, Value1) == 1476);
static_assert(offsetof(OldSiteTable, Value2) == 1480);
static_assert(sizeof(OldGozaiRecord) == kOldGozaiSize);
static_assert(offsetof(OldGozaiRecord, StonePowderMaster) == 2953);
static_assert(offsetof(OldGozaiRecord, PigmentAndAdditive) == 3392);
static_assert(offsetof(OldGozaiRecord, Aggregates) == 4277);
static_assert(offsetof(OldGozaiRecord, RecycledStandardRow) == 9434);
static_assert(offsetof(OldGozaiRecord, MixtureName) == 9659);
static_assert(offsetof(OldGozaiRecord, PrintName) == 9692);
static_assert(offsetof(OldGozaiRecord, DateText) == 9725);
static_assert(offsetof(OldGozaiRecord, SummaryHead) == 9745);
static_assert(offsetof(OldGozaiRecord, SummaryNames) == 10852);
static_assert(offsetof(OldGozaiRecord, SummarySieves) == 11314);
static_assert(offsetof(OldGozaiRecord, SummaryBetween) == 13708);
static_assert(offsetof(OldGozaiRecord, SummaryNames2) == 14005);
static_assert(offsetof(OldGozaiRecord, SummaryValues) == 14467);
static_assert(offsetof(OldGozaiRecord, SummaryValues[4]) == 14971);
static_assert(offsetof(OldGozaiRecord, SummaryTail) == 15097);
static_assert(offsetof(OldGozaiRecord, ReservedGradingStandard) == 15632);
static_assert(offsetof(OldGozaiRecord, BlendingTable) == 15988);
static_assert(offsetof(OldGozaiRecord, KotuIndex[10]) == 22616);
static_assert(offsetof(OldGozaiRecord, DensityToCharts) == 22620);
static_assert(offsetof(OldGozaiRecord, LabMixHead) == 38547);
static_assert(offsetof(OldGozaiRecord, LabMixTail) == 38675);
static_assert(offsetof(OldGozaiRecord, SiteTable) == 43772);
static_assert(offsetof(OldGozaiRecord, WeighingOrder) == 45256);
static_assert(offsetof(OldGozaiRecord, ExtractionToCompany) == 45312);
static_assert(offsetof(OldGozaiRecord, ReservedText) == 47234);
static_assert(offsetof(OldGozaiRecord, Dropped) == 47254);
static_assert(offsetof(OldGozaiRecord, Remarks) == 47490);

class TGozai;

// Converts a mixture file of the old layout into a new file beside it; the
// old file is never changed.
class TConvert : public QObject {
    Q_OBJECT
public:
    explicit TConvert(QObject* owner = nullptr);

    OldGozaiRecord Data;

    // Reads the first 47746 bytes of Name + ".Goz" in the current directory.
    // A missing file leaves the record as it was; a shorter one throws
    // EInOutError and leaves it as it was too.
    void ReadOld(const QString& name);
    // Writes Name + "conv" + ".Goz": a new mixture's defaults with every part
    // of the old file moved to its current place. A missing or short old file
    // throws EInOutError and writes nothing. The caller then loads Name + "conv".
    void Convert(const QString& name);

    // The old record moved into a record that holds a new mixture's defaults.
    static void CopyInto(const OldGozaiRecord& old, TGozai& target);
};

// The name a converted mixture file is written under.
QString ConvertedName(const QString& name);

// The question asked before converting an old file.
QString OldLayoutQuestion();
// Offers the old-layout mixture file Name for conversion, wherever it is
// chosen: a converted name the record cannot hold is refused with its
// warning; otherwise OldLayoutQuestion, and when Name + "conv" is there
// already (an earlier conversion, perhaps edited and saved since), whether
// to replace it. Returns the converted name once the file is written, or an
// empty text when nothing was converted. File errors propagate.
QString ConvertOnRequest(const QString& name);
