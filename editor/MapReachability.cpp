/*
 * Marks every cell of the walk grid as blocked, reached from a start, or unreached, and groups the
 * unreached cells into regions. The constructor floods from each start first, and only then from
 * every cell still unvisited, so each flood after the starts is exactly one region.
 */
#include "editor/MapReachability.h"

#include "editor/MapEditor.h"
#include "engine/world/NYM_IsoMap.h"

namespace {

constexpr int kNeighbourCount = 8;

} // namespace

std::vector<std::uint8_t> MapReachability::walkGridOf(NYM_IsoMap& map) {
    const int cols = map.getCellCols();
    const int rows = map.getCellRows();
    // Indexed as col + row × cols, the same layout indexOf uses.
    std::vector<std::uint8_t> grid(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            grid[static_cast<std::size_t>(col + row * cols)] =
                map.walkCode(col, row) == MapEditor::blockedWalkCode ? blocked : passable;
    return grid;
}

MapReachability::MapReachability(NYM_IsoMap& map, const std::vector<std::pair<int, int>>& starts)
    : width(map.getCellCols()), height(map.getCellRows()) {
    const std::vector<std::uint8_t> grid = walkGridOf(map);
    marks.resize(grid.size());
    for (std::size_t k = 0; k < grid.size(); ++k)
        marks[k] = grid[k] == passable ? kUnvisited : kBlocked;
    for (const auto& [col, row] : starts) {
        if (col < 0 || row < 0 || col >= width || row >= height)
            continue;
        // A start on a blocked cell, or on a cell an earlier start already reached, adds nothing.
        if (marks[static_cast<std::size_t>(indexOf(col, row))] == kUnvisited)
            flood(map, indexOf(col, row), kReached);
    }
    for (int k = 0; k < width * height; ++k) {
        if (marks[static_cast<std::size_t>(k)] != kUnvisited)
            continue;
        Region region;
        region.col = k % width;
        region.row = k / width;
        region.size = flood(map, k, kUnreached);
        regions.push_back(region);
    }
}

int MapReachability::flood(NYM_IsoMap& map, int start, Mark mark) {
    // Iterative with a stack. Cells are marked when pushed, so each is counted once when popped,
    // and the count is the region's size.
    std::vector<int> pending{start};
    marks[static_cast<std::size_t>(start)] = mark;
    int count = 0;
    int cols[kNeighbourCount];
    int rows[kNeighbourCount];
    while (!pending.empty()) {
        const int k = pending.back();
        pending.pop_back();
        ++count;
        map.neighbours8(k % width, k / width, cols, rows, 1);
        for (int n = 0; n < kNeighbourCount; ++n) {
            // A negative column fills the slots of neighbours that do not exist.
            if (cols[n] < 0)
                continue;
            const int next = indexOf(cols[n], rows[n]);
            if (marks[static_cast<std::size_t>(next)] != kUnvisited)
                continue;
            marks[static_cast<std::size_t>(next)] = mark;
            pending.push_back(next);
        }
    }
    return count;
}

bool MapReachability::isUnreachable(int col, int row) const {
    // Outside the map gives false.
    if (col < 0 || row < 0 || col >= width || row >= height)
        return false;
    return marks[static_cast<std::size_t>(indexOf(col, row))] == kUnreached;
}
