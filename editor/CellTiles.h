#pragma once

#include "engine/world/MapLayers.h"

// What the editor put where, per layer: the tile-set number (0 = nothing recorded) and the
// shape index. Entries of the ground and upper layers are kept by tile index, entries of
// the object layer by cell index, in one array of cellCols × cellRows entries.
struct CellTiles {
    static constexpr int kLayerCount = MapLayers::count;
    int tileSet[kLayerCount] = {0, 0, 0};
    int shape[kLayerCount] = {0, 0, 0};
};
