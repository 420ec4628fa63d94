#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// Keeps each run's time per iteration, so a benchmark program can print its ratios against a
// baseline of the same run after the table. That is the bench process's CPU time (the machine
// may be shared), except for runs that time themselves (UseManualTime): their figure is the
// one the benchmark booked, such as the processor time of a child program, while the bench
// process's own CPU time covers only the waiting.
class RunTimeRecorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                seconds[run.benchmark_name()] =
                    bookedTime(run) / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

protected:
    static double bookedTime(const Run& run) {
        return run.run_name.time_type == "manual_time" ? run.GetAdjustedRealTime()
                                                       : run.GetAdjustedCPUTime();
    }

    // The time of the first benchmark whose name starts with `prefix`, 0 when none ran.
    double secondsOf(const std::string& prefix) const {
        for (const auto& [name, value] : seconds)
            if (name.rfind(prefix, 0) == 0)
                return value;
        return 0.0;
    }

    std::map<std::string, double> seconds;
};

// Standard output goes nowhere while it lives (the engine traces every file it reads).
class QuietStdout {
public:
    QuietStdout() {
        std::fflush(stdout);
        saved = dup(1);
        std::FILE* null = std::fopen("/dev/null", "w");
        dup2(fileno(null), 1);
        std::fclose(null);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        dup2(saved, 1);
        close(saved);
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int saved = -1;
};

// The scene of type T a benchmark program shares between its benchmarks: made on first use,
// released by resetting its holder (before the program prints, or at exit).
template <class T> std::unique_ptr<T>& sharedSceneHolder() {
    static std::unique_ptr<T> held;
    return held;
}

template <class T> T& sharedScene() {
    std::unique_ptr<T>& held = sharedSceneHolder<T>();
    if (!held)
        held = std::make_unique<T>();
    return *held;
}

// A bench's main: runs the benchmarks through `Reporter`, prints its ratios, and frees the
// shared `Scene` before the library shuts down.
template <class Reporter, class Scene> int runBenchmarksWithRatios(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    sharedSceneHolder<Scene>().reset();
    benchmark::Shutdown();
    return 0;
}
