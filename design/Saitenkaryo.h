#pragma once
#include <QRect>
#include <QString>

#include "data/Gozai.h"

class TCanvas;

// The recycling-additive dose: up to three test points (dose per 100 parts of
// old asphalt, penetration at that dose) on a semi-logarithmic chart, a
// straight line through them and the dose read at the design penetration.

// Why the test points give no dose.
enum class TenkaryoFault {
    None,                 // they give one
    TooFewPoints,         // fewer than two penetrations
    OneDose,              // every penetration measured at one dose: no slope
    NoRise,               // the penetration does not rise with the dose
    NoDesignPenetration,  // nothing to read the dose at
    DoseOutOfRange,       // the line is so flat that the dose is beyond any number
};

// The fitted line in chart coordinates: x = dose / Xmax, y = (log10(pen) - 1)
// / (log10(150) - 1), so penetrations 10 and 150 lie on the bottom and top.
struct TenkaryoLine {
    int Xmax = 13;
    int Points = 0;       // test points with a penetration above 0
    bool Fitted = false;  // two or more points at more than one dose: o and t hold the line
    TenkaryoFault Fault = TenkaryoFault::TooFewPoints;
    double o = 0;  // slope
    double t = 0;  // intercept (y at dose 0)
    // The points in the order the line uses them (three: sorted by dose).
    double x[3] = {0, 0, 0};
    double y[3] = {0, 0, 0};
    bool has[3] = {false, false, false};
    bool DoseFound() const { return Fault == TenkaryoFault::None; }
};

enum TenkaryoChartMode { TenkaryoAll = 0, TenkaryoAxesOnly = 1, TenkaryoResultOnly = 2 };

class TSaitenkaryo {
public:
    static double ChartY(double penetration);
    // The largest of the doses x 1.33, cut to whole parts; at least 10 (else 13).
    static int DoseScale(const GozaiRecord& r);
    // The line through the record's test points and whether a dose can be
    // read from it at the design penetration.
    static TenkaryoLine FitLine(const GozaiRecord& r);
    // Why the line gives no dose, as the user is told; empty when it gives one.
    static QString NoDoseReason(const TenkaryoLine& line);
    // The penetration at dose 0 ("0") and the adopted dose ("0.0") the line
    // gives, written into the record; with useStored the adopted dose is the
    // stored one. Returns q, the dose in chart coordinates. Without a line
    // the penetration at dose 0 is emptied, and without a dose the adopted
    // dose: no figure of earlier points stays behind. Both are emptied
    // before anything is computed, and a penetration at dose 0 beyond what
    // its field holds is left empty.
    static double StoreResult(GozaiRecord& r, const TenkaryoLine& line, bool useStored);
    // q as StoreResult finds it, without writing anything (0 without a dose).
    static double ResultDose(const GozaiRecord& r, const TenkaryoLine& line, bool useStored);

    // Draws the chart of the live record into rect (Mode: TenkaryoChartMode);
    // writes the results into the record as StoreResult does. Points that
    // give no dose are drawn without a line.
    void DrawTenkaryoChart(TCanvas& canvas, const QRect& rect, int mode, bool useStored);
    static void DrawTenkaryoChart(GozaiRecord& r, TCanvas& canvas, const QRect& rect, int mode, bool useStored);
    // The same chart of a record that stays as it is (the report's).
    static void DrawTenkaryoChart(const GozaiRecord& r, TCanvas& canvas, const QRect& rect, int mode, bool useStored);
};

// The chart's owner, created and freed with the additive-dose window.
extern TSaitenkaryo* Saitenkaryo;

// Empties the doses, penetrations, design penetration, adopted dose and the
// penetration at dose 0 (the penetration standard stays).
void ClearTenkaryo(GozaiRecord& r);
void ClearTenkaryo();
