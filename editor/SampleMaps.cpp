#include "editor/SampleMaps.h"

#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapEditor1.h"
#include "editor/MapLink.h"
#include "editor/SampleMapTiles.h"
#include "editor/SampleMapsPainter.h"
#include "editor/SampleWorldMaps.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/gfx/NamedColorTable.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using namespace sampletiles;

namespace {

// Tile sets of the demo tree and the shapes that suit a village.
constexpr int kStreamSet = 6;
constexpr int kBridgeSet = 22;
constexpr int kFenceSet = 23;
constexpr int kWallSet = 24;
constexpr int kRedHouseSet = 29;
constexpr int kTimberHouseSet = 30;
constexpr int kSlateHouseSet = 31;
constexpr int kPlazaSet = 52;
constexpr int kFlagSet = 70;
constexpr int kFountainSet = 73;
constexpr int kWellSet = 74;
constexpr int kPlainHouseShapes = 37; // the shapes before the animated chimneys

// End pieces, by the one edge they leave through.
constexpr int kBandEndNorthEast = 11;
constexpr int kBandEndSouthWest = 13;
// Bridges: odd shapes carry a way from south-west to north-east.
constexpr int kBridgeAlongQ = 1;
// Walls along one edge of a tile, and the two corners a single piece can turn.
constexpr int kWallNorthEast = 0;
constexpr int kWallNorthWest = 1;
constexpr int kWallSouthWest = 2;
constexpr int kWallSouthEast = 3;
constexpr int kWallTop = 4;
constexpr int kWallBottom = 5;
constexpr int kFenceNorthWest = 1;
// Animated pieces: a fountain loop, waving flags and a house whose chimney smokes.
constexpr int kFountain = 0;
constexpr int kWell = 0;
constexpr int kRedFlag = 0;
constexpr int kBlueFlag = 30;
constexpr int kSmokingHouse = 50;

constexpr int kWallReach = 11; // the village wall runs at p, q = +-kWallReach
constexpr int kBackRowDepth = 4;
constexpr int kLaneAlong = 5;
constexpr int kStreamQ = 15; // the stream flows along q = kStreamQ
constexpr std::uint32_t kVillageSeed = 1987;
constexpr std::uint32_t kMeadowSeed = 2024;

// NPC animation numbers of the demo tree: tables 0..40 move, 300 and up stand still.
constexpr int kSmithAnimation = 3;
constexpr int kGuardAnimation = 12;
constexpr int kPriestAnimation = 301;
constexpr int kShepherdAnimation = 7;

void layRoads(SampleMapsPainter& map) {
    int col = 0, row = 0;
    for (int t = -60; t <= 60; ++t) {
        if (map.tileAt(t, 0, col, row))
            map.setGround(col, row, kRoadSet, t == 0 ? kBandCrossing : kBandAlongP);
        if (t != 0 && map.tileAt(0, t, col, row))
            map.setGround(col, row, kRoadSet, kBandAlongQ);
    }
    // The square around the crossing, with its fountain, well and flags.
    for (int p = -2; p <= 2; ++p)
        for (int q = -2; q <= 2; ++q)
            if (p != 0 && q != 0 && map.tileAt(p, q, col, row))
                map.setGround(col, row, kPlazaSet, 0);
    if (map.tileAt(1, 1, col, row))
        map.setUpper(col, row, kFountainSet, kFountain);
    if (map.tileAt(-2, -2, col, row))
        map.setUpper(col, row, kWellSet, kWell);
    if (map.tileAt(-2, 2, col, row))
        map.setUpper(col, row, kFlagSet, kRedFlag);
    if (map.tileAt(2, -2, col, row))
        map.setUpper(col, row, kFlagSet, kBlueFlag);
}

// A stream along q = `q`, bridged where the way along p = 0 crosses it; the way's pieces on
// either bank end at the bridge, so no way runs into the water.
void layBridgedStream(SampleMapsPainter& map, int q, int reach, int waySet) {
    int col = 0, row = 0;
    for (int p = -reach; p <= reach; ++p)
        if (map.tileAt(p, q, col, row)) {
            map.setGround(col, row, kStreamSet, kBandAlongP);
            if (p == 0)
                map.setUpper(col, row, kBridgeSet, kBridgeAlongQ);
        }
    if (map.tileAt(0, q - 1, col, row))
        map.setGround(col, row, waySet, kBandEndSouthWest);
    if (map.tileAt(0, q + 1, col, row))
        map.setGround(col, row, waySet, kBandEndNorthEast);
}

void layStream(SampleMapsPainter& map) {
    layBridgedStream(map, kStreamQ, 60, kRoadSet);
}

void layWall(SampleMapsPainter& map) {
    int col = 0, row = 0;
    const int r = kWallReach;
    for (int t = -r; t <= r; ++t) {
        // Gates where the roads pass.
        if (t == 0)
            continue;
        if (map.tileAt(-r, t, col, row))
            map.setUpper(col, row, kWallSet, t == r ? kWallTop : kWallNorthWest);
        if (map.tileAt(r, t, col, row))
            map.setUpper(col, row, kWallSet, t == -r ? kWallBottom : kWallSouthEast);
        if (t != -r && map.tileAt(t, r, col, row))
            map.setUpper(col, row, kWallSet, kWallNorthEast);
        if (t != r && map.tileAt(t, -r, col, row))
            map.setUpper(col, row, kWallSet, kWallSouthWest);
    }
    // Banners beside the gates.
    for (const auto& [p, q] : {std::pair{-r, 1}, {r, -1}, {1, r}, {-1, -r}})
        if (map.tileAt(p, q, col, row))
            map.setUpper(col, row, kFlagSet, kRedFlag + 15);
}

int houseSetFor(int p, int q) {
    const int quarter = (p > 0 ? 1 : 0) + (q > 0 ? 2 : 0);
    static const int sets[] = {kRedHouseSet, kSlateHouseSet, kTimberHouseSet, kRedHouseSet};
    return sets[quarter];
}

void layHouses(SampleMapsPainter& map) {
    int col = 0, row = 0;
    // Two rows of houses along each street, every other tile, and a smoking chimney or two.
    for (int along = 3; along <= kWallReach - 2; along += 2)
        for (int side : {-1, 1})
            for (int sign : {-1, 1})
                for (int depth : {1, kBackRowDepth}) {
                    const int p = sign * along, q = side * depth;
                    for (const auto& [hp, hq] : {std::pair{p, q}, {q, p}}) {
                        if (!map.tileAt(hp, hq, col, row) || map.hasUpper(col, row))
                            continue;
                        // A lane through the back row, so no yard is shut in by houses.
                        if (std::abs(hp) == kLaneAlong && std::abs(hq) == kBackRowDepth)
                            continue;
                        const bool smoking = map.random(6) == 0;
                        map.setUpper(col, row, houseSetFor(hp, hq),
                                     smoking ? kSmokingHouse : map.random(kPlainHouseShapes));
                    }
                }
    // Gardens behind the first row: bushes and a fence.
    for (int along = 3; along <= kWallReach - 2; ++along)
        for (int sign : {-1, 1})
            for (int side : {-1, 1}) {
                const int p = sign * along, q = side * 2;
                for (const auto& [gp, gq] : {std::pair{p, q}, {q, p}})
                    if (map.tileAt(gp, gq, col, row) && !map.hasUpper(col, row) &&
                        map.random(3) == 0)
                        map.setUpper(col, row, kBushSet, map.random(kBushShapes));
            }
    for (int p = -kWallReach + 1; p <= -7; ++p)
        if (map.tileAt(p, 7, col, row) && !map.hasUpper(col, row))
            map.setUpper(col, row, kFenceSet, kFenceNorthWest);
}

void layTrees(SampleMapsPainter& map, int woodsDepth, int density) {
    for (int row = 0; row < map.tileRows(); ++row)
        for (int col = 0; col < map.tileCols(); ++col) {
            if (map.hasUpper(col, row) || map.hasGround(col, row))
                continue;
            // Trees grow thicker towards the edges of the map.
            const int edge =
                std::min({col, row, map.tileCols() - 1 - col, map.tileRows() - 1 - row});
            const int chance = edge < 3 ? 2 : edge < woodsDepth ? 4 : density;
            if (map.random(chance) == 0)
                map.setUpper(col, row, kTreeSet, map.random(kTreeShapes));
        }
}

// Clears the tiles the village needs free (inside the wall, beside the roads) of the
// random trees before they are drawn.
void keepVillageOpen(SampleMapsPainter& map) {
    int col = 0, row = 0;
    for (int p = -kWallReach + 1; p < kWallReach; ++p)
        for (int q = -kWallReach + 1; q < kWallReach; ++q)
            if (map.tileAt(p, q, col, row) && !map.hasUpper(col, row) && !map.hasGround(col, row) &&
                (p + q) % 5 != 0)
                map.setGround(col, row, 1, 12 + (p * q) % 3);
    for (int t = -60; t <= 60; ++t)
        for (int side : {-1, 1})
            if (map.tileAt(t, side, col, row) && !map.hasUpper(col, row) &&
                !map.hasGround(col, row))
                map.setGround(col, row, 1, 12);
}

void placeVillageObjects(MapEditor& editor, SampleMapsPainter& map) {
    int col = 0, row = 0;
    // Links at both ends of the north-east road lead to the meadow.
    if (map.tileAt(0, kStreamQ + 4, col, row)) {
        auto* link = new MapLink(col, row, "North Road", SampleMaps::meadowFile, "Village Road");
        link->setClassName("knight");
        link->setRaceName("human");
        editor.addMapLink(link);
    }
    if (map.tileAt(-kWallReach - 8, 0, col, row))
        editor.addMapLink(new MapLink(col, row, "Old Gate", SampleMaps::meadowFile, "Ford"));
    // Monsters lurk in the woods outside the wall.
    const struct {
        int p, q;
        const char* id;
        int setNumber;
    } monsters[] = {
        {-16, -9, "wlf", 3}, {14, -1, "kob", 31}, {18, 8, "rat", 2}, {-5, 17, "skl", 4}};
    for (const auto& m : monsters)
        if (map.tileAt(m.p, m.q, col, row))
            editor.setMonsterSource(col, row, m.id, m.setNumber);
    const struct {
        int p, q;
        const char* name;
        int role, animation;
    } npcs[] = {{3, 2, "Bram the Smith", 2, kSmithAnimation},
                {-kWallReach + 1, 1, "Gate Guard", 1, kGuardAnimation},
                {-2, 1, "Sister Alys", 4, kPriestAnimation},
                {6, -1, "Old Tom", 0, kShepherdAnimation}};
    for (const auto& n : npcs)
        if (map.tileAt(n.p, n.q, col, row))
            editor.addNpcSource(col, row, n.name, n.role, n.animation);
    // Treasure: a random chest, a unique hoard and the quest's hiding place.
    if (map.tileAt(-6, -8, col, row))
        editor.setTreasure(col, row, -1);
    if (map.tileAt(20, 1, col, row))
        editor.setTreasure(col, row, 7);
    if (map.tileAt(-14, 8, col, row))
        editor.setQuestTreasure(col, row, -2);
}

} // namespace

void SampleMaps::buildVillage(MapEditor& editor, MapEditor1& palette) {
    SampleMapsPainter map(editor, palette, villageSize, kVillageSeed);
    layRoads(map);
    layStream(map);
    layWall(map);
    layHouses(map);
    keepVillageOpen(map);
    layTrees(map, 8, 9);
    map.paint();
    placeVillageObjects(editor, map);
    editor.refreshImpassables();
}

void SampleMaps::buildMeadow(MapEditor& editor, MapEditor1& palette) {
    SampleMapsPainter map(editor, palette, meadowSize, kMeadowSeed);
    int col = 0, row = 0;
    // A trail from the village road's end across the meadow to the ford.
    for (int q = -40; q <= 40; ++q)
        if (map.tileAt(0, q, col, row))
            map.setGround(col, row, kTrailSet, q == -6 ? kBandEndNorthEast : kBandAlongQ);
    for (int q = -40; q < -6; ++q)
        if (map.tileAt(0, q, col, row))
            map.setGround(col, row, 1, 12);
    layBridgedStream(map, 8, 40, kTrailSet);
    layTrees(map, 3, 16);
    map.paint();
    if (map.tileAt(0, -5, col, row))
        editor.addMapLink(new MapLink(col, row, "Village Road", villageFile, "North Road"));
    if (map.tileAt(0, 12, col, row))
        editor.addMapLink(new MapLink(col, row, "Ford", villageFile, "Old Gate"));
    if (map.tileAt(0, -9, col, row))
        editor.addMapLink(new MapLink(col, row, SampleWorldMaps::meadowToFarm,
                                      SampleWorldMaps::farmFile, SampleWorldMaps::farmToMeadow));
    if (map.tileAt(7, 3, col, row))
        editor.setMonsterSource(col, row, "wlf", 5);
    if (map.tileAt(-6, 2, col, row))
        editor.addNpcSource(col, row, "Shepherd", 0, 20);
    if (map.tileAt(-8, -4, col, row))
        editor.setTreasure(col, row, -1);
    editor.refreshImpassables();
}

bool SampleMaps::saveAll(MapEditor& editor, MapEditor1& palette, const std::string& mapsDir,
                         std::string& error) {
    const struct {
        void (*build)(MapEditor&, MapEditor1&);
        const char* file;
    } maps[] = {{&buildMeadow, meadowFile},
                {&buildVillage, villageFile},
                {&SampleWorldMaps::buildFarm, SampleWorldMaps::farmFile},
                {&SampleWorldMaps::buildForest, SampleWorldMaps::forestFile},
                {&SampleWorldMaps::buildHills, SampleWorldMaps::hillsFile}};
    for (const auto& m : maps) {
        m.build(editor, palette);
        const std::string path = (fs::path(mapsDir) / m.file).string();
        if (editor.saveMap(path.c_str()) != 1) {
            error = "cannot write " + path + ": " + editor.lastFileError();
            return false;
        }
    }
    return true;
}

bool SampleMaps::writeInto(const std::string& treeDir, std::string& error) {
    std::error_code ec;
    const fs::path previous = fs::current_path(ec);
    fs::current_path(treeDir, ec);
    if (ec) {
        error = "cannot enter " + treeDir + ": " + ec.message();
        return false;
    }
    MGL_GraphicsSystem& system = MGL_GraphicsSystem::instance(0);
    system.initOwnWindow(MapEditor::defaultAreaWidth, MapEditor::defaultAreaHeight);
    selectGraphicsSystem(0);
    NamedColorTable::instance().load("support/rgb.txt");
    bool ok = false;
    {
        EditorResources resources;
        resources.loadColours();
        resources.initializeShapeTables();
        resources.loadFonts();
        MapEditor* editor = resources.mapScreen();
        MapEditor1* palette = resources.paletteScreen();
        if (editor == nullptr || palette == nullptr) {
            error = "the editor's screens could not be built";
        } else {
            resources.showScreen(editor, 0);
            ok = saveAll(*editor, *palette, "Maps", error) &&
                 SampleWorldMaps::writeStartingMaps("support", error);
        }
    }
    fs::current_path(previous, ec);
    return ok;
}
