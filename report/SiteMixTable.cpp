// Report items 15 "現場配合" and 18 "最終現場配合": the plant's batch sheet of
// site table 0 or 1, one row per material with its ratios, its share of the
// mixture, the mass weighed per batch and the cumulative mass on the
// recorder chart, as the site-mix-table steps stored them.
#include <vector>

#include "data/Sokatuhyo.h"
#include "design/SaisyuGenbaHaigoHyo.h"
#include "foundation/Conv.h"
#include "foundation/PageRecorder.h"
#include "platform/Canvas.h"
#include "platform/Cp932.h"
#include "report/DesignReport.h"
#include "report/ReportHelpers.h"

using namespace Qt::StringLiterals;

int PowderPigmentCount(const GozaiRecord& r)
{
    return !r.StonePowderMaster[0].Name.IsEmpty() + !r.StonePowderMaster[1].Name.IsEmpty() +
           !r.PigmentMaster.Name.IsEmpty();
}

namespace {

// The batch both tables were made for, as the plant writes a batch ("1500"
// for 1500.00). The site mix table weighs the plant's batch and keeps it as
// its weighed total, so a batch changed since is not taken for it; the
// final table is made from the site mix table, and its own total is what
// its rounded rows weigh (999.70 with the bins at whole kilograms), which
// is no batch. The plant's batch before anything is weighed.
QString WeighedBatch(const GozaiRecord& r)
{
    const QString plant = MixturePlant(r).BatchWeight.Str();
    const QString total = r.SiteTables[0].Total[kSiteWeighed].Str().trimmed();
    double weighed = 0;
    if (total.isEmpty() || !TryStrToFloat(total, weighed) || weighed == StrToFloatSafe(plant))
        return plant;
    QString text = QString::number(weighed, 'f', 3);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

}  // namespace

void TDesignReport::DrawSiteMixTable(TPageRecorder& prev, int itemNo, int tableNo, int final, double X, double Y)
{
    const GozaiRecord& r = Record();
    // The final table's mass totals as its rows give them, also in a file
    // stored before they followed the rows.
    const SiteTableRecord finalTable = SaisyuGenbaHaigoHyo::FinalTableAsPrinted(r);
    const SiteTableRecord& table = final == 0 ? r.SiteTables[0] : finalTable;
    const bool recycled = UsesRecycledAggregate(r);
    const int N = SiteTableRows(r, final == 0 ? 0 : 1);
    const QString batch = WeighedBatch(r);
    SectionPainter p(prev, FontFace, LineWidthScale, X, Y);
    TCanvas& c = p.Canvas();
    auto rowTop = [](int i) { return 3.2 + 0.8 * i; };
    const double bottom = rowTop(N) + 0.8;

    p.Size(10);
    p.Text(QString::number(itemNo) + (final == 0 ? u"）現場配合"_s : u"）最終現場配合"_s), 0, 0.5, 0, 14.5, 0.4);
    p.Text(u"表－"_s + QString::number(tableNo) + (final == 0 ? u"　現場配合表"_s : u"　最終現場配合表"_s), 1, 2.5, 0.8,
           15, 1.2);
    if (recycled)
        p.Text(u"[注] 「」内の数値は、計量・記録順番を示す"_s, 0, 2.5, bottom + 0.4, 15, bottom + 0.8);

    p.Pen(10);
    p.Frame(2.5, 1.2, 14.5, bottom);
    p.Pen(5);
    p.Line(2.5, 3.2, 14.5, 3.2);
    p.Line(2.5, rowTop(N), 14.5, rowTop(N));
    p.Line(4.5, 1.2, 4.5, bottom);
    p.Line(12.5, 1.2, 12.5, bottom);
    p.Line(2.5, 1.2, 4.5, 3.2);
    p.Line(4.5, 1.6, 14.5, 1.6);
    p.Line(4.5, 2.4, 14.5, 2.4);
    p.Pen(2);
    for (int i = 0; i <= N - 2; ++i)
        p.Line(2.5, rowTop(i) + 0.8, 14.5, rowTop(i) + 0.8);
    for (double x : {6.5, 8.5, 10.5})
        p.Line(x, 1.2, x, bottom);

    // Column headings.
    const char16_t* numbers[5] = {u"①", u"②", u"③", u"④", u"⑤"};
    const char16_t* names[5] = {u"配合(Ａ)", u"配合(Ｂ)", u"混合物配合", u"計量質量", u"記録質量"};
    const char16_t* units[5] = {u"（％）", u"（％）", u"（％）", u"（Kg）", u"（Kg）"};
    for (int k = 0; k < 5; ++k) {
        const double x1 = 4.5 + 2 * k, x2 = x1 + 2;
        p.Text(QString::fromUtf16(numbers[k]), 1, x1, 1.2, x2, 1.6);
        p.Text(QString::fromUtf16(names[k]), 1, x1, 1.6, x2, 2.0);
        p.Text(QString::fromUtf16(units[k]), 1, x1, 2.0, x2, 2.4);
    }
    p.Size(9);
    p.Text(u"骨材"_s, 1, 4.5, 2.4, 6.5, 3.2);
    p.Text(u"全配合"_s, 1, 6.5, 2.4, 8.5, 2.8);
    p.Text(u"(外割)"_s, 1, 6.5, 2.8, 8.5, 3.2);
    p.Size(8);
    p.Text(u"記録紙"_s, 1, 12.5, 2.4, 14.5, 2.8);
    p.Text(u"(累計値)"_s, 1, 12.5, 2.8, 14.5, 3.2);
    // Column ③: with recycled aggregate ② × 100 / ⑥, else ① × (100 - AS) / 100.
    if (recycled) {
        p.Size(7);
        p.Text(u"②×"_s, 3, 8.9, 2.4, 9.5, 3.2);
        p.Text(u"100"_s, 1, 9.45, 2.4, 10.35, 2.8);
        p.Text(u"⑥"_s, 1, 9.45, 2.8, 10.35, 3.2);
    } else {
        p.Size(6);
        p.Text(u"①×"_s, 3, 8.9, 2.4, 9.5, 3.2);
        p.Text(u"100-AS量"_s, 1, 9.45, 2.4, 10.35, 2.8);
        p.Text(u"100"_s, 1, 9.45, 2.8, 10.35, 3.2);
    }
    p.Line(9.55, 2.8, 10.25, 2.8);
    p.Size(7);
    p.Text(u"③"_s, 1, 10.7, 2.4, 11.3, 2.8);
    p.Text(u"100"_s, 1, 10.7, 2.8, 11.3, 3.2);
    p.Line(10.7, 2.8, 11.3, 2.8);
    const QString times = Cp932::Decode(Cp932::Encode(u"×"_s + batch, 10).bytes);
    p.Fit(times, 1.1, 8);
    p.Text(times, 0, 11.4, 2.4, 12.5, 3.2);
    p.Size(8);
    p.Text(u"項 目"_s, 2, 2.5, 1.6, 4.5, 2.0);
    p.Text(u"材 料"_s, 0, 2.55, 2.4, 4.5, 2.8);  // clear of the table's left line
    p.Text(u"合　計"_s, 1, 2.5, rowTop(N), 4.5, rowTop(N) + 0.8);
    p.Fit(batch, 2.0);
    p.Text(batch, 1, 14.5, rowTop(N), 16.5, rowTop(N) + 0.4);
    p.Size(10);
    p.Text(u"Kg/バッチ"_s, 1, 14.5, rowTop(N) + 0.4, 16.5, rowTop(N) + 0.8);

    // Body: the named rows in order.
    const int saved = c.Font.Size();
    const SlotMaterialNames material = MaterialNamesOf(r);
    // Whether the row's weighing order is printed: binders and recycled
    // aggregates only when the chart records them one by one, stone powders
    // only when more than one powder or pigment is weighed.
    auto weighingOrderShown = [&](const SiteMixRow& row, const QString& name) {
        if (name == material.StonePowder[0] || name == material.StonePowder[1])
            return PowderPigmentCount(r) > 1;
        if (name == material.Asphalt || name == material.Modifier || name == material.RecyclingAdditive)
            return table.BindersCumulative == 0;
        if (name == material.Recycled[0] || name == material.Recycled[1])
            return table.RecycledOnlyCumulative == 1;
        return !row.Value[kSiteA].IsEmpty();
    };
    // Each value column is one quantity with its total under it: its numbers
    // stand on one point at one size, whole masses to the right as decimal
    // ones.
    std::vector<DecimalColumn> columns;
    for (int k = 0; k < kSiteMixValues; ++k) {
        QStringList texts{table.Total[k].Str()};
        for (const SiteMixRow& row : table.Row)
            if (!row.Name.IsEmpty())
                texts << row.Value[k].Str();
        columns.emplace_back(c, texts, 2.0, 10);
    }
    int i = 0;
    for (int j = 0; j < 15; ++j) {
        const SiteMixRow& row = table.Row[j];
        if (row.Name.IsEmpty())
            continue;
        const QString name = row.Name.Str();
        const double top = rowTop(i++);
        // A bin, or a material no longer in the mixture, by the name stored with the row.
        const QString label = name == material.Asphalt ? u"新アスファルト"_s : RowPrintName(r, name);
        p.Head(label, 2.5, top, 4.5, top + 0.8);
        p.Size(10);
        for (int k = 0; k < kSiteMixValues; ++k)
            if (k != kSiteB || recycled)
                p.Decimal(columns[k], row.Value[k].Str(), 4.5 + 2 * k, top + 0.4, 6.5 + 2 * k, top + 0.8);
        if (recycled && weighingOrderShown(row, name))
            p.Text(u"「"_s + QString::number(r.WeighingOrder[j]) + u"」"_s, 0, 10.6, top, 12.5, top + 0.4);
    }
    const double totals = rowTop(N);
    for (int k = 0; k < kSiteMixValues; ++k)
        if (k != kSiteB || recycled)
            p.Decimal(columns[k], table.Total[k].Str(), 4.5 + 2 * k, totals + 0.4, 6.5 + 2 * k, totals + 0.8);
    if (recycled)
        p.Text(u"⑥"_s, 1, 6.5, totals, 7.5, totals + 0.4);
    p.Size(saved);
}
