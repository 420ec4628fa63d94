/*
 * Drives a scroll window through a fake pointer and the fixture's millisecond clock, and checks
 * how it lays out its bars, scrolls and passes presses on. SetUp builds a board that holds the
 * window, and a column of ten labels as the window's content; each label records its row number in
 * `pressed` when clicked. The tests press and move the pointer in board coordinates, using the bar
 * positions defined below. They then check `scrollY()` against the content's actual position.
 * TearDown releases the button so that no repeat timer outlives a test.
 */
#include "tests/engine/widgets/WidgetTestSupport.h"

#include "engine/widgets/NYM_ScrollWindow.h"
#include "engine/widgets/WidgetAttributes.h"

#include <memory>
#include <string>
#include <vector>

namespace WA = WidgetAttributes;
using widgettest::WidgetTest;

namespace {

// The window sits at (10, 5) in its board and is 150 by 60; its content is a column of ten
// 100 by 20 labels, so only a vertical bar shows: x 145..159, up arrow y 5..18, down arrow
// y 51..64, track y 19..50 (32 pixels) with a thumb of 32 * 60 / 200 = 9 pixels.
constexpr int kLeft = 10;
constexpr int kTop = 5;
constexpr int kBarX = 150;
constexpr int kUpArrowY = 8;
constexpr int kDownArrowY = 60;
constexpr int kThumbY = 22;
// The thumb's top can move from y 19 to 42, so 23 pixels of thumb travel cover 140 pixels of
// scroll.
constexpr int kThumbTravel = 32 - 9;
constexpr int kMaxScroll = 200 - 60;

} // namespace

class ScrollWindowTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The board is a root that the fixture owns through `roots`, so destroying it also takes
        // down the window.
        board = makeRoot(NYM_Widget::kBulletinBoardClass, {WA::kWidth, 200, WA::kHeight, 100, 0});
        window = static_cast<NYM_ScrollWindow*>(createWidget(
            NYM_Widget::kScrollWindowClass, board,
            {WA::kXInParent, kLeft, WA::kYInParent, kTop, WA::kWidth, 150, WA::kHeight, 60, 0}));
        // Orientation 1 stacks the labels vertically, making the content 100 by 200. The fixture
        // keeps ownership, so tests can detach it and still inspect it.
        content.reset(createWidget(NYM_Widget::kRowColClass, window, {WA::kOrientation, 1, 0}));
        for (int i = 0; i < 10; ++i) {
            createWidget(NYM_Widget::kShapeLabelClass, content.get(),
                         {WA::kWidth, 100, WA::kHeight, 20, WA::kCallbackValue, i,
                          WA::kPressCallback,
                          [this](NYM_Widget*, std::intptr_t value, std::intptr_t) {
                              // The callback value is the row index given at creation, so
                              // `pressed` lists clicked rows in order.
                              pressed.push_back(static_cast<int>(value));
                          },
                          0});
        }
        // The tests read bar state straight after SetUp, so the board is realized and its first
        // redraw processed here.
        board->asManager()->realize();
        system->setRootWidget(board);
        system->processRedraws();
    }

    void TearDown() override {
        // Ends any arrow repeat or thumb drag a test left running, because WidgetTest::TearDown
        // fails if a timed request is still queued.
        system->leftButtonUp(0, 0);
        roots.clear();
        content.reset();
        WidgetTest::TearDown();
    }

    // Content scroll as the content's position shows it.
    int contentOffset() const { return kTop - content->y(); }

    NYM_Widget* board = nullptr;
    NYM_ScrollWindow* window = nullptr;
    std::unique_ptr<NYM_Widget> content; // the window does not own it
    std::vector<int> pressed;
};

TEST_F(ScrollWindowTest, BarsAppearWhereTheContentDoesNotFit) {
    EXPECT_TRUE(window->hasVerticalBar());
    EXPECT_FALSE(window->hasHorizontalBar());
    // 150 minus the 15-pixel vertical bar.
    EXPECT_EQ(window->visibleWidth(), 135);
    EXPECT_EQ(window->visibleHeight(), 60);
    EXPECT_EQ(window->maxScrollY(), kMaxScroll);

    struct Case {
        int width;
        int height;
        bool vertical;
        bool horizontal;
        int visibleWidth;
        int visibleHeight;
    };
    // Take {140, 70}: a height of 70 exceeds 60, so a vertical bar is needed. That leaves 135 <
    // 140 of width, so a horizontal bar is needed too, which cuts the height to 45. {200, 40}
    // still fits the 45 left under a horizontal bar. 135 fits the width left by a vertical bar
    // exactly.
    const std::vector<Case> cases = {
        {150, 60, false, false, 150, 60}, // fits exactly
        {140, 70, true, true, 135, 45},   // the vertical bar makes the horizontal one needed
        {200, 50, true, true, 135, 45},   // and the other way round
        {200, 40, false, true, 150, 45},  {135, 61, true, false, 135, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Creating a label with the window as parent makes it the new content. The unique_ptr
        // destroys it at the end of each iteration.
        std::unique_ptr<NYM_Widget> label(createWidget(
            NYM_Widget::kShapeLabelClass, window, {WA::kWidth, c.width, WA::kHeight, c.height, 0}));
        EXPECT_EQ(window->content(), label.get());
        window->layout();
        EXPECT_EQ(window->hasVerticalBar(), c.vertical);
        EXPECT_EQ(window->hasHorizontalBar(), c.horizontal);
        EXPECT_EQ(window->visibleWidth(), c.visibleWidth);
        EXPECT_EQ(window->visibleHeight(), c.visibleHeight);
    }
    EXPECT_EQ(content->parent(), nullptr) << "a replaced content is detached, not destroyed";
}

TEST_F(ScrollWindowTest, ArrowPressScrollsFivePixelsAndRepeatsEvery70msUntilRelease) {
    // The press itself scrolls 5 pixels. Repeats follow every 70 ms, so after 69 ms nothing more
    // has happened, at 70 ms the scroll is 10, and 140 ms later it is 20.
    system->leftButtonDown(kBarX, kDownArrowY);
    EXPECT_EQ(window->scrollY(), 5);
    EXPECT_EQ(contentOffset(), 5);
    EXPECT_TRUE(system->isQueuedForRedraw(window));
    advance(69);
    EXPECT_EQ(window->scrollY(), 5);
    advance(1);
    EXPECT_EQ(window->scrollY(), 10);
    advance(140);
    EXPECT_EQ(window->scrollY(), 20);
    system->leftButtonUp(kBarX, kDownArrowY);
    advance(300);
    EXPECT_EQ(window->scrollY(), 20);
    EXPECT_FALSE(window->isRepeating());

    // From 20, the press moves up to 15 and one repeat moves it to 10.
    system->leftButtonDown(kBarX, kUpArrowY);
    advance(70);
    EXPECT_EQ(window->scrollY(), 10);
    system->leftButtonUp(kBarX, kUpArrowY);
    EXPECT_EQ(contentOffset(), 10);
    // Presses on the bar never reach the content's labels.
    EXPECT_TRUE(pressed.empty());
}

TEST_F(ScrollWindowTest, ContentNeverScrollsPastEitherEnd) {
    system->leftButtonDown(kBarX, kDownArrowY);
    // The press plus 40 repeats would move 205 pixels, but scrolling stops at 140. The content's
    // top is then at 5 - 140 = -135, and its bottom at 65.
    advance(70 * 40);
    EXPECT_EQ(window->scrollY(), kMaxScroll);
    EXPECT_EQ(content->y() + content->height(), kTop + 60) << "the last row ends at the bottom";
    system->leftButtonUp(kBarX, kDownArrowY);

    system->leftButtonDown(kBarX, kUpArrowY);
    advance(70 * 40);
    EXPECT_EQ(window->scrollY(), 0);
    EXPECT_EQ(content->y(), kTop);
    system->leftButtonUp(kBarX, kUpArrowY);

    // scrollBy reports whether anything moved; at the top there is no room upward.
    EXPECT_FALSE(window->scrollBy(0, -1));
    EXPECT_FALSE(window->scrollBy(-3, 0)) << "no horizontal range";
}

TEST_F(ScrollWindowTest, RepeatStopsWhenThePointerLeavesTheArrowOrTheReleaseIsLost) {
    system->leftButtonDown(kBarX, kDownArrowY);
    // y 58 still lies within the arrow's 51..64.
    system->mouseMove(kBarX, kDownArrowY - 2); // still on the arrow
    advance(70);
    EXPECT_EQ(window->scrollY(), 10);
    system->mouseMove(80, 30); // into the view
    advance(300);
    EXPECT_EQ(window->scrollY(), 10);
    system->leftButtonUp(80, 30);

    system->leftButtonDown(kBarX, kDownArrowY);
    // The press scrolls 5 (10 to 15). Once the button is reset, no repeat follows.
    system->resetLeftButton(); // the host window lost the focus before the release
    advance(300);
    EXPECT_EQ(window->scrollY(), 15);
    EXPECT_FALSE(window->isRepeating());
}

TEST_F(ScrollWindowTest, DraggingTheThumbScrollsInProportion) {
    EXPECT_EQ(window->verticalThumb().offset, 0);
    EXPECT_EQ(window->verticalThumb().length, 9);
    system->leftButtonDown(kBarX, kThumbY);
    EXPECT_TRUE(window->isDraggingThumb());
    EXPECT_EQ(window->scrollY(), 0);

    struct Step {
        int y;
        int scroll;
    };
    const std::vector<Step> steps = {
        {kThumbY + 10, 10 * kMaxScroll / kThumbTravel},
        {kThumbY + kThumbTravel, kMaxScroll},
        {64, kMaxScroll}, // past the end of the track
        {kThumbY + 1, kMaxScroll / kThumbTravel},
        {5, 0}, // past the start
    };
    for (const Step& s : steps) {
        system->mouseMove(kBarX, s.y);
        EXPECT_EQ(window->scrollY(), s.scroll) << "pointer at y " << s.y;
        EXPECT_EQ(contentOffset(), s.scroll);
    }
    system->mouseMove(kBarX, kThumbY + kThumbTravel);
    EXPECT_EQ(window->verticalThumb().offset, kThumbTravel);
    system->leftButtonUp(kBarX, kThumbY + kThumbTravel);
    EXPECT_FALSE(window->isDraggingThumb());
    system->mouseMove(kBarX, kThumbY);
    EXPECT_EQ(window->scrollY(), kMaxScroll) << "moving without the button scrolls nothing";
}

TEST_F(ScrollWindowTest, PressesInTheViewReachTheScrolledContent) {
    // (15, 10) lies 5 pixels into the unscrolled content, inside row 0.
    system->leftButtonDown(kLeft + 5, kTop + 5);
    system->leftButtonUp(kLeft + 5, kTop + 5);
    window->scrollBy(0, 45);
    // With a scroll of 45, the content's top is at -40, so y 10 is 50 pixels into the content: row
    // 2 covers 40..59.
    system->leftButtonDown(kLeft + 5, kTop + 5); // row 2 now shows at the top
    system->leftButtonUp(kLeft + 5, kTop + 5);
    // x 130 is 120 pixels into the view, past the 100-pixel labels, so no row is hit.
    system->leftButtonDown(kLeft + 120, kTop + 5); // right of the content, inside the view
    system->leftButtonUp(kLeft + 120, kTop + 5);
    EXPECT_EQ(pressed, (std::vector<int>{0, 2}));

    // With kIgnoreInput set, neither the arrow nor the content reacts, so the scroll and the press
    // list stay as they were.
    window->setValue(WA::kIgnoreInput, 1);
    system->leftButtonDown(kBarX, kDownArrowY);
    system->leftButtonDown(kLeft + 5, kTop + 5);
    EXPECT_EQ(window->scrollY(), 45);
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(ScrollWindowTest, ReplacingTheContentScrollsBackToTheStart) {
    window->scrollBy(0, 30);
    auto grid = std::unique_ptr<NYM_Widget>(
        createWidget(NYM_Widget::kRowColClass, nullptr, {WA::kOrientation, 1, 0}));
    createWidget(NYM_Widget::kShapeLabelClass, grid.get(), {WA::kWidth, 50, WA::kHeight, 300, 0});
    window->replaceChild(content.get(), grid.get());
    EXPECT_EQ(window->content(), grid.get());
    EXPECT_EQ(grid->parent(), window);
    EXPECT_EQ(grid->top(), board);
    EXPECT_FALSE(content->isManaged());
    EXPECT_EQ(content->parent(), nullptr);
    EXPECT_EQ(window->scrollY(), 0);
    EXPECT_EQ(grid->y(), kTop);
    // The new content is 300 high in a 60-high view: 300 - 60 = 240.
    EXPECT_EQ(window->maxScrollY(), 240);
    system->processRedraws();
    grid.reset();
    // Destroying the content also clears the window's reference to it.
    EXPECT_EQ(window->content(), nullptr);
    system->processRedraws();
}
