/*
 * Builds the farm, forest and hills demo maps with SampleMapsPainter and writes the starting-map
 * list. Each build lays a trail along q through the centre, scatters single plants off it, then
 * paints, and only after that adds links, sources and treasure at lattice points. That order
 * matters because paint is what creates the map, so anything added earlier would not be on it.
 * Each build ends with refreshImpassables so the blocked-cell markers match what was placed.
 */
#include "editor/SampleWorldMaps.h"

#include "editor/MapEditor.h"
#include "editor/MapLink.h"
#include "editor/SampleMapTiles.h"
#include "editor/SampleMaps.h"
#include "editor/SampleMapsPainter.h"
#include "editor/WorldLint.h"
#include "engine/base/AtomicFileWriter.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace sampletiles;

namespace {

// A separate seed per map gives each map its own scatter, and a rerun with the same seed gives the
// same map.
constexpr std::uint32_t kFarmSeed = 31;
constexpr std::uint32_t kForestSeed = 32;
constexpr std::uint32_t kHillsSeed = 33;
// The trail of each map runs along q through the centre; links stand on it near its ends.
constexpr int kTrailReach = 30;
// Links stand at q = -7 and q = 7, well inside the trail's reach of 30, so each link sits on a
// trail tile.
constexpr int kLinkReach = 7;

// Trail points outside the map are dropped by tileAt. With 40 cells the map is 20 x 20 tiles, so
// the 61 steps of the trail are clipped at both map edges.
void layTrail(SampleMapsPainter& map, int set) {
    int col = 0, row = 0;
    for (int q = -kTrailReach; q <= kTrailReach; ++q)
        if (map.tileAt(0, q, col, row))
            map.setGround(col, row, set, kBandAlongQ);
}

// Single trees or bushes on a sparse lattice away from the trail: no two touch, so no
// walkable cell is shut in.
void scatter(SampleMapsPainter& map, int set, int shapes, int spacing) {
    // Only odd columns and every `spacing`-th row from row 2 are candidates, with a one-tile
    // margin. Tiles already holding ground, such as the trail, are skipped, as are tiles already
    // holding an upper piece. `random` runs only when those tests pass, so the random sequence
    // depends on the layout laid before it.
    for (int row = 2; row < map.tileRows() - 1; row += spacing)
        for (int col = 1; col < map.tileCols() - 1; col += 2)
            if (!map.hasGround(col, row) && !map.hasUpper(col, row) && map.random(2) == 0)
                map.setUpper(col, row, set, map.random(shapes));
}

// A link whose lattice point falls outside the map is simply not added.
void addLink(MapEditor& editor, SampleMapsPainter& map, int q, const char* name, const char* toMap,
             const char* toLink) {
    int col = 0, row = 0;
    if (map.tileAt(0, q, col, row))
        editor.addMapLink(new MapLink(col, row, name, toMap, toLink));
}

// An outside point yields (-1, -1), which the caller passes on unchanged.
void placeAt(SampleMapsPainter& map, int p, int q, int& col, int& row) {
    if (!map.tileAt(p, q, col, row))
        col = row = -1;
}

} // namespace

// The crossing tile at p = 0 replaces the trail tile there, because both are set on the ground
// layer at the same key.
void SampleWorldMaps::buildFarm(MapEditor& editor, MapEditor1& palette) {
    SampleMapsPainter map(editor, palette, size, kFarmSeed);
    layTrail(map, kTrailSet);
    int col = 0, row = 0;
    // A farm track crossing the trail (of the trail's set: a road would not join it).
    for (int p = -kTrailReach; p <= kTrailReach; ++p)
        if (map.tileAt(p, 0, col, row))
            map.setGround(col, row, kTrailSet, p == 0 ? kBandCrossing : kBandAlongP);
    // A spacing of 4 keeps the farm's bushes half as dense in rows as the forest and hills, which
    // use 2.
    scatter(map, kBushSet, kBushShapes, 4);
    map.paint();
    addLink(editor, map, -kLinkReach, farmToMeadow, SampleMaps::meadowFile, meadowToFarm);
    addLink(editor, map, kLinkReach, "Forest Edge", forestFile, "Farm Gate");
    placeAt(map, 3, 0, col, row);
    editor.addNpcSource(col, row, "Farmer Wyn", 0, 7);
    placeAt(map, -3, 2, col, row);
    editor.setTreasure(col, row, MapEditor::randomTreasure);
    editor.refreshImpassables();
}

void SampleWorldMaps::buildForest(MapEditor& editor, MapEditor1& palette) {
    SampleMapsPainter map(editor, palette, size, kForestSeed);
    layTrail(map, kTrailSet);
    scatter(map, kTreeSet, kTreeShapes, 2);
    map.paint();
    addLink(editor, map, -kLinkReach, "Farm Gate", farmFile, "Forest Edge");
    addLink(editor, map, kLinkReach, "Hill Climb", hillsFile, "Forest Path");
    int col = 0, row = 0;
    placeAt(map, 0, 2, col, row);
    editor.setMonsterSource(col, row, "wlf", 6);
    placeAt(map, 0, -3, col, row);
    editor.setTreasure(col, row, 9);
    editor.refreshImpassables();
}

void SampleWorldMaps::buildHills(MapEditor& editor, MapEditor1& palette) {
    SampleMapsPainter map(editor, palette, size, kHillsSeed);
    layTrail(map, kRoadSet);
    scatter(map, kBushSet, kBushShapes, 2);
    map.paint();
    addLink(editor, map, -kLinkReach, "Forest Path", forestFile, "Hill Climb");
    int col = 0, row = 0;
    placeAt(map, 0, 3, col, row);
    editor.setMonsterSource(col, row, "kob", 31);
    placeAt(map, 0, 5, col, row);
    editor.setQuestTreasure(col, row, MapEditor::questTreasure);
    editor.refreshImpassables();
}

// Only the file name of WorldLint::startingMapsFile is joined to `supportDir`. The result is
// whatever the atomic writer reports, with `error` filled by it.
bool SampleWorldMaps::writeStartingMaps(const std::string& supportDir, std::string& error) {
    const std::string text =
        std::string("# Maps the game starts on: no link need lead into them.\n") +
        SampleMaps::villageFile + "\n";
    const std::string path =
        (fs::path(supportDir) / fs::path(WorldLint::startingMapsFile).filename()).string();
    return AtomicFileWriter::writeFile(path, text, &error);
}
