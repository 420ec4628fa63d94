#pragma once

#include "engine/kit/KitBitmap.h"
#include "engine/kit/KitPixelFormat.h"
#include "engine/kit/KitPoint.h"
#include "engine/kit/KitRect.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KitFont;
class KitWindow;

// A kit drawing surface (device context): a 16-bit 5:6:5 image, either in memory or belonging
// to a host window. Drawing coordinates are relative to the viewport origin and clipped to the
// clip rectangle (itself relative to the viewport and never larger than it). Source rectangles
// of copies and saved rectangles are plain surface coordinates. Rectangles exclude their right
// and bottom edges.
//
// Direct access: pixels() is row 0, pixelsPerLine() the row stride in 16-bit pixels. The
// address stays valid while the surface lives, as long as nobody keeps a copy of image().
class KitSurface {
public:
    static constexpr int kBitsPerPixel = 16;
    static constexpr int kMaxDimension = 16384;

    // None when the size is not 1..kMaxDimension each way or the depth/format is not the
    // kit's 16-bit 5:6:5 format.
    static std::unique_ptr<KitSurface>
    create(int width, int height, int bitsPerPixel = kBitsPerPixel,
           const KitPixelFormat& format = KitPixelFormat::rgb565());
    // A surface of the window's client size that shows on the window; none for an empty window.
    static std::unique_ptr<KitSurface> createForWindow(KitWindow& window);

    ~KitSurface();
    KitSurface(const KitSurface&) = delete;
    KitSurface& operator=(const KitSurface&) = delete;

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    int maxX() const { return width() - 1; }
    int maxY() const { return height() - 1; }
    int bitsPerPixel() const { return kBitsPerPixel; }
    const KitPixelFormat& pixelFormat() const { return format_; }
    bool hasLinearAccess() const { return true; }
    uint32_t hardwareFlags() const { return 0; }
    KitWindow* window() const { return window_; }
    const QImage& image() const { return image_; }
    KitRect bounds() const { return {0, 0, width(), height()}; }

    // Direct access.
    void beginDirectAccess() { ++directAccessDepth_; }
    void endDirectAccess();
    bool inDirectAccess() const { return directAccessDepth_ > 0; }
    uint16_t* pixels() { return reinterpret_cast<uint16_t*>(image_.bits()); }
    const uint16_t* pixels() const { return reinterpret_cast<const uint16_t*>(image_.constBits()); }
    int pixelsPerLine() const { return static_cast<int>(image_.bytesPerLine() / 2); }
    int bytesPerLine() const { return static_cast<int>(image_.bytesPerLine()); }
    uint16_t* row(int y) { return pixels() + static_cast<ptrdiff_t>(y) * pixelsPerLine(); }
    const uint16_t* row(int y) const {
        return pixels() + static_cast<ptrdiff_t>(y) * pixelsPerLine();
    }
    void* surfaceAddress() { return pixels(); }

    // Clip rectangle and viewport.
    void setViewport(const KitRect& viewport); // surface coordinates; clip becomes the viewport
    KitRect viewport() const { return viewport_; }
    int originX() const { return viewport_.left; }
    int originY() const { return viewport_.top; }
    void setClipRect(const KitRect& clip); // viewport coordinates
    KitRect clipRect() const;              // viewport coordinates
    KitRect surfaceClip() const { return clip_; }

    // Pixels (viewport coordinates).
    int getPixel(int x, int y) const; // -1 outside the clip rectangle
    void putPixel(int x, int y, uint32_t colour);

    // Drawing (viewport coordinates, clipped).
    void clear(uint32_t colour); // the whole surface, whatever the clip
    void fillRect(const KitRect& rect, uint32_t colour);
    // Fills the pixels whose centres lie inside the polygon (even-odd rule), each point moved
    // by (dx, dy).
    void fillPolygon(const std::vector<KitPoint>& points, uint32_t colour, int dx = 0, int dy = 0);
    // Both end points included.
    void drawLine(int x1, int y1, int x2, int y2, uint32_t colour);

    // Copies (source in surface coordinates, destination in viewport coordinates). The source
    // may be this surface; overlapping areas copy correctly.
    void copyRect(const KitSurface& source, const KitRect& sourceRect, int destX, int destY);
    void copyRectSkipping(const KitSurface& source, const KitRect& sourceRect, int destX, int destY,
                          uint32_t transparent);
    // Nearest-neighbour stretch of sourceRect onto destRect.
    void stretchRect(const KitSurface& source, const KitRect& sourceRect, const KitRect& destRect);
    // Draws a loaded picture (8-bit through its palette, deeper ones through their format).
    void putBitmap(int x, int y, const KitBitmap& bitmap);

    // Save and restore (surface coordinates, cut to the surface, clip ignored).
    static size_t saveSize(int width, int height);
    size_t saveRect(const KitRect& rect, std::vector<uint8_t>& buffer) const;
    bool restoreRect(const std::vector<uint8_t>& buffer);

    // Text; (x, y) is the top-left corner of the text.
    KitRect textBounds(int x, int y, const std::string& text, const KitFont& font) const;
    // Returns the text's box (its advance by the font's height), whether or not clipped.
    KitRect drawText(int x, int y, const std::string& text, const KitFont& font, uint32_t colour);

    // Tells the owning window that `rect` (surface coordinates) changed.
    void present(const KitRect& rect);

private:
    KitSurface(int width, int height, KitWindow* window);

    KitRect toSurface(const KitRect& rect) const { return rect.translated(originX(), originY()); }

    QImage image_;
    KitPixelFormat format_ = KitPixelFormat::rgb565();
    KitWindow* window_ = nullptr;
    KitRect viewport_;
    KitRect clip_; // surface coordinates, inside the viewport
    int directAccessDepth_ = 0;
};
