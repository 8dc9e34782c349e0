/*
 * Supplies the titles of the modifier's seven properties; an index outside 0 to 6 yields an empty
 * string.
 */
#include "data/Kaisituzai.h"

TKaisituzai* Kaisituzai = nullptr;

QString TKaisituzai::PropertyTitle(int i)
{
    static const char* const titles[kKaisituzaiProperties] = {
        "全固形分", "ＢＦ粘度[ＢＭ型25℃]", "結合スチレン量（％）", "ｐＨ[２５℃]", "凝固形分（％）",
        "密度",     "混合後比重",
    };
    return i >= 0 && i < kKaisituzaiProperties ? QString::fromUtf8(titles[i]) : QString();
}
