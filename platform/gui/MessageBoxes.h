#pragma once

// Installs the real message box and beep for the running program.
void InstallWidgetMessageBoxes();
