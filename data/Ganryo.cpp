/*
 * Holds the live pigment pointer and the grid rows: three sieves, then five properties.
 */
#include "data/Ganryo.h"

TGanryo* Ganryo = nullptr;

const std::array<SieveValueRow, 8> TGanryo::Rows = {{
    {"フルイ目３００μｍ", 15, -1},
    {"　〃　　　１５０μｍ", 16, -1},
    {"　〃　　　　７５μｍ", 17, -1},
    {"真比重", -1, 0},
    {"かさ比重", -1, 1},
    {"ｐｈ", -1, 2},
    {"平均粒子径", -1, 3},
    {"水分", -1, 4},
}};
