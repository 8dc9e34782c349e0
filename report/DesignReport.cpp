#include "report/DesignReport.h"

#include <algorithm>

#include "data/DataEntrySequence.h"
#include "data/Sokatuhyo.h"
#include "data/SummaryTables.h"
#include "design/DesignChain.h"
#include "foundation/PageRecorder.h"
#include "foundation/PrintCm.h"
#include "platform/Canvas.h"
#include "platform/Cp932.h"
#include "report/BlendArithmetic.h"
#include "report/PrintSettei.h"
#include "report/ReportHelpers.h"

using namespace Qt::StringLiterals;

namespace {

// The drawers of items 3 to 18.
std::array<SectionDrawer, 19> DefaultSectionDrawers()
{
    return {{
        {},  // 0 (no item)
        {},  // 1 鑑: DrawCoverPage
        {},  // 2 総括表: DrawSummarySheet
        // 3 骨材性状
        [](TDesignReport& report, TPageRecorder& prev, const SectionNumbers& n, double x, double y) {
            report.DrawAggregateProperties(prev, n.Section, n.Table, x, y);
        },
        // 4 設計針入度への調整
        [](TDesignReport& report, TPageRecorder& prev, const SectionNumbers& n, double x, double y) {
            report.DrawPenetrationAdjustment(prev, n.Section, n.Figure, x, y);
        },
        // 5 合成粒度
        [](TDesignReport& report, TPageRecorder& prev, const SectionNumbers& n, double x, double y) {
            report.DrawBlendGrading(prev, n.Section, n.Table, n.Figure, x, y);
        },
        // 6 骨材配合
        [](TDesignReport& report, TPageRecorder& prev, const SectionNumbers& n, double x, double y) {
            report.DrawAggregateBlend(prev, n.Section, n.Table, x, y);
        },
        // 7 新アス量の計算
        [](TDesignReport& report, TPageRecorder& prev, const SectionNumbers& n, double x, double y) {
            report.DrawNewAsphaltAmount(prev, n.Section, n.Table, x, y);
        },
        // 8 室内配合表: the remarks cite the tables printed before it, the
        // worked example takes the number after the table's own.
        [](TDesignReport& report, TPageRecorder& prev, const SectionNumbers& n, double x, double y) {
            report.DrawLabMixTable(prev, n.Section, n.Table, n.BlendTable, n.NewAsphaltTable, n.Table + 1, x, y);
        },
        // 9 理論最大密度の計算
        [](TDesignReport& report, TPageRecorder& prev, const SectionNumbers& n, double x, double y) {
            report.DrawTheoreticalMaxDensity(prev, n.Section, n.Table, x, y);
        },
        // 10 マーシャル安定度試験結果一覧表: a sheet of its own, no numbers
        [](TDesignReport& report, TPageRecorder& prev, const SectionNumbers& n, double x, double y) {
            report.DrawMarshallStabilityList(prev, n.Part, x, y);
        },
        // 11 マーシャル試験結果（図表）
        [](TDesignReport& report, TPageRecorder& prev, const SectionNumbers& n, double x, double y) {
            report.DrawMarshallResults(prev, n.Section, n.Table, x, y);
        },
        // 12 設定アス量における室内配合
        [](TDesignReport& report, TPageRecorder& prev, const SectionNumbers& n, double x, double y) {
            if (UsesRecycledAggregate(TDesignReport::Record()))
                report.DrawDesignLabMixRecycled(prev, n.Section, n.Table, x, y);
            else
                report.DrawDesignLabMix(prev, n.Section, n.Table, x, y);
        },
        // 13 設定アス量におけるマーシャル性状値
        [](TDesignReport& report, TPageRecorder& prev, const SectionNumbers& n, double x, double y) {
            report.DrawDesignMarshallProperties(prev, n.Section, n.Table, n.Figure, x, y);
        },
        // 14 ホットビンの性状と合成粒度
        [](TDesignReport& report, TPageRecorder& prev, const SectionNumbers& n, double x, double y) {
            report.DrawHotBinGrading(prev, n.Section, n.Table, n.Figure, x, y);
        },
        // 15 現場配合表
        [](TDesignReport& report, TPageRecorder& prev, const SectionNumbers& n, double x, double y) {
            report.DrawSiteMixTable(prev, n.Section, n.Table, 0, x, y);
        },
        // 16 試験練り混合物のマーシャル性状値
        [](TDesignReport& report, TPageRecorder& prev, const SectionNumbers& n, double x, double y) {
            report.DrawTrialMixMarshall(prev, n.Section, n.Table, x, y);
        },
        // 17 抽出試験
        [](TDesignReport& report, TPageRecorder& prev, const SectionNumbers& n, double x, double y) {
            report.DrawTrialMixExtraction(prev, n.Section, n.Section + 1, x, y);
        },
        // 18 最終現場配合表
        [](TDesignReport& report, TPageRecorder& prev, const SectionNumbers& n, double x, double y) {
            report.DrawSiteMixTable(prev, n.Section, n.Table, 1, x, y);
        },
    }};
}

bool Named(const ShortString<32>& name)
{
    return !name.IsEmpty();
}
bool NamedNotBlank(const ShortString<32>& name)
{
    return !name.Str().trimmed().isEmpty();
}

// Left edge handed to each item's drawer.
double SectionX(int item)
{
    switch (item) {
    case 3: return 2.3;
    case 5:
    case 14:
    case 15:
    case 18: return 2.5;
    default: return 3.0;
    }
}

// How far the counters move after an item.
SectionNumbers CounterSteps(const GozaiRecord& r, int item)
{
    const bool recycled = UsesRecycledAggregate(r);
    switch (item) {
    case 4: return {1, 0, 1};
    case 5: return DensityCorrected(r) ? SectionNumbers{2, 3, 1} : SectionNumbers{1, 1, 1};
    case 8: return {1, recycled ? 2 : 1, 0};
    case 10: return {0, 0, 0};
    case 14: return {1, 1, 1};
    case 17: return {2, 0, 0};
    default: return {1, 1, 0};
    }
}

void Advance(SectionNumbers& n, const SectionNumbers& step)
{
    n.Section += step.Section;
    n.Table += step.Table;
    n.Figure += step.Figure;
}

}  // namespace

int DesignLabMixRows(const GozaiRecord& r)
{
    int m1 = 0;
    for (int i = 0; i < 2; ++i)
        m1 += NamedNotBlank(r.StonePowderMaster[i].Name);
    m1 += NamedNotBlank(r.PigmentMaster.Name);
    for (int k = 0; k < 7; ++k)
        m1 += NamedNotBlank(r.NewAggregateMaster[k].Name);
    if (m1 == 0)
        m1 = 5;
    int m2 = 0;
    for (int k = 0; k < 2; ++k)
        m2 += NamedNotBlank(r.RecycledMaster[k].Name);
    const int m3 = Named(r.AsphaltMaster.Name) + Named(r.ModifierMaster.Name) + Named(r.RecyclingAdditiveMaster.Name);
    return m1 + m2 + m3;
}

int SiteTableRows(const GozaiRecord& r, int table)
{
    int n = 0;
    for (int i = 0; i < 15; ++i)
        n += Named(r.SiteTables[table].Row[i].Name);
    return n > 0 ? n : 5;
}

bool SectionPrintable(const GozaiRecord& r, int item)
{
    const bool recycled = UsesRecycledAggregate(r);
    const int contents = CountMarshallLevels(r);
    switch (item) {
    case 4: return recycled && Named(r.RecyclingAdditiveMaster.Name);
    case 6:
    case 17: return recycled;
    case 7: return contents > 0 && recycled;
    case 8:
    case 9:
    case 10:
    case 13: return contents > 0;
    case 11: return contents > 0 && MarshallLevelCount(r) > 2;
    default: return item >= 3 && item <= 18;
    }
}

// The room of the note under results the user kept over a change of what
// they were made from (KeptResultsNote), for the items that print it last.
double KeptNoteRoom(const GozaiRecord& r, int step)
{
    return KeptResultsNote(r, step).isEmpty() ? 0.0 : 0.6;
}

double SectionHeight(const GozaiRecord& r, int item, double y1)
{
    const int S = SieveRowCount(r);
    const int A = AggregateRowCount(r);
    const int L = MarshallLevelCount(r);
    const int D = DensityRowCount(r);
    const bool recycled = UsesRecycledAggregate(r);
    switch (item) {
    case 3: return y1 + 0.4 * (S + 19);
    case 4: return y1 + 11.0 + KeptNoteRoom(r, 4);
    case 5: return y1 + 14 + 0.8 * S + (DensityCorrected(r) ? 0.6 : 0.0);
    case 6: return y1 + 0.8 * (A + 9);
    case 7: return y1 + (Named(r.ModifierMaster.Name) ? 8.0 : 6.4);
    // The worked example has a row for the modifier as well as for each aggregate.
    case 8: return recycled ? y1 + 6.4 + 0.8 * (L + 2.5) + LabMixExampleHeight(r) : y1 + 2.0 + 0.8 * (L + 2.5);
    case 9: return y1 + 4.4 + 0.8 * D + (L > 5 ? 2.4 + 0.8 * D : 0.0);
    case 10: return y1 + 27.3;
    case 11: return y1 + 27.9;
    case 12: return y1 + (recycled ? 5.2 : 4.4) + 0.8 * DesignLabMixRows(r);
    case 13: return y1 + 13.5 + KeptNoteRoom(r, 11);
    case 16: return y1 + 13.5 + KeptNoteRoom(r, 15);
    case 14: return y1 + 13.5 + 0.8 * S;
    case 15: return y1 + 4.8 + 0.8 * SiteTableRows(r, 0);
    case 18: return y1 + 4.8 + 0.8 * SiteTableRows(r, 1);
    case 17: return y1 + 4.5 + KeptNoteRoom(r, 14);
    default: return y1;
    }
}

double SectionDrawnEnd(const GozaiRecord& r, int item, double y1)
{
    // The two blend tables of items 5 and 14 with their headings.
    const double tables = 0.8 * (SieveRowCount(r) + 3);
    auto retainedShown = [&](const ShortString<8>& cell) { return r.HideRetainedStability == 0 && !cell.IsEmpty(); };
    switch (item) {
    // The chart's legend under the tables; with the density correction the
    // correction table, the chart going on a page of its own.
    case 5: return y1 + (DensityCorrected(r) ? 7.1 : 12.2) + tables;
    // The retained stability's formula under the notes of the sheet.
    case 13: return KeptNoteRoom(r, 11) > 0 ? y1 + 14.3 : y1 + (retainedShown(r.SummaryMarshallLab[10]) ? 13.7 : 13.3);
    case 16:
        return KeptNoteRoom(r, 15) > 0 ? y1 + 14.3 : y1 + (retainedShown(r.SummaryMarshallPlant[10]) ? 13.7 : 13.3);
    // The table and its remarks, when the worked example goes to the next page.
    case 8:
        return LabMixExampleOnNextPage(r, y1) ? y1 + 6.4 + 0.8 * (MarshallLevelCount(r) + 2.5)
                                              : SectionHeight(r, item, y1);
    case 14: return y1 + 12.6 + tables;
    default: return SectionHeight(r, item, y1);
    }
}

void SetReportOrigin(double rightMm, double downMm)
{
    PrintOriginXCm = float(2.5 - BoundedPrintOffset(rightMm) / 10);
    PrintOriginYCm = float(2.0 - BoundedPrintOffset(downMm) / 10);
}

TDesignReport::TDesignReport() : FontFace(u"ＭＳ ゴシック"_s), SectionDrawers(DefaultSectionDrawers()) {}

const GozaiRecord& TDesignReport::Record()
{
    Q_ASSERT(Gozai);
    return Gozai->Data;
}

bool TDesignReport::HasDrawer(int item) const
{
    if (item == 1 || item == 2)
        return true;
    return item >= 3 && item <= 18 && bool(SectionDrawers[item]);
}

bool TDesignReport::ItemPrinted(const ReportChecks& checked, int item) const
{
    return checked[item] && HasDrawer(item) && (item <= 2 || SectionPrintable(Record(), item));
}

bool TDesignReport::AnyPrintable(const ReportChecks& checked) const
{
    for (int item = 1; item <= 18; ++item)
        if (ItemPrinted(checked, item))
            return true;
    return false;
}

QList<int> ReportItemSteps(const GozaiRecord& r, int item)
{
    // The recycled share on the cover and over the laboratory group.
    const int share = UsesRecycledAggregate(r) ? DesignRecycledShare(r).step : 0;
    QList<int> steps;
    switch (item) {
    case 1:
    case 3:
        if (share > 0)
            steps = {share};
        break;
    // The sheet holds what the steps copied into it as they ended.
    case 2:
        for (int step = kFirstStep + 1; step <= kLastStep; ++step)
            steps << step;
        break;
    // The dose is read from its own test points, measured on the recycled
    // aggregates and the additive.
    case 4: steps = {4}; break;
    // The blend's ratios, or without it in force the correction's.
    case 5: steps = DensityCorrected(r) ? QList<int>{2, 3} : QList<int>{2}; break;
    case 6: steps = {2, 3, 5}; break;
    case 7: steps = {5}; break;
    case 8: steps = {3, 5, 7}; break;
    case 9: steps = {6, 7}; break;
    case 10: steps = {8}; break;
    case 11: steps = {8, 9}; break;
    // The laboratory mix with the adopted densities of its K.
    case 12: steps = {6, 10}; break;
    case 13: steps = {11}; break;
    case 14: steps = {12}; break;
    // The site tables name the hot bins as the site mix test does.
    case 15: steps = {12, 13}; break;
    case 16: steps = {15}; break;
    case 17: steps = {14}; break;
    case 18: steps = {13, 16}; break;
    default: break;
    }
    return steps;
}

QString SummaryStaleRowsNote(const GozaiRecord& r, int step)
{
    QStringList before, since;
    for (const SummaryRowStep& row : kSummaryRowSteps)
        if (SummaryRowHolds(r, row))
            (row.step == step || StepMadeFromAll(row.step).contains(step) ? since : before)
                << QString::fromUtf8(row.name);
    if (before.isEmpty() || since.isEmpty())
        return {};
    if (since.size() <= before.size())
        return u"（"_s + since.join(u"、"_s) + u"の行）"_s;
    return u"（"_s + before.join(u"、"_s) + u"の行を除く）"_s;
}

QString StalePartsNote(const GozaiRecord& r, int item, int step)
{
    if (item == 2)
        return SummaryStaleRowsNote(r, step);
    if (item == 5 && step == 3 && DensityCorrected(r))
        return u"（補正前合成粒度の表を除く）"_s;
    // The laboratory mix table keeps step 5's figures where none gives its
    // percentages: they are of the design as it is.
    if (item == 8 && step > 5 && UsesRecycledAggregate(r))
        for (const LabMixCase& one : LabMixCaseFigures(r, MarshallLevelCount(r)).Cases)
            if (one.Unmatched)
                return u"（外割の新アス量と再生用添加剤、再生アス量を除く）"_s;
    return {};
}

QList<int> TDesignReport::ItemsMadeFromStep(const ReportChecks& checked, int step) const
{
    QList<int> items;
    for (int item = 1; item <= 18; ++item) {
        bool made = false;
        for (int from : ReportItemSteps(Record(), item))
            made = made || from == step || StepMadeFromAll(from).contains(step);
        if (made && ItemPrinted(checked, item))
            items << item;
    }
    return items;
}

void TDesignReport::DrawPageFrame(TPageRecorder& prev)
{
    TCanvas& c = *prev.GetPageCanvas();
    c.Font.Name = FontFace;
    c.Font.SetSize(10);
    c.Pen.Width = prev.CalcPenWidth(10);
    DrawFrameCm(c, 2.5, 2.0, 19.5, 27.95, LineWidthScale);
    c.Pen.Width = prev.CalcPenWidth(5);
}

void TDesignReport::DrawReport(TPageRecorder& prev, ReportChecks checked, const std::function<void(int)>& progress)
{
    auto step = [&](int n) {
        if (progress)
            progress(n);
    };
    for (int item = 1; item <= 18; ++item)
        checked[item] = checked[item] && HasDrawer(item);
    prev.BeginDoc();
    try {
        TCanvas& c = *prev.GetPageCanvas();
        c.Font.SetSize(8);
        c.Font.Name = FontFace;
        if (checked[1])
            DrawCoverPage(prev);
        step(15);
        if (checked[2]) {
            if (checked[1])
                prev.NewPage();
            DrawSummarySheet(prev);
        }
        step(15);
        bool sections = false;
        for (int item = 3; item <= 18; ++item)
            sections = sections || checked[item];
        if (sections) {
            if (checked[1] || checked[2])
                prev.NewPage();
            BuildReportSections(prev, checked);
        }
        step(15);
    } catch (...) {
        prev.EndDoc();
        throw;
    }
    prev.EndDoc();
}

void TDesignReport::DrawLabGroupHeader(TPageRecorder& prev)
{
    const GozaiRecord& r = Record();
    DrawPageFrame(prev);
    TCanvas& c = *prev.GetPageCanvas();
    c.Font.Name = FontFace;
    c.Font.SetSize(10);
    const double s = LineWidthScale;
    DrawTextInBox(c, u"１．室内配合試験"_s, 1, 3.4, 2.5, 6.4, 2.9, false, s);
    const bool recycled = UsesRecycledAggregate(r);
    QString name = MixPrintNameFull(r);
    if (recycled)
        name += u"（配合率 "_s + ToFullWidth(DesignRecycledRatioRounded(r)) + u" ％）"_s;
    DrawTextInBox(c, name, 0, 3.4, 3.0, 15.0, 3.8, false, s);
    double y = 3.8;
    if (recycled) {
        DrawTextInBox(c, u"設計針入度"_s, 0, 3.4, y, 5.4, y + 0.4, false, s);
        const QString penetration = r.SekkeiSinnyudo.Str();
        DrawTextInBox(c, ToFullWidth(penetration) + u"(1/10mm)"_s, 1, 7.7, y, 11.1, y + 0.4, false, s);
        y += 0.5;
    }
    DrawTextInBox(c, u"突固め回数"_s, 0, 3.4, y, 5.4, y + 0.4, false, s);
    const QString blows = r.Marshall.CompactionCount.Str() + u"回"_s;
    DrawTextInBox(c, Cp932::Decode(Cp932::Encode(blows, 18).bytes), 1, 7.7, y, 11.1, y + 0.4, false, s);
}

void TDesignReport::DrawSiteGroupHeader(TPageRecorder& prev, double& y1, double& y2, bool newPage)
{
    if (newPage)
        prev.NewPage();
    DrawPageFrame(prev);
    y1 = 2.5;
    y2 = 3.3;
    TCanvas& c = *prev.GetPageCanvas();
    c.Font.Name = FontFace;
    c.Font.SetSize(10);
    DrawTextInBox(c, u"２．現場配合試験"_s, 1, 3.4, 2.5, 6.4, 2.9, false, LineWidthScale);
}

void TDesignReport::BuildReportSections(TPageRecorder& prev, ReportChecks checked)
{
    const GozaiRecord& r = Record();
    for (int item = 3; item <= 18; ++item)
        checked[item] = checked[item] && HasDrawer(item);
    auto printed = [&](int item) { return checked[item] && SectionPrintable(r, item); };
    // A group whose checked items cannot print for this mixture is left out
    // whole, not started on a page that would stay empty.
    auto anyPrinted = [&](int from, int to) {
        for (int item = from; item <= to; ++item)
            if (printed(item))
                return true;
        return false;
    };

    TCanvas& canvas = *prev.GetPageCanvas();
    canvas.Font.Name = FontFace;
    canvas.Font.SetSize(10);

    ReportFlow flow;
    auto place = [&](int item) {
        if (printed(item))
            PlaceSection(prev, item, flow);
    };

    const bool lab = anyPrinted(3, 13);
    if (lab) {
        if (checked[3]) {
            DrawLabGroupHeader(prev);
            flow.Y2 = UsesRecycledAggregate(r) ? 4.7 : 4.2;
            flow.FrameOnly = true;
        } else {
            DrawPageFrame(prev);
            flow.FrameOnly = true;
            // The stability list begins a page at 0 (its table sits lower than
            // other sections); any other first section begins below the frame.
            int first = 0;
            for (int item = 4; item <= 13 && !first; ++item)
                if (printed(item))
                    first = item;
            flow.Y2 = first == 10 ? 0.0 : 2.0;
        }
        for (int item = 3; item <= 13; ++item)
            place(item);
    }

    flow.Numbers = {};
    if (anyPrinted(14, 18)) {
        if (checked[14]) {
            DrawSiteGroupHeader(prev, flow.Y1, flow.Y2, lab);
            flow.FrameOnly = true;
        } else {
            if (lab)
                prev.NewPage();
            DrawPageFrame(prev);
            flow.FrameOnly = true;
            flow.Y1 = 0;
            flow.Y2 = 2.0;
        }
        for (int item = 14; item <= 18; ++item)
            place(item);
    }
}

void TDesignReport::PlaceSection(TPageRecorder& prev, int item, ReportFlow& flow)
{
    const GozaiRecord& r = Record();
    const bool stabilityList = item == 10;
    auto fits = [&] { return SectionFitsPage(flow.Y2) && SectionDrawnEnd(r, item, flow.Y1) <= kFrameBottomCm + 1e-9; };
    auto newFramedPage = [&] {
        prev.NewPage();
        DrawPageFrame(prev);
    };
    flow.Y1 = flow.Y2 + 0.5;
    flow.Y2 = SectionHeight(r, item, flow.Y1);
    // A page that holds only its frame, or a group's heading, is never left
    // for the next one: the section it waits for goes on it (the blend and
    // the hot bins fit themselves into the frame there).
    if (!fits() && !flow.FrameOnly) {
        newFramedPage();
        // The stability list places its own table below the frame's top.
        flow.Y1 = stabilityList ? 0.0 : 2.5;
        flow.Y2 = SectionHeight(r, item, flow.Y1);
    }
    SectionNumbers handed = flow.Numbers;
    handed.Part = 0;
    SectionDrawers[item](*this, prev, handed, SectionX(item), flow.Y1);
    flow.FrameOnly = false;
    if (stabilityList && MarshallLevelCount(r) >= 6) {
        newFramedPage();
        flow.Y1 = 0;
        flow.Y2 = 27.3;
        handed.Part = 1;
        SectionDrawers[item](*this, prev, handed, SectionX(item), flow.Y1);
    }
    // The next section keeps clear of a legend or note below the estimate,
    // and of the blend the density correction put on a page of its own. The
    // blend and the hot bins, when too tall, were fitted to the frame's foot.
    double drawnEnd = item == 5 && DensityCorrected(r) ? 2.5 + 12.8 + 0.8 * (SieveRowCount(r) + 3)
                                                       : SectionDrawnEnd(r, item, flow.Y1);
    if ((item == 5 || item == 14) && drawnEnd > kFrameBottomCm + 1e-9)
        drawnEnd = kPageBottomCm;
    flow.Y2 = std::max(flow.Y2, drawnEnd);
    // The laboratory mix's worked example went on to the next page.
    if (item == 8 && LabMixExampleOnNextPage(r, flow.Y1))
        flow.Y2 = kLabMixExampleTopCm + LabMixExampleHeight(r);
    if (item == 6)
        flow.Numbers.BlendTable = flow.Numbers.Table;
    if (item == 7)
        flow.Numbers.NewAsphaltTable = flow.Numbers.Table;
    Advance(flow.Numbers, CounterSteps(r, item));
}
