#pragma once

#include "engine/shapes/NYM_Bitmap.h"

#include <memory>

class GraphicsSystem;
class KitSurface;

// An off-screen kit surface made for the graphics system current at construction, with that
// system's depth and pixel format, filled with its black. The graphics system's putBitmap
// draws it into the render surface.
class MGL_Bitmap : public NYM_Bitmap {
public:
    // Without a current graphics system the bitmap has no surface and does nothing. A
    // surface that cannot be made is the kit's fatal error.
    MGL_Bitmap(int width, int height);
    ~MGL_Bitmap() override;
    MGL_Bitmap(const MGL_Bitmap&) = delete;
    MGL_Bitmap& operator=(const MGL_Bitmap&) = delete;

    // Makes the bitmap's surface current for direct pixel writes.
    void beginAccess() override;
    void putPixel(int x, int y, std::uint32_t colour) override;
    // Makes the graphics system's current surface current again.
    void endAccess() override;
    void copyTo(NYM_Bitmap* other) override;

    int width() const { return width_; }
    int height() const { return height_; }
    KitSurface* surface() const { return dc.get(); }

    static int objectCount;

private:
    int width_;
    int height_;
    std::unique_ptr<KitSurface> dc;
    GraphicsSystem* system = nullptr;
};
