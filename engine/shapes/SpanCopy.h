#pragma once

#include "engine/shapes/MGL_RunData.h"

#include <cstddef>
#include <cstdint>

// The inner loops of run drawing: one shape's rows copied into a 16-bit surface. Rows are
// short (a tile is 96 pixels wide) and there are hundreds of thousands per frame, so the
// copies are inlined rather than library calls, and built for wider vector units where the
// processor has them.
class SpanCopy {
public:
    struct Rows {
        const MGL_Span* spans = nullptr;
        const std::uint32_t* rowOffsets = nullptr;
        const std::uint16_t* pixels = nullptr;
        int firstRow = 0; // shape rows [firstRow, endRow) are drawn
        int endRow = 0;
        int clipLeft = 0; // shape columns [clipLeft, clipRight) are visible
        int clipRight = 0;
        std::uint16_t* target = nullptr; // where shape pixel (clipLeft, firstRow) goes
        std::ptrdiff_t stride = 0;       // pixels per surface line
    };

    // Copies every visible span; with `skipTransparent`, pixels equal to `key` in rows
    // flagged as holding transparent pixels leave the surface as it was.
    static void drawRows(const Rows& rows, bool skipTransparent, std::uint16_t key);
};
