/*
 * Fills a box or a flood region of the current layer with the palette's current shape. Both paths
 * gather grid positions in reading order and hand them to fill. fill places each one through
 * setTileOnGrid inside one named step. The object layer works on the cell grid, sized by the map's
 * width and height; the other layers use the tile grid.
 */
#include "editor/TileAreaFill.h"

#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapEditor1.h"
#include "editor/MapSlot.h"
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
    return editor.getCurrentLayer() == TileCatalogue::objectLayer;
}

int TileAreaFill::gridCols() const {
    return onCellGrid() ? editor.getMapWidth() : editor.tileCols();
}

int TileAreaFill::gridRows() const {
    return onCellGrid() ? editor.getMapHeight() : editor.tileRows();
}

bool TileAreaFill::sameTile(int col, int row, int tileSet, int shape) const {
    const MapSlot slot = editor.readSlot(editor.getCurrentLayer(), col, row);
    return slot.tileSet == tileSet && slot.shapeIndex == shape;
}

bool TileAreaFill::holdsCurrentShape(int col, int row) const {
    const MapEditor1* palette = editor.palette();
    return sameTile(col, row, palette->currentTileSet, palette->currentShape);
}

// Corners are sorted and clamped to the grid: corners (5, -2) and (1, 3) give columns 1 to 5 and
// rows 0 to 3 on a grid at least 6 by 4.
GridArea TileAreaFill::boxInGrid(int col1, int row1, int col2, int row2) const {
    if (editor.getMap() == nullptr)
        return GridArea();
    return GridArea{std::max(std::min(col1, col2), 0), std::max(std::min(row1, row2), 0),
               std::min(std::max(col1, col2), gridCols() - 1),
               std::min(std::max(row1, row2), gridRows() - 1)};
}

bool TileAreaFill::fillBox(int col1, int row1, int col2, int row2) {
    const GridArea box = boxInGrid(col1, row1, col2, row2);
    if (box.isEmpty())
        return false;
    std::vector<GridPos> tiles;
    for (int row = box.firstRow; row <= box.lastRow; ++row)
        for (int col = box.firstCol; col <= box.lastCol; ++col)
            tiles.push_back(GridPos{col, row});
    return fill(tiles, boxStepName);
}

bool TileAreaFill::floodFrom(int col, int row) {
    // The start must lie on the current layer's grid; its tile set and shape define what the
    // region matches.
    if (editor.getMap() == nullptr || !editor.insideLayerGrid(col, row, editor.getCurrentLayer()))
        return false;
    const MapSlot start = editor.readSlot(editor.getCurrentLayer(), col, row);
    const int tileSet = start.tileSet;
    const int shape = start.shapeIndex;
    // One flag per grid position, row-major; a position is marked when pushed, so it enters
    // pending at most once.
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
        // Neighbours come back in fixed arrays of four; a negative column is skipped, as are
        // positions already seen or holding something else.
        editor.getMap()->neighbours4(at.col, at.row, cols, rows, onCellGrid() ? 1 : 0);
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
    MapEditor1* palette = editor.palette();
    // Without a palette, a table or a chosen shape nothing is placed and no step is made.
    if (palette == nullptr || palette->currentTable == nullptr || palette->currentShape < 0)
        return false;
    NYM_BaseShape* shape = palette->currentTable->getShape(palette->currentShape);
    // If every position already holds the current shape, the fill returns false before a step is
    // opened, so no empty step is recorded.
    const bool changes = std::any_of(tiles.begin(), tiles.end(), [&](const GridPos& at) {
        return !holdsCurrentShape(at.col, at.row);
    });
    if (shape == nullptr || !changes)
        return false;
    // All placements run inside one step; the result is whatever runAsStep reports.
    return editor.runAsStep(stepName, [&] {
        for (const GridPos& at : tiles)
            editor.setTileOnGrid(at.col, at.row, editor.getCurrentLayer(), palette->currentTable,
                                 shape, palette->currentTileSet, palette->currentShape);
    });
}
