#include "engine/kit/KitZoomCopy.h"
#include "engine/shapes/NYM_AnimatedShape.h"
#include "engine/world/NYM_sSprite.h"
#include "engine/world/ZoomLevels.h"
#include "tests/engine/world/WorldTestSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using worldtest::WorldView;

TEST(ZoomSteps, StepInAndOutFromStepsAndFromZoomsBetweenThem) {
    struct Case {
        int zoom, in, out;
    };
    const Case cases[] = {
        {25, 33, 25},    {33, 50, 25},    {50, 67, 33},    {67, 100, 50},   {100, 150, 67},
        {150, 200, 100}, {200, 300, 150}, {300, 400, 200}, {400, 400, 300}, {20, 25, 20},
        {10, 25, 10},    {80, 100, 67},   {120, 150, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoomLevels::zoomedIn(c.zoom), c.in) << c.zoom;
        EXPECT_EQ(ZoomLevels::zoomedOut(c.zoom), c.out) << c.zoom;
    }
    EXPECT_EQ(ZoomLevels::clamped(3), ZoomLevels::smallestFitted);
    EXPECT_EQ(ZoomLevels::clamped(900), 400);
}

// The fitted zoom shows the whole map (area * 100 / zoom reaches it) and one percent more
// would not.
TEST(ZoomSteps, FittingIsTheLargestZoomThatShowsTheWholeMap) {
    struct Case {
        int mapWidth, mapHeight, areaWidth, areaHeight, zoom;
    };
    const Case cases[] = {
        {9552, 2388, 1920, 1080, 20}, // the largest map: its width decides
        {4800, 1200, 1920, 1080, 40}, {960, 2400, 1920, 1080, 45}, // a tall map: its height decides
        {480, 240, 1920, 1080, 400},  // a small map is not enlarged past the last step
        {96000, 24000, 640, 480, 10}, // never below the smallest fitted zoom
    };
    for (const Case& c : cases) {
        const int zoom = ZoomLevels::fitting(c.mapWidth, c.mapHeight, c.areaWidth, c.areaHeight);
        EXPECT_EQ(zoom, c.zoom) << c.mapWidth << " x " << c.mapHeight;
        if (zoom > ZoomLevels::smallestFitted && zoom < ZoomLevels::largest) {
            EXPECT_GE(c.areaWidth * 100 / zoom, c.mapWidth);
            EXPECT_GE(c.areaHeight * 100 / zoom, c.mapHeight);
            EXPECT_TRUE(c.areaWidth * 100 / (zoom + 1) < c.mapWidth ||
                        c.areaHeight * 100 / (zoom + 1) < c.mapHeight);
        }
    }
}

// The shown picture at zoom z: pixel x shows the source from x * 100 / z on; shrinking takes
// the mean of the pixels up to where the next one starts, enlarging repeats them. A source
// whose green is its column and blue its row makes every pixel tell where it came from.
TEST(ZoomCopy, EachShownPixelComesFromTheSourcePixelsItStandsFor) {
    constexpr int side = 32;
    auto source = KitSurface::create(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            source->row(y)[x] = static_cast<std::uint16_t>(x << 5 | y);
    auto dest = KitSurface::create(4 * side + 1, 4 * side + 1);
    std::vector<int> zooms(ZoomLevels::levels.begin(), ZoomLevels::levels.end());
    zooms.insert(zooms.end(), {10, 20}); // fitted zooms: more than 16 pixels to a shown one
    for (int zoom : zooms) {
        SCOPED_TRACE(zoom);
        dest->clear(0xFFFF);
        const int shown = side * zoom / 100;
        KitZoomCopy::copy(*dest, KitRect{0, 0, shown, shown}, *source, zoom, zoom);
        // The mean of source positions [d * 100 / zoom, (d + 1) * 100 / zoom), at least one.
        auto mean = [zoom, side](int d) {
            const int first = d * 100 / zoom;
            const int end = std::min(side, std::max(first + 1, (d + 1) * 100 / zoom));
            return (first + end - 1) / 2.0;
        };
        for (int y = 0; y < shown; ++y)
            for (int x = 0; x < shown; ++x) {
                const std::uint16_t p = dest->row(y)[x];
                ASSERT_LE(std::abs(((p >> 5) & 63) - mean(x)), 0.5) << x << "," << y;
                ASSERT_LE(std::abs((p & 31) - mean(y)), 0.5) << x << "," << y;
            }
        EXPECT_EQ(dest->row(0)[shown], 0xFFFF) << "nothing right of the rectangle";
        EXPECT_EQ(dest->row(shown)[0], 0xFFFF) << "nothing below it";
    }
    EXPECT_EQ(KitZoomCopy::sourceLength(1920, 33), 5818);
}

// The side x side block at (x, y) as 50 % or 25 % shows it: each field's mean, rounded half up.
std::uint16_t roundedMeanOfBlock(const KitSurface& source, int x, int y, int side) {
    int red = 0, green = 0, blue = 0;
    for (int dy = 0; dy < side; ++dy)
        for (int dx = 0; dx < side; ++dx) {
            const std::uint16_t p = source.row(y + dy)[x + dx];
            red += p >> 11;
            green += (p >> 5) & 63;
            blue += p & 31;
        }
    const int count = side * side;
    auto mean = [count](int sum) { return (sum + count / 2) / count; };
    return static_cast<std::uint16_t>(mean(red) << 11 | mean(green) << 5 | mean(blue));
}

// Whole factors have their own arithmetic: a field at its largest must not spill into the next.
TEST(ZoomCopy, WholeFactorsKeepEveryFieldApart) {
    const std::uint16_t colours[] = {0xFFFF, 0xF800, 0x07E0, 0x001F, 0xF81F, 0x0000, 0x0821};
    for (int zoom : {50, 25}) {
        for (std::uint16_t colour : colours) {
            auto source = KitSurface::create(64, 16);
            source->clear(colour);
            const int shown = 64 * zoom / 100;
            auto dest = KitSurface::create(shown, 4);
            KitZoomCopy::copy(*dest, KitRect::ofSize(0, 0, shown, 4), *source, zoom, zoom);
            for (int x = 0; x < shown; ++x)
                ASSERT_EQ(dest->row(3)[x], colour) << zoom << " % of " << colour << ", x " << x;
        }
    }
}

// A view shows a frame in bands of rows; every band size gives the frame of one copy.
TEST(ZoomCopy, AFrameCopiedInBandsEqualsOneCopiedWhole) {
    constexpr int width = 301, height = 257;
    auto source = KitSurface::create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            source->row(y)[x] = static_cast<std::uint16_t>((x * 7919 + y * 104729) ^ (x * y));
    for (int zoom : {25, 33, 50, 67, 150}) {
        const int shownWidth = width * zoom / 100;
        const int shownHeight = height * zoom / 100;
        auto whole = KitSurface::create(shownWidth, shownHeight);
        KitZoomCopy::copy(*whole, KitRect::ofSize(0, 0, shownWidth, shownHeight), *source, zoom,
                          zoom);
        if (zoom == 50 || zoom == 25) {
            const int side = 100 / zoom;
            for (int y = 0; y < shownHeight; ++y)
                for (int x = 0; x < shownWidth; ++x)
                    ASSERT_EQ(whole->row(y)[x],
                              roundedMeanOfBlock(*source, side * x, side * y, side))
                        << zoom << " % at " << x << "," << y;
        }
        for (int bandRows : {1, 7, 32}) {
            SCOPED_TRACE(testing::Message() << zoom << " %, bands of " << bandRows);
            auto banded = KitSurface::create(shownWidth, shownHeight);
            auto band = KitSurface::create(width, height);
            for (int firstRow = 0; firstRow < shownHeight; firstRow += bandRows) {
                const int rows = std::min(bandRows, shownHeight - firstRow);
                const int top = KitZoomCopy::sourceLength(firstRow, zoom);
                const int end = KitZoomCopy::sourceEnd(firstRow + rows, zoom, height);
                for (int y = top; y < end; ++y)
                    std::copy_n(source->row(y), width, band->row(y - top));
                KitZoomCopy::copy(*banded, KitRect::ofSize(0, firstRow, shownWidth, rows), *band,
                                  zoom, zoom, firstRow);
            }
            for (int y = 0; y < shownHeight; ++y)
                ASSERT_TRUE(std::equal(whole->row(y), whole->row(y) + shownWidth, banded->row(y)))
                    << "row " << y;
        }
    }
}

// Every ground tile in a colour of its own, shaped as its diamond, so a pixel names its tile;
// the map (1920 x 1440 map pixels) is larger than the area at every zoom.
class ZoomedView : public WorldView {
protected:
    void SetUp() override {
        WorldView::SetUp();
        showMap(kCols, kRows);
        for (int r = 0; r < map->getTileRows(); ++r)
            for (int c = 0; c < map->getTileCols(); ++c) {
                shapes.push_back(diamond(c, r));
                map->setCell(c, r, 0, shapes.back().get());
            }
    }

    static std::uint16_t colourOf(int col, int row) {
        return static_cast<std::uint16_t>(col << 11 | row << 5 | kBlue);
    }

    static std::unique_ptr<MGL_Shape> diamond(int col, int row) {
        std::vector<std::uint8_t> palette(256 * 4, 0);
        palette[4 + 0] = kBlue << 3;
        palette[4 + 1] = static_cast<std::uint8_t>(row << 2);
        palette[4 + 2] = static_cast<std::uint8_t>(col << 3);
        std::vector<std::uint8_t> indexes(96 * 48, 0);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 96; ++x)
                if (std::abs(2 * x - 95) * 24 + std::abs(2 * y - 47) * 48 <= 96 * 24)
                    indexes[static_cast<std::size_t>(y) * 96 + x] = 1;
        auto shape = std::make_unique<MGL_Shape>();
        shape->setPicture(96, 48, indexes.data(), palette.data(), 0);
        // As the data's tiles: the corners around the diamond are never drawn.
        shape->convertToRuns();
        return shape;
    }

    // The tile under a map point, or (-1, -1) when points around it belong to other tiles
    // (its edge pixels may be shared or shown mixed).
    std::pair<int, int> tileWellInside(int mapX, int mapY, int span) const {
        int col = 0, row = 0;
        map->screenToTile(mapX, mapY, col, row);
        for (int dx : {-kMargin, span + kMargin})
            for (int dy : {-kMargin, span + kMargin}) {
                int c = 0, r = 0;
                map->screenToTile(mapX + dx, mapY + dy, c, r);
                if (c != col || r != row)
                    return {-1, -1};
            }
        return {col, row};
    }

    static constexpr int kCols = 40;
    static constexpr int kRows = 120;
    static constexpr int kBlue = 7;
    static constexpr int kMargin = 1;
    std::vector<std::unique_ptr<MGL_Shape>> shapes;
};

// A click reaches the tile drawn under the pointer, at every zoom and scroll offset: each
// pixel well inside a tile shows exactly that tile's colour.
TEST_F(ZoomedView, ThePixelUnderThePointerShowsTheTileAClickReaches) {
    const std::pair<int, int> scrolls[] = {{0, 0}, {37, 11}, {413, 157}};
    for (int zoom : ZoomLevels::levels) {
        for (const auto& [scrollX, scrollY] : scrolls) {
            SCOPED_TRACE(testing::Message() << zoom << " % at " << scrollX << "," << scrollY);
            view->setZoom(zoom, zoom);
            view->scrollBy(scrollX - view->getScrollX(), scrollY - view->getScrollY());
            clear(255, 0, 255);
            view->draw();
            const int span = std::max(1, 100 / zoom);
            int checked = 0;
            for (int y = 1; y < surfaceHeight; y += 7)
                for (int x = 3; x < surfaceWidth; x += 11) {
                    int mapX = 0, mapY = 0;
                    view->pointToMap(x, y, mapX, mapY);
                    const auto [col, row] = tileWellInside(mapX, mapY, span);
                    if (col < 0 || col >= map->getTileCols() || row < 0 ||
                        row >= map->getTileRows())
                        continue;
                    ++checked;
                    ASSERT_EQ(pixel(x, y), colourOf(col, row)) << x << "," << y;
                }
            EXPECT_GT(checked, 300);
        }
    }
}

// Drawn zoomed, the area shows the map pixels it stands for and never an earlier frame.
TEST_F(ZoomedView, ZoomedOutTheAreaHoldsTheWholeMapAndNothingStale) {
    view->setZoom(25, 25);
    clear(255, 0, 255);
    view->draw();
    EXPECT_EQ(countPixels(rgb(255, 0, 255)) - (640 * 480 - surfaceWidth * surfaceHeight), 0);
    EXPECT_EQ(pixel(2, 2), colourOf(0, 0));
    int mapX = 0, mapY = 0;
    view->pointToMap(surfaceWidth - 1, 10, mapX, mapY);
    EXPECT_EQ(mapX, (surfaceWidth - 1) * 4);
    // A change shows in the next frame.
    map->setCell(1, 1, 0, nullptr);
    view->draw();
    int x = 0, y = 0;
    view->mapToPoint(144, 24, x, y); // the middle of tile (1, 1)
    EXPECT_EQ(pixel(x, y), area->colour().value());
}

// At every zoom the frame after a change is the frame drawn from scratch: nothing of an
// earlier frame, zoom or scroll position stays on show.
TEST_F(ZoomedView, EveryZoomedFrameEqualsAFreshOne) {
    auto kept = [this] {
        view->draw();
        return surfacePixels();
    };
    auto fresh = [this] {
        clear(250, 0, 250);
        view->draw();
        return surfacePixels();
    };
    const struct {
        const char* step;
        std::function<void()> change;
    } steps[] = {
        {"zoom out", [&] { view->zoomAbout(25, 100, 80); }},
        {"erase a tile", [&] { map->setCell(6, 9, 0, nullptr); }},
        {"scroll", [&] { view->scrollBy(37, 19); }},
        {"show the grid", [&] { map->setShowTileGrid(1); }},
        {"highlight a tile", [&] { map->setHighlight(7, 10); }},
        {"zoom to a third", [&] { view->zoomAbout(33, 200, 50); }},
        {"mark a box", [&] { map->setMarkedBox(2, 3, 8, 12, false); }},
        {"zoom in", [&] { view->zoomAbout(300, 160, 100); }},
        {"scroll zoomed in", [&] { view->scrollBy(-5, 3); }},
        {"back to 100 %", [&] { view->zoomAbout(100, 10, 10); }},
    };
    kept();
    for (const auto& step : steps) {
        step.change();
        const auto shown = kept();
        EXPECT_EQ(shown, fresh()) << step.step;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), rgb(250, 0, 250)), 0) << step.step;
    }
}

// At 50 and 25 % the view keeps its shrunk picture between frames and draws again only the
// chunks a change reaches: after every kind of change the kept frame is the frame drawn with
// nothing kept.
TEST_F(ZoomedView, AKeptZoomedPictureEqualsAFreshOneAfterEveryChange) {
    auto tall = worldtest::solidShape(96, 160, 200, 40, 40, 10);
    auto marker = worldtest::solidShape(20, 12, 250, 250, 0);
    auto figure = worldtest::solidShape(16, 40, 0, 0, 250);
    auto red = worldtest::solidShape(30, 30, 255, 0, 0);
    auto green = worldtest::solidShape(30, 30, 0, 255, 0);
    // Stepped by time, not by being drawn: a frame then shows what the frame drawn from scratch
    // shows.
    NYM_AnimatedShape flag(2);
    flag.setFrame(0, red.get());
    flag.setFrame(1, green.get());
    flag.setInterval(1000);
    map->setCell(16, 36, 1, &flag);
    auto* sprite = new NYM_sSprite(map.get(), 700, 500, figure.get());
    auto kept = [this] {
        view->draw();
        return surfacePixels();
    };
    auto fresh = [this] {
        view->forgetZoomedPicture();
        clear(250, 0, 250);
        view->draw();
        return surfacePixels();
    };
    for (int zoom : {50, 25}) {
        // Each pass changes tiles of its own, in view at its zoom.
        const int c = zoom == 50 ? 0 : 3;
        NYM_BaseShape* const erased = map->groundCell(8 + c, 12);
        const struct {
            const char* step;
            std::function<void()> change;
        } steps[] = {
            {"paint a tile", [&] { map->setCell(7 + c, 11, 0, shapes.front().get()); }},
            {"erase a tile", [&] { map->setCell(8 + c, 12, 0, nullptr); }},
            {"undo the erase", [&] { map->setCell(8 + c, 12, 0, erased); }},
            {"paint a tall upper tile", [&] { map->setCell(5 + c, 14, 2, tall.get()); }},
            {"place a marker", [&] { map->setCell(14 + c, 40, 1, marker.get()); }},
            {"animation tick", [&] { flag.advance(); }},
            {"move a sprite", [&] { sprite->setPosition(700 + 20 * c, 530); }},
            {"highlight a tile", [&] { map->setHighlight(3 + c, 8); }},
            {"move the highlight", [&] { map->setHighlight(4 + c, 9); }},
            {"show the grid", [&] { map->setShowTileGrid(1); }},
            {"hide the objects",
             [&] { map->setLayerDrawn(NYM_TiledMap::objectLayerNumber, false); }},
            {"show them", [&] { map->setLayerDrawn(NYM_TiledMap::objectLayerNumber, true); }},
            {"remove the marker", [&] { map->setCell(14 + c, 40, 1, nullptr); }},
            {"mark a box", [&] { map->setMarkedBox(2 + c, 9, 6 + c, 16, false); }},
            {"clear the box", [&] { map->clearMarkedBox(); }},
            {"scroll by whole blocks", [&] { view->scrollBy(64, 32); }},
            {"scroll by a pixel", [&] { view->scrollBy(1, 3); }},
            {"hide the grid", [&] { map->setShowTileGrid(0); }},
        };
        view->setZoom(zoom, zoom);
        view->scrollBy(200 - view->getScrollX(), 160 - view->getScrollY());
        fresh();
        const int allChunks = view->zoomedChunksDrawn();
        kept();
        EXPECT_LT(view->zoomedChunksDrawn(), allChunks) << zoom << " %: only the animation";
        for (const auto& step : steps) {
            SCOPED_TRACE(testing::Message() << zoom << " %, " << step.step);
            step.change();
            const auto shown = kept();
            EXPECT_EQ(std::count(shown.begin(), shown.end(), rgb(250, 0, 250)), 0);
            EXPECT_EQ(shown, fresh());
        }
    }
    sprite->setShape(nullptr);
    map->setCell(16, 36, 1, nullptr);
    view->draw();
}

// The grabbed map pixel stays under the pointer while the right button drags, however far
// each move goes: a zoomed-in drag of single pixels still scrolls.
TEST_F(ZoomedView, RightDragKeepsTheGrabbedMapPixelUnderThePointer) {
    view->setDragScroll(1);
    for (int zoom : {33, 67, 100, 300, 400}) {
        SCOPED_TRACE(zoom);
        view->setZoom(zoom, zoom);
        view->scrollBy(400 - view->getScrollX(), 200 - view->getScrollY());
        int grabbedX = 0, grabbedY = 0;
        view->pointToMap(200, 150, grabbedX, grabbedY);
        system->rightButtonDown(200, 150);
        for (int step = 1; step <= 30; ++step)
            system->mouseMove(200 - step, 150 - step / 2);
        int nowX = 0, nowY = 0;
        view->pointToMap(200 - 30, 150 - 15, nowX, nowY);
        EXPECT_NEAR(nowX, grabbedX, 100 / zoom + 1);
        EXPECT_NEAR(nowY, grabbedY, 100 / zoom + 1);
        system->rightButtonUp(170, 135);
    }
}

// Zooming about a point keeps the map pixel under it; a point of the map drawn there is
// found again with mapToPoint.
TEST_F(ZoomedView, ZoomAboutAPointKeepsItsMapPixel) {
    view->scrollBy(600, 400);
    for (int zoom : {150, 400, 33, 25, 67, 100}) {
        int before = 0, beforeY = 0;
        view->pointToMap(123, 77, before, beforeY);
        view->zoomAbout(zoom, 123, 77);
        int after = 0, afterY = 0;
        view->pointToMap(123, 77, after, afterY);
        EXPECT_EQ(std::make_pair(after, afterY), std::make_pair(before, beforeY)) << zoom;
        int x = 0, y = 0;
        view->mapToPoint(after, afterY, x, y);
        int back = 0, backY = 0;
        view->pointToMap(x, y, back, backY);
        EXPECT_EQ(std::make_pair(back, backY), std::make_pair(after, afterY)) << zoom;
    }
}

} // namespace
