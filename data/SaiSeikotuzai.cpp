/*
 * Gives the recycled aggregate a Clear that also empties its window-only standards, and the fixed
 * titles and default standards of its four property rows.
 */
#include "data/SaiSeikotuzai.h"

TSaiSeikotuzai* SaiSeikotuzai = nullptr;

void TSaiSeikotuzai::Clear()
{
    TMaterial::Clear();
    for (ShortString<8>& s : PropertyStandard)
        s.Clear();
}

QString TSaiSeikotuzai::PropertyTitle(int i)
{
    static const char* const titles[kSaiSeikotuzaiProperties] = {"旧アス含有量", "旧アス針入度", "密度", "洗い損失量"};
    // An index outside 0 to 3 gives an empty text instead of reading past the table.
    return i >= 0 && i < kSaiSeikotuzaiProperties ? QString::fromUtf8(titles[i]) : QString();
}

QString TSaiSeikotuzai::DefaultPropertyStandard(int i)
{
    // Range texts: at least 3.8, at least 20.0, none, at most 5.0.
    static const char* const standards[kSaiSeikotuzaiProperties] = {"3.8_", "20.0_", "-", "_5.0"};
    return i >= 0 && i < kSaiSeikotuzaiProperties ? QString::fromUtf8(standards[i]) : QString();
}
