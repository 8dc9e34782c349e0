#include "quality/GokakuHanteiti.h"

#include <algorithm>

#include "data/GozaiDef.h"
#include "data/Plant.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "platform/MessageDlg.h"

TGokakuHanteiti* GokakuHanteiti = nullptr;

namespace {

// A weighing rounded to a whole kilogram the way the sheet prints it.
double WholeKg(double x)
{
    return FormatFloat(QStringLiteral("0"), x).toDouble();
}

void Sym(GokakuCheck& c, double t)
{
    c.Upper = t;
    c.Lower = -t;
}

void UpLow(GokakuCheck& c, double up, double low)
{
    c.Upper = up;
    c.Lower = -low;
}

// A division the batch data can turn into one by zero (a batch whose
// balancing leaves no aggregate) gives 0 instead of infinity.
double Ratio(double a, double b)
{
    return b == 0 ? 0.0 : a / b;
}

// The hot-bin cumulatives from the weights, bins without a positive ratio left
// at 0; returns their sum.
double HotBinCumulatives(const GokakuInput& in, GokakuResult& r)
{
    double sum = 0;
    for (int i = 0; i < kGokakuBins; ++i) {
        if (in.D[i] <= 0)
            continue;
        sum += r.Weight[i];
        r.Cumulative[i] = sum;
    }
    return sum;
}

void CalcWeights(const GokakuInput& in, GokakuResult& r)
{
    const double W = r.W;
    for (int i = 0; i < kGokakuBins; ++i) {
        if (in.D[i] <= 0)
            continue;
        r.Ratio[i] = in.D[i];
        r.Weight[i] = r.Ratio[i] * W / 100.0;
    }
    r.Wa = HotBinCumulatives(in, r);
}

// Everything after the hot bins; Wa is known not to be 0.
void CalcRest(const GokakuInput& in, GokakuResult& r)
{
    const double W = r.W;
    for (int i : {gcRecycled1, gcRecycled2}) {
        r.Ratio[i] = in.D[i];
        r.Weight[i] = in.D[i] * W / 100.0;
    }
    r.PctLastBin = 0;
    for (int i = 0; i < kGokakuBins; ++i)
        r.PctLastBin += r.Ratio[i];
    if (in.Ruiseki)
        r.PctLastBin += r.Ratio[gcRecycled1] + r.Ratio[gcRecycled2];

    auto material = [&](int col, double ratio) {
        r.Ratio[col] = ratio;
        r.Weight[col] = ratio * W / 100.0;
        r.Cumulative[col] = r.Weight[col];
    };
    material(gcFiller, in.D[8] + in.D[9] + in.D[10]);
    material(gcAsphalt, in.D[11] + in.D[12]);
    material(gcAdditive, in.D[13]);

    double ratioSum = 0, weightSum = 0;
    for (int i = 0; i < gcTotal; ++i) {
        ratioSum += r.Ratio[i];
        weightSum += r.Weight[i];
    }
    r.Ratio[gcTotal] = ratioSum;
    r.Weight[gcTotal] = weightSum;

    // The bin with the largest share absorbs what the ratios leave of the
    // batch weight, so that the weighings add up to the batch.
    int k = 0;
    for (int i = 1; i < kGokakuBins; ++i)
        if (r.Ratio[i] > r.Ratio[k])
            k = i;
    r.Weight[k] += W - r.Weight[gcTotal];
    r.Wa = HotBinCumulatives(in, r);

    // The recycled material weighed on top of the last bin starts from the
    // balanced aggregate weighing, as the bins' own cumulatives do.
    r.Cumulative[gcRecycled1] = in.Ruiseki ? r.Weight[gcRecycled1] + r.Wa : r.Weight[gcRecycled1];
    if (r.Ratio[gcRecycled2] > 0)
        r.Cumulative[gcRecycled2] = r.Weight[gcRecycled1] + r.Weight[gcRecycled2];

    weightSum = 0;
    for (int i = 0; i < gcTotal; ++i)
        weightSum += r.Weight[i];
    r.Weight[gcTotal] = WholeKg(weightSum);
    r.Cumulative[gcTotal] = WholeKg(r.Wa + r.Weight[gcRecycled1] + r.Weight[gcRecycled2] + r.Cumulative[gcFiller] +
                                    r.Cumulative[gcAsphalt] + r.Cumulative[gcAdditive]);

    if (GokakuHasRecycled(r))
        r.WDash = weightSum - r.Weight[gcRecycled1] - r.Weight[gcRecycled2];

    // The hot bin nearest 2.36 mm: the first bin when the fine aggregate is
    // weighed first, else the bin before the last one the plant has (or the
    // one before that when the last is not used).
    if (in.Plant.InitialWeighing == 0) {
        r.Kg236 = r.Cumulative[0];
        r.S = Ratio(r.Kg236, r.Wa) * 100.0;
        r.Pct236 = r.Ratio[0];
    } else {
        int last = -1;
        for (int i = 0; i < kGokakuBins; ++i)
            if (!in.Plant.BinName[i].Str().isEmpty())
                last = i;
        int b = std::max(0, last - 1);
        if (!in.Bin236AlwaysSecondFromEnd && r.Ratio[b + 1] == 0)
            b = std::max(0, b - 1);
        r.Kg236 = r.Cumulative[0];
        double pct = 0;
        for (int i = 0; i <= b; ++i) {
            r.Kg236 = std::max(r.Kg236, r.Cumulative[i]);
            pct += r.Ratio[i];
        }
        r.G = Ratio(r.Kg236, r.Wa) * 100.0;
        r.Pct236 = r.Kg236 == 0 ? 0.0 : pct;
    }
}

// The limits of a surface or base course (and of the guideline's courses
// other than stabilisation); `weight` is W, or W' for a recycled mixture.
void CourseLimits(GokakuResult& r, double Wa, double weight, double X, double F, double A)
{
    Sym(r.Bin236I, 0.01 * Wa * (10.3 - 0.06 * X));
    Sym(r.Bin236II, 11.0);
    UpLow(r.FillerI, 0.01 * weight * F * (0.40 - 0.016 * F), 0.01 * weight * F * (0.30 - 0.013 * F));
    UpLow(r.FillerII, F * (0.49 - 0.017 * F), F * (0.34 - 0.012 * F));
    Sym(r.AsphaltI, 0.01 * weight * (0.85 - 0.06 * A));
    Sym(r.AsphaltII, 0.8);
}

// The limits of a stabilisation course: below the reference only, the filler
// at most 4 kg under it. `limitBase` is what the 390 kg limit is taken of.
void StabilisationLimits(GokakuResult& r, double Wa, double weight, double X, double F, double A, double limitBase)
{
    Sym(r.Bin236I, 0.01 * Wa * (12.2 - 0.06 * X));
    Sym(r.Bin236II, 13.0);
    const double p = 0.01 * weight * F * (0.37 - 0.013 * F);
    UpLow(r.FillerI, 0, p > 4.0 ? 4.0 : p);
    UpLow(r.FillerII, 0, std::min(F * (0.41 - 0.012 * F), Ratio(390.0, limitBase) + 0.06 * F));
    UpLow(r.AsphaltI, 0, 0.01 * weight * (1.06 - 0.06 * A));
    UpLow(r.AsphaltII, 0, 1.0);
}

void CalcLimits(const GokakuInput& in, GokakuResult& r)
{
    const bool fineFirst = in.Plant.InitialWeighing == 0;
    const double X = fineFirst ? r.S : r.G;
    const double Y = fineFirst ? r.S : 100.0 - r.G;
    const double W = r.W;
    const double Wa = r.Wa;
    const int kind = in.Kosyu;

    if (GokakuHasRecycled(r)) {
        const double Wd = r.WDash;
        r.LastBinI.Reference = in.Ruiseki ? Wa + r.Weight[gcRecycled1] + r.Weight[gcRecycled2] : Wa;
        Sym(r.LastBinI, 0.06 * r.LastBinI.Reference);
        r.H = r.Ratio[gcRecycled1] + r.Ratio[gcRecycled2];
        r.A = Ratio(r.Weight[gcAsphalt] + r.Weight[gcAdditive], Wd) * 100.0;
        r.F = Ratio(r.Weight[gcFiller], Wd) * 100.0;
        const double A = r.A, F = r.F, H = r.H;
        r.FillerI.Reference = r.Weight[gcFiller];
        r.FillerII.Reference = r.Ratio[gcFiller];
        r.AsphaltI.Reference = A * Wd / 100.0;
        r.AsphaltII.Reference = r.Ratio[gcAsphalt] + r.Ratio[gcAdditive];
        r.RecycledMixI.Reference = r.Weight[gcTotal];
        r.RecycledAggI.Reference = r.Ratio[gcRecycled2] != 0 ? r.Cumulative[gcRecycled2] : r.Cumulative[gcRecycled1];
        if (kind < 0 || kind > 2)
            return;
        const int m = in.Method;
        r.Bin236I.Reference = r.Kg236;
        r.Bin236II.Reference = Y;
        Sym(r.RecycledMixI, 0.06 * r.Weight[gcTotal]);
        double T;
        if (m == gmBinran)
            T = r.Ratio[gcRecycled1] > 50 ? 0.06 * W * (H / 100.0) : 0.01 * W * (5.64 - 0.06 * H);
        else
            T = 0.01 * W * (5.64 - 0.06 * (100.0 - H));
        Sym(r.RecycledAggI, T);
        r.RecycledRatioII.Reference = H;
        Sym(r.RecycledRatioII, 6.0);

        const bool m1 = m == gmGuideline;
        if (kind == gkAnteiSyori) {
            if (!m1) {
                Sym(r.Bin236I, 0.01 * Wa * (14.1 - 0.06 * X));
                Sym(r.Bin236II, 15.0);
                Sym(r.FillerI, 0.01 * Wd * F * (0.37 - 0.013 * F));
                Sym(r.FillerII, F * (0.41 - 0.012 * F));
                Sym(r.AsphaltI, 0.01 * Wd * (1.27 - 0.06 * A));
                UpLow(r.AsphaltII, 0, 1.2);
            } else {
                StabilisationLimits(r, Wa, Wd, X, F, A, Wa);
            }
        } else if (!m1) {
            Sym(r.Bin236I, 0.01 * Wa * (11.3 - 0.06 * X));
            Sym(r.Bin236II, 12.0);
            Sym(r.FillerI, 0.01 * Wd * F * (0.30 - 0.013 * F));
            Sym(r.FillerII, F * (0.34 - 0.012 * F));
            Sym(r.AsphaltI, 0.01 * Wd * (0.95 - 0.06 * A));
            Sym(r.AsphaltII, 0.9);
        } else {
            CourseLimits(r, Wa, Wd, X, F, A);
        }
        return;
    }

    r.F = r.Ratio[gcFiller];
    r.A = r.Ratio[gcAsphalt] + r.Ratio[gcAdditive];
    const double A = r.A, F = r.F;
    r.LastBinI.Reference = Wa;
    Sym(r.LastBinI, 0.06 * Wa);
    r.FillerI.Reference = r.Weight[gcFiller];
    r.FillerII.Reference = r.Ratio[gcFiller];
    r.AsphaltI.Reference = A * W / 100.0;
    r.AsphaltII.Reference = r.Ratio[gcAsphalt];
    switch (kind) {
    case gkAnteiSyori:
        r.Bin236I.Reference = r.Kg236;
        r.Bin236II.Reference = Y;
        StabilisationLimits(r, Wa, W, X, F, A, W);
        break;
    case gkHodo:
        UpLow(r.FillerI, 0, 0.01 * W * F * (0.37 - 0.013 * F));
        UpLow(r.FillerII, 0, F * (0.41 - 0.012 * F));
        UpLow(r.AsphaltI, 0, 0.01 * W * (1.06 - 0.06 * A));
        UpLow(r.AsphaltII, 0, 1.0);
        break;
    case gkHyosoKiso:
        r.Bin236I.Reference = r.Kg236;
        r.Bin236II.Reference = Y;
        CourseLimits(r, Wa, W, X, F, A);
        break;
    default: break;
    }
}

}  // namespace

bool GokakuHasRecycled(const GokakuResult& r)
{
    return r.Ratio[gcRecycled1] != 0 || r.Ratio[gcRecycled2] != 0;
}

bool ComputeGokaku(const GokakuInput& in, GokakuResult& r)
{
    r = GokakuResult{};
    r.W = StrToFloatSafe(in.Plant.BatchWeight.Str());
    CalcWeights(in, r);
    if (r.Wa == 0)
        return false;
    CalcRest(in, r);
    CalcLimits(in, r);
    return true;
}

TGokakuHanteiti::TGokakuHanteiti(QObject* owner) : QObject(owner), plant_(std::make_unique<TPlant>()) {}

TGokakuHanteiti::~TGokakuHanteiti() = default;

QString GokakuNoAggregateMessage()
{
    return QString::fromUtf8("基準骨材計量値が０の為、\r計算ができませんでした。");
}

bool GokakuSettingOn(const char* name)
{
    return ReadRegString(QString::fromLatin1(name)) == QLatin1String("true");
}

void CalcGokakuHanteiti(const TGokakuHanteiti& hanteiti, const TGozaiDef& def, int32_t kosyu, GokakuResult& result)
{
    GokakuInput in;
    in.D = def.Haigoritu[1]->D;
    in.Ruiseki = def.Ruiseki;
    in.Kosyu = kosyu;
    in.Method = hanteiti.KeisanHouhou;
    TPlant standard;
    in.Plant = standard.GetStandard();
    if (GokakuPlant)
        GokakuPlant->Data = in.Plant;
    in.Bin236AlwaysSecondFromEnd = GokakuSettingOn(kGokakuChokkinSetting);
    if (!ComputeGokaku(in, result))
        MessageDlg(GokakuNoAggregateMessage(), MsgType::Information, mbOK);
}

bool MixHasRecycled(const TGozaiDef& def)
{
    const auto& d = def.Haigoritu[0]->D;
    return d[gcRecycled1] != 0 || d[gcRecycled2] != 0;
}

QString GokakuDisplayMask(bool recycled)
{
    if (!recycled && GokakuSettingOn(kGokakuV1ketaSetting))
        return QStringLiteral("0.0");
    return QStringLiteral("0.00");
}
