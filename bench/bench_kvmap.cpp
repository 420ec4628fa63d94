// The map command-line renderer against Tiled's: `kvmap render` of a 100 × 100 cell map to
// BMP, timed in the same run as Tiled's `tmxrasterizer` drawing the same map, exported by
// `kvmap export-tmx`, to BMP. Both are whole program runs (start, load, draw, write),
// measured by the processor time they take. The map is painted from small tables written
// at start into a scratch data tree, unless KV_BENCH_TREE and KV_BENCH_MAP name a data tree
// and a map in it (a tree made by datagen holds the 100 × 100 sample Maps/village.map).
// Batch rendering: eight different 100 × 100 maps drawn by one `kvmap render` run against
// eight runs of `tmxrasterizer` on their exports, compared per map.
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapEditor1.h"
#include "editor/MapLink.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/base/DataPath.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/shapes/MGL_Shape.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/world/NYM_IsoMap.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kMapCells = 100;
constexpr int kGroundSet = 1;
constexpr int kFigureSet = 20;
constexpr int kGroundShapes = 16;
constexpr int kFigureShapes = 4;
constexpr const char* kTiledRasterizer = "/usr/bin/tmxrasterizer";
constexpr int kBatchMaps = 8;

// A picture of one colour per shape, with a transparent band on the left.
NYM_MapShape* makeTile(int width, int height, int colour) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height, 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 8; ++x)
            pixels[static_cast<std::size_t>(y) * width + x] = 0;
    std::vector<std::uint8_t> palette(256 * 4, 0);
    palette[4] = static_cast<std::uint8_t>(40 + colour * 13);
    palette[5] = static_cast<std::uint8_t>(120 + colour * 7);
    palette[6] = static_cast<std::uint8_t>(60 + colour * 11);
    auto* image = new MGL_Shape();
    image->setPicture(width, height, pixels.data(), palette.data(), 0);
    return new NYM_MapShape(image);
}

void writeTable(int tileSet, int count, int width, int height) {
    NYM_PicTable table(count);
    for (int i = 0; i < count; ++i)
        table.setShape(i, makeTile(width, height, i));
    const std::string name = TileCatalogue::shapeTablePath(tileSet);
    fs::create_directories(fs::path(DataPath::toNative(name)).parent_path());
    table.saveTable(name.c_str());
}

fs::path buildDirectory() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

int runQuietly(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str());
}

// Processor seconds (user and system) spent by finished child processes so far. The
// machine may be shared, so the programs are compared by the processor time they take.
double childProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs `command` once per iteration and books the processor time it took.
void timeProgram(benchmark::State& state, const std::string& command, const char* failure) {
    for (auto _ : state) {
        const double before = childProcessorSeconds();
        if (runQuietly(command) != 0) {
            state.SkipWithError(failure);
            break;
        }
        state.SetIterationTime(childProcessorSeconds() - before);
    }
}

// The data tree, the map, its BMP outputs and its export for Tiled.
struct Scene {
    fs::path tree;
    std::string map;
    std::string kvmap;
    std::string ourPicture;
    std::string tmx;
    std::string tiledPicture;
    std::vector<std::string> batchMaps;
    std::vector<std::string> batchTmx;
    std::string batchOut;
    bool scratch = false;
    bool tiledPresent = false;

    Scene() {
        kvmap = (buildDirectory() / "tools" / "kvmap" / "kvmap").string();
        const char* givenTree = std::getenv("KV_BENCH_TREE");
        const char* givenMap = std::getenv("KV_BENCH_MAP");
        if (givenTree != nullptr && givenMap != nullptr) {
            tree = givenTree;
            map = fs::absolute(tree / givenMap).string();
        } else {
            makeScratchTree();
        }
        const fs::path out =
            fs::temp_directory_path() / ("bench-kvmap-out-" + std::to_string(getpid()));
        fs::create_directories(out);
        ourPicture = (out / "ours.bmp").string();
        tmx = (out / "map.tmx").string();
        tiledPicture = (out / "tiled.bmp").string();
        if (runQuietly(kvmapCommand("export-tmx '" + map + "' '" + tmx + "'")) != 0)
            std::fprintf(stderr, "kvmap export-tmx failed on %s\n", map.c_str());
        tiledPresent = fs::exists(kTiledRasterizer);
        batchOut = (out / "batch").string();
        for (std::size_t k = 0; k < batchMaps.size(); ++k) {
            batchTmx.push_back((out / ("batch" + std::to_string(k) + ".tmx")).string());
            if (runQuietly(
                    kvmapCommand("export-tmx '" + batchMaps[k] + "' '" + batchTmx[k] + "'")) != 0)
                std::fprintf(stderr, "kvmap export-tmx failed on %s\n", batchMaps[k].c_str());
        }
    }

    ~Scene() {
        fs::remove_all(fs::path(tmx).parent_path());
        // KV_BENCH_KEEP keeps the scratch tree for a closer look.
        if (scratch && std::getenv("KV_BENCH_KEEP") == nullptr)
            fs::remove_all(tree);
    }

    std::string kvmapCommand(const std::string& arguments) const {
        return "'" + kvmap + "' --data '" + tree.string() + "' " + arguments;
    }

    // A map of ground with figures on every fifth tile; `variant` shifts the pattern so that
    // every map differs.
    static void paintMap(EditorResources& resources, int variant, const std::string& path) {
        MapEditor* editor = resources.mapScreen();
        editor->createMap(kMapCells, kMapCells, 0);
        resources.paletteScreen()->showTileSet(kGroundSet);
        resources.paletteScreen()->pickPicture(variant % kGroundShapes, variant % kGroundShapes);
        editor->fillMap();
        NYM_IsoMap* map = editor->getMap();
        for (int row = 0; row < map->getTileRows(); ++row)
            for (int col = 0; col < map->getTileCols(); ++col) {
                const int k = map->tileIndex(col, row) + variant * 3;
                int x = 0, y = 0;
                map->tileToScreen(col, row, x, y);
                resources.paletteScreen()->showTileSet(k % 5 == 0 ? kFigureSet : kGroundSet);
                const int shape = k % 5 == 0 ? k % kFigureShapes : k % kGroundShapes;
                resources.paletteScreen()->pickPicture(shape, shape);
                editor->placeTile(x + 49, y + 25, MapEditor::placeQuietly);
            }
        editor->refreshImpassables();
        editor->saveMap(path.c_str());
    }

    void makeScratchTree() {
        scratch = true;
        QuietStdout quiet;
        const fs::path previous = fs::current_path();
        tree = fs::temp_directory_path() / ("bench-kvmap-" + std::to_string(getpid()));
        fs::create_directories(tree / "Maps");
        fs::current_path(tree);
        static int argc = 1;
        static char name[] = "bench_kvmap";
        static char* argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static QGuiApplication application(argc, argv);
        MGL_GraphicsSystem::instance(0).initOwnWindow(640, 480);
        selectGraphicsSystem(0);
        writeTable(kGroundSet, kGroundShapes, 96, 48);
        writeTable(kFigureSet, kFigureShapes, 96, 200);
        {
            EditorResources resources;
            resources.loadColours();
            resources.initializeShapeTables();
            resources.loadFonts();
            this->map = (tree / "Maps" / "sample100.map").string();
            paintMap(resources, 0, this->map);
            for (int variant = 1; variant <= kBatchMaps; ++variant) {
                batchMaps.push_back(
                    (tree / "Maps" / ("batch" + std::to_string(variant) + ".map")).string());
                paintMap(resources, variant, batchMaps.back());
            }
        }
        fs::current_path(previous);
    }
};

Scene& scene() {
    return sharedScene<Scene>();
}

void BM_KvmapRenderToBmp(benchmark::State& state) {
    Scene& s = scene();
    const std::string command = s.kvmapCommand("render '" + s.map + "' -o '" + s.ourPicture + "'");
    timeProgram(state, command, "kvmap render failed");
}
BENCHMARK(BM_KvmapRenderToBmp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The floor under every kvmap run: the process starting with its libraries (Qt among them)
// loaded and linked, and ending, with no work between.
void BM_KvmapStartOnly(benchmark::State& state) {
    timeProgram(state, scene().kvmapCommand("--help"), "kvmap --help failed");
}
BENCHMARK(BM_KvmapStartOnly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_TmxRasterizerToBmp(benchmark::State& state) {
    Scene& s = scene();
    if (!s.tiledPresent) {
        state.SkipWithError("tmxrasterizer is not installed (Debian package tiled)");
        return;
    }
    const std::string command =
        std::string(kTiledRasterizer) + " '" + s.tmx + "' '" + s.tiledPicture + "'";
    timeProgram(state, command, "tmxrasterizer failed");
}
BENCHMARK(BM_TmxRasterizerToBmp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Eight maps in one kvmap run: the tile sets are loaded once for all of them.
void BM_KvmapBatchOfEight(benchmark::State& state) {
    Scene& s = scene();
    if (s.batchMaps.empty()) {
        state.SkipWithError("the eight maps are made only in the scratch tree");
        return;
    }
    std::string maps;
    for (const std::string& map : s.batchMaps)
        maps += " '" + map + "'";
    timeProgram(state, s.kvmapCommand("render" + maps + " -o '" + s.batchOut + "' --format bmp"),
                "kvmap batch render failed");
}
BENCHMARK(BM_KvmapBatchOfEight)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The same eight maps, one tmxrasterizer run each.
void BM_TmxRasterizerEightRuns(benchmark::State& state) {
    Scene& s = scene();
    if (!s.tiledPresent || s.batchTmx.empty()) {
        state.SkipWithError("tmxrasterizer is not installed (Debian package tiled)");
        return;
    }
    for (auto _ : state) {
        const double before = childProcessorSeconds();
        for (std::size_t k = 0; k < s.batchTmx.size(); ++k) {
            const std::string command = std::string(kTiledRasterizer) + " '" + s.batchTmx[k] +
                                        "' '" + s.batchOut + "-tiled" + std::to_string(k) + ".bmp'";
            if (runQuietly(command) != 0) {
                state.SkipWithError("tmxrasterizer failed");
                return;
            }
        }
        state.SetIterationTime(childProcessorSeconds() - before);
    }
}
BENCHMARK(BM_TmxRasterizerEightRuns)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Keeps each run's processor time per iteration so the ratio can be printed after the table.
class RatioReporter : public RunTimeRecorder {
public:
    void printSummary() const {
        const auto ours = secondsOf("BM_KvmapRenderToBmp");
        const auto start = secondsOf("BM_KvmapStartOnly");
        const auto theirs = secondsOf("BM_TmxRasterizerToBmp");
        std::printf("\nWhole-map rendering of %s to BMP, program start to file\nwritten, processor "
                    "time of the program (user and system):\n",
                    scene().map.c_str());
        if (ours > 0)
            std::printf("  kvmap render      %8.1f ms\n", ours * 1000.0);
        if (start > 0)
            std::printf("    of which the bare process start (kvmap --help) %.1f ms\n",
                        start * 1000.0);
        if (theirs > 0)
            std::printf("  tmxrasterizer     %8.1f ms\n", theirs * 1000.0);
        if (ours > 0 && theirs > 0)
            std::printf("  kvmap is %.1fx faster than tmxrasterizer (goal: at least 10x)\n",
                        theirs / ours);
        const double batch = secondsOf("BM_KvmapBatchOfEight") / kBatchMaps;
        const double tiledEach = secondsOf("BM_TmxRasterizerEightRuns") / kBatchMaps;
        if (batch > 0)
            std::printf("\n%d different 100 x 100 maps, processor time per map:\n"
                        "  kvmap render, one run for all   %8.1f ms\n",
                        kBatchMaps, batch * 1000.0);
        if (tiledEach > 0)
            std::printf("  tmxrasterizer, one run per map  %8.1f ms\n", tiledEach * 1000.0);
        if (batch > 0 && tiledEach > 0)
            std::printf("  kvmap is %.1fx faster per map than tmxrasterizer (goal: at least 10x)\n",
                        tiledEach / batch);
    }
};

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWithRatios<RatioReporter, Scene>(argc, argv);
}
