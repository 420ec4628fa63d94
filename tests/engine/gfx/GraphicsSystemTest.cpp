/*
 * Tests MGL_GraphicsSystem on an in-memory KitImageWindow. It covers start-up from korrin.cfg and
 * a named-colour file, and the dirty rectangle that limits what updateFrame copies from the render
 * surface to the windowed surface. It also covers frame pacing through an injected tick source,
 * pixel effects, the layer cache, the drag-shape and tool-tip overlays, clipping, fonts, and
 * window resizing and closing. The fixture's start() rewrites the config, builds a fresh system
 * and makes it current, so a test can restart with other settings. Pixels are 16-bit RGB 565
 * values read straight from a surface row and compared as raw numbers.
 */
#include "tests/engine/kit/KitTestDir.h"

#include "engine/gfx/MGL_Font.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/gfx/NamedColorTable.h"
#include "engine/kit/DisplayKit.h"
#include "engine/kit/KitFont.h"
#include "engine/kit/KitImageWindow.h"
#include "engine/kit/KitSurface.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

constexpr int kWidth = 8;
constexpr int kHeight = 6;
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kBlue = 0x001F;

// Each line gives red, green and blue, then a name; the system takes its white, black and other
// standard colours from these names, and grey is checked as the packed 190, 190, 190.
const char* const kColours = "255 255 255 white\n0 0 0 black\n0 255 0 green\n255 0 0 red\n"
                             "0 0 255 blue\n255 255 0 yellow\n190 190 190 grey\n";

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads the raw pixel at column x of row y, with no bounds check.
uint16_t at(const KitSurface* surface, int x, int y) {
    return surface->row(y)[x];
}

// A stand-in for a shape of the layer above: a square of one colour.
struct FakeShape {
    int size;
    uint16_t colour;
};

// Width and height both return the square's size, and draw fills that square at the given corner
// on DisplayKit's current surface.
GraphicsSystem::ShapeHooks fakeShapeHooks() {
    GraphicsSystem::ShapeHooks hooks;
    hooks.width = [](const NYM_BaseShape* s) {
        return reinterpret_cast<const FakeShape*>(s)->size;
    };
    hooks.height = hooks.width;
    hooks.draw = [](NYM_BaseShape* s, int x, int y) {
        const auto* shape = reinterpret_cast<FakeShape*>(s);
        DisplayKit::current()->fillRect(KitRect::ofSize(x, y, shape->size, shape->size),
                                        shape->colour);
    };
    return hooks;
}

} // namespace

class GraphicsSystemTest : public testing::Test {
protected:
    void SetUp() override { start("useWindow Yes\n"); }

    void start(const std::string& config) {
        // Destroys the previous system before the config is rewritten and a new one is built.
        system.reset();
        // Every config gets namedColors pointing at the colour file written next.
        dir.write("support/korrin.cfg", config + " namedColors support\\rgb.txt\n");
        dir.write("support/rgb.txt", kColours);
        // Capture starts before construction, so startOutput holds the config message and the
        // initialisation log line.
        testing::internal::CaptureStdout();
        system = std::make_unique<MGL_GraphicsSystem>();
        GraphicsSystem::makeCurrent(system.get(), 0);
        NamedColorTable::instance().load("support\\rgb.txt");
        // The window calls this handler when its geometry changes, so resizing the window replaces
        // the windowed surface, as the resize test checks.
        window.setResizeHandler([this](KitImageWindow& w) { system->resizeWindowDC(&w); });
        // Frame pacing reads now, so a test advances time by adding to it.
        system->setTickSource([this] { return now; });
        system->initOnWindow(kWidth, kHeight, &window);
        startOutput = testing::internal::GetCapturedStdout();
    }

    void TearDown() override {
        // The system goes before the colour table is cleared.
        system.reset();
        NamedColorTable::instance().clear();
    }

    // render() is the surface drawing goes to; shown() is the windowed surface that updateFrame
    // copies into.
    KitSurface* render() const { return system->getRenderDC(); }
    KitSurface* shown() const { return system->getWindowedDC(); }

    kittest::WorkingDir dir;
    KitImageWindow window;
    std::unique_ptr<MGL_GraphicsSystem> system;
    int64_t now = 100000;
    std::string startOutput;
};

TEST_F(GraphicsSystemTest, InitialisationMakesSurfacesColoursAndLog) {
    EXPECT_EQ(startOutput,
              "Opened config file - support\\korrin.cfg\nMGL_initWindowed - mglPath = (null)\n");
    ASSERT_NE(render(), nullptr);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(system->getDisplayDC(), shown());
    EXPECT_EQ(system->getCurrentDC(), render());
    EXPECT_EQ(DisplayKit::current(), render());
    EXPECT_EQ(system->getScratchDC()->width(), kWidth);
    EXPECT_EQ(system->windowedWidth(), kWidth);
    EXPECT_EQ(system->renderHeight(), kHeight);
    EXPECT_EQ(system->getPixelFormat(), KitPixelFormat::rgb565());
    EXPECT_EQ(DisplayKit::registeredDrivers(),
              (std::vector<std::string>{"DDRAW16.DRV", "PACK16.DRV"}));

    EXPECT_EQ(system->white()->value(), 0xFFFFu);
    EXPECT_EQ(system->black()->value(), 0x0000u);
    EXPECT_EQ(system->green()->value(), 0x07E0u);
    EXPECT_EQ(system->red()->value(), 0xF800u);
    EXPECT_EQ(system->blue()->value(), 0x001Fu);
    EXPECT_EQ(system->yellow()->value(), 0xFFE0u);
    // Grey is compared with the packed value rather than a constant.
    EXPECT_EQ(system->grey()->value(), KitPixelFormat::rgb565().pack(190, 190, 190));

    system->log().flush();
    const std::string log = readFile(dir.path() / "gs.log");
    EXPECT_NE(log.find("regDrivers()\n"), std::string::npos) << log;
    EXPECT_NE(log.find("WinSize = X[8] Y[6]\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Pixel format - 31,63,31,0\n11,3  5,2  0,3  0,0\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Creating render DC (8 x 6, 16 bits)\n"), std::string::npos) << log;

    // After shutdown the colours and surfaces are gone and DisplayKit is no longer initialised.
    system->shutdown();
    EXPECT_EQ(system->white(), nullptr);
    EXPECT_EQ(system->getRenderDC(), nullptr);
    EXPECT_FALSE(DisplayKit::isInitialised());
}

TEST_F(GraphicsSystemTest, DirtyRectangleIsClampedToTheRenderSurface) {
    struct Case {
        int left, top, right, bottom;
        bool valid;
        int expectLeft, expectTop, expectRight, expectBottom;
    };
    // Rectangles are inclusive and are clamped to columns 0 to 7 and rows 0 to 5; one lying wholly
    // outside leaves the dirty rectangle invalid.
    const Case cases[] = {
        {-5, -5, -1, 3, false, 0, 0, 0, 0}, // entirely left
        {0, -9, 3, -1, false, 0, 0, 0, 0},  // entirely above
        {8, 0, 9, 1, false, 0, 0, 0, 0},    // starts right of the surface
        {2, 6, 3, 9, false, 0, 0, 0, 0},    // starts below
        {-3, -2, 2, 1, true, 0, 0, 2, 1},   // straddles the top-left corner
        {6, 4, 20, 20, true, 6, 4, 7, 5},   // straddles the bottom-right corner
        {3, 2, 3, 2, true, 3, 2, 3, 2},     // one pixel
    };
    for (const Case& c : cases) {
        system->clearDirty();
        system->addDirtyRect(c.left, c.top, c.right, c.bottom);
        const GraphicsSystem::DirtyRect& dirty = system->dirtyRect();
        EXPECT_EQ(dirty.valid, c.valid) << c.left << "," << c.top;
        if (c.valid) {
            EXPECT_EQ(dirty.left, c.expectLeft);
            EXPECT_EQ(dirty.top, c.expectTop);
            EXPECT_EQ(dirty.right, c.expectRight);
            EXPECT_EQ(dirty.bottom, c.expectBottom);
        }
    }
    system->clearDirty();
    system->addDirtyRect(1, 1, 2, 2);
    // The union of (1,1,2,2) and (5,0,99,3) is (1,0,99,3), and clamping brings right down to 7.
    system->addDirtyRect(5, 0, 99, 3); // union, then clamped
    EXPECT_EQ(system->dirtyRect().left, 1);
    EXPECT_EQ(system->dirtyRect().top, 0);
    EXPECT_EQ(system->dirtyRect().right, 7);
    EXPECT_EQ(system->dirtyRect().bottom, 3);
    system->invalidateAll();
    EXPECT_EQ(system->dirtyRect().right, kWidth - 1);
    EXPECT_EQ(system->dirtyRect().bottom, kHeight - 1);
}

TEST_F(GraphicsSystemTest, FramesAreShownAtMostEvery20MsUnlessAsked) {
    // The first frame is always shown.
    EXPECT_EQ(system->updateFrame(), 1);
    now += 5;
    // Only 5 ms after the last shown frame, so the frame is held back.
    EXPECT_EQ(system->updateFrame(), 0);
    system->requestUpdate();
    EXPECT_EQ(system->updateFrame(), 1); // asked for: shown at once
    EXPECT_FALSE(system->isUpdateRequested());
    now += 19;
    // 19 ms after the requested frame is still too soon; one more millisecond reaches the 20 ms
    // interval.
    EXPECT_EQ(system->updateFrame(), 0);
    now += 1;
    EXPECT_EQ(system->updateFrame(), 1);
}

TEST_F(GraphicsSystemTest, FlushCopiesOnlyTheDirtyRectangle) {
    system->updateFrame();
    const int changesBefore = window.changeCount();
    system->setColor(MGL_Color(kRed));
    system->fillRect(1, 1, 2, 2);
    // Nothing marks this pixel dirty, so the flush must not copy it.
    render()->putPixel(6, 5, kBlue); // drawn without marking it dirty
    now += GraphicsSystem::kFrameIntervalMs;
    ASSERT_EQ(system->updateFrame(), 1);
    EXPECT_EQ(at(shown(), 1, 1), kRed);
    EXPECT_EQ(at(shown(), 2, 2), kRed);
    EXPECT_EQ(at(shown(), 3, 3), 0);
    EXPECT_EQ(at(shown(), 6, 5), 0);
    EXPECT_EQ(window.changeCount(), changesBefore + 1);
    // The window's changed rectangle is exclusive, so {1, 1, 3, 3} covers pixels 1 and 2 in each
    // direction, the same area as the inclusive dirty rectangle (1,1)-(2,2).
    EXPECT_EQ(window.lastChangedRect(), (KitRect{1, 1, 3, 3}));
    EXPECT_FALSE(system->dirtyRect().valid);
}

TEST_F(GraphicsSystemTest, PaintDoesNothingWhileUseWindowIsNo) {
    for (const char* setting : {"useWindow Yes", "useWindow No"}) {
        // start() rebuilds the system with the new setting, so each pass begins on a blank
        // windowed surface.
        start(setting);
        system->setColor(MGL_Color(kRed));
        system->fillRect(0, 0, 1, 1);
        system->paint();
        EXPECT_EQ(at(shown(), 0, 0), std::string(setting) == "useWindow Yes" ? kRed : 0) << setting;
    }
}

TEST_F(GraphicsSystemTest, FilePixelsStayWhenTheDisplayIs565) {
    std::vector<uint16_t> pixels = {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x1234, 0xABCD};
    const std::vector<uint16_t> original = pixels;
    // On a 565 display the conversion to and from the file's pixel form leaves every value as it
    // was.
    system->toFilePixels(pixels.data(), static_cast<int>(pixels.size()));
    EXPECT_EQ(pixels, original);
    system->fromFilePixels(pixels.data(), static_cast<int>(pixels.size()));
    EXPECT_EQ(pixels, original);
}

TEST_F(GraphicsSystemTest, BrightenAndDarkenKeepTheHue) {
    int red = 200;
    int green = 100;
    int blue = 48;
    // An amount of 192 is 1.5 times 128, which gives 300, 150 and 72. Red is over 255, so all
    // three are scaled by 255 / 300: 255, 127.5 cut to 127, and 61.2 cut to 61, keeping their
    // ratios.
    MGL_GraphicsSystem::scaleColor(128 + 64, red, green, blue); // (300, 150, 72) before scaling
    EXPECT_EQ(red, 255);
    EXPECT_EQ(green, 127);
    EXPECT_EQ(blue, 61);

    const KitPixelFormat format = KitPixelFormat::rgb565();
    render()->putPixel(0, 0, format.pack(200, 100, 48));
    render()->putPixel(1, 0, 0xFFFF);
    render()->putPixel(0, 1, format.pack(200, 100, 48));
    system->clearDirty();
    // The inclusive rectangle from (0,0) to (1,0) covers the first two pixels of row 0 only.
    system->brightenRect(0, 0, 1, 0, 64);
    EXPECT_EQ(at(render(), 0, 0), format.pack(255, 127, 61));
    EXPECT_EQ(at(render(), 1, 0), 0xFFFF);                    // white stays white
    EXPECT_EQ(at(render(), 0, 1), format.pack(200, 100, 48)); // outside the rectangle
    EXPECT_EQ(system->currentColor().value(), 0xFFFFu);       // the last pixel written
    EXPECT_TRUE(system->dirtyRect().valid);
    EXPECT_TRUE(system->isUpdateRequested());

    system->darkenRect(0, 1, 0, 1, 64);
    // Darkening by 64 scales by (128 - 64) / 128, halving 200, 100 and 48 to 100, 50 and 24.
    EXPECT_EQ(at(render(), 0, 1), format.pack(100, 50, 24));
}

TEST_F(GraphicsSystemTest, BrightenSkippingLeavesRowsLikeTheTopLeft) {
    const uint16_t dark = KitPixelFormat::rgb565().pack(64, 64, 64);
    const uint16_t other = KitPixelFormat::rgb565().pack(32, 32, 32);
    render()->fillRect(render()->bounds(), dark);
    render()->fillRect({0, 1, 2, 2}, other); // row 1 starts differently
    testing::internal::CaptureStdout();
    // For each row the probe pixel is compared with the top-left reference and both are printed; a
    // match prints Found Equal and the row is left alone, so only row 1 is brightened.
    system->brightenRectSkipping(0, 0, 1, 2, 64, 0);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(at(render(), 0, 0), dark); // first row: the probe is the reference itself
    EXPECT_NE(at(render(), 0, 1), other);
    EXPECT_EQ(at(render(), 0, 2), dark); // probe moved to column right + 1: dark again
    std::ostringstream expected;
    expected << "rgb[" << dark << "] rgb1[" << dark << "]\nFound Equal\n"
             << "rgb[" << other << "] rgb1[" << dark << "]\n"
             << "rgb[" << dark << "] rgb1[" << dark << "]\nFound Equal\n";
    EXPECT_EQ(output, expected.str());
}

TEST_F(GraphicsSystemTest, DiamondFillsBetweenTheSideMidpoints) {
    // The points are the side midpoints, taking right + 1 and bottom + 1 as the far edges: (0 + 8)
    // / 2 = 4 and (0 + 4) / 2 = 2, and for the second call (10 + 106) / 2 = 58 and (20 + 68) / 2 =
    // 44.
    EXPECT_EQ(MGL_GraphicsSystem::diamondPoints(0, 0, 7, 3),
              (std::vector<KitPoint>{{4, 0}, {8, 2}, {4, 4}, {0, 2}}));
    EXPECT_EQ(MGL_GraphicsSystem::diamondPoints(10, 20, 105, 67),
              (std::vector<KitPoint>{{58, 20}, {106, 44}, {58, 68}, {10, 44}}));
    system->setColor(MGL_Color(kRed));
    system->clearDirty();
    system->fillDiamond(0, 0, 7, 3);
    const char* expected[] = {"...RR...", ".RRRRRR.", ".RRRRRR.", "...RR..."};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(at(render(), x, y), expected[y][x] == 'R' ? kRed : 0) << x << "," << y;
        }
    }
    // The dirty rectangle reaches row 4, the bottom vertex, although that row gets no red pixels.
    EXPECT_EQ(system->dirtyRect().right, 7);
    EXPECT_EQ(system->dirtyRect().bottom, 4);
}

TEST_F(GraphicsSystemTest, LayerCacheKeepsAndScrollsItsPixels) {
    // Key 1 at offset 0, 0: on the first use nothing is cached yet, so every area inside the
    // viewport needs drawing.
    system->beginLayer(1, 0, 0, 0, 0, kWidth, kHeight);
    KitSurface* layer = system->getLayerDC();
    ASSERT_EQ(system->getCurrentDC(), layer);
    EXPECT_EQ(system->layerNeedsDraw(2, 2, 2, 2), 1);
    EXPECT_EQ(system->layerNeedsDraw(20, 2, 2, 2), 0); // outside the viewport
    for (int x = 0; x < kWidth; ++x) {
        // Each column x gets the value x + 1, so a pixel's value shows which column it came from
        // after a scroll.
        layer->fillRect({x, 0, x + 1, kHeight}, static_cast<uint32_t>(x + 1));
    }
    // endLayer copies the layer onto the render surface and makes it the current surface again;
    // column 5 holds 6.
    system->endLayer();
    EXPECT_EQ(system->getCurrentDC(), render());
    EXPECT_EQ(at(render(), 5, 3), 6);

    system->beginLayer(1, 0, 0, 0, 0, kWidth, kHeight);
    // Same key and offset as before, so the cache is reported unchanged and nothing needs drawing.
    EXPECT_EQ(system->isLayerUnchanged(), 1);
    EXPECT_EQ(system->layerNeedsDraw(2, 2, 2, 2), 0);
    system->endLayer();

    system->beginLayer(1, 2, 0, 0, 0, kWidth, kHeight); // scrolled right by two
    EXPECT_EQ(system->isLayerUnchanged(), 0);
    // An offset of 2 moves the contents two columns left: column 0 now holds what column 2 held,
    // 3.
    EXPECT_EQ(at(layer, 0, 0), 3);
    EXPECT_EQ(at(layer, 5, 4), 8);
    EXPECT_EQ(system->layerNeedsDraw(0, 0, 6, 6), 0); // inside the still-valid part
    EXPECT_EQ(system->layerNeedsDraw(5, 0, 2, 2), 1); // reaches the uncovered strip
    system->endLayer();

    system->beginLayer(1, 1, 1, 0, 0, kWidth, kHeight); // back left and down by one
    EXPECT_EQ(at(layer, 1, 1), 3);
    EXPECT_EQ(system->layerNeedsDraw(1, 0, 7, 5), 0);
    EXPECT_EQ(system->layerNeedsDraw(0, 1, 2, 2), 1); // column 0 is new
    EXPECT_EQ(system->layerNeedsDraw(3, 5, 1, 1), 1); // so is row 5
    system->endLayer();

    // A different key makes the whole cache invalid, whatever the offset.
    system->beginLayer(2, 1, 1, 0, 0, kWidth, kHeight); // another key: all invalid
    EXPECT_EQ(system->layerNeedsDraw(1, 1, 2, 2), 1);
    system->endLayer();
}

TEST_F(GraphicsSystemTest, DragShapeIsShownAndTheFrameRestored) {
    // The system draws drag shapes only through these global hooks, so the test installs hooks
    // that understand FakeShape.
    GraphicsSystem::setShapeHooks(fakeShapeHooks());
    FakeShape shape{3, kRed};
    system->setDragShape(reinterpret_cast<NYM_BaseShape*>(&shape));
    EXPECT_GE(system->saveBufferSize(), KitSurface::saveSize(4, 4));
    // The 3-pixel square lands on columns 3 to 5 and rows 2 to 4, one pixel up and to the left of
    // the pointer.
    system->setMousePosition(4, 3);
    system->requestUpdate();
    ASSERT_EQ(system->updateFrame(), 1);
    EXPECT_EQ(at(shown(), 3, 2), kRed);
    EXPECT_EQ(at(shown(), 5, 4), kRed);
    EXPECT_EQ(at(shown(), 6, 4), 0);
    // The shape goes onto the render surface only for the copy, and the pixels it covered are put
    // back afterwards.
    EXPECT_EQ(at(render(), 4, 3), 0); // the render surface got its pixels back
    EXPECT_TRUE(system->dirtyRect().valid);

    // With no shape, the next requested frame shows the render surface without it.
    system->setDragShape(nullptr);
    system->requestUpdate();
    system->updateFrame();
    EXPECT_EQ(at(shown(), 4, 3), 0);
    // Clears the global hooks so other tests draw no shape.
    GraphicsSystem::setShapeHooks({});
}

TEST_F(GraphicsSystemTest, ToolTipBoxIsShownOverTheFrame) {
    GraphicsSystem::ToolTip tip;
    tip.text = "";
    tip.x = 1;
    tip.y = 2;
    tip.width = 3;
    tip.height = 2;
    tip.background = MGL_Color(kBlue);
    // The box starts at (1, 2) and is 3 wide and 2 high, so it covers columns 1 to 3 and rows 2 to
    // 3.
    system->setToolTip(tip);
    ASSERT_EQ(system->updateFrame(), 1);
    EXPECT_EQ(at(shown(), 1, 2), kBlue);
    EXPECT_EQ(at(shown(), 3, 3), kBlue);
    EXPECT_EQ(at(shown(), 4, 3), 0);
    EXPECT_EQ(at(render(), 1, 2), 0);
    int left = 0, top = 0, right = 0, bottom = 0;
    // The clip is changed while the tip is drawn, and afterwards it must cover the full width
    // again.
    system->getClipRect(left, top, right, bottom);
    EXPECT_EQ(right, kWidth - 1); // the clip came back

    system->setToolTip({});
    EXPECT_TRUE(system->dirtyRect().valid); // all invalid: the tip disappears
    system->updateFrame();
    EXPECT_EQ(at(shown(), 1, 2), 0);
}

TEST_F(GraphicsSystemTest, ClipRectanglesAreInclusive) {
    system->setClipRect(1, 1, 5, 4);
    // clipTo intersects with the current clip: (1,1,5,4) and (3,0,9,2) leave (3,1,5,2).
    system->clipTo(3, 0, 9, 2);
    int left = 0, top = 0, right = 0, bottom = 0;
    system->getClipRect(left, top, right, bottom);
    EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({3, 1, 5, 2}));
    EXPECT_EQ(system->getPixel(3, 1), 0);
    // A pixel outside the clip reads as -1.
    EXPECT_EQ(system->getPixel(0, 0), -1);
}

TEST(GraphicsSystemDeathTest, SurfacesThatCannotBeMadeAreFatal) {
    // The threadsafe style runs each death test in a freshly started copy of the test binary.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    kittest::WorkingDir dir;
    // Fatal messages are written to stderr as [caption|text] so EXPECT_EXIT can match them.
    DisplayKit::setMessageSink([](const std::string& caption, const std::string& text) {
        std::fprintf(stderr, "[%s|%s]\n", caption.c_str(), text.c_str());
    });
    EXPECT_EXIT(
        {
            KitImageWindow window; // never gets a size
            MGL_GraphicsSystem system;
            system.initOnWindow(0, 0, &window);
        },
        testing::ExitedWithCode(1), "\\[MGL Fatal Error!\\|Unable to create Windowed DC!\\]");
    EXPECT_EXIT(
        {
            KitImageWindow window(8, 6);
            MGL_GraphicsSystem system;
            system.initOnWindowAt(20000, 10, 8, 6, 0, 0, &window);
        },
        testing::ExitedWithCode(1),
        "\\[MGL Fatal Error!\\|Unable to create renderDC \\(20000,10,16\\) in memory!\\]");
    // Puts back the default message sink.
    DisplayKit::setMessageSink({});
}

TEST(GraphicsSystems, SelectionPicksOneOfTheThree) {
    kittest::WorkingDir dir;
    // selectGraphicsSystem makes the numbered instance current, and a number out of range such as
    // 7 falls back to instance 0.
    selectGraphicsSystem(2);
    EXPECT_EQ(GraphicsSystem::current(), &MGL_GraphicsSystem::instance(2));
    EXPECT_EQ(GraphicsSystem::currentNumber(), 2);
    selectGraphicsSystem(1);
    EXPECT_EQ(GraphicsSystem::current(), &MGL_GraphicsSystem::instance(1));
    selectGraphicsSystem(7);
    EXPECT_EQ(GraphicsSystem::current(), &MGL_GraphicsSystem::instance(0));
    EXPECT_EQ(GraphicsSystem::currentNumber(), 0);
    EXPECT_NE(&MGL_GraphicsSystem::instance(0), &MGL_GraphicsSystem::instance(1));
    // Leaves no system current for later tests.
    GraphicsSystem::makeCurrent(nullptr, 0);
}

TEST_F(GraphicsSystemTest, FontsLoadFromSupportAndDrawText) {
    const std::string ttf = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The font files name this TrueType file, so the test is skipped where it is missing.
    if (!std::filesystem::exists(ttf)) {
        GTEST_SKIP() << "DejaVu fonts not installed";
    }
    const std::string longName = std::string(60, 'n') + ".fnt"; // longer than old name buffers
    // A .fnt file is text giving the TrueType file and a point size.
    dir.write("support/tms15.fnt", "file " + ttf + "\nsize 15\n");
    dir.write("support/" + longName, "file " + ttf + "\nsize 9\n");
    MGL_Font font;
    EXPECT_EQ(font.load("tms15.fnt"), 0);
    MGL_Font small;
    EXPECT_EQ(small.load(longName), 0);
    MGL_Font missing;
    // A .fnt file that does not exist makes load return -1.
    EXPECT_EQ(missing.load("gothita.fnt"), -1);
    missing.use(); // nothing to select: no effect

    system->setFont(&font);
    EXPECT_EQ(system->getFont(), &font);
    const int wide = system->textWidth("Tavern");
    EXPECT_GT(wide, 20);
    // Text height is the font's full height, not the height of the letters measured.
    EXPECT_EQ(system->textHeight("Tavern"), font.kitFont()->height());
    system->setFont(&small);
    EXPECT_LT(system->textWidth("Tavern"), wide);

    // The restart builds a new system, and fonts loaded earlier still work with it.
    start("useWindow Yes"); // a larger surface is not needed: text is clipped
    system->setFont(&font);
    system->setColor(MGL_Color(kRed));
    system->clearDirty();
    system->drawText(0, 0, "W");
    EXPECT_TRUE(system->isUpdateRequested());
    EXPECT_TRUE(system->dirtyRect().valid);
    int inked = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            inked += at(render(), x, y) == kRed ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 0);
}

TEST_F(GraphicsSystemTest, ResizingTheWindowReplacesOnlyTheWindowedSurface) {
    KitSurface* renderBefore = render();
    // setGeometry triggers the resize handler, which replaces only the windowed surface; the
    // render surface stays the same object.
    window.setGeometry(0, 0, 5, 4, true); // the host's size handler re-creates the surface
    EXPECT_EQ(render(), renderBefore);
    EXPECT_EQ(shown()->width(), 5);
    EXPECT_EQ(system->windowedHeight(), 4);
    EXPECT_EQ(system->getDisplayDC(), shown());
    // The render frame is 8 by 6 but the window is now 5 by 4, so the copy is cut to the window.
    system->invalidateAll(); // the frame is larger than the window now: the copy is cut
    system->requestUpdate();
    EXPECT_EQ(system->updateFrame(), 1);

    // With the windowed surface closed there is no display surface, yet updateFrame still reports
    // a frame.
    system->closeWindowDC();
    EXPECT_EQ(system->getDisplayDC(), nullptr);
    system->requestUpdate();
    EXPECT_EQ(system->updateFrame(), 1); // nothing to show on, but no harm
    system->reopenWindowDC();
    EXPECT_EQ(system->getDisplayDC(), shown());
}

TEST_F(GraphicsSystemTest, InitialisationAtAPlaceSizesWindowAndFrameApart) {
    KitImageWindow other;
    other.setResizeHandler([this](KitImageWindow& w) { system->resizeWindowDC(&w); });
    // The render surface is 12 by 10, the windowed surface 6 by 5, and the window is moved to (30,
    // 40); windowWidth follows the 12-pixel frame, not the 6-pixel window.
    system->initOnWindowAt(12, 10, 6, 5, 30, 40, &other);
    EXPECT_EQ(other.x(), 30);
    EXPECT_EQ(other.y(), 40);
    EXPECT_EQ(system->windowedWidth(), 6);
    EXPECT_EQ(system->renderWidth(), 12);
    EXPECT_EQ(system->renderHeight(), 10);
    EXPECT_EQ(system->windowWidth(), 12);
}
