#pragma once

#include "engine/kit/KitPixelFormat.h"

#include <cstdint>

class KitSurface;

// The one place where shapes reach the graphics system: the surface drawing goes to, the
// display pixel format, the file pixel conversion and update requests. Without a graphics
// system that has a current surface, the kit's current surface is used (tools and tests
// draw into plain kit surfaces this way).
class ShapeDisplay {
public:
    static KitSurface* currentSurface();
    // The current graphics system's pixel format, else the kit's 5:6:5.
    static KitPixelFormat pixelFormat();
    static void toFilePixels(std::uint16_t* pixels, int count);
    static void fromFilePixels(std::uint16_t* pixels, int count);
    static void requestUpdate();
    // Makes graphics system 0 current.
    static void selectMainSystem();
};
