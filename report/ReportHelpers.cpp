/*
 * Supplies the shared pieces that report sections draw with. Counting and name-lookup helpers read
 * a GozaiRecord. Number cells are aligned on their decimal point. Headings are fitted to their
 * cell by size, by a two-line split and by condensing. SectionPainter shifts each call by the
 * section's origin and passes on the report's scale. Heading layout, decimal columns and the
 * painter change the canvas font as they work; the layout, column and heading code put back the
 * font height they found, while the painter's own setters leave their size in place for the calls
 * that follow.
 */
#include "report/ReportHelpers.h"

#include <algorithm>
#include <utility>

#include "data/SaiSeikotuzai.h"
#include "data/Sokatuhyo.h"
#include "design/KotuHaigo.h"
#include "design/StepMadeFrom.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/NamesInTurn.h"
#include "foundation/PageRecorder.h"
#include "foundation/PrintCm.h"
#include "foundation/SieveTable.h"
#include "foundation/TextBreaks.h"
#include "platform/Canvas.h"
#include "platform/Cp932.h"

using namespace Qt::StringLiterals;

namespace {

// The blend ratios (%) of the summary mix rows of the two recycled
// aggregates: two of one name take their rows in turn.
double RecycledRatioSum(const GozaiRecord& r)
{
    // A master with no heading row left (Take gives a negative row) adds nothing. A ratio that
    // does not parse counts as 0.
    NamesInTurn rows = NamesInTurn::Of(r.SummaryMixHeadings, &ShortString<32>::Str);
    double sum = 0;
    for (const auto& master : r.RecycledMaster)
        if (const int row = rows.Take(master.Name.Str()); row >= 0)
            sum += StrToFloatDef0(r.SummaryAggregateRatios[row].Str());
    return sum;
}

// Row and column counts of report tables are used as divisors and sizes; for example, the new
// asphalt table divides 11 cm by one of them, so an empty record still yields one row.
int AtLeastOne(int n)
{
    return n > 0 ? n : 1;
}

// The lines of a head and the size and width (per cent) they are set at.
struct HeadLayout {
    // One line, or two when the text was split at a word break.
    QStringList lines;
    int points = 0;
    // Horizontal condensing: 100 means the line is drawn at its natural width.
    int percent = 0;
    // Width in printer pixels of the widest line, used as the last tie-breaker.
    int widest = 0;
};

// The layout that takes the largest size in widthCm x heightCm, from `points`
// down: see DrawHead.
HeadLayout LayOutHead(TCanvas& canvas, const QString& text, double widthCm, double heightCm, int points, double scale)
{
    RefreshPrintMetrics();
    // Both limits are converted to printer pixels, because text widths and font height are
    // measured in pixels.
    const double room = PrintDpiX * widthCm / 2.54;
    const double tall = PrintDpiY * heightCm / 2.54;
    const int saved = canvas.Font.Height;
    QList<QStringList> candidates{{text.trimmed()}};
    for (qsizetype at : WordBreaks(text))
        candidates << QStringList{text.left(at).trimmed(), text.mid(at).trimmed()};
    auto better = [](const HeadLayout& a, const HeadLayout& b) {
        if (a.points != b.points)
            return a.points > b.points;
        if (a.percent != b.percent)
            return a.percent > b.percent;
        if (a.lines.size() != b.lines.size())
            return a.lines.size() < b.lines.size();
        return a.widest < b.widest;
    };
    HeadLayout best;
    for (const QStringList& lines : candidates) {
        const double band = tall / lines.size();
        HeadLayout layout{lines};
        for (int size = std::max(points, kSmallestFittedPoints); size >= kSmallestFittedPoints; --size) {
            canvas.Font.SetSize(std::max(1, TruncToInt(size * scale)));
            // Two lines must each fit their half; one line is kept whatever its cell.
            if (lines.size() > 1 && std::abs(canvas.Font.Height) > band)
                continue;
            int widest = 0;
            for (const QString& line : lines)
                widest = std::max(widest, canvas.TextWidth(line));
            layout.points = size;
            layout.widest = widest;
            // Example: widest 1200 px with 900 px of room gives 75%, and the next smaller size is
            // tried.
            layout.percent = widest <= room ? 100 : std::max(1, TruncToInt(100.0 * room / std::max(1, widest)));
            if (layout.percent == 100)
                break;
        }
        // best.points == 0 means no candidate has been accepted yet.
        if (layout.points > 0 && (best.points == 0 || better(layout, best)))
            best = layout;
    }
    canvas.Font.Height = saved;
    return best;
}

}  // namespace

void DrawDecimalCell(TCanvas& canvas, const QString& text, double x1, double y1, double x2, double y2, double scale)
{
    const int size = canvas.Font.Size();
    const double half = (x2 - x1) / 2;
    // Example: "97.5" splits into "97" and "5"; the integer is set right against the cell's middle
    // and ".5" runs left-aligned from it.
    const QString integerPart = TextBefore(text, QStringLiteral("."));
    const QString afterPoint = TextAfter(text, QStringLiteral("."));
    if (!text.isEmpty() && !text.contains('.')) {
        // A whole number (100 beside 97.5) stands where a decimal one's
        // integer part stands, at the size that fits that part.
        canvas.Font.SetSize(FitFontSize(canvas, text, half));
        DrawTextInBox(canvas, text, 2, x1, y1, x1 + half + kCellTextInsetCm, y2, false, scale);
    } else if (!integerPart.isEmpty()) {
        const QString fraction = QStringLiteral(".") + afterPoint;
        // Both halves take the smaller of the two fitted sizes, so the number reads at one size.
        const int fitted = std::min(FitFontSize(canvas, integerPart, half), FitFontSize(canvas, fraction, half));
        canvas.Font.SetSize(fitted);
        // The halves meet at the point: their inner edges reach past the
        // middle by the air a text keeps from an edge.
        DrawTextInBox(canvas, integerPart, 2, x1, y1, x1 + half + kCellTextInsetCm, y2, false, scale);
        DrawTextInBox(canvas, fraction, 0, x1 + half - kCellTextInsetCm, y1, x2, y2, false, scale);
    } else {
        canvas.Font.SetSize(FitFontSize(canvas, QStringLiteral(".") + afterPoint, half));
        DrawTextInBox(canvas, afterPoint, 2, x1, y1, x1 + half, y2, false, scale);
    }
    // The caller's font size is put back whatever branch ran.
    canvas.Font.SetSize(size);
}

namespace {

// The integer part and the decimals with their point ("" for a whole number).
std::pair<QString, QString> NumberParts(const QString& text)
{
    const qsizetype dot = text.indexOf('.');
    // "12.34" gives {"12", ".34"}; "100" gives {"100", ""}.
    return dot < 0 ? std::pair{text, QString()} : std::pair{text.left(dot), text.mid(dot)};
}

}  // namespace

double DecimalColumn::Inset(double widthCm)
{
    // A twentieth of the cell: a number's ink keeps clear of the rule, and
    // of a wide cell's edge by enough to be read as inside it.
    return std::max(kHeadInsetCm, widthCm / 20);
}

// Finds one size for all of the column's texts, where the widest integer part plus the widest
// fraction fit within the cell less both insets. Every text then shares the same decimal point
// position. At the smallest size the loop stops even if the texts still overflow.
DecimalColumn::DecimalColumn(TCanvas& canvas, const QStringList& texts, double widthCm, int points)
{
    const int saved = canvas.Font.Height;
    const double room = widthCm - 2 * Inset(widthCm);
    for (points_ = std::max(points, kSmallestFittedPoints);; --points_) {
        canvas.Font.SetSize(points_);
        integersCm_ = 0;
        fractionCm_ = 0;
        for (const QString& text : texts) {
            const auto [integer, fraction] = NumberParts(text);
            integersCm_ = std::max(integersCm_, double(TextWidthCm(canvas, integer)));
            if (!fraction.isEmpty())
                fractionCm_ = std::max(fractionCm_, double(TextWidthCm(canvas, fraction)));
        }
        if (integersCm_ + fractionCm_ <= room || points_ <= kSmallestFittedPoints)
            break;
    }
    canvas.Font.Height = saved;
}

void DecimalColumn::Draw(TCanvas& canvas, const QString& text, double x1, double y1, double x2, double y2,
                         double scale) const
{
    if (text.isEmpty())
        return;
    const int saved = canvas.Font.Height;
    canvas.Font.SetSize(points_);
    const double inset = Inset(x2 - x1);
    // The column's numbers centred in the cell as a block, so that a column
    // reads as its heading over it does.
    const double point = std::max(x1 + inset, (x1 + x2 - integersCm_ - fractionCm_) / 2) + integersCm_;
    const auto [integer, fraction] = NumberParts(text);
    // This can happen when the constructor stopped at the smallest size, or when the text was not
    // among those the column measured.
    if (TextWidthCm(canvas, integer) > point - x1 - inset) {
        // Wider than the column's numbers allow even at the smallest size:
        // the whole number narrowed into its cell rather than over the rule.
        DrawTextFitted(canvas, text, 2, x1 + inset, y1, x2 - inset, y2, false, scale);
    } else {
        // The halves meet at the point: their inner edges reach past it by
        // the air a text keeps from an edge of its box.
        DrawTextInBox(canvas, integer, 2, x1, y1, point + kCellTextInsetCm, y2, false, scale);
        if (!fraction.isEmpty())
            DrawTextInBox(canvas, fraction, 0, point - kCellTextInsetCm, y1, x2, y2, false, scale);
    }
    canvas.Font.Height = saved;
}

// Uses the same layout as HeadPoints, within the cell less kHeadInsetCm on each side.
void DrawHead(TCanvas& canvas, const QString& text, int align, double x1, double y1, double x2, double y2, int points,
              double scale)
{
    if (text.trimmed().isEmpty())
        return;
    const double left = x1 + kHeadInsetCm, right = x2 - kHeadInsetCm;
    const HeadLayout layout = LayOutHead(canvas, text, right - left, y2 - y1, points, scale);
    const int saved = canvas.Font.Height;
    // The layout always has at least one line, because the one-line candidate always receives a
    // size.
    const double band = (y2 - y1) / layout.lines.size();
    for (int k = 0; k < layout.lines.size(); ++k) {
        const QString& line = layout.lines[k];
        const double top = y1 + band * k, bottom = top + band;
        if (layout.percent == 100) {
            canvas.Font.SetSize(layout.points);
            DrawTextInBox(canvas, line, align, left, top, right, bottom, false, scale);
            continue;
        }
        // A condensed line is drawn from the left inset whatever align says, and is centred
        // vertically in its band by its measured height.
        canvas.Font.SetSize(std::max(1, TruncToInt(layout.points * scale)));
        DrawTextCondensed(canvas, 0, layout.percent, left, (top + bottom - TextHeightCm(canvas, line)) / 2, line);
    }
    canvas.Font.Height = saved;
}

int HeadPoints(TCanvas& canvas, const QString& text, double x1, double y1, double x2, double y2, int points,
               double scale)
{
    // A blank heading reports the size it would start from, not smaller than the smallest fitted
    // size.
    if (text.trimmed().isEmpty())
        return std::max(points, kSmallestFittedPoints);
    // Subtracts the same insets DrawHead uses, so the size reported is the size DrawHead would
    // draw.
    return LayOutHead(canvas, text, x2 - x1 - 2 * kHeadInsetCm, y2 - y1, points, scale).points;
}

QString MixPrintNameFull(const GozaiRecord& r)
{
    const QString name = PrintedName(r.PrintName.Str(), r.MixtureName.Str());
    return Cp932::Decode(Cp932::Encode(name + r.PrintNameSuffix.Str(), 64).bytes);
}

QString MaxDensityEntryRatio(const GozaiRecord& r, int entry, bool withoutStonePowder)
{
    // Entries count from 1 to 10 and map to array slots 0 to 9; any other entry gives an empty
    // string.
    if (entry < 1 || entry > 10)
        return {};
    return withoutStonePowder ? r.RironKotuHaigoNoIsiko[entry - 1].Str() : r.RironKotuHaigo[entry - 1].Str();
}

QString MaterialPrintName(const GozaiRecord& r, const QString& name)
{
    QString result;
    // The mixture name is checked first; a master slot with the same name, checked later,
    // overrides it, and among the slots the last match wins. No match gives an empty string.
    if (r.MixtureName.Str() == name)
        result = MixPrintNameFull(r);
    struct Names {
        const ShortString<32>& name;
        const ShortString<32>& printName;
    };
    auto of = [](const auto& master) { return Names{master.Name, master.PrintName}; };
    const Names headers[] = {of(r.AsphaltMaster),         of(r.PigmentMaster),         of(r.StonePowderMaster[0]),
                             of(r.StonePowderMaster[1]),  of(r.ModifierMaster),        of(r.RecycledMaster[0]),
                             of(r.RecycledMaster[1]),     of(r.NewAggregateMaster[0]), of(r.NewAggregateMaster[1]),
                             of(r.NewAggregateMaster[2]), of(r.NewAggregateMaster[3]), of(r.NewAggregateMaster[4]),
                             of(r.NewAggregateMaster[5]), of(r.NewAggregateMaster[6]), of(r.RecyclingAdditiveMaster),
                             of(r.AdditiveMaterialMaster)};
    for (const Names& slot : headers)
        if (slot.name.Str() == name)
            result = PrintedName(slot.printName.Str(), name);
    return result;
}

QString RowPrintName(const GozaiRecord& r, const QString& storedName)
{
    const QString printed = MaterialPrintName(r, storedName);
    return printed.isEmpty() ? storedName : printed;
}

namespace {

// A share in whole per cent, as large as a file holds it ("-0" is 0).
QString WholePercent(double share)
{
    // Example: 29.6 gives "30". Adding 0.0 turns a rounded -0 into +0 before formatting.
    return FormatFloat(u"0"_s, RoundDigitsAnySize(0, share) + 0.0);
}

}  // namespace

QString RecycledRatioPercent(const GozaiRecord& r)
{
    return RecycledRatioRounded(r) + QString::fromUtf8("％");
}

QString RecycledRatioRounded(const GozaiRecord& r)
{
    return WholePercent(RecycledRatioSum(r));
}

// Tries three sources in order and tags the result with which one answered: the density-correction
// table (3), then the aggregate blend table (2), then the summary mix ratios (0). A table is used
// as soon as it holds at least one recycled aggregate's name.
RecycledShare DesignRecycledShare(const GozaiRecord& r)
{
    // Each recycled aggregate's entry of a table by the name the table holds
    // of it: at the column the blend lays it out in, or else wherever the
    // table has it, so that a table older than the blend's layout still
    // gives its own figure. Entries count from 0.
    auto share = [&](int entries, const auto& name, const auto& ratio, auto&& held) {
        double sum = 0;
        bool found = false;
        QList<int> taken;
        for (int k = 0; k < 2; ++k) {
            if (r.RecycledMaster[k].Name.IsEmpty())
                continue;
            const QString wanted = held(r.RecycledMaster[k].Name.Str());
            auto fits = [&](int e) { return e >= 0 && e < entries && !taken.contains(e) && name(e) == wanted; };
            // KotuIndex counts from 1, so a stored 3 means entry 2, which is correction table row
            // 3. An entry already taken by the first aggregate is never given to a second
            // aggregate of the same name.
            int e = r.KotuIndex[kKotuRecycled0 + k] - 1;
            if (!fits(e)) {
                e = -1;
                for (int other = 0; other < entries && e < 0; ++other)
                    if (fits(other))
                        e = other;
            }
            if (e < 0)
                continue;
            taken << e;
            sum += StrToFloatDef0(ratio(e));
            found = true;
        }
        return std::pair(found, sum);
    };
    using CorrectionCell = decltype(GozaiRecord::HijyuhoseiTable);
    // The in-force ratio sits in cell 4 when density correction is selected, and in cell 1
    // otherwise.
    const int cell = DensityCorrected(r) ? 4 : 1;
    const auto [corrected, inForce] = share(
        10, [&](int e) { return r.HijyuhoseiTable[e + 1][0].Str().trimmed(); },
        [&](int e) { return r.HijyuhoseiTable[e + 1][cell].Str(); },
        [](const QString& n) { return AsStored<CorrectionCell>(n).trimmed(); });
    if (corrected)
        return {inForce, 3};
    const auto [blended, blend] = share(
        9, [&](int e) { return r.KotuHaigoTable[e][0].Str().trimmed(); },
        [&](int e) { return r.KotuHaigoTable[e][1].Str(); }, [](const QString& n) { return n.trimmed(); });
    if (blended)
        return {blend, 2};
    return {RecycledRatioSum(r), 0};
}

QString DesignRecycledRatioRounded(const GozaiRecord& r)
{
    return WholePercent(DesignRecycledShare(r).percent);
}

bool NoDataName(const GozaiRecord& r)
{
    return r.MixtureName.IsEmpty();
}

// Unlike MarshallLevelCount, this counts raw non-empty entries and can return 0.
int CountMarshallLevels(const GozaiRecord& r)
{
    int n = 0;
    for (int i = 0; i < 9; ++i)
        n += !r.AsRyo[i].IsEmpty();
    return n;
}

int MarshallLevelCount(const GozaiRecord& r)
{
    int n = 0;
    // Entries holding only spaces are not counted.
    for (int i = 0; i < 9; ++i)
        n += !r.AsRyo[i].Str().trimmed().isEmpty();
    return AtLeastOne(n);
}

int AggregateRowCount(const GozaiRecord& r)
{
    int n = 0;
    // Counts every named row, not only the rows before the first gap.
    for (int i = 0; i < 9; ++i)
        n += !r.KotuHaigoTable[i][0].IsEmpty();
    return AtLeastOne(n);
}

int SieveRowCount(const GozaiRecord& r)
{
    return AtLeastOne(int(ReportSieves(r).size()));
}

int DensityRowCount(const GozaiRecord& r)
{
    int n = 0;
    for (int i = 0; i < 11; ++i)
        n += !r.RironZairyoName[i].IsEmpty();
    return AtLeastOne(n);
}

int HotBinRowCount(const GozaiRecord& r)
{
    int n = 0;
    for (int i = 0; i < 10; ++i)
        n += !r.SiteMixTestBlock.HotBin[i].Name.IsEmpty();
    return AtLeastOne(n);
}

// At most 12 slots are counted: seven new aggregates, two recycled aggregates, two stone powders
// and the pigment. Asphalt, modifier and additives are not counted.
int CountPropertyMaterials(const GozaiRecord& r)
{
    int n = 0;
    for (const auto& master : r.NewAggregateMaster)
        n += !master.Name.IsEmpty();
    for (const auto& master : r.RecycledMaster)
        n += !master.Name.IsEmpty();
    for (const auto& master : r.StonePowderMaster)
        n += !master.Name.IsEmpty();
    n += !r.PigmentMaster.Name.IsEmpty();
    return AtLeastOne(n);
}

SlotMaterialNames MaterialNamesOf(const GozaiRecord& r)
{
    SlotMaterialNames n;
    n.Asphalt = r.AsphaltMaster.Name.Str();
    n.Modifier = r.ModifierMaster.Name.Str();
    n.RecyclingAdditive = r.RecyclingAdditiveMaster.Name.Str();
    n.Pigment = r.PigmentMaster.Name.Str();
    for (int i = 0; i < 2; ++i) {
        n.StonePowder[i] = r.StonePowderMaster[i].Name.Str();
        n.Recycled[i] = r.RecycledMaster[i].Name.Str();
    }
    for (int k = 0; k < 7; ++k)
        n.NewAggregate[k] = r.NewAggregateMaster[k].Name.Str();
    return n;
}

GradedMaterial GradedMaterialOf(const GozaiRecord& r, const QString& name)
{
    GradedMaterial m;
    // Recycled is -1 for every slot except the recycled aggregates, where it is their index (0 or
    // 1); the last matching slot wins, and no match leaves m as default-constructed.
    auto match = [&](const auto& slot, int recycled) {
        if (slot.Name.Str() == name) {
            m.PrintName = PrintedName(slot);
            m.Recycled = recycled;
        }
    };
    for (int i = 0; i < 2; ++i)
        match(r.StonePowderMaster[i], -1);
    match(r.PigmentMaster, -1);
    for (int k = 0; k < 7; ++k)
        match(r.NewAggregateMaster[k], -1);
    for (int k = 0; k < 2; ++k)
        match(r.RecycledMaster[k], k);
    return m;
}

double RecycledAsphaltContent(const GozaiRecord& r, int k)
{
    return StrToFloatDef0(r.RecycledTest[k].Value.Property[kOldAsphaltContent].Str());
}

bool DensityCorrected(const GozaiRecord& r)
{
    // Selection 0 means density correction is applied.
    return r.HijyuhoseiSentaku == 0;
}

QList<int> ReportSieves(const GozaiRecord& r)
{
    const bool dashesShown = ReadRegString(QStringLiteral("value1")) == QLatin1String("true");
    QList<int> sieves;
    for (int j = 1; j <= 19; ++j) {
        const QString range = GradingRangeText(r, j);
        // Sieves with no range are always left out; a range of "-" appears only when the setting
        // "value1" reads "true".
        if (!range.isEmpty() && (range != QLatin1String("-") || dashesShown))
            sieves << j;
    }
    return sieves;
}

QString ReportSieveLabel(int sieve)
{
    // Sieves up to 1 mm are labelled in micrometres: 0.075 becomes 75.
    return SieveSize(sieve) > 1.0 ? SieveName(sieve) : QString::number(RoundHalfAway(SieveSize(sieve) * 1000));
}

QStringList ReportSieveUnits(const QList<int>& sieves)
{
    QStringList units;
    bool micro = false;
    for (int row = 0; row < sieves.size(); ++row) {
        const bool small = SieveSize(sieves[row]) <= 1.0;
        QString unit;
        // Only the first row carries "㎜", and only the first sieve of 1 mm or less carries "μm".
        // Example: 13, 4.75, 0.6, 0.075 give "㎜", "", "μm", "".
        if (row == 0 && !small)
            unit = QString::fromUtf8("㎜");
        if (small && !micro) {
            unit = QString::fromUtf8("μm");
            micro = true;
        }
        units << unit;
    }
    return units;
}

// Every drawing call adds the section origin (x_, y_) to its coordinates, so a section draws
// relative to its own top left.
SectionPainter::SectionPainter(TPageRecorder& prev, const QString& face, double scale, double x, double y)
    : prev_(prev), c_(*prev.GetPageCanvas()), scale_(scale), x_(x), y_(y)
{
    c_.Font.Name = face;
    c_.Font.SetSize(10);
}

void SectionPainter::Text(const QString& text, int align, double x1, double y1, double x2, double y2, bool vertical)
{
    DrawTextInBox(c_, text, align, x_ + x1, y_ + y1, x_ + x2, y_ + y2, vertical, scale_);
}

void SectionPainter::Decimal(const QString& text, double x1, double y1, double x2, double y2)
{
    DrawDecimalCell(c_, text, x_ + x1, y_ + y1, x_ + x2, y_ + y2, scale_);
}

void SectionPainter::Decimal(const DecimalColumn& column, const QString& text, double x1, double y1, double x2,
                             double y2)
{
    column.Draw(c_, text, x_ + x1, y_ + y1, x_ + x2, y_ + y2, scale_);
}

void SectionPainter::Head(const QString& text, double x1, double y1, double x2, double y2, int points, int align)
{
    DrawHead(c_, text, align, x_ + x1, y_ + y1, x_ + x2, y_ + y2, points, scale_);
}

int SectionPainter::HeadPoints(const QString& text, double x1, double y1, double x2, double y2, int points)
{
    return ::HeadPoints(c_, text, x_ + x1, y_ + y1, x_ + x2, y_ + y2, points, scale_);
}

void SectionPainter::Line(double x1, double y1, double x2, double y2)
{
    DrawStyledLineCm(c_, x_ + x1, y_ + y1, x_ + x2, y_ + y2, scale_);
}

void SectionPainter::Frame(double x1, double y1, double x2, double y2)
{
    DrawFrameCm(c_, x_ + x1, y_ + y1, x_ + x2, y_ + y2, scale_);
}

void SectionPainter::Pen(int tenths)
{
    // Pen widths are given in tenths and converted by the page recorder.
    c_.Pen.Width = prev_.CalcPenWidth(tenths);
}

void SectionPainter::Size(int points)
{
    c_.Font.SetSize(points);
}

void SectionPainter::Fit(const QString& text, double widthCm, int points)
{
    // The starting size is set before fitting, so the result does not depend on the size an
    // earlier call left on the canvas.
    c_.Font.SetSize(points);
    c_.Font.SetSize(FitFontSize(c_, text, widthCm));
}

void SectionPainter::FitStacked(const QString& text, double heightCm, int points)
{
    RefreshPrintMetrics();
    const double limit = PrintDpiY * heightCm / 2.54;
    // Characters are stacked as code points, so a surrogate pair is measured as a single
    // character. The size shrinks until the stacked height fits or the smallest size is reached.
    const QList<uint> characters = text.toUcs4();
    auto stacked = [&] {
        int total = 0;
        for (uint c : characters) {
            const char32_t one = c;
            total += c_.TextHeight(QString::fromUcs4(&one, 1));
        }
        return total;
    };
    int size = points;
    c_.Font.SetSize(size);
    while (stacked() > limit && size > kSmallestFittedPoints)
        c_.Font.SetSize(--size);
}

QRect SectionPainter::PixelRect(double x1, double y1, double x2, double y2) const
{
    const int left = CmToPixelX(x_ + x1), top = CmToPixelY(y_ + y1);
    // The right and bottom edges pass through the same conversion as the left and top, so the
    // width and height match the converted edges exactly.
    return QRect(left, top, CmToPixelX(x_ + x2) - left, CmToPixelY(y_ + y2) - top);
}

QString KeptResultsNote(const GozaiRecord& r, int step)
{
    const QString made = KeptMadeFromText(r, MadeFromOf(r), step);
    if (made.isEmpty())
        return QString();
    // Steps 4, 12 and 14 each have their own wording; every other step gets the specimen wording.
    // Nothing kept means no note.
    switch (step) {
    case 4: return u"※試験値は次の材料によるものです："_s + made;
    case 12: return u"※ビンの配合率は次の目標粒度に合わせたものです："_s + made;
    case 14: return u"※試験練り混合物は次の配合によるものです："_s + made;
    default: return u"※供試体は次の値で作られたものです："_s + made;
    }
}
