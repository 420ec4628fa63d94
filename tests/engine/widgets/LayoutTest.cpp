/*
 * Checks how the row-column, frame and bulletin-board managers size and place their children, and
 * how presses reach those children. Each test builds a tree with makeRoot and createWidget, lays
 * it out with realize, and compares the positions and sizes that result. Several tests then call
 * processRedraws to see which widgets a change puts on the update and redraw lists. The last tests
 * check that adding, deleting or destroying a child keeps the parent's child list, the system's
 * queues and the focus correct.
 */
#include "tests/engine/widgets/WidgetTestSupport.h"

#include "engine/widgets/NYM_BulletinBoard.h"
#include "engine/widgets/NYM_Frame.h"
#include "engine/widgets/NYM_RowCol.h"
#include "engine/widgets/NYM_ShapeLabel.h"
#include "engine/widgets/WidgetAttributes.h"

#include <functional>
#include <string>
#include <vector>

namespace WA = WidgetAttributes;
using widgettest::WidgetTest;

namespace {

constexpr int kBoard = NYM_Widget::kBulletinBoardClass;
constexpr int kRowCol = NYM_Widget::kRowColClass;
constexpr int kFrame = NYM_Widget::kFrameClass;
constexpr int kLabel = NYM_Widget::kShapeLabelClass;

// Records the value and client data that a press callback receives, so a test can see which label
// fired and what it was given.
struct Press {
    std::intptr_t value;
    std::intptr_t data;
};

} // namespace

using LayoutTest = WidgetTest;

TEST_F(LayoutTest, RowsAndColumnsSizeThemselvesFromTheirChildren) {
    struct Case {
        std::string name;
        bool column;
        int spacing;
        int margin;
        std::vector<std::pair<int, int>> children; // width, height of labels
        int width;
        int height;
    };
    // Worked sizes: a column of heights 20 and 30 with spacing 1 is 20+1+30=51 high and as wide as
    // its widest child, 12. Three 10-wide children in a row with spacing 3 and margin 2 give
    // 2+10+3+10+3+10+2=40 by 5+2+2=9. An empty column is only its two margins each way, 3+3=6, and
    // its spacing is not used.
    const std::vector<Case> cases = {
        {"column of 20 and 30 with spacing 1", true, 1, 0, {{10, 20}, {12, 30}}, 12, 51},
        {"row of 27 and 34 with spacing 0", false, 0, 0, {{27, 5}, {34, 7}}, 61, 7},
        {"row with margins and spacing", false, 3, 2, {{10, 5}, {10, 5}, {10, 5}}, 40, 9},
        {"empty column keeps only its margins", true, 4, 3, {}, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NYM_Widget* box =
            makeRoot(kRowCol, {WA::kOrientation, c.column ? 1 : 0, WA::kSpacing, c.spacing,
                               WA::kMarginX, c.margin, WA::kMarginY, c.margin, 0});
        std::vector<NYM_Widget*> labels;
        for (auto [w, h] : c.children) {
            labels.push_back(createWidget(kLabel, box, {WA::kWidth, w, WA::kHeight, h, 0}));
        }
        // The box is placed before realize, so the expected child positions below start from 7,9
        // and not from 0,0.
        box->place(7, 9);
        box->asManager()->realize();
        EXPECT_EQ(box->width(), c.width);
        EXPECT_EQ(box->height(), c.height);
        // The first child sits one margin in from the box's origin along the layout axis; each
        // later child is one child extent plus the spacing further on.
        int along = (c.column ? 9 : 7) + c.margin;
        for (NYM_Widget* label : labels) {
            EXPECT_TRUE(label->isLaidOut());
            EXPECT_EQ(label->top(), box);
            EXPECT_EQ(c.column ? label->y() : label->x(), along);
            // Across the layout axis, every child starts one margin in from the box's edge.
            EXPECT_EQ(c.column ? label->x() : label->y(), (c.column ? 7 : 9) + c.margin);
            along += (c.column ? label->height() : label->width()) + c.spacing;
        }
    }
}

TEST_F(LayoutTest, RowOfFramesIsAsWideAsTheFrames) {
    NYM_Widget* row = makeRoot(kRowCol, {WA::kSpacing, 0, 0});
    for (int contentWidth : {23, 30}) {
        // Each frame adds a 2-pixel margin on both sides, so the contents 23 and 30 give frames 27
        // and 34 wide and 10+4=14 high.
        NYM_Widget* frame = createWidget(kFrame, row, {WA::kMarginX, 2, WA::kMarginY, 2, 0});
        createWidget(kLabel, frame, {WA::kWidth, contentWidth, WA::kHeight, 10, 0});
    }
    row->asManager()->realize();
    EXPECT_EQ(row->width(), 27 + 34);
    EXPECT_EQ(row->height(), 14);
}

TEST_F(LayoutTest, AlignmentCentresChildrenAcrossTheBox) {
    // With the alignment values used here, the column centres narrower children: (31-10)/2 rounds
    // down to 10. The row centres shorter ones: (20-6)/2=7. A row given no alignment attribute
    // keeps them at the top.
    NYM_Widget* column = makeRoot(kRowCol, {WA::kOrientation, 1, WA::kColumnAlignment, 2, 0});
    NYM_Widget* narrow = createWidget(kLabel, column, {WA::kWidth, 10, WA::kHeight, 4, 0});
    createWidget(kLabel, column, {WA::kWidth, 31, WA::kHeight, 4, 0});
    NYM_Widget* row = makeRoot(kRowCol, {WA::kRowAlignment, 0, 0});
    NYM_Widget* low = createWidget(kLabel, row, {WA::kWidth, 4, WA::kHeight, 6, 0});
    createWidget(kLabel, row, {WA::kWidth, 4, WA::kHeight, 20, 0});
    NYM_Widget* keepsTop = makeRoot(kRowCol, {0});
    NYM_Widget* top = createWidget(kLabel, keepsTop, {WA::kWidth, 4, WA::kHeight, 6, 0});
    createWidget(kLabel, keepsTop, {WA::kWidth, 4, WA::kHeight, 20, 0});
    for (NYM_Widget* box : {column, row, keepsTop}) {
        box->asManager()->realize();
    }
    EXPECT_EQ(narrow->x(), 10); // (31 - 10) / 2
    EXPECT_EQ(low->y(), 7);     // (20 - 6) / 2
    EXPECT_EQ(top->y(), 0);
}

TEST_F(LayoutTest, FrameWithMarginsPassesPressesOnlyInsideThem) {
    // The frame's margins of 2 make it 48+4=52 by 24+4=28, covering x 100..151 and y 50..77. The
    // label covers x 102..149 and y 52..75.
    NYM_Widget* frame = makeRoot(kFrame, {WA::kMarginX, 2, WA::kMarginY, 2, 0});
    std::vector<Press> presses;
    NYM_Widget* label = createWidget(kLabel, frame,
                                     {WA::kWidth, 48, WA::kHeight, 24, WA::kCallbackValue, 10,
                                      WA::kClientData, 77, WA::kPressCallback,
                                      [&](NYM_Widget*, std::intptr_t value, std::intptr_t data) {
                                          presses.push_back({value, data});
                                      },
                                      0});
    frame->place(100, 50);
    frame->asManager()->realize();
    ASSERT_EQ(frame->width(), 52);
    ASSERT_EQ(frame->height(), 28);
    EXPECT_EQ(label->x(), 102);
    EXPECT_EQ(label->y(), 52);

    struct Probe {
        int x;
        int y;
        int handled;
    };
    // Each probe that lands on the frame but outside the label must go unhandled. Only the label's
    // corner pixels are handled, so exactly two presses reach the callback.
    const std::vector<Probe> probes = {
        {151, 60, 0}, // outermost column
        {150, 60, 0}, // inside the right margin
        {100, 60, 0}, // leftmost column
        {120, 51, 0}, // top margin
        {120, 76, 0}, // bottom margin
        {102, 52, 1}, // first pixel of the label
        {149, 75, 1}, // last pixel of the label
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(frame->press(p.x, p.y), p.handled);
    }
    ASSERT_EQ(presses.size(), 2u);
    // The callback gets the label's kCallbackValue and kClientData, not the press position.
    EXPECT_EQ(presses[0].value, 10);
    EXPECT_EQ(presses[0].data, 77);
}

TEST_F(LayoutTest, BoardOffersAPressToLaterChildrenWhenALabelHasNoCallback) {
    NYM_Widget* board = makeRoot(kBoard, {WA::kWidth, 100, WA::kHeight, 100, 0});
    // This label has no press callback, so it declines presses even though it contains them. That
    // lets the board offer the press to the next child whose rectangle overlaps at 20..59.
    NYM_Widget* silent = createWidget(kLabel, board, {WA::kWidth, 40, WA::kHeight, 40, 0});
    int pressed = 0;
    createWidget(kLabel, board,
                 {WA::kXInParent, 20, WA::kYInParent, 20, WA::kWidth, 40, WA::kHeight, 40,
                  WA::kPressCallback, [&](NYM_Widget*, std::intptr_t, std::intptr_t) { ++pressed; },
                  0});
    std::vector<std::pair<std::intptr_t, std::intptr_t>> released;
    board->setCallback(WA::kReleaseCallback, [&](NYM_Widget*, std::intptr_t x, std::intptr_t y) {
        released.emplace_back(x, y);
    });
    board->asManager()->realize();

    EXPECT_EQ(silent->press(30, 30), 0);
    EXPECT_EQ(board->press(30, 30), 1); // both labels contain it; the second handles it
    EXPECT_EQ(pressed, 1);
    // Only the silent label contains 5,5, and it declines, so the board reports the press as
    // unhandled.
    EXPECT_EQ(board->press(5, 5), 0); // only the silent label
    EXPECT_EQ(board->press(90, 90), 0);
    // No child contains 90,90, and the board's own release callback handles it, receiving the
    // position as its two arguments.
    EXPECT_EQ(board->release(90, 90), 1);
    EXPECT_EQ(released, (std::vector<std::pair<std::intptr_t, std::intptr_t>>{{90, 90}}));
}

TEST_F(LayoutTest, UnmanagedOrEmptyWidgetsDoNotContainPoints) {
    NYM_Widget* board = makeRoot(kBoard, {WA::kWidth, 50, WA::kHeight, 50, 0});
    NYM_Widget* label = createWidget(kLabel, board, {WA::kWidth, 10, WA::kHeight, 10, 0});
    // No width is set, so the label is 0 wide and contains no point.
    NYM_Widget* empty = createWidget(kLabel, board, {WA::kHeight, 10, 0});
    // contains is false until realize has laid the widget out.
    EXPECT_FALSE(label->contains(0, 0)) << "not laid out yet";
    board->asManager()->realize();
    EXPECT_TRUE(label->contains(0, 0));
    EXPECT_TRUE(label->contains(9, 9));
    // The rectangle is half-open: a 10-wide label at 0 contains x 0..9 and not 10.
    EXPECT_FALSE(label->contains(10, 9));
    EXPECT_FALSE(empty->contains(0, 0));
    // Once a widget is unmanaged it no longer contains any point, even though it was laid out.
    label->setManaged(0);
    EXPECT_FALSE(label->contains(0, 0));
}

TEST_F(LayoutTest, SettingASizeQueuesOnlyRealChanges) {
    NYM_Widget* board = makeRoot(kBoard, {WA::kWidth, 100, WA::kHeight, 80, 0});
    NYM_Widget* row = createWidget(kRowCol, board, {WA::kXInParent, 5, WA::kYInParent, 6, 0});
    NYM_Widget* label = createWidget(kLabel, row, {WA::kWidth, 20, WA::kHeight, 10, 0});
    board->asManager()->realize();
    system->setRootWidget(board);
    // Drains what realize and setRootWidget queued, so later checks see only what the setValue
    // calls add.
    system->processRedraws();

    // Setting a size to the value it already has queues neither an update nor a redraw.
    label->setValue(WA::kWidth, 20);
    label->setValue(WA::kHeight, 10);
    EXPECT_FALSE(system->isQueuedForUpdate(label));
    EXPECT_FALSE(system->isQueuedForRedraw(label));
    EXPECT_EQ(system->processRedraws(), 0);

    // A real change queues the label for both lists; one processRedraws call handles them and
    // clears both flags.
    label->setValue(WA::kWidth, 33);
    EXPECT_TRUE(system->isQueuedForUpdate(label));
    EXPECT_TRUE(system->isQueuedForRedraw(label));
    EXPECT_EQ(system->processRedraws(), 1);
    // The label's update laid its row out again, which grew.
    EXPECT_EQ(row->width(), 33);
    // The grown row keeps the position given by its kXInParent.
    EXPECT_EQ(row->x(), 5);
    EXPECT_FALSE(label->needsUpdate());
    EXPECT_FALSE(label->needsRedraw());
    EXPECT_EQ(system->processRedraws(), 0);
}

TEST_F(LayoutTest, CreateWidgetBuildsTheTreeAndIgnoresUnknownClasses) {
    testing::internal::CaptureStdout();
    // No widget exists for class 6, so createWidget prints this line and returns null.
    EXPECT_EQ(createWidget(6, nullptr, {0}), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "createWidget: no widget of class 6\n");

    // A root from makeRoot is managed and is its own top; kX sets its position directly.
    NYM_Widget* board = makeRoot(kBoard, {WA::kWidth, 30, WA::kHeight, 40, WA::kX, 3, 0});
    EXPECT_TRUE(board->isManaged());
    EXPECT_EQ(board->top(), board);
    EXPECT_EQ(board->x(), 3);
    EXPECT_EQ(board->width(), 30);
    // The attribute list stops at the first 0 attribute, so the kYInParent pair after it is never
    // read.
    NYM_Widget* frame = createWidget(kFrame, board, {WA::kXInParent, 4, 0, WA::kYInParent, 9});
    EXPECT_EQ(frame->parent(), board);
    EXPECT_EQ(frame->top(), board);
    // A new child is managed at once but is not laid out until its tree is realized.
    EXPECT_TRUE(frame->isManaged());
    EXPECT_FALSE(frame->isLaidOut());
    EXPECT_EQ(frame->xInParent(), 4);
    EXPECT_EQ(frame->yInParent(), 0) << "pairs after attribute 0 are not applied";
    // The list ends after kHeight with no value, so that attribute is dropped and the height stays
    // 0.
    NYM_Widget* label = createWidget(kLabel, frame, {WA::kWidth, 5, WA::kHeight});
    EXPECT_EQ(label->top(), board);
    EXPECT_EQ(label->width(), 5);
    EXPECT_EQ(label->height(), 0) << "an attribute without value is ignored";
    // The label belongs to the frame, so the board's only direct child is the frame.
    EXPECT_EQ(board->asManager()->children(), std::vector<NYM_Widget*>{frame});
}

// Adding or deleting a child updates the box before the call returns; nothing waits on the
// update list. Adding lays the box out before its update, so only a deletion finds the box
// resized and passes the update on to the column holding it.
TEST_F(LayoutTest, AddingOrDeletingAChildUpdatesAtOnce) {
    NYM_Widget* board = makeRoot(kBoard, {WA::kWidth, 100, WA::kHeight, 80, 0});
    NYM_Widget* column = createWidget(kRowCol, board, {WA::kOrientation, 1, 0});
    NYM_Widget* row = createWidget(kRowCol, column, {WA::kSpacing, 1, 0});
    createWidget(kLabel, row, {WA::kWidth, 20, WA::kHeight, 10, 0});
    // The column stacks the row above this label, so its y equals the row's height: 10 at first,
    // and 14 after the 30x14 label is added.
    NYM_Widget* below = createWidget(kLabel, column, {WA::kWidth, 5, WA::kHeight, 5, 0});
    board->asManager()->realize();
    system->setRootWidget(board);
    system->processRedraws();
    NYM_Widget* added = createWidget(kLabel, nullptr, {WA::kWidth, 30, WA::kHeight, 14, 0});
    row->asManager()->addChild(added);
    system->processRedraws();
    // The row grew to 14 high, yet below stays at 10: adding laid the row out before its update,
    // so the column was not laid out again.
    ASSERT_EQ(below->y(), 10);

    NYM_Widget* second = createWidget(kLabel, nullptr, {WA::kWidth, 8, WA::kHeight, 20, 0});
    struct Step {
        const char* what;
        std::function<void()> change;
        int rowWidth;
        int belowY;
    };
    // Adding the 8-wide label makes the row 51+1+8=60 wide without moving below. Deleting it
    // brings the row back to 51; the deletion finds the row resized and lays out the column, which
    // moves below to the row's height, 14.
    const Step steps[] = {
        {"added", [&] { row->asManager()->addChild(second); }, 60, 10},
        {"deleted", [&] { row->asManager()->deleteChild(second); }, 51, 14},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(row->width(), step.rowWidth);
        EXPECT_EQ(below->y(), step.belowY);
        EXPECT_FALSE(system->isQueuedForUpdate(row));
        EXPECT_FALSE(row->needsUpdate());
        EXPECT_TRUE(system->isQueuedForRedraw(row));
        system->processRedraws();
    }
}

TEST_F(LayoutTest, DestroyedChildrenLeaveTheirParentAndTheLists) {
    NYM_Widget* board = makeRoot(kBoard, {WA::kWidth, 30, WA::kHeight, 40, 0});
    NYM_Widget* first = createWidget(kLabel, board, {WA::kWidth, 5, WA::kHeight, 5, 0});
    NYM_Widget* second = createWidget(kLabel, board, {WA::kWidth, 5, WA::kHeight, 5, 0});
    board->asManager()->realize();
    system->setRootWidget(board);
    first->redraw();
    system->setFocus(first);
    ASSERT_TRUE(system->isQueuedForRedraw(first));
    // Destroying a widget removes it from the redraw queue, clears the focus it held and takes it
    // out of its parent's children.
    delete first;
    EXPECT_FALSE(system->isQueuedForRedraw(first));
    EXPECT_EQ(system->getFocus(), nullptr);
    EXPECT_EQ(board->asManager()->children(), std::vector<NYM_Widget*>{second});
    // deleteChild removes the child from the list at once, as destruction does.
    board->asManager()->deleteChild(second);
    EXPECT_TRUE(board->asManager()->children().empty());
    system->processRedraws();
}
