#pragma once

struct MessageRequest;

// The real message box: shown modally over the active window, wide enough
// for its whole title; answers the modal result of the button clicked.
int ShowMessageBox(const MessageRequest& r);

// Installs the real message box and beep for the running program.
void InstallWidgetMessageBoxes();
