/*
 * One PrintLinks shared by every caller, made on first use.
 */
#include "design/gui/PrintLinks.h"

PrintLinks& StepPrintLinks()
{
    static PrintLinks links;
    return links;
}
