#pragma once

#include "engine/kit/KitPixelFormat.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// One palette entry, in the kit's byte order.
struct KitPaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;

    bool operator==(const KitPaletteEntry& other) const = default;
};

// 256 entries: 1024 bytes.
using KitPalette = std::array<KitPaletteEntry, 256>;

// A picture loaded from a PCX or Windows bitmap file. Pictures of 8 bits or fewer are kept as
// one palette index per byte (bitsPerPixel 8 after expansion of 1- and 4-bit files) with their
// palette; deeper pictures keep their packed pixels and carry the pixel format that reads them.
struct KitBitmap {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int bytesPerLine = 0;
    std::vector<uint8_t> pixels; // height rows of bytesPerLine bytes, top row first
    std::optional<KitPalette> palette;
    std::optional<KitPixelFormat> pixelFormat;

    const uint8_t* row(int y) const {
        return pixels.data() + static_cast<size_t>(y) * bytesPerLine;
    }
    uint8_t* row(int y) { return pixels.data() + static_cast<size_t>(y) * bytesPerLine; }
};
