/*
 * Captures the whole editor map and swaps that capture with the live map. Ground and upper tiles
 * are taken over the tile grid, and object cells and walk codes over the cell grid, each into a
 * flat row-major vector, together with the editor's cellTiles. exchangeWith snapshots the present
 * map, writes the stored state with applyTo, then keeps the fresh snapshot, so a second exchange
 * undoes the first. A snapshot built without a map keeps width and height at zero.
 */
#include "editor/MapSnapshot.h"

#include "editor/MapEditor.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/world/NYM_IsoMap.h"

#include <utility>

MapSnapshot::MapSnapshot(const MapEditor& editor) {
    const NYM_IsoMap* map = editor.getMap();
    if (map == nullptr)
        return;
    width = map->getCellCols();
    height = map->getCellRows();
    // Ground and upper follow the tile grid, whose size is read separately from the cell grid used
    // below; applyTo reads them back in this same row-major order.
    for (int row = 0; row < map->getTileRows(); ++row) {
        for (int col = 0; col < map->getTileCols(); ++col) {
            ground.push_back(map->groundCell(col, row));
            upper.push_back(map->upperCell(col, row));
        }
    }
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            objects.push_back(map->objectCell(col, row));
            walkCodes.push_back(map->walkCode(col, row));
        }
    }
    cellTiles = editor.cellTiles;
}

void MapSnapshot::exchangeWith(MapEditor& editor) {
    NYM_IsoMap* map = editor.getMap();
    // Only the cell grid is compared, and applyTo indexes the vectors by the current map's sizes,
    // so a map of any other size is left untouched.
    if (map == nullptr || map->getCellCols() != width || map->getCellRows() != height)
        return;
    // The present state must be taken before applyTo overwrites the map; afterwards this object
    // holds what was there, ready for the reverse exchange.
    MapSnapshot present(editor);
    applyTo(editor);
    *this = std::move(present);
}

void MapSnapshot::applyTo(MapEditor& editor) const {
    NYM_IsoMap* map = editor.getMap();
    const int tileCols = map->getTileCols();
    for (int row = 0; row < map->getTileRows(); ++row) {
        for (int col = 0; col < tileCols; ++col) {
            // Row-major index matching the constructor's push order, e.g. tileCols 10, row 2, col
            // 3 gives 23.
            const auto k = static_cast<std::size_t>(row * tileCols + col);
            map->setCell(col, row, TileCatalogue::groundLayer, ground[k]);
            map->setCell(col, row, TileCatalogue::upperLayer, upper[k]);
        }
    }
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const auto k = static_cast<std::size_t>(row * width + col);
            map->setCell(col, row, TileCatalogue::objectLayer, objects[k]);
            map->setWalkCode(col, row, walkCodes[k]);
        }
    }
    // The bookkeeping is replaced together with the tiles, so it matches what the map shows again.
    editor.cellTiles = cellTiles;
}
