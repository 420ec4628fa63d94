#pragma once

#include "engine/world/MapLayers.h"

#include <cstdint>

// One 20-byte cell record of a map file: a used byte, the tile-set numbers of the three
// layers, their shape indices and the tile's treasure marker. Record k holds the ground and
// upper entries and the marker of tile k and the object entry of cell k.
struct MapFileCell {
    static constexpr int kSize = 20;
    static constexpr int kLayerCount = MapLayers::count;
    // A tile-set byte of this value and a shape of -1 mean that nothing is stored.
    static constexpr std::uint8_t kNoTileSet = 255;
    static constexpr std::int32_t kNoShape = -1;

    std::uint8_t used = 1;
    std::uint8_t tileSet[kLayerCount] = {kNoTileSet, kNoTileSet, kNoTileSet};
    std::int32_t shape[kLayerCount] = {kNoShape, kNoShape, kNoShape};
    std::int32_t marker = 0;

    // Little-endian image of the record.
    void encode(std::uint8_t* bytes) const;
    void decode(const std::uint8_t* bytes);
};
