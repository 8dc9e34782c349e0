/*
 * Draws the printed sheet of the density test in two passes on the preview page:
 * DrawDensitySheetFrame draws the frame, the labels and the formulas, and DrawDensitySheetData
 * draws the values of the current record. Both start through StartDrawing and draw nothing when
 * the page canvas or MitudoKyusuiSikenObj is missing. Coordinates are in cm; table row r spans
 * RowTop(r) to RowBottom(r), 0.8 cm high from 5.4 cm. Kotuzaisyu 1 chooses the fine aggregate
 * layout and row labels; any other value chooses the coarse one.
 */
#include "quality/MitudoKyusuiSikenPrn.h"

#include <initializer_list>
#include <utility>

#include "data/MaterialFile.h"
#include "foundation/Conv.h"
#include "foundation/PageRecorder.h"
#include "foundation/PrintCm.h"
#include "platform/JapaneseEra.h"
#include "quality/MitudoKyusuiSiken.h"

using namespace Qt::StringLiterals;

namespace {

// Alignment codes passed as int to the text drawing calls.
enum Align { kLeft = 0, kCentre = 1, kRight = 2, kSpread = 3, kSpreadInset = 4 };

// Compared by pointer, not by content, in DrawRowLabel, so only this very pointer gets the raised
// 3.
const char* const kDensityUnit = "density";

// One label row of the table, drawn in the cells left of the formula column.
struct RowLabel {
    const char* number;  // nullptr: a mean row
    const char* name;
    const char* unit;  // kDensityUnit: (g/cm3) with a raised 3
};

// Table rows 1..17 of each kind.
const RowLabel kCoarseRows[17] = {
    {"①", "表乾試料＋容器質量", "(ｇ)"},
    {"②", "容器質量", "(ｇ)"},
    {"③", "表乾試料の質量", "(ｇ)"},
    {"④", "（かご＋試料）の水中質量", "(ｇ)"},
    {"⑤", "かごの水中質量", "(ｇ)"},
    {"⑥", "水の温度", "(℃)"},
    {"⑦", "⑥における水の密度", kDensityUnit},
    {"⑧", "試料の水中質量", "(ｇ)"},
    {"⑨", "表乾密度", kDensityUnit},
    {nullptr, nullptr, nullptr},
    {"⑩", "乾燥後の試料質量", "(ｇ)"},
    {"⑪", "かさ密度", kDensityUnit},
    {nullptr, nullptr, nullptr},
    {"⑫", "見掛密度", kDensityUnit},
    {nullptr, nullptr, nullptr},
    {"⑬", "吸水率", "(％)"},
    {nullptr, nullptr, nullptr},
};
// The mean rows of the fine table are rows 9, 12, 15 and 17; those of the coarse table are rows
// 10, 13, 15 and 17.
const RowLabel kFineRows[17] = {
    {"①", "（フラスコ＋試料）質量", "(ｇ)"},
    {"②", "フラスコ質量", "(ｇ)"},
    {"③", "試料の表乾質量", "(ｇ)"},
    {"④", "（フラスコ＋試料＋水）の質量", "(ｇ)"},
    {"⑤", "加えた水の質量", "(ｇ)"},
    {"⑥", "水の温度", "(℃)"},
    {"⑦", "⑥における水の密度", kDensityUnit},
    {"⑧", "表乾密度", kDensityUnit},
    {nullptr, nullptr, nullptr},
    {"⑨", "乾燥後の試料質量", "(ｇ)"},
    {"⑩", "かさ密度", kDensityUnit},
    {nullptr, nullptr, nullptr},
    {"⑪", "含水量", "(ｇ)"},
    {"⑫", "見掛密度", kDensityUnit},
    {nullptr, nullptr, nullptr},
    {"⑬", "吸水率", "(％)"},
    {nullptr, nullptr, nullptr},
};

// RowTop(1) = 5.4 and RowBottom(17) = 5.4 + 13.6 = 19.0, the bottom of the table frame.
double RowTop(int r)
{
    return 5.4 + 0.8 * (r - 1);
}
double RowBottom(int r)
{
    return 5.4 + 0.8 * r;
}

// Only the exact text "true" turns the project row on.
bool ProjectNamePrinted()
{
    return ReadRegString("hin_kojimeiprn") == "true";
}

// What both drawing steps start with: the low-resolution map mode, the font,
// and the preview's margins as the origin shift.
TCanvas* StartDrawing(TPageRecorder& prev, const QString& fontName)
{
    TCanvas* c = prev.GetPageCanvas();
    // A null return tells the caller to stop before any drawing.
    if (!c || !MitudoKyusuiSikenObj)
        return nullptr;
    prev.MapMode = pmmLo;
    c->Font.Name = fontName;
    c->Font.SetSize(10);
    c->Font.Style = 0;
    c->Font.Color = clBlack;
    // The origin moves left and up by the margins divided by 10, negated.
    PrintOriginXCm = -(prev.MarginLeft / 10.0f);
    PrintOriginYCm = -(prev.MarginTop / 10.0f);
    return c;
}

void Line(TCanvas& c, double x1, double y1, double x2, double y2)
{
    DrawStyledLineCm(c, x1, y1, x2, y2);
}

// A text at a size lowered until it is no wider than width cm; the canvas
// keeps its size.
void Fitted(TCanvas& c, const QString& text, int align, double x1, double y1, double x2, double y2, double width,
            bool condensed = false)
{
    // The size is saved so that the shrink applies to this one text only.
    const int size = c.Font.Size();
    c.Font.SetSize(FitFontSize(c, text, width));
    if (condensed)
        DrawTextFitted(c, text, align, x1, y1, x2, y2);
    else
        DrawTextInBox(c, text, align, x1, y1, x2, y2);
    c.Font.SetSize(size);
}

// A fraction in a formula cell: the numerator over the denominator with a
// thin bar from bar1 to bar2.
void Fraction(TCanvas& c, int r, const QString& numerator, const QString& denominator, double bar1, double bar2,
              double x1 = 5.5, double x2 = 7.3, double numeratorWidth = 0, bool condensedDenominator = false)
{
    // The numerator takes the upper half of the row, the denominator the lower half, and the bar
    // lies at the middle.
    const double y1 = RowTop(r), y2 = RowBottom(r), mid = (y1 + y2) / 2;
    if (numeratorWidth > 0)
        Fitted(c, numerator, kCentre, x1, y1, x2, mid, numeratorWidth);
    else
        DrawTextInBox(c, numerator, kCentre, x1, y1, x2, mid);
    if (condensedDenominator)
        DrawTextFitted(c, denominator, kCentre, x1, mid, x2, y2);
    else
        DrawTextInBox(c, denominator, kCentre, x1, mid, x2, y2);
    Line(c, bar1, mid, bar2, mid);
}

void Formula(TCanvas& c, int r, const char* text)
{
    DrawTextInBox(c, QString::fromUtf8(text), kCentre, 5.5, RowTop(r), 7.3, RowBottom(r));
}

void DrawRowLabel(TCanvas& c, int r, const RowLabel& row)
{
    const double y1 = RowTop(r), y2 = RowBottom(r);
    // A mean row shows only the mean label across the number, name and unit cells.
    if (!row.number) {
        c.Font.SetSize(9);
        DrawTextInBox(c, u"平均値"_s, kSpreadInset, 1.8, y1, 5.9, y2);
        c.Font.SetSize(10);
        return;
    }
    c.Font.SetSize(9);
    DrawTextInBox(c, QString::fromUtf8(row.number), kLeft, 0.8, y1, 6.9, y2);
    c.Font.SetSize(8);
    Fitted(c, QString::fromUtf8(row.name), kSpread, 1.3, y1, 4.4, y2, 3.1);
    c.Font.SetSize(10);
    if (row.unit != kDensityUnit) {
        Fitted(c, QString::fromUtf8(row.unit), kCentre, 4.5, y1, 5.5, y2, 1.0);
        return;
    }
    // The density unit is built from three pieces: "(g/㎝" right-aligned, a 5-point "3" raised 0.1
    // cm, then ")".
    Fitted(c, u"(g/㎝"_s, kRight, 4.4, y1, 5.1, y2, 0.7);
    c.Font.SetSize(5);
    DrawTextInBox(c, "3", kLeft, 5.1, y1 - 0.1, 5.3, y2 - 0.1);
    c.Font.SetSize(10);
    DrawTextInBox(c, ")", kLeft, 5.3, y1, 5.5, y2);
}

}  // namespace

QString DensitySheetTitle()
{
    // Only the exact text "true" picks the specific gravity wording.
    return ReadRegString("MitudoKyusui_Hijyukyusui") == "true" ? u"骨材の比重及び吸水率試験"_s
                                                               : u"骨材の密度及び吸水率試験"_s;
}

void DrawDensitySheetFrame(TPageRecorder& prev, const QString& fontName)
{
    TCanvas* canvas = StartDrawing(prev, fontName);
    if (!canvas)
        return;
    TCanvas& c = *canvas;
    const bool fine = MitudoKyusuiSikenObj->Kotuzaisyu == 1;
    const bool project = ProjectNamePrinted();
    // Thick for the outer frames and the lines around the mean rows, thin for inner lines and
    // formulas.
    const int thick = prev.CalcPenWidth(10), thin = prev.CalcPenWidth(3);

    c.Pen.Width = thick;
    DrawFrameCm(c, 0, 0, 15.8, 23.7);
    Line(c, 0, 1.2, 15.8, 1.2);
    // The header frame starts one row higher when the project row is printed.
    DrawFrameCm(c, 0.4, project ? 1.4 : 2.0, 15.4, 3.8);
    DrawFrameCm(c, 0.4, 4.8, 15.4, 19.0);
    DrawFrameCm(c, 0.4, 19.4, 15.4, 23.0);
    Line(c, 0.4, 5.4, 15.4, 5.4);

    c.Pen.Width = thin;
    if (!fine)
        Line(c, 0.4, 3.8, 7.9, 3.2);  // no flask for a coarse aggregate

    // Header: labels on the left and on the right.
    for (int k = 0; k <= 4; ++k) {
        const double y1 = 1.4 + 0.6 * k, y2 = 2.0 + 0.6 * k;
        if (k >= 1)
            Line(c, 0.4, y1, 15.4, y1);
        QString left;
        int align = kSpreadInset;
        if (k == 0 && project)
            left = u"工事名"_s;
        else if (k == 1)
            left = u"試料名"_s;
        else if (k == 2)
            left = u"産地"_s;
        else if (k == 3 && fine) {
            left = u"フラスコの容積Ａ"_s;
            align = kSpread;
        }
        if (!left.isEmpty())
            Fitted(c, left, align, 0.4, y1, 2.7, y2, 2.3);
        const QString right = k == 2 ? u"試験年月日"_s : k == 3 ? u"試験者氏名"_s : QString();
        if (!right.isEmpty())
            Fitted(c, right, kSpread, 8.0, y1, 9.8, y2, 2.1);
    }
    if (project)
        Line(c, 0.4, 2.0, 15.4, 2.0);
    // The divider after the left labels runs down to 3.8 for fine aggregate, whose flask row has a
    // label, and to 3.2 for coarse.
    Line(c, 2.7, project ? 1.4 : 2.0, 2.7, fine ? 3.8 : 3.2);
    Line(c, 7.9, 2.6, 7.9, 3.8);
    Line(c, 9.9, 2.6, 9.9, 3.8);

    // Table columns and headings.
    for (double x : {7.3, 7.4, 9.4, 11.4, 13.4})
        Line(c, x, 4.8, x, 19.0);
    DrawTextInBox(c, u"測定番号"_s, kSpreadInset, 0.4, 4.8, 7.4, 5.4);
    const char* const numbers[] = {"１", "２", "３", "４"};
    for (int i = 0; i < 4; ++i)
        DrawTextInBox(c, QString::fromUtf8(numbers[i]), kCentre, 7.4 + 2 * i, 4.8, 9.4 + 2 * i, 5.4);
    DrawTextInBox(c, u"【備考】"_s, kSpreadInset, 0.4, 19.4, 2.4, 20.0);

    // The 16 lines at 6.2 to 18.2 cm separate the 17 table rows.
    for (int m = 1; m <= 16; ++m)
        Line(c, 0.4, 5.4 + 0.8 * m, 15.4, 5.4 + 0.8 * m);
    // The unit column's line stops at the mean rows.
    const std::pair<double, double> coarseSegments[] = {{5.4, 12.6}, {13.4, 15.0}, {15.8, 16.6}, {17.4, 18.2}};
    const std::pair<double, double> fineSegments[] = {{5.4, 11.8}, {12.6, 14.2}, {15.0, 16.6}, {17.4, 18.2}};
    for (const auto& [y1, y2] : fine ? fineSegments : coarseSegments)
        Line(c, 5.5, y1, 5.5, y2);

    c.Pen.Width = thick;
    const RowLabel* rows = fine ? kFineRows : kCoarseRows;
    for (int r = 1; r <= 17; ++r)
        DrawRowLabel(c, r, rows[r - 1]);
    // The top and bottom edges of the mean rows, drawn thick, e.g. coarse row 13 from 15.0 to
    // 15.8.
    const double coarseMeans[] = {12.6, 13.4, 15.0, 15.8, 16.6, 17.4, 18.2};
    const double fineMeans[] = {11.8, 12.6, 14.2, 15.0, 16.6, 17.4, 18.2};
    for (double y : fine ? fineMeans : coarseMeans)
        Line(c, 0.4, y, 15.4, y);

    // Formulas.
    c.Font.SetSize(9);
    c.Pen.Width = thin;
    if (!fine) {
        Formula(c, 3, "①－②");
        Formula(c, 8, "④－⑤");
        Fraction(c, 9, u"③×⑦"_s, u"③－⑧"_s, 5.8, 7.0);
        Fraction(c, 12, u"⑩×⑦"_s, u"③－⑧"_s, 5.8, 7.0);
        Fraction(c, 14, u"⑩×⑦"_s, u"⑩－⑧"_s, 5.8, 7.0);
        // The numerator is shrunk to 1.8 cm so that "(③-⑩)×100" fits over the bar.
        Fraction(c, 16, u"(③-⑩)×100"_s, u"⑩"_s, 5.6, 7.2, 5.5, 7.3, 1.8);
    } else {
        Formula(c, 3, "①－②");
        Formula(c, 5, "④－①");
        // Denominators of the fine formulas are drawn condensed to fit their longer text.
        Fraction(c, 8, u"③"_s, u"(Ａ－⑤／⑦)"_s, 5.8, 7.0, 5.5, 7.3, 0, true);
        Fraction(c, 11, u"⑨"_s, u"(Ａ－⑤／⑦)"_s, 5.6, 7.2, 5.5, 7.3, 0, true);
        Formula(c, 13, "③－⑨");
        Fraction(c, 14, u"⑨"_s, u"(A-⑤／⑦-⑪)"_s, 5.6, 7.2, 5.5, 7.3, 0, true);
        // Narrowed to end at 6.3 cm, leaving the rest of the cell for "×100".
        Fraction(c, 16, u"⑪"_s, u"⑨"_s, 5.6, 6.2, 5.5, 6.3);
        DrawTextInBox(c, u"×100"_s, kLeft, 6.3, RowTop(16), 7.3, RowBottom(16));
    }

    // Title.
    QString title = u"細骨材の密度及び吸水率試験"_s;
    // Only the coarse title follows the specific gravity setting; the fine title always reads
    // density.
    if (!fine)
        title = ReadRegString("MitudoKyusui_Hijyukyusui") == "true" ? u"粗骨材の比重及び吸水率試験"_s
                                                                    : u"粗骨材の密度及び吸水率試験"_s;
    c.Font.SetSize(20);
    Fitted(c, title, kCentre, 0.4, 0, 15.4, 1.2, 15.0);
    c.Font.SetSize(10);
}

void DrawDensitySheetData(TPageRecorder& prev, const QString& fontName, const QString& projectLine)
{
    TCanvas* canvas = StartDrawing(prev, fontName);
    if (!canvas)
        return;
    TCanvas& c = *canvas;
    const TMitudoKyusuiSiken& t = *MitudoKyusuiSikenObj;
    const bool fine = t.Kotuzaisyu == 1;

    if (ProjectNamePrinted())
        DrawTextInBox(c, projectLine, kLeft, 3.1, 1.4, 15.3, 2.0);
    DrawTextInBox(c, PrintedName(t.PrintName, t.DataName), kLeft, 3.1, 2.0, 15.3, 2.6);
    // A date of 0 means no date, and nothing is printed for it.
    if (t.Hiduke != 0)
        DrawTextInBox(c, FormatEraDateTime(u"ggge\"年\"m\"月\"d\"日\""_s, t.Hiduke), kLeft, 10.3, 2.6, 15.3, 3.2);
    Fitted(c, t.Tenkou, kLeft, 3.1, 2.6, 7.9, 3.2, 2.0);
    Fitted(c, t.Simei.Name, kLeft, 10.3, 3.2, 15.3, 3.8, 3.9);
    if (fine && !t.Furasuko.isEmpty())
        Fitted(c, t.Furasuko + " cc", kLeft, 3.1, 3.2, 7.9, 3.8, 3.9);

    // The grid row the window hides for the kind is left out; the rows after
    // it move up one table row.
    const int skipped = fine ? 8 : 14;
    for (int i = 0; i < 2; ++i) {
        const auto& values = i == 0 ? t.Grid1 : t.Grid2;
        for (int j = 0; j < TMitudoKyusuiSiken::kGridValues; ++j) {
            if (j == skipped)
                continue;
            const int r = j < skipped ? j + 1 : j;
            // Specimen 1 fills 7.4 to 9.3 cm, specimen 2 and the means fill 9.4 to 11.3 cm.
            Fitted(c, values[j], kRight, 7.4 + 2 * i, RowTop(r), 9.3 + 2 * i, RowBottom(r), 2.0);
        }
    }

    // The remarks print one CR-separated piece per 0.4 cm line, starting at 20.0 cm.
    const QStringList pieces = t.Bikou.split(QChar(13));
    for (int h = 0; h < pieces.size(); ++h)
        DrawTextInBox(c, pieces[h], kLeft, 0.8, 20.0 + 0.4 * h, 20.4, 20.4 + 0.4 * h);
}
