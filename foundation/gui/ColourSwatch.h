#pragma once
#include "platform/Canvas.h"

class QLineEdit;
class QWidget;

// A read-only edit that shows a colour setting as its background. The swatch
// keeps the stored colour number itself, so a value the colour dialog could
// not show (a system colour) is written back unchanged.
void SetSwatch(QLineEdit* swatch, TColor colour);
TColor Swatch(const QLineEdit* swatch);
// The colour dialog, starting at the swatch's colour; OK gives the swatch
// the chosen one.
void ChooseSwatchColour(QLineEdit* swatch, QWidget* owner);
