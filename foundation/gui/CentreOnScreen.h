#pragma once

class QWidget;

// Places a window in the middle of the screen's free area.
void CentreOnScreen(QWidget* window);
