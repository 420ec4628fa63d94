/*
 * Wraps an off-screen KitSurface of the bitmap's size, made with the current surface's depth and
 * the system pixel format and cleared to black. Drawing goes through beginAccess, putPixel and
 * endAccess, which make the surface current for direct access and then restore the system's
 * current surface. The access and copy methods do nothing without a surface.
 */
#include "engine/shapes/MGL_Bitmap.h"

#include "engine/gfx/GraphicsSystem.h"
#include "engine/kit/DisplayKit.h"
#include "engine/kit/KitSurface.h"
#include "engine/shapes/ShapeHooks.h"

#include <algorithm>

int MGL_Bitmap::objectCount = 0;

MGL_Bitmap::MGL_Bitmap(int width, int height) : width_(width), height_(height) {
    // Counts live bitmaps; the destructor decrements it even when no surface was made.
    ++objectCount;
    ShapeHooks::install();
    system = GraphicsSystem::current();
    if (system == nullptr) {
        return;
    }
    KitSurface* current = system->getCurrentDC();
    dc = KitSurface::create(
        width, height, current != nullptr ? current->bitsPerPixel() : KitSurface::kBitsPerPixel,
        system->getPixelFormat());
    if (dc == nullptr) {
        DisplayKit::fatalError("Unable to create bitmap_dc in memory!");
    }
    dc->clear(system->black() != nullptr ? system->black()->value() : 0);
    // Makes the surface that was current before creation current again.
    DisplayKit::makeCurrent(current);
}

MGL_Bitmap::~MGL_Bitmap() {
    if (dc != nullptr) {
        DisplayKit::forgetSurface(dc.get());
    }
    --objectCount;
}

void MGL_Bitmap::beginAccess() {
    if (dc != nullptr) {
        DisplayKit::makeCurrent(dc.get());
        dc->beginDirectAccess();
    }
}

void MGL_Bitmap::putPixel(int x, int y, std::uint32_t colour) {
    if (dc != nullptr) {
        DisplayKit::setColor(colour);
        dc->putPixel(x, y, colour);
    }
}

void MGL_Bitmap::endAccess() {
    if (dc != nullptr) {
        dc->endDirectAccess();
        DisplayKit::makeCurrent(system != nullptr ? system->getCurrentDC() : nullptr);
    }
}

void MGL_Bitmap::copyTo(NYM_Bitmap* other) {
    // Targets that are not MGL_Bitmap are ignored.
    auto* target = dynamic_cast<MGL_Bitmap*>(other);
    if (dc == nullptr || target == nullptr || target->dc == nullptr) {
        return;
    }
    // Copies only the overlap of the two sizes, from the top-left corner.
    const int w = std::min(dc->width(), target->dc->width());
    const int h = std::min(dc->height(), target->dc->height());
    target->dc->copyRect(*dc, KitRect::ofSize(0, 0, w, h), 0, 0);
}
