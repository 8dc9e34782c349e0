#pragma once
#include <QList>
#include <QString>

#include "data/Gozai.h"

// The adopted densities: one row per material of the mixture with the density
// the later calculations use, and the lookup of that density by name.
struct SaiyoHijyuRow {
    QString Name;
    QString Mikake;  // apparent density (new aggregates)
    QString Hyokan;  // second density (new aggregates)
    QString Kyusui;  // water absorption, % (new aggregates)
    QString Mitudo;  // adopted density
};

// Rows of the adopted-density table the record holds.
inline constexpr int kSaiyoRows = 12;

class TSaiyoHijyu {
public:
    // The adopted density of the row named exactly Name (the last such row),
    // blanks trimmed; empty when no row has that name. Reads the live record.
    QString GetSaiyoMitudo(const QString& name) const;
    // Value (mass % in the mixture) divided by the adopted density of the
    // trimmed name, "0.000"; empty when the density is missing or 0.
    QString CalcKValue(const QString& name, double value) const;

    static QString GetSaiyoMitudo(const GozaiRecord& r, const QString& name);
    static QString CalcKValue(const GozaiRecord& r, const QString& name, double value);

    // The density adopted for a new aggregate: above 1.5 % water absorption,
    // rule 0 (and rule 1 for coarse aggregates) takes the mean of the
    // apparent and the second density in whole thousandths, otherwise the
    // apparent density as it is written.
    static QString AdoptedAggregateDensity(const QString& apparent, const QString& second, const QString& absorption,
                                           int rule, bool coarse);
    // The table from the material slots, binder first (always there), then
    // modifier, recycling additive, stone powders, pigment, additive
    // material, new and recycled aggregates of the mixture.
    static QList<SaiyoHijyuRow> Refill(const GozaiRecord& r, int rule);
    // The stored table, all twelve rows.
    static QList<SaiyoHijyuRow> Load(const GozaiRecord& r);
    // The rule and the first twelve rows into the record; rows past `rows`
    // are emptied.
    static void Store(GozaiRecord& r, int rule, const QList<SaiyoHijyuRow>& rows);
};

// The adopted densities of one record prepared for many lookups: the names
// and densities are read from the record once, not at every lookup.
class AdoptedDensityTable {
public:
    explicit AdoptedDensityTable(const GozaiRecord& r);
    // As TSaiyoHijyu::GetSaiyoMitudo.
    QString Density(const QString& name) const;
    // As TSaiyoHijyu::CalcKValue.
    QString KValue(const QString& name, double value) const;
    // The number KValue's text holds (StrToFloatDef0), without the text.
    double KNumber(const QString& name, double value) const;

private:
    // The density of the last row named exactly `name`, as a number too;
    // nullptr when no row has that name.
    const QString* Find(const QString& name, double* number = nullptr) const;
    QString names_[kSaiyoRows];
    QString densities_[kSaiyoRows];  // trimmed
    double numbers_[kSaiyoRows] = {};
};

// The lookup the later steps and the reports use, owned by the adopted-density window.
extern TSaiyoHijyu* SaiyoHijyu;
