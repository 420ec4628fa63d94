/*
 * Converts between 8-bit red, green and blue values and packed pixels laid out by a
 * KitPixelFormat. Packing drops each component's low adjust bits, masks it and shifts it to its
 * position, and unpacking reverses those steps. The dropped bits are lost: in rgb565, red 205
 * packs as 25 and unpacks as 200.
 */
#include "engine/kit/KitPixelFormat.h"

namespace {

constexpr uint32_t kByteMask = 0xFF;

uint32_t placeComponent(int value, uint32_t mask, uint32_t position, uint32_t adjust) {
    // Only the low byte of value is used, so an out-of-range 300 acts as 44.
    const uint32_t component = static_cast<uint32_t>(value) & kByteMask;
    return ((component >> adjust) & mask) << position;
}

int extractComponent(uint32_t pixel, uint32_t mask, uint32_t position, uint32_t adjust) {
    return static_cast<int>((((pixel >> position) & mask) << adjust) & kByteMask);
}

} // namespace

KitPixelFormat KitPixelFormat::rgb565() {
    KitPixelFormat format;
    format.redMask = 0x1F;
    format.greenMask = 0x3F;
    format.blueMask = 0x1F;
    format.redPos = 11;
    format.redAdjust = 3;
    format.greenPos = 5;
    format.greenAdjust = 2;
    format.bluePos = 0;
    format.blueAdjust = 3;
    return format;
}

uint32_t KitPixelFormat::pack(int red, int green, int blue) const {
    return placeComponent(red, redMask, redPos, redAdjust) |
           placeComponent(green, greenMask, greenPos, greenAdjust) |
           placeComponent(blue, blueMask, bluePos, blueAdjust);
}

void KitPixelFormat::unpack(uint32_t pixel, int& red, int& green, int& blue) const {
    red = extractComponent(pixel, redMask, redPos, redAdjust);
    green = extractComponent(pixel, greenMask, greenPos, greenAdjust);
    blue = extractComponent(pixel, blueMask, bluePos, blueAdjust);
}
