/*
 * Holds the fixed sieve table and the shared chart-point array, and maps 1-based sieve indices
 * onto table entries.
 */
#include "foundation/SieveTable.h"

const std::array<SieveEntry, 19> SieveTable = {{
    {"106.0", 106.0}, {"75.0", 75.0}, {"63.0", 63.0},  {"53.0", 53.0},   {"37.5", 37.5}, {"31.5", 31.5}, {"26.5", 26.5},
    {"19.0", 19.0},   {"13.2", 13.2}, {"9.5", 9.5},    {"4.75", 4.75},   {"2.36", 2.36}, {"1.18", 1.18}, {"0.600", 0.6},
    {"0.425", 0.425}, {"0.300", 0.3}, {"0.150", 0.15}, {"0.075", 0.075}, {"受皿", 0.0},
}};

GradingChartPointArray GradingChartPoints;

QString SieveName(int index)
{
    if (index < 1 || index > kSieveCount)
        return {};
    // Index 1 reads entry 0, so SieveName(1) gives "106.0"; an index of 0 or 20 falls outside and
    // yields an empty text.
    return QString::fromUtf8(SieveTable[index - 1].label);
}

double SieveSize(int index)
{
    if (index < 1 || index > kSieveCount)
        return 0.0;
    return SieveTable[index - 1].mm;
}
