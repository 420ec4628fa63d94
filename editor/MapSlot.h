#pragma once

#include "editor/catalogue/TileCatalogue.h"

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
    // Nothing a save writes: an empty object-layer cell or an impassable marker, which is
    // drawn but never saved.
    bool isUnsaved() const {
        return layer == TileCatalogue::objectLayer &&
               (tileSet == 0 || tileSet == TileCatalogue::impassableMarkerTileSet);
    }
    // Whether going from `before` to this changes what a save writes.
    bool changesSavedContent(const MapSlot& before) const {
        return !holdsSameAs(before) && !(isUnsaved() && before.isUnsaved());
    }
};

// The walk code of one cell.
struct WalkSlot {
    static constexpr std::uint8_t blocked = 0;

    int col = 0;
    int row = 0;
    std::uint8_t code = 0;

    // A save writes only whether a cell is blocked.
    static bool changesSavedContent(std::uint8_t before, std::uint8_t after) {
        return (before == blocked) != (after == blocked);
    }
};
