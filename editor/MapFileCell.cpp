/*
 * Converts a cell record to and from its 20-byte little-endian image. Byte 0 is the used flag, the
 * layers' tile-set numbers follow from byte 1, their shapes are four-byte values from byte 4, and
 * the marker fills bytes 16 to 19.
 */
#include "editor/MapFileCell.h"

namespace {

constexpr int kTileSetOffset = 1;
constexpr int kShapeOffset = 4;
constexpr int kMarkerOffset = 16;

// Writes the lowest byte first, so -1 becomes FF FF FF FF whatever the host byte order.
void putInt(std::uint8_t* bytes, std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::int32_t getInt(const std::uint8_t* bytes) {
    // Rebuilds the value in unsigned bits before the signed cast, so negative values such as
    // kNoShape come back unchanged.
    std::uint32_t bits = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                         std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    return static_cast<std::int32_t>(bits);
}

} // namespace

void MapFileCell::encode(std::uint8_t* bytes) const {
    bytes[0] = used;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        bytes[kTileSetOffset + layer] = tileSet[layer];
        putInt(bytes + kShapeOffset + 4 * layer, shape[layer]);
    }
    putInt(bytes + kMarkerOffset, marker);
}

void MapFileCell::decode(const std::uint8_t* bytes) {
    used = bytes[0];
    for (int layer = 0; layer < kLayerCount; ++layer) {
        tileSet[layer] = bytes[kTileSetOffset + layer];
        shape[layer] = getInt(bytes + kShapeOffset + 4 * layer);
    }
    marker = getInt(bytes + kMarkerOffset);
}
