// Report item 12 "設定アスファルト量における室内配合": the laboratory mix at the
// set asphalt content as the laboratory-mix step stored it, each material
// with its percentage, the density used and its K, then ΣK and the
// theoretical maximum density 100 / ΣK. With recycled aggregate the
// percentages are split outside / inside the aggregate and the old asphalt
// and the binders stand in shaded sub-columns.
#include "data/Sokatuhyo.h"
#include "design/SaiyoHijyu.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/PageRecorder.h"
#include "foundation/PrintCm.h"
#include "platform/Canvas.h"
#include "report/DesignReport.h"
#include "report/ReportHelpers.h"

using namespace Qt::StringLiterals;

namespace {

// A name made only of spaces counts as absent here, so such a row is neither counted nor printed.
bool NotBlank(const ShortString<32>& name)
{
    return !name.Str().trimmed().isEmpty();
}

// The aggregate rows of the laboratory mix in print order: stone powders,
// pigment, new aggregates; only the named ones.
struct LabMixLine {
    // Name is the material looked up for density and K; Outer and Inner are the stored outside and
    // inside percentage texts, printed as they stand.
    QString Name, Outer, Inner;
};
// Unnamed rows are dropped, so the list is contiguous and its size is the A used for the row
// layout. Index 0 is the first named stone powder, or the pigment or first new aggregate when
// there is none.
QList<LabMixLine> AggregateLines(const LabMixRecord& m)
{
    QList<LabMixLine> lines;
    auto add = [&](const ShortString<32>& name, const ShortString<12>& outer, const ShortString<12>& inner) {
        if (NotBlank(name))
            lines.append({name.Str(), outer.Str(), inner.Str()});
    };
    for (const LabMixRow& row : m.StonePowder)
        add(row.Name, row.Outer, row.Inner);
    add(m.Pigment.Name, m.Pigment.Outer, m.Pigment.Inner);
    for (const LabMixAggregateRow& row : m.NewAggregate)
        add(row.Name, row.Outer, row.Inner);
    return lines;
}

// Each bool adds as 0 or 1, so the count is 0, 1 or 2 whatever order the two recycled rows are
// filled in.
int RecycledLines(const LabMixRecord& m)
{
    return NotBlank(m.Recycled[0].Name) + NotBlank(m.Recycled[1].Name);
}

// The binder rows after the new asphalt: modifier and recycling additive
// when the mixture uses them.
QList<const LabMixRow*> BinderRows(const GozaiRecord& r)
{
    // New asphalt is always first, even unnamed; modifier and additive are chosen by their master
    // names, not by the laboratory-mix row names that B counts.
    QList<const LabMixRow*> rows{&r.LabMix.Asphalt};
    if (!r.ModifierMaster.Name.IsEmpty())
        rows.append(&r.LabMix.Modifier);
    if (!r.RecyclingAdditiveMaster.Name.IsEmpty())
        rows.append(&r.LabMix.RecyclingAdditive);
    return rows;
}

// Rows are told apart by address, so only pointers from BinderRows for the same record match; any
// other row gets the additive's name.
QString BinderPrintName(const GozaiRecord& r, const LabMixRow* row)
{
    if (row == &r.LabMix.Asphalt)
        return u"新アスファルト"_s;
    if (row == &r.LabMix.Modifier)
        return MaterialPrintName(r, r.ModifierMaster.Name.Str());
    return MaterialPrintName(r, r.RecyclingAdditiveMaster.Name.Str());
}

QString Density(const GozaiRecord& r, const QString& name)
{
    return TSaiyoHijyu::GetSaiyoMitudo(r, name);
}

QString KValue(const GozaiRecord& r, const QString& name, double percent)
{
    return TSaiyoHijyu::CalcKValue(r, name, percent);
}

// Empty when ΣK is zero or negative, so a table with no K values shows no density instead of
// dividing by zero. For example, ΣK 39.370 gives 100 / 39.370 = 2.540.
QString TheoreticalMax(double sumK)
{
    return sumK > 0 ? FormatFloat(u"0.000"_s, 100 / sumK) : QString();
}

// The headings both tables share: the split corner cell, the density and K
// columns from densityLeft (2 cm each), ΣK and the theoretical maximum
// density rows below `rows` body rows, and the label of the A new-aggregate
// rows.
void DrawLabMixHeadings(SectionPainter& p, double densityLeft, int rows, int A)
{
    // The heading band runs from 1.6 to 2.8 cm, with body rows 0.8 cm tall below it, so rowTop(3)
    // = 5.2.
    auto rowTop = [](int k) { return 2.8 + 0.8 * k; };
    const double kLeft = densityLeft + 2, right = densityLeft + 4;
    // The density and K headings are fitted to the 2 cm column, then the size is set back to 10.
    // ΣK takes the last frame row (rows - 1), and the theoretical maximum takes the row under the
    // frame.
    p.Text(u"配　合"_s, 1, 4.5, 1.6, 6, 2.2);
    p.Fit(u"計算に用いる"_s, 2);
    p.Text(u"計算に用いる"_s, 1, densityLeft, 1.6, kLeft, 2.2);
    p.Size(10);
    p.Text(u"密　度"_s, 1, densityLeft, 2.2, kLeft, 2.8);
    p.Text(u"Ｋ"_s, 1, kLeft, 1.6, right, 2.2);
    p.Fit(u"(内割/計算密度)"_s, 2);
    p.Text(u"(内割/計算密度)"_s, 1, kLeft, 2.2, right, 2.8);
    p.Size(10);
    p.Text(u"ΣＫ"_s, 1, densityLeft, rowTop(rows - 1), kLeft, rowTop(rows));
    p.Fit(u"理論最大密度"_s, 2);
    p.Text(u"理論最大密度"_s, 1, densityLeft, rowTop(rows), kLeft, rowTop(rows + 1));
    p.Size(8);
    // The vertical label spans 0.16A to 0.64A below 2.8, which is the middle 60% of the A
    // aggregate rows (0.2 to 0.8 of 0.8A).
    p.Text(u"新骨材"_s, 3, 1, 2.8 + 0.16 * A, 2, 2.8 + 0.64 * A, true);
}

// A label written down its cell, its columns split at "\\\\", at the current
// size or smaller so that the longest column stands within the cell instead
// of running down onto the line under it.
void StackedLabel(SectionPainter& p, const QString& text, double x1, double y1, double x2, double y2)
{
    // The separator is two backslash characters. "再生\\\\骨材" gives the columns 再生 and 骨材; on a tie
    // the first column is kept, because the test is strictly longer.
    QString longest;
    for (const QString& column : text.split(u"\\\\"_s))
        if (column.size() > longest.size())
            longest = column;
    p.FitStacked(longest, y2 - y1, p.Canvas().Font.Size());
    p.Text(text, 3, x1, y1, x2, y2, true);
}

}  // namespace

// The rows are A aggregate rows, then R recycled rows, then B binder rows, then ΣK, so N = A + R +
// B + 1. For example, A=4, R=0, B=1 gives N=6: the frame ends at rowTop(6) = 7.6, and the maximum
// density box runs from 7.6 to 8.4. Recycled rows get their lines but no text in this table.
void TDesignReport::DrawDesignLabMix(TPageRecorder& prev, int itemNo, int tableNo, double X, double Y)
{
    const GozaiRecord& r = Record();
    const LabMixRecord& m = r.LabMix;
    const QList<LabMixLine> aggregates = AggregateLines(m);
    const int A = int(aggregates.size());
    const int R = RecycledLines(m);
    const int B = NotBlank(m.Asphalt.Name) + NotBlank(m.Modifier.Name) + NotBlank(m.RecyclingAdditive.Name);
    const int N = A + R + B + 1;
    auto rowTop = [](int k) { return 2.8 + 0.8 * k; };

    SectionPainter p(prev, FontFace, LineWidthScale, X, Y);
    p.Text(QString::number(itemNo) + u"）設定アスファルト量における室内配合"_s, 0, 0, 0, 15, 0.4);
    p.Text(u"表－"_s + QString::number(tableNo) + u"　設定アスファルト量における室内配合"_s, 1, 0, 0.8, 17, 1.2);

    p.Pen(10);
    p.Frame(1, 1.6, 12.5, rowTop(N));
    p.Frame(8.5, rowTop(N), 12.5, rowTop(N + 1));
    p.Pen(2);
    p.Line(1, 2.8, 12.5, 2.8);
    p.Line(6, 1.6, 6, rowTop(N));
    p.Line(8.5, 1.6, 8.5, rowTop(N));
    p.Line(10.5, 1.6, 10.5, rowTop(N + 1));
    // Column 1–2 is only split off beside the aggregate rows, where it holds the 新骨材 label.
    p.Line(2, 2.8, 2, rowTop(A));
    // The diagonal splits the corner heading cell from (1, 1.6) to (6, 2.8).
    p.Line(1, 1.6, 6, 2.8);
    p.Line(1, rowTop(A), 12.5, rowTop(A));
    p.Line(1, rowTop(A + R), 12.5, rowTop(A + R));
    // k runs from 0 to B, so the last line is rowTop(N - 1), the top of the ΣK row.
    for (int k = 0; k <= B; ++k)
        p.Line(1, rowTop(A + R + k), 12.5, rowTop(A + R + k));
    for (int k = 1; k < A; ++k)
        p.Line(2, rowTop(k), 12.5, rowTop(k));
    for (int k = 1; k < R; ++k)
        p.Line(2, rowTop(A + k), 12.5, rowTop(A + k));

    p.Text(u"材　料"_s, 1, 1, 2.2, 2.5, 2.8);
    p.Text(u"配合率\\\\（％）"_s, 1, 6, 1.6, 8.5, 2.8);
    DrawLabMixHeadings(p, 8.5, N, A);
    p.Size(10);

    double sumK = 0;
    // K is computed from the inner percentage, and a non-numeric text counts as 0. ΣK adds up the
    // K texts as printed, so the total agrees with the column.
    auto row = [&](int k, const QString& material, const QString& name, const QString& percent) {
        const QString kValue = KValue(r, name, StrToFloatDef0(percent));
        p.Head(material, 2.1, rowTop(k), 5.9, rowTop(k + 1));
        p.Text(percent, 1, 6, rowTop(k), 8.5, rowTop(k + 1));
        p.Text(Density(r, name), 1, 8.5, rowTop(k), 10.5, rowTop(k + 1));
        p.Text(kValue, 1, 10.5, rowTop(k), 12.5, rowTop(k + 1));
        sumK += StrToFloatDef0(kValue);
    };
    for (int k = 0; k < A; ++k)
        row(k, RowPrintName(r, aggregates[k].Name), aggregates[k].Name, aggregates[k].Inner);
    // The binder rows take the frame's binder rows, below any recycled row.
    int k = A + R;
    for (const LabMixRow* binder : BinderRows(r))
        row(k++, BinderPrintName(r, binder), binder->Name.Str(), binder->Inner.Str());
    const int sumRow = N - 1;
    // Totals[3] is the percentage sum, the same entry the recycled table prints as its inner
    // total.
    p.Text(FormatFloat(u"0.00"_s, StrToFloatDef0(m.Totals[3].Str())), 1, 6, rowTop(sumRow), 8.5, rowTop(sumRow + 1));
    p.Text(FormatFloat(u"0.000"_s, sumK), 1, 10.5, rowTop(sumRow), 12.5, rowTop(sumRow + 1));
    p.Text(TheoreticalMax(sumK), 1, 10.5, rowTop(N), 12.5, rowTop(N + 1));
    p.Size(10);
}

// Same layout as DrawDesignLabMix, with outer and inner columns and old-asphalt sub-columns. Here
// B counts names that are not empty, so a name of spaces still counts.
void TDesignReport::DrawDesignLabMixRecycled(TPageRecorder& prev, int sectionNo, int tableNo, double X, double Y)
{
    const GozaiRecord& r = Record();
    const LabMixRecord& m = r.LabMix;
    const QList<LabMixLine> aggregates = AggregateLines(m);
    int A = int(aggregates.size());
    int R = RecycledLines(m);
    int B = !m.Asphalt.Name.IsEmpty() + !m.Modifier.Name.IsEmpty() + !m.RecyclingAdditive.Name.IsEmpty();
    // An incomplete laboratory mix keeps room for its groups.
    if (A == 0)
        A = 5;
    if (R == 0)
        R = 2;
    if (B == 0)
        B = 2;
    // Placeholder counts only widen the frame. For example, an empty mix gives A=5, R=2, B=2, so K
    // = 10 and the rows stay blank.
    const int K = A + R + B + 1;
    auto rowTop = [](int k) { return 2.8 + 0.8 * k; };
    const double binderTop = rowTop(A + R), binderBottom = rowTop(A + R + B);

    SectionPainter p(prev, FontFace, LineWidthScale, X, Y);
    TCanvas& c = p.Canvas();
    p.Text(QString::number(sectionNo) + u"）設定アスファルト量における室内配合"_s, 0, 0, 0, 15, 0.4);
    p.Text(u"表－"_s + QString::number(tableNo) + u"　設定アスファルト量における室内配合"_s, 1, 0, 0.8, 17, 1.2);

    // The old asphalt of the recycled aggregates and the binders, shaded.
    const TColor brush = c.Brush.Color;
    // The fills take absolute coordinates, hence the added X and Y, and are drawn before the grid
    // so the lines print over them. The previous brush colour is put back afterwards.
    c.Brush.Color = StrToIntLoose(ReadRegString(u"GraphColorMrs"_s));
    // Shaded are the old-asphalt sub-columns (7.5–8.5 outer, 10–11 inner) over the recycled rows,
    // and the whole 6–11 span over the binder rows.
    FillRectCm(c, X + 7.5, Y + rowTop(A), X + 8.5, Y + binderTop, LineWidthScale);
    FillRectCm(c, X + 10, Y + rowTop(A), X + 11, Y + binderTop, LineWidthScale);
    FillRectCm(c, X + 6, Y + binderTop, X + 11, Y + binderBottom, LineWidthScale);
    c.Brush.Color = brush;

    p.Pen(10);
    p.Frame(1, 1.6, 15, rowTop(K));
    p.Frame(11, rowTop(K), 15, rowTop(K + 1));
    p.Pen(5);
    p.Line(1, 2.8, 15, 2.8);
    // The heavier pen marks the boundaries between the aggregate, recycled and binder groups.
    for (double y : {rowTop(A), binderTop, binderBottom})
        p.Line(1, y, 15, y);
    for (double x : {6.0, 8.5, 11.0})
        p.Line(x, 1.6, x, rowTop(K));
    p.Line(13, 1.6, 13, rowTop(K + 1));
    for (double x : {1.0, 2.0})
        p.Line(x, 2.8, x, binderBottom);
    for (double x : {7.5, 10.0})
        p.Line(x, rowTop(A), x, binderBottom);
    p.Line(1, 1.6, 6, 2.8);
    p.Pen(2);
    for (int k = 1; k < A; ++k)
        p.Line(2, rowTop(k), 15, rowTop(k));
    for (int k = 1; k < R; ++k)
        p.Line(2, rowTop(A + k), 15, rowTop(A + k));
    // Between binder rows the percentage columns 6-7.5 and 8.5-10 stay one
    // merged cell for the binder totals.
    for (int k = 1; k < B; ++k) {
        const double y = rowTop(A + R + k);
        p.Line(2, y, 6, y);
        p.Line(7.5, y, 8.5, y);
        p.Line(10, y, 11, y);
        p.Line(11, y, 15, y);
    }

    p.Text(u"外　割\\\\（％）"_s, 1, 6, 1.6, 8.5, 2.8);
    p.Text(u"内　割\\\\（％）"_s, 1, 8.5, 1.6, 11, 2.8);
    p.Text(u"材　料"_s, 1, 1, 2.2, 3.5, 2.8);
    DrawLabMixHeadings(p, 11, K, A);
    // With one recycled row the label is split into two columns so it fits a single 0.8 cm row;
    // two rows leave room for one column. The same holds for the binder label when B is 1.
    StackedLabel(p, R == 2 ? u"再生骨材"_s : u"再生\\\\骨材"_s, 1.1, rowTop(A) + 0.05, 1.9, binderTop - 0.05);
    StackedLabel(p, B == 1 ? u"再生\\\\アス量"_s : u"再生アス量"_s, 1.1, binderTop + 0.05, 1.9, binderBottom - 0.05);
    p.Size(10);

    double sumK = 0;
    auto cells = [&](int k, const QString& name, const QString& kValue) {
        p.Decimal(Density(r, name), 11, rowTop(k), 13, rowTop(k + 1));
        p.Decimal(kValue, 13, rowTop(k), 15, rowTop(k + 1));
        sumK += StrToFloatDef0(kValue);
    };
    auto material = [&](int k, const QString& text) { p.Head(text, 2.1, rowTop(k), 5.9, rowTop(k + 1)); };
    // The loop runs over the real aggregate count, not A, which may be a placeholder 5.
    for (int k = 0; k < int(aggregates.size()); ++k) {
        const LabMixLine& line = aggregates[k];
        material(k, RowPrintName(r, line.Name));
        p.Decimal(line.Outer, 6, rowTop(k), 8.5, rowTop(k + 1));
        p.Decimal(line.Inner, 8.5, rowTop(k), 11, rowTop(k + 1));
        cells(k, line.Name, KValue(r, line.Name, StrToFloatDef0(line.Inner)));
    }
    // Rows start after the A aggregate rows (placeholder or not), so unused aggregate rows stay
    // blank.
    int k = A;
    for (const LabMixRecycledRow& row : m.Recycled) {
        if (!NotBlank(row.Name))
            continue;
        const QString name = row.Name.Str();
        material(k, RowPrintName(r, name));
        p.Decimal(row.Outer.Str(), 6, rowTop(k), 7.5, rowTop(k + 1));
        p.Text(row.OldAsphaltOuter.Str(), 1, 7.5, rowTop(k), 8.5, rowTop(k + 1));
        p.Decimal(row.Inner.Str(), 8.5, rowTop(k), 10, rowTop(k + 1));
        p.Text(row.OldAsphaltInner.Str(), 1, 10, rowTop(k), 11, rowTop(k + 1));
        // The whole inner share, old asphalt included, weighs in K.
        const double inner = StrToFloatDef0(row.Inner.Str()) + StrToFloatDef0(row.OldAsphaltInner.Str());
        // For example, inner 30.00 plus old asphalt 1.50 gives the K for 31.50.
        cells(k, name, KValue(r, name, inner));
        ++k;
    }
    // Binders always start at A + R, so unused recycled rows are left empty.
    k = A + R;
    for (const LabMixRow* binder : BinderRows(r)) {
        material(k, BinderPrintName(r, binder));
        // The binders' own percentages go in the old-asphalt sub-columns, inside the shaded band.
        // The merged cells to their left hold the group totals.
        p.Text(binder->Outer.Str(), 1, 7.5, rowTop(k), 8.5, rowTop(k + 1));
        p.Text(binder->Inner.Str(), 1, 10, rowTop(k), 11, rowTop(k + 1));
        cells(k, binder->Name.Str(), KValue(r, binder->Name.Str(), StrToFloatDef0(binder->Inner.Str())));
        ++k;
    }
    auto total = [&](int i) { return FormatFloat(u"0.00"_s, StrToFloatDef0(m.Totals[i].Str())); };
    // The binder totals (Totals 0 and 1) are written in the last binder row of the merged outer
    // and inner cells. The overall sums (Totals 2 and 3) and ΣK go on the sum row.
    const int binderLast = A + R + B - 1, sumRow = K - 1;
    p.Decimal(total(0), 6, rowTop(binderLast), 7.5, rowTop(binderLast + 1));
    p.Decimal(total(1), 8.5, rowTop(binderLast), 10, rowTop(binderLast + 1));
    p.Decimal(total(2), 6, rowTop(sumRow), 8.5, rowTop(sumRow + 1));
    p.Decimal(total(3), 8.5, rowTop(sumRow), 11, rowTop(sumRow + 1));
    p.Decimal(FormatFloat(u"0.000"_s, sumK), 13, rowTop(sumRow), 15, rowTop(sumRow + 1));
    p.Decimal(TheoreticalMax(sumK), 13, rowTop(K), 15, rowTop(K + 1));

    p.Size(10);
    p.Text(u"[注] 再生骨材中の網掛部分は、骨材中の旧アス分を示す。"_s, 0, 1, rowTop(K + 1), 15.5, rowTop(K + 1) + 0.4);
    // The note follows the laboratory-mix row names for the modifier and the additive, not the
    // master names that select the binder rows.
    QString note = u"　　 再生アス量は、旧アス＋新アス"_s;
    if (!m.Modifier.Name.IsEmpty())
        note += u"＋改質剤"_s;
    if (!m.RecyclingAdditive.Name.IsEmpty())
        note += u"＋再生用添加剤"_s;
    note += u"の合計値。"_s;
    p.Text(note, 0, 1, rowTop(K + 1) + 0.4, 15.5, rowTop(K + 1) + 0.8);
    p.Size(10);
}
