#pragma once

#include "editor/catalogue/TerrainRules.h"
#include "editor/terrain/TerrainGrid.h"

#include <string>
#include <vector>

// Neighbouring tiles that do not meet under the terrain rules: a corner they share with two
// terrains that some transition tile joins, or an edge that carries a path on one side only.
// Tiles the rules do not know, and terrains no tile joins, are left out; each pair is
// reported once.
class TerrainSeams {
public:
    struct Seam {
        int col = 0;
        int row = 0;
        int otherCol = 0;
        int otherRow = 0;
        // A path edge rather than a corner.
        bool atEdge = false;
        // Terrain (or path, none for no path) on this tile's side and on the other's.
        int mine = TerrainRules::none;
        int theirs = TerrainRules::none;
    };

    static std::vector<Seam> find(const TerrainRules& rules, const TerrainGrid& grid);
    // A sentence for people, without the places.
    static std::string describe(const TerrainRules& rules, const Seam& seam);
};
