// `kvmap lint --all` on a world of 200 maps of 100 x 100 cells: the map checks and the world
// checks of every map, timed in the same run as only loading those maps the way the checks
// load them (file, tiles, walk codes). The goal: checking all 200 takes less than five times
// loading them. The maps are the demo village saved 200 times with its links rewired into a
// ring (each map leads to the next and back), in a scratch tree made by datagen, unless
// KV_BENCH_TREE names a datagen tree to copy the village from.
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapFolder.h"
#include "editor/MapLink.h"
#include "editor/MapLint.h"
#include "editor/WorldLint.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/gfx/NamedColorTable.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kWorldMaps = 200;

fs::path buildDirectory() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

std::string worldMapName(int k) {
    char name[32];
    std::snprintf(name, sizeof name, "w%03d.map", (k + kWorldMaps) % kWorldMaps);
    return name;
}

struct Scene {
    fs::path tree;
    std::vector<std::string> maps;
    std::unique_ptr<EditorResources> resources;

    Scene() {
        QuietStdout quiet;
        tree = fs::temp_directory_path() / ("bench-worldlint-" + std::to_string(getpid()));
        const std::string datagen = (buildDirectory() / "tools" / "datagen" / "datagen").string();
        if (std::system((datagen + " " + tree.string() + " >/dev/null 2>&1").c_str()) != 0)
            std::fprintf(stderr, "datagen failed\n");
        if (const char* given = std::getenv("KV_BENCH_TREE"))
            fs::copy_file(fs::path(given) / "Maps" / "village.map", tree / "Maps" / "village.map",
                          fs::copy_options::overwrite_existing);
        fs::current_path(tree);
        static int argc = 1;
        static char name[] = "bench_worldlint";
        static char* argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // Left alive at exit: its fonts outlive the font cache otherwise.
        new QGuiApplication(argc, argv);
        MGL_GraphicsSystem::instance(0).initOwnWindow(640, 480);
        selectGraphicsSystem(0);
        NamedColorTable::instance().load("support/rgb.txt");
        resources = std::make_unique<EditorResources>();
        resources->loadColours();
        resources->initializeShapeTables();
        resources->loadFonts();
        resources->showScreen(resources->mapScreen(), 0);
        writeWorld();
    }

    ~Scene() {
        resources.reset();
        std::error_code ignored;
        fs::remove_all(tree, ignored);
    }

    // The village with its two links leading to the previous and the next map of the ring,
    // each to the link there that leads back.
    void writeWorld() {
        MapEditor& editor = *resources->mapScreen();
        editor.loadMap("Maps/village.map");
        for (const std::string& path : MapFolder::mapFiles())
            fs::remove(path);
        std::vector<MapLink*> links;
        for (ListItem* item = editor.getLinks().getHead(); item; item = item->getNext())
            links.push_back(static_cast<MapLink*>(item));
        for (int k = 0; k < kWorldMaps; ++k) {
            links[0]->linkName = "Next";
            links[0]->toMap = worldMapName(k + 1).c_str();
            links[0]->toLink = "Back";
            links[1]->linkName = "Back";
            links[1]->toMap = worldMapName(k - 1).c_str();
            links[1]->toLink = "Next";
            const std::string path = "Maps/" + worldMapName(k);
            editor.saveMap(path.c_str());
            maps.push_back(path);
        }
    }
};

Scene& scene() {
    return sharedScene<Scene>();
}

void BM_LoadTwoHundredMaps(benchmark::State& state) {
    Scene& world = scene();
    MapEditor& editor = *world.resources->mapScreen();
    QuietStdout quiet;
    for (auto _ : state)
        for (const std::string& path : world.maps) {
            if (editor.loadMap(path.c_str()) == 0)
                return state.SkipWithError(editor.lastFileError().c_str());
            editor.refreshImpassables();
        }
    state.counters["cells"] = editor.getMapWidth() * editor.getMapHeight();
}
BENCHMARK(BM_LoadTwoHundredMaps)->Unit(benchmark::kMillisecond)->Iterations(2);

// What `kvmap lint --all` does after each load: the map checks, the map's world summary,
// and at the end the world checks of all 200.
void BM_LintAllTwoHundredMaps(benchmark::State& state) {
    Scene& world = scene();
    MapEditor& editor = *world.resources->mapScreen();
    QuietStdout quiet;
    std::size_t findings = 0;
    for (auto _ : state) {
        const MapLint::Context context = MapLint::contextFromTree();
        std::vector<WorldMapInfo> infos;
        for (const std::string& path : world.maps) {
            if (editor.loadMap(path.c_str()) == 0)
                return state.SkipWithError(editor.lastFileError().c_str());
            editor.refreshImpassables();
            findings += MapLint::check(editor, context).size();
            infos.push_back(WorldMapInfo::fromEditor(editor, path));
        }
        findings += WorldLint::check(infos, WorldLint::startingMaps()).size();
    }
    state.counters["findings"] = static_cast<double>(findings) / state.iterations();
}
BENCHMARK(BM_LintAllTwoHundredMaps)->Unit(benchmark::kMillisecond)->Iterations(2);

class RatioReporter : public RunTimeRecorder {
public:
    void printSummary() const {
        const double load = secondsOf("BM_LoadTwoHundredMaps");
        const double lint = secondsOf("BM_LintAllTwoHundredMaps");
        if (load <= 0 || lint <= 0)
            return;
        std::printf("\n%d maps of 100 x 100 cells:\n"
                    "  loading them            %8.0f ms  (%.1f maps per second)\n"
                    "  lint --all on them      %8.0f ms  (%.1f maps per second)\n"
                    "  checking takes %.2fx the time of loading (goal: under 5x)\n",
                    kWorldMaps, load * 1000.0, kWorldMaps / load, lint * 1000.0, kWorldMaps / lint,
                    lint / load);
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWithRatios<RatioReporter, Scene>(argc, argv);
}
