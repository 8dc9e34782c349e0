#pragma once
#include <functional>

class QWidget;
class TFormGenbaHaigoSiken;
class TFormMrs;
struct GozaiRecord;

// The step windows open the developer mode's simulation windows, which stand
// above design/ and drive these windows in turn. Start-up sets the links;
// unset, the simulation buttons do nothing and "逆計算" stays hidden.
struct SimulationLinks {
    // "シミュレーション" of the Marshall test window: the settings window,
    // shown beside it without blocking.
    std::function<void(TFormMrs& marshall)> openMarshallSimulation;
    // "シミュレーション(図表法)": the chart-method simulation beside it.
    std::function<void(TFormMrs& marshall)> openChartSimulation;
    // The Marshall test window hides: the simulation windows beside it go too.
    std::function<void()> hideMarshallSimulations;
    // Whether the set named by the mixture's simulation name exists.
    std::function<bool(const GozaiRecord& r)> simulationSetExists;
    // Loads that set and marks the tested contents in use; true when it has
    // every range the back calculation needs for them.
    std::function<bool(const GozaiRecord& r)> prepareBackCalculation;
    // "逆計算" of the chart step: specimens for every tested content, shown in
    // the Marshall test window until the user accepts them (the window is
    // hidden again afterwards).
    std::function<void(QWidget* chartWindow)> backCalculate;
    // "シミュレーション" of the site mix test: the hot-bin simulation beside it.
    std::function<void(TFormGenbaHaigoSiken& site)> openSiteSimulation;
};

SimulationLinks& StepSimulationLinks();
