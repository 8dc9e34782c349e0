#include "report/ReportHelpers.h"

#include <algorithm>

#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "foundation/PrintCm.h"
#include "platform/Canvas.h"
#include "platform/Cp932.h"

namespace {

// Blend ratio (%) of the last summary mix row named like the slot's material.
double SummaryRatioOf(const GozaiRecord& r, const ShortString<32>& slotName)
{
    const QString name = slotName.Str();
    double ratio = 0;
    for (int i = 0; i < 15; ++i)
        if (r.SummaryMixHeadings[i].Str() == name)
            ratio = StrToFloatDef0(r.SummaryAggregateRatios[i].Str());
    return ratio;
}

double RecycledRatioSum(const GozaiRecord& r)
{
    return SummaryRatioOf(r, r.RecycledMaster[0].Name) + SummaryRatioOf(r, r.RecycledMaster[1].Name);
}

int AtLeastOne(int n) { return n > 0 ? n : 1; }

}  // namespace

void DrawDecimalCell(TCanvas& canvas, const QString& text, double x1, double y1, double x2, double y2,
                     double scale)
{
    const int size = canvas.Font.Size();
    const double half = (x2 - x1) / 2;
    const QString integerPart = TextBefore(text, QStringLiteral("."));
    const QString afterPoint = TextAfter(text, QStringLiteral("."));
    if (!integerPart.isEmpty()) {
        const QString fraction = QStringLiteral(".") + afterPoint;
        const int fitted = std::min(FitFontSize(canvas, integerPart, half), FitFontSize(canvas, fraction, half));
        canvas.Font.SetSize(fitted);
        DrawTextInBox(canvas, integerPart, 2, x1, y1, x1 + half, y2, false, scale);
        DrawTextInBox(canvas, fraction, 0, x1 + half, y1, x2, y2, false, scale);
    } else {
        canvas.Font.SetSize(FitFontSize(canvas, QStringLiteral(".") + afterPoint, half));
        DrawTextInBox(canvas, afterPoint, 2, x1, y1, x1 + half, y2, false, scale);
    }
    canvas.Font.SetSize(size);
}

QString FormatSpecRangeKeepShort(const QString& text)
{
    if (text.size() <= 1)
        return text;
    const qsizetype p = text.indexOf('_');
    if (p < 0)
        return text;
    if (p == text.size() - 1)
        return text.left(p) + QString::fromUtf8("以上");
    if (p == 0)
        return text.mid(1) + QString::fromUtf8("以下");
    return text.left(p) + QString::fromUtf8("～") + text.mid(p + 1);
}

QString MixPrintNameFull(const GozaiRecord& r)
{
    return Cp932::Decode(Cp932::Encode(r.PrintName.Str() + r.PrintNameSuffix.Str(), 64).bytes);
}

QString MaterialPrintName(const GozaiRecord& r, const QString& name)
{
    QString result;
    if (r.MixtureName.Str() == name)
        result = MixPrintNameFull(r);
    struct Names {
        const ShortString<32>& name;
        const ShortString<32>& printName;
    };
    auto of = [](const auto& master) { return Names{master.Name, master.PrintName}; };
    const Names headers[] = {of(r.AsphaltMaster),         of(r.PigmentMaster),         of(r.StonePowderMaster[0]),
                           of(r.StonePowderMaster[1]),  of(r.ModifierMaster),        of(r.RecycledMaster[0]),
                           of(r.RecycledMaster[1]),     of(r.NewAggregateMaster[0]), of(r.NewAggregateMaster[1]),
                           of(r.NewAggregateMaster[2]), of(r.NewAggregateMaster[3]), of(r.NewAggregateMaster[4]),
                           of(r.NewAggregateMaster[5]), of(r.NewAggregateMaster[6]), of(r.RecyclingAdditiveMaster),
                           of(r.AdditiveMaterialMaster)};
    for (const Names& slot : headers)
        if (slot.name.Str() == name)
            result = slot.printName.Str();
    return result;
}

QString RecycledRatioPercent(const GozaiRecord& r)
{
    return QString::number(TruncToInt(RecycledRatioSum(r))) + QString::fromUtf8("％");
}

QString RecycledRatioRounded(const GozaiRecord& r)
{
    return QString::number(TruncToInt(RoundDigits(0, RecycledRatioSum(r))));
}

bool NoDataName(const GozaiRecord& r) { return r.MixtureName.IsEmpty(); }

int CountMarshallLevels(const GozaiRecord& r)
{
    int n = 0;
    for (int i = 0; i < 9; ++i)
        n += !r.AsRyo[i].IsEmpty();
    return n;
}

int MarshallLevelCount(const GozaiRecord& r)
{
    int n = 0;
    for (int i = 0; i < 9; ++i)
        n += !r.AsRyo[i].Str().trimmed().isEmpty();
    return AtLeastOne(n);
}

int AggregateRowCount(const GozaiRecord& r)
{
    int n = 0;
    for (int i = 0; i < 9; ++i)
        n += !r.KotuHaigoTable[i][0].IsEmpty();
    return AtLeastOne(n);
}

int SieveRowCount(const GozaiRecord& r)
{
    const bool dashesShown = ReadRegString(QStringLiteral("value1")) == QLatin1String("true");
    int n = 0;
    for (int j = 1; j <= 19; ++j) {
        const QString range = GradingRangeText(r, j);
        if (!range.isEmpty() && (range != QLatin1String("-") || dashesShown))
            ++n;
    }
    return AtLeastOne(n);
}

int DensityRowCount(const GozaiRecord& r)
{
    int n = 0;
    for (int i = 0; i < 11; ++i)
        n += !r.RironZairyoName[i].IsEmpty();
    return AtLeastOne(n);
}

int HotBinRowCount(const GozaiRecord& r)
{
    int n = 0;
    for (int i = 0; i < 10; ++i)
        n += !r.SiteMixTestBlock.HotBin[i].Name.IsEmpty();
    return AtLeastOne(n);
}

int CountPropertyMaterials(const GozaiRecord& r)
{
    int n = 0;
    for (const auto& master : r.NewAggregateMaster)
        n += !master.Name.IsEmpty();
    for (const auto& master : r.RecycledMaster)
        n += !master.Name.IsEmpty();
    for (const auto& master : r.StonePowderMaster)
        n += !master.Name.IsEmpty();
    n += !r.PigmentMaster.Name.IsEmpty();
    return AtLeastOne(n);
}
