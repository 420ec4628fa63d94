/*
 * Mixes line pixels into a 5:6:5 surface at a fixed opacity. A bitset over the clip rectangle,
 * taken when the blend is built, records which pixels were already mixed. drawLine walks each line
 * with walkLine, and claim sets a pixel's bit the first time, so later lines skip that pixel.
 */
#include "engine/kit/KitLineBlend.h"

#include "engine/kit/KitLine.h"
#include "engine/kit/KitSurface.h"

#include <algorithm>

namespace {

// Alpha runs from 0 to 256, where 256 is all colour; the bitset holds 64 pixels to a word.
constexpr int kAlphaUnit = 256;
constexpr int kBitsPerWord = 64;

int channel(std::uint16_t pixel, int shift, int mask) {
    return (pixel >> shift) & mask;
}

int mixChannel(int under, int over, int alpha) {
    // A weighted mean rounded to nearest: under 0, over 31 and alpha 128 give (0 + 3968 + 128) /
    // 256 = 16.
    return (under * (kAlphaUnit - alpha) + over * alpha + kAlphaUnit / 2) / kAlphaUnit;
}

} // namespace

KitLineBlend::KitLineBlend(const KitSurface& surface, int opacityPercent)
    : area(surface.surfaceClip()),
      alpha(std::clamp(opacityPercent, 0, kOpaquePercent) * kAlphaUnit / kOpaquePercent) {
    const auto pixels = static_cast<std::size_t>(std::max(0, area.width())) *
                        static_cast<std::size_t>(std::max(0, area.height()));
    // One bit per clip pixel, rounded up to whole words: a 100 x 10 clip needs 16 words, and an
    // empty clip needs none.
    blended.assign((pixels + kBitsPerWord - 1) / kBitsPerWord, 0);
}

std::uint16_t KitLineBlend::mix(std::uint16_t under, std::uint16_t colour, int alpha) {
    const int red = mixChannel(channel(under, 11, 0x1f), channel(colour, 11, 0x1f), alpha);
    const int green = mixChannel(channel(under, 5, 0x3f), channel(colour, 5, 0x3f), alpha);
    const int blue = mixChannel(channel(under, 0, 0x1f), channel(colour, 0, 0x1f), alpha);
    return static_cast<std::uint16_t>((red << 11) | (green << 5) | blue);
}

bool KitLineBlend::claim(int x, int y) {
    if (!area.contains(x, y))
        return false;
    // A row-major index within the clip captured at construction.
    const auto index =
        static_cast<std::size_t>(y - area.top) * static_cast<std::size_t>(area.width()) +
        static_cast<std::size_t>(x - area.left);
    std::uint64_t& word = blended[index / kBitsPerWord];
    const std::uint64_t bit = std::uint64_t{1} << (index % kBitsPerWord);
    if ((word & bit) != 0)
        return false;
    word |= bit;
    return true;
}

void KitLineBlend::drawLine(KitSurface& surface, int x1, int y1, int x2, int y2,
                            std::uint16_t colour) {
    const int dx = surface.originX();
    const int dy = surface.originY();
    const KitRect clip = surface.surfaceClip();
    // Viewport coordinates are moved by the surface origin into surface coordinates.
    walkLine(x1 + dx, y1 + dy, x2 + dx, y2 + dy, [&](int x, int y) {
        // The current clip is tested before claim, so a pixel outside it does not use up its one
        // mix.
        if (clip.contains(x, y) && claim(x, y)) {
            std::uint16_t& pixel = surface.row(y)[x];
            pixel = mix(pixel, colour, alpha);
        }
    });
}
