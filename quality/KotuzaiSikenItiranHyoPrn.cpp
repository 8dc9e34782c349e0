#include "quality/KotuzaiSikenItiranHyoPrn.h"

#include <algorithm>

#include "data/Sinkotuzai.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/GradingChart.h"
#include "foundation/PageRecorder.h"
#include "foundation/PrintCm.h"
#include "foundation/SieveTable.h"
#include "platform/JapaneseEra.h"
#include "quality/KotuzaiSikenItiranhyo.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kChartSieves = 18;  // the pan is neither charted nor tabled

// What both drawing steps start with: the low-resolution map mode, the font,
// and the user's offsets as the origin shift. Without a summary or an open
// page there is nothing to draw.
struct Drawing {
    const TKotuzaiSikenItiranhyo* s = nullptr;
    TCanvas* canvas = nullptr;
    bool gradingStandard = false;
    bool propertyStandards = false;
};

Drawing StartDrawing(TPageRecorder& prev, const QString& fontName)
{
    const TKotuzaiSikenItiranhyo* s = KotuzaiSikenItiranhyoObj;
    if (!s || !prev.GetPageCanvas())
        return {};
    prev.MapMode = pmmLo;
    TCanvas& c = *prev.GetPageCanvas();
    c.Font.Name = fontName;
    c.Font.SetSize(10);
    c.Font.Style = 0;
    c.Font.Color = clBlack;
    PrintOriginXCm = -(prev.MarginLeft / 10.0f);
    PrintOriginYCm = -(prev.MarginTop / 10.0f);
    return {s, &c, s->ShowsGradingStandard(), s->ShowsPropertyStandards()};
}

void Line(TCanvas& c, double x1, double y1, double x2, double y2)
{
    DrawStyledLineCm(c, x1, y1, x2, y2);
}

// The label of a sieve in the table: millimetres above 1 mm, micrometres below.
QString SieveLabel(int sieve)
{
    const double size = SieveSize(sieve);
    if (size > 1.0 || size == 0.0)
        return SieveName(sieve);
    return FormatFloat("0", size * 1000.0) + u"μ"_s;
}

}  // namespace

bool SummarySieveShown(const QString& passing)
{
    return !passing.isEmpty() && passing != QLatin1String("-");
}

void TKotuzaiSikenItiranHyoPrn::DrawFrame(TPageRecorder& prev, const QString& fontName)
{
    const Drawing d = StartDrawing(prev, fontName);
    if (!d.s)
        return;
    TCanvas& c = *d.canvas;

    c.Pen.Width = prev.CalcPenWidth(10);
    DrawFrameCm(c, 0, 0, 24.7, 15.8);
    c.Font.SetSize(15);
    DrawTextInBox(c, u"アスファルト混合物の骨材試験一覧表"_s, 1, 0, 0, 23.7, 2);
    DrawFrameCm(c, 0.3, 2, 15, 3.5);
    DrawFrameCm(c, 0.3, 3.8, 17.8, d.gradingStandard ? 5.3 : 4.8);
    DrawFrameCm(c, 18, 5.2, d.propertyStandards ? 24 : 23, 8.2);
    DrawFrameCm(c, 18, 11.5, 23.5, 15.5);

    c.Font.SetSize(10);
    c.Pen.Width = prev.CalcPenWidth(3);
    Line(c, 0.3, 2.7, 15, 2.7);
    DrawTextInBox(c, u"材料名"_s, 4, 0.3, 2, 8, 2.7);
    Line(c, 8, 2, 8, 3.5);
    DrawTextInBox(c, u"産地"_s, 4, 8, 2, 11.5, 2.7);
    Line(c, 11.5, 2, 11.5, 3.5);
    DrawTextInBox(c, u"納入者"_s, 4, 11.5, 2, 15, 2.7);
    DrawTextInBox(c, u"測定者"_s, 1, 17.3, 2.2, 18.5, 2.7);
    DrawFilledTextBox(c, u"記事"_s, 1, 18, 11.5, 19.5, 12);
    Line(c, 17.3, 2.7, 23.3, 2.7);
    Line(c, 0.3, 4.3, 17.8, 4.3);
    Line(c, 19.5, 5.2, 19.5, 8.2);
    Line(c, 22, 5.2, 22, 8.2);
    if (d.gradingStandard)
        Line(c, 0.3, 4.8, 17.8, 4.8);
    if (d.propertyStandards) {
        Line(c, 23, 5.2, 23, 8.2);
        DrawFilledTextBox(c, u"規格"_s, 1, 23, 4.8, 24, 5.2);
        DrawFilledTextBox(c, u"性状"_s, 1, 22, 4.8, 23, 5.2);
    }
}

void TKotuzaiSikenItiranHyoPrn::DrawData(TPageRecorder& prev, const QString& fontName)
{
    const Drawing d = StartDrawing(prev, fontName);
    if (!d.s)
        return;
    const TKotuzaiSikenItiranhyo* s = d.s;
    TCanvas& c = *d.canvas;

    // Grading chart: ground and axes, the standard band dotted, the curve.
    DrawTextInBox(c, u"通過質量百分率"_s, 1, 0, 5, 0.4, 15.8, true);
    DrawTextInBox(c, u"フルイの寸法"_s, 1, 0, 15.4, 17.8, 15.8);
    QRect chart;
    RectCmToPixels(c, chart, 0.5, d.gradingStandard ? 5.5 : 5.0, 17.8, 15.4);
    DrawGradingPass(c, chart, nullptr, psSolid, 0, 3);
    DrawGradingPass(c, chart, &s->Kikaku, psDot, 2, 3);
    DrawGradingPass(c, chart, &s->Furui, psSolid, 2, 5);

    // Sieve table: at least eight columns, one per sieve with a value.
    const int shown = int(std::count_if(s->Furui.begin(), s->Furui.begin() + kChartSieves, SummarySieveShown));
    const int columns = std::max(8, shown);
    const double width = 17.5 / columns;
    const double tableBottom = d.gradingStandard ? 5.3 : 4.8;
    int column = 0;
    for (int sieve = 1; sieve <= kChartSieves; ++sieve) {
        if (sieve <= columns)
            Line(c, 0.3 + sieve * width, 3.8, 0.3 + sieve * width, tableBottom);
        const QString& passing = s->Furui[sieve - 1];
        if (!SummarySieveShown(passing))
            continue;
        const double x1 = 0.3 + column * width, x2 = x1 + width;
        DrawTextInBox(c, SieveLabel(sieve), 1, x1, 3.8, x2, 4.3);
        if (d.gradingStandard) {
            DrawTextInBox(c, passing, 1, x1, 4.8, x2, 5.3);
            const QString standard = FormatSpecRange(s->Kikaku[sieve - 1]);
            c.Font.SetSize(9);
            c.Font.SetSize(FitFontSize(c, standard, width));
            DrawTextInBox(c, standard, 1, x1, 4.3, x2, 4.8);
        } else {
            DrawTextInBox(c, passing, 1, x1, 4.3, x2, 4.8);
        }
        c.Font.SetSize(10);
        ++column;
    }

    // Names and the tester.
    const QString name = PrintedName(s->PrintName, s->DataName);
    c.Font.SetSize(FitFontSize(c, name, 7.5));
    DrawTextInBox(c, name, 0, 0.5, 2.7, 8, 3.5);
    c.Font.SetSize(10);
    DrawTextInBox(c, s->Santi, 0, 8.2, 2.7, 11.5, 3.5);
    DrawTextInBox(c, s->Nounyusya, 0, 11.7, 2.7, 15, 3.5);
    DrawTextInBox(c, s->Simei.Name, 1, 18.5, 2.2, 23.3, 2.7);

    // Remarks: the first eight lines that end with a carriage return.
    c.Font.SetSize(10);
    const QStringList pieces = s->Bikou.Str().split(QChar('\r'));
    for (int j = 0; j < std::min<int>(8, int(pieces.size()) - 1); ++j)
        DrawTextInBox(c, pieces[j], 0, 18.1, 12 + 0.5 * j, 23.5, 12.5 + 0.5 * j);

    // Month (or the full date) of the summary in the Japanese era.
    if (s->SHiduke > 0) {
        const QString format = ReadRegString("KagamiMonthHide") == QLatin1String("FULLDATE")
                                   ? u"ggge\"年\"m\"月\"d\"日\""_s
                                   : u"ggge\"年\"m\"月"_s;
        DrawTextInBox(c, FormatEraDateTime(format, s->SHiduke), 1, 18.5, 1, 23.3, 1.5);
        DrawTextInBox(c, u"作成月"_s, 1, 17.3, 1, 18.5, 1.5);
        Line(c, 17.3, 1.5, 23.3, 1.5);
    }

    // Shape and clay-lump tests, when either was made.
    if (!s->KeijouSiken.isEmpty() || !s->NendokairyoSiken.isEmpty()) {
        c.Pen.Width = prev.CalcPenWidth(10);
        DrawFrameCm(c, 18, 3.8, 23.5, 4.8);
        c.Pen.Width = prev.CalcPenWidth(3);
        Line(c, 18, 4.3, 23.5, 4.3);
        Line(c, 22, 3.8, 22, 4.8);
        DrawTextInBox(c, u"骨材の形状試験(%)"_s, 4, 18, 3.8, 22, 4.3);
        DrawTextInBox(c, u"粘土塊量試験　(%)"_s, 4, 18, 4.3, 22, 4.8);
        DrawTextInBox(c, s->KeijouSiken, 1, 22, 3.8, 23.5, 4.3);
        DrawTextInBox(c, s->NendokairyoSiken, 1, 22, 4.3, 23.5, 4.8);
    }

    // Properties, one row each; a fine aggregate has no abrasion loss.
    static const char* const kLabels[TKotuzaiSikenItiranhyo::kProperties] = {
        "表乾密度 g/㎝", "見掛密度 g/㎝", "かさ密度 g/㎝", "吸水量 %", "安定性 %", "すり減り量 %"};
    const int properties = s->Syurui != 0 ? 5 : 6;
    int row = 0;
    for (int j = 0; j < properties; ++j) {
        if (s->Seijo[j].isEmpty())
            continue;
        const double top = 5.2 + 0.5 * row, bottom = top + 0.5;
        // A full cell of eight characters would break onto two lines at 9
        // points: it is shrunk to fit, as the standard beside it is.
        c.Font.SetSize(9);
        c.Font.SetSize(FitFontSize(c, s->Seijo[j], 0.95));
        DrawTextInBox(c, s->Seijo[j], 1, 22, top, 23, bottom);
        if (d.propertyStandards) {
            const QString standard = FormatSpecRange(s->SeijoKikaku[j]);
            c.Font.Color = clRed;
            // Fitted from the sheet's 9 points, whatever the value took.
            c.Font.SetSize(9);
            c.Font.SetSize(FitFontSize(c, standard, 0.95));
            DrawTextInBox(c, standard, 1, 23, top, 24, bottom);
            c.Font.Color = clBlack;
        }
        const QString label = QString::fromUtf8(kLabels[j]);
        c.Font.SetSize(9);
        c.Font.SetSize(FitFontSize(c, label, 2.5));
        DrawTextInBox(c, label, 0, 19.7, top, 22, bottom);
        if (j < 3) {
            // The densities' unit: a raised "3" after "㎝".
            const double w = ScaledMaxLineWidthCm(c, label, 1.0);
            c.Font.SetSize(6);
            DrawTextInBox(c, "3", 0, 19.7 + w, top, 22 + w, (top + bottom) / 2);
        }
        if (row <= 4)
            Line(c, 19.5, bottom, d.propertyStandards ? 24 : 23, bottom);
        ++row;
    }

    // The class, at the size of the property labels.
    c.Font.SetSize(9);
    DrawTextInBox(c, s->Syurui != 0 ? u"細骨材"_s : u"粗骨材"_s, 1, 18, 5.2, 19.5, 8.2);
}

void FillSummaryFromNewAggregate(TKotuzaiSikenItiranhyo& summary, const TSinkotuzai& aggregate, const QString& tester)
{
    summary.PrintName = PrintedName(aggregate.Header);
    summary.Santi = aggregate.Header.Origin.Str();
    summary.Nounyusya = aggregate.Header.Supplier.Str();
    summary.Simei.Load(tester);
    summary.Syurui = aggregate.Header.Standard.Class;
    for (int i = 0; i < kChartSieves; ++i) {
        const QString standard = aggregate.Header.Standard.Range[i].Str();
        if (!standard.isEmpty()) {
            summary.Furui[i] = aggregate.Test.Value.Passing[i].Str();
            summary.Kikaku[i] = standard;
        } else {
            summary.Furui[i] = summary.Kikaku[i] = QStringLiteral("-");
        }
    }
    // The summary lists the SSD density first, the apparent density second.
    const auto& p = aggregate.Test.Value.Property;
    summary.Seijo[0] = p[kSecondDensity].Str();
    summary.Seijo[1] = p[kApparentDensity].Str();
    for (int i = kThirdDensity; i < kSinkotuzaiProperties; ++i)
        summary.Seijo[i] = p[i].Str();
}
