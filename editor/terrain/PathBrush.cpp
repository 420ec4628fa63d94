/*
 * Lays a path across lattice points: draw walks from start to end one edge at a time, join checks
 * that both tiles can take the path and that pieces with the added exit exist, and giveExits puts
 * the chosen piece down. Exits are bit masks, one bit per edge.
 */
#include "editor/terrain/PathBrush.h"

#include <cstdlib>

bool PathBrush::canCarry(Point tile, int path) const {
    int col = 0, row = 0;
    TerrainLattice::toTile(tile, col, row);
    if (!grid.inside(col, row))
        return false;
    const TerrainRules::Tile* rule = choices.ruleOf(grid.tileAt(col, row));
    // Refused: a tile outside the rules, one without corner terrains, or one already carrying a
    // different path.
    if (rule == nullptr || !rule->hasCorners() || (rule->hasPath() && rule->path != path))
        return false;
    return choices.carriesPath(path, rule->corners);
}

bool PathBrush::giveExits(Point tile, int path, int exits, Result& result) {
    int col = 0, row = 0;
    TerrainLattice::toTile(tile, col, row);
    const TerrainTile present = grid.tileAt(col, row);
    const TerrainRules::Tile* rule = choices.ruleOf(present);
    TerrainTile chosen;
    if (!choices.pickPiece(path, exits, rule->corners, present, random, chosen))
        return false;
    if (chosen != present) {
        grid.setTile(col, row, chosen);
        ++result.changedTiles;
    }
    return true;
}

bool PathBrush::join(Point a, int edge, int path, Result& result) {
    const Point b = TerrainLattice::acrossEdge(a, edge);
    if (!canCarry(a, path) || !canCarry(b, path)) {
        result.blocked = true;
        return false;
    }
    int ac = 0, ar = 0, bc = 0, br = 0;
    TerrainLattice::toTile(a, ac, ar);
    TerrainLattice::toTile(b, bc, br);
    // Each tile keeps the exits it already has for this path and gains the shared edge; for edge
    // 1, a gets bit 2 and b the bit of the opposite edge.
    const int aExits = choices.exitsOf(grid.tileAt(ac, ar), path) | 1 << edge;
    const int bExits =
        choices.exitsOf(grid.tileAt(bc, br), path) | 1 << TerrainLattice::oppositeEdge(edge);
    // Both pieces must exist before either is placed, or the path would end in mid-air.
    const TerrainRules::Tile* aRule = choices.ruleOf(grid.tileAt(ac, ar));
    const TerrainRules::Tile* bRule = choices.ruleOf(grid.tileAt(bc, br));
    if (!choices.hasPiece(path, aExits, aRule->corners) ||
        !choices.hasPiece(path, bExits, bRule->corners)) {
        result.blocked = true;
        return false;
    }
    // Short-circuits: when a cannot be given its piece, b is left untouched.
    return giveExits(a, path, aExits, result) && giveExits(b, path, bExits, result);
}

PathBrush::Result PathBrush::draw(int fromCol, int fromRow, int toCol, int toRow, int path) {
    Result result;
    Point at = TerrainLattice::ofTile(fromCol, fromRow);
    const Point end = TerrainLattice::ofTile(toCol, toRow);
    // Steps along u and v in turn, so a diagonal drag makes a staircase of bends rather
    // than one long L.
    while (at != end) {
        // The larger remaining difference picks the axis, ties going to u: with du 2 and dv 1 the
        // step takes edge 1. A failed join does not stop the walk.
        const int du = end.u - at.u, dv = end.v - at.v;
        int edge = 0;
        if (std::abs(du) >= std::abs(dv))
            edge = du > 0 ? 1 : 3;
        else
            edge = dv > 0 ? 0 : 2;
        join(at, edge, path, result);
        at = TerrainLattice::acrossEdge(at, edge);
    }
    return result;
}
