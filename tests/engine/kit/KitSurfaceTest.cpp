/*
 * Exercises KitSurface, the 16-bit 5:6:5 drawing surface, plus the DisplayKit globals and
 * KitLineBlend. Pictures are built with surfaceFrom and read back with picture. Rectangles are
 * written {left, top, right, bottom} with right and bottom excluded, as the clip results show.
 * Most tests apply one operation and compare the whole picture, so both the pixels changed and
 * those left alone are checked. Clipping runs throughout: fills, pixels, polygons, copies and
 * stretches all stop at the clip rectangle, which is given in viewport coordinates.
 */
#include "KitTestPictures.h"

#include "engine/kit/DisplayKit.h"
#include "engine/kit/KitImageWindow.h"
#include "engine/kit/KitLineBlend.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

using namespace kittest;
using Rows = std::vector<std::string>;

TEST(KitSurface, RefusesSizesAndFormatsItCannotHold) {
    EXPECT_NE(KitSurface::create(1, 1), nullptr);
    EXPECT_EQ(KitSurface::create(0, 5), nullptr);
    EXPECT_EQ(KitSurface::create(5, -1), nullptr);
    EXPECT_EQ(KitSurface::create(KitSurface::kMaxDimension + 1, 1), nullptr);
    // Only 16 bits per pixel in 5:6:5 order is accepted; a format with red and blue positions
    // swapped is refused as well.
    EXPECT_EQ(KitSurface::create(4, 4, 8), nullptr);
    KitPixelFormat bgr = KitPixelFormat::rgb565();
    std::swap(bgr.redPos, bgr.bluePos);
    EXPECT_EQ(KitSurface::create(4, 4, 16, bgr), nullptr);
    KitImageWindow empty;
    // A window constructed without a size yields no surface.
    EXPECT_EQ(KitSurface::createForWindow(empty), nullptr);
}

TEST(KitSurface, DirectAccessRowsFollowTheStride) {
    auto surface = KitSurface::create(3, 2); // odd width: rows are padded
    ASSERT_GE(surface->pixelsPerLine(), 3);
    surface->row(1)[2] = kBlue;
    // row(y) is pixels() advanced by y times pixelsPerLine, which may exceed the width.
    // bytesPerLine is that same stride at two bytes per pixel.
    EXPECT_EQ(surface->pixels()[surface->pixelsPerLine() + 2], kBlue);
    EXPECT_EQ(surface->getPixel(2, 1), kBlue);
    EXPECT_EQ(surface->bytesPerLine(), surface->pixelsPerLine() * 2);
}

TEST(KitSurface, FillAndPixelsRespectClipAndViewport) {
    auto surface = surfaceFrom({"......", "......", "......", "......"});
    surface->setViewport({1, 1, 6, 4}); // origin (1,1)
    // The clip is in viewport coordinates, so {0, 0, 3, 2} covers surface columns 1 to 3 and rows
    // 1 to 2, which is exactly where the red block lands.
    surface->setClipRect({0, 0, 3, 2});
    surface->fillRect({-5, -5, 50, 50}, kRed);
    surface->putPixel(3, 0, kBlue); // outside the clip: ignored
    EXPECT_EQ(picture(*surface), (Rows{"......", ".RRR..", ".RRR..", "......"}));
    EXPECT_EQ(surface->getPixel(0, 0), kRed);
    // getPixel honours the clip too. It returns -1 for any point outside it, such as x = 3 on the
    // excluded right edge.
    EXPECT_EQ(surface->getPixel(3, 0), -1);
    EXPECT_EQ(surface->getPixel(-1, 0), -1);
    EXPECT_EQ(surface->clipRect(), (KitRect{0, 0, 3, 2}));

    surface->setViewport(surface->bounds());
    surface->setClipRect({4, 0, 99, 99}); // cut to the surface
    EXPECT_EQ(surface->clipRect(), (KitRect{4, 0, 6, 4}));
    surface->clear(kGreen); // whole surface whatever the clip
    EXPECT_EQ(picture(*surface), (Rows{"GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG"}));
}

TEST(KitSurface, LinesIncludeBothEnds) {
    auto surface = surfaceFrom({".....", ".....", "....."});
    // Both endpoints are drawn, so (0,0) and (4,2) turn white, and a line from a point to itself
    // sets that one point.
    surface->drawLine(0, 0, 4, 2, kWhite);
    surface->drawLine(4, 0, 4, 0, kRed); // a single point
    EXPECT_EQ(picture(*surface), (Rows{"W...R", ".WW..", "...WW"}));
}

TEST(KitSurface, DiamondPolygonFillsPixelCentresInside) {
    // The four midpoints of an 8x4 box, as the graphics system computes them.
    auto surface = surfaceFrom({"........", "........", "........", "........"});
    // A pixel fills when its centre (x + 0.5, y + 0.5) lies inside. On row 0, height 0.5 meets the
    // edges at x = 3 and x = 5, so columns 3 and 4 fill. On row 1, height 1.5 meets them at 1 and
    // 7, so columns 1 to 6 fill.
    surface->fillPolygon({{4, 0}, {8, 2}, {4, 4}, {0, 2}}, kRed);
    EXPECT_EQ(picture(*surface), (Rows{"...RR...", ".RRRRRR.", ".RRRRRR.", "...RR..."}));

    auto clipped = surfaceFrom({"........", "........", "........", "........"});
    clipped->setClipRect({0, 0, 4, 4});
    // The shift puts the spans at columns 4 and 5 on the outer rows and at 2 to 7 on the middle
    // rows. The clip keeps columns 0 to 3, so only columns 2 and 3 of the middle rows remain.
    clipped->fillPolygon({{4, 0}, {8, 2}, {4, 4}, {0, 2}}, kBlue, 1, 0); // moved right by one
    EXPECT_EQ(picture(*clipped), (Rows{"........", "..BB....", "..BB....", "........"}));
}

TEST(KitSurface, CopyRectClipsSourceAndDestination) {
    auto source = surfaceFrom({"RG", "BW"});
    auto dest = surfaceFrom({"....", "....", "...."});
    dest->copyRect(*source, {-1, 0, 2, 2}, 0, 0); // the column left of the source is cut
    EXPECT_EQ(picture(*dest), (Rows{".RG.", ".BW.", "...."}));
    dest->setClipRect({0, 0, 4, 2});
    // Only (3,1) is both on the destination and inside the clip: row 2 lies outside {0, 0, 4, 2}
    // and column 4 is off the surface.
    dest->copyRect(*source, source->bounds(), 3, 1); // only the top-left pixel lands
    EXPECT_EQ(picture(*dest), (Rows{".RG.", ".BWR", "...."}));
}

TEST(KitSurface, CopyWithinOneSurfaceHandlesOverlap) {
    auto surface = surfaceFrom({"RGB..", "WRG..", "....."});
    // Every expected picture equals a copy made from an untouched snapshot of the source,
    // whichever way the two regions overlap.
    surface->copyRect(*surface, {0, 0, 3, 2}, 1, 1); // down and right over itself
    EXPECT_EQ(picture(*surface), (Rows{"RGB..", "WRGB.", ".WRG."}));
    surface->copyRect(*surface, {1, 0, 5, 3}, 0, 0); // left over itself
    EXPECT_EQ(picture(*surface), (Rows{"GB...", "RGB..", "WRG.."}));
    surface->copyRect(*surface, {0, 1, 5, 3}, 0, 0); // up over itself
    EXPECT_EQ(picture(*surface), (Rows{"RGB..", "WRG..", "WRG.."}));
}

TEST(KitSurface, TransparentCopySkipsTheKeyColour) {
    auto source = surfaceFrom({"GRG", "RRR", "GRG"});
    auto dest = surfaceFrom({"BBBB", "BBBB", "BBBB"});
    // Green source pixels let the blue destination show through. The source lands one column
    // right, so its corners fall on columns 1 and 3.
    dest->copyRectSkipping(*source, source->bounds(), 1, 0, kGreen);
    EXPECT_EQ(picture(*dest), (Rows{"BBRB", "BRRR", "BBRB"}));
}

TEST(KitSurface, TransparentCopyOfWideRowsMatchesThePixelRule) {
    // Keys and pixels near lane boundaries of the four-at-a-time path.
    const uint16_t values[] = {0x0000, 0x0001, 0x7FFF, 0x8000, 0x8001, 0xFFFF, 0xF81F, 0x1234};
    // A fixed seed keeps the random destination and source contents the same on every run.
    std::mt19937 random(3);
    for (const uint16_t key : values) {
        auto source = KitSurface::create(11, 3);
        auto dest = KitSurface::create(13, 3);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 13; ++x) {
                dest->row(y)[x] = static_cast<uint16_t>(random());
                if (x < 11) {
                    // Source pixels come only from the listed values, so many of them equal
                    // whichever key is being tested.
                    source->row(y)[x] = values[random() % std::size(values)];
                }
            }
        }
        std::vector<uint16_t> expected(13 * 3);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 13; ++x) {
                // The expected result applies the rule pixel by pixel, before the copy.
                // Destination column x takes source column x - 1 for x from 1 to 11, unless that
                // pixel equals the key; columns 0 and 12 keep their random values.
                const bool copied = x >= 1 && x < 12 && source->row(y)[x - 1] != key;
                expected[y * 13 + x] = copied ? source->row(y)[x - 1] : dest->row(y)[x];
            }
        }
        dest->copyRectSkipping(*source, source->bounds(), 1, 0, key);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 13; ++x) {
                ASSERT_EQ(dest->row(y)[x], expected[y * 13 + x]) << key << " at " << x << "," << y;
            }
        }
    }
}

TEST(KitSurface, StretchPicksNearestSourcePixels) {
    auto source = surfaceFrom({"RG", "BW"});
    auto dest = surfaceFrom({"......", "......", "......", "......"});
    // Doubling turns each source pixel into a 2 by 2 block; shrinking the 4 by 4 result back to 2
    // by 2 samples every second pixel and recovers the original.
    dest->stretchRect(*source, source->bounds(), {0, 0, 4, 4});
    EXPECT_EQ(picture(*dest), (Rows{"RRGG..", "RRGG..", "BBWW..", "BBWW.."}));

    auto shrunk = surfaceFrom({"...", "..."});
    shrunk->stretchRect(*dest, {0, 0, 4, 4}, {0, 0, 2, 2});
    EXPECT_EQ(picture(*shrunk), (Rows{"RG.", "BW."}));

    auto clipped = surfaceFrom({"....", "...."});
    clipped->setClipRect({1, 0, 3, 2});
    // The top source row stretched to 4 wide is R R G G. The clip {1, 0, 3, 2} shows only columns
    // 1 and 2, which hold R and G.
    clipped->stretchRect(*source, {0, 0, 2, 1}, {0, 0, 4, 2}); // top row, doubled both ways
    EXPECT_EQ(picture(*clipped), (Rows{".RG.", ".RG."}));

    // A source far larger than the surface: what lies off it reads as black.
    auto wide = surfaceFrom({"WWWW", "WWWW"});
    // That source is two thousand million columns wide for four destination columns. Only the
    // third destination column samples inside the real source, at its column 0; the others sample
    // off it and read as black.
    wide->stretchRect(*source, {-1000000000, 0, 1000000000, 2}, wide->bounds());
    EXPECT_EQ(picture(*wide), (Rows{"..R.", "..B."}));
}

TEST(KitSurface, SaveAndRestoreARectangle) {
    auto surface = surfaceFrom({"RGBW", "WBGR", "RRGG"});
    std::vector<uint8_t> saved;
    const size_t size = surface->saveRect({1, 0, 3, 2}, saved);
    EXPECT_EQ(size, KitSurface::saveSize(2, 2));
    surface->fillRect(surface->bounds(), kBlack);
    // restoreRect takes no position; it writes back to the rectangle the buffer was saved from,
    // and the rest of the surface stays black.
    ASSERT_TRUE(surface->restoreRect(saved));
    EXPECT_EQ(picture(*surface), (Rows{".GB.", ".BG.", "...."}));

    // A rectangle partly off the surface is cut; a buffer that does not fit is refused.
    EXPECT_EQ(surface->saveRect({3, 2, 9, 9}, saved), KitSurface::saveSize(1, 1));
    auto small = KitSurface::create(2, 2);
    surface->saveRect({0, 0, 4, 3}, saved);
    // The saved 4 by 3 area does not fit a 2 by 2 surface, so restoring is refused. A buffer cut
    // to 10 bytes is refused even by the surface that made it.
    EXPECT_FALSE(small->restoreRect(saved));
    saved.resize(10);
    EXPECT_FALSE(surface->restoreRect(saved));
}

TEST(KitSurface, PutBitmapThroughPaletteOrPixelFormat) {
    KitBitmap indexed;
    indexed.width = 2;
    indexed.height = 1;
    indexed.bitsPerPixel = 8;
    indexed.bytesPerLine = 2;
    indexed.pixels = {1, 2};
    KitPalette palette{};
    // Entries give red, green and blue first, so indices 1 and 2 draw as red and blue.
    palette[1] = {255, 0, 0, 0};
    palette[2] = {0, 0, 255, 0};
    indexed.palette = palette;
    auto surface = surfaceFrom({"...", "..."});
    surface->putBitmap(1, 1, indexed);
    EXPECT_EQ(picture(*surface), (Rows{"...", ".RB"}));

    KitBitmap deep; // 24-bit, blue byte first
    deep.width = 1;
    deep.height = 1;
    deep.bitsPerPixel = 24;
    deep.bytesPerLine = 3;
    deep.pixels = {0, 255, 0};
    KitPixelFormat bgr;
    bgr.redMask = bgr.greenMask = bgr.blueMask = 0xFF;
    bgr.redPos = 16;
    bgr.greenPos = 8;
    deep.pixelFormat = bgr;
    // With masks of 0xFF, red at bit 16 and green at bit 8, the middle byte 255 is green, so the
    // pixel is pure green.
    surface->putBitmap(0, 0, deep);
    EXPECT_EQ(picture(*surface), (Rows{"G..", ".RB"}));

    deep.pixels.clear(); // pixels missing: nothing drawn, no crash
    surface->putBitmap(2, 0, deep);
    EXPECT_EQ(picture(*surface), (Rows{"G..", ".RB"}));
}

TEST(KitSurface, WindowSurfaceReportsWhatChanged) {
    KitImageWindow window(4, 3);
    auto surface = KitSurface::createForWindow(window);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->width(), 4);
    EXPECT_EQ(surface->window(), &window);
    // present cuts {2, 1, 9, 9} to the surface, giving {2, 1, 4, 3}, and notifies the window once.
    surface->present({2, 1, 9, 9});
    EXPECT_EQ(window.changeCount(), 1);
    EXPECT_EQ(window.lastChangedRect(), (KitRect{2, 1, 4, 3}));
}

TEST(KitPixelFormat, PacksAndUnpacks565) {
    const KitPixelFormat format = KitPixelFormat::rgb565();
    // pack keeps the top bits of each channel. 255 >> 3 = 31 at bit 11 gives 0xF800, 128 >> 2 = 32
    // at bit 5 gives 0x0400, and blue 0 adds nothing: 0xFC00.
    EXPECT_EQ(format.pack(255, 128, 0), 0xFC00u);
    EXPECT_EQ(format.pack(255, 255, 255), 0xFFFFu);
    int red = 0;
    int green = 0;
    int blue = 0;
    // unpack shifts back without filling the low bits, so red returns as 31 << 3 = 248 rather than
    // 255.
    format.unpack(0xFC00, red, green, blue);
    EXPECT_EQ(red, 248);
    EXPECT_EQ(green, 128);
    EXPECT_EQ(blue, 0);
    // Every 16-bit value survives unpacking and packing again.
    for (uint32_t value = 0; value <= 0xFFFF; ++value) {
        format.unpack(value, red, green, blue);
        ASSERT_EQ(format.pack(red, green, blue), value);
    }
}

TEST(DisplayKit, CurrentSurfaceIsForgottenWhenDestroyed) {
    auto surface = KitSurface::create(2, 2);
    // makeCurrent receives a raw pointer. Destroying the surface must clear it, so current() does
    // not go on naming a freed surface.
    DisplayKit::makeCurrent(surface.get());
    EXPECT_EQ(DisplayKit::current(), surface.get());
    surface.reset();
    EXPECT_EQ(DisplayKit::current(), nullptr);
}

TEST(DisplayKit, DisplayDescriptionCanBeOverridden) {
    // The default description reports 16 bits per pixel. The override's first two fields are bits
    // per pixel and width, and clearing it brings the default back.
    EXPECT_EQ(DisplayKit::displayInfo().bitsPerPixel, 16);
    DisplayKit::overrideDisplay({8, 640, 480});
    EXPECT_EQ(DisplayKit::displayInfo().bitsPerPixel, 8);
    EXPECT_EQ(DisplayKit::displayInfo().width, 640);
    DisplayKit::clearDisplayOverride();
    EXPECT_EQ(DisplayKit::displayInfo().bitsPerPixel, 16);
}

TEST(DisplayKit, NearestPaletteEntryTakesTheFirstOfEqualDistances) {
    KitPalette palette{};
    // Every entry starts white, so among entries tied for nearest to a near-white colour, entry 0
    // is the first.
    palette.fill({255, 255, 255, 0});
    palette[3] = {10, 20, 30, 0};
    palette[7] = {12, 20, 30, 0};
    palette[9] = {10, 20, 32, 0};
    EXPECT_EQ(DisplayKit::nearestPaletteEntry(palette, 10, 20, 30), 3);
    EXPECT_EQ(DisplayKit::nearestPaletteEntry(palette, 11, 20, 31), 3); // 3, 7 and 9 all at 2
    // (12, 20, 29) differs from entry 7 only by 1 in blue. Entries 3 and 9 are further away, so 7
    // wins outright.
    EXPECT_EQ(DisplayKit::nearestPaletteEntry(palette, 12, 20, 29), 7);
    EXPECT_EQ(DisplayKit::nearestPaletteEntry(palette, 250, 250, 250), 0);
}

TEST(DisplayKitDeathTest, FatalErrorShowsCaptionAndExitsWithOne) {
    // The threadsafe style runs the death-test statement in a freshly started copy of the test
    // binary, so the sink set inside it affects only that child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            DisplayKit::setMessageSink([](const std::string& caption, const std::string& text) {
                std::fprintf(stderr, "[%s|%s]\n", caption.c_str(), text.c_str());
            });
            DisplayKit::fatalError("Unable to create Windowed DC!");
        },
        testing::ExitedWithCode(1), "\\[MGL Fatal Error!\\|Unable to create Windowed DC!\\]");
}

// A see-through line covers the pixels a solid one does, and where lines cross or meet each
// pixel is mixed once: a grid's shared corners look like the rest of it.
TEST(KitLineBlend, MixesEachPixelOnceAndCoversWhatASolidLineCovers) {
    auto solid = surfaceFrom({".....", ".....", "....."});
    solid->drawLine(0, 0, 4, 2, kWhite);
    solid->drawLine(0, 2, 4, 0, kWhite);

    auto blended = surfaceFrom({".....", ".....", "....."});
    // The blank surface is black, and that is the colour every line pixel gets mixed with.
    const std::uint16_t under = static_cast<std::uint16_t>(blended->getPixel(0, 0));
    // The test expects an opacity of 50 to mix like weight 128 out of 256.
    KitLineBlend blend(*blended, 50);
    blend.drawLine(*blended, 0, 0, 4, 2, kWhite);
    blend.drawLine(*blended, 0, 2, 4, 0, kWhite);
    blend.drawLine(*blended, 0, 0, 4, 2, kWhite); // drawn twice: still mixed once
    const std::uint16_t half = KitLineBlend::mix(under, kWhite, 128);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // A pixel counts as on the lines exactly when the solid drawing lit it.
            const bool onLine = solid->getPixel(x, y) == static_cast<int>(kWhite);
            EXPECT_EQ(blended->getPixel(x, y), onLine ? half : under) << x << "," << y;
        }
    // Weight 256 yields the second colour entirely and weight 0 the first, so weights run from 0
    // to 256.
    EXPECT_EQ(KitLineBlend::mix(0x0000, 0xffff, 256), 0xffff);
    EXPECT_EQ(KitLineBlend::mix(0xf800, 0x001f, 0), 0xf800);
}
