/*
 * Holds a cols by rows grid of terrain tiles in a row-major vector, so brushes can run against a
 * TerrainGrid without a map screen. writes counts every setTile call.
 */
#pragma once

#include "editor/terrain/TerrainGrid.h"

#include <vector>

namespace editortest {

// Ground tiles in a plain array, for the brushes without a map screen.
class ArrayTerrainGrid : public TerrainGrid {
public:
    ArrayTerrainGrid(int cols, int rows, TerrainTile fill)
        : width(cols), height(rows), tiles(static_cast<std::size_t>(cols) * rows, fill) {}
    int cols() const override { return width; }
    int rows() const override { return height; }
    TerrainTile tileAt(int col, int row) const override { return tiles[index(col, row)]; }
    void setTile(int col, int row, const TerrainTile& tile) override {
        tiles[index(col, row)] = tile;
        ++writes;
    }
    int writes = 0;

private:
    // Tile col,row sits at row * width + col, computed in size_t; col and row must lie inside the
    // grid.
    std::size_t index(int col, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(col);
    }
    int width;
    int height;
    std::vector<TerrainTile> tiles;
};

} // namespace editortest
