/*
 * Keeps the chosen tiles as one byte per tile in a row-major vector sized by reset, with a running
 * count so isEmpty and count need no scan. set changes a byte and the count together, and combine
 * goes through it for each tile of its clipped box; selectAll and clear rewrite the whole vector
 * and the count directly. Until reset runs, the grid is 0 × 0 and every tile is outside.
 */
#include "editor/TileSelection.h"

#include "engine/world/IsoGeometry.h"

#include <algorithm>

void TileSelection::reset(int cols, int rows) {
    gridCols = std::max(cols, 0);
    gridRows = std::max(rows, 0);
    // The product is taken in size_t so a large grid cannot overflow int; a 40 × 30 grid gives
    // 1200 zero bytes.
    selected.assign(static_cast<std::size_t>(gridCols) * static_cast<std::size_t>(gridRows), 0);
    selectedCount = 0;
}

void TileSelection::set(int col, int row, bool on) {
    if (!inside(col, row))
        return;
    std::uint8_t& slot = selected[indexOf(col, row)];
    // Returning when the tile already has the wanted state keeps selectedCount exact, so selecting
    // a selected tile twice still counts it once.
    if ((slot != 0) == on)
        return;
    slot = on ? 1 : 0;
    selectedCount = on ? selectedCount + 1 : selectedCount - 1;
}

void TileSelection::combine(const GridArea& box, Combine how) {
    if (how == Combine::replace)
        clear();
    const int firstCol = std::max(box.firstCol, 0);
    const int firstRow = std::max(box.firstRow, 0);
    // The box is clipped to the grid, so cols -3..5 on a 4-column grid become 0..3; a box wholly
    // off the grid leaves first past last and the loops run zero times.
    const int lastCol = std::min(box.lastCol, gridCols - 1);
    const int lastRow = std::min(box.lastRow, gridRows - 1);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = firstCol; col <= lastCol; ++col)
            set(col, row, how != Combine::subtract);
}

void TileSelection::selectAll() {
    std::fill(selected.begin(), selected.end(), 1);
    selectedCount = selected.size();
}

void TileSelection::clear() {
    std::fill(selected.begin(), selected.end(), 0);
    selectedCount = 0;
}

bool TileSelection::contains(int col, int row) const {
    // inside is tested first so indexOf is never used with an out-of-range tile.
    return inside(col, row) && selected[indexOf(col, row)] != 0;
}

bool TileSelection::containsCell(int cellCol, int cellRow) const {
    // The cell is mapped to the tile that owns it and tested through contains, so a cell owned by
    // a tile off the grid gives false.
    return contains(IsoGeometry::ownerTileCol(cellCol, cellRow),
                    IsoGeometry::ownerTileRow(cellRow));
}

GridArea TileSelection::bounds() const {
    GridArea box;
    // With nothing selected the default-constructed box is returned; otherwise every tile is
    // scanned and each selected one widens the box through include.
    if (isEmpty())
        return box;
    for (int row = 0; row < gridRows; ++row)
        for (int col = 0; col < gridCols; ++col)
            if (selected[indexOf(col, row)] != 0)
                box.include(col, row);
    return box;
}
