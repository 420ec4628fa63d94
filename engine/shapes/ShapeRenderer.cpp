#include "engine/shapes/ShapeRenderer.h"

#include "engine/kit/KitSurface.h"

#include <algorithm>
#include <cstring>

namespace {

// The part of the box (x, y, width, height), in surface coordinates, that the clip allows.
KitRect visiblePart(const KitSurface& surface, int x, int y, int width, int height) {
    return KitRect::ofSize(x, y, width, height).intersected(surface.surfaceClip());
}

} // namespace

void ShapeRenderer::drawRuns(const MGL_RunData& runs, int width, int x, int y, KitSurface& surface,
                             bool skipTransparent, std::uint16_t key) {
    const int left = x + surface.originX();
    const int top = y + surface.originY();
    const int rows = std::min<int>(runs.rowsToDraw, static_cast<int>(runs.spans.size()));
    const KitRect visible = visiblePart(surface, left, top, width, rows);
    if (visible.isEmpty()) {
        return;
    }
    // Non-const pixel access checks for a shared image on every call; once per shape is enough.
    std::uint16_t* const base = surface.pixels();
    const std::ptrdiff_t stride = surface.pixelsPerLine();
    const MGL_Span* const spans = runs.spans.data();
    const std::uint16_t* const pixels = runs.pixels.data();
    for (int sy = visible.top; sy < visible.bottom; ++sy) {
        const int row = sy - top;
        const MGL_Span& span = spans[row];
        if (span.start < 0 || span.length <= 0) {
            continue;
        }
        const int spanLeft = left + span.start;
        const int from = std::max(spanLeft, visible.left);
        const int to = std::min(spanLeft + span.length, visible.right);
        if (from >= to) {
            continue;
        }
        const std::uint16_t* source = pixels + runs.rowOffsets[row] + (from - spanLeft);
        std::uint16_t* destination = base + sy * stride + from;
        const int count = to - from;
        if (skipTransparent && span.hasTransparent != 0) {
            // Written as a select rather than a branch so the compiler can vectorise it.
            for (int i = 0; i < count; ++i) {
                destination[i] = source[i] == key ? destination[i] : source[i];
            }
        } else {
            std::memcpy(destination, source, static_cast<std::size_t>(count) * 2);
        }
    }
}

void ShapeRenderer::drawBitmap(const MGL_BitmapHeader& bitmap, const ColourTable& colours, int x,
                               int y, KitSurface& surface, bool skipTransparent,
                               std::uint16_t key) {
    if (!bitmap.hasPixels()) {
        return;
    }
    const int left = x + surface.originX();
    const int top = y + surface.originY();
    const KitRect visible = visiblePart(surface, left, top, bitmap.width, bitmap.height);
    if (visible.isEmpty()) {
        return;
    }
    std::uint16_t* const base = surface.pixels();
    const std::ptrdiff_t stride = surface.pixelsPerLine();
    for (int sy = visible.top; sy < visible.bottom; ++sy) {
        const std::uint8_t* source = bitmap.row(sy - top) + (visible.left - left);
        std::uint16_t* destination = base + sy * stride + visible.left;
        for (int i = 0, count = visible.width(); i < count; ++i) {
            const std::uint16_t colour = colours[source[i]];
            if (!skipTransparent || colour != key) {
                destination[i] = colour;
            }
        }
    }
}

void ShapeRenderer::drawStretched(int width, int height, const Sampler& sample, int left, int top,
                                  int right, int bottom, KitSurface& surface) {
    const int targetWidth = right - left + 1;
    const int targetHeight = bottom - top + 1;
    if (width <= 0 || height <= 0 || targetWidth <= 0 || targetHeight <= 0) {
        return;
    }
    const int originX = left + surface.originX();
    const int originY = top + surface.originY();
    const KitRect visible = visiblePart(surface, originX, originY, targetWidth, targetHeight);
    for (int sy = visible.top; sy < visible.bottom; ++sy) {
        const int shapeY =
            static_cast<int>(static_cast<long long>(sy - originY) * height / targetHeight);
        std::uint16_t* destination = surface.row(sy);
        for (int sx = visible.left; sx < visible.right; ++sx) {
            const int shapeX =
                static_cast<int>(static_cast<long long>(sx - originX) * width / targetWidth);
            std::uint16_t colour = 0;
            if (sample(shapeX, shapeY, colour)) {
                destination[sx] = colour;
            }
        }
    }
}
