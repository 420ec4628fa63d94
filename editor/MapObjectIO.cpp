/*
 * Reads and writes the fixed four-byte ints and counted texts of object records through
 * CompressedFile. It also converts between (col, row) and flat tile indices, keeping out-of-grid
 * positions round-trippable.
 */
#include "editor/MapObjectIO.h"

#include "engine/base/NYM_String.h"
#include "engine/pack/CompressedFile.h"

namespace {
constexpr int kWordSize = 4;
}

bool MapObjectIO::writeInt(CompressedFile& file, std::int32_t value) {
    // Writes the value's four bytes as they lie in memory; the result is whatever cWrite reports.
    return file.cWrite(&value, kWordSize);
}

bool MapObjectIO::readInt(CompressedFile& file, std::int32_t& value) {
    return file.cRead(&value, kWordSize);
}

int MapObjectIO::textSize(const NYM_String& text) {
    return kWordSize + text.getLen();
}

std::int32_t MapObjectIO::tileIndexOf(int col, int row, int tileCols) {
    // Computes in 64 bits before narrowing, so the product row * tileCols is not formed in int.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(col) +
                                     static_cast<std::int64_t>(row) * tileCols);
}

bool MapObjectIO::tileOfIndex(std::int32_t index, int tileCols, int& col, int& row) {
    if (tileCols <= 0)
        return false;
    // Floor division, so a negative index lands on a row above the grid.
    col = static_cast<int>(((index % tileCols) + tileCols) % tileCols);
    // Example: index -1 on a grid 10 wide gives col 9 and row (-1 - 9) / 10 = -1; tileIndexOf(9,
    // -1, 10) gives -1 back. Index 23 gives (3, 2).
    row = static_cast<int>((static_cast<std::int64_t>(index) - col) / tileCols);
    return true;
}

bool MapObjectIO::insideTileGrid(int col, int row, int tileCols, int tileRows) {
    return col >= 0 && row >= 0 && col < tileCols && row < tileRows;
}
