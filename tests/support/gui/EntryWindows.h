#pragma once
#include <QWidget>

// Windows outside the design steps whose grids compute from what is typed,
// opened and shown with their questions answered, ready for typing.
namespace EntryWindows {

// The grading standard window on the built-in "[S2]S-13" (the built-in
// standards as they come, whatever an earlier run stored into them).
QWidget* GradingStandard();
// The aggregate test summary of "６号砕石" with a grading typed and entered.
QWidget* AggregateSummaryGrading();
// The density test of "6号砕石" with a coarse aggregate's values entered.
QWidget* DensityTest();

}  // namespace EntryWindows
