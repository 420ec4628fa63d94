// Image shapes: run-form conversion and drawing, transparency queries, copies and palettes.

#include "ShapeTestSupport.h"

#include "engine/shapes/NYM_MapShape.h"
#include "engine/shapes/PalettePool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace shapetest;

namespace {

// Each surface is cleared to this value, so a pixel still holding it counts as not drawn.
constexpr std::uint16_t kBackground = 0x0841;

std::unique_ptr<MGL_Shape>
pictureOf(int width, int height, const std::function<int(int, int)>& index, int transparent = 0) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint8_t>(index(x, y));
        }
    }
    auto shape = std::make_unique<MGL_Shape>();
    const auto palette = testPalette();
    EXPECT_EQ(shape->setPicture(width, height, pixels.data(), palette.data(), transparent), 1);
    return shape;
}

// A diamond with holes of transparent pixels inside it.
std::unique_ptr<MGL_Shape> holedDiamond() {
    // Every non-zero diamond pixel whose x + y is a multiple of 7 becomes index 0. This puts holes
    // inside the outline, so the run form needs inner transparency.
    const auto base = diamond(40, 20);
    return pictureOf(40, 20, [&](int x, int y) {
        const int value = base[static_cast<std::size_t>(y) * 40 + x];
        return value != 0 && (x + y) % 7 == 0 ? 0 : value;
    });
}

// The whole surface is grabbed, so a pixel written outside the shape's place also shows up as a
// difference.
std::vector<std::uint16_t> drawn(NYM_BaseShape& shape, int x, int y, bool opaque = false) {
    KitSurface& surface = renderSurface();
    clear(surface, kBackground);
    if (opaque) {
        shape.draw(x, y);
    } else {
        shape.drawTransparent(x, y);
    }
    return grab(surface, 0, 0, surface.width(), surface.height());
}

class MglShapes : public ::testing::Test {
protected:
    void SetUp() override { renderSurface(); }
};

} // namespace

TEST_F(MglShapes, RunFormDrawsWhatTheBitmapDrawsAtEveryClipEdge) {
    auto bitmap = holedDiamond();
    // A deep copy, so converting it leaves the bitmap's own pixels to compare against.
    auto runs = bitmap->deepCopy();
    ASSERT_EQ(runs->convertToRuns(), 0);
    EXPECT_EQ(runs->runs().innerTransparency, 1);
    const struct {
        int x, y;
    } places[] = {{10, 10}, {-15, -7}, {620, 470}, {-39, 200}, {300, -19}, {700, 10}};
    for (const auto& at : places) {
        SCOPED_TRACE(::testing::Message() << at.x << "," << at.y);
        EXPECT_EQ(drawn(*runs, at.x, at.y), drawn(*bitmap, at.x, at.y));
    }
    // A clip rectangle inside a viewport.
    KitSurface& surface = renderSurface();
    // The clip is given in viewport coordinates. The viewport is reset to the whole surface before
    // the grab.
    auto clipped = [&](MGL_Shape& shape) {
        clear(surface, kBackground);
        surface.setViewport({100, 100, 400, 300});
        surface.setClipRect({5, 5, 30, 18});
        shape.drawTransparent(0, 0);
        surface.setViewport(surface.bounds());
        return grab(surface, 0, 0, surface.width(), surface.height());
    };
    EXPECT_EQ(clipped(*runs), clipped(*bitmap));
}

TEST_F(MglShapes, OpaqueDrawOfTheRunFormIgnoresInnerTransparency) {
    auto shape = holedDiamond();
    ASSERT_EQ(shape->convertToRuns(), 0);
    KitSurface& surface = renderSurface();
    clear(surface, kBackground);
    shape->draw(0, 0);
    EXPECT_EQ(surface.row(0)[20], shape->runs().pixels[0]); // the tip of the diamond
    // The holes keep index 0, the transparent colour, so an opaque draw must paint at least one
    // pixel in that colour.
    int keyPixels = 0;
    for (std::uint16_t pixel : grab(surface, 0, 0, 40, 20)) {
        keyPixels += pixel == shape->transparentColor().value() ? 1 : 0;
    }
    EXPECT_GT(keyPixels, 0);
    EXPECT_EQ(shape->runs().innerTransparency, 1); // restored after the draw
}

TEST_F(MglShapes, ConversionTrimsLeadingEmptyRowsAndRefusesTallShapes) {
    struct Case {
        const char* what;
        int width, height;
        std::function<int(int, int)> index;
        int result, heightAfter, rowsToDraw;
    };
    // Transparent rows on top are cut off, leaving 8 - 3 = 5 rows. Transparent rows below stay in
    // the height but not in rowsToDraw, which is 4 of 8. An empty picture keeps one row. 255 rows
    // or 256 columns are refused with -1, and the shape stays a bitmap.
    const Case cases[] = {
        {"fully transparent", 10, 8, [](int, int) { return 0; }, 0, 1, 1},
        {"three transparent rows on top", 10, 8, [](int, int y) { return y < 3 ? 0 : 5; }, 0, 5, 5},
        {"transparent rows below", 10, 8, [](int, int y) { return y < 4 ? 5 : 0; }, 0, 8, 4},
        {"255 rows", 4, 255, [](int, int) { return 5; }, -1, 255, 0},
        {"256 columns", 256, 4, [](int, int) { return 5; }, -1, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto shape = pictureOf(c.width, c.height, c.index);
        EXPECT_EQ(shape->convertToRuns(), c.result);
        EXPECT_EQ(shape->height(), c.heightAfter);
        EXPECT_EQ(shape->isRunForm(), c.result == 0 ? 1 : 0);
        if (c.result == 0) {
            EXPECT_EQ(shape->runs().rowsToDraw, c.rowsToDraw);
            EXPECT_EQ(shape->bitmap(), nullptr);
        }
    }
    // An emptied run form draws nothing, the same as a 1 x 1 transparent picture.
    auto empty = pictureOf(10, 8, [](int, int) { return 0; });
    empty->convertToRuns();
    EXPECT_EQ(drawn(*empty, 0, 0), drawn(*pictureOf(1, 1, [](int, int) { return 0; }), 0, 0));
}

TEST_F(MglShapes, TransparencyQueriesInBothForms) {
    // Columns 0, 3 and 5 are transparent. The opaque box therefore spans columns 1 to 4 and all
    // three rows, with inclusive right and bottom.
    auto shape = pictureOf(6, 3, [](int x, int) { return x == 0 || x == 3 || x == 5 ? 0 : 9; });
    EXPECT_EQ(shape->isTransparentAt(0, 1), 1);
    EXPECT_EQ(shape->isTransparentAt(1, 1), 0);
    int left = 0, top = 0, right = 0, bottom = 0;
    shape->opaqueBounds(left, top, right, bottom);
    EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({1, 0, 4, 2}));

    // Each row becomes one span from column 1 to column 4. After conversion, only a gap inside the
    // span counts as transparent.
    ASSERT_EQ(shape->convertToRuns(), 0);
    EXPECT_EQ(shape->isTransparentAt(0, 1), 0); // outside the span
    EXPECT_EQ(shape->isTransparentAt(3, 1), 1); // inside it
    EXPECT_EQ(shape->isTransparentAt(5, 1), 0);

    // Index 0 is opaque here, because kOpaque is given as the transparent index.
    auto opaque = pictureOf(
        4, 4, [](int, int) { return 0; }, MGL_Shape::kOpaque);
    EXPECT_EQ(opaque->hasTransparency(), 0);
    EXPECT_EQ(opaque->isTransparentAt(1, 1), 0);

    // With no opaque pixel, right ends up below left, giving an empty box.
    auto blank = pictureOf(5, 4, [](int, int) { return 0; });
    blank->opaqueBounds(left, top, right, bottom);
    EXPECT_LT(right, left);
}

TEST_F(MglShapes, MapShapeDrawsTheImageWithTransparencyWhereTheBareImageIsOpaque) {
    // The image is released to a raw pointer and handed to the map shape. Drawing the tile with
    // plain draw() must match the image drawn with transparency.
    auto* image = holedDiamond().release();
    NYM_MapShape tile(image);
    const auto transparent = drawn(*image, 5, 5);
    EXPECT_NE(drawn(*image, 5, 5, true), transparent);
    EXPECT_EQ(drawn(tile, 5, 5, true), transparent);

    // Copying the map shape shares the inner image rather than duplicating it.
    NYM_MapShape sharing(tile);
    EXPECT_EQ(sharing.getInner(), image);
}

TEST_F(MglShapes, SharingCopiesKeepPixelsWhenOneIsReleased) {
    auto original = holedDiamond();
    // The copy constructor shares the pixel buffer, so the count is 2 and both shapes point at the
    // same pixels. After one is reset, the other still draws the same.
    auto copy = std::make_unique<MGL_Shape>(*original);
    EXPECT_EQ(original->sharedCount(), 2);
    EXPECT_EQ(copy->bitmap()->pixels, original->bitmap()->pixels);
    const auto expected = drawn(*original, 0, 0);
    original.reset();
    EXPECT_EQ(copy->sharedCount(), 1);
    EXPECT_EQ(drawn(*copy, 0, 0), expected);

    // deepCopy gives a separate buffer with equal contents.
    auto deep = copy->deepCopy();
    EXPECT_NE(deep->bitmap()->pixels, copy->bitmap()->pixels);
    EXPECT_EQ(*deep->bitmap()->pixels, *copy->bitmap()->pixels);

    // A copy of a run-form shape draws the same spans.
    ASSERT_EQ(copy->convertToRuns(), 0);
    MGL_Shape runCopy(*copy);
    EXPECT_EQ(drawn(runCopy, 3, 4), drawn(*copy, 3, 4));
}

TEST_F(MglShapes, IdenticalPalettesAreShared) {
    // Pictures made with the same testPalette() get one pooled palette. The test lets the pool
    // grow by at most two: the first pictures' palette if it was not pooled yet, and the new one.
    const std::size_t before = PalettePool::size();
    auto a = pictureOf(3, 3, [](int, int) { return 1; });
    auto b = pictureOf(5, 2, [](int, int) { return 2; });
    EXPECT_EQ(a->palette(), b->palette());
    auto other = testPalette(99);
    b->setPalette(other.data());
    EXPECT_NE(a->palette(), b->palette());
    EXPECT_LE(PalettePool::size(), before + 2);
    EXPECT_EQ(b->copyPalette(), other);
}

// Stretched into (10, 10)-(13, 13): an opaque picture fills the rectangle with its right and
// bottom edges; every other form goes through a scratch area one pixel smaller each way.
// Transparent shapes leave their transparent pixels out; an opaque one draws every pixel,
// also one equal to the colour it would call transparent.
TEST_F(MglShapes, StretchedDrawingScalesAndKeepsTransparentPixels) {
    constexpr int kBlack = 3;
    auto palette = testPalette();
    // Index 3 has its first three bytes zeroed, so its colour packs to 0, the value checked at the
    // corner.
    palette[4 * kBlack] = palette[4 * kBlack + 1] = palette[4 * kBlack + 2] = 0;
    const std::uint8_t indexes[] = {1, 2, 1, kBlack}; // 2 x 2, black bottom-right
    struct Case {
        const char* form;
        int transparentIndex;
        bool runForm;
        int size;              // of the drawn square
        bool blackCornerDrawn; // the pixel of the picture's black corner
    };
    // Only the opaque bitmap fills 10..13 inclusive, four pixels; the other forms cover three. The
    // transparent forms leave the black corner as background.
    const Case cases[] = {
        {"transparent bitmap", kBlack, false, 3, false},
        {"transparent run form", kBlack, true, 3, false},
        {"opaque bitmap", MGL_Shape::kOpaque, false, 4, true},
        {"opaque run form", MGL_Shape::kOpaque, true, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        MGL_Shape shape;
        ASSERT_EQ(shape.setPicture(2, 2, indexes, palette.data(), c.transparentIndex), 1);
        if (c.runForm) {
            ASSERT_EQ(shape.convertToRuns(), 0);
        }
        KitSurface& surface = renderSurface();
        clear(surface, kBackground);
        shape.drawStretched(10, 10, 13, 13);
        int right = -1;
        int bottom = -1;
        // Scanning 8..17 in both directions finds the farthest drawn pixel and checks that nothing
        // lands above or left of (10, 10).
        for (int y = 8; y < 18; ++y) {
            for (int x = 8; x < 18; ++x) {
                if (surface.row(y)[x] != kBackground) {
                    EXPECT_GE(x, 10);
                    EXPECT_GE(y, 10);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // For example, the opaque bitmap reaches x = 13, giving 13 - 10 + 1 = 4.
        EXPECT_EQ(right - 10 + 1, c.size);
        EXPECT_EQ(bottom - 10 + 1, c.size);
        // area[0] is (10, 10) and area[2] is (10, 11); both come from index 1 in the picture's
        // left column.
        const auto area = grab(surface, 10, 10, 2, 2);
        EXPECT_EQ(area[0], area[2]); // the picture's left column, doubled down
        EXPECT_NE(area[0], kBackground);
        // This is the last pixel of the square, where the black corner lands: (12, 12) for size 3
        // and (13, 13) for size 4.
        const std::uint16_t corner = surface.row(9 + c.size)[9 + c.size];
        EXPECT_EQ(corner != kBackground, c.blackCornerDrawn);
        if (c.blackCornerDrawn) {
            EXPECT_EQ(corner, 0);
        }
    }
}
