#include "tools/datagen/MapCodes.h"

namespace {

// Edge slots naming each cell: A = N, NE, E; B = W, SW, S; C = N, NW, W; D = E, SE, S.
struct Slots {
    int first;
    int second; // -1 when only one slot names the cell
};

Slots slotsOf(MapCodes::Cell cell) {
    switch (cell) {
    case MapCodes::N:
        return {0, 6};
    case MapCodes::NE:
        return {1, -1};
    case MapCodes::E:
        return {2, 9};
    case MapCodes::W:
        return {3, 8};
    case MapCodes::SW:
        return {4, -1};
    case MapCodes::S:
        return {5, 11};
    case MapCodes::NW:
        return {7, -1};
    case MapCodes::SE:
        return {10, -1};
    case MapCodes::Centre:
        break;
    }
    return {-1, -1};
}

} // namespace

void MapCodes::block(Cell cell) {
    if (cell == Centre) {
        centre = blocked;
        return;
    }
    const Slots s = slotsOf(cell);
    edges[s.first] = blocked;
    if (s.second >= 0)
        edges[s.second] = blocked;
}

void MapCodes::blockAll() {
    centre = blocked;
    edges.fill(blocked);
}

bool MapCodes::isBlocked(Cell cell) const {
    if (cell == Centre)
        return centre == blocked;
    return edges[slotsOf(cell).first] == blocked;
}
