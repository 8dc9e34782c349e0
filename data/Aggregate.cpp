/*
 * Labels the sieve rows of the grading grids and lists, for a grading standard, the sieves whose
 * range is set; sieves are numbered from 1, tables from 0.
 */
#include "data/Aggregate.h"

#include "data/uRyudoKikaku.h"

QString AggregateSieveLabel(int sieve)
{
    static const char* const labels[kSieveCount] = {
        "106",    " 75",    " 63",    " 53",     " 37.5",   " 31.5",   " 26.5",   " 19",     " 13.2",  "  9.5",
        "  4.75", "  2.36", "  1.18", "   600μ", "   425μ", "   300μ", "   150μ", "    75μ", "  受皿",
    };
    if (sieve < 1 || sieve > kSieveCount)
        return {};
    return QString::fromUtf8(labels[sieve - 1]);
}

QList<int> UsedSieves(const uRyudoKikaku::TRyudoKikaku& standard)
{
    QList<int> used;
    for (int sieve = 1; sieve <= kSieveCount; ++sieve) {
        // Range counts from 0.
        if (!standard.Range(sieve - 1).isEmpty())
            used << sieve;
    }
    return used;
}
