/*
 * Spreads painted corner terrain to tiles in two phases. paint seeds the wanted map with the
 * painted vertices, locks them and queues every tile around them; the queue loop widens wanted
 * corners wherever no tile fits, and records each queued tile in touched. settle then picks a tile
 * for each touched tile from its wanted corners, and dropDanglingExits trims path exits that no
 * longer lead anywhere. The members wanted, locked, queue and touched are reset at the start of
 * every paint.
 */
#include "editor/terrain/TerrainBrush.h"

using Point = TerrainLattice::Point;

std::vector<Point> TerrainBrush::cornersOfTile(int col, int row) {
    const Point tile = TerrainLattice::ofTile(col, row);
    std::vector<Point> corners;
    for (int k = 0; k < TerrainRules::cornerCount; ++k)
        corners.push_back(TerrainLattice::corner(tile, k));
    return corners;
}

bool TerrainBrush::insideTile(Point tile) const {
    int col = 0, row = 0;
    TerrainLattice::toTile(tile, col, row);
    return grid.inside(col, row);
}

TerrainTile TerrainBrush::tileOf(Point tile) const {
    int col = 0, row = 0;
    TerrainLattice::toTile(tile, col, row);
    return grid.tileAt(col, row);
}

void TerrainBrush::queueAround(Point vertex) {
    for (int k = 0; k < TerrainRules::cornerCount; ++k) {
        // Every tile that has this vertex as one of its corners, skipping those off the grid; a
        // tile may be queued more than once.
        const Point tile = TerrainLattice::tileAtCorner(vertex, k);
        if (!insideTile(tile))
            continue;
        queue.push_back(tile);
        touched.insert(tile);
    }
}

bool TerrainBrush::wantedCorners(Point tile, Corners& corners, int terrain) const {
    Corners own{};
    const bool ruled = choices.cornersOf(tileOf(tile), own);
    bool underBrush = false;
    for (int k = 0; k < TerrainRules::cornerCount; ++k) {
        const Point vertex = TerrainLattice::corner(tile, k);
        const auto at = wanted.find(vertex);
        // A wanted value beats the tile's own corner; an unknown tile gets none where nothing is
        // wanted.
        corners[k] = at != wanted.end() ? at->second : ruled ? own[k] : TerrainRules::none;
        underBrush = underBrush || locked.count(vertex) != 0;
    }
    if (ruled)
        return true;
    // A tile the rules do not know (a hole, a floor) is repainted only under the brush.
    if (!underBrush)
        return false;
    // The unknown tile's unset corners take the painted terrain.
    for (int& c : corners)
        if (c == TerrainRules::none)
            c = terrain;
    return true;
}

// A tile the rules did not know takes the painted terrain at its other corners; its
// neighbours must meet it there.
void TerrainBrush::claimCorners(Point tile, const Corners& corners) {
    Corners own{};
    if (choices.cornersOf(tileOf(tile), own))
        return;
    for (int k = 0; k < TerrainRules::cornerCount; ++k) {
        const Point vertex = TerrainLattice::corner(tile, k);
        // emplace keeps a corner already wanted, so only new vertices spread the search outwards.
        if (wanted.emplace(vertex, corners[k]).second)
            queueAround(vertex);
    }
}

bool TerrainBrush::fits(Point tile, const Corners& corners) const {
    if (choices.hasPlain(corners))
        return true;
    const TerrainRules::Tile* rule = choices.ruleOf(tileOf(tile));
    // A path piece may also keep its path and exits over the new corners.
    return rule != nullptr && rule->hasPath() && choices.hasPiece(rule->path, rule->exits, corners);
}

TerrainBrush::Result TerrainBrush::paint(const std::vector<Point>& vertices, int terrain) {
    Result result;
    wanted.clear();
    locked.clear();
    queue.clear();
    touched.clear();
    for (const Point& v : vertices) {
        wanted[v] = terrain;
        locked.insert(v);
        queueAround(v);
    }
    int widenedTiles = 0;
    while (!queue.empty()) {
        const Point tile = queue.back();
        queue.pop_back();
        Corners corners{};
        if (!wantedCorners(tile, corners, terrain))
            continue;
        claimCorners(tile, corners);
        if (fits(tile, corners))
            continue;
        // Counted each time a misfitting tile is popped, so a re-queued tile counts again; past
        // the limit the tile is skipped and the result is marked incomplete.
        if (++widenedTiles > maxWidenedTiles) {
            result.incomplete = true;
            continue;
        }
        // The combination does not exist: the tile's free corners take the painted terrain,
        // and the tiles around them are looked at again.
        bool grew = false;
        for (int k = 0; k < TerrainRules::cornerCount; ++k) {
            const Point vertex = TerrainLattice::corner(tile, k);
            // Locked vertices keep the painted value; corners already holding the terrain need no
            // change.
            if (corners[k] == terrain || locked.count(vertex) != 0)
                continue;
            wanted[vertex] = terrain;
            queueAround(vertex);
            grew = true;
        }
        result.widened = result.widened || grew;
        // A tile that misfits with no corner left to change cannot be fixed by widening.
        result.incomplete = result.incomplete || !grew;
    }
    std::vector<Point> changed;
    // Settling waits until all widening is done, so each tile sees its final wanted corners;
    // touched is ordered by Point, not by visit.
    for (const Point& tile : touched)
        if (!settle(tile, terrain, changed))
            result.incomplete = true;
    result.changedTiles =
        static_cast<int>(changed.size()) + dropDanglingExits(choices, grid, random, changed);
    return result;
}

bool TerrainBrush::settle(Point tile, int terrain, std::vector<Point>& changed) {
    Corners corners{}, own{};
    if (!wantedCorners(tile, corners, terrain))
        return true;
    const TerrainTile present = tileOf(tile);
    // A tile whose own corners already match is left as it is.
    if (choices.cornersOf(present, own) && own == corners)
        return true;
    const TerrainRules::Tile* rule = choices.ruleOf(present);
    TerrainTile chosen;
    // A path piece first tries a piece of the same path and exits, then falls back to a plain
    // tile.
    const bool piece = rule != nullptr && rule->hasPath() &&
                       choices.pickPiece(rule->path, rule->exits, corners, present, random, chosen);
    if (!piece && !choices.pickPlain(corners, present, random, chosen))
        return false;
    if (chosen != present) {
        int col = 0, row = 0;
        TerrainLattice::toTile(tile, col, row);
        grid.setTile(col, row, chosen);
        changed.push_back(tile);
    }
    return true;
}

int TerrainBrush::dropDanglingExits(const TerrainChoices& choices, TerrainGrid& grid,
                                    std::mt19937& random, const std::vector<Point>& changed) {
    int fixed = 0;
    for (const Point& tile : changed) {
        int col = 0, row = 0;
        TerrainLattice::toTile(tile, col, row);
        const TerrainTile present = grid.tileAt(col, row);
        // For each neighbour that is a path piece with an exit back toward this tile, while this
        // tile has no exit toward it for that path, that exit bit is cleared.
        for (int e = 0; e < TerrainRules::edgeCount; ++e) {
            const Point other = TerrainLattice::acrossEdge(tile, e);
            int c = 0, r = 0;
            TerrainLattice::toTile(other, c, r);
            if (!grid.inside(c, r))
                continue;
            const TerrainTile neighbour = grid.tileAt(c, r);
            const TerrainRules::Tile* rule = choices.ruleOf(neighbour);
            const int back = 1 << TerrainLattice::oppositeEdge(e);
            if (rule == nullptr || !rule->hasPath() || !(rule->exits & back) ||
                (choices.exitsOf(present, rule->path) & (1 << e)))
                continue;
            const int exits = rule->exits & ~back;
            TerrainTile chosen;
            // With exits 5 and back 4 the piece keeps exit 1; when no exit remains, a plain tile
            // over the same corners is chosen.
            const bool found =
                exits != 0
                    ? choices.pickPiece(rule->path, exits, rule->corners, neighbour, random, chosen)
                    : choices.pickPlain(rule->corners, neighbour, random, chosen);
            if (found && chosen != neighbour) {
                grid.setTile(c, r, chosen);
                ++fixed;
            }
        }
    }
    return fixed;
}
