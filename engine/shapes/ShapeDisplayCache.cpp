/*
 * Converts a bitmap's 8-bit pixels once, through the colour table, into 16-bit display pixels. It
 * keeps two row descriptions for ShapeRenderer::drawSpans: one with every row whole, and one with
 * each row trimmed to its first and last pixel not of the transparent colour. isFor decides
 * whether the stored copy still matches the bitmap, rebuild redoes the conversion and the spans,
 * and draw picks one of the two span sets.
 */
#include "engine/shapes/ShapeDisplayCache.h"

bool ShapeDisplayCache::isFor(const MGL_BitmapHeader& bitmap, const KitPixelFormat& displayFormat,
                              std::uint16_t transparent) const {
    // source is compared as a shared pointer, so only the very same pixel buffer matches. Palettes
    // come from PalettePool, so equal pointers mean equal contents.
    return source != nullptr && source == bitmap.pixels && palette == bitmap.palette &&
           width == bitmap.width && height == bitmap.height &&
           bytesPerLine == bitmap.bytesPerLine && key == transparent && format == displayFormat;
}

void ShapeDisplayCache::rebuild(const MGL_BitmapHeader& bitmap,
                                const ShapeRenderer::ColourTable& colours,
                                const KitPixelFormat& displayFormat, std::uint16_t transparent) {
    source = bitmap.pixels;
    palette = bitmap.palette;
    format = displayFormat;
    key = transparent;
    width = bitmap.width;
    height = bitmap.height;
    bytesPerLine = bitmap.bytesPerLine;
    // Holds one 16-bit pixel per column. Bytes past width in each source row are not copied.
    pixels.resize(static_cast<std::size_t>(width) * height);
    std::uint16_t* out = pixels.data();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = bitmap.row(y);
        for (int x = 0; x < width; ++x)
            *out++ = colours[row[x]];
    }
    findSpans();
}

void ShapeDisplayCache::findSpans() {
    const auto rows = static_cast<std::size_t>(height);
    // The whole-row spans are the same for every row, so only their offsets need filling in the
    // loop below.
    wholeRows.assign(rows, MGL_Span{0, width, 0});
    wholeOffsets.resize(rows);
    keyedSpans.assign(rows, MGL_Span());
    keyedOffsets.assign(rows, 0);
    for (int y = 0; y < height; ++y) {
        const auto offset = static_cast<std::uint32_t>(y) * static_cast<std::uint32_t>(width);
        const std::uint16_t* row = pixels.data() + offset;
        wholeOffsets[y] = offset;
        int first = 0;
        while (first < width && row[first] == key)
            ++first;
        // A row that is entirely the transparent colour keeps a default span and offset 0.
        if (first == width)
            continue;
        int last = width - 1;
        // This loop cannot run below first, because row[first] is not the transparent colour.
        while (row[last] == key)
            --last;
        MGL_Span& span = keyedSpans[y];
        span.start = first;
        span.length = last - first + 1;
        // Only pixels strictly between first and last are checked, and the first one equal to the
        // key sets the flag and ends the loop. Example: width 5 and the row K a K b K give start
        // 1, length 3, flag 1 and offset y*5 + 1.
        for (int x = first + 1; x < last && span.hasTransparent == 0; ++x)
            span.hasTransparent = row[x] == key ? 1 : 0;
        keyedOffsets[y] = offset + static_cast<std::uint32_t>(first);
    }
}

void ShapeDisplayCache::draw(int x, int y, KitSurface& surface, bool skipTransparent) const {
    const ShapeRenderer::SpanRows rows =
        skipTransparent
            ? ShapeRenderer::SpanRows{keyedSpans.data(), keyedOffsets.data(), pixels.data(), height}
            : ShapeRenderer::SpanRows{wholeRows.data(), wholeOffsets.data(), pixels.data(), height};
    ShapeRenderer::drawSpans(rows, width, x, y, surface, skipTransparent, key);
}
