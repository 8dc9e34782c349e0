#pragma once
#include <functional>

class QWidget;

// The Marshall test and chart windows print their lists through the report,
// which stands beside design/ and draws with its computations. Start-up sets
// the links; unset, the print buttons do nothing.
struct PrintLinks {
    // "一覧表印刷" of the Marshall test window in its mode (0 the design
    // contents, 1 the set content, 2 the plant trial): the print-settings
    // dialog until it is closed, each preview or print first storing the
    // window into the record through `store`.
    std::function<void(QWidget* window, int mode, const std::function<void()>& store)> printMarshallList;
    // "印刷" of the chart window: the Marshall results with their charts.
    std::function<void(QWidget* window, const std::function<void()>& store)> printMarshallCharts;
};

PrintLinks& StepPrintLinks();
