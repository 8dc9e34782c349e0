/*
 * Holds the run's single QualityLinks, built on the first call and shared by every caller.
 */
#include "data/gui/QualityLinks.h"

QualityLinks& MaterialQualityLinks()
{
    static QualityLinks links;
    return links;
}
