#pragma once

// Gives the material windows of data/ their ways into quality control (the
// aggregate test summary print, the acceptance values). Called once at start.
void InstallQualityLinks();
