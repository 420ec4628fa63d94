// The map editor's costs on a full 199 × 199 map with objects: saving and loading the map
// file (printed beside writing and reading the same payload uncompressed), refreshing all
// walk codes, and one paint event (a placement with its refresh). The map is painted from
// small tables written at start into a scratch data tree.
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapEditor1.h"
#include "editor/MapLink.h"
#include "editor/MapSelection.h"
#include "editor/NpcSource.h"
#include "editor/TileReplace.h"
#include "editor/catalogue/TileCatalogue.h"
#include "editor/commands/MapChangeCommand.h"
#include "editor/terrain/TerrainSession.h"
#include "engine/base/DataPath.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/pack/CompressedFile.h"
#include "engine/shapes/MGL_Shape.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/world/NYM_IsoMap.h"

#include "bench/BenchEditorTree.h"
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kMapCells = 199;
constexpr int kGroundSet = 1;
constexpr int kFigureSet = 20;
constexpr int kMarkerSet = TileCatalogue::impassableMarkerTileSet;
constexpr int kGroundShapes = 16;
constexpr int kBlockingShape = 5;
// Every treasure marker carries a label on the map.
constexpr int kTreasureEvery = 4;

NYM_MapShape* makeTile(int width, int height, int centre, bool blockEdges) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height, 7);
    std::vector<std::uint8_t> palette(256 * 4, 0x60);
    auto* image = new MGL_Shape();
    image->setPicture(width, height, pixels.data(), palette.data(), 0);
    auto* tile = new NYM_MapShape(image);
    tile->setCentreCode(centre);
    if (blockEdges) {
        tile->setEdgeCode(NYM_MapShape::kSideA, 1, NYM_MapShape::kImpassable);
        tile->setEdgeCode(NYM_MapShape::kSideD, 2, NYM_MapShape::kImpassable);
    }
    return tile;
}

void writeTable(int tileSet, int count, int width, int height, int centre, int blockingShape) {
    NYM_PicTable table(count);
    for (int i = 0; i < count; ++i)
        table.setShape(i, makeTile(width, height, centre, i == blockingShape));
    const std::string name = TileCatalogue::shapeTablePath(tileSet);
    fs::create_directories(fs::path(DataPath::toNative(name)).parent_path());
    table.saveTable(name.c_str());
}

// The editor with a full map: ground everywhere, a blocking ground tile every seventh tile,
// a figure that blocks its cell on every third tile of the upper layer, a treasure marker on
// every fourth tile, and objects.
struct Scene : BenchEditorTree {
    std::string mapFile;
    std::string rawFile;
    std::vector<unsigned char> payload;

    Scene() : BenchEditorTree("bench-editor", &Scene::writeTables) {
        QuietStdout quiet;
        paint();
        mapFile = (tree / "full.map").string();
        rawFile = (tree / "full.raw").string();
        editor->saveMap(mapFile.c_str());
        CompressedFile in(mapFile);
        payload.assign(in.getBuffer(), in.getBuffer() + in.getSize());
    }

    static void writeTables() {
        writeTable(kGroundSet, kGroundShapes, 96, 48, 0, kBlockingShape);
        writeTable(kFigureSet, 4, 96, 200, NYM_MapShape::kImpassable, -1);
        writeTable(kMarkerSet, 4, 48, 24, 0, -1);
    }

    void choose(int tileSet, int shape) {
        MapEditor1* palette = resources->paletteScreen();
        palette->showTileSet(tileSet);
        palette->pickPicture(shape, shape);
    }

    void paint() {
        editor->createMap(kMapCells, kMapCells, 0);
        choose(kGroundSet, 0);
        editor->fillMap();
        NYM_IsoMap* map = editor->getMap();
        NYM_PicTable* ground = resources->shapeTables()->getTable(kGroundSet);
        NYM_PicTable* figures = resources->shapeTables()->getTable(kFigureSet);
        for (int row = 0; row < map->getTileRows(); ++row) {
            for (int col = 0; col < map->getTileCols(); ++col) {
                const int k = map->tileIndex(col, row);
                if (k % 7 == 0)
                    map->setCell(col, row, 0, ground->getShape(kBlockingShape));
                if (k % 3 == 0)
                    map->setCell(col, row, 2, figures->getShape(k % 4));
                if (k % kTreasureEvery == 0)
                    editor->setTreasure(col, row, 1 + k % 50);
            }
        }
        for (int i = 0; i < 300; ++i) {
            auto* link = new MapLink(i % 99, (i * 7) % 99, "Gate", "town", "north");
            link->setClassName("knight");
            link->password = "open sesame";
            editor->addMapLink(link);
            editor->setMonsterSource((i * 3) % 99, (i * 5) % 99, "M05", 1 + i % 31);
        }
        for (int i = 0; i < 100; ++i) {
            auto* npc = new NpcSource();
            npc->x = i % 99;
            npc->y = (i * 11) % 99;
            npc->name = "Villager";
            editor->getNpcSources().addHead(npc);
        }
        editor->refreshImpassables();
    }
};

Scene& scene() {
    return sharedScene<Scene>();
}

// The last flood fill's undo step: bytes held and tiles changed.
std::pair<std::size_t, std::size_t> floodFillFigures;

void BM_SaveMap(benchmark::State& state) {
    Scene& s = scene();
    QuietStdout quiet;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.editor->saveMap(s.mapFile.c_str()));
    state.SetBytesProcessed(state.iterations() * static_cast<long>(s.payload.size()));
}
BENCHMARK(BM_SaveMap)->Unit(benchmark::kMillisecond);

void BM_WriteRawPayload(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        std::FILE* out = std::fopen(s.rawFile.c_str(), "wb");
        std::fwrite(s.payload.data(), 1, s.payload.size(), out);
        std::fclose(out);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(s.payload.size()));
}
BENCHMARK(BM_WriteRawPayload)->Unit(benchmark::kMillisecond);

void BM_LoadMap(benchmark::State& state) {
    Scene& s = scene();
    QuietStdout quiet;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.editor->loadMap(s.mapFile.c_str()));
    state.SetBytesProcessed(state.iterations() * static_cast<long>(s.payload.size()));
}
BENCHMARK(BM_LoadMap)->Unit(benchmark::kMillisecond);

void BM_ReadRawPayload(benchmark::State& state) {
    Scene& s = scene();
    std::vector<unsigned char> buffer(s.payload.size());
    for (auto _ : state) {
        std::FILE* in = std::fopen(s.rawFile.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), in));
        std::fclose(in);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(s.payload.size()));
}
BENCHMARK(BM_ReadRawPayload)->Unit(benchmark::kMillisecond);

void BM_RefreshImpassables(benchmark::State& state) {
    Scene& s = scene();
    s.editor->refreshImpassables();
    for (auto _ : state)
        s.editor->refreshImpassables();
}
BENCHMARK(BM_RefreshImpassables)->Unit(benchmark::kMillisecond);

// One mouse event while painting: a placement with an undo record, then the refresh of
// every walk code that follows it.
void BM_PaintEvent(benchmark::State& state) {
    Scene& s = scene();
    s.choose(kGroundSet, 0);
    NYM_IsoMap* map = s.editor->getMap();
    int i = 0;
    for (auto _ : state) {
        int x = 0, y = 0;
        map->tileToScreen(10 + i % 60, 10 + (i / 60) % 60, x, y);
        s.resources->paletteScreen()->currentShape = i % kGroundShapes;
        s.editor->placeTile(x + 49, y + 25, MapEditor::placeWithUndo);
        s.editor->refreshImpassables();
        ++i;
    }
    s.resources->document().history().clear();
}
BENCHMARK(BM_PaintEvent)->Unit(benchmark::kMillisecond);

// One terrain placement as the Terrain tool makes it: the tile and its eight neighbours
// chosen by the rules, recorded as a step, then the walk-code refresh a stroke ends with.
// The ground set stands in for a shore: shapes 0..12 are its layout, 13 plain grass.
void BM_TerrainPlacement(benchmark::State& state) {
    Scene& s = scene();
    TerrainRules rules;
    const int grass = rules.addTerrain("grass", 0x40a040);
    const int water = rules.addTerrain("water", 0x4060c0);
    // Water at the north, east, south and west corners: whole, sides, outer and inner corners.
    static const char* const shore[] = {"1111", "0110", "1001", "1100", "0011", "0100", "1000",
                                        "0001", "0010", "1110", "1101", "1011", "0111"};
    const int shoreShapes = static_cast<int>(std::size(shore));
    for (int shape = 0; shape < shoreShapes; ++shape) {
        std::array<int, TerrainRules::cornerCount> corners{};
        for (int k = 0; k < TerrainRules::cornerCount; ++k)
            corners[k] = shore[shape][k] == '1' ? water : grass;
        rules.setCorners(kGroundSet, shape, corners);
    }
    rules.setCorners(kGroundSet, shoreShapes, {grass, grass, grass, grass});
    TerrainSession& terrain = *s.editor->terrainSession();
    terrain.setRules(rules);
    NYM_IsoMap* map = s.editor->getMap();
    int i = 0;
    for (auto _ : state) {
        int x = 0, y = 0;
        map->tileToScreen(10 + (i / 2) % 60, 10 + (i / 120) % 60, x, y);
        terrain.setTerrain(i % 2 == 0 ? grass : water);
        terrain.beginStroke(TerrainSession::terrainStepName);
        terrain.paintTerrainAt(x + 49, y + 25);
        terrain.endStroke();
        ++i;
    }
    s.resources->document().history().clear();
}
BENCHMARK(BM_TerrainPlacement)->Unit(benchmark::kMillisecond);

// A flood fill over a 1000 x 1000 cell map, its undo and redo: the step it leaves holds what it
// changed, so its memory grows with the changed tiles, not with the map.
void BM_FloodFillLargeMap(benchmark::State& state) {
    Scene& s = scene();
    QuietStdout quiet;
    constexpr int kLargeMapCells = 1000;
    s.editor->createMap(kLargeMapCells, kLargeMapCells, 0);
    s.choose(kGroundSet, 0);
    s.editor->fillMap();
    std::size_t bytes = 0;
    std::size_t changed = 0;
    int shape = 1;
    for (auto _ : state) {
        s.choose(kGroundSet, shape);
        s.editor->floodFill(600, 600);
        const auto* step =
            dynamic_cast<const MapChangeCommand*>(s.resources->document().history().nextUndo());
        if (step != nullptr) {
            bytes = step->storedBytes();
            changed = step->changedSlots();
        }
        shape = shape == 1 ? 2 : 1;
    }
    state.counters["changedTiles"] = static_cast<double>(changed);
    state.counters["bytesPerChangedTile"] =
        changed != 0 ? static_cast<double>(bytes) / static_cast<double>(changed) : 0.0;
    floodFillFigures = {bytes, changed};
    s.resources->document().history().clear();
    s.paint();
}
BENCHMARK(BM_FloodFillLargeMap)->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr int kStampTiles = 50;

void selectStampBox(Scene& s) {
    s.editor->selection().selectBox(GridArea{5, 5, 5 + kStampTiles - 1, 5 + kStampTiles - 1},
                                    TileSelection::Combine::replace);
}

// Copy of a 50 x 50 tile selection: its tiles, cells and objects lifted into a stamp.
void BM_Copy50x50(benchmark::State& state) {
    Scene& s = scene();
    selectStampBox(s);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.editor->selection().copy());
}
BENCHMARK(BM_Copy50x50)->Unit(benchmark::kMillisecond);

// Paste of it, one undo step with the refresh of every walk code a stroke ends with; the
// place moves by a tile each time, so every paste changes the map. With its map objects (the
// dense scene puts some 800 on 50 x 50 tiles) or without them.
void pasteStamp(benchmark::State& state, bool withObjects) {
    Scene& s = scene();
    QuietStdout quiet;
    selectStampBox(s);
    MapSelection& selection = s.editor->selection();
    selection.copyLayers().mapObjects = withObjects;
    selection.copy();
    selection.copyLayers().mapObjects = true;
    selection.startPaste();
    int i = 0;
    for (auto _ : state) {
        selection.floatAt(40 + i % 2, 40);
        benchmark::DoNotOptimize(selection.placeFloating());
        ++i;
    }
    selection.dropFloating();
    s.resources->document().history().clear();
}

void BM_Paste50x50(benchmark::State& state) {
    pasteStamp(state, true);
}
BENCHMARK(BM_Paste50x50)->Unit(benchmark::kMillisecond);

void BM_Paste50x50TilesOnly(benchmark::State& state) {
    pasteStamp(state, false);
}
BENCHMARK(BM_Paste50x50TilesOnly)->Unit(benchmark::kMillisecond);

// Replace Tile over the whole map: the ground's first shape becomes another and back.
void BM_ReplaceTileFullMap(benchmark::State& state) {
    Scene& s = scene();
    QuietStdout quiet;
    const TileReplace::Tile first{kGroundSet, 0}, other{kGroundSet, 1};
    int i = 0;
    for (auto _ : state) {
        const bool forth = i++ % 2 == 0;
        benchmark::DoNotOptimize(TileReplace(*s.editor).replace(0, forth ? first : other,
                                                                forth ? other : first, nullptr));
    }
    s.resources->document().history().clear();
}
BENCHMARK(BM_ReplaceTileFullMap)->Unit(benchmark::kMillisecond);

// Keeps each run's CPU time per iteration so the ratios can be printed after the table.
class RatioReporter : public RunTimeRecorder {
public:
    void printSummary() const {
        std::printf("\nA full 199 x 199 map with 700 objects (payload %zu bytes):\n",
                    scene().payload.size());
        line("saveMap", "BM_SaveMap", "BM_WriteRawPayload", "raw write");
        line("loadMap (target under 15 ms)", "BM_LoadMap", "BM_ReadRawPayload", "raw read");
        line("refreshImpassables", "BM_RefreshImpassables", "", "");
        line("one paint event (target under 1 ms)", "BM_PaintEvent", "", "");
        line("one terrain placement (goal: within 2)", "BM_TerrainPlacement", "BM_PaintEvent",
             "paint events");
        line("flood fill of a 1000 x 1000 cell map", "BM_FloodFillLargeMap/iterations:3",
             "BM_PaintEvent", "paint events");
        line("copy of a 50 x 50 tile selection", "BM_Copy50x50", "BM_PaintEvent", "paint events");
        line("paste of it (goal: within 5)", "BM_Paste50x50", "BM_PaintEvent", "paint events");
        line("the same paste without map objects", "BM_Paste50x50TilesOnly", "BM_PaintEvent",
             "paint events");
        line("Replace Tile over the whole map", "BM_ReplaceTileFullMap", "BM_PaintEvent",
             "paint events");
        if (floodFillFigures.second != 0)
            std::printf("  its undo step: %zu bytes for %zu changed tiles, %.1f bytes per tile\n",
                        floodFillFigures.first, floodFillFigures.second,
                        static_cast<double>(floodFillFigures.first) /
                            static_cast<double>(floodFillFigures.second));
    }

private:
    void line(const char* what, const std::string& name, const std::string& baseline,
              const char* baselineName) const {
        auto measured = seconds.find(name);
        if (measured == seconds.end())
            return;
        std::printf("  %-38s %8.2f ms", what, measured->second * 1000.0);
        auto base = seconds.find(baseline);
        if (base != seconds.end() && base->second > 0)
            std::printf("   %6.1f x %s (%.2f ms)", measured->second / base->second, baselineName,
                        base->second * 1000.0);
        std::printf("\n");
    }
};

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWithRatios<RatioReporter, Scene>(argc, argv);
}
