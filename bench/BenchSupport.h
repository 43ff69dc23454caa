#pragma once

// What the benchmark programs share: the CPU time of the calling thread, and a console
// reporter that keeps the medians of the repeated benchmarks (their user counters and CPU time)
// for the ratio lines printed at the end.
#include <benchmark/benchmark.h>
#include <time.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

/// CPU time of the calling thread, seconds: time the machine gave to other processes does not
/// count, which keeps measurements on a busy machine comparable.
inline double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// The console output, keeping for every benchmark the median (over its repetitions) of its
/// CPU time per iteration and of each of its counters; a benchmark run once keeps its run.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string& name = run.run_name.function_name;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && !mValues.count(name + "#cpu");
            if (!median && !single) continue;
            mValues[name + "#cpu"] = run.GetAdjustedCPUTime();
            for (const auto& [counter, value] : run.counters) mValues[name + "#" + counter] = value.value;
        }
    }
    /// The kept CPU time per iteration (the reporter's unit) of `name`, or a negative value.
    double cpuTime(const std::string& name) const { return value(name + "#cpu"); }
    /// The kept value of counter `counter` of `name`, or a negative value.
    double counter(const std::string& name, const std::string& counterName) const {
        return value(name + "#" + counterName);
    }

private:
    double value(const std::string& key) const {
        auto it = mValues.find(key);
        return it == mValues.end() ? -1.0 : it->second;
    }
    std::map<std::string, double> mValues;
};

}  // namespace bench
