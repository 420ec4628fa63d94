#pragma once

#include "editor/CellTiles.h"

#include <cstdint>
#include <vector>

class MapEditor;
class NYM_BaseShape;

// The tiles of every layer, their bookkeeping and the walk codes of a whole map: what an
// action that rewrites much of the map (a fill) must put back exactly when it is undone.
class MapSnapshot {
public:
    explicit MapSnapshot(const MapEditor& editor);

    // Puts this state on the editor's map and keeps the map's present state in its place,
    // so that the next exchange goes back. Nothing happens on a map of another size.
    void exchangeWith(MapEditor& editor);

private:
    void applyTo(MapEditor& editor) const;

    int width = 0;
    int height = 0;
    std::vector<NYM_BaseShape*> ground;
    std::vector<NYM_BaseShape*> upper;
    std::vector<NYM_BaseShape*> objects;
    std::vector<std::uint8_t> walkCodes;
    std::vector<CellTiles> cellTiles;
};
