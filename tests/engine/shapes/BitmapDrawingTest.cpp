// Drawing bitmap-form shapes: what lands on the surface, worked out pixel by pixel from the
// palette, at every clip edge, and again after the shape's palette or pixels change.

#include "ShapeTestSupport.h"

#include "engine/shapes/ShapeDisplay.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace shapetest;

namespace {

constexpr std::uint16_t kBackground = 0x0841;
constexpr int kKeyIndex = 0;
// Painted with the key's colour under another index: transparent all the same.
constexpr int kKeyLookalike = 5;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indexes;
    std::vector<std::uint8_t> palette;
    int transparentIndex = kKeyIndex;

    std::uint16_t colour(int x, int y) const {
        const std::uint8_t* entry = palette.data() + 4 * indexes[y * width + x];
        return static_cast<std::uint16_t>(
            ShapeDisplay::pixelFormat().pack(entry[2], entry[1], entry[0]));
    }
    // Only for a picture with a transparent index.
    std::uint16_t keyColour() const {
        const std::uint8_t* entry = palette.data() + 4 * transparentIndex;
        return static_cast<std::uint16_t>(
            ShapeDisplay::pixelFormat().pack(entry[2], entry[1], entry[0]));
    }
    std::unique_ptr<MGL_Shape> shape() const {
        auto made = std::make_unique<MGL_Shape>();
        EXPECT_EQ(made->setPicture(width, height, indexes.data(), palette.data(), transparentIndex),
                  1);
        return made;
    }
};

// A diamond with transparent holes, key-coloured look-alikes at row ends and inside, and
// wholly transparent rows at the top, in the middle and at the bottom.
Picture awkwardPicture(int seed = 0) {
    Picture p;
    p.width = 37;
    p.height = 23;
    p.palette = testPalette(seed);
    for (int c = 0; c < 4; ++c)
        p.palette[4 * kKeyLookalike + c] = p.palette[4 * kKeyIndex + c];
    const auto base = diamond(p.width, p.height);
    p.indexes.resize(base.size());
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const int at = y * p.width + x;
            int value = base[at];
            if (value != 0 && (x + y) % 7 == 0)
                value = kKeyIndex;
            else if (value != 0 && (x * y) % 11 == 3)
                value = kKeyLookalike;
            if (y == 0 || y == p.height / 2 || y == p.height - 1)
                value = kKeyIndex;
            p.indexes[at] = static_cast<std::uint8_t>(value);
        }
    }
    // Opaque to the right edge on one row, a look-alike at the left edge of another.
    for (int x = 0; x < p.width; ++x)
        p.indexes[4 * p.width + x] = static_cast<std::uint8_t>(1 + x % 9);
    p.indexes[6 * p.width] = kKeyLookalike;
    return p;
}

// The surface after drawing `p` at (x, y) in a viewport at (vx, vy) clipped to `clip`
// (viewport coordinates): every pixel of the picture inside the clip, except those of the
// transparent colour when they are skipped.
std::vector<std::uint16_t> expectedSurface(const Picture& p, int x, int y, bool skipTransparent,
                                           const KitRect& viewport, const KitRect& clip) {
    KitSurface& surface = renderSurface();
    const int width = surface.width();
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(width) * surface.height(),
                                      kBackground);
    const KitRect allowed = clip.translated(viewport.left, viewport.top)
                                .intersected(viewport)
                                .intersected(surface.bounds());
    for (int py = 0; py < p.height; ++py) {
        for (int px = 0; px < p.width; ++px) {
            const int sx = viewport.left + x + px;
            const int sy = viewport.top + y + py;
            const std::uint16_t colour = p.colour(px, py);
            if (allowed.contains(sx, sy) && !(skipTransparent && colour == p.keyColour()))
                pixels[static_cast<std::size_t>(sy) * width + sx] = colour;
        }
    }
    return pixels;
}

std::vector<std::uint16_t> drawnSurface(MGL_Shape& shape, int x, int y, bool drawTransparent,
                                        const KitRect& viewport, const KitRect& clip) {
    KitSurface& surface = renderSurface();
    clear(surface, kBackground);
    surface.setViewport(viewport);
    surface.setClipRect(clip);
    if (drawTransparent)
        shape.drawTransparent(x, y);
    else
        shape.draw(x, y);
    surface.setViewport(surface.bounds());
    return grab(surface, 0, 0, surface.width(), surface.height());
}

// Draws `shape` at places that cut it at every edge of the surface and of a clip, and
// expects `p` there, without its pixels of the transparent colour when `skipsKeyColour`.
void expectDrawnLike(MGL_Shape& shape, bool drawTransparent, const Picture& p,
                     bool skipsKeyColour) {
    KitSurface& surface = renderSurface();
    const KitRect whole = surface.bounds();
    const KitRect wholeClip{0, 0, whole.width(), whole.height()};
    const struct Place {
        int x, y;
        KitRect viewport, clip;
    } places[] = {
        {10, 10, whole, wholeClip},
        {-15, -7, whole, wholeClip},
        {whole.width() - 20, whole.height() - 9, whole, wholeClip},
        {-36, 200, whole, wholeClip},
        {300, -22, whole, wholeClip},
        {whole.width() + 3, 10, whole, wholeClip},
        {0, 0, {100, 100, 400, 300}, {5, 5, 30, 18}},
        {-9, 3, {100, 100, 400, 300}, {0, 0, 300, 200}},
        {12, 11, {50, 60, 300, 200}, {20, 15, 29, 16}},
    };
    for (const Place& at : places) {
        SCOPED_TRACE(::testing::Message() << "at " << at.x << "," << at.y << " viewport "
                                          << at.viewport.left << "," << at.viewport.top);
        EXPECT_EQ(drawnSurface(shape, at.x, at.y, drawTransparent, at.viewport, at.clip),
                  expectedSurface(p, at.x, at.y, skipsKeyColour, at.viewport, at.clip));
    }
}

class BitmapDrawing : public ::testing::Test {
protected:
    void SetUp() override { renderSurface(); }
};

} // namespace

TEST_F(BitmapDrawing, EveryPixelTakesItsPaletteColourAtEveryClipEdge) {
    const Picture transparent = awkwardPicture();
    Picture opaque = transparent;
    opaque.transparentIndex = MGL_Shape::kOpaque;
    const struct Case {
        const char* name;
        const Picture& picture;
        bool drawTransparent;
        bool skipsKeyColour;
    } cases[] = {
        {"transparent shape, drawn with transparency", transparent, true, true},
        {"transparent shape, drawn opaque", transparent, false, false},
        {"opaque shape, drawn with transparency", opaque, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shape = c.picture.shape();
        // Twice: the first draw and the ones after it draw alike.
        for (int round = 0; round < 2; ++round) {
            expectDrawnLike(*shape, c.drawTransparent, transparent, c.skipsKeyColour);
        }
    }
}

TEST_F(BitmapDrawing, ChangesAfterTheFirstDrawAreDrawn) {
    const Picture first = awkwardPicture();
    auto shape = first.shape();
    expectDrawnLike(*shape, true, first, true);
    MGL_Shape sharing(*shape);
    expectDrawnLike(sharing, true, first, true);

    // A new palette of new colours around the same transparent colour.
    Picture repainted = first;
    repainted.palette = testPalette(77);
    shape->setPalette(repainted.palette.data());
    expectDrawnLike(*shape, true, repainted, true);
    // The sharing copy keeps the palette it had.
    expectDrawnLike(sharing, true, first, true);

    // A new picture of another size.
    Picture other;
    other.width = 19;
    other.height = 31;
    other.palette = testPalette(5);
    other.indexes = diamond(other.width, other.height);
    ASSERT_EQ(shape->setPicture(other.width, other.height, other.indexes.data(),
                                other.palette.data(), kKeyIndex),
              1);
    expectDrawnLike(*shape, true, other, true);
    expectDrawnLike(*shape, false, other, false);
}
