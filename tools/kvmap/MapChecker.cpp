/*
 * Checks a map file against the data tree in three stages: the editor must load it and its file
 * image must be read, then links, monster sources and NPC sources placed outside the map are
 * reported, then each layer entry of each cell record is checked against the shape tables. Missing
 * references are gathered in ordered maps keyed by tile set, or by set and shape, so each one is
 * reported once, in ascending order, with its count and first use. Missing sets are listed before
 * missing shapes.
 */
#include "tools/kvmap/MapChecker.h"

#include "editor/EditorResources.h"
#include "editor/MapFileImage.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_PicTable.h"
#include "tools/kvmap/MapToolSession.h"

#include <map>
#include <utility>

namespace {

// place() indexes this with the layer that note() recorded, so it needs a name for each layer the
// cell loop visits.
constexpr const char* kLayerNames[] = {"ground", "object", "upper"};

struct Reference {
    int count = 0;
    int firstRecord = 0;
    int firstLayer = 0;
};

// For example, count 3, first record 12, layer 1 gives "3 entries, first in record 12 (object
// layer)".
std::string place(const Reference& reference) {
    return std::to_string(reference.count) + " entr" + (reference.count == 1 ? "y" : "ies") +
           ", first in record " + std::to_string(reference.firstRecord) + " (" +
           kLayerNames[reference.firstLayer] + " layer)";
}

void note(std::map<std::pair<int, int>, Reference>& references, std::pair<int, int> key, int record,
          int layer) {
    // operator[] creates a zeroed Reference on first sight; the post-increment test is true only
    // then, so the first record and layer are kept and later hits only raise the count. Records
    // and layers are visited in ascending order, so the first is the lowest record.
    Reference& reference = references[key];
    if (reference.count++ == 0) {
        reference.firstRecord = record;
        reference.firstLayer = layer;
    }
}

std::string outsideProblem(const MapFileImage& image, const char* kind, const char* name, int col,
                           int row) {
    // For example, a link "gate" at 40,7 on a 32 x 32 map reads: link "gate" at tile 40,7 lies
    // outside the map (32 x 32 tiles).
    return std::string(kind) + " \"" + name + "\" at tile " + std::to_string(col) + "," +
           std::to_string(row) + " lies outside the map (" + std::to_string(image.getTileCols()) +
           " x " + std::to_string(image.getTileRows()) + " tiles)";
}

void noteObjectsOutside(const MapFileImage& image, std::vector<std::string>& problems) {
    for (const auto& link : image.links)
        if (!image.isInside(link->x, link->y))
            problems.push_back(outsideProblem(image, "link", link->linkName, link->x, link->y));
    for (const auto& monster : image.monsters)
        if (!image.isInside(monster->x, monster->y))
            problems.push_back(outsideProblem(image, "monster source", monster->monsterId,
                                              monster->x, monster->y));
    for (const auto& npc : image.npcs)
        if (!image.isInside(npc->x, npc->y))
            problems.push_back(outsideProblem(image, "NPC source", npc->name, npc->x, npc->y));
}

} // namespace

std::vector<std::string> MapChecker::check(const std::string& path) {
    std::vector<std::string> problems;
    std::string reason;
    // A failure at either stage gives a single problem and stops, because the later checks need
    // both the loaded editor and the image.
    if (!session.loadMap(path, reason)) {
        problems.push_back("the editor refuses the file: " + reason);
        return problems;
    }
    MapFileImage image;
    if (!session.readImage(path, image, reason)) {
        problems.push_back("the editor refuses the file: " + reason);
        return problems;
    }
    noteObjectsOutside(image, problems);
    // tables may be null; then every referenced set is reported as missing.
    MGL_ShapeTabManager* tables = session.resources()->shapeTables();
    std::map<std::pair<int, int>, Reference> missingSets;
    std::map<std::pair<int, int>, Reference> missingShapes;
    const int tileCount = image.getTileCols() * image.getTileRows();
    for (std::size_t k = 0; k < image.cells.size(); ++k) {
        const MapFileCell& cell = image.cells[k];
        const int record = static_cast<int>(k);
        for (int layer = 0; layer < MapFileCell::kLayerCount; ++layer) {
            const int tileSet = cell.tileSet[layer];
            const int shape = cell.shape[layer];
            // Zero and kNoTileSet both mean the layer of this record holds nothing.
            if (tileSet == 0 || tileSet == MapFileCell::kNoTileSet)
                continue;
            // Ground and upper entries past the tile grid are never used.
            if (layer != TileCatalogue::objectLayer && record >= tileCount)
                continue;
            NYM_PicTable* table = tables != nullptr ? tables->getTable(tileSet) : nullptr;
            if (table == nullptr)
                note(missingSets, {tileSet, 0}, record, layer);
            else if (shape < 0 || shape >= table->getCount() || table->getShape(shape) == nullptr)
                note(missingShapes, {tileSet, shape}, record, layer);
        }
    }
    for (const auto& [key, reference] : missingSets)
        problems.push_back("tile set " + std::to_string(key.first) + " (" +
                           TileCatalogue::tileSetName(key.first) +
                           ") is missing from the data tree: " + place(reference));
    for (const auto& [key, reference] : missingShapes) {
        // This is non-null: shapes are noted only when tables existed and getTable returned a
        // table for this set.
        NYM_PicTable* table = tables->getTable(key.first);
        problems.push_back("shape " + std::to_string(key.second) + " of tile set " +
                           std::to_string(key.first) + " does not exist (the set has " +
                           std::to_string(table->getCount()) + " shapes): " + place(reference));
    }
    return problems;
}
