#pragma once
#include <QString>
#include <array>
#include <cstdint>

// The nineteen sieves every grading of the program is kept over, coarsest
// first, the pan last. Nineteen grading values always belong to them in order.
struct SieveEntry {
    const char* label;  // UTF-8
    double mm;          // opening; 0 for the pan
};
extern const std::array<SieveEntry, 19> SieveTable;

inline constexpr int kSieveCount = 19;
inline constexpr int kPanSieve = 19;

// The label of sieve 1 to 19 ("106.0" … "0.075", "受皿"); empty for any other index.
QString SieveName(int index);
// The opening in mm of sieve 1 to 18; 0 for the pan and any other index.
double SieveSize(int index);

// One entry of a grading chart: a sieve (1 to 18; any other value ends the
// list) with its range text (a standard band) or plain number (a curve).
struct GradingChartPoint {
    int32_t Sieve = 0;
    QString Text;
};
using GradingChartPointArray = std::array<GradingChartPoint, 20>;

// The one array each caller empties and fills, coarsest sieve first, before it
// draws a grading chart.
extern GradingChartPointArray GradingChartPoints;
