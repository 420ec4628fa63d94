#pragma once

#include "engine/kit/KitPixelFormat.h"
#include "engine/shapes/MGL_BitmapHeader.h"
#include "engine/shapes/MGL_RunData.h"
#include "engine/shapes/ShapeRenderer.h"

#include <cstdint>
#include <memory>
#include <vector>

class KitSurface;

// A bitmap-form shape's pixels in display form, made on its first draw, so that drawing copies
// rows instead of looking every pixel up in the colour table again. It serves only while the
// pixel buffer, palette, display format and transparent colour it was made from stay the same;
// it holds on to the pixel buffer so that a new buffer can never take the old one's address.
class ShapeDisplayCache {
public:
    bool isFor(const MGL_BitmapHeader& bitmap, const KitPixelFormat& format,
               std::uint16_t key) const;
    void rebuild(const MGL_BitmapHeader& bitmap, const ShapeRenderer::ColourTable& colours,
                 const KitPixelFormat& format, std::uint16_t key);

    // Draws as the colour table would, pixel by pixel: with `skipTransparent`, pixels of the
    // transparent colour leave the surface as it was.
    void draw(int x, int y, KitSurface& surface, bool skipTransparent) const;

private:
    void findSpans();

    std::shared_ptr<const std::vector<std::uint8_t>> source;
    const std::uint8_t* palette = nullptr;
    KitPixelFormat format;
    std::uint16_t key = 0;
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
    std::vector<std::uint16_t> pixels; // every pixel, row after row
    std::vector<MGL_Span> wholeRows;
    std::vector<std::uint32_t> wholeOffsets;
    // Each row from its first to its last pixel not of the transparent colour.
    std::vector<MGL_Span> keyedSpans;
    std::vector<std::uint32_t> keyedOffsets;
};
