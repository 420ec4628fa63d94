/*
 * Draws shape pixels into a 16-bit kit surface. Each call adds the surface's viewport origin to
 * the position and intersects the shape's box with the surface clip, then draws only that visible
 * part. Run-form shapes go to SpanCopy as row and column limits relative to the shape. Stretched
 * pictures are drawn pixel by pixel through a sampler.
 */
#include "engine/shapes/ShapeRenderer.h"

#include "engine/kit/KitSurface.h"
#include "engine/shapes/SpanCopy.h"

#include <algorithm>

namespace {

// The part of the box (x, y, width, height), in surface coordinates, that the clip allows.
KitRect visiblePart(const KitSurface& surface, int x, int y, int width, int height) {
    return KitRect::ofSize(x, y, width, height).intersected(surface.surfaceClip());
}

} // namespace

bool ShapeRenderer::isVisible(const KitSurface& surface, int x, int y, int width, int height) {
    return !visiblePart(surface, x + surface.originX(), y + surface.originY(), width, height)
                .isEmpty();
}

void ShapeRenderer::drawSpans(const SpanRows& rows, int width, int x, int y, KitSurface& surface,
                              bool skipTransparent, std::uint16_t key) {
    const int left = x + surface.originX();
    const int top = y + surface.originY();
    // A run shape is as tall as its row count, so that count is the box height.
    const KitRect visible = visiblePart(surface, left, top, width, rows.count);
    if (visible.isEmpty()) {
        return;
    }
    SpanCopy::Rows job;
    job.spans = rows.spans;
    job.rowOffsets = rows.rowOffsets;
    job.pixels = rows.pixels;
    // These limits are relative to the shape. For example, a shape at surface column 10 under a
    // clip starting at 15 gets clipLeft 5, so span columns below 5 are cut. The target then points
    // at shape pixel (clipLeft, firstRow).
    job.firstRow = visible.top - top;
    job.endRow = visible.bottom - top;
    job.clipLeft = visible.left - left;
    job.clipRight = visible.right - left;
    job.stride = surface.pixelsPerLine();
    // Non-const pixel access checks for a shared image; once per shape is enough.
    job.target = surface.pixels() + visible.top * job.stride + visible.left;
    SpanCopy::drawRows(job, skipTransparent, key);
}

void ShapeRenderer::drawRuns(const MGL_RunData& runs, int width, int x, int y, KitSurface& surface,
                             bool skipTransparent, std::uint16_t key) {
    const SpanRows rows{runs.spans.data(), runs.rowOffsets.data(), runs.pixels.data(),
                        std::min<int>(runs.rowsToDraw, static_cast<int>(runs.spans.size()))};
    drawSpans(rows, width, x, y, surface, skipTransparent, key);
}

void ShapeRenderer::drawStretched(int width, int height, const Sampler& sample,
                                  const KitRect& target, KitSurface& surface) {
    const int targetWidth = target.width();
    const int targetHeight = target.height();
    // An empty picture or target draws nothing; this also keeps the divisions below from dividing
    // by zero.
    if (width <= 0 || height <= 0 || targetWidth <= 0 || targetHeight <= 0) {
        return;
    }
    const int originX = target.left + surface.originX();
    const int originY = target.top + surface.originY();
    const KitRect visible = visiblePart(surface, originX, originY, targetWidth, targetHeight);
    for (int sy = visible.top; sy < visible.bottom; ++sy) {
        // The source row is taken by nearest neighbour. For example, a 100-row picture on a
        // 200-row target maps target row 7 to 7*100/200 = 3. The 64-bit product keeps large sizes
        // from overflowing.
        const int shapeY =
            static_cast<int>(static_cast<long long>(sy - originY) * height / targetHeight);
        std::uint16_t* destination = surface.row(sy);
        for (int sx = visible.left; sx < visible.right; ++sx) {
            const int shapeX =
                static_cast<int>(static_cast<long long>(sx - originX) * width / targetWidth);
            std::uint16_t colour = 0;
            // When the sampler returns false, the surface pixel is left as it was.
            if (sample(shapeX, shapeY, colour)) {
                destination[sx] = colour;
            }
        }
    }
}
