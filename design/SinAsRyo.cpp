/*
 * Turns the asphalt contents typed in the grid into outer contents, modifier shares and new
 * asphalt amounts, and moves the grid to and from the record's text fields. Each derived cell is
 * written and then read back, so later rows use the rounded, shown values. Every computed text
 * goes through PutFitting, and Calculate works on a copy of the grid, so any throw leaves the
 * caller's grid as it was.
 */
#include "design/SinAsRyo.h"

#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "platform/Errors.h"

using namespace SinAsRyoGrid;
using namespace Qt::StringLiterals;

namespace {

constexpr int kRecycledIndex = 7;  // KotuIndex of recycled aggregate 1
constexpr int kRatioRow = 1, kCorrectedRow = 4;

// A content beyond the double range (or a modifier share of -100) is no value.
QString Fixed(double v, int decimals)
{
    // For two decimals the format is "%1.2f": at least one character wide, two places after the
    // point.
    return FormatCStored(QStringLiteral("%1.") + QString::number(decimals) + 'f', v);
}

double Value(const TextGrid& g, int col, int row)
{
    return StrToFloatDef0(g.Cells(col, row));
}

bool HasModifier(const GozaiRecord& r)
{
    return !r.ModifierMaster.Name.IsEmpty();
}

// A computed value into its cell, which the record keeps in a field of
// eight: one longer is never cut, the computation ends naming it.
void PutFitting(TextGrid& g, int col, int row, const QString& text, const QString& what)
{
    // AsStored gives the text as the record's field would keep it, so any difference means the
    // text would be cut; the error then names the quantity, the text and the field's byte count.
    if (AsStored<decltype(GozaiRecord::AsRyo)>(text) != text)
        throw EConvertError(u"%1が %2 になり、記録できる %3 文字を超えます。"_s.arg(what, text)
                                .arg(kFieldBytes<decltype(GozaiRecord::AsRyo)>));
    g.SetCells(col, row, text);
}

}  // namespace

double TSinAsRyo::OldAsphalt(const GozaiRecord& r)
{
    double old = 0;
    const int row = r.HijyuhoseiSentaku == 0 ? kCorrectedRow : kRatioRow;
    for (int k = 0; k < 2; ++k) {
        const int col = r.KotuIndex[kRecycledIndex + k];
        // A column outside 1 to 10 means this recycled aggregate has no place in the blend, so it
        // adds nothing.
        if (col < 1 || col > 10)
            continue;
        const double ratio = StrToFloatDef0(r.HijyuhoseiTable[col][row].Str());
        const QString text = r.RecycledTest[k].Value.Property[kOldAsphaltContent].Str();
        const double content = StrToFloatDef0(text);
        const QString recycled =
            u"再生骨材「%1」の旧アスファルト量 %2 "_s.arg(r.RecycledMaster[k].Name.Str(), text.trimmed());
        // A Pa of 100 would make 1 - Pa / 100 zero, so it is reported with the aggregate's name
        // before any computing.
        if (content == 100)
            throw EZeroDivide(recycled +
                              u"からは、外割の旧アスファルト量を計算できません（0 による除算になります）。"_s);
        // Each aggregate is rounded before summing: R 30 and Pa 5 give 30 / 0.95 - 30 = 1.5789,
        // kept as 1.58. The first lambda supplies the text used when the result is out of range.
        old += NamingOutOfRange(
            [&] { return recycled + u"では、外割の旧アスファルト量が計算できる数値の範囲を超えます。"_s; },
            [&] { return RoundDigits(2, ratio / (1 - content / 100) - ratio); });
    }
    return old;
}

void TSinAsRyo::Calculate(const GozaiRecord& r, TextGrid& grid, const QString& modifierRate)
{
    TextGrid g = grid;
    const int d = ModifierRatesThreeDecimals(r) ? 3 : 2;
    const bool modifier = HasModifier(r);
    const double oldSum = OldAsphalt(r);
    // Old asphalt is written and read back before use, and the additive is the dose percent of it:
    // a dose of 10 with 1.58 gives 0.158, shown as 0.16.
    PutFitting(g, SingleValueCol, Old, Fixed(oldSum, 2), u"旧アスファルト量（外割）"_s);
    const double old = Value(g, SingleValueCol, Old);
    PutFitting(g, SingleValueCol, Additive, Fixed(StrToFloatDef0(r.SaiyoTenkaRyo.Str()) * oldSum / 100, 2),
               u"再生添加剤（外割）"_s);
    const double additive = Value(g, SingleValueCol, Additive);
    const double m = StrToFloatDef0(modifierRate);
    for (int c = FirstCase; c <= LastCase; ++c) {
        const double x = Value(g, c, Content);
        if (x == 0) {
            for (int row : {Outer, NewAsphalt, ModifierOuter, ModifierInner})
                g.SetCells(c, row, QString());
            continue;
        }
        if (x == 100)
            throw EZeroDivide(
                u"アスファルト量（内割）%1 からは、外割を計算できません（0 による除算になります）。"_s.arg(
                    g.Cells(c, Content).trimmed()));
        const QString content = u"アスファルト量（内割）%1 では、"_s.arg(g.Cells(c, Content).trimmed());
        // An inner content of 5 gives 5 / 0.95 = 5.263, shown as 5.26 at two decimals. An empty or
        // zero content never gets here, because its derived cells are cleared above.
        PutFitting(g, c, Outer, Fixed(x / (1 - x / 100), d), content + u"外割"_s);
        const double outer = Value(g, c, Outer);
        // With a rate, the modifier is that percent of the outer content; without one, the typed
        // outer modifier is kept and only reformatted.
        const double modOuter = m > 0 ? outer * m / 100 : StrToFloatLoose(g.Cells(c, ModifierOuter));
        PutFitting(g, c, ModifierOuter, modifier ? Fixed(modOuter, d) : QString(), content + u"改質剤量（外割）"_s);
        const double h = Value(g, c, ModifierOuter);
        // Without a rate, the outer share is converted to an inner share: 0.5 / 100.5 × 100 =
        // 0.4975, shown as 0.50.
        const double modInner = m > 0 ? x * m / 100 : h / (h + 100) * 100;
        PutFitting(g, c, ModifierInner, modifier ? Fixed(modInner, d) : QString(), content + u"改質剤量（内割）"_s);
        // This must follow the modifier rows, because it subtracts their read-back value: 5.26 -
        // 1.58 - 0.16 - 0 = 3.52.
        PutFitting(g, c, NewAsphalt, Fixed(outer - old - additive - h, 2), content + u"新アスファルト量（外割）"_s);
    }
    grid = g;
}

void TSinAsRyo::FillFollowingContents(TextGrid& grid)
{
    const double first = Value(grid, FirstCase, Content);
    if (first <= 0)
        return;
    const double steps[] = {0.5, 1.0, 1.5, 2.0};
    for (int k = 0; k < 4; ++k) {
        // A content its field cannot hold whole is left for the user to type.
        const QString next = FormatFloat(QStringLiteral("0.0"), first + steps[k]);
        // A first content of 5.0 fills columns 3 to 6 with 5.5, 6.0, 6.5 and 7.0, skipping any
        // cell already typed. A first content that is empty or not positive fills nothing.
        if (grid.Cells(FirstCase + 1 + k, Content).isEmpty() && AsStored<decltype(GozaiRecord::AsRyo)>(next) == next)
            grid.SetCells(FirstCase + 1 + k, Content, next);
    }
}

void TSinAsRyo::Load(const GozaiRecord& r, TextGrid& grid, QString& modifierRate)
{
    modifierRate = r.KaisituKonnyuRitu.Str();
    for (int i = 0; i < 9; ++i) {
        const int c = FirstCase + i;
        grid.SetCells(c, Content, r.AsRyo[i].Str());
        grid.SetCells(c, Outer, r.SotowariAsRyo[i].Str());
        grid.SetCells(c, NewAsphalt, r.SinAsRyoSotowari[i].Str());
        grid.SetCells(c, ModifierOuter, r.KaisituSotowari[i].Str());
        grid.SetCells(c, ModifierInner, r.KaisituUchiwari[i].Str());
    }
    grid.SetCells(SingleValueCol, Old, r.KyuAsRyo.Str());
    grid.SetCells(SingleValueCol, Additive, r.TenkazaiRyo.Str());
}

void TSinAsRyo::Store(GozaiRecord& r, const TextGrid& grid, const QString& modifierRate)
{
    for (int i = 0; i < 9; ++i) {
        const int c = FirstCase + i;
        const double x = Value(grid, c, Content);
        // Contents are stored to one decimal, so "5" becomes "5.0"; zero, negative or unreadable
        // ones are stored empty. The other rows go in as shown.
        r.AsRyo[i].Set(x > 0 ? FormatFloat(QStringLiteral("0.0"), x) : QString());
        r.SotowariAsRyo[i].Set(grid.Cells(c, Outer));
        r.SinAsRyoSotowari[i].Set(grid.Cells(c, NewAsphalt));
        r.KaisituSotowari[i].Set(grid.Cells(c, ModifierOuter));
        r.KaisituUchiwari[i].Set(grid.Cells(c, ModifierInner));
    }
    r.KaisituKonnyuRitu.Set(modifierRate);
    r.KyuAsRyo.Set(grid.Cells(SingleValueCol, Old));
    r.TenkazaiRyo.Set(grid.Cells(SingleValueCol, Additive));
}
