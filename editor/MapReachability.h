#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class NYM_IsoMap;

// Which walkable cells of a map a character can walk to from the map's links: a flood over
// the walk grid (the bytes the walk-grid utility writes) through each cell's eight
// neighbours. What is left over falls into regions, each one connected piece of walkable
// cells that no link reaches.
class MapReachability {
public:
    static constexpr std::uint8_t blocked = 0;
    static constexpr std::uint8_t passable = 1;

    struct Region {
        int size = 0;
        // The region's first cell in row order.
        int col = 0;
        int row = 0;
    };

    // One byte per cell, row by row: 0 blocked, 1 passable (any walk code but the blocked
    // one can be walked on).
    static std::vector<std::uint8_t> walkGridOf(NYM_IsoMap& map);

    // `starts` are cells; those outside the map or blocked start nothing.
    MapReachability(NYM_IsoMap& map, const std::vector<std::pair<int, int>>& starts);

    bool isUnreachable(int col, int row) const;
    const std::vector<Region>& unreachableRegions() const { return regions; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }

private:
    enum Mark : std::uint8_t { kBlocked, kUnvisited, kReached, kUnreached };

    // Floods from `start`, marking the cells it meets with `mark`; the number of cells.
    int flood(NYM_IsoMap& map, int start, Mark mark);
    int indexOf(int col, int row) const { return col + row * width; }

    int width = 0;
    int height = 0;
    std::vector<Mark> marks;
    std::vector<Region> regions;
};
