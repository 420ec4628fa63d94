// Animations driven by the timed-request queue (on a test clock) and by drawing.

#include "ShapeTestSupport.h"

#include "engine/base/NYM_Observer.h"
#include "engine/base/NYM_TimeReq.h"
#include "engine/base/NYM_TimeVal.h"
#include "engine/shapes/NYM_AnimatedShape.h"

#include <gtest/gtest.h>

#include <memory>

using namespace shapetest;

namespace {

// The fake tick source. Tests move time by changing this value, and NYM_TimeVal reads it through
// testClock once SetUp installs it.
std::int32_t testNow = 0;
std::int32_t testClock() {
    return testNow;
}

// Records the frame shown at each call; can set itself again as the mark callback.
class Recorder : public NYM_Callback {
public:
    // Binds by reference to the fixture's raw pointer, so it follows whichever animation the
    // fixture currently holds.
    explicit Recorder(NYM_AnimatedShape*& animation) : animation(animation) {}
    void fire(std::int32_t) override {
        frames.push_back(animation->getCurrentFrame());
        // Without this rearm the mark callback runs only once, as the first test's non-rearming
        // case shows.
        if (rearm) {
            animation->setMarkCallback(this);
        }
    }
    NYM_AnimatedShape*& animation;
    std::vector<int> frames;
    bool rearm = false;
};

class CountingObserver : public NYM_Observer {
public:
    void update(NYM_Subject*) override { ++updates; }
    int updates = 0;
};

class AnimatedShapes : public ::testing::Test {
protected:
    void SetUp() override {
        renderSurface();
        // The clock is set and the tick source installed before any animation exists, so every
        // timer is scheduled on test time.
        testNow = 1000;
        NYM_TimeVal::setTickSource(testClock);
    }
    void TearDown() override {
        // The animation is destroyed while the test clock is still installed, and only then is the
        // tick source cleared.
        animation.reset();
        NYM_TimeVal::setTickSource(nullptr);
    }

    // An animation of `count` frames, each a different small shape.
    void make(int count) {
        frames.clear();
        animation = std::make_unique<NYM_AnimatedShape>(count);
        for (int i = 0; i < count; ++i) {
            // Frame i is made 4 + i wide, so widths tell frames apart; frame 1, for example, is 5
            // wide.
            frames.emplace_back(makeShape(4 + i, 4, 0, i));
            animation->setFrame(i, frames.back().get());
        }
        // raw is the plain pointer that a Recorder binds to.
        raw = animation.get();
    }

    // Moves the clock on by `ms` and runs whatever is due.
    void tick(int ms) {
        testNow += ms;
        // checkTimers runs every queued request whose time has come on the test clock.
        NYM_TimeReq::checkTimers();
    }

    std::vector<std::unique_ptr<MGL_Shape>> frames;
    std::unique_ptr<NYM_AnimatedShape> animation;
    NYM_AnimatedShape* raw = nullptr;
};

} // namespace

TEST_F(AnimatedShapes, MarkCallbackComesAtAQuarterUnlessSetAgain) {
    struct Case {
        bool rearm;
        std::vector<int> calls;
    };
    // On the wrap the callback runs before the frame count returns to 0, so it sees 8.
    for (const Case& c : {Case{false, {2}}, Case{true, {2, 4, 8, 2, 4, 8}}}) {
        make(8);
        Recorder mark(raw);
        mark.rearm = c.rearm;
        animation->setInterval(100);
        animation->setMarkCallback(&mark);
        animation->start(0);
        for (int step = 0; step < 16; ++step) {
            tick(100);
        }
        EXPECT_EQ(animation->getCurrentFrame(), 0); // two whole cycles
        EXPECT_EQ(mark.frames, c.calls);
        // The animation goes before the Recorder does at the end of the iteration, so the
        // animation never outlives the callback it was given.
        animation.reset();
    }
}

TEST_F(AnimatedShapes, TimerStepsShowTheNextFrameAndTellObservers) {
    make(3);
    CountingObserver view;
    animation->attach(&view);
    animation->setInterval(50);
    animation->start(0);
    // 49 ms is one short of the interval, so the frame holds; the next millisecond triggers the
    // step.
    tick(49);
    EXPECT_EQ(animation->getCurrentFrame(), 0);
    tick(1);
    EXPECT_EQ(animation->getCurrentFrame(), 1);
    EXPECT_EQ(animation->getShownFrame(), frames[1].get());
    // width reports the shown frame, and frame 1 was made 5 wide.
    EXPECT_EQ(animation->width(), 5);
    EXPECT_EQ(view.updates, 1);
    EXPECT_TRUE(animation->isTimerQueued());
    animation->detach(&view);
}

TEST_F(AnimatedShapes, OneFrameAnimationWrapsEveryStep) {
    make(1);
    animation->setInterval(10);
    animation->start(0);
    for (int step = 0; step < 3; ++step) {
        tick(10);
        EXPECT_EQ(animation->getCurrentFrame(), 0);
        EXPECT_EQ(animation->isIdle(), 0);
    }
}

TEST_F(AnimatedShapes, OneShotRunStopsOnItsLastFrameAndStaysThere) {
    make(5);
    animation->setOneShot(1);
    animation->setInterval(100);
    animation->start(0);
    // Frames are recorded only when they change, so ticks after the last frame add nothing.
    std::vector<int> shown = {animation->getCurrentFrame()};
    for (int step = 0; step < 8; ++step) {
        tick(100);
        if (shown.back() != animation->getCurrentFrame()) {
            shown.push_back(animation->getCurrentFrame());
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(animation->isIdle(), 1);
    EXPECT_FALSE(animation->isTimerQueued());
    // A finished one-shot run stays idle even when started again.
    animation->start(0);
    EXPECT_EQ(animation->isIdle(), 1);
}

TEST_F(AnimatedShapes, ZeroFrameTimeStopsAndAFrameTimeDoesNotStart) {
    make(4);
    animation->setInterval(100);
    animation->start(0);
    ASSERT_TRUE(animation->isTimerQueued());
    // Interval 0 stops the animation and drops its queued timer; a later nonzero interval does not
    // restart it.
    animation->setInterval(0);
    EXPECT_EQ(animation->isIdle(), 1);
    EXPECT_FALSE(animation->isTimerQueued());
    tick(500);
    EXPECT_EQ(animation->getCurrentFrame(), 0);

    animation->setInterval(100);
    EXPECT_EQ(animation->isIdle(), 1);
    EXPECT_FALSE(animation->isTimerQueued());
}

TEST_F(AnimatedShapes, DrawingADrawDrivenAnimationAdvancesIt) {
    make(4);
    // With no interval set, start queues no timer and each draw moves one frame on; drawing while
    // idle or stopped leaves the frame alone.
    animation->draw(0, 0); // idle: drawing does not advance
    EXPECT_EQ(animation->getCurrentFrame(), 0);
    animation->start(0);
    EXPECT_FALSE(animation->isTimerQueued());
    animation->draw(0, 0);
    animation->draw(0, 0);
    EXPECT_EQ(animation->getCurrentFrame(), 2);
    EXPECT_EQ(animation->getShownFrame(), frames[2].get());
    animation->stop();
    animation->drawTransparent(0, 0);
    EXPECT_EQ(animation->getCurrentFrame(), 2);
}

TEST_F(AnimatedShapes, RandomStartPicksAFrameButShowsItOnlyFromTheNextStep) {
    make(16);
    // start(1) picks a random current frame, but the shown frame stays frame 0 until the next
    // step.
    animation->start(1);
    EXPECT_GE(animation->getCurrentFrame(), 0);
    EXPECT_LT(animation->getCurrentFrame(), 16);
    EXPECT_EQ(animation->getShownFrame(), frames[0].get());
}

TEST_F(AnimatedShapes, FramesOutOfRangeAreIgnoredAndResetEmptiesTheAnimation) {
    make(2);
    // Indices 2 and -1 lie outside 0..1, and setCurrentFrame(5) is ignored, so frame 0 stays
    // current.
    animation->setFrame(2, frames[0].get());
    animation->setFrame(-1, frames[0].get());
    animation->setCurrentFrame(5);
    EXPECT_EQ(animation->getCurrentFrame(), 0);
    animation->setCurrentFrame(1);
    EXPECT_EQ(animation->getShownFrame(), frames[1].get());
    animation->setInterval(20);
    animation->start(0);
    // reset(3) makes three empty frames, drops the timer and returns to draw-driven, so nothing is
    // shown and the width is 0.
    animation->reset(3);
    EXPECT_EQ(animation->getFrameCount(), 3);
    EXPECT_EQ(animation->isIdle(), 1);
    EXPECT_EQ(animation->isDrawDriven(), 1);
    EXPECT_EQ(animation->getShownFrame(), nullptr);
    EXPECT_EQ(animation->width(), 0);
    EXPECT_FALSE(animation->isTimerQueued());
}
