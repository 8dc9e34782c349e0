// Report item 2: the summary sheet "アスファルト混合物配合設定総括表", one
// page summing up the whole design: the heading, the binders and other
// materials, the aggregates, then the design, Marshall and site blocks.
#include <QList>
#include <algorithm>

#include "data/KaishitsuSeijo.h"
#include "data/Sinkotuzai.h"
#include "data/Sokatuhyo.h"
#include "data/SummaryTables.h"
#include "design/SaisyuGenbaHaigoHyo.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/NamesInTurn.h"
#include "foundation/PageRecorder.h"
#include "foundation/PrintCm.h"
#include "foundation/SieveTable.h"
#include "foundation/TextBreaks.h"
#include "platform/Canvas.h"
#include "platform/DateTime.h"
#include "platform/JapaneseEra.h"
#include "report/DesignReport.h"
#include "report/ReportHelpers.h"

using namespace Qt::StringLiterals;

namespace {

// How far a left-aligned text stands from the line at its cell's left.
constexpr double kInsetCm = 0.05;

// The four names at the start of a material header of any kind.
struct SlotNames {
    const ShortString<32>* name;
    const ShortString<32>* printName;
    const ShortString<32>* origin;
    const ShortString<32>* supplier;
    bool Named() const { return !name->IsEmpty(); }
    QString Name() const { return name->Str(); }
    QString PrintName() const { return PrintedName(printName->Str(), name->Str()); }
    QString Origin() const { return origin->Str(); }
    QString Supplier() const { return supplier->Str(); }
};

template <class Master>
SlotNames NamesOf(const Master& master)
{
    return {&master.Name, &master.PrintName, &master.Origin, &master.Supplier};
}

// A name over a column of the laboratory mix table. Its cell is too low for
// two lines of the smallest size set elsewhere: a name too long for one
// line would be narrowed there to a third of its width and cannot be read.
// Such a name takes two lines at a smaller size instead where its
// characters come out markedly wider so, as large as two lines keep clear
// of the cell's rules.
struct TwoLineHead {
    QStringList lines;  // empty: the name keeps one line
    int pixels = 0;     // the font's height
    int percent = 100;  // the width its characters are set at
};

// Where a name breaks into two lines: at its strongest kind of place (a
// bracket or a blank before a change of kind of character, that before a
// place inside one word), there where the wider line is narrowest.
QList<qsizetype> HeadBreaks(const QString& name)
{
    const QList<TextBreak> breaks = TextBreaks(name);
    TextBreak::Strength strongest = TextBreak::Inside;
    for (const TextBreak& b : breaks)
        strongest = std::max(strongest, b.strength);
    QList<qsizetype> places;
    for (const TextBreak& b : breaks)
        if (b.strength == strongest)
            places << b.at;
    return places;
}

TwoLineHead LayOutTwoLineHead(TCanvas& c, const QString& name, double width, double height, int onePoints)
{
    RefreshPrintMetrics();
    const int saved = c.Font.Height;
    const double room = width - 2 * kHeadInsetCm;
    // The one line at its size, narrowed to the room.
    c.Font.SetSize(onePoints);
    const double oneWidth = TextWidthCm(c, name.trimmed());
    const double onePercent = std::min(1.0, room / std::max(oneWidth, 0.001));
    // Two lines: each character's ink stands within its half of the cell
    // with the air a text keeps from a rule.
    constexpr double kAirCm = 0.029;
    TwoLineHead best;
    best.pixels = int(PrintDpiY * (height - 2 * kAirCm) / 2 / 2.54);
    c.Font.Height = -best.pixels;
    double bestWidest = 0;
    for (const qsizetype at : HeadBreaks(name)) {
        const QString first = name.left(at).trimmed(), second = name.mid(at).trimmed();
        if (first.isEmpty() || second.isEmpty())
            continue;
        const double widest = std::max(TextWidthCm(c, first), TextWidthCm(c, second));
        if (best.lines.isEmpty() || widest < bestWidest) {
            best.lines = {first, second};
            bestWidest = widest;
        }
    }
    c.Font.Height = saved;
    if (best.lines.isEmpty())
        return {};
    best.percent = std::clamp(int(100 * room / bestWidest), 1, 100);
    // The smaller size pays only where it sets the characters a fifth wider
    // than the narrowed line: a name a little too long keeps its one line.
    const double onePt = onePoints * onePercent;
    const double twoPt = best.pixels * 72.0 / PrintDpiY * best.percent / 100;
    if (twoPt < 1.2 * onePt)
        return {};
    return best;
}

// The name a column of the summary's mix proportions prints for the slot
// of a material now called `current`: the laboratory mix keeps its rows by
// slot, and a row of a material no longer in the mixture (another put in its
// slot since, the page's heading following the new one) names the material
// the figures under it were made for.
QString MixColumnName(const GozaiRecord& r, const ShortString<32>& labName, const SlotNames& slot)
{
    const QString made = labName.Str();
    if (made.trimmed().isEmpty() || made == slot.Name() || !MaterialPrintName(r, made).isEmpty())
        return slot.PrintName();
    return made;
}

// The names of the final site mix table's columns on the summary page, by
// the material each column's figures were weighed for: a column headed by a
// material the final table holds no row of (another put in its slot since)
// takes, in order, the rows of the table whose materials are no longer in
// the mixture. Empty where the page's heading stands.
QList<QString> FinalColumnMadeFor(const GozaiRecord& r)
{
    QList<QString> madeFor(15);
    const SiteTableRecord& table = r.SiteTables[1];
    auto held = [&](const QString& name) {
        for (const SiteMixRow& row : table.Row)
            if (row.Name.Str().trimmed() == name.trimmed())
                return true;
        return false;
    };
    const QStringList bins = PlantBinNames(r);
    QStringList gone;
    for (const SiteMixRow& row : table.Row) {
        const QString name = row.Name.Str().trimmed();
        if (!name.isEmpty() && MaterialPrintName(r, name).isEmpty() && !bins.contains(name) && name != u"再生骨材"_s)
            gone << name;
    }
    for (int Q = 0; Q < 15 && !gone.isEmpty(); ++Q) {
        const QString heading = r.SummarySiteHeadings[Q].Str();
        if (!heading.trimmed().isEmpty() && !MaterialPrintName(r, heading).isEmpty() && !held(heading))
            madeFor[Q] = gone.takeFirst();
    }
    return madeFor;
}

// Drawing on one page with the report's face and line factor.
class Sheet {
public:
    Sheet(TPageRecorder& prev, const QString& face, double scale)
        : prev_(prev), c_(*prev.GetPageCanvas()), scale_(scale)
    {
        c_.Font.Name = face;
    }
    TCanvas& Canvas() { return c_; }
    void Size(int points) { c_.Font.SetSize(points); }
    // The size `FitFontSize` gives for the text in width cm, from `from`.
    void Fit(const QString& text, double width, int from)
    {
        Size(from);
        Size(FitFontSize(c_, text, width));
    }
    void Pen(int tenths) { c_.Pen.Width = prev_.CalcPenWidth(tenths); }
    void Text(const QString& t, int align, double x1, double y1, double x2, double y2)
    {
        DrawTextInBox(c_, t, align, x1, y1, x2, y2, false, scale_);
    }
    void Centred(const QString& t, double x1, double y1, double x2, double y2) { Text(t, 1, x1, y1, x2, y2); }
    // A text fitted to its cell from `from` points, centred, clear of the
    // cell's lines. One still too wide at the smallest size is narrowed into
    // one line: broken into two, its lower line would cross the line under
    // a cell that is taller than the rows beside it.
    void FittedCell(const QString& t, int from, double x1, double y1, double x2, double y2)
    {
        const double space = x2 - x1 - 2 * kInsetCm;
        Fit(t, space, from);
        const double width = Width(t);
        if (width <= space) {
            Centred(t, x1, y1, x2, y2);
            return;
        }
        DrawTextCondensed(c_, 0, std::max(1, int(space / width * 100)), x1 + kInsetCm,
                          (y1 + y2 - TextHeightCm(c_, t)) / 2, t);
    }
    // A name on the line at the cell's bottom edge, fitted from `from`
    // points. One too long for a line even at the smallest size takes two
    // lines of the cell's height, the first above the cell, so neither runs
    // into the line under it.
    // Where a name set on two lines breaks: between words or kinds of
    // character, at the place that leaves the wider line narrowest (so the
    // name is set largest); in the middle only when it has no such place.
    qsizetype HalfAtWord(const QString& t)
    {
        qsizetype best = -1;
        double bestWidth = 0;
        for (const qsizetype at : WordBreaks(t)) {
            const double wider = std::max(TextWidthCm(c_, t.left(at)), TextWidthCm(c_, t.mid(at)));
            if (best < 0 || wider < bestWidth) {
                best = at;
                bestWidth = wider;
            }
        }
        if (best > 0)
            return best;
        qsizetype half = (t.size() + 1) / 2;
        if (t.at(half - 1).isHighSurrogate())
            ++half;
        return half;
    }
    void NameOverLine(const QString& t, int from, double x1, double y1, double x2, double y2)
    {
        Fit(t, x2 - x1, from);
        if (TextWidthCm(c_, t) < x2 - x1 - 0.01) {
            Centred(t, x1, y1, x2, y2);
            return;
        }
        const qsizetype half = HalfAtWord(t);
        const QString first = t.left(half), second = t.mid(half);
        Size(from);
        const int size = std::min(FitFontSize(c_, first, x2 - x1), FitFontSize(c_, second, x2 - x1));
        Size(size);
        Centred(first, x1, 2 * y1 - y2, x2, y1);
        Centred(second, x1, y1, x2, y2);
    }
    void Frame(double x1, double y1, double x2, double y2) { DrawFrameCm(c_, x1, y1, x2, y2, scale_); }
    void Line(double x1, double y1, double x2, double y2) { DrawStyledLineCm(c_, x1, y1, x2, y2, scale_); }
    void HLine(double x1, double x2, double y) { Line(x1, y, x2, y); }
    void VLine(double x, double y1, double y2) { Line(x, y1, x, y2); }
    // A block whose material is not used: one diagonal across it.
    void CrossOut(double x1, double y1, double x2, double y2)
    {
        Pen(2);
        Line(x1, y2, x2, y1);
    }
    void Title(const QString& t, double x1, double y1, double x2, double y2)
    {
        Size(9);
        Text(t, 0, x1, y1, x2, y2);
    }
    // A block's title above it, its outer frame, the label column's
    // separator and the framed standards row; cell lines follow at pen 2.
    void Block(const QString& title, double x1, double top, double x2, double bottom, double labelRight,
               double standardsTop, double standardsBottom)
    {
        Title(title, x1, top - 0.368, x2, top);
        Pen(10);
        Frame(x1, top, x2, bottom);
        Pen(5);
        VLine(labelRight, top, bottom);
        Frame(x1, standardsTop, x2, standardsBottom);
        Pen(2);
    }
    void Decimal(const DecimalColumn& column, const QString& t, double x1, double y1, double x2, double y2)
    {
        column.Draw(c_, t, x1, y1, x2, y2, scale_);
    }
    void DecimalCell(const QString& t, double x1, double y1, double x2, double y2)
    {
        DrawDecimalCell(c_, t, x1, y1, x2, y2, scale_);
    }
    // A number aligned on its point, from `from` points fitted to `width`.
    void FittedDecimal(const QString& t, double width, int from, double x1, double y1, double x2, double y2)
    {
        Fit(t, width, from);
        DecimalCell(t, x1, y1, x2, y2);
    }
    // A name fitted to `width` from `from` points; a name still too wide at
    // the smallest size is condensed into its cell instead of running over
    // the next one.
    void Name(const QString& t, int align, double width, int from, double x1, double y1, double x2, double y2)
    {
        Fit(t, width, from);
        DrawTextFitted(c_, t, align, x1, y1, x2, y2, false, scale_);
    }
    // A name laid out on two lines (LayOutTwoLineHead), each line in its half
    // of the cell, from the cell's left with its inset or centred.
    void TwoLines(const TwoLineHead& head, int align, double x1, double y1, double x2, double y2)
    {
        const int saved = c_.Font.Height;
        c_.Font.Height = -head.pixels;
        // Each line centred in its half of the cell less a strip at the
        // rule: a character's ink stands high in its line, the marks of a
        // kana above it, and the lines have air to spare between them.
        constexpr double kStripCm = 0.02;
        const double mid = (y1 + y2) / 2;
        const double bands[2][2] = {{y1 + kStripCm, mid}, {mid, y2 - kStripCm}};
        for (int k = 0; k < 2; ++k) {
            const QString& line = head.lines[k];
            const double lineWidth = TextWidthCm(c_, line) * head.percent / 100;
            const double x = align == 1 ? (x1 + x2 - lineWidth) / 2 : x1 + kHeadInsetCm;
            DrawTextCondensed(c_, 0, head.percent, x, (bands[k][0] + bands[k][1] - TextHeightCm(c_, line)) / 2, line);
        }
        c_.Font.Height = saved;
    }
    // A head in its cell (DrawHead) from `from` points.
    void Head(const QString& t, int align, int from, double x1, double y1, double x2, double y2)
    {
        DrawHead(c_, t, align, x1, y1, x2, y2, from, scale_);
    }
    // A name in at most two lines of its cell, from `from` points: broken
    // between words or kinds of character as any wrapped text is, the size
    // lowered until two lines fit the cell's height, and a second line still
    // too wide condensed rather than broken again (further breaks would
    // stack lines over each other).
    void TwoLineName(const QString& t, int from, int align, double x1, double y1, double x2, double y2)
    {
        Size(from);
        const double inset = align == 1 ? (x2 - x1) / 10 : 0;
        const double space = x2 - x1 - 2 * inset;
        if (Width(t) <= x2 - x1) {
            Text(t, align, x1, y1, x2, y2);
            return;
        }
        const double mid = (y1 + y2) / 2;
        while (c_.Font.Size() > 5 && TextHeightCm(c_, t) > mid - y1)
            Size(c_.Font.Size() - 1);
        qsizetype cut = WrapPointCm(c_, t, space);
        if (cut <= 0) {
            // No place to break fits (one long figure or Latin word): the
            // first line is filled.
            cut = 0;
            for (qsizetype next = 0; next < t.size();) {
                next += t[next].isHighSurrogate() && next + 1 < t.size() ? 2 : 1;
                if (cut > 0 && Width(t.left(next)) > space)
                    break;
                cut = next;
            }
        }
        DrawTextFitted(c_, t.left(cut).trimmed(), align, x1, y1, x2, mid, false, scale_);
        DrawTextFitted(c_, t.mid(cut).trimmed(), align, x1, mid, x2, y2, false, scale_);
    }
    double Width(const QString& t) { return TextWidthCm(c_, t, scale_); }
    double Scale() const { return scale_; }
    void Bold(bool on)
    {
        if (on)
            c_.Font.Style |= fsBold;
        else
            c_.Font.Style &= ~unsigned(fsBold);
    }
    // "g/cm" in the unit row y1 to y2 with its "3" raised right after it.
    // The "3" hangs from just under the row's top line rather than
    // straddling it, at the smallest size that still reads.
    void CubicUnit(double x, double width, double y1, double y2)
    {
        Fit(u"g/cm"_s, width, 8);
        Centred(u"g/cm"_s, x, y1, x + 0.7, y2);
        const double after = x + 0.35 + Width(u"g/cm"_s) / 2;
        Size(kSmallestFittedPoints);
        const double top = y1 + 0.03;
        Text(u"3"_s, 0, after - kCellTextInsetCm, top, x + width, top + TextHeightCm(c_, u"3"_s));
    }

private:
    TPageRecorder& prev_;
    TCanvas& c_;
    double scale_;
};

// A standard or value as the sheet shows it: ranges in words, "-" for nothing.
QString Shown(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : FormatSpecRangeKeepShort(text);
}

// The sieves the aggregate blocks show, in order. Headings and values use
// this one list, so their columns stay aligned whatever the ranges hold.
QList<int> ShownSieves(const GozaiRecord& r)
{
    QList<int> sieves;
    for (int j = 1; j <= 19; ++j)
        if (IsSieveUsed(GradingRangeText(r, j)))
            sieves << j;
    return sieves;
}

QString SieveLabel(int sieve)
{
    const double size = SieveSize(sieve);
    if (size > 1.0 || sieve == 19)
        return SieveName(sieve);
    return QString::number(RoundHalfAway(size * 1000));
}

// Sieve headings from x0 in columns of width w: labels and, under the first
// sieve and the first of 1 mm or less, "mm" and "μm".
void DrawSieveHeadings(Sheet& s, const QList<int>& sieves, double x0, double w, double labelY1, double labelY2,
                       double unitY1, double unitY2)
{
    bool mm = false, um = false;
    for (int k = 0; k < sieves.size(); ++k) {
        const double x = x0 + w * k;
        const QString label = SieveLabel(sieves[k]);
        s.FittedCell(label, 8, x, labelY1, x + w, labelY2);
        const bool small = SieveSize(sieves[k]) <= 1.0;
        QString unit;
        if (!mm && !small) {
            unit = u"mm"_s;
            mm = true;
        } else if (!um && small) {
            unit = u"μm"_s;
            um = true;
            mm = true;
        }
        if (!unit.isEmpty())
            s.FittedCell(unit, 8, x, unitY1, x + w, unitY2);
        s.Pen(2);
        if (k > 0)
            s.VLine(x, labelY1, unitY2);
    }
}

// ---- design block: mix proportions, composite, hot-bin and extracted gradings ----
void DrawDesignBlock(Sheet& s, const GozaiRecord& r, const QList<int>& sieves, bool recycled)
{
    const double w = 15.1 / 17;
    const double ws = 13.6 / std::max<int>(1, int(sieves.size()));
    s.Title(u"【配合設計】"_s, 2.5, 17.284, 19.5, 17.652);
    s.Pen(2);
    for (int k = 0; k <= 6; ++k)
        s.HLine(4.4, 19.5, 18.02 + 0.368 * k);
    for (int k = 1; k <= 5; ++k)
        s.HLine(4.4, 19.5, 20.596 + 1.84 / 6 * k);
    for (int k = 1; k <= 16; ++k)
        s.VLine(4.4 + k * w, 18.02, 19.124);
    struct Group {
        const char* name;
        int from, to;
    };
    const Group groups[] = {{"瀝青材", 0, 4},   {"石粉", 4, 7},       {"細骨材", 7, 10},
                            {"粗骨材", 10, 14}, {"再生骨材", 14, 16}, {"合計", 16, 17}};
    for (const Group& g : groups) {
        s.Frame(4.4 + g.from * w, 17.652, 4.4 + g.to * w, 18.02);
        s.Size(9);
        s.Centred(QString::fromUtf8(g.name), 4.4 + g.from * w, 17.652, 4.4 + g.to * w, 18.02);
    }
    s.Pen(10);
    s.Frame(2.5, 17.652, 19.5, 22.804);
    s.Pen(5);
    s.Frame(2.5, 17.652, 19.5, 18.388);
    s.VLine(4.4, 17.652, 22.804);
    s.Frame(2.5, 19.124, 19.5, 20.596);
    s.Frame(2.5, 20.596, 19.5, 22.436);
    s.Frame(2.5, 22.436, 4.4, 22.804);
    s.Pen(2);
    s.HLine(2.5, 4.4, 18.756);
    s.VLine(5.9, 19.124, 22.804);
    s.Frame(4.4, 19.124, 19.5, 19.492);
    s.Size(9);
    s.Centred(u"室内配合表"_s, 2.5, 17.652, 4.4, 18.388);
    s.Centred(u"骨材配合"_s, 2.5, 18.388, 4.4, 18.756);
    s.Centred(u"全配合"_s, 2.5, 18.756, 4.4, 19.124);
    s.Centred(u"合成粒度"_s, 2.5, 19.124, 4.4, 20.596);
    s.Centred(u"ﾎｯﾄﾋﾞﾝ粒度"_s, 2.5, 20.596, 4.4, 22.436);
    s.Centred(u"抽出粒度"_s, 2.5, 22.436, 4.4, 22.804);
    s.Size(8);
    s.Centred(u"フルイ目"_s, 4.4, 19.124, 5.9, 19.492);
    s.Centred(u"粒度規格"_s, 4.4, 19.492, 5.9, 19.86);
    s.Centred(u"室内配合"_s, 4.4, 19.86, 5.9, 20.228);
    s.Centred(u"現場配合"_s, 4.4, 20.228, 5.9, 20.596);

    // Sieve headings, "㎜" on the first and "μm" on the first of 1 mm or less.
    bool micro = false;
    for (int c = 0; c < sieves.size(); ++c) {
        const double x = 5.9 + c * ws;
        QString label = SieveLabel(sieves[c]);
        const bool small = SieveSize(sieves[c]) <= 1.0;
        if (c == 0 && !small)
            label += u"㎜"_s;
        if (small && !micro) {
            label += u"μm"_s;
            micro = true;
        }
        s.Name(label, 1, ws - 0.1, 8, x, 19.124, x + ws, 19.492);
        s.Pen(2);
        if (c > 0)
            s.VLine(x, 19.124, 22.804);
    }

    // Mix proportions. Rows are found by name; each placed row takes the next
    // column of its group. Every pass looks at all fifteen rows, so a row
    // after an emptied one is still printed. A row serves one material:
    // materials of one name (both stone powders alike, two recycled
    // aggregates of one name) take theirs in turn.
    double A = 0, T = 0;
    NamesInTurn mixRows = NamesInTurn::Of(r.SummaryMixHeadings, &ShortString<32>::Str);
    // The row named `heading`, when there is one, in column `col`, which
    // then moves on.
    // The names of the placed rows, set at one size once all are placed.
    struct Head {
        QString name;
        int align;
        double x;
    };
    QList<Head> heads;
    // The placed rows' figures, drawn once all are known.
    struct Figures {
        double x;
        QString ratio, total;
    };
    QList<Figures> figures;
    auto place = [&](const QString& heading, int& col, const QString& name, int align) {
        const int row = mixRows.Take(heading);
        if (row < 0)
            return;
        const double x = 4.4 + col++ * w;
        heads << Head{name, align, x};
        const QString ratio = r.SummaryAggregateRatios[row].Str();
        const QString total = r.SummaryMixRatios[row].Str();
        figures << Figures{x, ratio, total};
        A += StrToFloatDef0(ratio);
        T += StrToFloatDef0(total);
    };
    int col = 0;
    const LabMixRecord& lab = r.LabMix;
    place(u"新アス量"_s, col, u"新アス"_s, 1);
    place(r.ModifierMaster.Name.Str(), col, MixColumnName(r, lab.Modifier.Name, NamesOf(r.ModifierMaster)), 0);
    place(r.RecyclingAdditiveMaster.Name.Str(), col,
          MixColumnName(r, lab.RecyclingAdditive.Name, NamesOf(r.RecyclingAdditiveMaster)), 0);
    place(u"旧アス量"_s, col, u"旧アス量"_s, 1);
    {
        const QString as = u"As= "_s + FormatFloat(recycled ? u"0.00"_s : u"0.0"_s, T) + u"%"_s;
        s.Bold(true);
        s.Fit(as, 1.2 * w, 10);
        s.Text(as, 2, 4.4 + 2 * w, 17.652, 4.4 + 4 * w - 0.1, 18.02);
        s.Bold(false);
        s.Size(10);
    }
    // Each slot with the name the laboratory mix made its row for.
    struct Slot {
        SlotNames names;
        const ShortString<32>& made;
    };
    auto materials = [&](std::initializer_list<Slot> inTurn, int firstColumn) {
        int c = firstColumn;
        for (const Slot& slot : inTurn)
            place(slot.names.Name(), c, MixColumnName(r, slot.made, slot.names), 0);
    };
    const auto& aggregates = r.NewAggregateMaster;
    const auto& made = lab.NewAggregate;
    materials({{NamesOf(r.StonePowderMaster[0]), lab.StonePowder[0].Name},
               {NamesOf(r.StonePowderMaster[1]), lab.StonePowder[1].Name},
               {NamesOf(r.PigmentMaster), lab.Pigment.Name}},
              4);
    materials({{NamesOf(aggregates[0]), made[0].Name},
               {NamesOf(aggregates[1]), made[1].Name},
               {NamesOf(aggregates[2]), made[2].Name}},
              7);
    materials({{NamesOf(aggregates[3]), made[3].Name},
               {NamesOf(aggregates[4]), made[4].Name},
               {NamesOf(aggregates[5]), made[5].Name},
               {NamesOf(aggregates[6]), made[6].Name}},
              10);
    materials(
        {{NamesOf(r.RecycledMaster[0]), lab.Recycled[0].Name}, {NamesOf(r.RecycledMaster[1]), lab.Recycled[1].Name}},
        14);
    // The names kept on one line at one size, the others on two lines.
    int headPoints = 7;
    QList<TwoLineHead> twoLines;
    for (const Head& h : heads) {
        const int points = HeadPoints(s.Canvas(), h.name, h.x, 18.05, h.x + w, 18.35, 7, s.Scale());
        twoLines << LayOutTwoLineHead(s.Canvas(), h.name, w, 18.388 - 18.02, points);
        if (twoLines.back().lines.isEmpty())
            headPoints = std::min(headPoints, points);
    }
    for (qsizetype k = 0; k < heads.size(); ++k) {
        const Head& h = heads[k];
        if (twoLines[k].lines.isEmpty())
            s.Head(h.name, h.align, headPoints, h.x, 18.05, h.x + w, 18.35);
        else
            s.TwoLines(twoLines[k], h.align, h.x, 18.02, h.x + w, 18.388);
    }
    // Each row's figures, and the sums read down their column, stand on one
    // point at one size clear of the rules.
    const QString sums[2] = {A > 0 ? FormatFloat(u"0.0"_s, A) : QString(),
                             T > 0 ? FormatFloat(u"0.0"_s, T) : QString()};
    QStringList ratios, totals;
    for (const Figures& f : figures) {
        ratios << f.ratio;
        totals << f.total;
    }
    const DecimalColumn ratioRow(s.Canvas(), ratios, w, 8), totalRow(s.Canvas(), totals, w, 8),
        sumColumn(s.Canvas(), {sums[0], sums[1]}, w, 8);
    for (const Figures& f : figures) {
        s.Decimal(ratioRow, f.ratio, f.x, 18.425, f.x + w, 18.725);
        s.Decimal(totalRow, f.total, f.x, 18.8, f.x + w, 19.1);
    }
    const double xt = 4.4 + 16 * w;
    s.Decimal(sumColumn, sums[0], xt, 18.425, xt + w, 18.725);
    s.Decimal(sumColumn, sums[1], xt, 18.8, xt + w, 19.1);

    // Composite gradings: the standard, the laboratory and the site mix.
    for (int c = 0; c < sieves.size(); ++c) {
        const double x = 5.9 + c * ws;
        s.Name(Shown(GradingRangeText(r, sieves[c])), 1, ws - 0.1, 8, x, 19.55, x + ws, 19.85);
        s.FittedDecimal(r.SummaryLabGrading[c].Str(), ws - 0.1, 8, x, 19.925, x + ws, 20.225);
        s.FittedDecimal(r.SummaryPlantGrading[c].Str(), ws - 0.1, 8, x, 20.3, x + ws, 20.6);
    }

    // Hot bins in the plant's order, one row per bin. The rows are a sixth
    // lower than the sheet's others: at their 8 points the characters would
    // all but meet the lines, so they take 7. Two bins of one name take
    // their rows in turn.
    const double rowHeight = 1.84 / 6;
    NamesInTurn hotBinRows = NamesInTurn::Of(r.SummaryHotBinNames, &ShortString<32>::Str);
    for (int bin = 0; bin < 6; ++bin) {
        const QString name = PlantBinName(r, bin);
        const int row = hotBinRows.Take(name);
        if (row < 0)
            continue;
        const double top = 20.596 + bin * rowHeight;
        const double bottom = top + rowHeight;
        s.Head(name, 1, 7, 4.4, top, 5.9, bottom);
        for (int k = 0; k < sieves.size(); ++k)
            s.FittedDecimal(r.SummaryHotBinGradings[row][k].Str(), ws - 0.1, 7, 5.9 + k * ws, top, 5.9 + (k + 1) * ws,
                            bottom);
    }

    // Grading of the aggregate extracted from the trial mix.
    s.FittedCell(u"AS= "_s + r.SummaryExtractionAsphalt.Str() + u" %"_s, 8, 4.4, 22.436, 5.9, 22.804);
    for (int k = 0; k < sieves.size(); ++k)
        s.FittedDecimal(r.SummaryExtractionGrading[k].Str(), ws - 0.1, 8, 5.9 + k * ws, 22.436, 5.9 + (k + 1) * ws,
                        22.804);
}

// ---- Marshall properties: standard, laboratory, plant ----
void DrawMarshallBlock(Sheet& s, const GozaiRecord& r)
{
    const bool hideRetained = r.HideRetainedStability == 1;
    const int cols = hideRetained ? 9 : 10;
    const double w = hideRetained ? 15.1 / 9 : 1.51;
    s.Title(u"【マーシャル試験性状値】"_s, 2.5, 22.804, 19.5, 23.172);
    s.Pen(10);
    s.Frame(2.5, 23.172, 19.5, 25.012);
    s.Pen(5);
    s.VLine(4.4, 23.172, 25.012);
    s.Frame(2.5, 23.172, 19.5, 23.908);
    s.Pen(2);
    s.HLine(2.5, 19.5, 24.276);
    s.HLine(2.5, 19.5, 24.644);
    s.Size(9);
    s.Centred(u"項目"_s, 2.5, 23.172, 4.4, 23.908);
    s.Size(8);
    s.Centred(u"基準値"_s, 2.5, 23.908, 4.4, 24.276);
    s.Centred(u"室内"_s, 2.5, 24.276, 4.4, 24.644);
    s.Centred(u"プラント"_s, 2.5, 24.644, 4.4, 25.012);
    const char* names[10] = {"ｱｽﾌｧﾙﾄ量\\\\％",      "実際密度\\\\g/㎝", "理論密度\\\\g/㎝", "ｱｽ容積率\\\\％",
                             "空隙率\\\\％",        "間隙率\\\\％",     "飽和度\\\\％",     "安定度\\\\kN",
                             "フロー値\\\\1/100㎝", "残留安定度\\\\％"};
    for (int P = 0; P < cols; ++P) {
        const double x = 4.4 + P * w;
        s.Fit(u"残留安定度"_s, w - 0.1, P < 2 ? 8 : 10);
        s.Centred(QString::fromUtf8(names[P]), x, 23.172, x + w, 23.908);
        if (P == 1 || P == 2) {
            s.Size(5);
            const double t = s.Width(u"g/㎝"_s);
            s.Size(kSmallestFittedPoints);
            s.Centred(u"3"_s, x + w / 2 + t / 2, 23.44, x + w / 2 + t / 2 + 0.3, 23.77);
        }
        s.Pen(2);
        if (P > 0)
            s.VLine(x, 23.172, 25.012);
        // Cell 9 (stability / flow) is not printed; the last column is cell 10.
        const int cell = P < 9 ? P : 10;
        const QString texts[3] = {Shown(r.SummaryMarshallStandard[cell].Str()), r.SummaryMarshallLab[cell].Str(),
                                  r.SummaryMarshallPlant[cell].Str()};
        for (int row = 0; row < 3; ++row) {
            const double y = 23.908 + 0.368 * row;
            s.Fit(texts[row], w - 0.1, 8);
            s.Centred(texts[row], x, y, x + 1.5, y + 0.368);
        }
    }
}

// ---- final site mix table ----
void DrawFinalSiteBlock(Sheet& s, const GozaiRecord& r, bool recycled)
{
    const double w = 15.1 / 13;
    s.Title(u"【最終現場配合表】"_s, 2.5, 25.012, 19.5, 25.38);
    s.Pen(10);
    s.Frame(2.5, 25.38, 19.5, 27.956);
    s.Pen(5);
    s.VLine(4.4, 25.38, 27.956);
    s.HLine(2.5, 19.5, 26.116);
    s.Pen(2);
    s.Size(9);
    s.Centred(u"項目"_s, 2.5, 25.38, 4.4, 26.116);
    for (int k = 1; k <= 12; ++k)
        s.VLine(4.4 + k * w, 25.38, 27.956);
    s.Centred(u"合計"_s, 4.4 + 12 * w, 25.38, 4.4 + 13 * w, 26.116);
    const char* labels[5] = {"骨材率(A)%", "骨材率(B)%", "全配合率 %", "計量質量Kg", "記録質量Kg"};
    for (int q = 0; q < 5; ++q) {
        const double y = 26.116 + 0.368 * q;
        s.Size(8);
        s.Centred(QString::fromUtf8(labels[q]), 2.5, y, 4.4, y + 0.368);
        if (q > 0)
            s.HLine(2.5, 19.5, y);
    }

    const ShortString<8>* rows[5] = {r.SummarySiteAggregateA, r.SummarySiteAggregateB, r.SummarySiteMixRatios,
                                     r.SummarySiteComputedMass, r.SummarySiteRecordedMass};
    double sums[5] = {};
    auto headingOf = [&](const QString& name) {
        if (name == u"新アスファルト"_s)
            return u"新ｱｽﾌｧﾙﾄ"_s;
        if (name == r.ModifierMaster.Name.Str())
            return u"改質剤"_s;
        if (name == r.RecyclingAdditiveMaster.Name.Str())
            return u"再生添加剤"_s;
        for (const SlotNames& slot :
             {NamesOf(r.StonePowderMaster[0]), NamesOf(r.StonePowderMaster[1]), NamesOf(r.RecycledMaster[0]),
              NamesOf(r.RecycledMaster[1]), NamesOf(r.PigmentMaster)})
            if (name == slot.Name())
                return slot.PrintName();
        return name;
    };
    // A column of a material swapped out since the table was weighed keeps
    // the name it was weighed for.
    const QList<QString> madeFor = FinalColumnMadeFor(r);
    auto columnName = [&](int Q) {
        return madeFor[Q].isEmpty() ? headingOf(r.SummarySiteHeadings[Q].Str()) : RowPrintName(r, madeFor[Q]);
    };
    // The columns' names, all at one size.
    int headPoints = 7;
    for (int Q = 0; Q < 12; ++Q)
        if (!r.SummarySiteHeadings[Q].IsEmpty())
            headPoints = std::min(headPoints, HeadPoints(s.Canvas(), columnName(Q), 4.4 + Q * w, 25.38,
                                                         4.4 + (Q + 1) * w, 26.116, 7, s.Scale()));
    // The B row is printed as the sheet holds it: a mixture without recycled
    // aggregate has one too (its aggregates' and binders' shares), and then
    // a row left empty stays so.
    bool rowShown[5] = {true, recycled, true, true, true};
    for (int Q = 0; Q < 12 && !rowShown[1]; ++Q)
        rowShown[1] = !r.SummarySiteHeadings[Q].IsEmpty() && !rows[1][Q].IsEmpty();
    QStringList texts[5];
    for (int Q = 0; Q < 12; ++Q) {
        const QString name = r.SummarySiteHeadings[Q].Str();
        if (name.isEmpty())
            continue;
        const double x = 4.4 + Q * w;
        s.Head(columnName(Q), 1, headPoints, x, 25.38, x + w, 26.116);
        for (int q = 0; q < 5; ++q) {
            QString text = rows[q][Q].Str();
            if (text.isEmpty())
                text = QStringLiteral("-");
            texts[q] << text;
            if (q < 4)
                sums[q] += StrToFloatDef0(text);
        }
    }
    sums[4] = sums[3];

    QString mask = u"0.00"_s;
    if (r.BinDecimalsForAll == 1) {
        // The decimals the final table step rounded with: a mixture with
        // recycled aggregate keeps its own.
        switch (StrToIntLoose(ReadRegString(SaisyuGenbaHaigoHyo::WeighingDecimalsSetting(r)))) {
        case 1: mask = u"0.0"_s; break;
        case 2: mask = u"0.00"_s; break;
        case 3: mask = u"0.000"_s; break;
        default: mask = u"0"_s; break;
        }
    }
    QString totals[5];
    for (int q = 0; q < 5; ++q) {
        if (sums[q] <= 0)
            continue;
        if (q < 3) {
            totals[q] = FormatFloat(mask, sums[q]);
        } else {
            // The mass totals are the final table's as the masses above
            // them give them, also those of a file stored before they
            // followed its rows.
            const SaisyuGenbaHaigoHyo::Decimals dec = SaisyuGenbaHaigoHyo::PrintedDecimals(r);
            totals[q] =
                SaisyuGenbaHaigoHyo::MassTotalOfRows(r.SiteTables[1].Total[q == 3 ? kSiteWeighed : kSiteRecorded].Str(),
                                                     sums[3], q == 3 ? dec.weighing : dec.recorded, dec.all);
        }
    }

    // Each row is one quantity and the totals are read down their column:
    // the numbers of each stand on one point at one size, whole masses
    // right-aligned as decimal ones.
    QStringList shownTotals;
    for (int q = 0; q < 5; ++q)
        if (rowShown[q])
            shownTotals << totals[q];
    const DecimalColumn totalColumn(s.Canvas(), shownTotals, 19.5 - (4.4 + 12 * w), 8);
    for (int q = 0; q < 5; ++q) {
        if (!rowShown[q])
            continue;
        const double y = 26.116 + 0.368 * q;
        const DecimalColumn row(s.Canvas(), texts[q], w, 8);
        int k = 0;
        for (int Q = 0; Q < 12; ++Q)
            if (!r.SummarySiteHeadings[Q].IsEmpty())
                s.Decimal(row, texts[q][k++], 4.4 + Q * w, y, 4.4 + (Q + 1) * w, y + 0.368);
        s.Decimal(totalColumn, totals[q], 4.4 + 12 * w, y, 19.5, y + 0.368);
    }
}

// ---- quality and performance tests, below the page frame ----
void DrawQualityTests(Sheet& s, const GozaiRecord& r)
{
    // The band between the page frame and the table is shorter than a line
    // of 8 points: at 7 the title stays clear of both.
    s.Size(7);
    s.Text(u"【品質・性能試験】"_s, 0, 2.5, 27.972, 19.5, 28.24);
    s.Pen(10);
    s.Frame(2.5, 28.26, 19.5, 29.11);
    s.Pen(5);
    s.HLine(2.5, 19.5, 28.543);
    s.HLine(2.5, 19.5, 28.826);
    s.VLine(4.4, 28.26, 29.11);
    for (int k = 1; k <= 4; ++k)
        s.VLine(4.4 + 3.02 * k, 28.26, 29.11);
    s.Size(7);
    s.Centred(u"試験項目"_s, 2.5, 28.26, 4.4, 28.543);
    s.Centred(u"規格・基準値"_s, 2.5, 28.543, 4.4, 28.826);
    s.Centred(u"性状値"_s, 2.5, 28.826, 4.4, 29.11);
    int column = 0;
    auto test = [&](const QString& name, const QString& standard, const QString& result) {
        const double x = 4.4 + 3.02 * column++;
        s.FittedCell(name, 6, x, 28.26, x + 3.02, 28.543);
        s.FittedCell(standard, 6, x, 28.543, x + 3.02, 28.826);
        s.FittedCell(result, 6, x, 28.826, x + 3.02, 29.11);
    };
    auto orDash = [](const QString& value, const QString& text) { return value.isEmpty() ? u"-"_s : text; };
    if (r.PrintWheelTracking == 1) {
        const QString standard = r.DynamicStabilityStandard.Str();
        const QString ds = r.DynamicStability.Str();
        test(u"ホイールトラッキング試験"_s,
             orDash(standard, standard + (r.DynamicStabilityWording == 1 ? u"回/mm 程度"_s : u"回/mm 以上"_s)),
             orDash(ds, u"動的安定度(DS)= "_s + ds + u" 回/mm"_s));
    }
    if (r.PrintRaveling == 1) {
        const QString standard = r.AbrasionLossStandard.Str();
        const QString loss = r.AbrasionLoss.Str();
        test(u"ラベリング試験"_s, orDash(standard, standard + u"ｃ㎡以下"_s),
             orDash(loss, u"磨耗量＝ "_s + loss + u"ｃ㎡"_s));
    }
}

}  // namespace

void TDesignReport::DrawSummarySheet(TPageRecorder& prev)
{
    const GozaiRecord& r = Record();
    Sheet s(prev, FontFace, LineWidthScale);
    const bool modifiedRows = r.AddModifiedProperties == 1;
    const double dy = modifiedRows ? -0.7 : 0.0;
    const bool recycled = UsesRecycledAggregate(r);

    // ---- heading ----
    s.Size(12);
    s.Pen(2);
    s.Centred(u"アスファルト混合物配合設定総括表"_s, 2.5, 1.5 + dy, 19.5, 1.9 + dy);
    s.Size(9);
    // Only the full era date is printed; a mixture without a date (or with
    // one that is not a date) simply has none on the sheet.
    TDateTime date = 0;
    if (ReadRegString(QStringLiteral("KagamiMonthHide")) == QLatin1String("FULLDATE") &&
        TryStrToDate(r.DateText.Str(), date)) {
        // It moves up with the heading, clear of the name under it.
        s.Text(FormatEraDateTime(QStringLiteral("ggge\"年\"m\"月\"d\"日\""), date), 2, 15.0, 1.0 + dy, 19.5, 2.0 + dy);
    }
    s.Text(u"混合物名"_s, 4, 12.5, 2.25 + dy, 15.2, 2.55 + dy);
    s.HLine(15.2, 19.5, 2.6 + dy);
    const QString name = MixPrintNameFull(r);
    s.NameOverLine(name, 9, 15.2, 2.25 + dy, 19.5, 2.55 + dy);
    if (recycled) {
        s.Size(9);
        s.Text(u"再生骨材配合率"_s, 3, 12.5, 2.7 + dy, 15.2, 3.0 + dy);
        QString ratio = RecycledRatioPercent(r);
        if (!r.SummaryCompactionCount.IsEmpty())
            ratio += u"("_s + r.SummaryCompactionCount.Str() + u"回)"_s;
        s.HLine(15.2, 19.5, 3.05 + dy);
        s.Centred(ratio, 15.2, 2.7 + dy, 19.5, 3.0 + dy);
    }

    // ---- binders ----
    {
        const double top = 3.3 + dy;
        s.Title(u"【使用瀝青材】"_s, 2.5, 2.932 + dy, 19.5, top);
        const AsfaltValues& asphalt = r.AsphaltTest.Value;
        const auto& asphaltStandards = r.AsphaltMaster.Standard.Value;
        const bool fraass = !asphalt.NewAsphalt[14].IsEmpty() || !asphalt.AfterMixing[14].IsEmpty();
        const int n = fraass ? 16 : 15;
        const double w = fraass ? 0.944 : 1.007;
        const char* names[16] = {"針入度",       "軟化点",        "伸度",          "蒸発\\\\針比",
                                 "薄膜\\\\変化", "薄膜\\\\針入",  "可溶分",        "引火点",
                                 "密度",         "粘 度\\\\混合", "(SFS)\\\\締固", "ﾀﾌﾈｽ",
                                 "ﾃﾅｼﾃｨ",        "設計\\\\針入",  "抽出\\\\針入",  "ﾌﾗｰｽ\\\\脆化点"};
        const char* units[16] = {"1/10mm", "℃", "cm", "％",  "％",  "",       "％",     "℃",
                                 "",       "℃", "℃",  "N･m", "N･m", "1/10mm", "1/10mm", "℃"};
        s.Pen(10);
        s.Frame(2.5, top, 19.5, 5.508);
        s.Pen(5);
        s.VLine(4.4, top, 5.508);
        s.Frame(2.5, 4.404 + dy, 19.5, 4.772 + dy);
        s.Pen(2);
        s.HLine(4.4, 19.5, 4.036 + dy);
        s.HLine(3.2, 19.5, 5.14 + dy);
        s.VLine(3.2, 4.772 + dy, 5.508 + dy);
        if (modifiedRows) {
            s.Pen(5);
            s.Frame(2.5, 5.508 + dy, 19.5, 5.86 + dy);
            s.Pen(2);
        }
        s.Fit(u"針入度"_s, w, 9);
        const int nameSize = s.Canvas().Font.Size();
        for (int k = 0; k < n; ++k) {
            const double x = 4.4 + w * k;
            s.Size(nameSize);
            s.Centred(QString::fromUtf8(names[k]), x, top, x + w, 4.036 + dy);
            if (k == 8) {
                s.CubicUnit(x, w, 4.036 + dy, 4.404 + dy);
            } else {
                s.Fit(u"0000000"_s, w, 9);
                s.Centred(QString::fromUtf8(units[k]), x, 4.036 + dy, x + w, 4.404 + dy);
            }
            if (k > 0)
                s.VLine(x, k == 10 ? 3.65 + dy : top, 5.508);
        }
        s.HLine(4.4 + 9 * w, 4.4 + 11 * w, 3.65 + dy);
        s.Size(9);
        s.Centred(u"規格値"_s, 2.5, 4.404 + dy, 4.4, 4.772 + dy);
        s.Centred(u"性状"_s, 2.5, 4.772 + dy, 3.2, 5.508 + dy);
        s.Centred(u"新アス"_s, 3.2, 4.772 + dy, 4.4, 5.14 + dy);
        s.Centred(modifiedRows ? u"再生AS"_s : u"混合後"_s, 3.2, 5.14 + dy, 4.4, 5.508 + dy);
        if (modifiedRows) {
            s.FittedCell(u"改質AS規格値"_s, 9, 2.5, 5.508 + dy, 4.35, 5.86 + dy);
            s.FittedCell(u"改質AS性状値"_s, 9, 2.5, 5.86 + dy, 4.35, 6.212 + dy);
        }
        if (!r.AsphaltMaster.Name.IsEmpty()) {
            s.TwoLineName(PrintedName(r.AsphaltMaster), 8, 0, 2.6, top, 4.3, 3.9 + dy);
            s.FittedCell(r.AsphaltMaster.Supplier.Str(), 8, 2.5, 3.9 + dy, 4.4, 4.5 + dy);
            for (int k = 0; k < n; ++k) {
                const double x = 4.4 + w * k;
                QString standard, fresh, second;
                if (k < 14) {
                    standard = Shown(asphaltStandards[k].Str());
                    fresh = FormatSpecRangeKeepShort(asphalt.NewAsphalt[k].Str());
                    second = FormatSpecRangeKeepShort(asphalt.AfterMixing[k].Str());
                } else if (k == 14) {
                    standard = FormatSpecRangeKeepShort(r.SinnyudoKikaku.Str());
                    second = r.ChusyutuSinnyudo.Str();
                } else {
                    standard = Shown(asphaltStandards[14].Str());
                    fresh = asphalt.NewAsphalt[14].Str();
                    second = asphalt.AfterMixing[14].Str();
                }
                s.FittedCell(standard, 6, x, 4.5 + dy, x + w, 4.75 + dy);
                s.FittedCell(fresh, 8, x, 4.85 + dy, x + w, 5.1 + dy);
                s.FittedCell(second, 8, x, 5.2 + dy, x + w, 5.5 + dy);
            }
            if (modifiedRows) {
                TKaishitsuSeijo set;
                set.Load(r.ModifiedPropertySet.Str());
                for (int k = 0; k < 15; ++k) {
                    const double x = 4.4 + w * k;
                    s.FittedCell(FormatSpecRangeKeepShort(set.Standard[k].Str()), 6, x, 5.508 + dy, x + w, 5.86 + dy);
                    s.FittedCell(set.Measured[k].Str(), 8, x, 5.86 + dy, x + w, 6.212 + dy);
                }
            }
        } else {
            s.CrossOut(2.5, top, 19.5, 5.508);
        }
    }

    // ---- modifier and recycling additive, side by side ----
    {
        struct Side {
            const char* title;
            double x1, x2, labelRight, w;
            SlotNames names;
            const ShortString<16>* standards;  // the header's standard values
            const ShortString<16>* values;     // the test record's values
            const char* columns[6];
            const char* units[6];
            int densityColumn;
        };
        const Side sides[2] = {
            {"【改質剤】",
             2.5,
             10.8,
             4.4,
             1.067,
             NamesOf(r.ModifierMaster),
             r.ModifierMaster.Standard.Value,
             r.ModifierTest.Value.Value,
             {"固形分", "粘度", "ｽﾁﾚﾝ", "ｐＨ", "凝固分", "密度"},
             {"", "", "％", "", "％", ""},
             5},
            {"【再生用添加剤】",
             11.0,
             19.5,
             12.9,
             1.1,
             NamesOf(r.RecyclingAdditiveMaster),
             r.RecyclingAdditiveMaster.Standard.Value,
             r.RecyclingAdditiveTest.Value.Value,
             {"密度", "動粘度", "引火点", "薄膜\\\\変化", "薄膜\\\\粘性", "添加量"},
             {"", "", "℃", "％", "％", "％"},
             0},
        };
        for (int side = 0; side < 2; ++side) {
            const Side& b = sides[side];
            s.Block(QString::fromUtf8(b.title), b.x1, 5.876, b.x2, 7.716, b.labelRight, 6.944, 7.33);
            s.HLine(b.labelRight, b.x2, 6.612);
            for (int k = 0; k < 6; ++k) {
                const double x = b.labelRight + b.w * k;
                s.Size(9);
                s.Centred(QString::fromUtf8(b.columns[k]), x, 5.876, x + b.w, 6.612);
                if (k == b.densityColumn) {
                    s.CubicUnit(x, b.w, 6.612, 6.944);
                } else {
                    s.Fit(u"aaaaaa"_s, b.w, 9);
                    s.Centred(QString::fromUtf8(b.units[k]), x, 6.612, x + b.w, 6.944);
                }
                if (k > 0)
                    s.VLine(x, 5.876, 7.716);
            }
            s.Size(9);
            s.Centred(u"規格値"_s, b.x1, 6.944, b.labelRight, 7.33);
            s.Centred(u"性状値"_s, b.x1, 7.33, b.labelRight, 7.716);
            if (!b.names.Named()) {
                s.CrossOut(b.x1, 5.876, b.x2, 7.716);
                continue;
            }
            s.TwoLineName(b.names.PrintName(), 8, 1, b.x1, 5.9, b.labelRight, 6.4);
            s.FittedCell(b.names.Supplier(), 8, b.x1, 6.4, b.labelRight, 7.0);
            const double cell = side == 0 ? 1.06 : 1.1;
            for (int k = 0; k < 6; ++k) {
                const double x = b.labelRight + b.w * k;
                QString standard, value;
                if (side == 1 && k == 5) {
                    standard = QStringLiteral("-");
                    value = Shown(r.SaiyoTenkaRyo.Str());
                } else {
                    standard = Shown(b.standards[k].Str());
                    value = Shown(b.values[k].Str());
                }
                s.FittedCell(standard, 6, x, 7.0, x + cell, 7.3);
                s.FittedCell(value, 8, x, 7.4, x + cell, 7.7);
            }
        }
    }

    // ---- stone powders ----
    {
        s.Block(u"【石粉】"_s, 2.5, 8.084, 10.8, 9.924, 4.4, 8.82, 9.188);
        s.HLine(4.4, 10.8, 8.452);
        s.HLine(2.5, 10.8, 9.556);
        const char* names[6] = {"密度", "水分", "600", "300", "150", " 75"};
        const char* units[6] = {"", "％", "μm", "", "", ""};
        const double w = 1.067;
        for (int k = 0; k < 6; ++k) {
            const double x = 4.4 + w * k;
            s.Size(9);
            s.Centred(QString::fromUtf8(names[k]), x, 8.084, x + w, 8.452);
            if (k == 0)
                s.CubicUnit(x, w, 8.452, 8.82);
            else
                s.Centred(QString::fromUtf8(units[k]), x, 8.452, x + w, 8.82);
            if (k > 0)
                s.VLine(x, 8.084, 9.924);
        }
        s.Size(9);
        s.Centred(u"規格値"_s, 2.5, 8.82, 4.4, 9.188);
        int named = 0;
        for (const IsikoMaster& master : r.StonePowderMaster)
            named += !master.Name.IsEmpty();
        if (named == 0)
            s.CrossOut(2.5, 8.084, 10.8, 9.924);
        if (named == 1) {
            const IsikoMaster& master = r.StonePowderMaster[r.StonePowderMaster[0].Name.IsEmpty() ? 1 : 0];
            s.FittedCell(PrintedName(master), 8, 2.5, 8.09, 4.4, 8.458);
            s.FittedCell(master.Supplier.Str(), 8, 2.5, 8.458, 4.4, 8.826);
        }
        // The sieves 600, 300, 150 and 75 μm; the stored 425 μm is not printed.
        const int sieves[4] = {13, 15, 16, 17};
        QString standards[2][6];
        for (int i = 0; i < 2; ++i) {
            const IsikoMaster& master = r.StonePowderMaster[i];
            if (master.Name.IsEmpty())
                continue;
            const IsikoValues& test = r.StonePowderTest[i].Value;
            const double y = 9.188 + 0.368 * i;
            s.FittedCell(PrintedName(master), 8, 2.5, y, 4.4, y + 0.368);
            for (int k = 0; k < 6; ++k) {
                const double x = 4.4 + w * k;
                const bool property = k < 2;
                standards[i][k] =
                    Shown(property ? master.Standard.Property[k].Str() : master.Standard.Sieve[sieves[k - 2]].Str());
                const QString value = property ? test.Property[k].Str() : test.Sieve[sieves[k - 2]].Str();
                s.FittedCell(Shown(value), 8, x, y, x + 1.06, y + 0.368);
            }
        }
        // One row of standards for both powders: a standard they share once,
        // two that differ side by side, the first powder's on the left, parted
        // by a line (one under the other they would not fit the row at a
        // readable size).
        const int firstNamed = r.StonePowderMaster[0].Name.IsEmpty() ? 1 : 0;
        for (int k = 0; k < 6 && named > 0; ++k) {
            const double x = 4.4 + w * k;
            const QString& first = standards[firstNamed][k];
            const QString& second = named == 2 ? standards[1][k] : first;
            if (first == second) {
                s.FittedCell(first, 6, x, 8.82, x + 1.06, 9.188);
                continue;
            }
            const double mid = x + w / 2;
            s.VLine(mid, 8.82, 9.188);
            s.FittedCell(first, 6, x, 8.82, mid, 9.188);
            s.FittedCell(second, 6, mid, 8.82, x + w, 9.188);
        }
    }

    // ---- pigment ----
    {
        s.Block(u"【顔料】"_s, 11.0, 8.084, 19.5, 9.924, 12.9, 9.188, 9.556);
        s.HLine(12.9, 19.5, 8.82);
        const char* names[6] = {"真比重", "ｶｻ比重", "ｐＨ", "粒子径", "75通過", "水分"};
        const char* units[6] = {"", "", "", "mm", "％", "％"};
        const double w = 1.1;
        for (int k = 0; k < 6; ++k) {
            const double x = 12.9 + w * k;
            s.Size(9);
            s.Centred(QString::fromUtf8(names[k]), x, 8.084, x + w, 8.82);
            s.Centred(QString::fromUtf8(units[k]), x, 8.82, x + w, 9.188);
            if (k > 0)
                s.VLine(x, 8.084, 9.924);
        }
        s.Size(9);
        s.Centred(u"規格値"_s, 11.0, 9.188, 12.9, 9.556);
        s.Centred(u"性状値"_s, 11.0, 9.556, 12.9, 9.924);
        const GanryoMaster& pigment = r.PigmentMaster;
        if (!pigment.Name.IsEmpty()) {
            const GanryoValues& test = r.PigmentTest.Value;
            s.Size(8);
            s.Centred(PrintedName(pigment), 11.0, 8.1, 12.9, 8.7);
            s.FittedCell(pigment.Supplier.Str(), 8, 11.0, 8.7, 12.9, 9.25);
            for (int k = 0; k < 6; ++k) {
                const double x = 12.9 + w * k;
                QString standard, value;
                if (k < 4) {
                    standard = pigment.Standard.Property[k].Str();
                    value = test.Property[k].Str();
                } else if (k == 4) {
                    // Passing 75 μm.
                    standard = pigment.Standard.Sieve[17].Str();
                    value = test.Sieve[17].Str();
                } else {
                    standard = pigment.Standard.Property[4].Str();
                    value = test.Property[4].Str();
                }
                s.FittedCell(Shown(standard), 6, x, 9.25, x + w, 9.5);
                s.FittedCell(Shown(value), 8, x, 9.6, x + w, 9.9);
            }
        } else {
            s.CrossOut(11.0, 8.084, 19.5, 9.924);
        }
    }

    const QList<int> sieves = ShownSieves(r);
    const int shown = std::max<int>(1, int(sieves.size()));

    // ---- new aggregates ----
    {
        const double w = 15.1 / (shown + 7);
        const double gradingX = 4.4 + 7 * w;
        s.Block(u"【新骨材】"_s, 2.5, 10.292, 19.5, 14.708, 4.4, 11.396, 11.764);
        s.Pen(5);
        s.VLine(gradingX, 10.292, 14.708);
        s.Frame(2.5, 12.868, 19.5, 13.236);
        s.Pen(2);
        s.HLine(gradingX, 19.5, 10.66);
        s.Size(9);
        s.Centred(u"粒度"_s, gradingX, 10.292, 19.5, 10.66);
        const char* names[7] = {"産地", "納入者", "見掛\\\\密度", "", "吸水率", "安定性", "ロス\\\\減量"};
        const QString density = ReadRegString(QStringLiteral("PMA_Saiyomitudo")) == QLatin1String("true")
                                    ? u"絶乾\\\\密度"_s
                                    : u"表乾\\\\密度"_s;
        s.Fit(u"安定性"_s, w, 10);
        const int nameSize = s.Canvas().Font.Size();
        for (int k = 0; k < 7; ++k) {
            const double x = 4.4 + w * k;
            s.Size(nameSize);
            s.Centred(k == 3 ? density : QString::fromUtf8(names[k]), x, 10.292, x + w, 11.028);
            if (k >= 4)
                s.FittedCell(u"％"_s, 9, x, 11.028, x + w, 11.396);
            if (k > 0)
                s.VLine(x, 10.292, 14.708);
        }
        DrawSieveHeadings(s, sieves, gradingX, w, 10.66, 11.028, 11.028, 11.396);
        s.Pen(2);
        for (int k = 1; k < sieves.size(); ++k)
            s.VLine(gradingX + w * k, 11.396, 14.708);
        for (int row = 1; row < 3; ++row)
            s.HLine(2.5, 19.5, 11.764 + 0.368 * row);
        for (int row = 1; row < 4; ++row)
            s.HLine(2.5, 19.5, 13.236 + 0.368 * row);
        s.Size(9);
        s.FittedCell(u"細骨材規格"_s, 9, 2.5, 11.396, 4.4, 11.764);
        s.FittedCell(u"粗骨材規格"_s, 9, 2.5, 12.868, 4.4, 13.236);
        const int standardKinds[5] = {0, 1, 3, 4, 5};
        for (int group = 0; group < 2; ++group) {
            const double y = group == 0 ? 11.396 : 12.868;
            const auto& standards = group == 0 ? r.MixStandardData.Fine : r.MixStandardData.Coarse;
            for (int k = 0; k < 7; ++k) {
                const double x = 4.4 + w * k;
                const QString t = k < 2 ? QStringLiteral("-") : Shown(standards[standardKinds[k - 2]].Str());
                s.FittedCell(t, 6, x, y, x + w, y + 0.368);
            }
            for (int j = 0; j < sieves.size(); ++j)
                s.FittedCell(QStringLiteral("-"), 6, gradingX + w * j, y, gradingX + w * (j + 1), y + 0.368);
        }
        const int properties[5] = {kApparentDensity, kSecondDensity, kWaterAbsorption, kSoundnessLoss, kAbrasionLoss};
        for (int slot = 0; slot < 7; ++slot) {
            const SinkotuzaiMaster& master = r.NewAggregateMaster[slot];
            if (master.Name.IsEmpty())
                continue;
            // A fine slot shows only an aggregate whose class is fine.
            if (slot < 3 && master.Standard.Class != kFineAggregate)
                continue;
            const double y = slot < 3 ? 11.764 + 0.368 * slot : 13.236 + 0.368 * (slot - 3);
            const SinkotuzaiValues& test = r.NewAggregateTest[slot].Value;
            s.FittedCell(PrintedName(master), 8, 2.55, y, 4.45, y + 0.368);
            s.Name(master.Origin.Str(), 0, w - 2 * kInsetCm, 8, 4.4 + kInsetCm, y, 4.4 + w - kInsetCm, y + 0.368);
            s.Name(master.Supplier.Str(), 0, w - 2 * kInsetCm, 8, 4.4 + w + kInsetCm, y, 4.4 + 2 * w - kInsetCm,
                   y + 0.368);
            s.Fit(u"0.000"_s, w - 0.1, 8);
            for (int k = 0; k < 5; ++k) {
                const double x = 4.4 + w * (k + 2);
                s.Centred(test.Property[properties[k]].Str(), x, y, x + w, y + 0.368);
            }
            s.Fit(u"000.000"_s, w, 8);
            for (int j = 0; j < sieves.size(); ++j)
                s.DecimalCell(test.Passing[sieves[j] - 1].Str(), gradingX + w * j, y, gradingX + w * (j + 1),
                              y + 0.368);
        }
    }

    // ---- recycled aggregates ----
    {
        const double w = 15.1 / (shown + 6);
        const double gradingX = 4.4 + 6 * w;
        s.Block(u"【再生骨材】"_s, 2.5, 15.076, 19.5, 17.284, 4.4, 16.18, 16.548);
        s.Pen(5);
        s.VLine(gradingX, 15.076, 17.284);
        s.Pen(2);
        s.HLine(gradingX, 19.5, 15.444);
        s.Size(9);
        s.Centred(u"粒度"_s, gradingX, 15.076, 19.5, 15.444);
        const char* names[6] = {"産地", "納入者", "旧ｱｽ\\\\含有", "旧ｱｽ\\\\針入", "最大\\\\密度", "洗い\\\\損失"};
        const char* units[6] = {"", "", "％", "1/10mm", "", "％"};
        s.Fit(u"1/10mm"_s, w - 0.1, 10);
        const int nameSize = s.Canvas().Font.Size();
        for (int k = 0; k < 6; ++k) {
            const double x = 4.4 + w * k;
            s.Size(nameSize);
            s.Centred(QString::fromUtf8(names[k]), x, 15.076, x + w, 15.812);
            s.Centred(QString::fromUtf8(units[k]), x, 15.812, x + w, 16.18);
            if (k > 0)
                s.VLine(x, 15.076, 17.284);
        }
        DrawSieveHeadings(s, sieves, gradingX, w, 15.444, 15.812, 15.812, 16.18);
        s.Pen(2);
        for (int k = 1; k < sieves.size(); ++k)
            s.VLine(gradingX + w * k, 16.18, 17.284);
        s.Pen(3);
        s.HLine(2.5, 19.5, 16.916);
        s.FittedCell(u"規格"_s, 9, 2.5, 16.18, 4.4, 16.548);
        for (int k = 0; k < 6; ++k) {
            const double x = 4.4 + w * k;
            s.FittedCell(Shown(r.RecycledStandardRow[k].Str()), 6, x, 16.18, x + w, 16.548);
        }
        for (int j = 0; j < sieves.size(); ++j)
            s.FittedCell(QStringLiteral("-"), 6, gradingX + w * j, 16.18, gradingX + w * (j + 1), 16.548);
        if (!recycled)
            s.CrossOut(2.5, 15.076, 19.5, 17.284);
        for (int k = 0; k < 2; ++k) {
            const SaiSeikotuzaiMaster& master = r.RecycledMaster[k];
            if (master.Name.IsEmpty())
                continue;
            const double y = 16.548 + 0.368 * k;
            const SaiSeikotuzaiValues& test = r.RecycledTest[k].Value;
            s.FittedCell(PrintedName(master), 8, 2.55, y, 4.45, y + 0.368);
            s.Name(master.Origin.Str(), 0, w - 2 * kInsetCm, 8, 4.4 + kInsetCm, y, 4.4 + w - kInsetCm, y + 0.368);
            s.Name(master.Supplier.Str(), 0, w - 2 * kInsetCm, 8, 4.4 + w + kInsetCm, y, 4.4 + 2 * w - kInsetCm,
                   y + 0.368);
            for (int v = 0; v < kSaiSeikotuzaiProperties; ++v) {
                const double x = 4.4 + w * (v + 2);
                const QString t = FormatSpecRangeKeepShort(test.Property[v].Str());
                s.Fit(t, w - 0.1, 8);
                s.Centred(t, x, y, x + w, y + 0.368);
            }
            s.Fit(u"000.000"_s, w - 0.1, 8);
            for (int j = 0; j < sieves.size(); ++j)
                s.DecimalCell(test.Passing[sieves[j] - 1].Str(), gradingX + w * j, y, gradingX + w * (j + 1),
                              y + 0.368);
        }
    }

    DrawDesignBlock(s, r, sieves, recycled);
    DrawMarshallBlock(s, r);
    DrawFinalSiteBlock(s, r, recycled);
    if (r.AddQualityResults == 1)
        DrawQualityTests(s, r);
}
