#pragma once

#include "editor/GridArea.h"

#include <cstdint>
#include <vector>

// The tiles chosen on a map's tile grid. A tile carries its ground and upper tiles, the cells
// it owns on the object layer (IsoGeometry::ownerTileCol) and the map objects on it.
class TileSelection {
public:
    enum class Combine { replace, add, subtract };

    // Empties the selection and fits it to a grid of `cols` × `rows` tiles.
    void reset(int cols, int rows);
    int cols() const { return gridCols; }
    int rows() const { return gridRows; }

    // The box (cut to the grid) replaces, joins or leaves the selection.
    void combine(const GridArea& box, Combine how);
    void set(int col, int row, bool selected);
    void selectAll();
    void clear();

    bool contains(int col, int row) const;
    // Whether the object-layer cell belongs to a selected tile.
    bool containsCell(int cellCol, int cellRow) const;
    bool isEmpty() const { return selectedCount == 0; }
    std::size_t count() const { return selectedCount; }
    // The smallest box holding every selected tile; empty when nothing is selected.
    GridArea bounds() const;
    bool operator==(const TileSelection& other) const = default;

private:
    std::size_t indexOf(int col, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(gridCols) +
               static_cast<std::size_t>(col);
    }
    bool inside(int col, int row) const {
        return col >= 0 && row >= 0 && col < gridCols && row < gridRows;
    }

    int gridCols = 0;
    int gridRows = 0;
    std::vector<std::uint8_t> selected;
    std::size_t selectedCount = 0;
};
