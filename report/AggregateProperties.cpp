// Report item 3 "骨材性状": one table of every graded material of the mixture
// (stone powders, pigment, new and recycled aggregates) with its passing
// percentages, densities, other test values, origin and supplier, all as
// stored in the material slots.
#include <QList>
#include <algorithm>

#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "foundation/PageRecorder.h"
#include "foundation/PrintCm.h"
#include "foundation/SieveTable.h"
#include "platform/Canvas.h"
#include "report/DesignReport.h"
#include "report/ReportHelpers.h"

using namespace Qt::StringLiterals;

namespace {

// The group a column belongs to. Only Recycled matters to the layout, where it decides where the
// 新骨材 band ends.
enum class Kind { Stone, Pigment, New, Recycled };

// One column of the table: the names of the material's header, its 19
// passing percentages and its property rows (empty where it has none).
struct Material {
    Kind kind;
    // These fields point into the record's master slot, so they are read only while r is in use.
    const ShortString<32>* name;
    const ShortString<32>* printName;
    const ShortString<32>* origin;
    const ShortString<32>* supplier;
    // Points to the first of kSieveCount passing texts, indexed by sieve number minus one.
    const ShortString<8>* passing;
    // Ten texts, one per property row from t to t+9. Empty ones print as "-".
    QStringList properties;
};

template <class Master>
Material MaterialOf(Kind kind, const Master& master, const ShortString<8> (&passing)[kSieveCount],
                    const QStringList& properties)
{
    return Material{kind, &master.Name, &master.PrintName, &master.Origin, &master.Supplier, passing, properties};
}

}  // namespace

void TDesignReport::DrawAggregateProperties(TPageRecorder& prev, int itemNo, int tableNo, double X, double Y)
{
    const GozaiRecord& r = Record();
    TCanvas& c = *prev.GetPageCanvas();
    const double sc = LineWidthScale;
    // Each helper shifts its centimetre coordinates by the section origin X, Y and applies the
    // line width scale.
    auto text = [&](const QString& t, int align, double x1, double y1, double x2, double y2, bool vertical = false) {
        DrawTextInBox(c, t, align, X + x1, Y + y1, X + x2, Y + y2, vertical, sc);
    };
    auto line = [&](double x1, double y1, double x2, double y2) {
        DrawStyledLineCm(c, X + x1, Y + y1, X + x2, Y + y2, sc);
    };
    auto pen = [&](int tenths) { c.Pen.Width = prev.CalcPenWidth(tenths); };
    auto fit = [&](const QString& t, double width) { c.Font.SetSize(FitFontSize(c, t, width)); };
    auto decimal = [&](const QString& t, double x1, double y1, double x2, double y2) {
        DrawDecimalCell(c, t, X + x1, Y + y1, X + x2, Y + y2, sc);
    };

    const QList<int> sieves = ReportSieves(r);
    const int t = SieveRowCount(r);
    const int count = CountPropertyMaterials(r);
    // At least five columns share the 12.6 cm. Three materials still give w = 12.6 / 5 = 2.52,
    // while seven give 1.8.
    const int n = std::max(count, 5);
    const double w = 12.6 / n;
    // Below the heading at 2.4 come t sieve rows, ten property rows and two origin rows, each 0.4
    // high. For t = 10, foot = 2.4 + 0.4 × 22 = 11.2.
    const double foot = 2.4 + 0.4 * (t + 12);
    auto rowTop = [](int k) { return 2.4 + 0.4 * k; };
    // When the registry value is "true", the second density is labelled oven-dry and the third
    // density row stays blank.
    const bool oven = ReadRegString(QStringLiteral("PMA_SaiyoMitudo")) == QLatin1String("true");
    const bool recycled = UsesRecycledAggregate(r);

    // 1. Title and caption.
    c.Font.Name = FontFace;
    c.Font.SetSize(10);
    text(QString::number(itemNo) + u"） 骨材性状"_s, 0, 0.7, 0, 3.5, 0.4);
    text(u"表－"_s + QString::number(tableNo) + u"　使用材料の物理性状"_s, 1, 0, 0.4, 17.0, 0.8);

    // 2. Rules.
    pen(10);
    DrawFrameCm(c, X + 1.2, Y + 1.2, X + 16.5, Y + foot, sc);
    pen(5);
    line(3.9, 1.2, 3.9, foot);
    line(1.2, 2.4, 16.5, 2.4);
    line(1.2, rowTop(t + 10), 16.5, rowTop(t + 10));
    pen(2);
    line(1.2, 1.2, 3.9, 2.4);
    line(3.9, 1.6, 16.5, 1.6);
    for (int i = 1; i <= t + 10; ++i) {
        // Rules inside the sieve block and between the three density rows start at 1.9, so the
        // strip from 1.2 to 1.9 stays whole over each block. The rule at t, which parts the two
        // blocks, and the rules from t + 3 on run full width.
        const double x0 = (i < t || (i > t && i <= t + 2)) ? 1.9 : 1.2;
        line(x0, rowTop(i), 16.5, rowTop(i));
    }
    line(1.9, 2.4, 1.9, rowTop(t + 3));
    for (int j = 1; j <= n; ++j)
        line(3.9 + j * w, 1.6, 3.9 + j * w, foot);

    // 3. Heading of the label column.
    text(u"骨  材"_s, 2, 1.2, 1.3, 3.9, 1.7);
    text(u"項  目"_s, 0, 1.25, 1.8, 3.9, 2.2);  // clear of the table's left line
    // The vertical sieve label is fitted to the sieve block's height, 0.4 cm per row.
    c.Font.SetSize(FitFontSize(c, u"通過質量百分率％"_s, 0.4 * t));
    text(u"通過質量百分率％"_s, 1, 1.2, 2.4, 1.9, rowTop(t), true);
    c.Font.SetSize(10);
    text(u"産地・生産者"_s, 1, 1.2, rowTop(t + 10), 3.9, foot);

    // 4. Sieve rows.
    const QStringList units = ReportSieveUnits(sieves);
    for (int row = 0; row < sieves.size(); ++row) {
        const int sieve = sieves[row];
        // Sieves of 1.0 or less are set as plain text; coarser ones are aligned on the decimal
        // point.
        const bool small = SieveSize(sieve) <= 1.0;
        const QString label = ReportSieveLabel(sieve);
        // Each fit starts again from size 10, so one label's shrinking does not carry into the
        // next.
        c.Font.SetSize(10);
        fit(label, 1.8);
        if (small)
            text(label, 2, 2.0, rowTop(row), 3.2, rowTop(row + 1));
        else
            decimal(label, 2.0, rowTop(row), 3.2, rowTop(row + 1));
        const QString& unit = units[row];
        if (!unit.isEmpty()) {
            c.Font.SetSize(10);
            // Each unit is sized by what "μm" needs in 0.6 cm, giving all unit labels one size.
            fit(u"μm"_s, 0.6);
            text(unit, 1, 3.2, rowTop(row), 3.8, rowTop(row + 1));
        }
        c.Font.SetSize(10);
    }

    // 5. Property labels.
    const QString densities[3] = {u"見掛"_s, oven ? u"絶乾"_s : u"表乾"_s, oven ? QString() : u"かさ"_s};
    for (int k = 0; k < 3; ++k)
        text(densities[k], 3, 2.0, rowTop(t + k), 3.8, rowTop(t + k + 1));
    const char* properties[7] = {"吸水率(％)",     "最大密度",   "抽出アス量(％)",      "旧アス針入度",
                                 "洗い損失量(％)", "安定性(％)", "ロサンゼルス減量(％)"};
    for (int k = 0; k < 7; ++k) {
        c.Font.SetSize(10);
        fit(QString::fromUtf8(properties[k]), 2.5);
        text(QString::fromUtf8(properties[k]), 3, 1.25, rowTop(t + 3 + k), 3.85, rowTop(t + 4 + k));
    }
    c.Font.SetSize(10);

    // 6. One column per named material.
    // The property rows t to t + 9 of each kind.
    auto stone = [&](const IsikoValues& v) {
        QStringList p(10);
        p[0] = v.Property[0].Str();
        p[3] = u"(水分)"_s + v.Property[1].Str();
        return p;
    };
    auto pigment = [&](const GanryoValues& v) {
        QStringList p(10);
        p[0] = v.Property[0].Str();
        p[1] = v.Property[1].Str();
        return p;
    };
    auto aggregate = [&](const SinkotuzaiValues& v) {
        QStringList p(10);
        p[0] = v.Property[kApparentDensity].Str();
        p[1] = v.Property[kSecondDensity].Str();
        p[2] = oven ? QString() : v.Property[kThirdDensity].Str();
        p[3] = v.Property[kWaterAbsorption].Str();
        p[8] = v.Property[kSoundnessLoss].Str();
        p[9] = v.Property[kAbrasionLoss].Str();
        return p;
    };
    auto recycledAggregate = [&](const SaiSeikotuzaiValues& v) {
        QStringList p(10);
        p[4] = v.Property[kRecycledDensity].Str();
        p[5] = v.Property[kOldAsphaltContent].Str();
        p[6] = v.Property[kOldAsphaltPenetration].Str();
        p[7] = v.Property[kWashingLoss].Str();
        return p;
    };
    // Columns follow this order: two stone powders, the pigment, seven new aggregates and two
    // recycled aggregates, so recycled columns always come last.
    QList<Material> materials;
    for (int i = 0; i < 2; ++i) {
        const IsikoValues& v = r.StonePowderTest[i].Value;
        materials << MaterialOf(Kind::Stone, r.StonePowderMaster[i], v.Sieve, stone(v));
    }
    materials << MaterialOf(Kind::Pigment, r.PigmentMaster, r.PigmentTest.Value.Sieve, pigment(r.PigmentTest.Value));
    for (int i = 0; i < 7; ++i) {
        const SinkotuzaiValues& v = r.NewAggregateTest[i].Value;
        materials << MaterialOf(Kind::New, r.NewAggregateMaster[i], v.Passing, aggregate(v));
    }
    for (int i = 0; i < 2; ++i) {
        const SaiSeikotuzaiValues& v = r.RecycledTest[i].Value;
        materials << MaterialOf(Kind::Recycled, r.RecycledMaster[i], v.Passing, recycledAggregate(v));
    }

    // The materials' names, all at one size.
    int headPoints = 10;
    // All headers use one size: the smallest that any named material's printed name needs in a
    // column of width w.
    for (const Material& m : materials)
        if (!m.name->IsEmpty())
            headPoints = std::min(headPoints, HeadPoints(c, PrintedName(m.printName->Str(), m.name->Str()), X + 3.9,
                                                         Y + 1.6, X + 3.9 + w, Y + 2.4, 10, sc));
    int col = 0;
    int beforeRecycled = 0;
    for (const Material& m : materials) {
        // An unnamed slot takes no column, so named materials pack to the left with no gaps.
        if (m.name->IsEmpty())
            continue;
        const double x1 = 3.9 + col * w;
        const double x2 = x1 + w;
        DrawHead(c, PrintedName(m.printName->Str(), m.name->Str()), 1, X + x1, Y + 1.6, X + x2, Y + 2.4, headPoints,
                 sc);
        for (int row = 0; row < sieves.size(); ++row) {
            // Sieve numbers count from 1, hence the minus one.
            const QString passing = m.passing[sieves[row] - 1].Str();
            c.Font.SetSize(10);
            fit(passing, w - 0.6);
            decimal(passing, x1, rowTop(row), x2, rowTop(row + 1));
        }
        const QStringList& p = m.properties;
        for (int k = 0; k < 10; ++k) {
            const QString value = p[k].isEmpty() ? QStringLiteral("-") : p[k];
            c.Font.SetSize(10);
            fit(value, w - 0.6);
            decimal(value, x1, rowTop(t + k), x2, rowTop(t + k + 1));
        }
        for (int k = 0; k < 2; ++k) {
            QString value = (k == 0 ? m.origin : m.supplier)->Str();
            if (value.isEmpty())
                value = QStringLiteral("-");
            // Origin and supplier start at 8 points and may shrink to fit the full column width.
            c.Font.SetSize(8);
            fit(value, w);
            text(value, 1, x1, rowTop(t + 10 + k), x2, rowTop(t + 11 + k));
        }
        ++col;
        // After the loop this holds the number of columns up to the last non-recycled material,
        // which is where the 新骨材 band ends.
        if (m.kind != Kind::Recycled)
            beforeRecycled = col;
    }

    // 7. Group band over the columns.
    c.Font.SetSize(10);
    pen(2);
    // When no named column other than recycled ones exists, the 新骨材 band is left out.
    if (beforeRecycled > 0) {
        const double x = 3.9 + beforeRecycled * w;
        fit(u"新骨材"_s, w - 0.1);
        text(u"新骨材"_s, 1, 3.9, 1.2, x, 1.6);
        line(x, 1.2, x, 1.6);
    }
    if (recycled) {
        // The recycled band runs from the end of the 新骨材 band to count columns in, where count
        // comes from CountPropertyMaterials.
        const double x = 3.9 + count * w;
        c.Font.SetSize(10);
        fit(u"再生骨材"_s, w - 0.1);
        text(u"再生骨材"_s, 1, 3.9 + beforeRecycled * w, 1.2, x, 1.6);
        line(x, 1.2, x, 1.6);
    }

    // 8. Note under the table.
    c.Font.SetSize(10);
    // The note on recycled gradings and maximum density is printed only when the mixture uses
    // recycled aggregate.
    if (recycled) {
        text(u"[注]"_s, 2, 2.0, foot, 3.5, foot + 0.4);
        text(u"再生骨材の骨材粒度は、アスファルト抽出後の粒度である"_s, 0, 3.6, foot, 17.0, foot + 0.4);
        text(u"また、最大密度は旧アスファルトを含んだ物である"_s, 0, 3.6, foot + 0.4, 17.0, foot + 0.8);
    }
}
