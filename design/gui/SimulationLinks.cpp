/*
 * One SimulationLinks shared by every caller, made on first use.
 */
#include "design/gui/SimulationLinks.h"

SimulationLinks& StepSimulationLinks()
{
    static SimulationLinks links;
    return links;
}
