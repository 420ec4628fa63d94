/*
 * Checks how the graphics system routes keys, mouse buttons, pointer moves and focus changes, and
 * how it queues and draws redraws. RecordingScreen and RecordingWidget append every hook they
 * receive to a list of (what, a, b) tuples. The tests compare those lists with the expected order.
 * The fixture shows a screen whose root is a 100x100 widget, and makeWidget builds further
 * stand-alone widgets that the fixture owns. Most tests drive the system through its input entry
 * points and then read its queues, focus, popup and dirty rectangle.
 */
#include "tests/engine/widgets/WidgetTestSupport.h"

#include "engine/gfx/StringTable.h"
#include "engine/widgets/NYM_DrawingArea.h"
#include "engine/widgets/NYM_PrimitiveWidget.h"
#include "engine/widgets/NYM_Screen.h"
#include "engine/widgets/WidgetAttributes.h"

#include <string>
#include <tuple>
#include <vector>

namespace WA = WidgetAttributes;
using widgettest::WidgetTest;

namespace {

using Event = std::tuple<std::string, int, int>;

// A screen that records the keys offered to it and handles the ones it is told to.
class RecordingScreen : public NYM_Screen {
public:
    // Each key is logged as offered to the screen; returning 1 for handledKey tells the system the
    // screen consumed it. The default of -1 matches none of the keys used.
    int onHotKey(int message, int key, int /*flags*/) override {
        events.emplace_back("screen", message, key);
        return key == handledKey ? 1 : 0;
    }
    void draw() override {}

    std::vector<Event> events;
    int handledKey = -1;
};

// A primitive that records its input, optionally standing in for a line edit.
class RecordingWidget : public NYM_PrimitiveWidget {
public:
    RecordingWidget(std::string name, std::vector<Event>& log, int code = 99)
        : name_(std::move(name)), log_(log), code_(code) {}
    // Returns code_, so a test can make the widget report a chosen class, such as the line-edit
    // class that receives characters.
    int classCode() const override { return code_; }
    void draw() override {
        // Logs the position the widget is drawn at, so tests can check, for instance, that a popup
        // is drawn where setPopup placed it.
        log_.emplace_back(name_ + " draw", x_, y_);
        if (redrawWhileDrawing) {
            // Asks for a redraw from inside draw, which processRedraws must defer to the next
            // frame.
            redraw();
        }
    }
    int press(int x, int y) override {
        log_.emplace_back(name_ + " press", x, y);
        return 1;
    }
    int release(int x, int y) override {
        log_.emplace_back(name_ + " release", x, y);
        // Returning 0 declines the release, so the system can offer it again elsewhere.
        return handlesRelease ? 1 : 0;
    }
    int rightPress(int x, int y) override {
        log_.emplace_back(name_ + " right press", x, y);
        return 1;
    }
    int rightRelease(int x, int y) override {
        log_.emplace_back(name_ + " right release", x, y);
        return 1;
    }
    void pointerMove(int x, int y) override {
        log_.emplace_back(name_ + " move", x, y);
        // Calls the base so its pointer handling still runs; the enter and leave callbacks in the
        // pointer test rely on it.
        NYM_PrimitiveWidget::pointerMove(x, y);
    }
    void keyEvent(int message, int key, int /*flags*/) override {
        log_.emplace_back(name_ + " key", message, key);
    }
    void focusIn() override { log_.emplace_back(name_ + " focus in", 0, 0); }
    void focusOut() override { log_.emplace_back(name_ + " focus out", 0, 0); }

    bool handlesRelease = true;
    bool redrawWhileDrawing = false;

private:
    std::string name_;
    // Refers to the fixture's events list, which must outlive the widget.
    std::vector<Event>& log_;
    int code_;
};

} // namespace

class RoutingTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        root = makeWidget("root", 0, 0, 100, 100);
        screen.setRootWidget(root);
        screen.show();
        events.clear();
    }
    // The recording widgets are destroyed before the base fixture's TearDown runs.
    void TearDown() override {
        widgets.clear();
        WidgetTest::TearDown();
    }

    RecordingWidget* makeWidget(const std::string& name, int x, int y, int w, int h,
                                int code = 99) {
        // The fixture owns each widget. events is declared before widgets, so it is destroyed
        // after every widget that writes to it.
        widgets.push_back(std::make_unique<RecordingWidget>(name, events, code));
        RecordingWidget* widget = widgets.back().get();
        // Each widget starts as its own top, so it belongs to no shown tree unless a test calls
        // setTop.
        widget->setTop(widget);
        widget->setManaged(1);
        widget->setValue(WA::kX, x);
        widget->setValue(WA::kY, y);
        widget->setValue(WA::kWidth, w);
        widget->setValue(WA::kHeight, h);
        // Marked laid out directly, since no manager realizes these widgets, and contains depends
        // on it.
        widget->setLaidOut(true);
        return widget;
    }

    std::vector<Event> events;
    std::vector<std::unique_ptr<RecordingWidget>> widgets;
    RecordingScreen screen;
    RecordingWidget* root = nullptr;
};

TEST_F(RoutingTest, ShowingAScreenMakesItsTreeCurrentAndQueuesItsRoot) {
    EXPECT_EQ(system->getScreen(), &screen);
    EXPECT_EQ(system->getRootWidget(), root);
    // Showing the screen queued its root, so the first frame draws it at 0,0.
    EXPECT_EQ(system->processRedraws(), 1);
    EXPECT_EQ(events, (std::vector<Event>{{"root draw", 0, 0}}));
}

TEST_F(RoutingTest, ShiftAutoRepeatIsRoutedOnce) {
    system->setFocus(makeWidget("focus", 0, 0, 1, 1));
    events.clear();
    // The second keyDown(16) arrives while 16 is already held, and that repeat is dropped before
    // the screen or the focus sees it.
    system->keyDown(16, 0);
    system->keyDown(16, 0);
    EXPECT_TRUE(system->isShiftDown());
    system->keyDown(17, 0);
    system->keyDown(17, 0); // only Shift's repeat is swallowed
    system->keyUp(16, 0);
    EXPECT_FALSE(system->isShiftDown());
    EXPECT_TRUE(system->isCtrlDown());
    system->keyDown(16, 0);
    // Key downs are logged with message 256 and the key up with 257; the screen is offered every
    // routed key first.
    EXPECT_EQ(screen.events, (std::vector<Event>{{"screen", 256, 16},
                                                 {"screen", 256, 17},
                                                 {"screen", 256, 17},
                                                 {"screen", 257, 16},
                                                 {"screen", 256, 16}}));
    EXPECT_EQ(events, (std::vector<Event>{{"focus key", 256, 16},
                                          {"focus key", 256, 17},
                                          {"focus key", 256, 17},
                                          {"focus key", 256, 16}}))
        << "key up goes to the screen only";
}

TEST_F(RoutingTest, AKeyTheScreenHandlesGoesNoFurther) {
    system->setFocus(makeWidget("focus", 0, 0, 1, 1));
    events.clear();
    // The screen handles key 65, so the focus never receives it. Key 66 is declined and passed on,
    // and the character 65 is not delivered to the focus because it is not a line edit.
    screen.handledKey = 65;
    system->keyDown(65, 0);
    system->keyDown(66, 0);
    system->keyChar(65, 0);
    EXPECT_EQ(events, (std::vector<Event>{{"focus key", 256, 66}}));
}

TEST_F(RoutingTest, CharactersGoOnlyToAFocusedLineEditUnlessAltOrCtrlIsDown) {
    system->setFocus(makeWidget("edit", 0, 0, 1, 1, NYM_Widget::kLineEditClass));
    events.clear();
    // With a focused line edit and no modifier held, characters skip the screen and go only to the
    // edit, with message 258.
    system->keyChar('a', 0);
    EXPECT_TRUE(screen.events.empty());
    EXPECT_EQ(events, (std::vector<Event>{{"edit key", 258, 'a'}}));

    events.clear();
    // Held key 18 makes the next character be offered to the screen first. The lists are cleared
    // so the logged key down does not count.
    system->keyDown(18, 0);
    screen.events.clear();
    events.clear();
    system->keyChar('b', 0);
    EXPECT_EQ(screen.events, (std::vector<Event>{{"screen", 258, 'b'}}));
    EXPECT_EQ(events, (std::vector<Event>{{"edit key", 258, 'b'}}));
}

TEST_F(RoutingTest, PressesGoToThePopupWhileOneIsShown) {
    RecordingWidget* popup = makeWidget("popup", 0, 0, 20, 10);
    system->setFocus(makeWidget("focus", 0, 0, 1, 1));
    system->processRedraws();
    // Showing a popup moves it to 30,40, drops the focus and asks for an update.
    system->setPopup(popup, 30, 40);
    EXPECT_EQ(system->getPopup(), popup);
    EXPECT_EQ(popup->x(), 30);
    EXPECT_EQ(popup->y(), 40);
    EXPECT_EQ(system->getFocus(), nullptr);
    EXPECT_TRUE(system->isUpdateRequested());
    events.clear();

    system->leftButtonDown(5, 6);
    system->leftButtonUp(7, 8);
    system->rightButtonDown(1, 2);
    // The release is logged at the press position 5,6, not at 7,8 where the button went up.
    EXPECT_EQ(events,
              (std::vector<Event>{
                  {"popup press", 5, 6}, {"popup release", 5, 6}, {"popup right press", 1, 2}}));

    system->setPopup(nullptr, 0, 0);
    events.clear();
    system->leftButtonDown(9, 9);
    // Once the popup is removed with null, presses go to the root again.
    EXPECT_EQ(events, (std::vector<Event>{{"root press", 9, 9}}));
}

TEST_F(RoutingTest, AnUnhandledReleaseIsOfferedAgainWherePointerIs) {
    root->handlesRelease = false;
    system->leftButtonDown(10, 11);
    EXPECT_TRUE(system->isLeftButtonDown());
    system->leftButtonUp(50, 51);
    EXPECT_FALSE(system->isLeftButtonDown());
    // The root declines the release at the press position, so the system offers it again at the
    // pointer's position 50,51 and records that as the mouse position.
    EXPECT_EQ(events,
              (std::vector<Event>{
                  {"root press", 10, 11}, {"root release", 10, 11}, {"root release", 50, 51}}));
    EXPECT_EQ(system->mouseX(), 50);

    system->leftButtonDown(1, 1);
    // Clears the held state without delivering any release.
    system->resetLeftButton(); // the host window lost the focus
    EXPECT_FALSE(system->isLeftButtonDown());
}

TEST_F(RoutingTest, RightReleaseEndsADrag) {
    system->rightButtonDown(3, 4);
    EXPECT_TRUE(system->isRightButtonDown());
    system->clearUpdateRequest();
    system->rightButtonUp(5, 6);
    EXPECT_FALSE(system->isRightButtonDown());
    EXPECT_EQ(system->dragShape(), nullptr);
    EXPECT_TRUE(system->isUpdateRequested());
    // As with the left button, the right release is delivered at the press position 3,4.
    EXPECT_EQ(events.back(), Event("root right release", 3, 4));
}

TEST_F(RoutingTest, PointerMovesReachTheRootAndTellEnterAndLeave) {
    std::vector<Event> callbacks;
    root->setCallback(WA::kEnterCallback, [&](NYM_Widget*, std::intptr_t a, std::intptr_t b) {
        callbacks.emplace_back("enter", static_cast<int>(a), static_cast<int>(b));
    });
    root->setCallback(WA::kLeaveCallback, [&](NYM_Widget*, std::intptr_t a, std::intptr_t b) {
        callbacks.emplace_back("leave", static_cast<int>(a), static_cast<int>(b));
    });
    // These values become the two arguments of the enter and leave callbacks.
    root->setValue(WA::kEnterData1, 12);
    root->setValue(WA::kEnterData2, 13);
    root->setValue(WA::kLeaveData1, 14);
    root->setValue(WA::kLeaveData2, 15);
    // The tool tip's text is an entry of the string table.
    StringTable::instance().parse("3\n2 4\n    3Root\n-1\n-1\n");
    root->setToolTip(2, 3);
    EXPECT_EQ(root->toolTipText(), "Root");

    // Enter fires only on the first move over the root; the second move inside does not repeat it.
    system->mouseMove(10, 10);
    system->mouseMove(20, 20);
    EXPECT_EQ(system->getPointerWidget(), root);
    ASSERT_TRUE(system->toolTip().text.has_value());
    EXPECT_EQ(*system->toolTip().text, "Root");
    // Moves are still passed to the root when the pointer is off it. The system then forgets the
    // pointer widget, clears the tool tip and fires leave.
    system->mouseMove(150, 20); // off the root
    EXPECT_EQ(system->getPointerWidget(), nullptr);
    EXPECT_FALSE(system->toolTip().text.has_value());
    EXPECT_EQ(callbacks, (std::vector<Event>{{"enter", 12, 13}, {"leave", 14, 15}}));
    EXPECT_EQ(events, (std::vector<Event>{
                          {"root move", 10, 10}, {"root move", 20, 20}, {"root move", 150, 20}}));
    StringTable::instance().clear();
    // With the table cleared, the same tool tip lookup returns "nothing", while an index of -1
    // gives an empty text.
    EXPECT_EQ(root->toolTipText(), "nothing");
    root->setToolTip(-1, 0);
    EXPECT_EQ(root->toolTipText(), "");
}

TEST_F(RoutingTest, FocusChangesTellBothWidgets) {
    RecordingWidget* a = makeWidget("a", 0, 0, 1, 1);
    RecordingWidget* b = makeWidget("b", 0, 0, 1, 1);
    system->setFocus(a);
    // Setting the focus to the widget that already holds it sends no focus events.
    system->setFocus(a);
    system->setFocus(b);
    EXPECT_EQ(events, (std::vector<Event>{
                          {"a focus in", 0, 0}, {"a focus out", 0, 0}, {"b focus in", 0, 0}}));
}

TEST_F(RoutingTest, OnlyTheTreeOnShowIsDrawnAndThePopupStaysOnTop) {
    system->processRedraws();
    RecordingWidget* stranger = makeWidget("stranger", 1, 1, 5, 5); // another tree
    RecordingWidget* child = makeWidget("child", 2, 3, 5, 5);
    child->setTop(root);
    RecordingWidget* popup = makeWidget("popup", 0, 0, 5, 5);
    system->setPopup(popup, 60, 60);
    system->processRedraws();
    events.clear();

    stranger->redraw();
    child->redraw();
    EXPECT_FALSE(system->isQueuedForRedraw(root));
    // Returns 1 although two widgets are drawn, so the count is not per widget.
    EXPECT_EQ(system->processRedraws(), 1);
    // The child is drawn alone, without its root, and the popup is drawn after it so it stays on
    // top. The stranger's top is itself, not the shown root, so it is skipped.
    EXPECT_EQ(events, (std::vector<Event>{{"child draw", 2, 3}, {"popup draw", 60, 60}}));
    EXPECT_FALSE(stranger->needsRedraw()) << "its flag is cleared though it was not drawn";

    events.clear();
    popup->redraw();
    system->processRedraws();
    EXPECT_EQ(events, (std::vector<Event>{{"popup draw", 60, 60}}));
    // Nothing is queued any more, so no frame is drawn.
    EXPECT_EQ(system->processRedraws(), 0);
}

// A widget asked to redraw while another system is current still goes to the system that
// shows its tree, so it is drawn in the next frame and later requests are not lost.
TEST_F(RoutingTest, ARedrawGoesToTheSystemShowingTheTreeWhicheverIsCurrent) {
    system->processRedraws();
    RecordingWidget* child = makeWidget("child", 2, 3, 5, 5);
    child->setTop(root);
    RecordingWidget* stranger = makeWidget("stranger", 1, 1, 5, 5); // a tree nobody shows
    MGL_GraphicsSystem other;
    // Makes other the current system while both redraw requests are made.
    GraphicsSystem::makeCurrent(&other, 1);
    child->redraw();
    stranger->redraw();
    GraphicsSystem::makeCurrent(system.get(), 0);
    EXPECT_TRUE(system->isQueuedForRedraw(child));
    EXPECT_FALSE(other.isQueuedForRedraw(child));
    // The stranger belongs to no shown tree, so its request goes to whichever system is current.
    EXPECT_TRUE(other.isQueuedForRedraw(stranger)) << "the current system takes the rest";
    events.clear();
    EXPECT_EQ(system->processRedraws(), 1);
    EXPECT_EQ(events, (std::vector<Event>{{"child draw", 2, 3}}));
    child->redraw();
    EXPECT_TRUE(system->isQueuedForRedraw(child)) << "the next request is taken too";
    // Takes the stranger off other's queue before other goes out of scope at the end of the test.
    other.removeWidget(stranger);
}

TEST_F(RoutingTest, ARedrawGrowsTheDirtyRectangle) {
    system->processRedraws();
    system->clearDirty();
    makeWidget("a", 10, 20, 5, 6)->redraw();
    makeWidget("b", 40, 2, 3, 3)->redraw();
    // Edges are inclusive: a spans 10..14 by 20..25 and b spans 40..42 by 2..4. The union is left
    // 10, top 2, right 42, bottom 25.
    const GraphicsSystem::DirtyRect& dirty = system->dirtyRect();
    ASSERT_TRUE(dirty.valid);
    EXPECT_EQ(dirty.left, 10);
    EXPECT_EQ(dirty.top, 2);
    EXPECT_EQ(dirty.right, 42);
    EXPECT_EQ(dirty.bottom, 25);
    system->processRedraws();
}

TEST_F(RoutingTest, ADestroyedScreenOrRootIsForgotten) {
    auto other = std::make_unique<RecordingScreen>();
    RecordingWidget* otherRoot = makeWidget("other", 0, 0, 1, 1);
    other->setRootWidget(otherRoot);
    // Showing another screen makes it and its root current in place of the fixture's.
    other->show();
    EXPECT_EQ(system->getScreen(), other.get());
    // Destroying the shown screen leaves the system with no screen, and keys then have nowhere to
    // go.
    other.reset();
    EXPECT_EQ(system->getScreen(), nullptr);
    system->keyDown(65, 0); // nobody to route to, no crash
    // Destroying the current root leaves no root widget; the input and redraw calls after it run
    // with none.
    std::erase_if(widgets, [&](const auto& w) { return w.get() == otherRoot; });
    EXPECT_EQ(system->getRootWidget(), nullptr);
    system->leftButtonDown(1, 1);
    system->mouseMove(2, 2);
    system->processRedraws();
}

TEST_F(RoutingTest, AWidgetAskingForARedrawWhileDrawingWaitsForTheNextFrame) {
    system->processRedraws();
    events.clear();
    root->redrawWhileDrawing = true;
    root->redraw();
    testing::internal::CaptureStdout();
    // The request made inside draw is reported on stdout and left queued, so the root is drawn
    // once in this frame.
    EXPECT_EQ(system->processRedraws(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "processRedraws: a widget asked for a redraw while drawing\n");
    EXPECT_EQ(events.size(), 1u);
    root->redrawWhileDrawing = false;
    testing::internal::CaptureStdout();
    // The deferred request draws the root again in the next frame, after which nothing remains
    // queued.
    EXPECT_EQ(system->processRedraws(), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(system->processRedraws(), 0);
}
