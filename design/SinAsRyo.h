#pragma once
#include <QString>

#include "data/Gozai.h"
#include "data/SummaryTables.h"

// The new asphalt amount: for each of up to nine asphalt contents (inner %)
// the amount per 100 parts of aggregate, less the old asphalt the recycled
// aggregates bring, the recycling additive and the modifier.
//
// The grid as the window shows it: rows 1 to 7 (content, outer content, old
// asphalt, additive, new asphalt, modifier outer, modifier inner), the nine
// cases in columns 2 to 10; rows 3 and 4 hold their one value in column 4.
namespace SinAsRyoGrid {
inline constexpr int Cols = 11;
inline constexpr int Rows = 8;
inline constexpr int FirstCase = 2;
inline constexpr int LastCase = 10;
inline constexpr int SingleValueCol = 4;
enum Row { Content = 1, Outer, Old, Additive, NewAsphalt, ModifierOuter, ModifierInner };
}  // namespace SinAsRyoGrid

class TSinAsRyo {
public:
    // The old asphalt the recycled aggregates bring, outer %: per recycled
    // aggregate in the blend, R / (1 - Pa / 100) - R to two decimals, with R
    // its ratio as the density correction hands it on.
    static double OldAsphalt(const GozaiRecord& r);
    // Fills rows 2 to 7 from the contents of row 1 and the modifier rate.
    // A content of 100 throws EZeroDivide and leaves the grid as it was.
    static void Calculate(const GozaiRecord& r, TextGrid& grid, const QString& modifierRate);
    // Enter on the first content: the next four empty contents get it + 0.5,
    // + 1.0, + 1.5 and + 2.0, each that its field holds whole.
    static void FillFollowingContents(TextGrid& grid);
    // The stored texts into the grid (rows 1 to 7) and the rate.
    static void Load(const GozaiRecord& r, TextGrid& grid, QString& modifierRate);
    static void Store(GozaiRecord& r, const TextGrid& grid, const QString& modifierRate);
};
