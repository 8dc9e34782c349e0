#pragma once

class QWidget;

// A window laid out by hand (fixed places and sizes from its form) made for
// one font cuts its captions in a larger one: a label, check box, radio or
// push button too narrow for its text, a group box for its title. Run once
// the window's texts are set, in the font it is shown in, FitCaptions widens
// each such caption of `container` and of its group boxes and frames:
// into the free room to its right where there is some, and otherwise by
// moving the controls right of it on its line (a control that shares its
// left edge with others moves with them, so columns stay lined up). A group
// box or frame grows to what it holds and to its title; where the line does
// not fit `container`, it grows too, and what stood at its right edge goes
// along (buttons move, grids and texts widen). Controls are never moved left
// or made narrower, and hidden ones take no part, so a window whose captions
// fit is left as it is, and a second run changes nothing. True when
// `container` changed size.
bool FitCaptions(QWidget* container);

// The width a control's caption needs in its font: a label's text, a check
// box's or radio's mark and text, a push button's text and icon within the
// style's margins (without the least width some styles give every button),
// a group box's title; 0 for a control without a caption.
int CaptionWidth(const QWidget* control);
