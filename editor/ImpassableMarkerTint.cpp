/*
 * Hands out impassable markers recoloured to the current tint, making each copy once and caching
 * it under its marker and tint, so repeated calls return the same shape. A marker that is not a
 * map shape wrapping an MGL_Shape is returned unchanged. The copy is built in two passes over a
 * deep copy of the picture: one finds its lightest colour, the next maps every colour onto the
 * tint scaled by its lightness.
 */
#include "editor/ImpassableMarkerTint.h"

#include "engine/shapes/MGL_Shape.h"
#include "engine/shapes/NYM_MapShape.h"

#include <algorithm>

namespace {

constexpr int kFullChannel = 255;

// Rec. 601 weights, in thousandths.
int lightness(int red, int green, int blue) {
    // Example: white 255, 255, 255 gives 255; pure red 255, 0, 0 gives 76.
    return (299 * red + 587 * green + 114 * blue) / 1000;
}

int channelOf(std::uint32_t rgb, int shift) {
    return static_cast<int>((rgb >> shift) & 0xff);
}

} // namespace

ImpassableMarkerTint::ImpassableMarkerTint() = default;
ImpassableMarkerTint::~ImpassableMarkerTint() = default;

NYM_BaseShape* ImpassableMarkerTint::shown(NYM_BaseShape* marker) {
    if (marker == nullptr || !tint_)
        return marker;
    // operator[] inserts an empty entry on the first lookup; if the copy fails, the entry stays
    // null and the copy is tried again on the next call.
    auto& copy = copies[{marker, *tint_}];
    if (copy == nullptr)
        copy = tintedCopy(marker, *tint_);
    return copy != nullptr ? copy.get() : marker;
}

// The marker's shading is kept: its lightest colour becomes the tint, darker ones darker.
std::unique_ptr<NYM_BaseShape> ImpassableMarkerTint::tintedCopy(NYM_BaseShape* marker,
                                                                std::uint32_t rgb) const {
    auto* mapShape = marker->asMapShape();
    auto* picture = mapShape != nullptr ? dynamic_cast<MGL_Shape*>(mapShape->getInner()) : nullptr;
    if (picture == nullptr)
        return nullptr;
    std::unique_ptr<MGL_Shape> copy = picture->deepCopy();
    // Starting at 1 keeps the division below from dividing by zero on an all-black marker.
    int lightest = 1;
    copy->recolour([&](int& red, int& green, int& blue) {
        lightest = std::max(lightest, lightness(red, green, blue));
    });
    // Each channel becomes the tint's channel times lightness over the lightest, clamped: tint
    // 0xFF8000, lightest 200 and a pixel of lightness 100 give 127, 64, 0.
    copy->recolour([&](int& red, int& green, int& blue) {
        const int light = lightness(red, green, blue);
        red = std::min(kFullChannel, channelOf(rgb, 16) * light / lightest);
        green = std::min(kFullChannel, channelOf(rgb, 8) * light / lightest);
        blue = std::min(kFullChannel, channelOf(rgb, 0) * light / lightest);
    });
    auto tinted = std::make_unique<NYM_MapShape>(copy.release());
    // The copy takes over the marker's codes, so only its colours differ.
    tinted->copyCodes(*mapShape);
    return tinted;
}
