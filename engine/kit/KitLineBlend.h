#pragma once

#include "engine/kit/KitRect.h"

#include <cstdint>
#include <vector>

class KitSurface;

// Draws lines see-through: each pixel of the surface's clip rectangle is mixed with the colour
// at most once between begin() and the end of the blend, however many lines cross it, so the
// shared edges of a grid look no darker than the rest.
class KitLineBlend {
public:
    static constexpr int kOpaquePercent = 100;

    // `opacityPercent` of the colour over (100 - it) of what lies under it.
    KitLineBlend(const KitSurface& surface, int opacityPercent);

    // Viewport coordinates, both ends included, clipped as KitSurface::drawLine.
    void drawLine(KitSurface& surface, int x1, int y1, int x2, int y2, std::uint16_t colour);

    // One 5:6:5 pixel mixed with `colour`, `alpha` of 256 parts being the colour.
    static std::uint16_t mix(std::uint16_t under, std::uint16_t colour, int alpha);

private:
    bool claim(int x, int y);

    KitRect area;  // surface coordinates of the clip when the blend began
    int alpha = 0; // of 256
    std::vector<std::uint64_t> blended;
};
