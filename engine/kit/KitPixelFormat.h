#pragma once

#include <cstdint>

// How a packed pixel holds its colour components, in the kit's own word order. A component
// is (pixel >> position) & mask, shifted left by adjust to give an 8-bit value; packing runs
// the other way.
struct KitPixelFormat {
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
    uint32_t rsvdMask = 0;
    uint32_t redPos = 0;
    uint32_t redAdjust = 0;
    uint32_t greenPos = 0;
    uint32_t greenAdjust = 0;
    uint32_t bluePos = 0;
    uint32_t blueAdjust = 0;
    uint32_t rsvdPos = 0;
    uint32_t rsvdAdjust = 0;

    // The 16-bit 5:6:5 layout every kit surface uses (red in bits 15-11, green 10-5, blue 4-0).
    static KitPixelFormat rgb565();

    uint32_t pack(int red, int green, int blue) const;
    void unpack(uint32_t pixel, int& red, int& green, int& blue) const;

    bool operator==(const KitPixelFormat& other) const = default;
};
