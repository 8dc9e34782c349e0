#pragma once

// Writes the default of every setting that has one and reads empty: the
// data folder (the current directory with a trailing separator), the
// calculation switches, the chart colours, the cover's month switch and the
// selection window at start-up.
void EnsureDefaultSettings();
