#include "engine/shapes/SpanCopy.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kChunk = 16; // pixels per 32-byte move

// Fixed-size moves compile to vector loads and stores; the last chunk overlaps the one
// before it instead of falling back to single pixels.
[[gnu::always_inline]] inline void copyPixels(std::uint16_t* to, const std::uint16_t* from,
                                              int count) {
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
[[gnu::always_inline]] inline void copyOpaquePixels(std::uint16_t* to, const std::uint16_t* from,
                                                    int count, std::uint16_t key) {
    for (int i = 0; i < count; ++i)
        to[i] = from[i] == key ? to[i] : from[i];
}

// One body, compiled twice: inlined into an AVX2 function and into a baseline one. The choice
// is made once per process; plain function attributes work alike with GCC and clang, where
// `target_clones` across objects does not link with every clang.
[[gnu::always_inline]] inline void drawRowsBody(const SpanCopy::Rows& rows, bool skipTransparent,
                                                std::uint16_t key) {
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

__attribute__((target("avx2"))) void drawRowsWide(const SpanCopy::Rows& rows, bool skipTransparent,
                                                  std::uint16_t key) {
    drawRowsBody(rows, skipTransparent, key);
}

void drawRowsBaseline(const SpanCopy::Rows& rows, bool skipTransparent, std::uint16_t key) {
    drawRowsBody(rows, skipTransparent, key);
}

using DrawRows = void (*)(const SpanCopy::Rows&, bool, std::uint16_t);

DrawRows chooseDrawRows() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? drawRowsWide : drawRowsBaseline;
}

} // namespace

void SpanCopy::drawRows(const Rows& rows, bool skipTransparent, std::uint16_t key) {
    static const DrawRows chosen = chooseDrawRows();
    chosen(rows, skipTransparent, key);
}
