#include "foundation/StyleLine.h"

#include <cmath>
#include <vector>

namespace {

// Rounds halves to even, as the pattern and the phase always have.
int RoundEven(double v)
{
    return int(std::nearbyint(v));
}

}  // namespace

TStyleLine::TStyleLine() = default;

void TStyleLine::SetStyle(int style)
{
    style_ = style;
    // Dash lengths in points, drawn and skipped in turn.
    static const std::vector<int> kPatterns[] = {
        {}, {}, {4, 4}, {24, 8}, {12, 8, 4, 8}, {12, 4, 4, 4, 4, 4},
    };
    // Solid draws plain lines; another value keeps the pattern.
    if (style >= 2 && style <= 5 && Canvas) {
        const float pixelsPerPoint = float(Canvas->PixelsPerInchX()) / 72.0f;
        count_ = 0;
        pattern_.fill(0);
        for (int p : kPatterns[style])
            pattern_[count_++] = RoundEven(double(p) * double(pixelsPerPoint));
    }
    total_ = 0;
    for (int i = 0; i < count_; ++i)
        total_ += pattern_[i];
}

void TStyleLine::SetWidth(int width)
{
    width_ = width <= 0 ? 1 : width;
}

void TStyleLine::MoveTo(int x, int y)
{
    if (!Canvas)
        return;
    Canvas->MoveTo(x, y);
    Canvas->Pen.Style = psSolid;
    Canvas->Pen.Width = width_;
    phaseElement_ = 1;
    phasePosition_ = 1;
}

void TStyleLine::Step(double x, double y, bool draw)
{
    const int ix = RoundEven(x);
    const int iy = RoundEven(y);
    if (draw)
        Canvas->LineTo(ix, iy);
    else
        Canvas->MoveTo(ix, iy);
}

void TStyleLine::LineTo(int x, int y)
{
    if (!Canvas)
        return;
    // A pattern of no length cannot be walked: draw the line plain.
    if (style_ == 1 || total_ <= 0) {
        Canvas->LineTo(x, y);
        return;
    }
    double cx = Canvas->PenPos.x();
    double cy = Canvas->PenPos.y();
    double e = std::hypot(x - cx, y - cy);
    if (e == 0)
        return;
    const double dx = (x - cx) / e;
    const double dy = (y - cy) / e;

    // Finish the element the previous segment ended in.
    if (!(phaseElement_ == 1 && phasePosition_ == 1)) {
        for (int t = phaseElement_; t <= count_; ++t) {
            const double rest = std::max(0, pattern_[t - 1] - phasePosition_ + 1);
            const bool draw = t % 2 == 1;
            if (e < rest) {
                Step(x, y, draw);
                phaseElement_ = t;
                phasePosition_ += RoundEven(e);
                return;
            }
            cx += rest * dx;
            cy += rest * dy;
            Step(cx, cy, draw);
            phasePosition_ = 1;
            e -= rest;
        }
        phaseElement_ = 1;
    }

    // Whole periods of the pattern.
    const long periods = long(e / total_);
    for (long k = 0; k < periods; ++k) {
        for (int i = 0; i < count_; ++i) {
            cx += pattern_[i] * dx;
            cy += pattern_[i] * dy;
            Step(cx, cy, i % 2 == 0);
        }
    }

    // The rest, which leaves the phase for the next segment.
    double b = e - double(periods) * total_;
    for (int c = 1; c <= count_; ++c) {
        const bool draw = c % 2 == 1;
        if (b < pattern_[c - 1]) {
            Step(x, y, draw);
            phaseElement_ = c;
            phasePosition_ = RoundEven(b) + 1;
            return;
        }
        cx += pattern_[c - 1] * dx;
        cy += pattern_[c - 1] * dy;
        Step(cx, cy, draw);
        b -= pattern_[c - 1];
    }
    phaseElement_ = 1;
    phasePosition_ = 1;
    Canvas->MoveTo(x, y);
}
