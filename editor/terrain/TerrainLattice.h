#pragma once

#include "engine/world/IsoGeometry.h"

// The staggered tile grid seen as a square lattice: u grows towards the south-east edge of a
// tile, v towards its north-east edge. A tile (u, v) has its corners on the lattice points
// (u, v) west, (u, v+1) north, (u+1, v+1) east and (u+1, v) south, which its neighbours
// share; its edges lead to the tiles (u, v+1) north-east, (u+1, v) south-east, (u, v-1)
// south-west and (u-1, v) north-west, in IsoGeometry's edge order.
struct TerrainLattice {
    struct Point {
        int u = 0;
        int v = 0;
        bool operator==(const Point& o) const { return u == o.u && v == o.v; }
        bool operator!=(const Point& o) const { return !(*this == o); }
        bool operator<(const Point& o) const { return u != o.u ? u < o.u : v < o.v; }
    };

    static Point ofTile(int col, int row) {
        const int parity = IsoGeometry::rowParity(row);
        return {col + (parity + row) / 2, col + (parity - row) / 2};
    }
    static void toTile(Point p, int& col, int& row) {
        row = p.u - p.v;
        col = IsoGeometry::floorHalf(p.u + p.v - IsoGeometry::rowParity(row));
    }
    // Corner k (north, east, south, west) of a tile.
    static Point corner(Point tile, int k) {
        static constexpr int du[4] = {0, 1, 1, 0};
        static constexpr int dv[4] = {1, 1, 0, 0};
        return {tile.u + du[k], tile.v + dv[k]};
    }
    // The tile across edge e (north-east, south-east, south-west, north-west).
    static Point acrossEdge(Point tile, int e) {
        static constexpr int du[4] = {0, 1, 0, -1};
        static constexpr int dv[4] = {1, 0, -1, 0};
        return {tile.u + du[e], tile.v + dv[e]};
    }
    static int oppositeEdge(int e) { return (e + 2) % 4; }
    // The four tiles meeting at a lattice point, each with the corner it has there.
    static Point tileAtCorner(Point vertex, int k) {
        const Point zero = corner({0, 0}, k);
        return {vertex.u - zero.u, vertex.v - zero.v};
    }
};
