// The cost of a recovery copy on the GUI thread: laying the map out in memory, printed for
// maps of 100, 199, 1000 and 2000 cells each way beside a memcpy of the same bytes and the
// editor's frame period (10 ms), and the worker thread's packing and writing of it, which the
// frame loop never waits for.
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapEditor1.h"
#include "editor/RecoveryCopyWriter.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/base/DataPath.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/pack/CompressedFile.h"
#include "engine/shapes/MGL_Shape.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/world/NYM_IsoMap.h"

#include "bench/BenchEditorTree.h"
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The tile set that writeGroundTable writes and that makeMap shows in the palette; the two uses
// must agree.
constexpr int kGroundSet = 1;
constexpr int kGroundShapes = 16;
// Used only in printSummary to express lay-out time in frames: 15 ms is 1.5 frames.
constexpr double kFramePeriodMs = 10.0;
// Each size becomes a benchmark argument, so run names end in /100, /199, /1000 and /2000, which
// printSummary looks up.
constexpr int kSizes[] = {100, 199, 1000, 2000};
// A point inside a tile's diamond, from its corner on the screen.
constexpr int kTileCentreX = 49;
constexpr int kTileCentreY = 25;

struct Scene : BenchEditorTree {
    // Cells per side of the map currently built. It stays 0 until the first makeMap.
    int size = 0;

    Scene() : BenchEditorTree("bench-recovery", &Scene::writeGroundTable) {}

    // Writes 16 shapes of 96x48 pixels as the table for kGroundSet. Shape i is filled with colour
    // index i, over a palette whose bytes are all 0x60.
    static void writeGroundTable() {
        NYM_PicTable table(kGroundShapes);
        for (int i = 0; i < kGroundShapes; ++i) {
            std::vector<std::uint8_t> pixels(96 * 48, static_cast<std::uint8_t>(i));
            std::vector<std::uint8_t> palette(256 * 4, 0x60);
            auto* image = new MGL_Shape();
            image->setPicture(96, 48, pixels.data(), palette.data(), 0);
            table.setShape(i, new NYM_MapShape(image));
        }
        const std::string name = TileCatalogue::shapeTablePath(kGroundSet);
        // Creates the table's folder first, so saveTable has somewhere to write.
        fs::create_directories(fs::path(DataPath::toNative(name)).parent_path());
        table.saveTable(name.c_str());
    }

    // A map of `cells` each way, its ground painted in varied shapes.
    void makeMap(int cells) {
        // Google Benchmark calls each benchmark function several times while it settles the
        // iteration count. Returning here keeps the map from being rebuilt on every call with the
        // same size.
        if (size == cells)
            return;
        QuietStdout quiet;
        size = cells;
        editor->createMap(cells, cells, 0);
        MapEditor1* palette = resources->paletteScreen();
        palette->showTileSet(kGroundSet);
        palette->pickPicture(0, 0);
        editor->fillMap();
        NYM_IsoMap* map = editor->getMap();
        for (int row = 0; row < map->getTileRows(); ++row) {
            for (int col = 0; col < map->getTileCols(); ++col) {
                // About one tile in five gets another shape. Col 0, row 0 gives 0 and is painted;
                // col 1, row 0 gives 7 % 5 = 2 and is skipped.
                if ((col * 7 + row * 3) % 5 != 0)
                    continue;
                int x = 0;
                int y = 0;
                map->tileToScreen(col, row, x, y);
                // The shape index cycles with col + row over the 16 shapes, so col 1, row 1 gets
                // shape 2.
                palette->currentShape = (col + row) % kGroundShapes;
                // tileToScreen gives the tile's corner, and the centre offset makes placeTile land
                // inside that tile's diamond.
                editor->placeTile(x + kTileCentreX, y + kTileCentreY, MapEditor::placeQuietly);
            }
        }
        // Run once, after all the quiet placements, rather than once per placed tile.
        editor->refreshImpassables();
    }
};

Scene& scene() {
    return sharedScene<Scene>();
}

void BM_LayOutRecoveryImage(benchmark::State& state) {
    Scene& s = scene();
    s.makeMap(static_cast<int>(state.range(0)));
    std::vector<unsigned char> payload;
    for (auto _ : state) {
        // payload is reused across iterations, and only taking the image is timed.
        RecoveryCopyWriter::takeImage(*s.editor, payload);
        benchmark::DoNotOptimize(payload.data());
    }
    // Size of the last image, which the copy and pack benchmarks reproduce from the same map.
    state.counters["bytes"] = static_cast<double>(payload.size());
}

void BM_CopySameBytes(benchmark::State& state) {
    Scene& s = scene();
    s.makeMap(static_cast<int>(state.range(0)));
    std::vector<unsigned char> payload;
    // The image is taken once, before timing, so only the memcpy of its bytes is measured as the
    // baseline for the lay-out time.
    RecoveryCopyWriter::takeImage(*s.editor, payload);
    std::vector<unsigned char> copy(payload.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), payload.data(), payload.size());
        benchmark::DoNotOptimize(copy.data());
    }
}

// The worker's part: packing with LZO1X-999 and the atomic write.
void BM_PackAndWriteOnWorker(benchmark::State& state) {
    Scene& s = scene();
    s.makeMap(static_cast<int>(state.range(0)));
    std::vector<unsigned char> payload;
    RecoveryCopyWriter::takeImage(*s.editor, payload);
    // Every iteration writes this same file under the scene's tree.
    const std::string path = (s.tree / "copy.map").string();
    QuietStdout quiet;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CompressedFile::packAndWrite(payload.data(), payload.size(), path.c_str()));
}

void sizes(benchmark::internal::Benchmark* bench) {
    for (const int size : kSizes)
        bench->Arg(size);
    bench->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_LayOutRecoveryImage)->Apply(sizes);
BENCHMARK(BM_CopySameBytes)->Apply(sizes);
// Iterations(3) fixes the count and adds /iterations:3 to the run names, which printSummary
// appends to its lookup.
BENCHMARK(BM_PackAndWriteOnWorker)->Apply(sizes)->Iterations(3);

class RatioReporter : public RunTimeRecorder {
public:
    void printSummary() const {
        std::printf("\nRecovery copy, GUI thread part (lay out) against the frame period "
                    "(%.0f ms) and a memcpy of the same bytes:\n",
                    kFramePeriodMs);
        for (const int size : kSizes) {
            const std::string arg = "/" + std::to_string(size);
            const double layOut = time("BM_LayOutRecoveryImage" + arg);
            const double copy = time("BM_CopySameBytes" + arg);
            const double worker = time("BM_PackAndWriteOnWorker" + arg + "/iterations:3");
            // time returns 0 for a missing run, so a size without a lay-out time is left out. A
            // missing copy prints a ratio of 0.0, and a missing worker run prints 0.0 ms.
            if (layOut <= 0)
                continue;
            // Seconds become milliseconds: a lay-out of 0.015 s prints 15.00 ms = 1.50 frames of
            // 10 ms.
            std::printf("  %4d x %-4d  lay out %8.2f ms = %5.2f frames, %6.1f x memcpy;"
                        "  worker pack+write %8.1f ms\n",
                        size, size, layOut * 1000, layOut * 1000 / kFramePeriodMs,
                        copy > 0 ? layOut / copy : 0.0, worker * 1000);
        }
    }

private:
    double time(const std::string& name) const {
        const auto found = seconds.find(name);
        // 0.0 stands for a run that did not execute, for example one filtered out.
        return found != seconds.end() ? found->second : 0.0;
    }
};

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWithRatios<RatioReporter, Scene>(argc, argv);
}
