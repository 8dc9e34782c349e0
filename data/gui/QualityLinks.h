#pragma once
#include <functional>

class QString;
class QWidget;
class TFormPrintSet;
class TGozaiDef;
class TSinkotuzai;

// Two material windows reach into quality control, which stands above data/:
// the new-aggregate form prints the aggregate test summary sheet and the mix
// definition editor opens the acceptance values. Start-up sets both; unset,
// the two buttons do nothing.
struct QualityLinks {
    // The summary sheet filled from `aggregate` and `tester`: previewed, or
    // printed when `print` is true.
    std::function<void(QWidget* parent, const TFormPrintSet& printSet, bool print, const TSinkotuzai& aggregate,
                       const QString& tester)>
        printAggregateSummary;
    // The acceptance-value window, modal, judging `def`; the plant the caller
    // works with stays as it is.
    std::function<void(QWidget* parent, TGozaiDef& def)> showAcceptanceValues;
};

QualityLinks& MaterialQualityLinks();
