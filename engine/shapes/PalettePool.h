#pragma once

#include <cstddef>
#include <cstdint>

// The program-wide pool of 1024-byte palettes (256 entries of blue, green, red, reserved).
// Identical palettes are stored once and shared by every shape that uses them; pooled
// palettes live until the program ends.
class PalettePool {
public:
    static constexpr std::size_t kPaletteBytes = 1024;

    // The pooled copy equal to `palette`, adding one when none is equal yet.
    static const std::uint8_t* add(const std::uint8_t* palette);
    // Number of distinct palettes pooled so far.
    static std::size_t size();
};
