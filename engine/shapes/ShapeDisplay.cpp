/*
 * Routes shape code to whichever graphics system is current and copes with there being none.
 * Drawing then falls back to the kit's current surface, the pixel format to 5:6:5, and pixel
 * conversion and update requests do nothing.
 */
#include "engine/shapes/ShapeDisplay.h"

#include "engine/gfx/GraphicsSystem.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/kit/DisplayKit.h"

KitSurface* ShapeDisplay::currentSurface() {
    GraphicsSystem* system = GraphicsSystem::current();
    // A system that has no current surface also falls through to the kit surface.
    KitSurface* surface = system != nullptr ? system->getCurrentDC() : nullptr;
    return surface != nullptr ? surface : DisplayKit::current();
}

KitPixelFormat ShapeDisplay::pixelFormat() {
    GraphicsSystem* system = GraphicsSystem::current();
    return system != nullptr ? system->getPixelFormat() : KitPixelFormat::rgb565();
}

void ShapeDisplay::toFilePixels(std::uint16_t* pixels, int count) {
    if (GraphicsSystem* system = GraphicsSystem::current()) {
        // With no graphics system the pixels are left as they are, so file pixels and display
        // pixels are the same then.
        system->toFilePixels(pixels, count);
    }
}

void ShapeDisplay::fromFilePixels(std::uint16_t* pixels, int count) {
    if (GraphicsSystem* system = GraphicsSystem::current()) {
        system->fromFilePixels(pixels, count);
    }
}

void ShapeDisplay::requestUpdate() {
    if (GraphicsSystem* system = GraphicsSystem::current()) {
        system->requestUpdate();
    }
}

void ShapeDisplay::selectMainSystem() {
    selectGraphicsSystem(0);
}
