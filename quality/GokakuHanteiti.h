#pragma once
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "data/PlantRecord.h"

class TGozaiDef;
class TPlant;

// Acceptance values ("合格判定値") of the automatic batch-weighing records of
// an asphalt plant: for one quality-control mix definition and the standard
// plant, the standard weighing of one batch per material and the tolerances
// the weighing records are judged against. Value I is a tolerance in kg on a
// weighing, value II one in percent on a ratio.

// The material columns of the result, in weighing-table order.
enum GokakuColumn : int {
    gcBin1 = 0,  // hot bins 1 to 6: gcBin1 + i
    gcRecycled1 = 6,
    gcRecycled2 = 7,
    gcFiller = 8,
    gcAsphalt = 9,
    gcAdditive = 10,
    gcTotal = 11,
};
inline constexpr int kGokakuColumns = 12;
inline constexpr int kGokakuBins = 6;

// The guidelines a mixture with recycled aggregate is judged by.
enum GokakuMethod : int32_t {
    gmPlantSaisei = 0,  // プラント再生舗装技術指針
    gmGuideline = 1,    // アスファルト舗装再生利用ガイドライン
    gmBinran = 2,       // 舗装再生便覧(H22)
};

// Kinds of work of a mix definition.
enum GokakuKosyu : int32_t { gkAnteiSyori = 0, gkHodo = 1, gkHyosoKiso = 2 };

// One judgement: the range is Reference + Lower .. Reference + Upper (Lower
// is negative or 0; 0 means no tolerance on that side).
struct GokakuCheck {
    double Reference = 0;
    double Upper = 0;
    double Lower = 0;
};

struct GokakuResult {
    double W = 0;      // batch weight (kg)
    double WDash = 0;  // W': all new materials of a batch (recycled mixtures)
    double Wa = 0;     // aggregate weighing of a batch: the hot bins
    double A = 0;      // asphalt ratio A or A' (%)
    double F = 0;      // filler ratio F or F' (%)
    double S = 0;      // fine fraction up to the 2.36 mm bin (% of Wa)
    double G = 0;      // coarse fraction up to the 2.36 mm bin (% of Wa)
    double H = 0;      // recycled-aggregate ratio R' (%)
    double Kg236 = 0;  // cumulative weighing up to the 2.36 mm bin
    double Pct236 = 0;
    double PctLastBin = 0;
    GokakuCheck LastBinI, Bin236I, Bin236II, FillerI, FillerII, AsphaltI, AsphaltII, RecycledMixI, RecycledAggI,
        RecycledRatioII;
    std::array<double, kGokakuColumns> Ratio{};
    std::array<double, kGokakuColumns> Weight{};
    std::array<double, kGokakuColumns> Cumulative{};
};

// Everything the calculation reads.
struct GokakuInput {
    std::array<double, 14> D{};  // the definition's second ratio row (全配合率)
    bool Ruiseki = false;        // recycled material weighed on top of the last bin
    int32_t Kosyu = 0;
    int32_t Method = gmPlantSaisei;
    PlantRecord Plant{};
    // The 2.36 mm bin is always the one before the last named bin.
    bool Bin236AlwaysSecondFromEnd = false;
};

// False when the aggregate weighing Wa is 0 (no positive hot-bin ratio, or no
// batch weight): then only W and the hot-bin values are set.
bool ComputeGokaku(const GokakuInput& in, GokakuResult& r);

// True when the result holds recycled aggregate (a recycled ratio not 0).
bool GokakuHasRecycled(const GokakuResult& r);

// The state of one acceptance-value window: the chosen guideline and the
// plant it shows.
class TGokakuHanteiti : public QObject {
    Q_OBJECT
public:
    explicit TGokakuHanteiti(QObject* owner = nullptr);
    ~TGokakuHanteiti() override;

    int32_t KeisanHouhou = gmPlantSaisei;
    TPlant& Plant() { return *plant_; }

private:
    std::unique_ptr<TPlant> plant_;
};

extern TGokakuHanteiti* GokakuHanteiti;

// The message of a calculation that could not be made (Wa = 0).
QString GokakuNoAggregateMessage();

// The whole calculation for a mix definition: the standard plant of the data
// folder (also written into GokakuPlant when there is one), the definition's
// second ratio row, its Ruiseki flag, the window's guideline and the setting
// of the 2.36 mm bin. Tells the user when Wa is 0; the result then holds
// zeros beyond the hot bins.
void CalcGokakuHanteiti(const TGokakuHanteiti& hanteiti, const TGozaiDef& def, int32_t kosyu, GokakuResult& result);

// Settings of the acceptance values.
inline constexpr const char* kGokakuV1ketaSetting = "GokakuHanteiti_V1keta";
inline constexpr const char* kGokakuChokkinSetting = "GokakuHanteiti_236mmChokkin_is_always_Second_from_endbin";
bool GokakuSettingOn(const char* name);

// True when the definition's FIRST ratio row has a recycled aggregate; the
// window decides its guideline question and its decimals by it.
bool MixHasRecycled(const TGozaiDef& def);

// The number format of the window: two decimals for a recycled mixture, one
// when the setting asks for it, two otherwise.
QString GokakuDisplayMask(bool recycled);
