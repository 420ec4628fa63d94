#pragma once

#include <cstdint>

class NYM_BaseShape;

// What one tile (ground or upper layer) or one cell (object layer) holds: the shape on the
// map and what the editor recorded as placed there.
struct MapSlot {
    int layer = 0;
    int col = 0;
    int row = 0;
    NYM_BaseShape* shape = nullptr;
    int tileSet = 0;
    int shapeIndex = 0;

    bool holdsSameAs(const MapSlot& other) const {
        return shape == other.shape && tileSet == other.tileSet && shapeIndex == other.shapeIndex;
    }
};

// The walk code of one cell.
struct WalkSlot {
    int col = 0;
    int row = 0;
    std::uint8_t code = 0;
};
