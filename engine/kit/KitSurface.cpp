/*
 * Provides a 16-bit 5:6:5 drawing surface over a QImage, optionally tied to a KitWindow that
 * present() notifies. Drawing calls take viewport coordinates, add originX()/originY() to reach
 * image coordinates, and write only inside clip_. setClipRect keeps clip_ within viewport_, and
 * setViewport keeps viewport_ within the image. setViewport resets the clip, so it must be called
 * before setClipRect. Copies trim both ends with clipCopy, while saveRect and restoreRect move raw
 * image rectangles through a byte buffer that starts with a header.
 */
#include "engine/kit/KitSurface.h"

#include "engine/kit/DisplayKit.h"
#include "engine/kit/KitFont.h"
#include "engine/kit/KitLine.h"
#include "engine/kit/KitTextMask.h"
#include "engine/kit/KitWindow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// Header of a saved rectangle: left, top, width, height.
constexpr size_t kSaveHeaderInts = 4;
// Sixteen bytes, written as raw int32 values in host byte order.
constexpr size_t kSaveHeaderBytes = kSaveHeaderInts * sizeof(int32_t);

// Cuts a copy so that both its source (inside `sourceBounds`) and its destination (inside
// `destClip`) stay in range. Returns false when nothing is left.
bool clipCopy(KitRect& source, int& destX, int& destY, const KitRect& sourceBounds,
              const KitRect& destClip) {
    // Trim the source to its bounds first and shift the destination by the same amount: a source
    // starting at left -3, with bounds starting at 0, begins at 0 and moves destX right by 3.
    const KitRect inSource = source.intersected(sourceBounds);
    destX += inSource.left - source.left;
    destY += inSource.top - source.top;
    source = inSource;
    if (source.isEmpty()) {
        return false;
    }
    const KitRect dest = KitRect::ofSize(destX, destY, source.width(), source.height());
    const KitRect visible = dest.intersected(destClip);
    if (visible.isEmpty()) {
        return false;
    }
    // Move the source start by whatever the clip cut from the destination, so both rectangles stay
    // the same size.
    source.left += visible.left - dest.left;
    source.top += visible.top - dest.top;
    source.right = source.left + visible.width();
    source.bottom = source.top + visible.height();
    destX = visible.left;
    destY = visible.top;
    return true;
}

// Copies `count` pixels except those equal to `key`, four at a time: a lane of the 64-bit
// word is kept from the destination exactly where the source lane equals the key.
void copySkippingKey(uint16_t* dest, const uint16_t* source, int count, uint16_t key) {
    constexpr uint64_t kLaneLow15 = 0x7FFF7FFF7FFF7FFFULL;
    constexpr uint64_t kLaneBit0 = 0x0001000100010001ULL;
    constexpr uint64_t kLaneAll = 0xFFFF;
    // The key repeated in all four 16-bit lanes, e.g. 0xF81F becomes 0xF81FF81FF81FF81F.
    const uint64_t keys = key * kLaneBit0;
    int c = 0;
    for (; c + 4 <= count; c += 4) {
        uint64_t from = 0;
        uint64_t to = 0;
        std::memcpy(&from, source + c, sizeof from);
        std::memcpy(&to, dest + c, sizeof to);
        // A lane of differs is zero exactly where that source pixel equals the key.
        const uint64_t differs = from ^ keys;
        // Bit 15 of a lane is set when the lane is not zero.
        const uint64_t nonZero = ((differs & kLaneLow15) + kLaneLow15) | differs;
        // Adding 0x7FFF to a lane's low 15 bits carries into bit 15 whenever any of them is set,
        // and masking first keeps the carry out of the next lane; ORing differs covers bit 15
        // itself. That bit, moved to bit 0 and multiplied by 0xFFFF, fills its lane, so take is
        // 0xFFFF where a pixel is copied and 0 where it matches the key.
        const uint64_t take = ((nonZero >> 15) & kLaneBit0) * kLaneAll;
        to = (from & take) | (to & ~take);
        std::memcpy(dest + c, &to, sizeof to);
    }
    for (; c < count; ++c) {
        if (source[c] != key) {
            dest[c] = source[c];
        }
    }
}

} // namespace

std::unique_ptr<KitSurface> KitSurface::create(int width, int height, int bitsPerPixel,
                                               const KitPixelFormat& format) {
    // Only kBitsPerPixel with the exact rgb565 layout and sizes from 1 to kMaxDimension are
    // accepted. Anything else, or an image QImage could not allocate, yields null. The surface has
    // no window, so present() does nothing for it.
    if (bitsPerPixel != kBitsPerPixel || !(format == KitPixelFormat::rgb565())) {
        return nullptr;
    }
    if (width < 1 || height < 1 || width > kMaxDimension || height > kMaxDimension) {
        return nullptr;
    }
    std::unique_ptr<KitSurface> surface(new KitSurface(width, height, nullptr));
    if (surface->image_.isNull()) {
        return nullptr;
    }
    return surface;
}

// The size is the window's client area at the time of the call, and the window pointer is kept for
// present(), so the window must outlive the surface.
std::unique_ptr<KitSurface> KitSurface::createForWindow(KitWindow& window) {
    const int width = window.clientWidth();
    const int height = window.clientHeight();
    if (width < 1 || height < 1 || width > kMaxDimension || height > kMaxDimension) {
        return nullptr;
    }
    std::unique_ptr<KitSurface> surface(new KitSurface(width, height, &window));
    if (surface->image_.isNull()) {
        return nullptr;
    }
    return surface;
}

KitSurface::KitSurface(int width, int height, KitWindow* window)
    : image_(width, height, QImage::Format_RGB16), window_(window) {
    // A new QImage's contents are undefined, so fill with 0, which is black in 5:6:5. Viewport and
    // clip then start as the whole image.
    if (!image_.isNull()) {
        image_.fill(0);
    }
    viewport_ = bounds();
    clip_ = bounds();
}

KitSurface::~KitSurface() {
    DisplayKit::forgetSurface(this);
}

void KitSurface::endDirectAccess() {
    // Extra calls are ignored, so the depth never goes below zero.
    if (directAccessDepth_ > 0) {
        --directAccessDepth_;
    }
}

void KitSurface::setViewport(const KitRect& viewport) {
    // The viewport is clamped to the image. An empty result collapses to a zero-size rectangle at
    // its own top-left, so width() and height() read 0: {10, 10, 5, 5} becomes {10, 10, 10, 10}.
    viewport_ = viewport.intersected(bounds());
    if (viewport_.isEmpty()) {
        viewport_ = {viewport_.left, viewport_.top, viewport_.left, viewport_.top};
    }
    clip_ = viewport_;
}

void KitSurface::setClipRect(const KitRect& clip) {
    // Takes viewport coordinates and can never reach outside the viewport; clipRect() gives it
    // back in the same coordinates.
    clip_ = toSurface(clip).intersected(viewport_);
}

KitRect KitSurface::clipRect() const {
    return clip_.translated(-originX(), -originY());
}

int KitSurface::getPixel(int x, int y) const {
    const int sx = x + originX();
    const int sy = y + originY();
    // Returns -1 outside the clip, a value no 16-bit pixel can have, so callers can tell it apart
    // from colour 0.
    if (!clip_.contains(sx, sy)) {
        return -1;
    }
    return row(sy)[sx];
}

void KitSurface::putPixel(int x, int y, uint32_t colour) {
    const int sx = x + originX();
    const int sy = y + originY();
    if (clip_.contains(sx, sy)) {
        row(sy)[sx] = static_cast<uint16_t>(colour);
    }
}

void KitSurface::clear(uint32_t colour) {
    // Covers the whole image, ignoring viewport and clip.
    image_.fill(static_cast<uint>(static_cast<uint16_t>(colour)));
}

void KitSurface::fillRect(const KitRect& rect, uint32_t colour) {
    const KitRect area = toSurface(rect).intersected(clip_);
    if (area.isEmpty()) {
        return;
    }
    // One row is filled; the others are block copies of it, which run at memory speed.
    uint16_t* first = row(area.top) + area.left;
    std::fill_n(first, area.width(), static_cast<uint16_t>(colour));
    const size_t rowBytes = static_cast<size_t>(area.width()) * sizeof(uint16_t);
    for (int y = area.top + 1; y < area.bottom; ++y) {
        std::memcpy(row(y) + area.left, first, rowBytes);
    }
}

void KitSurface::fillPolygon(const std::vector<KitPoint>& points, uint32_t colour, int dx, int dy) {
    // Rows are filled by the even-odd rule: the crossings of each row's centre line are sorted and
    // paired, and the span inside each pair is filled. dx and dy offset every point.
    if (points.size() < 3) {
        return;
    }
    const int ox = originX() + dx;
    const int oy = originY() + dy;
    int minY = points[0].y;
    int maxY = points[0].y;
    for (const KitPoint& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int firstRow = std::max(minY + oy, clip_.top);
    // Row maxY + oy can be left out: its centre lies below every vertex, so no edge crosses it.
    const int lastRow = std::min(maxY + oy, clip_.bottom); // exclusive
    const uint16_t value = static_cast<uint16_t>(colour);
    std::vector<double> crossings;
    for (int sy = firstRow; sy < lastRow; ++sy) {
        // Sample each row at its pixel centres.
        const double centreY = sy - oy + 0.5;
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const KitPoint& a = points[i];
            const KitPoint& b = points[(i + 1) % points.size()];
            // An edge counts only when its ends lie on opposite sides of the centre line.
            // Horizontal edges therefore never count, b.y - a.y below is never zero, and no
            // integer vertex can sit on a half-integer line.
            if ((a.y <= centreY) == (b.y <= centreY)) {
                continue;
            }
            const double t = (centreY - a.y) / static_cast<double>(b.y - a.y);
            crossings.push_back(a.x + t * (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Pixels whose centre x + 0.5 lies in [from, to).
            int from = static_cast<int>(std::ceil(crossings[i] - 0.5)) + ox;
            // For crossings 2.0 and 5.0, from is ceil(1.5) = 2 and to is ceil(4.5) = 5, which
            // fills pixels 2 to 4, whose centres 2.5 to 4.5 lie in [2.0, 5.0).
            int to = static_cast<int>(std::ceil(crossings[i + 1] - 0.5)) + ox;
            from = std::max(from, clip_.left);
            to = std::min(to, clip_.right);
            if (from < to) {
                std::fill_n(row(sy) + from, to - from, value);
            }
        }
    }
}

void KitSurface::drawLine(int x1, int y1, int x2, int y2, uint32_t colour) {
    const uint16_t value = static_cast<uint16_t>(colour);
    const int x = x1 + originX();
    const int y = y1 + originY();
    const int endX = x2 + originX();
    const int endY = y2 + originY();
    // The inclusive end points become an exclusive box. If the box misses the clip, no pixel can
    // show and the walk is skipped; otherwise each point is tested against the clip.
    const KitRect box{std::min(x, endX), std::min(y, endY), std::max(x, endX) + 1,
                      std::max(y, endY) + 1};
    if (box.intersected(clip_).isEmpty()) {
        return; // nothing of it can show
    }
    walkLine(x, y, endX, endY, [&](int px, int py) {
        if (clip_.contains(px, py))
            row(py)[px] = value;
    });
}

void KitSurface::copyRect(const KitSurface& source, const KitRect& sourceRect, int destX,
                          int destY) {
    KitRect from = sourceRect;
    int toX = destX + originX();
    int toY = destY + originY();
    if (!clipCopy(from, toX, toY, source.bounds(), clip_)) {
        return;
    }
    const size_t rowBytes = static_cast<size_t>(from.width()) * sizeof(uint16_t);
    const int rows = from.height();
    // Within one surface, copy rows bottom-up when moving down so no row is overwritten
    // before it is read; memmove handles the overlap inside a row.
    const bool bottomUp = (&source == this) && toY > from.top;
    for (int i = 0; i < rows; ++i) {
        // Copying rows 10-19 down to rows 12-21 top-down would overwrite row 12 before reading it,
        // so the rows go last to first.
        const int r = bottomUp ? rows - 1 - i : i;
        std::memmove(row(toY + r) + toX, source.row(from.top + r) + from.left, rowBytes);
    }
}

void KitSurface::copyRectSkipping(const KitSurface& source, const KitRect& sourceRect, int destX,
                                  int destY, uint32_t transparent) {
    KitRect from = sourceRect;
    int toX = destX + originX();
    int toY = destY + originY();
    if (!clipCopy(from, toX, toY, source.bounds(), clip_)) {
        return;
    }
    const uint16_t key = static_cast<uint16_t>(transparent);
    const int rows = from.height();
    const int columns = from.width();
    const bool sameSurface = &source == this;
    const bool bottomUp = sameSurface && toY > from.top;
    std::vector<uint16_t> line(sameSurface ? columns : 0);
    for (int i = 0; i < rows; ++i) {
        const int r = bottomUp ? rows - 1 - i : i;
        const uint16_t* pixels = source.row(from.top + r) + from.left;
        if (sameSurface) {
            // Read the whole source row before any of it can be overwritten.
            std::memcpy(line.data(), pixels, static_cast<size_t>(columns) * sizeof(uint16_t));
            pixels = line.data();
        }
        copySkippingKey(row(toY + r) + toX, pixels, columns, key);
    }
}

void KitSurface::stretchRect(const KitSurface& source, const KitRect& sourceRect,
                             const KitRect& destRect) {
    // sourceRect is in the source's image coordinates and destRect in viewport coordinates.
    // Scaling is nearest-neighbour.
    const KitRect src = sourceRect;
    const KitRect dest = toSurface(destRect);
    if (src.isEmpty() || dest.isEmpty()) {
        return;
    }
    const KitRect visible = dest.intersected(clip_);
    if (visible.isEmpty()) {
        return;
    }
    // A copy of the readable source area, so stretching within one surface reads unchanged
    // pixels. Source pixels off the surface read as 0; a source wholly off it draws nothing.
    const int srcWidth = src.width();
    const int srcHeight = src.height();
    const KitRect readable = src.intersected(source.bounds());
    if (readable.isEmpty()) {
        return;
    }
    const int copyWidth = readable.width();
    std::vector<uint16_t> copy(static_cast<size_t>(copyWidth) * readable.height());
    for (int y = readable.top; y < readable.bottom; ++y) {
        std::memcpy(&copy[static_cast<size_t>(y - readable.top) * copyWidth],
                    source.row(y) + readable.left,
                    static_cast<size_t>(copyWidth) * sizeof(uint16_t));
    }
    std::vector<int> columnOf(visible.width());
    for (int x = visible.left; x < visible.right; ++x) {
        // Each column maps back by offset * srcWidth / dest.width(), computed in 64 bits so large
        // sizes cannot overflow. With srcWidth 4 and a destination 8 wide, offsets 0-7 map to
        // columns 0,0,1,1,2,2,3,3 past src.left.
        columnOf[x - visible.left] =
            src.left +
            static_cast<int>((static_cast<int64_t>(x - dest.left) * srcWidth) / dest.width());
    }
    for (int y = visible.top; y < visible.bottom; ++y) {
        const int sy = src.top + static_cast<int>((static_cast<int64_t>(y - dest.top) * srcHeight) /
                                                  dest.height());
        uint16_t* to = row(y);
        if (sy < readable.top || sy >= readable.bottom) {
            std::fill(to + visible.left, to + visible.right, uint16_t(0));
            continue;
        }
        const uint16_t* from = &copy[static_cast<size_t>(sy - readable.top) * copyWidth];
        for (int x = visible.left; x < visible.right; ++x) {
            const int sx = columnOf[x - visible.left];
            to[x] = (sx >= readable.left && sx < readable.right) ? from[sx - readable.left] : 0;
        }
    }
}

void KitSurface::putBitmap(int x, int y, const KitBitmap& bitmap) {
    const KitRect dest = KitRect::ofSize(x + originX(), y + originY(), bitmap.width, bitmap.height);
    const KitRect visible = dest.intersected(clip_);
    if (visible.isEmpty() || bitmap.bytesPerLine <= 0) {
        return;
    }
    const int bytesPerPixel = (bitmap.bitsPerPixel + 7) / 8;
    const size_t needed = static_cast<size_t>(bitmap.bytesPerLine) * bitmap.height;
    // Reject a buffer shorter than bytesPerLine * height, or rows too short for width pixels. A
    // 24-bit bitmap 10 wide has bytesPerPixel 3 and needs a bytesPerLine of at least 30.
    if (bitmap.pixels.size() < needed || bytesPerPixel * bitmap.width > bitmap.bytesPerLine) {
        return;
    }
    // 8-bit pixels map through this table, built once per call from the palette, or from a grey
    // ramp when there is none.
    std::array<uint16_t, 256> lookup{};
    if (bitmap.bitsPerPixel == 8) {
        for (size_t i = 0; i < lookup.size(); ++i) {
            const KitPaletteEntry entry =
                bitmap.palette ? (*bitmap.palette)[i]
                               : KitPaletteEntry{uint8_t(i), uint8_t(i), uint8_t(i), 0};
            lookup[i] = static_cast<uint16_t>(format_.pack(entry.red, entry.green, entry.blue));
        }
    }
    // Other depths read each pixel as a little-endian word, unpack it with the bitmap's own
    // pixelFormat (or the surface's when it has none) and repack it for the surface.
    const KitPixelFormat source = bitmap.pixelFormat.value_or(format_);
    for (int sy = visible.top; sy < visible.bottom; ++sy) {
        const uint8_t* from = bitmap.row(sy - dest.top);
        uint16_t* to = row(sy);
        for (int sx = visible.left; sx < visible.right; ++sx) {
            const uint8_t* p = from + static_cast<size_t>(sx - dest.left) * bytesPerPixel;
            if (bitmap.bitsPerPixel == 8) {
                to[sx] = lookup[*p];
                continue;
            }
            uint32_t packed = 0;
            for (int b = 0; b < bytesPerPixel; ++b) {
                packed |= static_cast<uint32_t>(p[b]) << (8 * b);
            }
            int red = 0;
            int green = 0;
            int blue = 0;
            source.unpack(packed, red, green, blue);
            to[sx] = static_cast<uint16_t>(format_.pack(red, green, blue));
        }
    }
}

// Header plus two bytes per pixel, with negative sizes counted as 0: a 10 x 4 area takes 16 + 80 =
// 96 bytes.
size_t KitSurface::saveSize(int width, int height) {
    return kSaveHeaderBytes + static_cast<size_t>(std::max(width, 0)) *
                                  static_cast<size_t>(std::max(height, 0)) * sizeof(uint16_t);
}

size_t KitSurface::saveRect(const KitRect& rect, std::vector<uint8_t>& buffer) const {
    // Works in image coordinates, ignoring viewport and clip. The header records the cut area,
    // which may be empty. The buffer grows when too small but never shrinks, and the byte count
    // used is returned.
    const KitRect area = rect.intersected(bounds());
    const int width = std::max(area.width(), 0);
    const int height = std::max(area.height(), 0);
    const size_t size = saveSize(width, height);
    if (buffer.size() < size) {
        buffer.resize(size);
    }
    const int32_t header[kSaveHeaderInts] = {area.left, area.top, width, height};
    std::memcpy(buffer.data(), header, kSaveHeaderBytes);
    uint8_t* out = buffer.data() + kSaveHeaderBytes;
    const size_t rowBytes = static_cast<size_t>(width) * sizeof(uint16_t);
    for (int y = 0; y < height; ++y) {
        std::memcpy(out + y * rowBytes, row(area.top + y) + area.left, rowBytes);
    }
    return size;
}

bool KitSurface::restoreRect(const std::vector<uint8_t>& buffer) {
    // Nothing is written for a buffer shorter than its header or its recorded size, for negative
    // sizes, or for an area not wholly inside the image. A valid area is written ignoring viewport
    // and clip.
    if (buffer.size() < kSaveHeaderBytes) {
        return false;
    }
    int32_t header[kSaveHeaderInts];
    std::memcpy(header, buffer.data(), kSaveHeaderBytes);
    const KitRect area = KitRect::ofSize(header[0], header[1], header[2], header[3]);
    if (header[2] < 0 || header[3] < 0 || buffer.size() < saveSize(header[2], header[3]) ||
        area.intersected(bounds()) != area) {
        return false;
    }
    const uint8_t* in = buffer.data() + kSaveHeaderBytes;
    const size_t rowBytes = static_cast<size_t>(area.width()) * sizeof(uint16_t);
    for (int y = 0; y < area.height(); ++y) {
        std::memcpy(row(area.top + y) + area.left, in + y * rowBytes, rowBytes);
    }
    return true;
}

KitRect KitSurface::textBounds(int x, int y, const std::string& text, const KitFont& font) const {
    return font.textBounds(x, y, text);
}

KitRect KitSurface::drawText(int x, int y, const std::string& text, const KitFont& font,
                             uint32_t colour) {
    // With empty text, or when DisplayKit::ensureGuiApplication() returns false, nothing is drawn
    // and a zero-width rectangle of the font's height at (x, y) comes back.
    if (text.empty() || !DisplayKit::ensureGuiApplication()) {
        return KitRect::ofSize(x, y, 0, font.height());
    }
    // Glyphs come from a coverage mask copied in the text colour: Qt's own mono text on
    // 16-bit images is not reliable, and this keeps every pixel either the colour or
    // untouched.
    const std::shared_ptr<const KitTextMask> mask = font.textMask(text);
    // The mask's left edge sits slack() pixels left of x, and each span is cut to the clip. The
    // returned rectangle is in viewport coordinates and as wide as the mask's advance.
    const int maskLeft = x + originX() - mask->slack();
    const int maskTop = y + originY();
    const uint16_t value = static_cast<uint16_t>(colour);
    uint16_t* const base = pixels();
    const ptrdiff_t stride = pixelsPerLine();
    for (const KitTextMask::Span& span : mask->spans()) {
        const int sy = maskTop + span.row;
        if (sy < clip_.top || sy >= clip_.bottom) {
            continue;
        }
        const int from = std::max(maskLeft + span.left, clip_.left);
        const int to = std::min(maskLeft + span.left + span.length, clip_.right);
        if (from < to) {
            std::fill(base + sy * stride + from, base + sy * stride + to, value);
        }
    }
    return KitRect::ofSize(x, y, mask->advance(), font.height());
}

void KitSurface::present(const KitRect& rect) {
    // rect is in image coordinates and is cut to the image. The window is told only when there is
    // one and the cut area is not empty.
    const KitRect area = rect.intersected(bounds());
    if (window_ != nullptr && !area.isEmpty()) {
        window_->surfaceChanged(*this, area);
    }
}
