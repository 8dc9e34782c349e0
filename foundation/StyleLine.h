#pragma once
#include <array>

#include "platform/Canvas.h"

// Dashed and dotted lines of any width whose dash lengths are given in points
// at the canvas's resolution. The pattern runs on across the segments of a
// polyline; only MoveTo starts it anew.
class TStyleLine {
public:
    TStyleLine();

    TCanvas* Canvas = nullptr;

    // 1 solid, 2 dot, 3 dash, 4 dash-dot, 5 dash-dot-dot; another value keeps
    // the pattern as it was.
    void SetStyle(int style);
    int Style() const { return style_; }
    void SetWidth(int width);
    int Width() const { return width_; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);

    // The pattern in pixels: odd elements drawn, even ones skipped.
    int PatternCount() const { return count_; }
    int PatternLength(int element) const { return pattern_[element - 1]; }
    int PatternTotal() const { return total_; }
    // The element in progress (1-based) and the position reached in it.
    int PhaseElement() const { return phaseElement_; }
    int PhasePosition() const { return phasePosition_; }

private:
    void Step(double x, double y, bool draw);

    int style_ = 0;
    std::array<int, 6> pattern_{20, 20, 0, 0, 0, 0};
    int count_ = 2;
    int total_ = 40;
    int phaseElement_ = 1;
    int phasePosition_ = 1;
    int width_ = 1;
};
