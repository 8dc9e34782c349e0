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

void CopySiteTable(GozaiRecord& r)
{
    r.SiteTables[1] = r.SiteTables[0];
}

QString ContentChangeNotice(const GozaiRecord& r)
{
    const QString made = BinderContent(r, r.SiteTables[1]);
    const QString site = BinderContent(r, r.SiteTables[0]);
    if (made == site || StrToFloatSafe(made) <= 0 || StrToFloatSafe(site) <= 0)
        return {};
    return u"最終現場配合表はアスファルト量 %1％ で作られています\r\n"
           u"現場配合表のアスファルト量は %2％ です\r\n\r\n"
           u"現場配合表に合わせる時は「初期値」を押して下さい\r\n"
           u"（修正した値も現場配合表の値になります）"_s.arg(made, site);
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
