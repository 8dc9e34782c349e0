// Report item 6 "骨材配合": the blending ratios of the aggregates alone (Ａ) and
// with the old asphalt of the recycled aggregates (Ｂ), and the old asphalt and
// additive amounts that follow.
#include "foundation/FormatNumber.h"
#include "foundation/PageRecorder.h"
#include "platform/Canvas.h"
#include "report/BlendArithmetic.h"
#include "report/DesignReport.h"
#include "report/ReportHelpers.h"

using namespace Qt::StringLiterals;

void TDesignReport::DrawAggregateBlend(TPageRecorder& prev, int itemNo, int tableNo, double X, double Y)
{
    const GozaiRecord& r = Record();
    SectionPainter p(prev, FontFace, LineWidthScale, X, Y);
    // k fixes the table's height, while the rows drawn in the loop below come from blend.Rows,
    // which CalcAggregateBlend fills for at most nine aggregates.
    const int k = AggregateRowCount(r);
    const AggregateBlendTable blend = CalcAggregateBlend(r, k);
    // The two-line heading spans top(0) to top(1), and aggregate i (counting from 0) spans
    // top(i+1) to top(i+2). The total row and four lower rows follow. With k = 3, foot = top(9) =
    // 1.6 + 7.2 = 8.8.
    auto top = [](double row) { return 1.6 + 0.8 * row; };
    const double foot = top(k + 6);

    p.Text(QString::number(itemNo) + u"）骨材配合"_s, 0, 0, 0, 2.5, 0.4);
    p.Text(u"表－"_s + QString::number(tableNo) + u"　骨材配合"_s, 1, 0.9, 0.8, 14.9, 1.2);

    p.Pen(10);
    p.Frame(0.9, 1.6, 14.9, foot);
    p.Pen(5);
    p.Line(0.9, 2.4, 14.9, 2.4);
    // A heavier rule parts the total row from the lower rows. The column rule at 3.9 stops here
    // because the lower labels span across it.
    p.Line(0.9, top(k + 2), 14.9, top(k + 2));
    p.Line(3.9, 1.6, 3.9, top(k + 2));
    p.Line(6.4, 1.6, 6.4, foot);
    p.Line(8.9, 1.6, 8.9, foot);
    // A diagonal through the top-left heading cell splits 項目 from 骨材.
    p.Line(0.9, 1.6, 3.9, 2.4);
    p.Pen(2);
    for (int i = 1; i <= k; ++i)
        p.Line(0.9, top(i + 1), 14.9, top(i + 1));
    p.Pen(5);
    // These lines part the four lower rows: design penetration, old asphalt, and the two additive
    // rows.
    for (int i = 1; i <= 3; ++i)
        p.Line(0.9, top(k + 2 + i), 14.9, top(k + 2 + i));

    p.Text(u"項　目"_s, 1, 2.4, 1.6, 3.9, 2.0);
    p.Text(u"骨　材"_s, 1, 0.9, 2.0, 2.4, 2.4);
    p.Text(u"Ａ"_s, 1, 3.9, 1.6, 6.4, 2.0);
    p.Text(u"Ｂ"_s, 1, 6.4, 1.6, 8.9, 2.0);
    p.Text(u"（骨材のみ）"_s, 1, 3.9, 2.0, 6.4, 2.4);
    p.Text(u"（旧ｱｽ含む）"_s, 1, 6.4, 2.0, 8.9, 2.4);
    p.Text(u"備　　　　　　　考"_s, 1, 8.9, 1.6, 14.9, 2.4);

    // Labels of the lower rows.
    p.Text(u"計"_s, 1, 0.9, top(k + 1), 3.9, top(k + 2));
    p.Text(u"設 計 針 入 度"_s, 1, 0.9, top(k + 2), 3.9, top(k + 3));
    p.Text(u"旧アスファルト量"_s, 1, 0.9, top(k + 3), 3.9, top(k + 4));
    p.Text(u"外割（％）"_s, 1, 3.9, top(k + 3.5), 6.4, top(k + 4));
    p.Text(u"再生用添加剤量"_s, 1, 0.9, top(k + 4), 3.9, top(k + 4.5));
    p.Fit(u"（対旧アスファルト）"_s, 5.5);
    p.Text(u"（対旧アスファルト）"_s, 2, 0.9, top(k + 4.5), 6.4, top(k + 5));
    // Fit shrinks the font for one text, so the size goes back to 10 before the next label.
    p.Size(10);
    p.Text(u"再生用添加剤量"_s, 1, 0.9, top(k + 5), 3.9, top(k + 5.5));
    p.Fit(u"（対再生混合物　外割（％））"_s, 5.5);
    p.Text(u"（対再生混合物　外割（％））"_s, 2, 0.9, top(k + 5.5), 6.4, top(k + 6));
    p.Fit(u"[注]"_s, 0.5);
    p.Text(u"[注]"_s, 0, 5.9, top(k + 3), 6.4, top(k + 3.5));
    p.Text(u"[注]"_s, 0, 5.9, top(k + 5), 6.4, top(k + 5.5));
    p.Fit(u"③"_s, 0.5);
    p.Text(u"③"_s, 1, 6.5, top(k + 3), 7.0, top(k + 4));
    p.Text(u"④"_s, 1, 6.5, top(k + 4), 7.0, top(k + 5));
    p.Size(10);
    p.Text(u"針入度検量線より"_s, 0, 9.1, top(k + 4), 13.0, top(k + 5));
    p.Text(u"③×④／１００"_s, 0, 9.1, top(k + 5), 13.0, top(k + 6));

    const QString notes[2] = {u"[注] 外割とは、Ａ（骨材のみ）の合計（１００％）に対する割合をいう"_s,
                              u"　　　（内割とは、例えばＢ（旧アス含む）の合計を１００％に戻したときの割合をいう"_s};
    for (int i = 0; i < 2; ++i) {
        p.Fit(notes[i], 14);
        p.Text(notes[i], 0, 0.9, top(k + 6 + 0.5 * i), 14.9, top(k + 6.5 + 0.5 * i));
    }

    for (int i = 0; i < blend.Rows.size(); ++i) {
        const AggregateBlendRow& row = blend.Rows[i];
        const double y1 = top(i + 1), y2 = top(i + 2);
        p.Head(row.PrintName, 1.0, y1, 3.8, y2);
        // Only recycled rows carry the circled marks, which tie them to the formula in their
        // remark.
        if (!row.MarkA.isEmpty()) {
            p.Fit(row.MarkA, 0.5);
            p.Text(row.MarkA, 1, 4.0, y1, 4.5, y2);
            p.Text(row.MarkB, 1, 6.5, y1, 7.0, y2);
        }
        p.Fit(row.A, 3.0);
        p.Decimal(row.A, 3.9, y1, 6.4, y2);
        p.Fit(row.B, 3.0);
        p.Decimal(row.B, 7.0, y1, 8.3, y2);
        if (!row.Remark.isEmpty()) {
            p.Fit(row.Remark, 5.7);
            p.Text(row.Remark, 0, 9.1, y1, 14.8, y2);
        }
    }
    // The totals are sums of the column values as parsed, with column B holding the recomputed
    // old-asphalt figures, printed to two decimals.
    const QString sumA = FormatFloat(QStringLiteral("0.00"), blend.SumA);
    const QString sumB = FormatFloat(QStringLiteral("0.00"), blend.SumB);
    p.Fit(sumA, 2.5);
    p.Decimal(sumA, 3.9, top(k + 1), 6.4, top(k + 2));
    p.Fit(sumB, 2.5);
    p.Decimal(sumB, 6.4, top(k + 1), 8.9, top(k + 2));

    // The four stored figures go in column B, one per lower row from top(k+2). The old asphalt
    // amount lands on the row marked ③ and the additive amount on the row marked ④.
    const QString lower[4] = {r.SekkeiSinnyudo.Str(), r.KyuAsRyo.Str(), r.SaiyoTenkaRyo.Str(), r.TenkazaiRyo.Str()};
    for (int i = 0; i < 4; ++i) {
        p.Fit(lower[i], 2.5);
        p.Decimal(lower[i], 6.4, top(k + 2 + i), 8.9, top(k + 3 + i));
    }
    p.Size(10);
    // Beside the old asphalt amount, the remark names the marked differences that make it up: one
    // pair, or both pairs when two recycled rows were found.
    p.Text(blend.OldAsphaltRemark, 0, 9.1, top(k + 3), 13.0, top(k + 4));
}
