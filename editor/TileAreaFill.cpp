#include "editor/TileAreaFill.h"

#include "editor/EditHistory.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapEditor1.h"
#include "editor/MapSnapshot.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/shapes/NYM_Shape.h"
#include "engine/world/NYM_IsoMap.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kNeighbourCount = 4;

} // namespace

bool TileAreaFill::onCellGrid() const {
    return editor.currentLayer == TileCatalogue::objectLayer;
}

int TileAreaFill::gridCols() const {
    return onCellGrid() ? editor.mapWidth : editor.tileCols();
}

int TileAreaFill::gridRows() const {
    return onCellGrid() ? editor.mapHeight : editor.tileRows();
}

int TileAreaFill::entryIndex(int col, int row) const {
    return onCellGrid() ? editor.map->cellIndex(col, row) : editor.map->tileIndex(col, row);
}

bool TileAreaFill::sameTile(int col, int row, int tileSet, int shape) const {
    const CellTiles& entry = editor.cellTiles[static_cast<std::size_t>(entryIndex(col, row))];
    return entry.tileSet[editor.currentLayer] == tileSet &&
           entry.shape[editor.currentLayer] == shape;
}

bool TileAreaFill::holdsCurrentShape(int col, int row) const {
    const MapEditor1* palette = editor.resources.paletteScreen();
    return sameTile(col, row, palette->currentTileSet, palette->currentShape);
}

TileAreaFill::Box TileAreaFill::boxInGrid(int col1, int row1, int col2, int row2) const {
    if (editor.map == nullptr)
        return Box();
    return Box{std::max(std::min(col1, col2), 0), std::max(std::min(row1, row2), 0),
               std::min(std::max(col1, col2), gridCols() - 1),
               std::min(std::max(row1, row2), gridRows() - 1)};
}

bool TileAreaFill::fillBox(int col1, int row1, int col2, int row2) {
    const Box box = boxInGrid(col1, row1, col2, row2);
    if (box.isEmpty())
        return false;
    std::vector<GridPos> tiles;
    for (int row = box.firstRow; row <= box.lastRow; ++row)
        for (int col = box.firstCol; col <= box.lastCol; ++col)
            tiles.push_back(GridPos{col, row});
    return fill(tiles, boxStepName);
}

bool TileAreaFill::floodFrom(int col, int row) {
    if (editor.map == nullptr || !editor.insideLayerGrid(col, row, editor.currentLayer))
        return false;
    const CellTiles& start = editor.cellTiles[static_cast<std::size_t>(entryIndex(col, row))];
    const int tileSet = start.tileSet[editor.currentLayer];
    const int shape = start.shape[editor.currentLayer];
    std::vector<bool> reached(static_cast<std::size_t>(gridCols()) * gridRows(), false);
    auto seen = [&](int c, int r) { return reached[static_cast<std::size_t>(r) * gridCols() + c]; };
    auto markSeen = [&](int c, int r) {
        reached[static_cast<std::size_t>(r) * gridCols() + c] = true;
    };
    std::vector<GridPos> region;
    std::vector<GridPos> pending{GridPos{col, row}};
    markSeen(col, row);
    while (!pending.empty()) {
        const GridPos at = pending.back();
        pending.pop_back();
        region.push_back(at);
        int cols[kNeighbourCount];
        int rows[kNeighbourCount];
        editor.map->neighbours4(at.col, at.row, cols, rows, onCellGrid() ? 1 : 0);
        for (int i = 0; i < kNeighbourCount; ++i) {
            if (cols[i] < 0 || seen(cols[i], rows[i]) ||
                !sameTile(cols[i], rows[i], tileSet, shape))
                continue;
            markSeen(cols[i], rows[i]);
            pending.push_back(GridPos{cols[i], rows[i]});
        }
    }
    // Placed in reading order, as a box is: the order decides which of two neighbours' edges
    // wins a shared cell.
    std::sort(region.begin(), region.end(), [](const GridPos& a, const GridPos& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
    return fill(region, floodStepName);
}

bool TileAreaFill::fill(const std::vector<GridPos>& tiles, const char* stepName) {
    MapEditor1* palette = editor.resources.paletteScreen();
    if (palette == nullptr || palette->currentTable == nullptr || palette->currentShape < 0)
        return false;
    NYM_BaseShape* shape = palette->currentTable->getShape(palette->currentShape);
    const bool changes = std::any_of(tiles.begin(), tiles.end(), [&](const GridPos& at) {
        return !holdsCurrentShape(at.col, at.row);
    });
    if (shape == nullptr || !changes)
        return false;
    EditHistory& history = editor.resources.history();
    history.endStep();
    history.pushSnapshotStep(stepName, std::make_shared<MapSnapshot>(editor));
    for (const GridPos& at : tiles)
        editor.setTileOnGrid(at.col, at.row, editor.currentLayer, palette->currentTable, shape,
                             palette->currentTileSet, palette->currentShape);
    return true;
}
