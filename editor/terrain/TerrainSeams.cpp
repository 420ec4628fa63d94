/*
 * Scans a ground grid for neighbouring tiles that break the terrain rules. find walks the grid row
 * by row and puts each tile the rules know onto the square lattice. It compares that tile only
 * with four later neighbours, so each pair is examined once. For a pair it looks first for a
 * shared corner whose two terrains some rule tile joins, then for a shared edge whose path differs
 * on the two sides. describe turns a Seam into a sentence with the rules' terrain or path names.
 */
#include "editor/terrain/TerrainSeams.h"

#include "editor/terrain/TerrainLattice.h"

#include <set>
#include <utility>

namespace {

using Point = TerrainLattice::Point;

// The neighbours each tile is compared with, so every pair is seen once: across the
// north-east and south-east edges, and the tiles right of it and below it, which share one
// corner.
const Point laterNeighbours[] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};

// (exits >> edge) & 1 tests bit `edge`. For example, exits 0b0101 carries the path across edges 0
// and 2 and gives none on edges 1 and 3.
int pathAtEdge(const TerrainRules::Tile& tile, int edge) {
    return tile.hasPath() && (tile.exits >> edge & 1) ? tile.path : TerrainRules::none;
}

// Pairs of terrains some tile shows together. Two terrains no tile joins (grass beside
// scrub) meet with a hard edge by the designer's choice: that is no seam.
std::set<std::pair<int, int>> joinedTerrains(const TerrainRules& rules) {
    // Both orders of a pair are inserted, so a lookup with (mine, theirs) needs no sorting. Equal
    // terrains are never inserted, so two tiles agreeing on a corner never match.
    std::set<std::pair<int, int>> pairs;
    for (const TerrainRules::Tile& tile : rules.tiles())
        for (int a : tile.corners)
            for (int b : tile.corners)
                if (a != b)
                    pairs.insert({a, b});
    return pairs;
}

} // namespace

std::vector<TerrainSeams::Seam> TerrainSeams::find(const TerrainRules& rules,
                                                   const TerrainGrid& grid) {
    std::vector<Seam> seams;
    // With no rules, every tile would be unknown, so no seam is reported.
    if (rules.isEmpty())
        return seams;
    const std::set<std::pair<int, int>> joined = joinedTerrains(rules);
    for (int row = 0; row < grid.rows(); ++row)
        for (int col = 0; col < grid.cols(); ++col) {
            const TerrainTile here = grid.tileAt(col, row);
            const TerrainRules::Tile* mine = rules.find(here.tileSet, here.shape);
            // Tiles the rules do not know are skipped, both here and as neighbours below.
            if (mine == nullptr)
                continue;
            const Point p = TerrainLattice::ofTile(col, row);
            for (const Point& step : laterNeighbours) {
                // The neighbour is stepped on the lattice and converted back; near the map's
                // border the result can fall off the grid, which inside() filters out.
                const Point q{p.u + step.u, p.v + step.v};
                int c = 0, r = 0;
                TerrainLattice::toTile(q, c, r);
                if (!grid.inside(c, r))
                    continue;
                const TerrainTile there = grid.tileAt(c, r);
                const TerrainRules::Tile* theirs = rules.find(there.tileSet, there.shape);
                if (theirs == nullptr)
                    continue;
                Seam seam{col, row, c, r};
                bool found = false;
                // Edge neighbours share two lattice points and corner neighbours share one. Only
                // the first shared point whose terrains differ and are joined is recorded.
                if (mine->hasCorners() && theirs->hasCorners())
                    for (int k = 0; k < TerrainRules::cornerCount && !found; ++k)
                        for (int j = 0; j < TerrainRules::cornerCount && !found; ++j)
                            if (TerrainLattice::corner(p, k) == TerrainLattice::corner(q, j) &&
                                joined.count({mine->corners[k], theirs->corners[j]}) != 0) {
                                seam.mine = mine->corners[k];
                                seam.theirs = theirs->corners[j];
                                found = true;
                            }
                // Only the two edge steps pass the acrossEdge test, so the diagonal steps {1,1}
                // and {1,-1} never give an edge seam. The edge check also runs only when no corner
                // seam was found, so each pair yields at most one Seam.
                for (int e = 0; e < TerrainRules::edgeCount && !found; ++e)
                    if (TerrainLattice::acrossEdge(p, e) == q &&
                        pathAtEdge(*mine, e) !=
                            pathAtEdge(*theirs, TerrainLattice::oppositeEdge(e))) {
                        seam.atEdge = true;
                        seam.mine = pathAtEdge(*mine, e);
                        seam.theirs = pathAtEdge(*theirs, TerrainLattice::oppositeEdge(e));
                        found = true;
                    }
                if (found)
                    seams.push_back(seam);
            }
        }
    return seams;
}

std::string TerrainSeams::describe(const TerrainRules& rules, const Seam& seam) {
    const auto name = [&](int index) -> std::string {
        // atEdge chooses which list mine and theirs index: paths for an edge seam, terrains for a
        // corner seam.
        const auto& kinds = seam.atEdge ? rules.paths() : rules.terrains();
        if (index == TerrainRules::none)
            return "no path";
        return kinds[static_cast<std::size_t>(index)].name;
    };
    if (seam.atEdge)
        return "a path edge meets another: " + name(seam.mine) + " against " + name(seam.theirs);
    return "a shared corner has two terrains: " + name(seam.mine) + " against " + name(seam.theirs);
}
