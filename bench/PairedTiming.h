#pragma once
// An operation timed beside its reference in the same run: each iteration
// times a batch of the operation and then a batch of the reference, so that a
// busy machine slows both alike. The benchmark's time is the operation's (per
// call); the counters give the medians of both and their ratio:
//     median_us    the operation's median per call
//     reference_us the reference's median per call
//     ratio        the median of the iterations' operation / reference
// (median_ns and reference_ns for a benchmark timed in nanoseconds).
// Register such a benchmark with ->UseManualTime().
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <vector>

namespace PairedTiming {

inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <class F>
double SecondsPerCall(F& f, int batch)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < batch; ++i)
        f();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / batch;
}

template <class Op, class Reference>
void Run(benchmark::State& state, Op&& op, Reference&& reference, int batch = 1,
         benchmark::TimeUnit unit = benchmark::kMicrosecond)
{
    std::vector<double> ops, refs, ratios;
    for (auto _ : state) {
        const double o = SecondsPerCall(op, batch);
        const double r = SecondsPerCall(reference, batch);
        ops.push_back(o);
        refs.push_back(r);
        ratios.push_back(r > 0 ? o / r : 0);
        state.SetIterationTime(o);
    }
    const bool ns = unit == benchmark::kNanosecond;
    const double scale = ns ? 1e9 : 1e6;
    state.counters[ns ? "median_ns" : "median_us"] = Median(ops) * scale;
    state.counters[ns ? "reference_ns" : "reference_us"] = Median(refs) * scale;
    state.counters["ratio"] = Median(ratios);
}

}  // namespace PairedTiming
