// Display kit blits on a full-HD 16-bit surface, printed as ratios to memcpy of the same
// bytes measured in the same run (1.0 = as fast as memcpy; larger is slower).
#include "engine/kit/KitSurface.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// 1920 × 1080 pixels × 2 bytes = 4,147,200 bytes, the amount every benchmark reports as processed
// per iteration.
constexpr size_t kBytes = size_t(kWidth) * kHeight * sizeof(uint16_t);
constexpr uint16_t kTransparent = 0xF81F;

// The baseline: main divides every other run's time by this one.
void BM_Memcpy(benchmark::State& state) {
    std::vector<uint8_t> from(kBytes, 0x5A);
    std::vector<uint8_t> to(kBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}

void BM_FillRect(benchmark::State& state) {
    auto surface = KitSurface::create(kWidth, kHeight);
    uint16_t colour = 0;
    for (auto _ : state) {
        // Incrementing the colour gives each pass a different value; as a uint16_t it wraps after
        // 65536 passes.
        surface->fillRect(surface->bounds(), ++colour);
        benchmark::DoNotOptimize(surface->pixels());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}

void BM_CopyRect(benchmark::State& state) {
    auto source = KitSurface::create(kWidth, kHeight);
    auto dest = KitSurface::create(kWidth, kHeight);
    source->clear(0x1234);
    for (auto _ : state) {
        dest->copyRect(*source, source->bounds(), 0, 0);
        benchmark::DoNotOptimize(dest->pixels());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}

void BM_CopyRectSkipping(benchmark::State& state) {
    auto source = KitSurface::create(kWidth, kHeight);
    auto dest = KitSurface::create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // A checkerboard of 16 × 16 blocks leaves half the pixels transparent: x = 16, y = 0
            // gives (1 + 0) % 2 = 1, so that block is skipped. Since x and y are both under 2048,
            // x ^ y stays below 2048 and never equals the 0xF81F key.
            source->row(y)[x] = ((x / 16 + y / 16) % 2) ? kTransparent : uint16_t(x ^ y);
        }
    }
    for (auto _ : state) {
        dest->copyRectSkipping(*source, source->bounds(), 0, 0, kTransparent);
        benchmark::DoNotOptimize(dest->pixels());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_FillRect);
BENCHMARK(BM_CopyRect);
BENCHMARK(BM_CopyRectSkipping);

class RatioReporter : public RunTimeRecorder {
public:
    // Exposes the recorded per-iteration seconds, keyed by benchmark name, to main.
    const std::map<std::string, double>& times() const { return seconds; }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& times = reporter.times();
    const auto baseline = times.find("BM_Memcpy");
    // If BM_Memcpy was filtered out or timed at zero, there is nothing to divide by, so no ratios
    // are printed.
    if (baseline == times.end() || baseline->second <= 0) {
        return 0;
    }
    std::printf("\nTime relative to memcpy of %zu bytes (1920x1080x16 bits):\n", kBytes);
    // The map is ordered by name, so rows print alphabetically, and BM_Memcpy itself shows as
    // 1.00.
    for (const auto& [name, time] : times) {
        std::printf("  %-22s %6.2f\n", name.c_str(), time / baseline->second);
    }
    benchmark::Shutdown();
    return 0;
}
