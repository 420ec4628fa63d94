// Shape drawing and picture-table reading. Run-form drawing of 96x48 tiles and 96x200 tall
// shapes into a 1920x1080 surface is reported in pixels per second and as a ratio to an opaque
// memcpy of the same rows at the same places, measured in the same run; the bitmap form's
// transparent drawing is shown beside it. Reading a 500-shape picture table from a fresh table
// and cache (index and every shape) is reported in shapes per second.

#include "engine/kit/DisplayKit.h"
#include "engine/kit/KitSurface.h"
#include "engine/shapes/MGL_Shape.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/shapes/OpenFileCache.h"

#include "bench/BenchPictures.h"
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kTileWidth = 96;
constexpr int kTileHeight = 48;
constexpr int kTallHeight = 200;
constexpr int kTableShapes = 500;
// The pixel index passed to setPicture as transparent. tallPixels never writes it as a colour,
// since 1 + (x ^ y) % 250 is always 1..250.
constexpr int kTransparent = 0;

// A tall object (a tree) narrowing upwards, with holes of transparency in its crown.
std::vector<std::uint8_t> tallPixels() {
    std::vector<std::uint8_t> pixels(kTileWidth * kTallHeight, kTransparent);
    for (int y = 0; y < kTallHeight; ++y) {
        // Half width grows from 8 on row 0 to 8 + 199 * 40 / 200 = 47 on row 199. Row 0 therefore
        // spans x 40..55 and row 199 spans x 1..94, always inside the 96-pixel width.
        const int half = 8 + y * 40 / kTallHeight;
        for (int x = kTileWidth / 2 - half; x < kTileWidth / 2 + half; ++x) {
            // Holes appear only in the upper 120 rows, where 5x + 3y is a multiple of 11.
            const bool hole = y < 120 && (x * 5 + y * 3) % 11 == 0;
            pixels[y * kTileWidth + x] =
                hole ? kTransparent : static_cast<std::uint8_t>(1 + (x ^ y) % 250);
        }
    }
    return pixels;
}

std::unique_ptr<MGL_Shape> shapeOf(const std::vector<std::uint8_t>& pixels, int height,
                                   bool runForm) {
    auto shape = std::make_unique<MGL_Shape>();
    const auto colours = benchpictures::palette();
    shape->setPicture(kTileWidth, height, pixels.data(), colours.data(), kTransparent);
    // Run form is made from the bitmap. Without this call the shape stays a bitmap, which is what
    // the bitmap benchmarks measure.
    if (runForm) {
        shape->convertToRuns();
    }
    return shape;
}

KitSurface& screen() {
    // Created once. makeCurrent runs on every call, so drawing goes to this surface whichever one
    // was current before.
    static std::unique_ptr<KitSurface> surface = KitSurface::create(kScreenWidth, kScreenHeight);
    DisplayKit::makeCurrent(surface.get());
    return *surface;
}

// Places covering the screen: staggered rows as on the isometric map, partly off its edges.
std::vector<std::pair<int, int>> places(int height) {
    std::vector<std::pair<int, int>> at;
    // Rows step half a tile (24 px) and continue while the row above still starts on screen,
    // giving rows 0..45, or 46 rows. Columns -1..19 make 21, so there are 966 places for either
    // height.
    for (int row = 0; (row - 1) * kTileHeight / 2 < kScreenHeight; ++row) {
        for (int col = -1; col * kTileWidth < kScreenWidth; ++col) {
            // Odd rows shift half a tile right. The shape's bottom lines up with the tile's
            // bottom, so a tall shape on row 0 starts at y = -152.
            at.emplace_back(col * kTileWidth + (row % 2) * kTileWidth / 2,
                            row * kTileHeight / 2 - height + kTileHeight);
        }
    }
    return at;
}

void drawShapes(benchmark::State& state, MGL_Shape& shape) {
    KitSurface& surface = screen();
    // Places are computed before timing; only the drawing is measured.
    const auto at = places(shape.height());
    for (auto _ : state) {
        for (const auto& [x, y] : at) {
            shape.drawTransparent(x, y);
        }
        benchmark::DoNotOptimize(surface.pixels());
    }
    // Counts every box pixel, transparent and clipped ones included. copyRows uses the same count,
    // so the two rates compare like with like.
    state.counters["pixels/s"] = benchmark::Counter(double(at.size()) * kTileWidth *
                                                        shape.height() * double(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}

// The same boxes as drawShapes, copied opaquely row by row (clipped the same way).
void copyRows(benchmark::State& state, int height) {
    KitSurface& surface = screen();
    // 16-bit opaque source pixels, hence the * 2 bytes per pixel below.
    const std::vector<std::uint16_t> source(kTileWidth * height, 0x1234);
    const auto at = places(height);
    for (auto _ : state) {
        for (const auto& [x, y] : at) {
            // Clips the box to the screen. x = -48 copies 48 pixels from source column 48 to
            // screen column 0; x = -96 gives left = right = 0 and copies nothing.
            const int left = std::max(x, 0);
            const int right = std::min(x + kTileWidth, kScreenWidth);
            // Rows above the top or below the bottom are skipped, and (row - y) picks the matching
            // source row.
            for (int row = std::max(y, 0); row < std::min(y + height, kScreenHeight); ++row) {
                std::memcpy(surface.row(row) + left,
                            source.data() + (row - y) * kTileWidth + (left - x),
                            static_cast<std::size_t>(right - left) * 2);
            }
        }
        benchmark::DoNotOptimize(surface.pixels());
    }
    state.counters["pixels/s"] =
        benchmark::Counter(double(at.size()) * kTileWidth * height * double(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void BM_MemcpyTiles(benchmark::State& state) {
    copyRows(state, kTileHeight);
}
void BM_RunFormTiles(benchmark::State& state) {
    auto shape =
        shapeOf(benchpictures::diamondPixels(kTileWidth, kTileHeight, 0), kTileHeight, true);
    drawShapes(state, *shape);
}
void BM_BitmapTiles(benchmark::State& state) {
    auto shape =
        shapeOf(benchpictures::diamondPixels(kTileWidth, kTileHeight, 0), kTileHeight, false);
    drawShapes(state, *shape);
}
void BM_MemcpyTall(benchmark::State& state) {
    copyRows(state, kTallHeight);
}
void BM_RunFormTall(benchmark::State& state) {
    auto shape = shapeOf(tallPixels(), kTallHeight, true);
    drawShapes(state, *shape);
}
void BM_BitmapTall(benchmark::State& state) {
    auto shape = shapeOf(tallPixels(), kTallHeight, false);
    drawShapes(state, *shape);
}

const std::string& tableFile() {
    // Written once per process into the temp directory; main removes it.
    static const std::string name = [] {
        const std::string path =
            (std::filesystem::temp_directory_path() / "bench_shapes_500.ptb").string();
        NYM_PicTable table(kTableShapes);
        for (int i = 0; i < kTableShapes; ++i) {
            auto* tile =
                new NYM_MapShape(shapeOf(benchpictures::diamondPixels(kTileWidth, kTileHeight, i),
                                         kTileHeight, i % 2 == 1)
                                     .release());
            tile->setEdgeCode(NYM_MapShape::kSideA, 1, NYM_MapShape::kImpassable);
            table.setShape(i, tile);
        }
        table.saveTable(path.c_str());
        return path;
    }();
    return name;
}

void BM_ColdPictureTable(benchmark::State& state) {
    const std::string& name = tableFile();
    for (auto _ : state) {
        // A new cache and table are made each iteration, so each iteration starts cold.
        OpenFileCache cache;
        NYM_PicTable table(&cache, name.c_str());
        // Calls getShape for every index the table reports, and DoNotOptimize keeps each result.
        for (int i = 0; i < table.getCount(); ++i) {
            benchmark::DoNotOptimize(table.getShape(i));
        }
    }
    // Counted from kTableShapes, the number tableFile wrote.
    state.counters["shapes/s"] = benchmark::Counter(
        double(kTableShapes) * double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_MemcpyTiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunFormTiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BitmapTiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyTall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunFormTall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BitmapTall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColdPictureTable)->Unit(benchmark::kMillisecond);

// Keeps each run's CPU time per iteration so the ratios can be printed after the table.
class RatioReporter : public RunTimeRecorder {
public:
    void printRatios() const {
        std::printf(
            "\nPixel rate relative to an opaque memcpy of the same rows (higher is faster):\n");
        ratio("run form, 96x48 tiles", "BM_RunFormTiles", "BM_MemcpyTiles");
        ratio("bitmap form, 96x48 tiles", "BM_BitmapTiles", "BM_MemcpyTiles");
        ratio("run form, 96x200 tall shapes", "BM_RunFormTall", "BM_MemcpyTall");
        ratio("bitmap form, 96x200 tall shapes", "BM_BitmapTall", "BM_MemcpyTall");
    }

private:
    void ratio(const char* what, const std::string& name, const std::string& baseline) const {
        auto measured = seconds.find(name);
        auto base = seconds.find(baseline);
        // Skips a missing run, or a measured time that is not positive, since it is the divisor
        // below.
        if (measured == seconds.end() || base == seconds.end() || measured->second <= 0) {
            return;
        }
        // Baseline over measured, because these are rates. Memcpy at 0.20 ms against run form at
        // 0.50 ms prints 0.40 x memcpy; below 1 means slower than the copy.
        std::printf("  %-34s %6.2f x memcpy\n", what, base->second / measured->second);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    // Removes the table file from the temp directory.
    std::remove(tableFile().c_str());
    return 0;
}
