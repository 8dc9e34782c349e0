// Report items 10 "マーシャル安定度試験結果一覧表" and 13 "設定アスファルト量に
// おけるマーシャル性状値": the Marshall test sheet of numbered columns ① to ⑮,
// one block of five specimens and their mean per asphalt content (item 10) or
// per test at the set content (item 13), values as the test step stored them.
#include <algorithm>

#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/PageRecorder.h"
#include "foundation/PrintCm.h"
#include "platform/Canvas.h"
#include "platform/Cp932.h"
#include "report/DesignReport.h"
#include "report/ReportHelpers.h"

using namespace Qt::StringLiterals;

namespace {

// Fifteen columns starting at kLabelRight end at 4.0 + 15 × 1.0333 = 19.4995, on kTableRight.
constexpr double kColumnWidth = 1.0333;
// The width values are fitted to and their largest size: "0000.0" fits at
// 8 pt, and at 8 pt the digits keep clear of the column's rules and of the
// dotted lines between the 0.4 cm specimen rows (a millimetre on each side).
constexpr double kFitWidth = 0.9;
// DrawGroupValues caps every requested size at this, so sizes 9 and 10 both print at 8.
constexpr int kLargestValue = 8;
constexpr double kTableLeft = 2.5;
constexpr double kTableRight = 19.5;
constexpr double kLabelRight = 4.0;
constexpr double kBlock = 2.4;  // five specimen rows and the mean row
// The top of the caption's line over a test pair's table, whose top line
// lies at 1.2: a line of 10 points ending there would sit on it.
constexpr double kCaptionTop = 0.7;

// Columns are counted from 1, like their numbers ① to ⑮: ColumnLeft(1) is 4.0 and ColumnRight(1)
// is 5.0333.
double ColumnLeft(int k)
{
    return kLabelRight + kColumnWidth * (k - 1);
}
double ColumnRight(int k)
{
    return kLabelRight + kColumnWidth * k;
}

// A stored setting counts as on only when it reads exactly "true".
bool Setting(const char* name)
{
    return ReadRegString(QString::fromLatin1(name)) == "true"_L1;
}

// A temperature range as the sheet shows it.
QString TemperatureText(const QString& t)
{
    // The position of '_' decides the form. With none, t is returned unchanged; last gives the
    // lower bound with 以上; first gives the upper bound with 以下; elsewhere both bounds are joined
    // by ～. A lone "_" takes the 以上 form.
    const qsizetype p = t.indexOf('_');
    if (p < 0)
        return t;
    if (p == t.size() - 1)
        return FloatToStr(RangeLower(t)) + u"以上"_s;
    if (p == 0)
        return FloatToStr(RangeUpper(t)) + u"以下"_s;
    return FloatToStr(RangeLower(t)) + u"～"_s + FloatToStr(RangeUpper(t));
}

// The ruled list sheet of `groups` blocks below 13.0 cm: the title box, the
// entry lines of the head block (the one at 5 cm across the page or split as
// the others), the specimen grid and the notes under the last block.
void DrawListSheet(TDesignReport& report, TPageRecorder& prev, int groups, bool fullLineAt5)
{
    const bool recycled = UsesRecycledAggregate(TDesignReport::Record());
    // Each group adds one 2.4 cm block under 13.0, so five groups end at 25.0, and the notes start
    // 0.4 below that.
    const double bottom = 13.0 + kBlock * groups;
    SectionPainter p(prev, report.FontFace, report.LineWidthScale, 0, 0);
    p.Pen(5);
    p.Line(kTableLeft, 3.0, kTableRight, 3.0);
    p.Line(7.5, 2.0, 7.5, 3.0);
    p.Line(14.5, 2.0, 14.5, 3.0);
    p.Pen(2);
    p.Line(3.2, 4.0, 18.8, 4.0);
    // The plant sheet rules the line at 5 across the page. The stability list splits it, like the
    // lines at 6 and 7, into a left and a right half around the gap from 10.6 to 11.4.
    if (fullLineAt5)
        p.Line(3.2, 5.0, 18.8, 5.0);
    for (double y : {5.0, 6.0, 7.0}) {
        if (fullLineAt5 && y == 5.0)
            continue;
        p.Line(3.2, y, 10.6, y);
        p.Line(11.4, y, 18.8, y);
    }
    // A grid origin of 6.3 puts its data rows at 6.3 + 6.7 = 13.0, the top the callers give to the
    // first block.
    report.DrawSpecimenTableGrid(prev, 6.3, groups, 2);
    p.Pen(2);
    p.Size(10);
    p.Text(u"試験番号"_s, 3, kTableLeft, 8.5, kLabelRight, 11.7, true);
    p.Text(u"備考"_s, 3, 2.6, bottom + 0.4, 3.8, bottom + 1.2);
    p.Text(u"注－１    （１－⑦／⑧）×１００"_s, 0, 4.5, bottom + 0.4, 15.5, bottom + 1.2);
    p.Text(recycled ? u"Ａ＝再生アス密度"_s : u"Ａ＝アス密度"_s, 0, 4.5, bottom + 1.2, 10.5, bottom + 2.0);
    p.Text(u"Ｂ＝力計の係数"_s, 0, 4.5, bottom + 2.0, 10.5, bottom + 2.8);
}

// Beside the notes of a list sheet, right of its density and coefficient
// lines: what the specimens of a test the user kept over a change were
// made of.
void DrawKeptNote(TDesignReport& report, TPageRecorder& prev, int groups, int step)
{
    const QString note = KeptResultsNote(TDesignReport::Record(), step);
    // Nothing is drawn when the test has no such note.
    if (note.isEmpty())
        return;
    const double bottom = 13.0 + kBlock * groups;
    // The text before the full-width colon goes on the density line, and the rest goes on the
    // coefficient line, indented by 0.4.
    const qsizetype colon = note.indexOf(u'：');
    const QString head = note.left(colon), made = note.mid(colon + 1);
    SectionPainter p(prev, report.FontFace, report.LineWidthScale, 0, 0);
    // Only the second part is fitted, to 7.8 cm at no more than 9 points, before either part is
    // drawn, so the head is drawn at the same size.
    p.Fit(made, 18.6 - 10.8, 9);
    p.Text(head, 0, 10.8, bottom + 1.2, 18.6, bottom + 2.0);
    p.Text(made, 0, 11.2, bottom + 2.0, 18.6, bottom + 2.8);
    p.Size(10);
}

// The standard and immersion tests of one pair of groups under the sheet of
// the Marshall specimen table, and the retained stability when shown: values
// fitted from `size`.
void DrawTestPair(TDesignReport& report, TPageRecorder& prev, const int (&groups)[2], const QString& retained, int size,
                  double X, double Y)
{
    const GozaiRecord& r = TDesignReport::Record();
    SectionPainter p(prev, report.FontFace, report.LineWidthScale, 0, 0);
    // The grid comes first; the labels and values below are written into its two blocks.
    report.DrawMarshallSpecimenTable(prev, X, Y);
    // The retained stability shows only when the record does not hide it and the caller passes a
    // value.
    if (r.HideRetainedStability == 0 && !retained.isEmpty()) {
        p.Text(u"残 留 安 定 度 ＝ (60℃､48時間水浸後の安定度(kN)／安定度(kN))×100"_s, 0, X + 1.5, Y + 13.3, X + 15.5,
               Y + 13.7);
        const QString value = Cp932::Decode(Cp932::Encode(u"残留安定度= "_s + retained, 20).bytes) + u" ％"_s;
        p.Text(value, 2, X + 10, Y + 11.6, X + 15.5, Y + 12.1);
    }
    const char16_t* names[2] = {u"標　準", u"水　浸"};
    for (int t = 0; t < 2; ++t) {
        const MarshallGroup& g = r.Marshall.Groups[groups[t]];
        // The second test of the pair takes the block 2.4 cm below the first.
        const double d = kBlock * t;
        p.Size(10);
        p.Text(QString::fromUtf16(names[t]), 1, kTableLeft, Y + 6.7 + d, kLabelRight, Y + 8.7 + d, true);
        // A group without a mean density counts as not measured, so its asphalt content and its
        // theoretical density stay blank.
        const bool measured = !g.MeanDensity.Str().isEmpty();
        if (measured) {
            p.Fit(g.AsphaltContent.Str(), kFitWidth, size);
            p.Text(g.AsphaltContent.Str(), 1, ColumnLeft(1), Y + 7.5 + d, ColumnRight(1), Y + 7.9 + d);
        }
        // fitEach fits every value on its own, so one long value does not shrink the others.
        report.DrawGroupValues(prev, g, Y + 6.7 + d, measured, size, true);
    }
    // Kept over a change of what they were made from, they say of what.
    const QString note = KeptResultsNote(r, groups[0] == kMarshallStandardGroup ? 11 : 15);
    if (!note.isEmpty()) {
        p.Fit(note, 15.5 - 1.5, 9);
        p.Text(note, 0, X + 1.5, Y + 13.9, X + 15.5, Y + 14.3);
    }
    p.Size(10);
}

}  // namespace

// Rows run down from Y: circled numbers at Y + 1.2, names and units down to Y + 5.9, formulas down
// to Y + 6.7, then one 2.4 cm block per group. With two groups the bottom is Y + 11.5. The
// caller's font size is saved and restored at the end.
void TDesignReport::DrawSpecimenTableGrid(TPageRecorder& prev, double Y, int groups, int labelLinePen)
{
    const GozaiRecord& r = Record();
    SectionPainter p(prev, FontFace, LineWidthScale, 0, 0);
    TCanvas& c = p.Canvas();
    const int callerSize = c.Font.Size();
    const double bottom = Y + 6.7 + kBlock * groups;
    // With the caliper method, columns ④ and ⑤ hold diameter and cross-section in cm instead of
    // the two masses in g.
    const bool caliper = r.Marshall.CaliperMethod == 1;
    const bool recycled = UsesRecycledAggregate(r);

    p.Pen(5);
    for (double y : {Y + 1.2, Y + 1.6, Y + 5.9, Y + 6.7})
        p.Line(kTableLeft, y, kTableRight, y);
    for (int g = 1; g <= groups; ++g)
        p.Line(kTableLeft, Y + 6.7 + kBlock * g, kTableRight, Y + 6.7 + kBlock * g);
    p.Pen(labelLinePen);
    // The label column's right rule takes the caller's pen: 2 on the list sheets and 5 under the
    // test pairs.
    p.Line(kLabelRight, Y + 1.2, kLabelRight, bottom);

    p.Pen(2);
    for (int g = 0; g < groups; ++g) {
        const double top = Y + 6.7 + kBlock * g;
        // Column ① holds one value per group: the specimen lines leave it whole.
        c.Pen.Style = psDot;
        for (int row = 1; row <= 4; ++row)
            p.Line(ColumnLeft(2), top + 0.4 * row, kTableRight, top + 0.4 * row);
        c.Pen.Style = psSolid;
        // The solid rule at 2.0 cm separates the fifth specimen row from the mean row.
        p.Line(kTableLeft, top + 2.0, kTableRight, top + 2.0);
    }
    for (int k = 1; k <= 14; ++k) {
        // ColumnRight(7) is 11.2331, between ⑦ and ⑧, and ColumnRight(13) is 17.4329, between ⑬
        // and ⑭. The rule between each pair leaves out the band from Y + 1.6 to 2.0 where their
        // shared heading sits, and a rule about a column wide on each side closes that heading
        // underneath.
        const double x = ColumnRight(k);
        if (k == 7 || k == 13) {
            // Under the two-column headings "密度" and "安定度".
            p.Line(x, Y + 1.2, x, Y + 1.6);
            p.Line(x - 1, Y + 2.0, x + 1, Y + 2.0);
            p.Line(x, Y + 2.0, x, bottom);
        } else {
            p.Line(x, Y + 1.2, x, bottom);
        }
    }

    p.Text(u"密度"_s, 3, 10.3, Y + 1.6, 12.17, Y + 2.0);
    p.Text(u"安定度"_s, 3, 16.5, Y + 1.6, 18.37, Y + 2.0);

    // Without the caliper method, column ⑤ names the dry mass when PMA_SaiyoMitudo is on, and the
    // surface-dry mass otherwise.
    const QString names[15] = {
        recycled ? u"再生アス量"_s : u"アスファルト量"_s,
        u"供試体平均厚"_s,
        u"空中質量"_s,
        caliper ? u"供試体直径"_s : u"水中質量"_s,
        caliper ? u"供試体断面積"_s : (Setting("PMA_SaiyoMitudo") ? u"絶乾質量"_s : u"表乾質量"_s),
        u"容積"_s,
        u"実際"_s,
        u"理論"_s,
        u"アス容積率"_s,
        u"空隙率"_s,
        u"骨材間隙率"_s,
        u"飽和度"_s,
        u"力計の読み"_s,
        u"安定度"_s,
        u"フロ｜値"_s,
    };
    const QString units[15] = {u"％"_s,
                               u"cm"_s,
                               u"g"_s,
                               caliper ? u"cm"_s : u"g"_s,
                               caliper ? u"cm"_s : u"g"_s,
                               u"cm"_s,
                               u"g/cm"_s,
                               u"g/cm"_s,
                               u"％"_s,
                               u"％"_s,
                               u"％"_s,
                               u"％"_s,
                               QString(),
                               u"kN"_s,
                               QString()};
    // A 6-point digit raised beside a unit, such as the 2 or 3 of cm² and cm³.
    auto raised = [&](const QString& digit, double x1, double x2) {
        p.Size(6);
        p.Text(digit, 1, x1, Y + 5.1, x2, Y + 5.5);
    };
    // A stacked fraction in the formula rows: numerator from Y + 5.9 to 6.3, denominator below,
    // and a bar running from a tenth of a column in to lineRight.
    auto fraction = [&](const QString& over, const QString& under, double x0, double x1, double lineRight,
                        double overWidth, double underWidth) {
        p.Fit(over, overWidth, 7);
        p.Text(over, 1, x0, Y + 5.9, x1, Y + 6.3);
        p.Fit(under, underWidth, 7);
        p.Text(under, 1, x0, Y + 6.3, x1, Y + 6.7);
        p.Line(x0 + 0.10333, Y + 6.3, lineRight, Y + 6.3);
    };
    for (int k = 1; k <= 15; ++k) {
        const double x0 = ColumnLeft(k), x1 = ColumnRight(k);
        p.Size(callerSize);
        // U+2460 is ①, so k from 1 to 15 gives ① to ⑮.
        p.Text(QString(QChar(0x2460 + k - 1)), 1, x0, Y + 1.2, x1, Y + 1.6);
        p.Text(names[k - 1], 3, x0, Y + 2.5, x1, Y + 4.9, true);
        if (!units[k - 1].isEmpty()) {
            // Units are fitted to 1 cm at no more than the caller's size.
            c.Font.SetSize(callerSize);
            p.Fit(units[k - 1], 1.0, callerSize);
            p.Text(units[k - 1], 1, x0, Y + 5.1, x1, Y + 5.9);
        }
        switch (k) {
        case 5:
            // Only the caliper method puts a formula here: the area ④² / 4 × π, with the unit
            // squared.
            if (caliper) {
                raised(u"2"_s, x0 + 0.51665, x0 + 0.92997);
                // Area = π × diameter² / 4.
                p.Size(7);
                p.Text(u"④"_s, 1, x0, Y + 5.9, x0 + 0.51665, Y + 6.3);
                p.Text(u"４"_s, 1, x0, Y + 6.3, x0 + 0.51665, Y + 6.7);
                p.Line(x0 + 0.10333, Y + 6.3, x0 + 0.41332, Y + 6.3);
                p.Text(u"xπ"_s, 2, x0, Y + 5.9, x1, Y + 6.7);
                // The square on the diameter, raised at the top right of
                // the "④", at the smallest size that still reads.
                p.Size(kSmallestFittedPoints);
                p.Text(u"２"_s, 1, x0 + 0.36, Y + 5.9, x0 + 0.66, Y + 6.15);
            }
            break;
        case 6:
            raised(u"3"_s, x0 + 0.51665, x0 + 0.92997);
            // Volume is thickness × area with the caliper, or ⑤ − ④ from the masses otherwise.
            if (caliper) {
                p.Size(7);
                p.Text(u"②×⑤"_s, 1, x0, Y + 5.9, x1, Y + 6.7);
            } else {
                p.Fit(u"⑤－④"_s, 1.0, callerSize);
                p.Text(u"⑤－④"_s, 1, x0, Y + 5.9, x1, Y + 6.7);
            }
            break;
        case 7:
            raised(u"3"_s, x0 + 0.72331, x1);
            // Density ⑦ is ③ over ⑥.
            fraction(u"③"_s, u"⑥"_s, x0, x1, x0 + 0.92997, 1.0, 1.0);
            break;
        case 8: raised(u"3"_s, x0 + 0.72331, x1); break;
        // ⑨ is ① × ⑦ over A, the asphalt density named in the notes.
        case 9: fraction(u"①×⑦"_s, u"Ａ"_s, x0, x1, x0 + 0.92997, 1.0, 0.8); break;
        case 10:
        case 11:
        case 14: {
            // ⑩ points to note 1, (1 − ⑦/⑧) × 100; ⑪ adds ⑨ and ⑩; ⑭ multiplies the gauge reading
            // ⑬ by the coefficient B.
            const QString formula = k == 10 ? u"注－１"_s : k == 11 ? u"⑨＋⑩"_s : u"Ｂ×⑬"_s;
            p.Fit(formula, 1.0, 7);
            p.Text(formula, 1, x0, Y + 5.9, x1, Y + 6.7);
            break;
        }
        case 12:
            // ⑫ is ⑨ over ⑪ in the column's left half, with ×100 beside it.
            fraction(u"⑨"_s, u"⑪"_s, x0, x0 + 0.51665, x0 + 0.41332, 0.5, 0.5);
            p.Fit(u"×100"_s, 0.6, 7);
            p.Text(u"×100"_s, 1, x0 + 0.41332, Y + 6.1, x1, Y + 6.5);
            break;
        case 15:
            // The flow unit 1/100 cm is a small fraction on the left with cm on the right.
            p.Size(9);
            p.Text(u"1"_s, 1, x0, Y + 5.1, x0 + 0.61998, Y + 5.5);
            p.Fit(u"100"_s, 0.61998, 9);
            p.Text(u"100"_s, 1, x0, Y + 5.5, x0 + 0.61998, Y + 5.9);
            p.Line(x0 + 0.10333, Y + 5.5, x0 + 0.51665, Y + 5.5);
            p.Fit(u"cm"_s, 0.4, callerSize);
            p.Text(u"cm"_s, 1, x0 + 0.61998, Y + 5.1, x1, Y + 5.9);
            break;
        default: break;
        }
    }
    c.Pen.Style = psSolid;
    p.Size(callerSize);
}

void TDesignReport::DrawGroupValues(TPageRecorder& prev, const MarshallGroup& g, double top, bool maxDensity, int size,
                                    bool fitEach)
{
    SectionPainter p(prev, FontFace, LineWidthScale, 0, 0);
    // A size of 9 or 10 becomes 8; smaller sizes pass through unchanged.
    size = std::min(size, kLargestValue);
    p.Size(size);
    auto cell = [&](int k, int row, const ShortString<8>& value) {
        const QString text = value.Str();
        // Blank or space-only stored values leave their cell empty.
        if (text.trimmed().isEmpty())
            return;
        if (fitEach)
            p.Fit(text, kFitWidth, size);
        p.Text(text, 1, ColumnLeft(k), top + 0.4 * row, ColumnRight(k), top + 0.4 * (row + 1));
    };
    // Rows 0 to 4 take the five specimens in columns ②–⑦ and ⑬–⑮, and row 5 takes the group's
    // means and derived values.
    for (int s = 0; s < kMarshallSpecimens; ++s) {
        const MarshallSpecimen& m = g.Specimens[s];
        cell(2, s, m.Thickness);
        cell(3, s, m.MassInAir);
        cell(4, s, m.MassInWater);
        cell(5, s, m.SsdMass);
        cell(6, s, m.Volume);
        cell(7, s, m.Density);
        cell(13, s, m.GaugeReading);
        cell(14, s, m.Stability);
        cell(15, s, m.Flow);
    }
    cell(7, 5, g.MeanDensity);
    // Theoretical density shows only when the caller asks for it, which the test pairs and the
    // plant sheet tie to a measured mean density.
    if (maxDensity)
        cell(8, 5, g.MaxDensity);
    cell(9, 5, g.AsphaltVolume);
    cell(10, 5, g.AirVoids);
    cell(11, 5, g.Vma);
    cell(12, 5, g.Saturation);
    cell(14, 5, g.MeanStability);
    cell(15, 5, g.MeanFlow);
}

void TDesignReport::DrawMarshallStabilityList(TPageRecorder& prev, int part, double, double)
{
    const GozaiRecord& r = Record();
    const MarshallRecord& m = r.Marshall;
    const bool recycled = UsesRecycledAggregate(r);
    const int levels = MarshallLevelCount(r);
    // Part 0 takes up to five groups, and part 1 the rest up to kMarshallTestedGroups. With 4
    // levels, part 1 gets max(0, 4 − 5) = 0 and prints the ruled sheet with no blocks and no
    // header values.
    const int n = part == 0 ? std::min(levels, 5) : std::max(0, std::min(levels, kMarshallTestedGroups) - 5);

    SectionPainter p(prev, FontFace, LineWidthScale, 0, 0);
    TCanvas& c = p.Canvas();
    DrawListSheet(*this, prev, n, false);
    // Only the first part carries the kept-results note.
    if (part == 0)
        DrawKeptNote(*this, prev, n, 8);

    const QString title = u"マーシャル安定度試験結果一覧表"_s;
    p.Fit(title, 6.0, 15);
    p.Text(title, 3, 8.0, 2.0, 14.0, 3.0);
    p.Size(10);

    p.Text(u"合材種別"_s, 3, 3.2, 3.0, 5.2, 4.0);
    p.Text(recycled ? u"再生アス密度(Ａ)"_s : u"アス密度(Ａ)"_s, 3, 11.4, 5.0, 14.4, 6.0);
    p.Text(u"力計の係数(Ｂ)"_s, 3, 11.4, 6.0, 14.4, 7.0);

    if (n > 0) {
        const QString mixType = MaterialPrintName(r, r.MixtureName.Str());
        p.Fit(mixType, 12.0);
        p.Text(mixType, 1, 6.5, 3.0, 15.5, 4.0);
        p.Size(10);
        // A row of the left header block, blank as a whole when its value is.
        auto headerRow = [&](const QString& value, const QString& label, const QString& unit, double y) {
            if (value.isEmpty())
                return;
            p.Text(value, 1, 5.2, y, 9.2, y + 1.0);
            p.Text(label, 3, 3.2, y, 5.2, y + 1.0);
            p.Text(unit, 0, 9.2, y, 10.2, y + 1.0);
        };
        const QString mixing = m.MixTemperature[0].Str(), compaction = m.MixTemperature[1].Str();
        // A temperature stored empty leaves its whole row blank.
        headerRow(mixing.isEmpty() ? QString() : TemperatureText(mixing), u"混合温度"_s, u"℃"_s, 4.0);
        headerRow(compaction.isEmpty() ? QString() : TemperatureText(compaction), u"締固温度"_s, u"℃"_s, 5.0);
        headerRow(m.CompactionCount.Str(), u"突固回数"_s, u"回"_s, 6.0);
        if (!m.TestTemperature.Str().isEmpty()) {
            p.Text(m.TestTemperature.Str(), 1, 14.4, 4.0, 16.4, 5.0);
            p.Text(u"試験温度"_s, 3, 11.4, 4.0, 14.4, 5.0);
            p.Text(u"℃"_s, 1, 16.4, 4.0, 17.4, 5.0);
        }
        // Density prints with three decimals; a value that does not convert prints as 0.000.
        p.Text(FormatFloat(u"0.000"_s, StrToFloatDef0(m.AsphaltDensity.Str())), 1, 14.5, 5.0, 16.5, 6.0);
        // The unit ends where its raised digit begins.
        p.Text(u"g/cm"_s, 2, 16.4, 5.0, 17.4 + kCellTextInsetCm, 6.0);
        p.Size(8);
        p.Text(u"3"_s, 1, 17.4, 5.0, 17.9, 5.5);
        p.Size(10);
        p.Text(m.GaugeCoefficient.Str(), 1, 14.5, 6.0, 16.5, 7.0);
    }

    for (int j = 1; j <= n; ++j) {
        const double top = 13.0 + kBlock * (j - 1);
        // Part 1's blocks are groups 5 onwards and are numbered from ６, continuing part 0's
        // numbering.
        const int group = part == 0 ? j - 1 : j + 4;
        const MarshallGroup& g = m.Groups[group];
        p.Size(11);
        p.Text(ToFullWidth(QString::number(part == 0 ? j : j + 5)), 1, kTableLeft, top, kLabelRight, top + kBlock);
        p.Size(10);
        // Centred on the five specimen rows (middle at top + 1.0), not on the whole block.
        p.Text(g.AsphaltContent.Str(), 1, ColumnLeft(1), top - 0.2, ColumnRight(1), top + 2.2);
        // Fitting the widest expected value sets one size, which DrawGroupValues then uses for
        // every cell because fitEach is off.
        p.Fit(u"0000.0"_s, kFitWidth);
        DrawGroupValues(prev, g, top, true, c.Font.Size(), false);
    }
    p.Size(10);
    c.Pen.Width = prev.CalcPenWidth(2);
    c.Pen.Style = psSolid;
}

void TDesignReport::DrawMarshallSpecimenTable(TPageRecorder& prev, double X, double Y)
{
    const GozaiRecord& r = Record();
    constexpr int G = 2;
    DrawSpecimenTableGrid(prev, Y, G, 5);
    SectionPainter p(prev, FontFace, LineWidthScale, 0, 0);
    // b is Y plus two blocks; the grid's bottom is b + 6.7, and the notes start 0.4 below it.
    const double b = Y + kBlock * G;
    p.Text(u"備　考"_s, 0, X, b + 7.1, X + 10, b + 7.5);
    p.Text(u"注－１ （１－⑦／⑧）×１００"_s, 0, X + 1.5, b + 7.1, X + 10, b + 7.5);
    const QString density =
        UsesRecycledAggregate(r) ? u"再生アスファルトの密度（Ａ）＝"_s : u"アスファルトの密度（Ａ）＝"_s;
    p.Text(density + ToFullWidth(r.Marshall.AsphaltDensity.Str()), 0, X + 1.5, b + 7.7, X + 10, b + 8.1);
    p.Text(u"力　計　の　係　数（Ｂ）＝"_s + ToFullWidth(r.Marshall.GaugeCoefficient.Str()), 0, X + 1.5, b + 8.1,
           X + 10, b + 8.5);
}

void TDesignReport::DrawDesignMarshallProperties(TPageRecorder& prev, int itemNo, int tableNo, int, double X, double Y)
{
    SectionPainter p(prev, FontFace, LineWidthScale, 0, 0);
    p.Text(QString::number(itemNo) + u"）設定アスファルト量におけるマーシャル性状値"_s, 0, X, Y, X + 15, Y + 0.4);
    // The caption stands a millimetre above the table's top line, not on it.
    p.Text(u"表－"_s + QString::number(tableNo) + u"　設定アスファルト量におけるマーシャル性状値"_s, 1, X + 1,
           Y + kCaptionTop, X + 15, Y + kCaptionTop + 0.4);
    // Retained stability comes from entry 10 of the lab summary, and values are fitted from 9
    // points.
    DrawTestPair(*this, prev, {kMarshallStandardGroup, kMarshallImmersionGroup}, Record().SummaryMarshallLab[10].Str(),
                 9, X, Y);
}

void TDesignReport::DrawTrialMixMarshall(TPageRecorder& prev, int itemNo, int tableNo, double X, double Y)
{
    SectionPainter p(prev, FontFace, LineWidthScale, 0, 0);
    p.Size(10);
    p.Text(QString::number(itemNo) + u"）試験練り混合物のマーシャル性状値"_s, 0, X, Y, X + 15, Y + 0.4);
    p.Text(u"表－"_s + QString::number(tableNo) + u"　マーシャル性状値"_s, 1, X + 5, Y + kCaptionTop, X + 12,
           Y + kCaptionTop + 0.4);
    // The plant pair reads entry 10 of the plant summary and fits from 10 points. The group values
    // are still capped at 8; only the asphalt content in ① uses the full 10.
    DrawTestPair(*this, prev, {kMarshallPlantStandardGroup, kMarshallPlantImmersionGroup},
                 Record().SummaryMarshallPlant[10].Str(), 10, X, Y);
}

int PlantGroupCount(const GozaiRecord& r)
{
    // Each plant group with a stored theoretical density counts as one; the bools add as 0 or 1.
    const int g = !r.Marshall.Groups[kMarshallPlantStandardGroup].MaxDensity.IsEmpty() +
                  !r.Marshall.Groups[kMarshallPlantImmersionGroup].MaxDensity.IsEmpty();
    // With neither group measured, the sheet still rules two blocks.
    return g > 0 ? g : 2;
}

void TDesignReport::DrawPlantTrialMarshallList(TPageRecorder& prev, int, int, double, double)
{
    const GozaiRecord& r = Record();
    const MarshallRecord& m = r.Marshall;
    const int G = PlantGroupCount(r);
    SectionPainter p(prev, FontFace, LineWidthScale, 0, 0);
    TCanvas& c = p.Canvas();
    c.Font.Name = FontFace;
    p.Size(10);
    DrawListSheet(*this, prev, G, true);
    DrawKeptNote(*this, prev, G, 15);

    const int saved = c.Font.Size();
    // Each title line is fitted to 6 cm at no more than the sheet's size, which is then restored.
    p.Fit(u"プラント試験練りにおける"_s, 6.0, saved);
    p.Text(u"プラント試験練りにおける"_s, 3, 8.0, 2.0, 14.0, 2.5);
    p.Fit(u"マーシャル安定度試験"_s, 6.0, saved);
    p.Text(u"マーシャル安定度試験"_s, 3, 8.0, 2.5, 14.0, 3.0);
    p.Size(saved);

    p.Text(u"合材種別"_s, 3, 3.2, 4.0, 5.2, 5.0);
    p.Text(UsesRecycledAggregate(r) ? u"再生アス密度(Ａ)"_s : u"アス密度(Ａ)"_s, 3, 3.2, 6.0, 6.2, 7.0);
    p.Text(u"力計の係数(Ｂ)"_s, 3, 11.4, 6.0, 14.4, 7.0);
    const QString mixType = MaterialPrintName(r, r.MixtureName.Str());
    p.Fit(mixType, 12.0);
    p.Text(mixType, 1, 6.5, 4.0, 15.5, 5.0);
    p.Size(10);
    p.Text(FormatFloat(u"0.000"_s, StrToFloatDef0(m.AsphaltDensity.Str())), 1, 6.5, 6.0, 8.5, 7.0);
    // The unit ends where its raised digit begins.
    p.Text(u"ｇ/cm"_s, 2, 8.5, 6.0, 9.5 + kCellTextInsetCm, 7.0);
    p.Size(8);
    p.Text(u"3"_s, 0, 9.5 - kCellTextInsetCm, 6.0, 10.0, 6.5);
    p.Size(10);
    p.Text(m.GaugeCoefficient.Str(), 1, 14.5, 6.0, 16.5, 7.0);

    // A sheet of one band shows the test that was measured, whichever it is.
    struct Shown {
        int group;
        const char16_t* name;
    };
    Shown shown[2] = {{kMarshallPlantStandardGroup, u"標準"}, {kMarshallPlantImmersionGroup, u"水浸"}};
    // One band measured in immersion only puts the immersion group in the first slot; one band
    // measured in standard keeps the standard group there.
    if (G == 1 && m.Groups[kMarshallPlantStandardGroup].MaxDensity.IsEmpty())
        shown[0] = shown[1];
    for (int i = 0; i < G; ++i) {
        const MarshallGroup& g = m.Groups[shown[i].group];
        const double top = 13.0 + kBlock * i;
        p.Size(11);
        p.Text(QString::fromUtf16(shown[i].name), 1, kTableLeft, top, kLabelRight, top + kBlock);
        const bool measured = !g.MeanDensity.Str().isEmpty();
        // Unlike the stability list, the content here is centred on the whole 2.4 cm block.
        if (measured)
            p.Text(g.AsphaltContent.Str(), 1, ColumnLeft(1), top, ColumnRight(1), top + kBlock);
        p.Fit(u"0000.0"_s, kFitWidth);
        DrawGroupValues(prev, g, top, measured, c.Font.Size(), false);
    }
    p.Size(10);
    // Leaves the canvas with a thin solid pen for whatever is drawn next.
    c.Pen.Width = prev.CalcPenWidth(2);
    c.Pen.Style = psSolid;
}
