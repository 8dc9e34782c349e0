#include "design/Hijyuhosei.h"

#include <cmath>

#include "data/Sokatuhyo.h"
#include "design/KotuHaigo.h"
#include "foundation/Conv.h"
#include "foundation/EntryForm.h"
#include "foundation/FormatNumber.h"
#include "platform/Errors.h"

using namespace Qt::StringLiterals;

THijyuhosei* Hijyuhosei = nullptr;

namespace {

// The grid is stored as it is shown: a sum or product beyond the double
// range is no value.
QString Fixed1(double v)
{
    return FormatStored(u"0.0"_s, v);
}
QString Fixed3(double v)
{
    return FormatStored(u"0.000"_s, v);
}
// One decimal, halves to even.
double Even1(double v)
{
    return std::nearbyint(v * 10) / 10;
}

// A ratio ① the table adds up, named by its material and the row's caption
// when it is no number.
double StrictRatio(const QString& name, const QString& text)
{
    double v = 0;
    if (!TryStrToFloat(text, v))
        throw EConvertError(UnreadableValue(u"「%1」の①配合比"_s.arg(name), text));
    return v;
}

}  // namespace

QString THijyuhosei::Density(const GozaiRecord& r, int m)
{
    if (m < kKotuRecycled0) {
        const auto& p = r.NewAggregateTest[m].Value.Property;
        // A porous aggregate takes the mean of its apparent and saturated
        // surface-dry density.
        if (StrToFloatDef0(p[kWaterAbsorption].Str()) >= 1.5)
            return Fixed3(RoundDigits(
                3, (StrToFloatDef0(p[kSecondDensity].Str()) + StrToFloatDef0(p[kApparentDensity].Str())) / 2));
        return p[kApparentDensity].Str();
    }
    if (m < kKotuStone0) {
        const auto& p = r.RecycledTest[m - kKotuRecycled0].Value.Property;
        const QString density = p[kRecycledDensity].Str();
        const double rho = StrToFloatDef0(density);
        if (rho < 1.5)
            return density;
        // The recycled aggregate without its old asphalt.
        const double pa = StrToFloatDef0(p[kOldAsphaltContent].Str());
        const double rhoA = StrToFloatDef0(r.AsphaltTest.Value.AfterMixing[kAsfaltDensity].Str());
        const double value = (100 - pa) / (100 / rho - pa / rhoA);
        return Fixed3(std::isfinite(value) && rhoA != 0 ? RoundDigits(3, value) : 0.0);
    }
    if (m < kKotuPigment)
        return r.StonePowderTest[m - kKotuStone0].Value.Property[0].Str();
    return r.PigmentTest.Value.Property[0].Str();
}

void THijyuhosei::Compute(const GozaiRecord& r, const QStringList& names, const QStringList& ratios,
                          HijyuhoseiGrid& grid)
{
    grid = HijyuhoseiGrid();
    const char* titles[kHijyuhoseiRows] = {"材料名", "①配合比", "②密度", "[①×②]", "補正後"};
    for (int row = 0; row < kHijyuhoseiRows; ++row)
        grid.cells[0][row] = QString::fromUtf8(titles[row]);

    // 1. Names and ratios ① as the blending table holds them.
    double sum = 0;
    int n = 0;
    for (int c = 1; c <= names.size() && c < kHijyuhoseiCols - 1; ++c) {
        grid.cells[c][0] = names[c - 1];
        grid.cells[c][1] = c - 1 < ratios.size() ? ratios[c - 1] : QString();
        if (!names[c - 1].isEmpty()) {
            sum += StrictRatio(names[c - 1], grid.cells[c][1]);
            ++n;
        }
    }
    grid.columns = n + 2;
    QString(&total)[kHijyuhoseiRows] = grid.cells[n + 1];
    total[0] = u"合計"_s;
    total[1] = Fixed1(sum);

    // 2. Densities ② in the blending table's order.
    const int* order = KotuMaterialOrder(r.NarabekaeFlag == 1);
    int c = 1;
    for (int k = 0; k < 12 && c <= kKotuColumns; ++k)
        if (KotuMaterialPresent(r, order[k]))
            grid.cells[c++][2] = Density(r, order[k]);

    // 3. ① x ②.
    double products = 0;
    for (int col = 1; col <= n; ++col) {
        const double x = StrToFloatDef0(grid.cells[col][1]) * StrToFloatDef0(grid.cells[col][2]);
        grid.cells[col][3] = Fixed1(x);
        products += NamingOutOfRange(
            [&] {
                return u"「%1」の①配合比 %2 と②密度 %3 では、①×② が計算できる数値の範囲を超えます。"_s.arg(
                    grid.cells[col][0], grid.cells[col][1].trimmed(), grid.cells[col][2].trimmed());
            },
            [&] { return RoundDigits(1, x); });
    }
    total[3] = Fixed1(products);

    // 4. The corrected ratios, the rounding rest given to the largest.
    const double t = StrToFloatDef0(total[3]);
    if (t == 0)
        throw AppError(u"①×② の合計が 0 のため（密度か配合率がありません）、補正後の配合率を計算できません。"_s);
    double corrected = 0;
    int best = 0;
    double bestValue = 0;
    for (int col = 1; col <= n; ++col) {
        double y = StrToFloatDef0(grid.cells[col][3]) / t * 100;
        if (y < 0.1)
            y = 0.1;
        grid.cells[col][4] = Fixed1(y);
        corrected += Even1(y);
        if (best == 0 || y > Even1(bestValue)) {
            best = col;
            bestValue = y;
        }
    }
    total[4] = Fixed1(corrected);
    if (std::nearbyint(corrected * 10) != 1000 && best > 0) {
        grid.cells[best][4] = Fixed1(StrToFloatDef0(grid.cells[best][4]) - (corrected - 100));
        total[4] = u"100.0"_s;
    }
}

void THijyuhosei::Store(GozaiRecord& r, const HijyuhoseiGrid& grid, int choice)
{
    r.HijyuhoseiSentaku = choice;
    // The columns past the total are emptied: a material that has left the
    // blend would otherwise stay in the table after its total, where a
    // reader finding a material by name would still take its ratio.
    for (int c = 0; c < kHijyuhoseiCols; ++c)
        for (int row = 0; row < kHijyuhoseiRows; ++row)
            r.HijyuhoseiTable[c][row].Set(c < grid.columns ? grid.cells[c][row] : QString());
}

void THijyuhosei::Fill(const HijyuhoseiGrid& grid, int choice)
{
    for (int k = 0; k < kHijyuhoseiCols; ++k) {
        const int c = k + 1;
        Names[k] = c < kHijyuhoseiCols ? grid.cells[c][0] : QString();
        Ratios[k] = c < kHijyuhoseiCols ? grid.cells[c][choice == 0 ? 4 : 1] : QString();
    }
}

void THijyuhosei::FillFromRecord(const GozaiRecord& r)
{
    // The blending table has nine columns; nothing past it is taken for one.
    for (int i = 0; i < kKotuColumns; ++i) {
        const QString name = r.KotuHaigoTable[i][0].Str();
        if (name.isEmpty())
            continue;
        Names[i] = name;
        Ratios[i] = r.HijyuhoseiTable[i + 1][r.HijyuhoseiSentaku == 1 ? 1 : 4].Str();
        if (name == u"合計"_s)
            break;
    }
}

void CopyCorrectedRatios(const THijyuhosei& lists, TextGrid& grid9)
{
    for (int c = 1; c < grid9.ColCount(); ++c) {
        grid9.SetCells(c, 1, u"-"_s);
        for (int k = 0; k < 10; ++k)
            if (!lists.Names[k].isEmpty() && grid9.Cells(c, 0) == lists.Names[k])
                grid9.SetCells(c, 1, lists.Ratios[k]);
    }
}
