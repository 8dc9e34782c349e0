// Report item 9 "理論最大密度の計算": the table of the theoretical maximum
// density step as stored, five asphalt contents to a table, and the note on
// the densities used.
#include <algorithm>

#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "foundation/PageRecorder.h"
#include "platform/Canvas.h"
#include "report/DesignReport.h"
#include "report/ReportHelpers.h"

using namespace Qt::StringLiterals;

// Draws the item heading and table caption, one or two case tables, and a two-line note below
// them. All coordinates are in the painter's own units, offset by X and Y.
void TDesignReport::DrawTheoreticalMaxDensity(TPageRecorder& prev, int itemNo, int tableNo, double X, double Y)
{
    const GozaiRecord& r = Record();
    SectionPainter p(prev, FontFace, LineWidthScale, X, Y);
    // n is the number of material rows per table. m is the number of cases, and each case gets one
    // two-cell column.
    const int n = DensityRowCount(r);
    const int m = MarshallLevelCount(r);
    const bool recycled = UsesRecycledAggregate(r);

    p.Text(QString::number(itemNo) + u"） 理論最大密度の計算"_s, 0, 0, 0, 16.0, 0.8);
    p.Text(u"表－"_s + QString::number(tableNo) + u" 理論最大密度の計算"_s, 1, 0.9, 0.8, 14.9, 1.6);

    // One table of the cases first..last (0-based, at most five) from top;
    // the second table leaves out the density lines of the name cells.
    auto table = [&](double top, int first, int last, bool second) {
        // q is the number of case columns; with first = last + 1 it is 0 and only the three fixed
        // columns are drawn.
        const int q = last - first + 1;
        // Each case is 2 wide after the fixed columns ending at 5.9. Five cases give right = 15.9,
        // the same right edge the note text uses.
        const double right = 5.9 + 2 * q;
        const double body = top + 0.8;         // first material row
        // Worked numbers: top = 1.6 and n = 4 give body 2.4, sumRow 5.6, maxRow 6.0 and foot 6.8,
        // so the ΣK and maximum-density bands are 0.4 each.
        const double sumRow = body + 0.8 * n;  // ΣK
        const double maxRow = sumRow + 0.4;    // theoretical maximum density
        const double foot = sumRow + 1.2;
        auto rowTop = [&](int j) { return body + 0.8 * j; };

        p.Pen(10);
        p.Frame(0.9, top, right, foot);
        p.Pen(5);
        p.Line(0.9, body, right, body);
        p.Line(2.9, top, 2.9, foot);
        p.Line(5.9, top, 5.9, foot);
        p.Line(4.4, top, 4.4, sumRow);
        // This rule splits each case header into the case number above and the (％)/(Ｋ) labels
        // below; the fixed columns keep their own header lines.
        p.Line(5.9, top + 0.4, right, top + 0.4);
        p.Line(0.9, sumRow, right, sumRow);
        p.Line(0.9, maxRow, 2.9, maxRow);
        p.Line(5.9, maxRow, right, maxRow);
        p.Pen(2);
        for (int i = 1; i <= q; ++i) {
            p.Line(5.9 + 2 * i, top, 5.9 + 2 * i, foot);
            // This splits the case column into its ％ half and its K half, from below the case
            // number down to the ΣK row only. The totals below span the whole case width.
            p.Line(5.9 + 2 * i - 1, top + 0.4, 5.9 + 2 * i - 1, sumRow);
        }
        for (int j = 1; j <= n; ++j)
            p.Line(0.9, rowTop(j), right, rowTop(j));

        p.Fit(u"材料名"_s, 2.0);
        p.Text(u"材料名"_s, 1, 0.9, top, 2.9, top + 0.4);
        p.Fit(u"(計算に用いる密度)"_s, 2.0);
        p.Text(u"(計算に用いる密度)"_s, 1, 0.9, top + 0.4, 2.9, top + 0.8);
        const QString withPowder = recycled ? u"(R材,石粉含む)"_s : u"(石粉含む)"_s;
        const QString withoutPowder = recycled ? u"(R材,石粉除く)"_s : u"(石粉除く)"_s;
        p.Fit(u"骨材配合率"_s, 1.5);
        p.Text(u"骨材配合率"_s, 1, 2.9, top, 4.4, top + 0.4);
        p.Text(u"骨材配合率"_s, 1, 4.4, top, 5.9, top + 0.4);
        p.Fit(withPowder, 1.5);
        p.Text(withPowder, 1, 2.9, top + 0.4, 4.4, top + 0.8);
        p.Fit(withoutPowder, 1.5);
        p.Text(withoutPowder, 1, 4.4, top + 0.4, 5.9, top + 0.8);
        for (int i = 0; i < q; ++i) {
            const double x = 5.9 + 2 * i;
            p.Size(10);
            p.Text(QString::number(first + i + 1), 1, x, top, x + 2, top + 0.4);
            p.Fit(u"(％)"_s, 1.0);
            p.Text(u"(％)"_s, 1, x, top + 0.4, x + 1, top + 0.8);
            p.Fit(u"(Ｋ)"_s, 1.0);
            p.Text(u"(Ｋ)"_s, 1, x + 1, top + 0.4, x + 2, top + 0.8);
        }
        p.Fit(u"ΣＫ"_s, 2.0);
        p.Text(u"ΣＫ"_s, 1, 0.9, sumRow, 2.9, maxRow);
        p.Fit(u"理論最大密度"_s, 2.0);
        if (second) {
            p.Text(u"理論最大密度"_s, 1, 0.9, maxRow, 2.9, maxRow + 0.4);
            p.Fit(u"（100／ΣK）"_s, 2.0);
            p.Text(u"（100／ΣK）"_s, 1, 0.9, maxRow + 0.4, 2.9, foot);
        } else {
            p.Text(u"理論最大密度"_s, 1, 0.9, maxRow, 2.9, foot);
        }

        // Rows stop at 11 even if n is larger, though the rules are still drawn for all n rows.
        for (int j = 0; j < n && j < 11; ++j) {
            const double y1 = rowTop(j), ym = y1 + 0.4, y2 = y1 + 0.8;
            const QString name = r.RironZairyoName[j].Str();
            if (second) {
                p.Head(RowPrintName(r, name), 0.9, y1, 2.9, y2);
            } else {
                // With recycled aggregate the first row is printed as new asphalt instead of its
                // stored name.
                const QString printName = j == 0 && recycled ? u"新ｱｽﾌｧﾙﾄ"_s : RowPrintName(r, name);
                p.Head(printName, 0.9, y1, 2.9, ym);
                QString density;
                // All 12 adopted materials are scanned, so the last one whose name matches wins.
                // An empty row name never matches, and an empty stored density leaves the cell
                // blank.
                for (int k = 0; k < 12; ++k)
                    if (!name.isEmpty() && r.SaiyoZairyoName[k].Str() == name)
                        density = r.SaiyoMitudo[k].IsEmpty() ? QString() : u"("_s + r.SaiyoMitudo[k].Str() + u")"_s;
                p.Fit(density, 2.0);
                p.Text(density, 1, 0.9, ym, 2.9, y2);
            }
            // The first row shows "-" in both blend-ratio columns instead of a ratio.
            const QString withText = j == 0 ? QStringLiteral("-") : MaxDensityEntryRatio(r, j);
            const QString withoutText = j == 0 ? QStringLiteral("-") : MaxDensityEntryRatio(r, j, true);
            if (second) {
                p.Fit(withText, 1.5);
                p.Decimal(withText, 2.9, y1, 4.4, y2);
                p.Fit(withoutText, 1.5);
                p.Decimal(withoutText, 4.4, y1, 5.9, y2);
            } else {
                p.Fit(withText, 1.5);
                p.Text(withText, 1, 2.9, y1, 4.4, y2);
                p.Fit(withoutText, 2.0);
                p.Text(withoutText, 1, 4.4, y1, 5.9, y2);
            }
            // Each case c lands in column c - first, so the second table starts again at the left
            // edge.
            for (int c = first; c <= last; ++c) {
                const double x = 5.9 + 2 * (c - first);
                // Right-aligned a little further right than the cell's
                // right tenth, so that the widest figure ("20.711", 0.85 cm)
                // keeps as much air from the rule on its left as from the
                // one on its right.
                p.Fit(QStringLiteral("00.000"), 0.9);
                // Each figure is right-aligned in a 0.9-wide box starting 0.06 into its half-cell,
                // matching the fit width set for "00.000" above.
                p.Text(r.RironUchiwari[c][j].Str(), 2, x + 0.06, y1, x + 0.96, y2);
                p.Text(r.RironK[c][j].Str(), 2, x + 1.06, y1, x + 1.96, y2);
            }
        }
        // ΣK and the theoretical maximum density span both halves of the case column and are
        // placed with Decimal, unlike the row figures.
        for (int c = first; c <= last; ++c) {
            const double x = 5.9 + 2 * (c - first);
            p.Fit(r.SigmaK[c].Str(), 2.0);
            p.Decimal(r.SigmaK[c].Str(), x, sumRow, x + 2, maxRow);
            p.Fit(r.RironMaxMitudo[c].Str(), 2.0);
            p.Decimal(r.RironMaxMitudo[c].Str(), x, maxRow, x + 2, foot);
        }
        p.Size(10);
        return foot;
    };

    // The first table holds cases 0 to 4. With m = 7 the second table starts 0.4 below the first
    // one's foot and holds cases 5 and 6, so q = 2 and right = 9.9.
    double bottom = table(1.6, 0, std::min(m, 5) - 1, false);
    if (m > 5)
        bottom = table(bottom + 0.4, 5, m - 1, true);

    // Which densities the calculation used.
    const bool ovenDry = ReadRegString(QStringLiteral("PMA_SaiyoMitudo")) == QLatin1String("true");
    // Only SaiyoJyoken 0 (fine and coarse aggregate) and 1 (coarse only) set a rule. Any other
    // value leaves the second note line printed empty.
    QString rule;
    if (r.SaiyoJyoken == 0)
        rule = ovenDry
                   ? u"ただし、吸水率１．５％をこえる細・粗骨材については、見かけ密度と絶乾密度の平均値を用いる。"_s
                   : u"ただし、吸水率１．５％をこえる細・粗骨材については、見かけ密度と表乾密度の平均値を用いる。"_s;
    else if (r.SaiyoJyoken == 1)
        rule = ovenDry ? u"ただし、吸水率１．５％をこえる粗骨材については、見かけ密度と絶乾密度の平均値を用いる。"_s
                       : u"ただし、吸水率１．５％をこえる粗骨材については、見かけ密度と表乾密度の平均値を用いる。"_s;
    // The first note line sits directly under the last table's foot, and the rule follows 0.4
    // lower.
    p.Fit(u"計算に用いる密度は、見かけ密度を用いる。"_s, 15);
    p.Text(u"計算に用いる密度は、見かけ密度を用いる。"_s, 0, 0.9, bottom, 15.9, bottom + 0.4);
    p.Fit(rule, 15);
    p.Text(rule, 0, 0.9, bottom + 0.4, 15.9, bottom + 0.8);
    p.Size(10);
}
