#include "engine/shapes/SpanCopy.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kChunk = 16; // pixels per 32-byte move

// Fixed-size moves compile to vector loads and stores; the last chunk overlaps the one
// before it instead of falling back to single pixels.
inline void copyPixels(std::uint16_t* to, const std::uint16_t* from, int count) {
    if (count >= kChunk) {
        int i = 0;
        for (; i + kChunk <= count; i += kChunk)
            std::memcpy(to + i, from + i, kChunk * 2);
        if (i < count)
            std::memcpy(to + count - kChunk, from + count - kChunk, kChunk * 2);
        return;
    }
    if (count >= kChunk / 2) {
        std::memcpy(to, from, kChunk);
        std::memcpy(to + count - kChunk / 2, from + count - kChunk / 2, kChunk);
        return;
    }
    for (int i = 0; i < count; ++i)
        to[i] = from[i];
}

// A select rather than a branch, so the loop vectorises.
inline void copyOpaquePixels(std::uint16_t* to, const std::uint16_t* from, int count,
                             std::uint16_t key) {
    for (int i = 0; i < count; ++i)
        to[i] = from[i] == key ? to[i] : from[i];
}

} // namespace

__attribute__((target_clones("avx2", "default"))) void
SpanCopy::drawRows(const Rows& rows, bool skipTransparent, std::uint16_t key) {
    std::uint16_t* line = rows.target;
    for (int row = rows.firstRow; row < rows.endRow; ++row, line += rows.stride) {
        const MGL_Span& span = rows.spans[row];
        if (span.length <= 0)
            continue;
        const int from = std::max(span.start, rows.clipLeft);
        const int to = std::min(span.start + span.length, rows.clipRight);
        if (from >= to)
            continue;
        const std::uint16_t* source = rows.pixels + rows.rowOffsets[row] + (from - span.start);
        std::uint16_t* destination = line + (from - rows.clipLeft);
        if (skipTransparent && span.hasTransparent != 0)
            copyOpaquePixels(destination, source, to - from, key);
        else
            copyPixels(destination, source, to - from);
    }
}
