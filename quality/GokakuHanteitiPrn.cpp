/*
 * Draws the two-page sheet of acceptance values for the current mix definition (GokakuGozaiDef)
 * onto a page recorder. Each page has a frame layer and a data layer. Every layer builds its own
 * Sheet, which sets up the canvas and makes the layer do nothing when there is no canvas or no mix
 * definition. The data layers recalculate the result through CalcGokakuHanteiti and read the
 * standard plant again, so the numbers and the plant's bin columns come from one source.
 * GokakuFormat rounds values to the window's display mask. The text builders turn a GokakuCheck
 * into page 1 cells, and DrawFormulaRow does the same for page 2 rows.
 */
#include "quality/GokakuHanteitiPrn.h"

#include <cmath>
#include <vector>

#include "data/GozaiDef.h"
#include "data/Plant.h"
#include "foundation/FormatNumber.h"
#include "foundation/PageRecorder.h"
#include "foundation/PrintCm.h"

using namespace Qt::StringLiterals;

namespace {

// Text alignments of DrawTextInBox.
constexpr int kLeft = 0, kCentre = 1, kRight = 2, kSpread = 3, kInset = 4;

// One page being drawn: the canvas set up the same way for every layer.
class Sheet {
public:
    // Leaves c_ null when the recorder has no page canvas, and Ok() then stops the layer.
    // Otherwise it resets the font to 10 pt, plain and black with a clear brush, because each
    // layer starts from a fresh Sheet. It also shifts the print origin by the margins converted
    // from mm to cm.
    Sheet(TPageRecorder& prev, const QString& fontName) : prev_(prev), c_(prev.GetPageCanvas())
    {
        if (!c_)
            return;
        prev.MapMode = pmmLo;
        c_->Font.Name = fontName;
        c_->Font.SetSize(10);
        c_->Font.Style = 0;
        c_->Font.Color = clBlack;
        c_->Brush.Style = bsClear;
        // The sheet moves by the user's offsets (mm).
        PrintOriginXCm = -(prev.MarginLeft / 10.0f);
        PrintOriginYCm = -(prev.MarginTop / 10.0f);
    }
    // Every drawing layer returns when this is false, so Calculate and the data layers dereference
    // GokakuGozaiDef only when it is set.
    bool Ok() const { return c_ != nullptr && GokakuGozaiDef != nullptr; }
    TCanvas& C() { return *c_; }

    // Widths are given in tenths and converted by the recorder. For example, 10 is used for outer
    // frames and 3 for inner rules.
    void Pen(int tenths) { c_->Pen.Width = prev_.CalcPenWidth(tenths); }
    void Size(int points) { c_->Font.SetSize(points); }
    void Frame(double x1, double y1, double x2, double y2) { DrawFrameCm(*c_, x1, y1, x2, y2); }
    void Line(double x1, double y1, double x2, double y2) { DrawStyledLineCm(*c_, x1, y1, x2, y2); }
    // Restores the solid pen afterwards, so lines drawn later are not dotted.
    void Dotted(double x1, double y1, double x2, double y2)
    {
        c_->Pen.Style = psDot;
        DrawStyledLineCm(*c_, x1, y1, x2, y2);
        c_->Pen.Style = psSolid;
    }
    // Empty text is skipped, so callers can pass the empty tolerance and range strings without
    // checking them first.
    void Text(const QString& t, int align, double x1, double y1, double x2, double y2, bool vertical = false)
    {
        if (!t.isEmpty())
            DrawTextInBox(*c_, t, align, x1, y1, x2, y2, vertical, 1.0);
    }
    // The text at the size that fits `fit` into widthCm, starting from `size`.
    void Fitted(const QString& t, int align, double x1, double y1, double x2, double y2, const QString& fit,
                double widthCm, int size = 10)
    {
        Size(size);
        Size(FitFontSize(*c_, fit, widthCm));
        Text(t, align, x1, y1, x2, y2);
        Size(10);
    }
    void Circle(double x, double y, double r) { DrawCircleCm(*c_, x, y, r); }

private:
    TPageRecorder& prev_;
    TCanvas* c_;
};

// The standard plant: the numbers of both pages come from it, so the names
// and the weighing order printed with them do too.
PlantRecord StandardPlant()
{
    // Also copies the plant into GokakuPlant when there is one, as CalcGokakuHanteiti does.
    TPlant plant;
    const PlantRecord standard = plant.GetStandard();
    if (GokakuPlant)
        GokakuPlant->Data = standard;
    return standard;
}

// Uses the mix definition's own kind of work. Each data layer calls this, so when Wa is 0 the
// calculation's information message comes up once per data page.
GokakuResult Calculate(const TGokakuHanteiti& h)
{
    GokakuResult r;
    CalcGokakuHanteiti(h, *GokakuGozaiDef, GokakuGozaiDef->Kosyu, r);
    return r;
}

// Chooses the recycled layout and, through GokakuFormat, the two-decimal mask.
bool IsRecycled(const GokakuResult& r)
{
    return r.Ratio[gcRecycled1] + r.Ratio[gcRecycled2] > 0;
}

// ---------------------------------------------------------------------------
// Page 1

constexpr double kRow1 = 11.0 / 13.0;  // table 2 row height
// Table 2 has 13 rows in 11 cm starting at 9.5 cm, so T2(13) = 9.5 + 11 = 20.5, which is the
// bottom of the frame drawn at 0.4–15.4 × 9.5–20.5.
double T2(int row)
{
    return 9.5 + row * kRow1;
}

}  // namespace

// A recycled mixture always gets "0.00". Otherwise the mask is "0.0" when the one-decimal setting
// is on, else "0.00".
GokakuFormat::GokakuFormat(const GokakuResult& r) : mask_(GokakuDisplayMask(IsRecycled(r))) {}

QString GokakuFormat::F(double x) const
{
    return FormatFloat(mask_, x);
}

// Gives the value as printed, rounded by the mask. For example, with "0.0", 12.345 becomes "12.3"
// and then 12.3.
double GokakuFormat::R(double x) const
{
    return F(x).toDouble();
}

// Both bounds print as "(upper)" and "(lower)" joined by the same separator the two-line headings
// use. Symmetric bounds print as "(±upper)": for example, Upper 11 and Lower -11 give "(±11.00)".
QString GokakuToleranceText(const GokakuFormat& f, GokakuRule rule, const GokakuCheck& c)
{
    const double u = c.Upper, l = c.Lower;
    const QString both = "(" + f.F(u) + ")\\\\(" + f.F(l) + ")";
    const QString plusMinus = u"(±"_s + f.F(u) + ")";
    switch (rule) {
    // Last-bin and group checks print nothing when there is no upper tolerance.
    case GokakuRule::LastBin:
    case GokakuRule::Group:
        if (u == 0)
            return {};
        return -l == u ? plusMinus : both;
    case GokakuRule::FillerI:
    case GokakuRule::FillerII:
        if (u == 0 && l == 0)
            return {};
        [[fallthrough]];
    case GokakuRule::AsphaltI:
        if (-l == u)
            return plusMinus;
        // No upper tolerance prints the lower bound alone. For example, the stabilisation cap
        // gives "(-4.00)".
        if (u == 0)
            return "(" + f.F(l) + ")";
        return both;
    case GokakuRule::AsphaltII:
        // Asphalt II with no upper side shows the lower side as a full-width minus with its
        // absolute value, such as "(－1.00)", and is blank when both are 0.
        if (u == 0)
            return l == 0 ? QString() : u"(－"_s + f.F(std::fabs(l)) + ")";
        return -l == u ? plusMinus : both;
    }
    return {};
}

// Builds the range line of a page 1 cell from the low and high ends the format gives. A low end of
// 0 blanks the last-bin and group cells, while group ranges clamp a negative low end to 0.
QString GokakuRangeText(const GokakuFormat& f, GokakuRule rule, const GokakuCheck& c)
{
    double lo = f.Lo(c);
    const double hi = f.Hi(c);
    const QString to = u"～"_s;
    switch (rule) {
    case GokakuRule::LastBin: return lo == 0 ? QString() : f.F(lo) + to + f.F(hi);
    case GokakuRule::Group:
        if (lo == 0)
            return {};
        return f.F(std::max(lo, 0.0)) + to + f.F(hi);
    case GokakuRule::FillerI:
    case GokakuRule::FillerII:
    case GokakuRule::AsphaltI:
        if (rule == GokakuRule::FillerI ? lo == 0 : lo == 0 && hi == 0)
            return {};
        lo = std::max(lo, 0.0);
        // With no upper tolerance only a minimum can be printed, so the range reads "low以上".
        return c.Upper == 0 ? f.F(lo) + u"以上"_s : f.F(lo) + to + f.F(hi);
    case GokakuRule::AsphaltII:
        if (lo == hi)
            return {};
        lo = std::max(lo, 0.0);
        // Asphalt II shows "以上" without an upper side and "以下" without a lower side.
        if (c.Upper == 0)
            return f.F(lo) + u"以上"_s;
        if (c.Lower == 0)
            return f.F(hi) + u"以下"_s;
        return f.F(lo) + to + f.F(hi);
    }
    return {};
}

// Draws the fixed parts of page 1: the outer frame, the four heading rows, table 1 with its five
// material columns, and the 13-row grid of table 2.
void DrawGokakuPage1Frame(const TGokakuHanteiti&, TPageRecorder& prev, const QString& fontName)
{
    Sheet s(prev, fontName);
    if (!s.Ok())
        return;
    s.Pen(10);
    s.Frame(0, 0, 15.8, 23.7);
    s.Frame(1, 4.7, 14.7, 7.8);
    s.Frame(0.4, 9.5, 15.4, 20.5);

    s.Size(15);
    s.Text(u"計量自記記録合格判定値"_s, kCentre, 0.4, 0.5, 15.4, 1.0);
    s.Size(10);

    const char* const numbers[] = {"１．", "２．", "３．", "４．"};
    const char* const labels[] = {"プラント", "合材の種類", "１バッチ当計量値", "適用粒度"};
    s.Pen(3);
    // The heading rows sit at 1.5, 1.9, 2.3 and 2.7 cm, each 0.4 cm high. Number and label are
    // each shrunk to their own width.
    for (int i = 0; i < 4; ++i) {
        const double y = 1.5 + 0.4 * i;
        s.Line(0.8, y + 0.4, 15, y + 0.4);
        s.Fitted(QString::fromUtf8(numbers[i]), kLeft, 0.8, y, 1.6, y + 0.4, QString::fromUtf8(numbers[i]), 0.8);
        s.Fitted(QString::fromUtf8(labels[i]), kSpread, 1.6, y, 4.4, y + 0.4, QString::fromUtf8(labels[i]), 2.8);
    }

    s.Text(u"※　実施配合比及び配合値"_s, kLeft, 0.4, 3.5, 7, 4);
    // Table 1 has five columns, 2.75 cm wide except the last, between the x edges of its frame.
    const double cols[] = {1, 3.75, 6.5, 9.25, 12, 14.7};
    for (int i = 1; i < 5; ++i)
        s.Line(cols[i], 4.7, cols[i], 7.8);
    s.Line(1, 6, 14.7, 6);
    s.Line(1, 6.9, 14.7, 6.9);
    const char* const heads[] = {"骨材累積\\\\最終ビン", "2.36mm直近\\\\ホットビン", "再生骨材", "石　　粉",
                                 "アスファルト\\\\及び添加剤"};
    for (int i = 0; i < 5; ++i)
        s.Text(QString::fromUtf8(heads[i]), kCentre, cols[i], 4.7, cols[i + 1], 6);

    s.Text(u"※　合格判定値　Ⅰ,Ⅱ"_s, kLeft, 0.4, 8.3, 7, 9);
    for (double x : {1.7, 5.1, 10.3})
        s.Line(x, T2(0), x, T2(13));
    s.Line(0.4, T2(1), 15.4, T2(1));
    s.Line(1.7, T2(3), 15.4, T2(3));
    for (int k : {5, 7, 9})
        s.Line(0.4, T2(k), 15.4, T2(k));
    s.Line(1.7, T2(11), 15.4, T2(11));
    // Each judgement item uses two rows: reference and tolerance above, range below. Pairs without
    // a value II get the dotted divider only under value I.
    s.Dotted(5.1, T2(2), 10.3, T2(2));
    s.Dotted(5.1, T2(10), 10.3, T2(10));
    for (int k : {4, 6, 8, 12})
        s.Dotted(5.1, T2(k), 15.4, T2(k));
    // Rows 1-2 and 9-10 have no value II.
    s.Line(10.8, T2(2), 14.9, T2(2));
    s.Line(10.8, T2(10), 14.9, T2(10));

    s.Text(u"項　目"_s, kCentre, 0.4, T2(0), 1.7, T2(1));
    s.Text(u"判定項目"_s, kCentre, 1.7, T2(0), 5.1, T2(1));
    s.Text(u"合格判定値Ⅰ(Kg)"_s, kCentre, 5.1, T2(0), 10.3, T2(1));
    s.Text(u"合格判定値Ⅱ(％)"_s, kCentre, 10.3, T2(0), 15.4, T2(1));
    s.Text(u"粒度"_s, kInset, 0.4, T2(1), 1.7, T2(5), true);
    s.Text(u"石粉"_s, kInset, 0.4, T2(5), 1.7, T2(7), true);
    s.Text(u"Ａ　Ｓ"_s, kCentre, 0.4, T2(7), 1.05, T2(9), true);
    s.Text(u"添加剤"_s, kSpread, 1.05, T2(7), 1.7, T2(9), true);
    s.Text(u"再生骨材"_s, kInset, 0.4, T2(9), 1.7, T2(13), true);
}

// Fills page 1 from a fresh calculation. The plant, mix and batch weight go on heading rows 1–3.
void DrawGokakuPage1Data(const TGokakuHanteiti& h, TPageRecorder& prev, const QString& fontName)
{
    Sheet s(prev, fontName);
    if (!s.Ok())
        return;
    const GokakuResult r = Calculate(h);
    const PlantRecord plant = StandardPlant();
    const GokakuFormat f(r);
    const bool recycled = IsRecycled(r);

    const QString values[] = {plant.Name.Str(), GokakuGozaiDef->PrintName, plant.BatchWeight.Str()};
    for (int i = 0; i < 3; ++i)
        s.Text(values[i], kCentre, 5.4, 1.5 + 0.4 * i, 15, 1.9 + 0.4 * i);
    s.Text(u"１"_s, kCentre, 9.5, 2.7, 10, 3.1);
    s.Text(u"・"_s, kCentre, 10, 2.7, 10.5, 3.1);
    s.Text(u"２"_s, kCentre, 10.5, 2.7, 11, 3.1);
    s.Pen(4);
    // On heading row 4 the circle marks "１" when the plant's initial weighing is 0, else "２".
    s.Circle(plant.InitialWeighing == 0 ? 9.75 : 10.75, 2.9, 0.2);

    // Table 1: the standard ratios and weighings.
    const double left[] = {1, 3.75, 6.5, 9.25, 12};
    // These are the five table 1 columns in heading order. A ratio or weighing of 0 is left blank
    // rather than printed as 0.
    const double pct[] = {r.PctLastBin, r.Pct236, r.H, r.FillerII.Reference, r.AsphaltII.Reference};
    const double kg[] = {r.Wa == 0 ? 0.0 : r.LastBinI.Reference, r.Kg236, r.RecycledAggI.Reference, r.FillerI.Reference,
                         r.AsphaltI.Reference};
    for (int i = 0; i < 5; ++i) {
        if (pct[i] != 0)
            s.Text(f.F(pct[i]) + u" ％"_s, kRight, left[i], 6, left[i] + 2.25, 6.9);
        if (kg[i] != 0)
            s.Text(f.F(kg[i]) + " Kg", kRight, left[i], 6.9, left[i] + 2.25, 7.8);
    }

    // Table 2: the judgement items and their values.
    const QString longest = recycled ? u"新アスファルト＋添加剤"_s : u"2.36mm直近ホットビン"_s;
    const QString labels[] = {u"骨材累積最終ビン"_s,
                              u"2.36mm直近ホットビン"_s,
                              u"石粉"_s,
                              recycled ? u"新アスファルト＋添加剤"_s : u"新アスファルト"_s,
                              u"再生混合物累積"_s,
                              u"再生骨材累積"_s};
    for (int i = 0; i < 6; ++i)
        s.Fitted(labels[i], kCentre, 1.7, T2(1 + 2 * i), 5.1, T2(3 + 2 * i), longest, 3.4);

    auto cell = [&](int pair, bool valueII, const GokakuCheck& c, GokakuRule rule) {
        const double x1 = valueII ? 10.3 : 5.1, mid = valueII ? 12.8 : 7.65, x2 = valueII ? 15.4 : 10.3;
        const int row = 1 + 2 * pair;
        if (c.Reference != 0)
            s.Text(f.F(c.Reference), kRight, x1, T2(row), mid, T2(row + 1));
        s.Text(GokakuToleranceText(f, rule, c), kLeft, mid, T2(row), x2, T2(row + 1));
        s.Text(GokakuRangeText(f, rule, c), kCentre, x1, T2(row + 1), x2, T2(row + 2));
    };
    // Walkway mixes have no last-bin or 2.36 mm items. In the recycled calculation Bin236I still
    // gets a reference for them, so the kind must be tested here.
    const bool walkway = GokakuGozaiDef->Kosyu == gkHodo;
    if (!walkway)
        cell(0, false, r.LastBinI, GokakuRule::LastBin);
    // A 2.36 mm item is printed only when there is a cumulative weighing up to that bin.
    if (!walkway && r.Bin236I.Reference > 0) {
        cell(1, false, r.Bin236I, GokakuRule::Group);
        cell(1, true, r.Bin236II, GokakuRule::Group);
    }
    cell(2, false, r.FillerI, GokakuRule::FillerI);
    cell(2, true, r.FillerII, GokakuRule::FillerII);
    cell(3, false, r.AsphaltI, GokakuRule::AsphaltI);
    cell(3, true, r.AsphaltII, GokakuRule::AsphaltII);
    // For a mix without recycled material these three checks stay zero, so their reference and
    // tolerance texts stay blank.
    cell(4, false, r.RecycledMixI, GokakuRule::Group);
    cell(5, false, r.RecycledAggI, GokakuRule::Group);
    cell(5, true, r.RecycledRatioII, GokakuRule::Group);
}

// ---------------------------------------------------------------------------
// Page 2

namespace {

// The upper grid has 0.85 cm rows. Its bottom, 5 × 0.85 = 4.25 cm, is also the top of the symbol
// list.
constexpr double kP = 0.85;          // upper grid row height
// The formula table has 11 rows in 14.2 cm from 8.25 cm, so FT(11) = 22.45, matching the frame's
// last horizontal rule.
constexpr double kP2 = 14.2 / 11.0;  // formula table row height
double FT(int row)
{
    return 8.25 + row * kP2;
}

// The result columns the weighing table shows: the named bins in bin order,
// then the other six.
std::vector<int> ShownColumns(const PlantRecord& plant)
{
    // Only named bins appear. For example, with bins 1, 2 and 4 named, the columns are {0, 1, 3,
    // 6, 7, 8, 9, 10, 11}: nine columns, the k-th at x = 2.7 + k.
    std::vector<int> cols;
    for (int i = 0; i < kGokakuBins; ++i)
        if (!plant.BinName[i].Str().isEmpty())
            cols.push_back(i);
    for (int c = gcRecycled1; c <= gcTotal; ++c)
        cols.push_back(c);
    return cols;
}

QString ColumnHeading(const PlantRecord& plant, int col)
{
    static const char* const names[] = {"再生１", "再生２", "石粉", "ｱｽﾌｧﾙﾄ", "添加剤", "合計"};
    // Columns from gcRecycled1 on index the fixed names by their offset from gcRecycled1.
    return col < kGokakuBins ? plant.BinName[col].Str() : QString::fromUtf8(names[col - gcRecycled1]);
}

}  // namespace

// The weighing grid's width follows the plant. n shown columns of 1 cm each end at 2.7 + n, which
// is 14.7 cm with all six bins.
void DrawGokakuPage2Frame(const TGokakuHanteiti&, TPageRecorder& prev, const QString& fontName)
{
    Sheet s(prev, fontName);
    if (!s.Ok())
        return;
    const PlantRecord plant = StandardPlant();
    const std::vector<int> cols = ShownColumns(plant);
    const int n = int(cols.size());
    const double right = 2.7 + n;

    s.Pen(10);
    s.Frame(0, 0, 15.8, 23.7);
    for (double y : {kP, 5 * kP, 8.25, 9.55, 22.45})
        s.Line(0, y, 15.8, y);
    s.Size(15);
    s.Text(u"計量自記記録の合格判定値計算表"_s, kCentre, 0, 0, 10.3, kP);
    s.Pen(3);
    s.Line(10.3, 0, 10.3, kP);
    s.Fitted(u"種別："_s, kCentre, 10.3, 0, 11.3, kP, u"種別："_s, 1.0);

    s.Line(0.7, kP, 0.7, 5 * kP);
    s.Line(2.7, kP, 2.7, 5 * kP);
    // Each rule is the right edge of column k, so the last one falls on the grid's right edge.
    for (int k = 0; k < n; ++k)
        s.Line(3.7 + k, kP, 3.7 + k, 5 * kP);
    for (int r = 2; r <= 4; ++r)
        s.Line(0.7, r * kP, right, r * kP);
    s.Text(u"現場配合"_s, kInset, 0, kP, 0.7, 5 * kP, true);
    const char* const rows[] = {"配合率(％)", "質　量(Kg)", "累　計(Kg)"};
    for (int i = 0; i < 3; ++i)
        s.Fitted(QString::fromUtf8(rows[i]), kCentre, 0.7, (2 + i) * kP, 2.7, (3 + i) * kP, u"配合率(％)"_s, 2.0);
    for (int k = 0; k < n; ++k) {
        const QString head = ColumnHeading(plant, cols[k]);
        s.Fitted(head, kCentre, 2.7 + k, kP, 3.7 + k, 2 * kP, head, 1.0);
    }

    // The formula table.
    for (double x : {4.1, 11.4, 12.9})
        s.Line(x, FT(0), x, FT(11));
    s.Line(0.7, FT(1), 0.7, FT(11));
    s.Line(1.4, FT(1), 1.4, FT(8));
    s.Line(1.4, FT(2), 15.8, FT(2));
    for (int k : {3, 4, 5})
        s.Line(0.7, FT(k), 15.8, FT(k));
    s.Line(1.4, FT(6), 15.8, FT(6));
    s.Line(0, FT(7), 15.8, FT(7));
    for (int k : {8, 9, 10})
        s.Line(0.7, FT(k), 15.8, FT(k));

    s.Size(9);
    s.Text(u"項　　目"_s, kCentre, 0, FT(0), 4.1, FT(1));
    s.Text(u"合格判定値計算式"_s, kCentre, 4.1, FT(0), 11.4, FT(1));
    s.Text(u"基準値"_s, kCentre, 11.4, FT(0), 12.9, FT(1));
    s.Text(u"合格範囲"_s, kCentre, 12.9, FT(0), 15.8, FT(1));
    s.Text(u"Ⅰ次判定値"_s, kCentre, 0, FT(1), 0.7, FT(6), true);
    s.Text(u"Ⅱ次判定値"_s, kCentre, 0, FT(7), 0.7, FT(11), true);
    s.Text(u"粒　度"_s, kCentre, 0.7, FT(1), 1.4, FT(3), true);
    s.Text(u"石粉量"_s, kCentre, 0.7, FT(3), 1.4, FT(4), true);
    s.Text(u"AS量"_s, kCentre, 0.7, FT(4), 1.4, FT(5), true);
    s.Text(u"再生骨材\\\\配合率"_s, kCentre, 0.7, FT(5), 1.4, FT(7), true);
    s.Text(u"粒　度"_s, kCentre, 0.7, FT(7), 1.4, FT(8), true);
    s.Size(10);
    s.Text(u"最終ビン計量値"_s, kCentre, 1.4, FT(1), 4.1, FT(2));
    s.Text(u"2.36mm直近ﾎｯﾄ"_s, kCentre, 1.4, FT(2), 4.1, FT(2) + kP2 / 3);
    s.Text(u"ﾋﾞﾝまでの骨材\\\\累計計量値"_s, kCentre, 1.4, FT(2) + kP2 / 3, 4.1, FT(3));
    s.Text(u"石粉計量値"_s, kCentre, 1.4, FT(3), 4.1, FT(4));
    s.Text(u"再生混合物\\\\累積計量値"_s, kCentre, 1.4, FT(5), 4.1, FT(6));
    s.Text(u"再生骨材\\\\累積計量値"_s, kCentre, 1.4, FT(6), 4.1, FT(7));
    s.Text(u"2.36mm直近"_s, kCentre, 1.4, FT(7), 4.1, FT(8));
    s.Text(u"石 粉 量"_s, kCentre, 0.7, FT(8), 4.1, FT(9));
    s.Text(u"再生骨材配合率"_s, kCentre, 0.7, FT(10), 4.1, FT(11));
    s.Fitted(u"(Kg)"_s, kCentre, 0, FT(5), 0.7, FT(6), u"(Kg)"_s, 0.7);
    // Fitted against "(Kg)" so that both unit labels in the left strip print at one size.
    s.Fitted(u"(％)"_s, kCentre, 0, FT(10), 0.7, FT(11), u"(Kg)"_s, 0.7);
}

namespace {

// One judgement row of the formula table.
struct FormulaRow {
    // Rows are brace-initialised positionally, so the field order matters. For example, {7, text,
    // false, false} means a value II row with no "＝" and tolerance.
    int row = 0;
    QString formula;
    bool fixedSize = false;  // the "±0.06×" texts keep size 10
    bool tolerance = true;   // "＝" and the tolerance follow the formula
    bool atLeast = false;    // the range as "以上"
};

// Draws one formula row. The formula is fitted to 4.5 cm, or to 9 cm when it holds the two-part
// separator, unless the row keeps size 10. The reference is always printed, even when it is 0.
void DrawFormulaRow(Sheet& s, const GokakuFormat& f, const FormulaRow& row, const GokakuCheck& c)
{
    const double y1 = FT(row.row), y2 = FT(row.row + 1), ym = (y1 + y2) / 2;
    if (row.fixedSize)
        s.Text(row.formula, kLeft, 4.4, y1, 8.9, y2);
    else
        s.Fitted(row.formula, kLeft, 4.4, y1, 8.9, y2, row.formula, row.formula.contains("\\\\") ? 9.0 : 4.5);
    if (row.tolerance) {
        s.Text(u"＝"_s, kCentre, 8.5, y1, 9.5, y2);
        const QString fit = QStringLiteral("8888.88");
        auto value = [&](const QString& sign, double v, double top, double bottom) {
            s.Text(sign, kCentre, 9.5, top, 10.3, bottom);
            s.Fitted(f.F(v), kRight, 10.3, top, 11.3, bottom, fit, 0.9);
        };
        // Symmetric bounds give one "±" value. Without an upper side a single "－" is shown.
        // Otherwise "＋" goes in the top half and "－" in the bottom: for example, Upper 3.2 and
        // Lower -2.4 print "＋3.20" above "－2.40".
        if (-c.Lower == c.Upper)
            value(u"±"_s, c.Upper, y1, y2);
        else if (c.Upper == 0)
            value(u"－"_s, std::fabs(c.Lower), y1, y2);
        else {
            value(u"＋"_s, c.Upper, y1, ym);
            value(u"－"_s, std::fabs(c.Lower), ym, y2);
        }
    }
    s.Text(f.F(c.Reference), kRight, 11.4, y1, 12.8, y2);
    // A negative low end is printed as 0. An "at least" row shows only the low end.
    const double lo = std::max(f.Lo(c), 0.0);
    const QString range = row.atLeast ? f.F(lo) + u"以上"_s : f.F(lo) + u"～"_s + f.F(f.Hi(c));
    s.Text(range, kCentre, 12.9, y1, 15.8, y2);
}

}  // namespace

// Fills page 2: the mix name, the weighing table, the list of symbols, and the formula rows chosen
// by recycled material, kind of work and guideline.
void DrawGokakuPage2Data(const TGokakuHanteiti& h, TPageRecorder& prev, const QString& fontName)
{
    Sheet s(prev, fontName);
    if (!s.Ok())
        return;
    const GokakuResult r = Calculate(h);
    const PlantRecord plant = StandardPlant();
    const GokakuFormat f(r);
    const bool recycled = IsRecycled(r);
    const bool fineFirst = plant.InitialWeighing == 0;
    const int kind = GokakuGozaiDef->Kosyu;
    const int m = h.KeisanHouhou;
    const bool m1 = m == gmGuideline;

    s.Fitted(GokakuGozaiDef->PrintName, kLeft, 11.4, 0, 15.8, kP, GokakuGozaiDef->PrintName, 4.4);

    // The weighing table.
    const std::vector<int> cols = ShownColumns(plant);
    for (int k = 0; k < int(cols.size()); ++k) {
        const int c = cols[k];
        // Columns without a positive ratio stay blank. Each value is fitted as if it were
        // "8888.88", so all cells share one size.
        if (r.Ratio[c] <= 0)
            continue;
        const double v[] = {r.Ratio[c], r.Weight[c], r.Cumulative[c]};
        for (int i = 0; i < 3; ++i)
            s.Fitted(f.F(v[i]), kRight, 2.7 + k, (2 + i) * kP, 3.6 + k, (3 + i) * kP, QStringLiteral("8888.88"), 0.9);
    }

    // The symbols.
    struct Symbol {
        const char* sym;
        const char* text;
        double value;
        const char* unit;
        bool shown;   // the value and unit
        bool struck;  // a line through the entry instead
    };
    // Entry k sits at 4.65 + 0.4k cm. Eight entries end at 7.85 cm, inside the band between 4.25
    // and 8.25.
    auto line = [&](int k, const Symbol& e, double symRight) {
        const double y1 = 4.65 + 0.4 * k, y2 = y1 + 0.4;
        s.Text(QString::fromUtf8(e.sym), kLeft, 0.2, y1, symRight, y2);
        s.Text(QString::fromUtf8(e.text), kLeft, 1.1, y1, 13.5, y2);
        if (e.shown) {
            s.Text(f.F(e.value), kRight, 13.5, y1, 14.9, y2);
            s.Text(QString::fromUtf8(e.unit), kCentre, 14.9, y1, 15.6, y2);
        }
        if (e.struck) {
            s.Pen(4);
            s.Line(0.1, (y1 + y2) / 2, 13.4, (y1 + y2) / 2);
        }
    };
    // S and G are the same formula for fine-first or coarse-first plants. The one the plant's
    // weighing order does not use is struck through instead of valued.
    if (recycled) {
        s.Size(8);
        const Symbol list[] = {
            {"Ｗ’", "：1ﾊﾞｯﾁの(基準新骨材計量値+基準石粉計量値+基準新ｱｽﾌｧﾙﾄ計量値+基準再生用添加剤計量値)", r.WDash,
             "(Kg)", true, false},
            {"Ｗａ’", "：1ﾊﾞｯﾁの基準全新骨材計量値", r.Wa, "(Kg)", true, false},
            {"Ａ’", "：(基準新ｱｽﾌｧﾙﾄ計量値+基準再生用添加剤計量値)／Ｗ’×１００", r.A, "(％)", true, false},
            {"Ｆ’", "：基準石粉計量値／Ｗ’×１００", r.F, "(％)", r.F > 0, false},
            {"Ｓ’", "：1ﾊﾞｯﾁあたりの2.36mm直近ﾎｯﾄﾋﾞﾝまでの基準新細骨材計量値／Ｗａ’×100", r.S, "(％)", fineFirst,
             !fineFirst},
            {"Ｇ’", "：1ﾊﾞｯﾁあたりの2.36mm直近ﾎｯﾄﾋﾞﾝまでの基準新粗骨材計量値／Ｗａ’×100", r.G, "(％)", !fineFirst,
             fineFirst},
            {"Ｗ", "：1ﾊﾞｯﾁの基準全計量値", r.W, "(Kg)", true, false},
            {"Ｒ’", "：現場配合における再生骨材配合率", r.H, "(％)", true, false},
        };
        for (int k = 0; k < 8; ++k)
            line(k, list[k], k == 1 ? 1.3 : 1.0);
        s.Size(10);
        static const char* const methods[] = {"計算方法はプラント再生舗装技術指針による",
                                              "計算方法はアスファルト舗装再生利用ガイドラインによる",
                                              "計算方法は舗装再生便覧による"};
        // The guideline note goes just above the frame, and only for the three known methods.
        if (m >= 0 && m <= 2)
            s.Fitted(QString::fromUtf8(methods[m]), kRight, 9.4, -0.4, 15.8, 0, QString::fromUtf8(methods[m]), 6.0);
    } else {
        s.Size(9);
        // Walkway mixes have no 2.36 mm items, so neither S nor G is shown or struck.
        const bool walkway = kind == gkHodo;
        const Symbol list[] = {
            {"Ｗ", "：1ﾊﾞｯﾁの基準全計量値", r.W, "(Kg)", true, false},
            {"Ｗａ", "：1ﾊﾞｯﾁの基準骨材計量値", r.Wa, "(Kg)", true, false},
            {"Ａ", "：現場配合におけるｱｽﾌｧﾙﾄ配合比", r.A, "(％)", true, false},
            {"Ｆ", "：現場配合における石粉配合比", r.F, "(％)", r.F > 0, false},
            {"Ｓ", "：1ﾊﾞｯﾁあたりの2.36mm直近ﾎｯﾄﾋﾞﾝまでの基準細骨材計量値／Ｗａ×100", r.S, "(％)",
             fineFirst && !walkway, !fineFirst && !walkway},
            {"Ｇ", "：1ﾊﾞｯﾁあたりの2.36mm直近ﾎｯﾄﾋﾞﾝまでの基準粗骨材計量値／Ｗａ×100", r.G, "(％)",
             !fineFirst && !walkway, fineFirst && !walkway},
        };
        for (int k = 0; k < 6; ++k)
            line(k + 1, list[k], 1.0);
        s.Size(10);
    }

    // The labels of the asphalt rows.
    const double third = kP2 / 3;
    // The recycled asphalt labels take three lines, each a third of a row.
    if (recycled) {
        const char* const four[] = {"アスファルト", "および", "添加剤計量値"};
        const char* const nine[] = {"アスファルト", "および", "添加剤量"};
        for (int i = 0; i < 3; ++i) {
            s.Text(QString::fromUtf8(four[i]), kCentre, 1.4, FT(4) + i * third, 4.1, FT(4) + (i + 1) * third);
            s.Text(QString::fromUtf8(nine[i]), kCentre, 0.7, FT(9) + i * third, 4.1, FT(9) + (i + 1) * third);
        }
    } else {
        s.Text(u"アスファルト\\\\計量値"_s, kCentre, 1.4, FT(4), 4.1, FT(5));
        s.Text(u"アスファルト量"_s, kCentre, 0.7, FT(9) + third, 4.1, FT(9) + 2 * third);
    }

    // The judgement rows.
    const bool k0 = kind == gkAnteiSyori;
    // Unknown kinds still get their rows, but some formula texts stay empty.
    const bool known = kind >= 0 && kind <= 2;
    const QString lastBin = u"±0.06×"_s + f.F(r.LastBinI.Reference);
    if (kind != gkHodo)
        DrawFormulaRow(s, f, {1, lastBin, true}, r.LastBinI);
    if (recycled) {
        const char* xs = fineFirst ? "S'" : "G'";
        // The constants match the limits CalcLimits applies: 12.2 or 14.1 for stabilisation, and
        // 10.3 or 11.3 otherwise, by guideline.
        const QString bin236 =
            QString(u"±0.01×Wa'×(%1-0.06%2)"_s).arg(k0 ? (m1 ? "12.2" : "14.1") : (m1 ? "10.3" : "11.3"), xs);
        if (kind != gkHodo && r.Bin236I.Reference > 0)
            DrawFormulaRow(s, f, {2, bin236}, r.Bin236I);
        QString filler;
        if (k0)
            filler = m1 ? u"－0.01×W'×F'(0.37-0.013F')"_s : u"±0.01×W'×F'(0.37-0.013F')"_s;
        else
            filler =
                m1 ? u"＋0.01×W'×F'(0.40-0.016F')\\\\－0.01×W'×F'(0.30-0.013F')"_s : u"±0.01×W'×F'(0.30-0.013F')"_s;
        if (r.FillerI.Reference > 0)
            DrawFormulaRow(s, f, {3, filler}, r.FillerI);
        QString asphalt;
        if (k0)
            asphalt = m1 ? u"－0.01×W'×(1.06-0.06A')"_s : u"±0.01×W'×(1.27-0.06A')"_s;
        else
            asphalt = m1 ? u"±0.01×W'×(0.85-0.06A')"_s : u"±0.01×W'×(0.95-0.06A')"_s;
        DrawFormulaRow(s, f, {4, asphalt}, r.AsphaltI);
        DrawFormulaRow(s, f, {5, u"±0.06×"_s + f.F(r.RecycledMixI.Reference), true}, r.RecycledMixI);
        QString agg = u"±0.01×W×(5.64-0.06(100-R'))"_s;
        // Under the handbook method a first recycled ratio above 50 switches the formula, as in
        // CalcLimits.
        if (m == gmBinran)
            agg = r.Ratio[gcRecycled1] > 50 ? u"±0.06×W×(R/100)"_s : u"±0.01×W×(5.64-0.06R)"_s;
        DrawFormulaRow(s, f, {6, agg}, r.RecycledAggI);
        if (kind != gkHodo && r.Bin236I.Reference > 0) {
            const char* ii = k0 ? (m1 ? "±13.0" : "±15.0") : (m1 ? "±11.0" : "±12.0");
            DrawFormulaRow(s, f,
                           {7, (fineFirst ? QString("S") : QString("(100-G')")) + QString::fromUtf8(ii), false, false},
                           r.Bin236II);
        }
        QString filler2;
        if (k0)
            filler2 = m1 ? u"－F'×(0.41-0.012F')"_s : u"±F'×(0.41-0.012F')"_s;
        else
            filler2 = m1 ? u"＋F'×(0.49-0.017F')\\\\－F'×(0.34-0.012F')"_s : u"±F'×(0.34-0.012F')"_s;
        if (r.FillerII.Reference != 0)
            DrawFormulaRow(s, f, {8, filler2}, r.FillerII);
        // Stabilisation has no upper asphalt II tolerance, so its range prints as a minimum.
        QString asphalt2 = k0 ? (m1 ? u"-1.0以上"_s : u"-1.2以上"_s) : (m1 ? u"±0.8"_s : u"±0.9"_s);
        DrawFormulaRow(s, f, {9, asphalt2, false, false, k0}, r.AsphaltII);
        DrawFormulaRow(s, f, {10, u"±6.0"_s, false, false}, r.RecycledRatioII);
        // The recycled layout is complete here. The rest is the ordinary mixture layout.
        return;
    }

    const bool k2 = kind == gkHyosoKiso;
    if (kind != gkHodo && r.Bin236I.Reference > 0) {
        const QString x = fineFirst ? "S" : "G";
        DrawFormulaRow(s, f, {2, u"±0.01×Wa×(%1-0.06%2)"_s.arg(k0 ? "12.2" : "10.3", x)}, r.Bin236I);
    }
    if (r.FillerI.Reference != 0) {
        FormulaRow row{3, {}, false, true, !k2};
        if (k2)
            row.formula = u"＋0.01×W×F(0.40-0.016F)\\\\－0.01×W×F(0.30-0.013F)"_s;
        else if (k0 && r.FillerI.Lower == -4.0) {
            row.formula = QStringLiteral("-4.0");
            row.tolerance = false;
        } else if (known)
            row.formula = u"－0.01×W×F(0.37-0.013F)"_s;
        DrawFormulaRow(s, f, row, r.FillerI);
    }
    // Surface and base courses get a symmetric tolerance. Stabilisation and walkway share the
    // one-sided 1.06 formula and print an "at least" range.
    DrawFormulaRow(s, f, {4, k2 ? u"±0.01×W×(0.85-0.06A)"_s : u"－0.01×W×(1.06-0.06A)"_s, false, true, !k2},
                   r.AsphaltI);
    if (kind != gkHodo && r.Bin236I.Reference > 0)
        DrawFormulaRow(
            s, f, {7, (fineFirst ? QString("S") : QString("(100-G)")) + (k0 ? u"±13.0"_s : u"±11.0"_s), false, false},
            r.Bin236II);
    if (r.FillerII.Reference != 0) {
        FormulaRow row{8, {}, false, true, !k2};
        const double F = r.F;
        if (k2)
            row.formula = u"＋F×(0.49-0.017F)\\\\－F×(0.34-0.012F)"_s;
        else if (k0 && r.W != 0 && 390.0 / r.W + 0.06 * F < F * (0.41 - 0.012 * F))
            row.formula = u"－(390/W+0.06F)"_s;
        else if (known)
            row.formula = u"－F×(0.41-0.012F)"_s;
        DrawFormulaRow(s, f, row, r.FillerII);
    }
    DrawFormulaRow(s, f, {9, k2 ? u"±0.8"_s : u"-1.0以上"_s, false, false, !k2}, r.AsphaltII);
}

// Each page's frame is drawn before its data, and NewPage separates the two pages.
void DrawGokakuSheet(const TGokakuHanteiti& h, TPageRecorder& prev, const QString& fontName)
{
    DrawGokakuPage1Frame(h, prev, fontName);
    DrawGokakuPage1Data(h, prev, fontName);
    prev.NewPage();
    DrawGokakuPage2Frame(h, prev, fontName);
    DrawGokakuPage2Data(h, prev, fontName);
}
