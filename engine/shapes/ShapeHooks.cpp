/*
 * Hands the graphics layer four callbacks, for width, height, transparent drawing and bitmap
 * surface, registered once through GraphicsSystem::setShapeHooks.
 */
#include "engine/shapes/ShapeHooks.h"

#include "engine/gfx/GraphicsSystem.h"
#include "engine/shapes/MGL_Bitmap.h"
#include "engine/shapes/NYM_BaseShape.h"

void ShapeHooks::install() {
    // A static initialised by a lambda runs the setup exactly once, even when several threads call
    // install.
    static const bool installed = [] {
        GraphicsSystem::ShapeHooks hooks;
        hooks.width = [](const NYM_BaseShape* shape) {
            // const_cast is needed because the hook receives a const shape while width and height
            // are not const.
            return const_cast<NYM_BaseShape*>(shape)->width();
        };
        hooks.height = [](const NYM_BaseShape* shape) {
            return const_cast<NYM_BaseShape*>(shape)->height();
        };
        hooks.draw = [](NYM_BaseShape* shape, int x, int y) { shape->drawTransparent(x, y); };
        hooks.bitmapSurface = [](NYM_Bitmap* bitmap) -> KitSurface* {
            // Any other kind of NYM_Bitmap yields null.
            auto* image = dynamic_cast<MGL_Bitmap*>(bitmap);
            return image != nullptr ? image->surface() : nullptr;
        };
        GraphicsSystem::setShapeHooks(hooks);
        return true;
    }();
    (void)installed;
}
