#pragma once

// Where the diamonds of a staggered isometric grid lie in map pixels: rows are half a diamond
// apart and odd rows are shifted right by half a diamond. Tiles and cells use the same rule
// with their own diamond size.
struct IsoGeometry {
    // The left corner of diamond (col, row) of `width`-wide diamonds.
    static constexpr int diamondLeft(int col, int row, int width) {
        return col * width + (row % 2 != 0 ? width / 2 : 0) - width / 2;
    }
    // The height of the line through the left and right corners of row `row`.
    static constexpr int rowMiddle(int row, int height) { return row * height / 2; }
};
