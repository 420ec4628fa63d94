#pragma once

// Where the diamonds of a staggered isometric grid lie in map pixels: rows are half a diamond
// apart and odd rows are shifted right by half a diamond. Tiles and cells use the same rule
// with their own diamond size.
//
// A tile is twice a cell each way, so its centre is the centre of one cell, its anchor:
// (2 col + row parity, 2 row). Moving a group of tiles keeps its picture only when every
// tile moves by the same pixels; that holds exactly when the anchors move by the same cells,
// an even number of rows and a column shift of the parity of half that.
struct IsoGeometry {
    // The left corner of diamond (col, row) of `width`-wide diamonds.
    static constexpr int diamondLeft(int col, int row, int width) {
        return col * width + (row % 2 != 0 ? width / 2 : 0) - width / 2;
    }
    // The height of the line through the left and right corners of row `row`.
    static constexpr int rowMiddle(int row, int height) { return row * height / 2; }

    // 0 for even rows, 1 for odd ones, negative rows included.
    static constexpr int rowParity(int row) { return row % 2 != 0 ? 1 : 0; }
    // Rounds towards minus infinity.
    static constexpr int floorHalf(int value) {
        return value >= 0 ? value / 2 : -((1 - value) / 2);
    }

    static constexpr int anchorCol(int tileCol, int tileRow) {
        return 2 * tileCol + rowParity(tileRow);
    }
    static constexpr int anchorRow(int tileRow) { return 2 * tileRow; }
    // Whether a cell is the anchor of a tile.
    static constexpr bool isAnchor(int cellCol, int cellRow) {
        return rowParity(cellRow) == 0 && rowParity(cellCol) == rowParity(cellRow / 2);
    }
    // The tile whose anchor is (cellCol, cellRow); the cell must be an anchor.
    static constexpr int tileColOfAnchor(int cellCol, int cellRow) {
        return floorHalf(cellCol - rowParity(cellRow / 2));
    }
    static constexpr int tileRowOfAnchor(int cellRow) { return floorHalf(cellRow); }

    // Each cell belongs to one tile: its anchor, the corner cell right of it and the two
    // cells below it (south-west and south-east), so a group of tiles carries its cells along.
    static constexpr int ownerTileRow(int cellRow) { return floorHalf(cellRow); }
    static constexpr int ownerTileCol(int cellCol, int cellRow) {
        return rowParity(cellRow) == 0 ? floorHalf(cellCol - rowParity(ownerTileRow(cellRow)))
                                       : floorHalf(cellCol - rowParity(ownerTileRow(cellRow)) + 1);
    }

    // The neighbours of tile (col, row) across its four edges, in the order north-east,
    // south-east, south-west, north-west.
    static constexpr int edgeNeighbourCount = 4;
    static constexpr int edgeNeighbourCol(int col, int row, int edge) {
        return edge == 0 || edge == 1 ? col + rowParity(row) : col - 1 + rowParity(row);
    }
    static constexpr int edgeNeighbourRow(int row, int edge) {
        return edge == 0 || edge == 3 ? row - 1 : row + 1;
    }
};
