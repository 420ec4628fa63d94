/*
 * Draws widget trees on the test surface and checks the result by pixel and by callback. The
 * palette grid fixture builds a board holding a scroll window with a column of rows of framed,
 * scaled picture labels, realizes it and draws it once; its tests then mark frames, scroll and
 * probe colours. The drawing-area tests record pointer and key callbacks by event number and the
 * resize and destroy notices of a client, and the board tests check background tiling and a popup
 * that takes presses. Every attribute list given to makeRoot, createWidget and setWidgetAttributes
 * ends with 0.
 */
#include "tests/engine/widgets/WidgetTestSupport.h"

#include "engine/widgets/NYM_DrawingArea.h"
#include "engine/widgets/NYM_DrawingAreaClient.h"
#include "engine/widgets/NYM_Frame.h"
#include "engine/widgets/NYM_ScrollWindow.h"
#include "engine/widgets/WidgetAttributes.h"

#include <memory>
#include <string>
#include <vector>

namespace WA = WidgetAttributes;
using widgettest::WidgetTest;

namespace {

// The palette grid of the tile browser in small: a board holding a scroll window whose
// content is a column (spacing 1) of rows of frames (margins 2) around 16 by 8 labels, each
// showing a 32 by 16 picture (blue left half, green right half) scaled to fit. Frames are
// 20 by 12, rows 13 apart; six rows of five overflow the 60-pixel window.
constexpr int kWindowX = 10;
constexpr int kWindowY = 5;
constexpr int kRows = 6;
constexpr int kColumns = 5;
// A 16-pixel label plus 2-pixel margins on both sides, and rows have no spacing, so frames sit 20
// apart.
constexpr int kFrameWidth = 20;
// A frame is 12 high (8-pixel label plus margins of 2) and rows are spaced by 1, so six rows take
// 6 * 12 + 5 = 77 pixels, more than the window's 60.
constexpr int kRowPitch = 13;

} // namespace

class PaletteGridTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        gold = rgb(255, 215, 0);
        background = rgb(151, 182, 165);
        outline = rgb(10, 10, 10);
        track = rgb(191, 191, 191);
        red = rgb(255, 0, 0);
        blue = rgb(0, 0, 255);
        green = rgb(0, 255, 0);
        // The 32 by 16 picture is scaled into 16 by 8 labels, so each half shows as 8 columns by 8
        // rows.
        picture = twoToneShape(32, 16, {0, 0, 255}, {0, 255, 0});

        board = makeRoot(NYM_Widget::kBulletinBoardClass,
                         {WA::kWidth, 200, WA::kHeight, 80, WA::kColour, gold, 0});
        window = static_cast<NYM_ScrollWindow*>(
            createWidget(NYM_Widget::kScrollWindowClass, board,
                         {WA::kXInParent, kWindowX, WA::kYInParent, kWindowY, WA::kWidth, 150,
                          WA::kHeight, 60, WA::kColour, background, WA::kColour2, outline,
                          WA::kTrackColour, track, WA::kTransparent, 0, 0}));
        // grid is held by the fixture and released in TearDown after the roots; kOrientation 1
        // stacks the rows as a column.
        grid.reset(createWidget(NYM_Widget::kRowColClass, window,
                                {WA::kSpacing, 1, WA::kOrientation, 1, 0}));
        for (int r = 0; r < kRows; ++r) {
            NYM_Widget* row = createWidget(NYM_Widget::kRowColClass, grid.get(),
                                           {WA::kSpacing, 0, WA::kRowAlignment, 1, 0});
            for (int c = 0; c < kColumns; ++c) {
                NYM_Widget* frame = createWidget(NYM_Widget::kFrameClass, row,
                                                 {WA::kMarginX, 2, WA::kMarginY, 2, 0});
                frames.push_back(frame);
                createWidget(
                    NYM_Widget::kShapeLabelClass, frame,
                    {WA::kShape, picture.get(), WA::kWidth, 16, WA::kHeight, 8, WA::kScaled, 1, 0});
            }
        }
        // The tree is realized before it becomes the root and is drawn, so every test starts from
        // a drawn grid.
        board->asManager()->realize();
        system->setRootWidget(board);
        board->redraw();
    }

    void TearDown() override {
        // Releasing the button first ends any press a test left down while the widgets still
        // exist; the roots go before grid, and both before the base teardown.
        system->leftButtonUp(0, 0);
        roots.clear();
        grid.reset();
        WidgetTest::TearDown();
    }

    int frameX(int column) const { return kWindowX + column * kFrameWidth; }
    // Frame origin on the surface; for row 1 scrolled by 5 that is 5 + 13 - 5 = 13.
    int frameY(int row, int scrolled = 0) const { return kWindowY + row * kRowPitch - scrolled; }

    std::unique_ptr<MGL_Shape> picture;
    NYM_Widget* board = nullptr;
    NYM_ScrollWindow* window = nullptr;
    std::unique_ptr<NYM_Widget> grid;
    std::vector<NYM_Widget*> frames;
    uint16_t gold = 0, background = 0, outline = 0, track = 0, red = 0, blue = 0, green = 0;
};

TEST_F(PaletteGridTest, MarkedFrameShowsARedBorderAroundItsPicture) {
    // Row 1, column 2 is frame index 1 * 5 + 2 = 7, at (50, 18).
    NYM_Widget* marked = frames[1 * kColumns + 2];
    marked->setColour(WA::kColour, NYM_Color(red));
    // Changing the colour queues exactly one redraw.
    EXPECT_EQ(system->processRedraws(), 1);

    const int fx = frameX(2);
    const int fy = frameY(1);
    ASSERT_EQ(marked->x(), fx);
    ASSERT_EQ(marked->y(), fy);
    struct Probe {
        std::string what;
        int x;
        int y;
        uint16_t colour;
    };
    // The picture covers fx + 2 to fx + 17 and fy + 2 to fy + 9, blue up to fx + 9, and the
    // 2-pixel ring around it is the border. Row 0 spans y 5 to 16 and row 1 starts at 18, so y 17
    // is row spacing; unmarked frames show the window background where a border would be.
    const std::vector<Probe> probes = {
        {"marked frame, outer corner", fx, fy, red},
        {"marked frame, inner border", fx + 1, fy + 1, red},
        {"marked frame, far corner", fx + 19, fy + 11, red},
        {"picture, left half", fx + 2, fy + 2, blue},
        {"picture, last blue column", fx + 9, fy + 9, blue},
        {"picture, right half", fx + 10, fy + 2, green},
        {"picture, last pixel", fx + 17, fy + 9, green},
        {"border right of the picture", fx + 18, fy + 5, red},
        {"unmarked frame border shows the window", frameX(0), frameY(0), background},
        {"unmarked picture", frameX(0) + 2, frameY(0) + 2, blue},
        {"spacing between rows", frameX(0) + 5, frameY(0) + 12, background},
        {"view right of the grid", 120, 20, background},
        {"up arrow outline", 145, 5, outline},
        {"track below the thumb", 150, 45, track},
        {"board around the window", 5, 5, gold},
        {"board right of the window", 165, 40, gold},
        {"board below the window", 50, 70, gold},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(pixel(p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y;
    }
}

TEST_F(PaletteGridTest, ScrolledGridIsClippedToTheWindow) {
    system->processRedraws();
    frames[1 * kColumns + 2]->setColour(WA::kColour, NYM_Color(red));
    // Pressing and releasing the down arrow scrolls the content by 5.
    system->leftButtonDown(150, 60); // the down arrow
    system->leftButtonUp(150, 60);
    ASSERT_EQ(window->scrollY(), 5);
    system->processRedraws();

    EXPECT_EQ(pixel(frameX(2), frameY(1, 5)), red);
    EXPECT_EQ(pixel(frameX(2) + 2, frameY(1, 5) + 2), blue);
    // The first row now starts above the window; nothing of it shows over the board.
    EXPECT_EQ(pixel(frameX(0) + 2, kWindowY - 1), gold);
    // Row 0 now starts at y 0, so its picture covers y 2 to 9 and the window's top row, y 5, shows
    // blue.
    EXPECT_EQ(pixel(frameX(0) + 2, kWindowY), blue);
    // A frame scrolled partly out of the view is drawn only inside it, even alone.
    frames[0]->setColour(WA::kColour, NYM_Color(red));
    system->processRedraws();
    // Frame 0's left border runs from y 0 to 11; the part above y 5 stays board gold.
    EXPECT_EQ(pixel(frameX(0), kWindowY - 1), gold);
    EXPECT_EQ(pixel(frameX(0), kWindowY), red);
    // Unmarking redraws the window, so the old border goes.
    frames[0]->setValue(WA::kTransparent, 1);
    window->redraw();
    system->processRedraws();
    EXPECT_EQ(pixel(frameX(0), kWindowY), background);
}

namespace {

// Keeps every size reported on resize, in order, and the last area reported destroyed.
struct RecordingClient : NYM_DrawingAreaClient {
    void drawingAreaResized(NYM_DrawingArea* area) override {
        sizes.emplace_back(area->width(), area->height());
    }
    void drawingAreaDestroyed(NYM_DrawingArea* area) override { destroyed = area; }
    std::vector<std::pair<int, int>> sizes;
    NYM_DrawingArea* destroyed = nullptr;
};

} // namespace

using DrawingAreaTest = WidgetTest;

TEST_F(DrawingAreaTest, AreaInAFrameFillsWithItsColourOrCallsItsDrawCallback) {
    NYM_Widget* board = makeRoot(NYM_Widget::kBulletinBoardClass,
                                 {WA::kWidth, 64, WA::kHeight, 48, WA::kTransparent, 1, 0});
    NYM_Widget* frame =
        createWidget(NYM_Widget::kFrameClass, board, {WA::kXInParent, 0, WA::kYInParent, 0, 0});
    auto* area = static_cast<NYM_DrawingArea*>(
        createWidget(NYM_Widget::kDrawingAreaClass, frame,
                     {WA::kWidth, 40, WA::kHeight, 30, WA::kColour, rgb(0, 0, 0), 0}));
    board->asManager()->realize();
    system->setRootWidget(board);
    // The white fill goes straight to the surface before the redraw, so pixels the transparent
    // board leaves alone stay white.
    system->setColor(NYM_Color(rgb(255, 255, 255)));
    system->fillRect(0, 0, 100, 100);
    area->redraw();
    system->processRedraws();
    EXPECT_EQ(pixel(0, 0), rgb(0, 0, 0));
    EXPECT_EQ(pixel(39, 29), rgb(0, 0, 0));
    EXPECT_EQ(pixel(40, 29), rgb(255, 255, 255)) << "the board is transparent";

    std::vector<std::pair<std::intptr_t, std::intptr_t>> drawn;
    // The draw callback receives the area and the two data values set alongside it.
    setWidgetAttributes(area, {WA::kAreaDrawData1, 7, WA::kAreaDrawData2, 8, WA::kAreaDraw,
                               [&](NYM_Widget* w, std::intptr_t a, std::intptr_t b) {
                                   EXPECT_EQ(w, area);
                                   drawn.emplace_back(a, b);
                               },
                               0});
    area->redraw();
    system->processRedraws();
    // One redraw calls the callback exactly once, with 7 and 8.
    EXPECT_EQ(drawn, (std::vector<std::pair<std::intptr_t, std::intptr_t>>{{7, 8}}));
}

TEST_F(DrawingAreaTest, PointerEventsGoToTheCallbacksByEventNumber) {
    NYM_Widget* board =
        makeRoot(NYM_Widget::kBulletinBoardClass, {WA::kWidth, 64, WA::kHeight, 48, 0});
    auto* area = static_cast<NYM_DrawingArea*>(
        createWidget(NYM_Widget::kDrawingAreaClass, board,
                     {WA::kXInParent, 4, WA::kYInParent, 4, WA::kWidth, 40, WA::kHeight, 30, 0}));
    board->asManager()->realize();
    system->setRootWidget(board);
    std::vector<std::tuple<int, std::intptr_t, std::intptr_t>> calls;
    // Each of events 41 to 47 records its own number with the two values passed.
    for (int event = 41; event <= 47; ++event) {
        area->setCallback(event, [&calls, event](NYM_Widget*, std::intptr_t x, std::intptr_t y) {
            calls.emplace_back(event, x, y);
        });
    }
    system->leftButtonDown(10, 11);
    // The release is reported as 42 at the press position (10, 11), not (12, 13); the right press
    // and release likewise give 43 and 44 at (14, 15).
    system->leftButtonUp(12, 13);
    system->rightButtonDown(14, 15);
    system->rightButtonUp(16, 17);
    system->mouseMove(18, 19);
    // Before the area has focus this key reaches no callback; after setFocus the next key arrives
    // as event 46 with 66 and 3.
    system->keyDown(65, 3);
    system->setFocus(area);
    system->keyDown(66, 3);
    MGL_Shape dragged;
    // With a drag shape set, the right release is reported as 47 instead of 44, still at the press
    // position, and the drag shape is cleared.
    system->setDragShape(&dragged);
    system->rightButtonDown(20, 21);
    system->rightButtonUp(22, 23);
    using Call = std::tuple<int, std::intptr_t, std::intptr_t>;
    EXPECT_EQ(calls, (std::vector<Call>{{41, 10, 11},
                                        {42, 10, 11},
                                        {43, 14, 15},
                                        {44, 14, 15},
                                        {45, 18, 19},
                                        {46, 66, 3},
                                        {43, 20, 21},
                                        {47, 20, 21}}));
    EXPECT_EQ(system->dragShape(), nullptr);
    // Focus is dropped before the fixture destroys the widgets.
    system->setFocus(nullptr);
}

TEST_F(DrawingAreaTest, ResizingTellsTheClientAndDestructionLetsItGo) {
    NYM_Widget* board =
        makeRoot(NYM_Widget::kBulletinBoardClass, {WA::kWidth, 64, WA::kHeight, 48, 0});
    auto* area = static_cast<NYM_DrawingArea*>(
        createWidget(NYM_Widget::kDrawingAreaClass, board, {WA::kWidth, 40, WA::kHeight, 30, 0}));
    board->asManager()->realize();
    RecordingClient client;
    area->setClient(&client);
    // Setting the width it already has reports nothing; 50 then gives (50, 30) and height 35 gives
    // (50, 35).
    area->setValue(WA::kWidth, 40);
    area->setValue(WA::kWidth, 50);
    area->setValue(WA::kHeight, 35);
    EXPECT_EQ(client.sizes, (std::vector<std::pair<int, int>>{{50, 30}, {50, 35}}));
    // Deleting the area reports it to its client, compared here only by pointer.
    board->asManager()->deleteChild(area);
    EXPECT_EQ(client.destroyed, area);
}

using BoardTest = WidgetTest;

TEST_F(BoardTest, BackgroundShapeSizesTheBoardOrIsTiledOverIt) {
    auto tile = twoToneShape(16, 8, {0, 0, 255}, {0, 255, 0});
    // Without a size of its own, the board takes the 16 by 8 size of its shape.
    NYM_Widget* sized = makeRoot(NYM_Widget::kBulletinBoardClass, {WA::kShape, tile.get(), 0});
    EXPECT_EQ(sized->width(), 16);
    EXPECT_EQ(sized->height(), 8);

    NYM_Widget* tiled = makeRoot(NYM_Widget::kBulletinBoardClass,
                                 {WA::kShape, tile.get(), WA::kWidth, 40, WA::kHeight, 20,
                                  WA::kTiledBackground, 1, WA::kX, 100, WA::kY, 50, 0});
    tiled->asManager()->realize();
    system->setColor(NYM_Color(rgb(255, 255, 255)));
    system->fillRect(0, 0, kSurfaceWidth - 1, kSurfaceHeight - 1);
    system->setScreen(nullptr);
    system->setRootWidget(tiled);
    tiled->redraw();
    system->processRedraws();
    const uint16_t blue = rgb(0, 0, 255);
    const uint16_t green = rgb(0, 255, 0);
    // Tiles start at the board origin (100, 50) and repeat every 16 by 8; (131, 69) is offset 31,
    // 19, on the green half of the second tile across, and (139, 69) is column 7 of the third
    // tile, still blue.
    EXPECT_EQ(pixel(100, 50), blue);
    EXPECT_EQ(pixel(108, 50), green);
    EXPECT_EQ(pixel(116, 58), blue) << "second tile each way";
    EXPECT_EQ(pixel(131, 69), green);
    EXPECT_EQ(pixel(139, 69), blue) << "the third tile is cut at the board's edge";
    // (140, 69) and (139, 70) are one past the board's 40 by 20 area.
    EXPECT_EQ(pixel(140, 69), rgb(255, 255, 255));
    EXPECT_EQ(pixel(139, 70), rgb(255, 255, 255));
}

TEST_F(BoardTest, APopupBoardIsLaidOutWhereItIsShownAndTakesPresses) {
    NYM_Widget* root =
        makeRoot(NYM_Widget::kBulletinBoardClass, {WA::kWidth, 100, WA::kHeight, 100, 0});
    root->asManager()->realize();
    system->setRootWidget(root);
    NYM_Widget* popup = makeRoot(NYM_Widget::kBulletinBoardClass,
                                 {WA::kWidth, 30, WA::kHeight, 20, WA::kColour, rgb(255, 0, 0), 0});
    int pressed = 0;
    NYM_Widget* label = createWidget(
        NYM_Widget::kShapeLabelClass, popup,
        {WA::kXInParent, 5, WA::kYInParent, 5, WA::kWidth, 10, WA::kHeight, 10, WA::kPressCallback,
         [&](NYM_Widget*, std::intptr_t, std::intptr_t) { ++pressed; }, 0});
    // Showing the popup at (40, 50) lays it out there, so the label placed at 5, 5 in it lands at
    // (45, 55).
    system->setPopup(popup, 40, 50);
    EXPECT_TRUE(popup->isLaidOut());
    EXPECT_EQ(label->x(), 45);
    EXPECT_EQ(label->y(), 55);
    system->processRedraws();
    EXPECT_EQ(pixel(40, 50), rgb(255, 0, 0));
    // (69, 69) is the popup's last pixel: 40 + 29, 50 + 19.
    EXPECT_EQ(pixel(69, 69), rgb(255, 0, 0));
    // (47, 57) falls inside the 10 by 10 label, so its press callback runs once.
    system->leftButtonDown(47, 57);
    system->leftButtonUp(47, 57);
    EXPECT_EQ(pressed, 1);
    system->leftButtonDown(10, 10); // outside the popup: nobody takes it
    system->leftButtonUp(10, 10);
    EXPECT_EQ(pressed, 1);
}
