#pragma once

#include "editor/GridArea.h"

#include <vector>

class MapEditor;

// Fills many tiles of the current layer with the current shape as one undo step: a box of
// tiles, or the region of equal tiles around one. Each tile is placed as a single placement
// would place it, so impassability and the bookkeeping follow; the step keeps only what
// changed.
class TileAreaFill {
public:
    explicit TileAreaFill(MapEditor& editor) : editor(editor) {}

    // The box between two corners given in any order, cut to the current layer's grid.
    GridArea boxInGrid(int col1, int row1, int col2, int row2) const;
    // False when no tile of the box changes.
    bool fillBox(int col1, int row1, int col2, int row2);
    // The tiles reached from (col, row) through neighbours sharing an edge that hold what it
    // holds on the current layer are replaced; false when none changes.
    bool floodFrom(int col, int row);

    static constexpr const char* boxStepName = "Rectangle Fill";
    static constexpr const char* floodStepName = "Flood Fill";

private:
    struct GridPos {
        int col;
        int row;
    };
    int gridCols() const;
    int gridRows() const;
    bool onCellGrid() const;
    bool holdsCurrentShape(int col, int row) const;
    bool sameTile(int col, int row, int tileSet, int shape) const;
    bool fill(const std::vector<GridPos>& tiles, const char* stepName);

    MapEditor& editor;
};
