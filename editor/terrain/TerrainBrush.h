#pragma once

#include "editor/terrain/TerrainChoices.h"
#include "editor/terrain/TerrainGrid.h"
#include "editor/terrain/TerrainLattice.h"

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

// Paints a terrain at tile corners and gives every tile touching a changed corner the tile
// whose four corners match its neighbours. Where the rules lack a combination (two opposite
// corners, say), the change widens: the tile's other corners take the painted terrain too,
// and so on outwards, until every touched tile has a tile that fits.
class TerrainBrush {
public:
    using Point = TerrainLattice::Point;
    // How far a change may widen, in tiles, before the brush gives up on it.
    static constexpr int maxWidenedTiles = 256;

    struct Result {
        int changedTiles = 0;
        // The change had to take in more corners than were painted.
        bool widened = false;
        // Some tile found no fitting tile (a terrain without a way to its neighbour).
        bool incomplete = false;
    };

    TerrainBrush(const TerrainChoices& choices, TerrainGrid& grid, std::mt19937& random)
        : choices(choices), grid(grid), random(random) {}

    // Paints `terrain` at the lattice points `vertices`.
    Result paint(const std::vector<Point>& vertices, int terrain);
    // The four corners of a tile: what one press of the terrain tool paints.
    static std::vector<Point> cornersOfTile(int col, int row);

    // A piece of a path that lost the tile one of its edges led to drops that edge.
    // Returns how many tiles it changed.
    static int dropDanglingExits(const TerrainChoices& choices, TerrainGrid& grid,
                                 std::mt19937& random, const std::vector<Point>& changed);

private:
    using Corners = TerrainChoices::Corners;
    bool insideTile(Point tile) const;
    TerrainTile tileOf(Point tile) const;
    // The corners a tile should have: the painted or widened ones, else its own.
    bool wantedCorners(Point tile, Corners& corners, int terrain) const;
    void queueAround(Point vertex);
    void claimCorners(Point tile, const Corners& corners);
    // Whether a tile with these corners exists in its present role (path piece or plain).
    bool fits(Point tile, const Corners& corners) const;
    // Gives a touched tile the tile its wanted corners call for; false when there is none.
    bool settle(Point tile, int terrain, std::vector<Point>& changed);

    const TerrainChoices& choices;
    TerrainGrid& grid;
    std::mt19937& random;
    std::map<Point, int> wanted;
    std::set<Point> locked;
    std::vector<Point> queue;
    std::set<Point> touched;
};
