// Report item 7 "新アスファルト量の計算": the table of the new asphalt step for
// every asphalt content, as stored, with the two formulas as notes.
#include "foundation/PageRecorder.h"
#include "platform/Canvas.h"
#include "report/DesignReport.h"
#include "report/ReportHelpers.h"

using namespace Qt::StringLiterals;

void TDesignReport::DrawNewAsphaltAmount(TPageRecorder& prev, int itemNo, int tableNo, double X, double Y)
{
    const GozaiRecord& r = Record();
    SectionPainter p(prev, FontFace, LineWidthScale, X, Y);
    // MarshallLevelCount never returns less than 1, so the 11 cm of value columns (3.9 to 14.9)
    // divide without a zero; with 5 levels each column is 2.2 cm wide.
    const int m = MarshallLevelCount(r);
    const double w = 11.0 / m;
    const bool modifier = !MaterialNamesOf(r).Modifier.isEmpty();
    // The table's bottom edge: five rows of 0.8 cm from 1.6 end at 5.6, and the two modifier rows
    // bring the table to seven rows, ending at 7.2; the notes are placed from this edge.
    const double foot = modifier ? 7.2 : 5.6;
    // Row 1 starts at the frame's top (1.6); row 3 starts at 1.6 + 0.8 × 2 = 3.2.
    auto rowTop = [](int row) { return 1.6 + 0.8 * (row - 1); };

    p.Text(QString::number(itemNo) + u"）新アスファルト量の計算"_s, 0, 0, 0, 5.0, 0.4);
    p.Text(u"表－"_s + QString::number(tableNo) + u"　新アスファルト量"_s, 1, 0.9, 0.8, 14.9, 1.2);

    p.Pen(10);
    p.Frame(0.9, 1.6, 14.9, foot);
    p.Pen(2);
    // The 0.01 margin stops accumulated floating error from drawing a thin rule over the frame's
    // thick bottom edge.
    for (double y = 2.4; y < foot - 0.01; y += 0.8)
        p.Line(0.9, y, 14.9, y);
    p.Pen(5);
    p.Line(3.9, 1.6, 3.9, foot);
    p.Pen(2);
    // Column rules skip the band from 3.2 to 4.8, which holds rows 3 and 4: old asphalt and
    // additive each hold a single value that spans all columns.
    for (int i = 1; i < m; ++i) {
        const double x = 3.9 + i * w;
        p.Line(x, 1.6, x, 3.2);
        p.Line(x, 4.8, x, foot);
    }

    QStringList labels = {u"再生アスファルト量\\\\（内割）"_s, u"再生アスファルト量\\\\（外割）[注１]"_s,
                          u"旧アスファルト量\\\\（外割）"_s, u"再生用添加剤量\\\\（外割）"_s,
                          u"新アスファルト量\\\\（外割）[注２]"_s};
    if (modifier)
        labels << u"改質剤量\\\\（外割）"_s << u"改質剤量\\\\（内割）"_s;
    // All labels share the size that fits this one phrase into 3.0 cm, so every row reads at the
    // same size.
    p.Fit(u"再生アスファルト量"_s, 3.0);
    for (int row = 1; row <= labels.size(); ++row)
        p.Text(labels[row - 1], 1, 0.9, rowTop(row), 3.9, rowTop(row) + 0.8);
    p.Size(10);

    p.Text(u"[注１]再生アス量（外割）＝再生アス量（内割）／（１－再生アス量（内割）／１００）"_s, 0, 0.9, foot, 15.5,
           foot + 0.4);
    p.Text(u"[注２]新アス量（外割）＝再生アス量（外割）－旧アス量（外割）－再生用添加剤量（外割）"_s, 0, 0.9,
           foot + 0.4, 16.0, foot + 0.8);
    // Placed at 8.0 cm, which is foot + 0.8 in the modifier case (7.2 + 0.8), continuing note 2 on
    // the next line.
    if (modifier)
        p.Text(u" 　　 　　　　　　　　　－改質剤量（外割）"_s, 0, 0.9, 8.0, 16.0, 8.4);

    for (int i = 0; i < m; ++i) {
        const double x1 = 3.9 + i * w, x2 = x1 + w;
        auto cell = [&](int row, const ShortString<8>& value) {
            p.Size(10);
            p.Decimal(value.Str(), x1, rowTop(row), x2, rowTop(row) + 0.8);
        };
        // Rows 3 and 4 are not per column; they are drawn once, across the full width, after this
        // loop.
        cell(1, r.AsRyo[i]);
        cell(2, r.SotowariAsRyo[i]);
        cell(5, r.SinAsRyoSotowari[i]);
        if (modifier) {
            cell(6, r.KaisituSotowari[i]);
            cell(7, r.KaisituUchiwari[i]);
        }
    }
    p.Size(10);
    p.Decimal(r.KyuAsRyo.Str(), 3.9, rowTop(3), 14.9, rowTop(3) + 0.8);
    p.Decimal(r.TenkazaiRyo.Str(), 3.9, rowTop(4), 14.9, rowTop(4) + 0.8);
}
