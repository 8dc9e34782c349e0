#include "design/SaisyuGenbaHaigoHyo.h"

#include <cstring>
#include <iterator>

#include <array>

#include "data/Sokatuhyo.h"
#include "design/GenbaHaigoHyo.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "platform/Errors.h"

using namespace Qt::StringLiterals;
using namespace GenbaHaigoHyo;

namespace SaisyuGenbaHaigoHyo {

namespace {

constexpr std::array kBins = {0, 1, 2, 3, 4, 5};
constexpr std::array kFillers = {int(kAdditiveMaterial), int(kPigment), int(kStonePowder1), int(kStonePowder2)};
constexpr std::array kBinders = {int(kNewAsphalt), int(kModifier), int(kRecyclingAdditive)};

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

// A mass the tolerant reading found above 0, read again strictly: a cell
// holding a separator or a unit stops the recalculation with a message.
double StrictMass(const SiteTableRecord& sheet, int row)
{
    const QString text = sheet.Row[row].Value[kSiteWeighed].Str();
    double v = 0;
    if (!TryStrToFloat(text, v))
        throw EConvertError(u"'%1' は不正な浮動小数点数値です"_s.arg(text));
    return v;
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
        const double m = strict ? StrictMass(sheet, row) : Mass(sheet, row);
        b = NamingOutOfRange(
            [&] {
                return u"「%1」の計量値 %2 では、記録値が計算できる数値の範囲を超えます。"_s.arg(
                    sheet.Row[row].Name.Str(), sheet.Row[row].Value[kSiteWeighed].Str().trimmed());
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

// The rows and values where the site mix table and the final table differ,
// a line each: "name：heading 現場配合表 x／最終 y".
QStringList Differences(const SiteTableRecord& site, const SiteTableRecord& made)
{
    static const QString headings[kSiteMixValues] = {u"①配合（A）"_s, u"②配合（B）"_s, u"③混合物配合"_s, u"④計量質量"_s,
                                                     u"⑤記録質量"_s};
    auto shown = [](const QString& text) { return text.trimmed().isEmpty() ? u"空欄"_s : text.trimmed(); };
    QStringList lines;
    for (int k = 0; k < kSiteRows; ++k) {
        const SiteMixRow& a = site.Row[k];
        const SiteMixRow& b = made.Row[k];
        if (a.Name.IsEmpty() && b.Name.IsEmpty())
            continue;
        const QString name = a.Name.IsEmpty() ? b.Name.Str() : a.Name.Str();
        if (a.Name.Str() != b.Name.Str()) {
            lines << u"%1：材料名 現場配合表 %2／最終 %3"_s.arg(name, shown(a.Name.Str()), shown(b.Name.Str()));
            continue;
        }
        // The recorded masses are running totals that follow any change
        // above them; they are named only when nothing else differs.
        for (int v = 0; v < kSiteRecorded; ++v)
            if (a.Value[v].Str().trimmed() != b.Value[v].Str().trimmed())
                lines << u"%1：%2 現場配合表 %3／最終 %4"_s.arg(name.trimmed(), headings[v], shown(a.Value[v].Str()),
                                                                shown(b.Value[v].Str()));
    }
    for (int v = 0; v < kSiteRecorded; ++v)
        if (site.Total[v].Str().trimmed() != made.Total[v].Str().trimmed())
            lines << u"合計：%1 現場配合表 %2／最終 %3"_s.arg(headings[v], shown(site.Total[v].Str()),
                                                              shown(made.Total[v].Str()));
    if (lines.isEmpty())
        for (int k = 0; k < kSiteRows; ++k)
            if (site.Row[k].Value[kSiteRecorded].Str().trimmed() != made.Row[k].Value[kSiteRecorded].Str().trimmed())
                lines << u"%1：%2 現場配合表 %3／最終 %4"_s.arg(
                    site.Row[k].Name.Str().trimmed(), headings[kSiteRecorded],
                    shown(site.Row[k].Value[kSiteRecorded].Str()), shown(made.Row[k].Value[kSiteRecorded].Str()));
    return lines;
}

}  // namespace

QString SiteTableChangeNotice(const GozaiRecord& r)
{
    const SiteTableRecord& site = r.SiteTables[0];
    const SiteTableRecord& made = r.SiteTables[1];
    const QString madeFrom = made.Reserved.Str();
    const QString close =
        u"\r\n現場配合表に合わせる時は「初期値」を押して下さい\r\n"
        u"（修正した値も現場配合表の値になります）"_s;
    if (madeFrom.isEmpty()) {
        // A final table from before the tables were told apart: its binder
        // content is all there is to go by.
        const QString madeContent = BinderContent(r, made);
        const QString siteContent = BinderContent(r, site);
        if (madeContent == siteContent || StrToFloatSafe(madeContent) <= 0 || StrToFloatSafe(siteContent) <= 0)
            return {};
        return u"最終現場配合表はアスファルト量 %1％ で作られています\r\n"
               u"現場配合表のアスファルト量は %2％ です\r\n"_s.arg(madeContent, siteContent) +
               close;
    }
    if (madeFrom == SiteTableFingerprint(site))
        return {};
    QStringList lines = Differences(site, made);
    if (lines.isEmpty())
        return {};
    constexpr int kShown = 10;
    if (lines.size() > kShown) {
        const qsizetype more = lines.size() - kShown;
        lines.resize(kShown);
        lines << u"ほか %1 か所"_s.arg(more);
    }
    return u"最終現場配合表を作った後で、現場配合表が作り直されています。\r\n"
           u"違う値：\r\n"_s +
           lines.join(u"\r\n"_s) + u"\r\n"_s + close;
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
    if (!TryStrToInt(text, n))
        throw EConvertError(u"'%1' は不正な整数値です"_s.arg(text));
    return n;
}

double ColumnTotal(const SiteTableRecord& sheet, int value)
{
    double sum = 0;
    for (const SiteMixRow& row : sheet.Row)
        sum += StrToFloatSafe(row.Value[value].Str());
    return sum;
}

void WeighingRecalculation(const GozaiRecord& r, SiteTableRecord& sheet, const int32_t (&orderShown)[15],
                           const Decimals& dec)
{
    const QString mask = DecimalMask(dec.weighing);
    auto fromSite = [&](int row) {
        const double m = StrToFloatSafe(r.SiteTables[0].Row[row].Value[kSiteWeighed].Str());
        if (m > 0)
            SetFigure(sheet.Row[row].Value[kSiteWeighed], FormatFloat(mask, m),
                      RowFigure(sheet, row, kSiteWeighed, true));
    };
    for (int row = 0; row <= kRecycled2; ++row)
        fromSite(row);
    if (dec.all) {
        for (int row = kAdditiveMaterial; row < kSiteRows; ++row)
            fromSite(row);
        SetTotal(sheet, kSiteWeighed, FormatFloat(mask, RoundedWeighedTotal(sheet, dec.weighing)));
    } else {
        SetTotal(sheet, kSiteWeighed, FormatStored(u"0.00"_s, ColumnTotal(sheet, kSiteWeighed)));
    }
    RecorderRecalculation(r, sheet, orderShown, dec);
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
