#pragma once

// Gives the Marshall windows of design/ their way to the report's printing.
// Called once at start.
void InstallPrintLinks();
