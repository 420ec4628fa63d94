/*
 * Exercises the map view built by the WorldView fixture: scroll limits and clamping, right-drag
 * scrolling, pointer and press reports in map pixels, redraw queuing, drawing with no map or on a
 * hidden screen, animations, sprite following, and caption and info text. The callbacks handed to
 * the view are plain functions, so they record into namespace-level vectors and a counter, and
 * SetUp clears them before each test. Several tests end by flushing timers and redraws, and the
 * drag test resets the view's static drag coordinates, so that no state leaks into the next test.
 */
#include "engine/gfx/MGL_Font.h"
#include "engine/shapes/NYM_AnimatedShape.h"
#include "engine/world/NYM_sSprite.h"
#include "tests/engine/world/WorldTestSupport.h"

#include <fstream>
#include <utility>
#include <vector>

namespace {

using worldtest::solidShape;
using worldtest::WorldView;
namespace WA = WidgetAttributes;

// Filled by recordPointer and recordPress; they live at namespace scope because the view takes
// plain function pointers, which cannot capture a test's locals.
std::vector<std::pair<int, int>> pointerReports;
std::vector<std::pair<int, int>> pressReports;
int preDraws = 0;

void recordPointer(int x, int y) {
    pointerReports.emplace_back(x, y);
}
void recordPress(int x, int y) {
    pressReports.emplace_back(x, y);
}
void countPreDraw() {
    ++preDraws;
}

class MapViewing : public WorldView {
protected:
    // The recorders and counter outlive each test, so they are reset here after the fixture's own
    // setup.
    void SetUp() override {
        WorldView::SetUp();
        pointerReports.clear();
        pressReports.clear();
        preDraws = 0;
    }
    // The area as the editor has it: 640 x 480.
    void fullSizeArea() {
        area->setValue(WA::kWidth, 640);
        area->setValue(WA::kHeight, 480);
    }
};

// Each limit is the map's pixel extent less what the area shows; at zoom 50 the area covers 1280 x
// 960 map pixels, so 4704 - 1280 = 3424 and 1176 - 960 = 216.
TEST_F(MapViewing, ScrollLimitsAndClampingTable) {
    struct Case {
        int cols, rows, zoomX, zoomY, maxX, maxY;
    };
    const Case cases[] = {
        {100, 100, 100, 100, 4064, 696}, // 49 * 96 - 640, 49 * 48 / 2 - 480
        {100, 100, 50, 50, 3424, 216},   // the area shows twice as many map pixels
        {10, 10, 100, 100, 0, 0},        // map smaller than the area
        {199, 199, 100, 100, 98 * 96 - 640, 98 * 24 - 480},
    };
    for (const auto& c : cases) {
        showMap(c.cols, c.rows);
        fullSizeArea();
        view->setZoom(c.zoomX, c.zoomY);
        EXPECT_EQ(view->getMaxScrollX(), c.maxX) << c.cols << " at " << c.zoomX;
        EXPECT_EQ(view->getMaxScrollY(), c.maxY) << c.cols << " at " << c.zoomX;
    }
    // Scrolling clamps at both ends: 20 then -50 rests at 0 rather than -30, and 10000 stops at
    // the limits 4064 and 696.
    showMap(100, 100);
    fullSizeArea();
    view->scrollBy(20, 0);
    view->scrollBy(-50, 0);
    EXPECT_EQ(view->getScrollX(), 0);
    view->scrollBy(10000, 10000);
    EXPECT_EQ(view->getScrollX(), 4064);
    EXPECT_EQ(view->getScrollY(), 696);
    // A smaller area raises the limits; a larger one lowers them and pulls the view back.
    area->setValue(WA::kWidth, 1000);
    // Widening to 1000 lowers the limit to 4704 - 1000 = 3704, and the scroll position, which was
    // 4064, is pulled back to it.
    EXPECT_EQ(view->getMaxScrollX(), 49 * 96 - 1000);
    EXPECT_EQ(view->getScrollX(), 49 * 96 - 1000);
    // The visible ranges follow the scroll position.
    EXPECT_EQ(view->getTileRange().top, 2 * 696 / 48);
}

// Pointer reports add the scroll offset: the same screen point (30, 40) becomes (130, 100) after
// scrollBy(100, 60), while the left press is reported where it happened.
TEST_F(MapViewing, RightDragScrollsAndThePointerIsReportedInMapPixels) {
    showMap(100, 100);
    fullSizeArea();
    view->setZoom(100, 100);
    view->setDragScroll(1);
    view->setPointerCallback(&recordPointer);
    view->setLeftPressCallback(&recordPress);

    system->mouseMove(30, 40);
    system->leftButtonDown(30, 40);
    system->leftButtonUp(30, 40);
    view->scrollBy(100, 60);
    system->mouseMove(30, 40);
    EXPECT_EQ(pressReports, (std::vector<std::pair<int, int>>{{30, 40}}));
    EXPECT_EQ(pointerReports, (std::vector<std::pair<int, int>>{{30, 40}, {130, 100}}));

    // The pointer moves by (-10, -5) from the press, so the scroll grows by (10, 5) from (100, 60)
    // to (110, 65), and the report already uses the new scroll.
    system->rightButtonDown(200, 200);
    system->mouseMove(190, 195); // the map follows the pointer: moving left scrolls right
    EXPECT_EQ(view->getScrollX(), 110);
    EXPECT_EQ(view->getScrollY(), 65);
    EXPECT_EQ(pointerReports.back(), std::make_pair(190 + 110, 195 + 65));
    system->rightButtonUp(190, 195);
    // dragX is static and reads -1 once no drag is in progress; the move after release must not
    // scroll.
    EXPECT_EQ(NYM_MapView::dragX, -1);
    system->mouseMove(100, 100);
    EXPECT_EQ(view->getScrollX(), 110);

    // Released outside the window: the next move ends the drag and only reports.
    view->rightPress(100, 100);
    system->mouseMove(50, 50);
    EXPECT_EQ(view->getScrollX(), 110);
    EXPECT_EQ(NYM_MapView::dragX, -1);
    EXPECT_EQ(pointerReports.back(), std::make_pair(50 + 110, 50 + 65));

    // At half zoom a pointer pixel is two map pixels.
    view->setZoom(50, 50);
    system->mouseMove(10, 10);
    EXPECT_EQ(pointerReports.back(), std::make_pair(20 + 110, 20 + 65));
    // The drag coordinates are static, so they are put back by hand for later tests.
    NYM_MapView::dragX = NYM_MapView::dragY = -1;
}

// A 10 x 10 map has both limits at 0, so any drag is clamped to no movement.
TEST_F(MapViewing, DraggingASmallMapDoesNotMoveIt) {
    showMap(10, 10);
    fullSizeArea();
    view->setDragScroll(1);
    system->rightButtonDown(200, 200);
    system->mouseMove(100, 100);
    system->rightButtonUp(100, 100);
    EXPECT_EQ(view->getScrollX(), 0);
    EXPECT_EQ(view->getScrollY(), 0);
}

// Two changes before a pass share one queued request; the first checkTimers reports it, the first
// processRedraws draws once and runs the pre-draw hook once, and the second of each finds nothing.
TEST_F(MapViewing, ChangesBetweenTwoPassesQueueOneRequestAndDrawOnce) {
    showMap(20, 20);
    view->setPreDrawHook(&countPreDraw);
    map->changed();
    map->changed();
    EXPECT_TRUE(view->getRedrawRequest().isQueued());
    EXPECT_EQ(areaDraws, 0) << "changes never draw at once";
    EXPECT_EQ(NYM_TimeReq::checkTimers(), 1);
    system->processRedraws();
    EXPECT_EQ(areaDraws, 1);
    EXPECT_EQ(preDraws, 1);
    EXPECT_EQ(NYM_TimeReq::checkTimers(), 0);
    system->processRedraws();
    EXPECT_EQ(areaDraws, 1);

    // A view whose screen is not shown schedules nothing.
    std::unique_ptr<NYM_Widget> other(createWidget(NYM_Widget::kBulletinBoardClass, nullptr,
                                                   {WA::kWidth, 10, WA::kHeight, 10, 0}));
    // With another widget as root the view's screen is not shown; the board is restored afterwards
    // so the fixture finds its own root again.
    system->setRootWidget(other.get());
    map->changed();
    EXPECT_FALSE(view->getRedrawRequest().isQueued());
    system->setRootWidget(board.get());
}

// A fresh view with no map paints only the area black; the pixel at surfaceWidth lies outside the
// area and keeps the white.
TEST_F(MapViewing, DrawingWithoutAMapPaintsTheAreaBlackAndAnotherScreenPaintsNothing) {
    view = std::make_unique<NYM_MapView>();
    view->setDrawingArea(area);
    clear(255, 255, 255);
    view->draw();
    EXPECT_EQ(pixel(0, 0), rgb(0, 0, 0));
    EXPECT_EQ(pixel(surfaceWidth - 1, surfaceHeight - 1), rgb(0, 0, 0));
    EXPECT_EQ(pixel(surfaceWidth, 0), rgb(255, 255, 255));

    showMap(10, 10);
    auto ground = solidShape(96, 48, 0, 0, 255);
    for (int r = 0; r < map->getTileRows(); ++r)
        for (int c = 0; c < map->getTileCols(); ++c)
            map->setCell(c, r, 0, ground.get());
    std::unique_ptr<NYM_Widget> other(createWidget(NYM_Widget::kBulletinBoardClass, nullptr,
                                                   {WA::kWidth, 10, WA::kHeight, 10, 0}));
    // While another root is shown draw paints none of the blue ground; once the board is back it
    // does, and still stays within the area.
    system->setRootWidget(other.get());
    clear(255, 255, 255);
    view->draw();
    EXPECT_EQ(countPixels(rgb(0, 0, 255)), 0);
    system->setRootWidget(board.get());
    view->draw();
    EXPECT_EQ(pixel(100, 100), rgb(0, 0, 255));
    // Drawing stays inside the area.
    EXPECT_EQ(pixel(surfaceWidth, 10), rgb(255, 255, 255));
    EXPECT_EQ(pixel(10, surfaceHeight), rgb(255, 255, 255));
}

// Drawing the cell starts the animation and registers the view as its observer; scrolling by
// (3000, 600) takes the cell out of view, so the next draw stops it and drops the observer.
TEST_F(MapViewing, AnimationsRunOnlyWhileSomeViewDrawsThem) {
    showMap(100, 100);
    auto frameA = solidShape(20, 20, 255, 0, 0);
    auto frameB = solidShape(20, 20, 0, 255, 0);
    NYM_AnimatedShape flag(2);
    flag.setFrame(0, frameA.get());
    flag.setFrame(1, frameB.get());
    map->setCell(2, 4, 1, &flag);
    view->draw();
    EXPECT_EQ(flag.isIdle(), 0) << "drawing starts it";
    EXPECT_TRUE(flag.isObservedBy(view.get()));

    // Scrolled far away: not drawn, so stopped and no longer observed.
    fullSizeArea();
    view->scrollBy(3000, 600);
    view->draw();
    EXPECT_EQ(flag.isIdle(), 1);
    EXPECT_FALSE(flag.isObservedBy(view.get()));

    // A change of a watched animation schedules a redraw of the view.
    view->scrollBy(-3000, -600);
    view->draw();
    flag.notify();
    EXPECT_TRUE(view->getRedrawRequest().isQueued());
    // The queued redraw is flushed and the cell emptied before the local animation goes out of
    // scope.
    NYM_TimeReq::checkTimers();
    system->processRedraws();
    map->setCell(2, 4, 1, nullptr);
}

// follow places the sprite at the given offset, scroll (2000 - 100, 500 - 50); centring uses half
// the area, 320 and 240, less 24 and 30, and later draws keep it centred after the sprite moves.
TEST_F(MapViewing, FollowingASpriteScrollsToItUntilItIsGone) {
    showMap(100, 100);
    fullSizeArea();
    auto figure = solidShape(30, 60, 255, 0, 0);
    auto* sprite = new NYM_sSprite(map.get(), 2000, 500, nullptr);
    sprite->setShape(figure.get());
    view->follow(sprite, 100, 50);
    EXPECT_EQ(view->getScrollX(), 1900);
    EXPECT_EQ(view->getScrollY(), 450);
    view->centreOnFollowed();
    EXPECT_EQ(view->getScrollX(), 2000 - (320 - 24));
    EXPECT_EQ(view->getScrollY(), 500 - (240 - 30));
    sprite->moveTo(2100, 520);
    view->draw();
    EXPECT_EQ(view->getScrollX(), 2100 - 296);
    // Deleting the followed sprite clears the view's follow state; the pending redraw is then
    // flushed.
    delete sprite;
    EXPECT_EQ(view->isFollowing(), 0);
    EXPECT_EQ(view->getFollowed(), nullptr);
    NYM_TimeReq::checkTimers();
    system->processRedraws();
}

// The font description is written into support/ before load, which returns 0 on success; the
// caption stays hidden until setCaptionVisible.
TEST_F(MapViewing, CaptionAndInfoLinesSitInTheirCorners) {
    std::filesystem::create_directories("support");
    std::ofstream("support/caption.fnt") << "family DejaVu Sans\nsize 12\nweight bold\n";
    MGL_Font font;
    ASSERT_EQ(font.load("caption.fnt"), 0);
    showMap(20, 20);
    const NYM_Color yellow(rgb(255, 255, 0));
    view->setCaption("North");
    view->setCaptionFont(&font);
    view->setCaptionColour(&yellow);
    view->setCaptionOffset(5, 5);
    auto yellowBox = [&](int& left, int& top, int& right, int& bottom) {
        // Sentinels: if no yellow pixel is found, right and bottom stay -1 and left and top stay
        // 100000.
        left = top = 100000;
        right = bottom = -1;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (pixel(x, y) == rgb(255, 255, 0)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
    };
    view->draw();
    EXPECT_EQ(countPixels(rgb(255, 255, 0)), 0) << "hidden until made visible";
    view->setCaptionVisible(1);
    int left, top, right, bottom;
    for (int corner : {0, 1, 2, 3}) {
        view->setCaptionCorner(corner);
        clear(0, 0, 0);
        view->draw();
        yellowBox(left, top, right, bottom);
        // Corners 1 and 3 are on the left, 0 and 1 at the top; each must come within 20 pixels of
        // its edges without crossing them.
        const bool leftSide = corner == 1 || corner == 3;
        const bool topSide = corner == 0 || corner == 1;
        EXPECT_TRUE(leftSide ? left < 20 : right > surfaceWidth - 20) << corner;
        EXPECT_TRUE(topSide ? top < 20 : bottom > surfaceHeight - 20) << corner;
        EXPECT_LT(right, surfaceWidth) << corner;
        EXPECT_LT(bottom, surfaceHeight) << corner;
    }
    view->setCaptionVisible(0);
    view->setInfoLine(0, "one");
    view->setInfoLine(2, "three");
    view->setInfoFont(&font);
    view->setInfoColour(&yellow);
    view->setInfoPosition(40, 60);
    view->setInfoVisible(1);
    clear(0, 0, 0);
    view->draw();
    yellowBox(left, top, right, bottom);
    EXPECT_GE(left, 38);
    EXPECT_GE(top, 58);
    EXPECT_GT(bottom, 60 + 30) << "the third line sits 30 pixels lower";
}

} // namespace
