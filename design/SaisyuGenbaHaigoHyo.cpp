#include "design/SaisyuGenbaHaigoHyo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <numeric>
#include <utility>

#include "data/Sokatuhyo.h"
#include "data/SummaryTables.h"
#include "design/GenbaHaigoHyo.h"
#include "foundation/Conv.h"
#include "foundation/EntryForm.h"
#include "foundation/FormatNumber.h"
#include "foundation/LargestRemainder.h"
#include "foundation/Trim.h"
#include "platform/Errors.h"

using namespace Qt::StringLiterals;
using namespace GenbaHaigoHyo;

namespace SaisyuGenbaHaigoHyo {

namespace {

constexpr std::array kBins = {0, 1, 2, 3, 4, 5};
constexpr std::array kFillers = {int(kAdditiveMaterial), int(kPigment), int(kStonePowder1), int(kStonePowder2)};
constexpr std::array kBinders = {int(kNewAsphalt), int(kModifier), int(kRecyclingAdditive)};

// The numbers that head the value columns in the table.
const QString kColumnNumbers[kSiteMixValues] = {u"①"_s, u"②"_s, u"③"_s, u"④"_s, u"⑤"_s};

// Two texts of a value column stand for the same figure: alike as texts,
// or numbers of one value however many decimals they are written with.
bool SameFigure(const QString& a, const QString& b)
{
    const QString x = a.trimmed(), y = b.trimmed();
    double u = 0, v = 0;
    return x == y || (TryStrToFloat(x, u) && TryStrToFloat(y, v) && u == v);
}

// A line naming a row and what of it differs: "1番ビン：③④⑤",
// "石粉：材料名、①".
QString DifferenceLine(const QString& name, bool named, const QString& columns)
{
    const QString words = named ? u"材料名"_s : QString();
    return u"%1：%2"_s.arg(name, columns.isEmpty() || words.isEmpty() ? words + columns : words + u"、"_s + columns);
}

double Mass(const SiteTableRecord& sheet, int row)
{
    return StrToFloatSafe(sheet.Row[row].Value[kSiteWeighed].Str());
}

void Record(SiteTableRecord& sheet, int row, const QString& text)
{
    SetFigure(sheet.Row[row].Value[kSiteRecorded], text, RowFigure(sheet, row, kSiteRecorded, true));
}

void SetTotal(SiteTableRecord& sheet, int value, const QString& text)
{
    SetFigure(sheet.Total[value], text, TotalFigure(value, true));
}

// The weighed masses' total rounded to `decimals`.
double RoundedWeighedTotal(const SiteTableRecord& sheet, int decimals)
{
    return NamingOutOfRange(
        [] { return u"%1が計算できる数値の範囲を超えます。"_s.arg(TotalFigure(kSiteWeighed, true)); },
        [&] { return RoundDigits(decimals, ColumnTotal(sheet, kSiteWeighed)); });
}

// What a row's weighed mass is called in a message, by the row's name.
QString WeighedFigure(const GozaiRecord& r, const SiteTableRecord& sheet, int row)
{
    return u"「%1」の%2"_s.arg(RowName(r, sheet, row), ColumnWords(kSiteWeighed, true));
}

// A mass the tolerant reading found above 0, read again strictly: a cell
// holding a separator or a unit stops the recalculation with a message that
// names the cell and says what it takes.
double StrictMass(const GozaiRecord& r, const SiteTableRecord& sheet, int row)
{
    const QString text = sheet.Row[row].Value[kSiteWeighed].Str();
    double v = 0;
    if (!TryStrToFloat(text, v))
        throw EConvertError(UnreadableValue(WeighedFigure(r, sheet, row), text));
    return v;
}

// The weighed masses of the bins and recycled rows, and with `all` of every
// row, taken again from the site mix table and rounded to the recorder
// together, each written once. A row the sheet does not name is neither
// shown nor stored, so it weighs nothing here either; a row without a mass
// in the site mix table keeps what the sheet holds.
void WeighRows(const GozaiRecord& r, SiteTableRecord& sheet, const Decimals& dec)
{
    const SiteTableRecord& site = r.SiteTables[0];
    QList<int> rows;
    QList<double> masses;
    const int last = dec.all ? kSiteRows - 1 : int(kRecycled2);
    for (int row = 0; row <= last; ++row) {
        const double m = StrToFloatSafe(site.Row[row].Value[kSiteWeighed].Str());
        if (m > 0 && !sheet.Row[row].Name.IsEmpty()) {
            rows << row;
            masses << m;
        }
    }
    const QList<double> weighed =
        NamingOutOfRange([] { return u"%1が計算できる数値の範囲を超えます。"_s.arg(TotalFigure(kSiteWeighed, true)); },
                         [&] { return RoundToRecorder(masses, dec.weighing); });
    const QString mask = DecimalMask(dec.weighing);
    for (qsizetype i = 0; i < rows.size(); ++i)
        SetFigure(sheet.Row[rows[i]].Value[kSiteWeighed], FormatFloat(mask, weighed[i]),
                  RowFigure(sheet, rows[i], kSiteWeighed, true));
}

// The rows among `rows` with code c, for c = from .. to in turn.
template <class Rows, class F>
void InCodeOrder(const Rows& rows, const int32_t* code, int from, int to, F&& f)
{
    for (int c = from; c <= to; ++c)
        for (int row : rows)
            if (code[row] == c)
                f(row);
}

// First pass: the readings by the record's weighing order, written in the
// shortest text (aggregates) or "0.00" (fillers and binders); returns the sum
// of the three groups.
double FirstPass(const GozaiRecord& r, SiteTableRecord& sheet)
{
    // The record is packed: the codes are copied out before they are read.
    int32_t code[sizeof r.WeighingOrder / sizeof(int32_t)];
    std::memcpy(code, r.WeighingOrder, sizeof code);
    const SiteTableRecord& site = r.SiteTables[0];
    double total = 0;
    auto cumulate = [&](double& sum, int row, bool shortest) {
        const double m = Mass(sheet, row);
        if (m > 0) {
            sum += m;
            Record(sheet, row, FormatStored(shortest ? QString() : u"0.00"_s, sum));
        } else {
            Record(sheet, row, QString());
        }
    };

    double aggregates = 0;
    if (site.RecycledOnlyCumulative == 1) {
        constexpr std::array rows = {0, 1, 2, 3, 4, 5, int(kRecycled1), int(kRecycled2)};
        InCodeOrder(rows, code, 1, 8, [&](int row) { cumulate(aggregates, row, true); });
    } else {
        InCodeOrder(kBins, code, 1, 6, [&](int row) { cumulate(aggregates, row, true); });
        double recycled = 0;
        const bool firstFirst = code[kRecycled1] < code[kRecycled2];
        for (int row : firstFirst ? std::array{kRecycled1, kRecycled2} : std::array{kRecycled2, kRecycled1})
            cumulate(recycled, row, true);
        aggregates += recycled;
    }
    total += aggregates;

    double fillers = 0;
    InCodeOrder(kFillers, code, 1, 4, [&](int row) { cumulate(fillers, row, false); });
    total += fillers;

    double binders = 0;
    if (site.BindersCumulative == 0) {
        InCodeOrder(kBinders, code, 1, 3, [&](int row) { cumulate(binders, row, false); });
    } else {
        for (int row : kBinders) {
            double own = 0;
            cumulate(own, row, false);
            binders += own;
        }
    }
    total += binders;
    return total;
}

// Second pass: the bins and recycled rows again by the order column, each
// reading rounded to R decimals.
void SecondPass(const GozaiRecord& r, SiteTableRecord& sheet, const int32_t* code, int decimals)
{
    const QString mask = DecimalMask(decimals);
    auto step = [&](double& b, int row, bool strict) {
        if (Mass(sheet, row) <= 0)
            return;
        const double m = strict ? StrictMass(r, sheet, row) : Mass(sheet, row);
        b = NamingOutOfRange(
            [&] {
                return u"「%1」の計量値 %2 では、記録値が計算できる数値の範囲を超えます。"_s.arg(
                    RowName(r, sheet, row), sheet.Row[row].Value[kSiteWeighed].Str().trimmed());
            },
            [&] { return RoundDigits(decimals, b + m); });
        Record(sheet, row, FormatFloat(mask, b));
    };
    double b = 0;
    if (r.SiteTables[0].RecycledOnlyCumulative == 1) {
        constexpr std::array rows = {0, 1, 2, 3, 4, 5, int(kRecycled1), int(kRecycled2)};
        InCodeOrder(rows, code, 1, 8, [&](int row) { step(b, row, true); });
        return;
    }
    InCodeOrder(kBins, code, 1, 6, [&](int row) { step(b, row, true); });
    if (sheet.Row[kRecycled1].Name.IsEmpty() && sheet.Row[kRecycled2].Name.IsEmpty())
        return;
    double recycled = 0;
    const bool firstFirst = code[kRecycled1] <= code[kRecycled2];
    for (int row : firstFirst ? std::array{kRecycled1, kRecycled2} : std::array{kRecycled2, kRecycled1})
        step(recycled, row, false);
}

}  // namespace

bool NeedsInitialCopy(const GozaiRecord& r)
{
    return r.SiteTables[1].Total[kSiteRecorded].IsEmpty();
}

QStringList ValuesACopyReplaces(const GozaiRecord& r)
{
    const SiteTableRecord& site = r.SiteTables[0];
    const SiteTableRecord& made = r.SiteTables[1];
    QStringList lines;
    for (int k = 0; k < kSiteRows; ++k) {
        const SiteMixRow& own = made.Row[k];
        // What the final table leaves blank the copy only fills in.
        auto replaced = [](const auto& mine, const auto& theirs) {
            return !mine.Str().trimmed().isEmpty() && !SameFigure(mine.Str(), theirs.Str());
        };
        QString columns;
        for (int v = 0; v < kSiteMixValues; ++v)
            if (replaced(own.Value[v], site.Row[k].Value[v]))
                columns += kColumnNumbers[v];
        const bool named = replaced(own.Name, site.Row[k].Name);
        if (named || !columns.isEmpty())
            lines << DifferenceLine(RowName(r, made, k, site), named, columns);
    }
    return lines;
}

QString SiteTableFingerprint(const SiteTableRecord& t)
{
    // Over the texts, not the bytes: what lies after a text's length is no
    // part of the table. FNV-1a, 60 bits in twelve base-32 digits, so it
    // fills the reserved field exactly and reads the same on every machine.
    QStringList texts;
    for (const SiteMixRow& row : t.Row) {
        texts << row.Name.Str();
        for (const auto& v : row.Value)
            texts << v.Str();
    }
    for (const auto& v : t.Total)
        texts << v.Str();
    for (const auto& v : t.RecycledOuter)
        texts << v.Str();
    texts << QString::number(t.RecycledOnlyCumulative) << QString::number(t.BindersCumulative);
    uint64_t hash = 14695981039346656037ULL;
    for (const char byte : texts.join(QChar(0x1f)).toUtf8()) {
        hash ^= uint8_t(byte);
        hash *= 1099511628211ULL;
    }
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
    QString text;
    for (int i = 0; i < 12; ++i, hash >>= 5)
        text.prepend(QLatin1Char(digits[hash & 31]));
    return text;
}

void CopySiteTable(GozaiRecord& r)
{
    r.SiteTables[1] = r.SiteTables[0];
    // The final table remembers which site mix table it was made from, in
    // the field the tables keep spare, so a later change of the site mix
    // table is told apart from the user's own edits of the final one.
    r.SiteTables[1].Reserved.Set(SiteTableFingerprint(r.SiteTables[0]));
}

namespace {

// A text of the reserved field is a fingerprint when it has the form
// SiteTableFingerprint writes; anything else there comes from elsewhere.
bool IsFingerprint(const QString& text)
{
    if (text.size() != 12)
        return false;
    for (const QChar c : text)
        if (!(c >= u'0' && c <= u'9') && !(c >= u'A' && c <= u'V'))
            return false;
    return true;
}

// Each row that differs between the site mix table and the final table, a
// line each: its name, then the columns that differ by the numbers that
// head them in the table ("1番ビン：③④⑤", "材料名、①…" for a name); the
// totals last. Short lines, so that a message box, which wraps its text at
// about half the screen's width, keeps one row a line. A value differs by
// its number: the recorder's decimals write 99.00 as 99, the same mass.
QStringList Differences(const GozaiRecord& r, const SiteTableRecord& site, const SiteTableRecord& made)
{
    auto same = [](const auto& a, const auto& b) { return SameFigure(a.Str(), b.Str()); };
    auto sameName = [](const auto& a, const auto& b) { return a.Str().trimmed() == b.Str().trimmed(); };
    QStringList lines;
    for (int k = 0; k < kSiteRows; ++k) {
        const SiteMixRow& a = site.Row[k];
        const SiteMixRow& b = made.Row[k];
        QString columns;
        for (int v = 0; v < kSiteMixValues; ++v)
            if (!same(a.Value[v], b.Value[v]))
                columns += kColumnNumbers[v];
        if (!columns.isEmpty() || !sameName(a.Name, b.Name))
            lines << DifferenceLine(RowName(r, site, k, made), !sameName(a.Name, b.Name), columns);
    }
    QString totals;
    for (int v = 0; v < kSiteMixValues; ++v)
        if (!same(site.Total[v], made.Total[v]))
            totals += kColumnNumbers[v];
    if (!totals.isEmpty())
        lines << DifferenceLine(u"合計"_s, false, totals);
    return lines;
}

// The asphalt content the final table was made at and the site mix table's,
// two lines; empty when either has none or both are alike.
QString ContentChange(const GozaiRecord& r, const SiteTableRecord& site, const SiteTableRecord& made)
{
    const QString madeContent = BinderContent(r, made);
    const QString siteContent = BinderContent(r, site);
    if (madeContent == siteContent || StrToFloatSafe(madeContent) <= 0 || StrToFloatSafe(siteContent) <= 0)
        return {};
    return u"最終現場配合表はアスファルト量 %1％ で作られています\r\n"
           u"現場配合表のアスファルト量は %2％ です\r\n"_s.arg(madeContent, siteContent);
}

}  // namespace

QString RowName(const GozaiRecord& r, const SiteTableRecord& t, int row, const SiteTableRecord& other)
{
    for (const SiteTableRecord* table : {&t, &other})
        if (const QString name = TrimBlanks(table->Row[row].Name.Str()); !name.isEmpty())
            return name;
    // The row's place: the plant's bin or the material slot, as the printed
    // names fall back on the material's own name.
    QString own;
    if (row < kRecycled1)
        own = PlantBinName(r, row);
    else if (row <= kRecycled2)
        own = r.RecycledMaster[row - kRecycled1].Name.Str();
    else if (row == kAdditiveMaterial)
        own = r.AdditiveMaterialMaster.Name.Str();
    else if (row == kPigment)
        own = r.PigmentMaster.Name.Str();
    else if (row <= kStonePowder2)
        own = r.StonePowderMaster[row - kStonePowder1].Name.Str();
    else if (row == kNewAsphalt)
        own = r.AsphaltMaster.Name.Str();
    else if (row == kModifier)
        own = r.ModifierMaster.Name.Str();
    else
        own = r.RecyclingAdditiveMaster.Name.Str();
    if (!TrimBlanks(own).isEmpty())
        return TrimBlanks(own);
    static const QString words[] = {u"再生骨材１"_s, u"再生骨材２"_s,     u"添加材料"_s, u"顔料"_s,        u"石粉１"_s,
                                    u"石粉２"_s,     u"新アスファルト"_s, u"改質剤"_s,   u"再生用添加剤"_s};
    return row < kRecycled1 ? u"%1番ビン"_s.arg(row + 1) : words[row - kRecycled1];
}

QString SiteTableChangeNotice(const GozaiRecord& r)
{
    const SiteTableRecord& site = r.SiteTables[0];
    const SiteTableRecord& made = r.SiteTables[1];
    const QString madeFrom = made.Reserved.Str();
    const QString close =
        u"\r\n現場配合表に合わせる時は「初期値」を押して下さい\r\n"
        u"（修正した値も現場配合表の値になります）"_s;
    if (!IsFingerprint(madeFrom)) {
        // A final table from before the tables were told apart: its binder
        // content is all there is to go by.
        const QString content = ContentChange(r, site, made);
        return content.isEmpty() ? QString() : content + close;
    }
    if (madeFrom == SiteTableFingerprint(site))
        return {};
    // Every row is named: at most the fifteen materials and the totals, so
    // the change's cause is never cut off.
    const QStringList lines = Differences(r, site, made);
    if (lines.isEmpty())
        return {};
    return u"最終現場配合表を作った後で、現場配合表が作り直されています。\r\n"_s + ContentChange(r, site, made) +
           u"違う値（材料：列）：\r\n"_s + lines.join(u"\r\n"_s) + u"\r\n"_s + close;
}

QString WeighingDecimalsSetting(const GozaiRecord& r)
{
    return UsesRecycledAggregate(r) ? u"Saisyu_keiryoketa_R"_s : u"Saisyu_keiryoketa"_s;
}

QString RecordedDecimalsSetting(const GozaiRecord& r)
{
    return UsesRecycledAggregate(r) ? u"Saisyu_kirokuketa_R"_s : u"Saisyu_kirokuketa"_s;
}

int ReadDecimalsSetting(const QString& name)
{
    if (ReadRegString(name).isEmpty())
        WriteRegString(name, u"2"_s);
    const QString text = ReadRegString(name);
    int32_t n = 0;
    // Named as the window shows the two: "ビン有効小数桁 ④ ⑤".
    if (!TryStrToInt(text, n))
        throw EConvertError(u"ビン有効小数桁 %1 の設定「%2」は整数ではありません。"_s.arg(
            name.startsWith(u"Saisyu_kirokuketa"_s) ? u"⑤"_s : u"④"_s, text));
    return n;
}

double ColumnTotal(const SiteTableRecord& sheet, int value)
{
    // A row without a name shows no values: it counts nothing either.
    double sum = 0;
    for (const SiteMixRow& row : sheet.Row)
        if (!row.Name.IsEmpty())
            sum += StrToFloatSafe(row.Value[value].Str());
    return sum;
}

namespace {

// Two texts of a total stand for one mass, to the ten-thousandth the
// fixed point keeps.
bool SameMass(const QString& text, double mass)
{
    return std::abs(StrToFloatSafe(text) - mass) < 0.00005;
}

}  // namespace

QString MassTotalOfRows(const QString& total, double rows, int decimals, bool all)
{
    try {
        // With the bin decimals for all, the rows' total is rounded to them.
        const double rounded = RoundDigits(decimals, rows);
        if (SameMass(total, rows) || (all && SameMass(total, rounded)))
            return total;
        return all ? FormatFloat(DecimalMask(decimals), rounded) : FormatStored(u"0.00"_s, rows);
    } catch (const AppError&) {
        return total;
    }
}

bool MassTotalsFollowRows(SiteTableRecord& sheet, const Decimals& dec)
{
    const double sum = ColumnTotal(sheet, kSiteWeighed);
    bool changed = false;
    for (const auto& [value, decimals] :
         {std::pair{int(kSiteWeighed), dec.weighing}, {int(kSiteRecorded), dec.recorded}}) {
        const QString text = sheet.Total[value].Str();
        const QString made = MassTotalOfRows(text, sum, decimals, dec.all);
        if (made != text) {
            SetTotal(sheet, value, made);
            changed = true;
        }
    }
    return changed;
}

Decimals PrintedDecimals(const GozaiRecord& r)
{
    // A missing value is the step's 2; another is read as the summary
    // sheet reads the weighing decimals.
    auto setting = [](const QString& name) {
        const QString text = ReadRegString(name);
        return text.trimmed().isEmpty() ? 2 : std::clamp(int(StrToIntLoose(text)), 0, 3);
    };
    return {.weighing = setting(WeighingDecimalsSetting(r)),
            .recorded = setting(RecordedDecimalsSetting(r)),
            .all = r.BinDecimalsForAll == 1};
}

SiteTableRecord FinalTableAsPrinted(const GozaiRecord& r)
{
    // A table never made has no totals to follow; one whose totals cannot
    // be written prints as it was stored.
    if (NeedsInitialCopy(r))
        return r.SiteTables[1];
    SiteTableRecord t = r.SiteTables[1];
    try {
        MassTotalsFollowRows(t, PrintedDecimals(r));
    } catch (const AppError&) {
        return r.SiteTables[1];
    }
    return t;
}

QList<double> RoundToRecorder(const QList<double>& masses, int decimals)
{
    QList<double> weighed;
    for (const double m : masses)
        weighed << std::max(m, 0.0);
    return RoundToTotal(weighed, decimals).parts;
}

void WeighingRecalculation(const GozaiRecord& r, SiteTableRecord& sheet, const int32_t (&orderShown)[15],
                           const Decimals& dec)
{
    WeighRows(r, sheet, dec);
    const QString mask = DecimalMask(dec.weighing);
    if (dec.all) {
        SetTotal(sheet, kSiteWeighed, FormatFloat(mask, RoundedWeighedTotal(sheet, dec.weighing)));
    } else {
        SetTotal(sheet, kSiteWeighed, FormatStored(u"0.00"_s, ColumnTotal(sheet, kSiteWeighed)));
    }
    RecorderRecalculation(r, sheet, orderShown, dec);
}

void BinDecimalsReleased(const GozaiRecord& r, SiteTableRecord& sheet, const int32_t (&orderShown)[15],
                         const Decimals& dec, const SiteTableRecord* before)
{
    const SiteTableRecord& site = r.SiteTables[0];
    const SiteTableRecord& shown = before ? *before : site;
    // The recorded masses the bin decimals wrote: every filler and binder
    // with a mass.
    bool wroteRecorded[kSiteRows] = {};
    for (int row = kAdditiveMaterial; row < kSiteRows; ++row)
        wroteRecorded[row] = Mass(sheet, row) > 0;
    // What the bin decimals made of the site mix table's masses, taken
    // again: a filler or binder that still shows it had its mass rounded by
    // them, not typed, and takes back what it showed before.
    SiteTableRecord rounded = sheet;
    WeighRows(r, rounded, {.weighing = dec.weighing, .recorded = dec.recorded, .all = true});
    for (int row = kAdditiveMaterial; row < kSiteRows; ++row) {
        auto& mass = sheet.Row[row].Value[kSiteWeighed];
        if (StrToFloatSafe(site.Row[row].Value[kSiteWeighed].Str()) > 0 &&
            mass.Str() == rounded.Row[row].Value[kSiteWeighed].Str())
            mass.Set(shown.Row[row].Value[kSiteWeighed].Str());
    }
    const Decimals released{.weighing = dec.weighing, .recorded = dec.recorded, .all = false};
    WeighingRecalculation(r, sheet, orderShown, released);
    // A recorded mass no pass writes without them would keep their
    // rounding ("43" for 42.60) where nothing else mends it.
    for (int row = kAdditiveMaterial; row < kSiteRows; ++row)
        if (wroteRecorded[row] && !RecordedByRecalculation(r, sheet, row, orderShown, released))
            sheet.Row[row].Value[kSiteRecorded] = shown.Row[row].Value[kSiteRecorded];
}

bool RecordedByRecalculation(const GozaiRecord& r, const SiteTableRecord& sheet, int row,
                             const int32_t (&orderShown)[15], const Decimals& dec)
{
    // The record is packed: the codes are copied out before they are read.
    int32_t codes[sizeof r.WeighingOrder / sizeof(int32_t)];
    std::memcpy(codes, r.WeighingOrder, sizeof codes);
    const int32_t code = codes[row];
    const SiteTableRecord& site = r.SiteTables[0];
    const bool massed = Mass(sheet, row) > 0;
    const int shownCode = orderShown[row];
    if (row <= kRecycled2) {
        // The first pass by the record's codes, the second by the order
        // column for the rows with a mass (the recycled rows apart from the
        // bins under the option, whatever their codes).
        const bool recycled = row >= kRecycled1;
        if (site.RecycledOnlyCumulative == 1)
            return (code >= 1 && code <= 8) || (massed && shownCode >= 1 && shownCode <= 8);
        if (recycled)
            return true;
        return (code >= 1 && code <= 6) || (massed && shownCode >= 1 && shownCode <= 6);
    }
    if (dec.all && massed)
        return true;
    if (row <= kStonePowder2)
        return code >= 1 && code <= 4;
    return site.BindersCumulative != 0 || (code >= 1 && code <= 3);
}

void RecorderRecalculation(const GozaiRecord& r, SiteTableRecord& sheet, const int32_t (&orderShown)[15],
                           const Decimals& dec)
{
    SetTotal(sheet, kSiteRecorded, FormatStored(QString(), FirstPass(r, sheet)));
    SecondPass(r, sheet, orderShown, dec.recorded);
    if (!dec.all) {
        SetTotal(sheet, kSiteRecorded, sheet.Total[kSiteWeighed].Str());
        return;
    }
    const QString mask = DecimalMask(dec.recorded);
    for (int row = kAdditiveMaterial; row < kSiteRows; ++row)
        if (Mass(sheet, row) > 0)
            Record(sheet, row, FormatFloat(mask, Mass(sheet, row)));
    SetTotal(sheet, kSiteRecorded, FormatFloat(mask, RoundedWeighedTotal(sheet, dec.recorded)));
}

void ColumnEntered(const GozaiRecord& r, SiteTableRecord& sheet, int value, const int32_t (&orderShown)[15],
                   const Decimals& dec)
{
    ColumnsEntered(r, sheet, value, value, orderShown, dec);
}

void ColumnsEntered(const GozaiRecord& r, SiteTableRecord& sheet, int first, int last, const int32_t (&orderShown)[15],
                    const Decimals& dec)
{
    for (int value = first; value <= last; ++value) {
        SetTotal(sheet, value, FormatStored(u"0.00"_s, ColumnTotal(sheet, value)));
        if (value == kSiteWeighed) {
            if (dec.all)
                SetTotal(sheet, kSiteWeighed,
                         FormatFloat(DecimalMask(dec.weighing), RoundedWeighedTotal(sheet, dec.weighing)));
            SetTotal(sheet, kSiteRecorded, sheet.Total[kSiteWeighed].Str());
        }
    }
    RecorderRecalculation(r, sheet, orderShown, dec);
}

}  // namespace SaisyuGenbaHaigoHyo
