/*
 * Defines the working TTenkazai pointer and the property titles; an index outside 0 to 4 gives an
 * empty title.
 */
#include "data/Tenkazai.h"

TTenkazai* Tenkazai = nullptr;

QString TTenkazai::PropertyTitle(int i)
{
    static const char* const titles[kTenkazaiProperties] = {
        "密度", "動粘度[６０℃]", "引火点", "薄膜加熱 変化率", "薄膜加熱 粘性比",
    };
    return i >= 0 && i < kTenkazaiProperties ? QString::fromUtf8(titles[i]) : QString();
}
