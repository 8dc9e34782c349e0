#pragma once

// Gives the step windows of design/ their ways into the developer mode's
// simulation windows. Called once at start.
void InstallSimulationLinks();
