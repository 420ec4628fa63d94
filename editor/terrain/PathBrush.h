#pragma once

#include "editor/terrain/TerrainChoices.h"
#include "editor/terrain/TerrainGrid.h"
#include "editor/terrain/TerrainLattice.h"

#include <random>

// Draws a road, trail or stream from tile to tile: each tile the path enters gets the piece
// whose exits join its neighbours (straight, bend, junction, crossing), growing the pieces it
// meets. A tile that has no piece of the path over its corners (water, a floor, another
// path) stops the path there.
class PathBrush {
public:
    struct Result {
        int changedTiles = 0;
        // The path met a tile it cannot cross.
        bool blocked = false;
    };

    PathBrush(const TerrainChoices& choices, TerrainGrid& grid, std::mt19937& random)
        : choices(choices), grid(grid), random(random) {}

    // Joins tile `from` to tile `to` along the lattice, one edge at a time.
    Result draw(int fromCol, int fromRow, int toCol, int toRow, int path);

private:
    using Point = TerrainLattice::Point;
    // Joins two tiles that share edge `edge` of `a`.
    bool join(Point a, int edge, int path, Result& result);
    bool canCarry(Point tile, int path) const;
    bool giveExits(Point tile, int path, int exits, Result& result);

    const TerrainChoices& choices;
    TerrainGrid& grid;
    std::mt19937& random;
};
