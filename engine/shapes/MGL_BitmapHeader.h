#pragma once

#include "engine/kit/KitPixelFormat.h"

#include <cstdint>
#include <memory>
#include <vector>

// The engine's own bitmap header of a bitmap-form shape: 8-bit palette indexes, one byte per
// pixel, height rows of bytesPerLine bytes. The pixel buffer and pixel format are shared by
// every sharing copy of a shape (the use count is the shared pixels count); the palette
// belongs to the palette pool.
struct MGL_BitmapHeader {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 8;
    int bytesPerLine = 0;
    std::shared_ptr<std::vector<std::uint8_t>> pixels;
    const std::uint8_t* palette = nullptr;
    std::shared_ptr<const KitPixelFormat> pixelFormat;

    bool hasPixels() const {
        return pixels != nullptr && height > 0 && bytesPerLine > 0 &&
               pixels->size() >= static_cast<std::size_t>(height) * bytesPerLine;
    }
    const std::uint8_t* row(int y) const {
        return pixels->data() + static_cast<std::size_t>(y) * bytesPerLine;
    }
};
