/*
 * Moves texts between a property grid's rows and a block, each row naming either a sieve slot or a
 * property.
 */
#include "data/SieveValueMaterial.h"

QStringList SieveValueView::Values(std::span<const SieveValueRow> rows) const
{
    QStringList values;
    for (const SieveValueRow& row : rows)
        values << (row.sieveSlot >= 0 ? sieve[size_t(row.sieveSlot)].Str() : property[size_t(row.property)].Str());
    return values;
}

void SieveValueView::SetValues(std::span<const SieveValueRow> rows, const QStringList& values)
{
    for (ShortString<8>& s : sieve)
        s.Clear();
    for (size_t r = 0; r < rows.size(); ++r) {
        // value gives an empty text past the list's end, so a short list empties the remaining
        // rows.
        const QString text = values.value(qsizetype(r));
        if (rows[r].sieveSlot >= 0)
            sieve[size_t(rows[r].sieveSlot)].Set(text);
        else
            property[size_t(rows[r].property)].Set(text);
    }
}
