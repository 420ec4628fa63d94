#pragma once

#include <cstdint>

// One row of a 5:6:5 picture shown at 50 % or 25 %: each output pixel is the mean of a 2 x 2
// or 4 x 4 block of source pixels, every field rounded half up, the blocks side by side from
// the first pixel of the given source rows on. Computed on several pixels at once, with the
// processor's widest vectors the build allows to choose at run time.
class KitBlockMean {
public:
    // `width` output pixels from source rows `upper` and `lower` (2 * width pixels each).
    static void halveRow(const std::uint16_t* upper, const std::uint16_t* lower, int width,
                         std::uint16_t* out);
    // `width` output pixels from four source rows (4 * width pixels each).
    static void quarterRow(const std::uint16_t* const (&rows)[4], int width, std::uint16_t* out);
};
