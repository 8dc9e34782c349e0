// Report item 8 "室内配合表": the mass percentage of every material for each
// asphalt content as the theoretical maximum density step computed it; for
// recycled mixtures also the outer (外割) amounts, remarks and a worked example
// that takes the first content back to inner (内割) percentages.
#include <optional>

#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/PageRecorder.h"
#include "platform/Canvas.h"
#include "report/BlendArithmetic.h"
#include "report/DesignReport.h"
#include "report/ReportHelpers.h"

using namespace Qt::StringLiterals;

namespace {

// An empty stored value prints as an empty cell, not as a formatted zero. Any other text is parsed
// (0 when unparsable) and formatted with the mask.
QString Fixed(const QString& mask, const QString& stored)
{
    return stored.isEmpty() ? QString() : FormatFloat(mask, StrToFloatDef0(stored));
}

// Above the worked example: the table (its headings and the cases), the
// gap under it and the five lines of remarks.
double TableAndRemarksHeight(const GozaiRecord& r)
{
    // The table runs from 1.6 for H = 0.8 * (m + 2.5). The 4.8 is one gap line plus the five
    // remark lines of 0.8, which brings it to B + 4.8, where the example's caption starts. With m
    // = 5 this gives 1.6 + 6.0 + 4.8 = 12.4.
    return 1.6 + 0.8 * (MarshallLevelCount(r) + 2.5) + 4.8;
}

}  // namespace

// Entry 0 of RironZairyoName is the new asphalt, and the materials follow from entry 1, so the
// column count is the aggregate rows plus one for a named modifier. With 6 aggregates and a
// modifier there are 7 columns, and each is then 7.5 / 7 cm wide in the table.
int LabMixTableColumns(const GozaiRecord& r)
{
    return AggregateRowCount(r) + (MaterialNamesOf(r).Modifier.isEmpty() ? 0 : 1);
}

double LabMixExampleHeight(const GozaiRecord& r)
{
    // The caption, the heading row, a row per column, the new asphalt, the
    // additive and the total, the note under the table.
    return 0.8 + 0.8 * (LabMixTableColumns(r) + 4) + 0.4;
}

// Only recycled mixtures print the example. The tolerance is the same one SectionFitsPage uses,
// applied against the frame's bottom. With m = 5 and 7 columns, the added height is 12.4 + 10.0 =
// 22.4, so a start at y1 = 5 ends at 27.4 and stays, while a start at y1 = 6 ends at 28.4 and
// moves.
bool LabMixExampleOnNextPage(const GozaiRecord& r, double y1)
{
    return UsesRecycledAggregate(r) && y1 + TableAndRemarksHeight(r) + LabMixExampleHeight(r) > kFrameBottomCm + 1e-9;
}

void TDesignReport::DrawLabMixTable(TPageRecorder& prev, int itemNo, int tableNo, int blendTableNo,
                                    int newAsphaltTableNo, int exampleTableNo, double X, double Y)
{
    const GozaiRecord& r = Record();
    SectionPainter p(prev, FontFace, LineWidthScale, X, Y);
    const SlotMaterialNames names = MaterialNamesOf(r);
    const int m = MarshallLevelCount(r);
    const bool modifier = !names.Modifier.isEmpty();
    const int columns = LabMixTableColumns(r);
    // The material columns share the 7.5 cm between the binder column's edge at 3.9 and the total
    // or additive column at 11.4, so colX(columns) is always 11.4.
    const double w = 7.5 / columns;
    // The headings fill 1.6 to 3.6, which is 2.0 cm or 2.5 rows of 0.8, and each case adds a row.
    // With m = 5, H is 6.0 and the table ends at 7.6.
    const double H = 0.8 * (m + 2.5);
    const bool recycled = UsesRecycledAggregate(r);
    // A recycled mixture adds the additive column (11.4–12.9), the total (12.9–13.9) and the
    // recycled asphalt content (13.9–14.9). Otherwise the total alone takes 11.4–12.4.
    const double right = recycled ? 14.9 : 12.4;
    const bool oneDecimal = !recycled && ReadRegString(QStringLiteral("Prn_HaigoVKetaFloat1")) == QLatin1String("true");
    const bool threeDecimals = ModifierRatesThreeDecimals(r);
    auto caseTop = [](int c) { return 3.6 + 0.8 * c; };
    auto colX = [&](int i) { return 3.9 + i * w; };
    auto isRecycled = [&](const QString& name) {
        return !name.isEmpty() && (name == names.Recycled[0] || name == names.Recycled[1]);
    };
    // The contents and outer amounts the step's percentages were computed from.
    const LabMixCases cases = LabMixCaseFigures(r, m);
    // The last of the 11 entries that matches the additive's name wins. The value stays -1 when
    // the additive is unnamed or missing, and its cells then print blank and add nothing to the
    // total.
    int additiveEntry = -1;
    for (int e = 0; e < 11; ++e)
        if (!names.RecyclingAdditive.isEmpty() && r.RironZairyoName[e].Str() == names.RecyclingAdditive)
            additiveEntry = e;

    p.Text(QString::number(itemNo) + u"）室内配合表"_s, 0, 0, 0, 5.0, 0.4);
    p.Text(u"表－"_s + QString::number(tableNo) + u"　室内配合表"_s, 1, 0.9, 0.8, 14.9, 1.2);

    // Rules.
    p.Pen(10);
    p.Frame(0.9, 1.6, right, 1.6 + H);
    p.Pen(5);
    p.Line(0.9, 3.6, right, 3.6);
    // In recycled tables this line stops at 13.9 because the recycled asphalt heading spans 2.0 to
    // 3.2 in the last column.
    p.Line(0.9, 2.8, recycled ? 13.9 : 12.4, 2.8);
    p.Line(2.4, 1.6, 2.4, 1.6 + H);
    p.Line(0.9, 1.6, 2.4, 2.8);
    if (recycled) {
        p.Line(12.9, 1.6, 12.9, 1.6 + H);
        p.Line(13.9, 1.6, 13.9, 1.6 + H);
    }
    p.Pen(2);
    for (int c = 1; c < m; ++c)
        p.Line(0.9, caseTop(c), right, caseTop(c));
    // In the new asphalt and additive columns, each case splits at caseTop(c) + 0.4, with the
    // outer amount above the split and the inner percentage below it. For c = 1 the split falls at
    // 4.0, which is inside case 0.
    if (recycled)
        for (int c = 1; c <= m; ++c) {
            p.Line(2.4, 3.2 + 0.8 * c, 3.9, 3.2 + 0.8 * c);
            p.Line(11.4, 3.2 + 0.8 * c, 12.9, 3.2 + 0.8 * c);
        }
    p.Line(3.9, 1.6, 3.9, 1.6 + H);
    p.Line(11.4, 1.6, 11.4, 1.6 + H);
    for (int i = 1; i < columns; ++i)
        p.Line(colX(i), 1.6, colX(i), 1.6 + H);

    // Headings.
    p.Fit(u"配合種"_s, 1.0);
    p.Text(u"材  料"_s, 1, 1.4, 1.6, 2.4, 2.0);
    p.Text(u"配合種"_s, 1, 0.9, 2.4, 2.0, 2.8);
    p.Size(10);
    p.Text(u"骨材配合"_s, 1, 0.9, 2.8, 2.4, 3.6);
    // Broken where the recycled column's head breaks: a small kana begins no line.
    const char* binder[3] = {"新ｱｽ", "ﾌｧﾙﾄ量", "(％)"};
    const char* additive[3] = {"再生用", "添加剤", "(％)"};
    for (int i = 0; i < 3; ++i) {
        p.Text(QString::fromUtf8(binder[i]), 1, 2.4, 1.6 + 0.4 * i, 3.9, 2.0 + 0.4 * i);
        if (recycled)
            p.Text(QString::fromUtf8(additive[i]), 1, 11.4, 1.6 + 0.4 * i, 12.9, 2.0 + 0.4 * i);
    }
    if (recycled) {
        p.Text(u"計"_s, 1, 12.9, 1.6, 13.9, 2.8);
        const char* old[3] = {"再生ｱｽ", "ﾌｧﾙﾄ量", "（％）"};
        p.Fit(u"再生ｱｽ"_s, 1.0);
        for (int i = 0; i < 3; ++i)
            p.Text(QString::fromUtf8(old[i]), 1, 13.9, 2.0 + 0.4 * i, 14.9, 2.4 + 0.4 * i);
        p.Size(10);
    } else {
        p.Text(u"計"_s, 1, 11.4, 1.6, 12.4, 2.8);
    }
    for (int c = 0; c < m; ++c)
        p.Text(QString::number(c + 1), 1, 0.9, caseTop(c), 2.4, caseTop(c + 1));

    // Material headings, all at one size.
    int headPoints = 10;
    // Each heading's fitting size is taken and the smallest, capped at 10, is used for all of
    // them. The i + 1 < 11 bound keeps the index within the 11 name entries.
    for (int i = 0; i < columns && i + 1 < 11; ++i)
        headPoints = std::min(
            headPoints, p.HeadPoints(RowPrintName(r, r.RironZairyoName[i + 1].Str()), colX(i), 1.6, colX(i + 1), 2.4));
    for (int i = 0; i < columns && i + 1 < 11; ++i) {
        const QString name = r.RironZairyoName[i + 1].Str();
        const double x1 = colX(i), x2 = colX(i + 1);
        p.Head(RowPrintName(r, name), x1, 1.6, x2, 2.4, headPoints);
        // Recycled aggregates also print their outer ratio in the 2.8–3.2 band above the ratio
        // row.
        if (isRecycled(name)) {
            const QString outer = MaxDensityEntryRatio(r, i + 1);
            p.Fit(outer, w);
            p.Decimal(outer, x1, 2.8, x2, 3.2);
        }
        // The modifier has no aggregate ratio, so its cell shows a dash.
        const QString ratio =
            modifier && name == names.Modifier ? QStringLiteral("-") : LabMixRatioOf(r, i + 1, columns);
        p.Fit(ratio, w);
        p.Decimal(ratio, x1, 3.2, x2, 3.6);
    }

    // Percentages and totals of every case.
    for (int c = 0; c < m && c < cases.Cases.size(); ++c) {
        const double lower = caseTop(c) + 0.4, foot = caseTop(c + 1);
        double total = 0;
        // Entry 0 goes in the new asphalt column and entry e in material column e - 1. Every
        // stored entry, blank ones counted as 0, adds to the case's total.
        for (int e = 0; e <= columns && e < 11; ++e) {
            const QString name = r.RironZairyoName[e].Str();
            const bool binderEntry = e == 0 || (modifier && name == names.Modifier);
            // Binder and modifier entries use three decimals when the rates call for them.
            // Otherwise the one-decimal setting applies, and two decimals are the default.
            const QString mask = binderEntry && threeDecimals ? QStringLiteral("0.000")
                                 : oneDecimal                 ? QStringLiteral("0.0")
                                                              : QStringLiteral("0.00");
            const QString stored = r.RironUchiwari[c][e].Str();
            total += StrToFloatDef0(stored);
            const QString text = Fixed(mask, stored);
            p.Fit(text, w);
            if (e == 0)
                p.Decimal(text, 2.5, lower, 3.9, foot);
            else
                p.Decimal(text, colX(e - 1), lower, colX(e), foot);
        }
        // The additive's inner percentage also counts toward the total. Its outer amount is the
        // same for every case, and the case's new asphalt outer amount and recycled asphalt
        // content come from the step's figures.
        if (recycled) {
            const QString stored = additiveEntry >= 0 ? r.RironUchiwari[c][additiveEntry].Str() : QString();
            total += StrToFloatDef0(stored);
            const QString percent = Fixed(QStringLiteral("0.00"), stored);
            p.Fit(percent, w);
            p.Decimal(percent, 11.4, lower, 12.9, foot);
            const QString outer = Fixed(QStringLiteral("0.00"), cases.AdditiveOuter);
            p.Fit(outer, w);
            p.Decimal(outer, 11.4, caseTop(c), 12.9, lower);
            const LabMixCase& figures = cases.Cases[c];
            const QString newAsphalt = Fixed(QStringLiteral("0.00"), figures.NewAsphaltOuter);
            p.Fit(newAsphalt, 1.0);
            p.Decimal(newAsphalt, 2.5, caseTop(c), 3.9, lower);
            const QString content = Fixed(QStringLiteral("0.00"), figures.Content);
            p.Fit(content, 1.0);
            p.Decimal(content, 13.9, lower, 14.9, foot);
        }
        const QString sum = FormatFloat(oneDecimal ? QStringLiteral("0.0") : QStringLiteral("0.00"), total);
        // Kept off the column's rules: a total is as wide as its cell.
        p.Fit(sum, 1.0);
        const double x = recycled ? 12.9 : 11.4;
        p.Decimal(sum, x + 0.05, lower, x + 0.95, foot);
    }
    p.Size(10);
    if (!recycled)
        return;

    // Remarks.
    const double B = 1.6 + H;
    p.Text(u"備考："_s, 0, 0.9, B + 0.8, 2.9, B + 1.6);
    QString cite2, cite3;
    if (blendTableNo > 0 && newAsphaltTableNo > 0) {
        cite2 = u"（表－"_s + QString::number(blendTableNo) + u"および"_s;
        cite3 = u"     表－"_s + QString::number(newAsphaltTableNo) + u"）、"_s;
    } else if (blendTableNo > 0 || newAsphaltTableNo > 0) {
        cite2 = u"（表－"_s + QString::number(blendTableNo > 0 ? blendTableNo : newAsphaltTableNo) + u"）、"_s;
        cite3 = u"     "_s;
    } else {
        cite2 = u"、"_s;
        cite3 = u"     "_s;
    }
    const QString remarks[5] = {
        u"１． 新アス量および再生用添加剤の上段は、外割の場合の配合率を示す。"_s,
        u"２． 再生用添加剤および新アス量は、外割で配合率を求めた後"_s + cite2,
        cite3 + u"最終的に内割（全体の合計が１００％）に戻して再生加熱アス"_s,
        u"     ファルト混合物の室内配合とする。表－"_s + QString::number(tableNo) + u"中の骨材配合種１（再生アス量 "_s,
        u"     "_s + (cases.Cases.isEmpty() ? r.AsRyo[0].Str() : cases.Cases[0].Content) +
            u"％）についての計算例を表－"_s + QString::number(exampleTableNo) + u"に示した。"_s};
    for (int i = 0; i < 5; ++i)
        p.Text(remarks[i], 0, 1.9, B + 0.8 * (i + 1), 14.9, B + 0.8 * (i + 2));

    // The worked example of the first asphalt content; one that would pass
    // the frame's foot begins the next page.
    std::optional<SectionPainter> nextPage;
    // The new painter's origin is shifted so that the caption, drawn at B + 4.8 as on the first
    // page, lands at kLabMixExampleTopCm on the new page. The remaining drawing is shared by both
    // paths through e.
    if (LabMixExampleOnNextPage(r, Y)) {
        prev.NewPage();
        DrawPageFrame(prev);
        nextPage.emplace(prev, FontFace, LineWidthScale, X, kLabMixExampleTopCm - (B + 4.8));
    }
    SectionPainter& e = nextPage ? *nextPage : p;
    const LabMixExample example = CalcLabMixExample(r, columns);
    // The rows are the heading, one per column, then the new asphalt, the additive and the total.
    // The table starts under the caption at B + 5.6.
    const int rows = columns + 4;
    const double E = B + 5.6;
    auto rowTop = [&](int row) { return E + 0.8 * row; };
    const double bottom = rowTop(rows);
    e.Text(u"表－"_s + QString::number(exampleTableNo) + u" 室内配合計算例 （骨材配合種１の場合）"_s, 1, 1.9, B + 4.8,
           14.9, B + 5.6);
    e.Pen(10);
    e.Frame(3.9, E, 12.9, bottom);
    e.Pen(5);
    e.Line(3.9, rowTop(1), 12.9, rowTop(1));
    e.Line(3.9, rowTop(rows - 1), 12.9, rowTop(rows - 1));
    e.Line(6.4, E, 6.4, bottom);
    e.Line(3.9, E, 6.4, rowTop(1));
    e.Pen(2);
    e.Line(8.9, E, 8.9, bottom);
    e.Line(9.9, E, 9.9, bottom);
    // The row rules skip the 8.9–9.9 calculation column, which holds the single "②×100 / ①"
    // fraction spanning the material rows.
    for (int row = 2; row <= columns + 2; ++row) {
        e.Line(3.9, rowTop(row), 8.9, rowTop(row));
        e.Line(9.9, rowTop(row), 12.9, rowTop(row));
    }
    e.Text(u"配 合"_s, 2, 3.9, E, 6.4, E + 0.4);
    e.Text(u"材 料"_s, 0, 3.95, E + 0.4, 6.4, E + 0.8);  // clear of the table's left line
    e.Text(u"②(外割)％"_s, 1, 6.4, E, 8.9, E + 0.8);
    e.Text(u"計算"_s, 1, 8.9, E, 9.9, E + 0.8);
    e.Text(u"配合率(内割)％"_s, 1, 9.9, E, 12.9, E + 0.8);
    const double mid = E + (columns + 2) / 2.0;
    e.Fit(u"②×100"_s, 0.9);  // within its column's lines
    e.Text(u"②×100"_s, 1, 8.9, mid - 0.8, 9.9, mid);
    e.Line(9.0, mid, 9.8, mid);
    e.Size(10);
    e.Text(u"①"_s, 1, 8.9, mid, 9.9, mid + 0.8);

    auto decimalFit = [&](const QString& text, double width, double x1, double y1, double x2, double y2) {
        e.Fit(text, width);
        e.Decimal(text, x1, y1, x2, y2);
    };
    for (int i = 0; i < example.Rows.size(); ++i) {
        const LabMixExampleRow& row = example.Rows[i];
        const double y1 = rowTop(i + 1), ym = y1 + 0.4, y2 = y1 + 0.8;
        e.Head(RowPrintName(r, row.Name), 3.9, y1, 6.4, y2);
        // Rows that are not recycled print one outer and one inner value. Recycled rows split both
        // sides into the extracted aggregate above and the old asphalt below, at 7.65 and at 11.4.
        if (!row.Recycled) {
            decimalFit(row.Outer, 2.5, 6.4, y1, 8.9, y2);
            decimalFit(row.Inner, 3.0, 9.9, y1, 12.9, y2);
            continue;
        }
        e.Pen(2);
        e.Line(7.65, y1, 7.65, y2);
        e.Line(11.4, y1, 11.4, y2);
        e.Line(7.65, ym, 8.9, ym);
        e.Line(11.4, ym, 12.9, ym);
        decimalFit(row.Outer, 2.5, 6.4, y1, 7.65, y2);
        decimalFit(row.Inner, 2.5, 9.9, y1, 11.4, y2);
        decimalFit(row.Aggregate, 2.5, 7.65, y1, 8.9, ym);
        decimalFit(row.OldAsphalt, 2.5, 7.65, ym, 8.9, y2);
        decimalFit(row.AggregateInner, 2.5, 11.4, y1, 12.9, ym);
        decimalFit(row.OldAsphaltInner, 2.5, 11.4, ym, 12.9, y2);
    }
    const double newRow = rowTop(columns + 1), additiveRow = rowTop(columns + 2), totalRow = rowTop(columns + 3);
    e.Size(10);
    e.Head(u"新アスファルト量"_s, 3.9, newRow, 6.4, newRow + 0.8);
    e.Head(u"再生用添加剤"_s, 3.9, additiveRow, 6.4, additiveRow + 0.8);
    e.Text(u"計"_s, 1, 3.9, totalRow, 6.4, totalRow + 0.8);
    decimalFit(example.NewAsphaltOuter, 2.5, 6.4, newRow, 8.9, newRow + 0.8);
    decimalFit(example.NewAsphaltInner, 3.0, 9.9, newRow, 12.9, newRow + 0.8);
    decimalFit(example.AdditiveOuter, 2.5, 6.4, additiveRow, 8.9, additiveRow + 0.8);
    decimalFit(example.AdditiveInner, 3.0, 9.9, additiveRow, 12.9, additiveRow + 0.8);
    e.Size(10);
    // The outer total is marked ①, the divisor of the fraction. The inner column prints a fixed
    // 100.00 and does not sum the rows.
    e.Text(u"①"_s, 1, 6.4, totalRow, 6.8, totalRow + 0.4);
    decimalFit(FormatFloat(QStringLiteral("0.00"), example.OuterTotal), 2.5, 6.4, totalRow + 0.2, 8.9, totalRow + 0.8);
    decimalFit(QStringLiteral("100.00"), 3.0, 9.9, totalRow + 0.2, 12.9, totalRow + 0.8);
    const QString note = u"[注]上段：抽出骨材（％）、下段：抽出アス量（％）"_s;
    e.Fit(note, 9.0);
    e.Text(note, 1, 3.9, bottom, 12.9, bottom + 0.4);
    e.Size(10);
}
