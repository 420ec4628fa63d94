/*
 * An inclusive box of grid cells that grows to take in cells or other boxes; the default value is
 * empty because its last column and row (-1) lie before its first (0), so the first include makes
 * it exactly the one cell.
 */
#pragma once

#include <algorithm>

// A box of tiles or cells, first and last included; empty when last < first.
struct GridArea {
    int firstCol = 0;
    int firstRow = 0;
    int lastCol = -1;
    int lastRow = -1;

    bool isEmpty() const { return lastCol < firstCol || lastRow < firstRow; }
    bool contains(int col, int row) const {
        return col >= firstCol && col <= lastCol && row >= firstRow && row <= lastRow;
    }
    // Example: an empty box including (3, 5) becomes {3, 5, 3, 5}; then including (1, 7) gives {1,
    // 5, 3, 7}.
    void include(int col, int row) {
        if (isEmpty()) {
            *this = GridArea{col, row, col, row};
            return;
        }
        firstCol = std::min(firstCol, col);
        firstRow = std::min(firstRow, row);
        lastCol = std::max(lastCol, col);
        lastRow = std::max(lastRow, row);
    }
    void include(const GridArea& other) {
        if (other.isEmpty())
            return;
        // Both ends are inclusive, so taking in the other box's two corners takes in all of it.
        include(other.firstCol, other.firstRow);
        include(other.lastCol, other.lastRow);
    }
    bool operator==(const GridArea& other) const = default;
};
