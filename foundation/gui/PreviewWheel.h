#pragma once

class QScrollArea;

// The mouse wheel over a preview's scroll box moves its vertical scroll bar by
// one step a notch; without a vertical bar the wheel is left to the window.
void ScrollPreviewByWheel(QScrollArea* box);
