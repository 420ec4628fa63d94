#pragma once

#include <array>

// The impassability a map shape declares: a centre code and twelve edge codes (sides A, B,
// C, D of three codes each). 6 blocks the cell the code refers to.
struct MapCodes {
    static constexpr int blocked = 6;

    // The nine cells of a tile: its anchor and the eight neighbours.
    enum Cell { Centre, N, NE, E, SE, S, SW, W, NW };

    int centre = 0;
    std::array<int, 12> edges{};

    // Marks every code that refers to `cell` as blocked.
    void block(Cell cell);
    void blockAll();
    bool isBlocked(Cell cell) const;
};
