#pragma once

#include <cstdint>
#include <vector>

// One row of a run-form shape: the opaque span from its first to its last opaque pixel.
struct MGL_Span {
    std::int32_t start = -1; // -1 for a row without opaque pixels
    std::int32_t length = 0;
    std::int32_t hasTransparent = 0; // some pixel inside the span is transparent
};

// The run form of a shape: per-row spans and their 16-bit display pixels, rows concatenated.
struct MGL_RunData {
    int innerTransparency = 0;
    std::vector<MGL_Span> spans;
    std::vector<std::uint16_t> pixels;
    // Index of each row's first pixel in `pixels` (derived, not stored in files).
    std::vector<std::uint32_t> rowOffsets;
    int rowsToDraw = 0;

    void computeRowOffsets() {
        rowOffsets.resize(spans.size());
        std::uint32_t offset = 0;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            rowOffsets[i] = offset;
            offset += static_cast<std::uint32_t>(spans[i].length);
        }
    }
};
