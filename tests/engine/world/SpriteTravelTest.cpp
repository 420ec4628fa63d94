/*
 * Tests the travel of a sprite along straight legs and queued waypoints, driven by a fake clock.
 * SetUp installs fakeTick as the time source with the clock at 100000, and stepAfter advances it
 * before each moveStep, so every step sees an exact number of elapsed milliseconds; TearDown
 * removes the fake source again. Walker overrides the sprite's hooks to record new targets,
 * arrivals and speed changes, and the tests check positions, remainders, speeds and queue contents
 * against those records. Shape offsets, bounds, drawing and observer links are checked with
 * BoxShape, which records its draw calls.
 */
#include "engine/base/NYM_TimeVal.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_sSprite.h"
#include "tests/engine/world/TestShapes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The only clock the sprites see; it moves only when a test adds to it.
std::int32_t fakeNow = 0;
std::int32_t fakeTick() {
    return fakeNow;
}

// A sprite that records its hooks.
class Walker : public NYM_sSprite {
public:
    using NYM_sSprite::NYM_sSprite;
    // Each hook appends, so the tests can compare the full sequence of targets and pix advances.
    void onNewTarget(int x, int y) override { targets.push_back({x, y}); }
    void onArrived() override { ++arrivals; }
    void onSpeedChanged() override { speeds.push_back(getPixAdvance()); }

    struct Point {
        int x, y;
        // Defaulted equality lets whole vectors of points be compared with EXPECT_EQ.
        bool operator==(const Point&) const = default;
    };
    std::vector<Point> targets;
    std::vector<int> speeds;
    int arrivals = 0;
};

class SpriteTravel : public testing::Test {
protected:
    void SetUp() override {
        // A nonzero start time; every test advances it from here.
        fakeNow = 100000;
        NYM_TimeVal::setTickSource(&fakeTick);
        map = std::make_unique<NYM_IsoMap>();
        map->setCellWidth(48);
        map->setCellHeight(24);
        map->setTileWidth(96);
        map->setTileHeight(48);
        map->setWidth(100);
        map->setHeight(100);
    }
    // Removes the fake clock installed in SetUp so it does not outlive the fixture.
    void TearDown() override { NYM_TimeVal::setTickSource(nullptr); }

    // Lets `ms` pass, then takes one step.
    static void stepAfter(Walker& s, int ms) {
        fakeNow += ms;
        s.moveStep();
    }

    std::unique_ptr<NYM_IsoMap> map;
};

// A 3-4-5 line: after six periods the numerators are 6 * 30 = 180 and 6 * 40 = 240, giving x 3 rem
// 30 and y 4 rem 40 out of 50; one more period adds 30 and 40, giving x 4 rem 10 and y 5 rem 30.
TEST_F(SpriteTravel, LegFollowsTheLineExactlyThroughItsRemainders) {
    auto* s = new Walker(map.get(), 0, 0, nullptr);
    s->goTo(30, 40, 0);
    EXPECT_EQ(s->getDistance(), 50);
    EXPECT_EQ(s->targets, (std::vector<Walker::Point>{{30, 40}}));
    // goTo counted one pixel period already: 100 ms more make 120 ms, n = 6.
    stepAfter(*s, 100);
    EXPECT_EQ(s->getX(), 3);
    EXPECT_EQ(s->getY(), 4);
    EXPECT_EQ(s->getRemainderX(), 30);
    EXPECT_EQ(s->getRemainderY(), 40);
    stepAfter(*s, 20); // n = 1
    EXPECT_EQ(s->getX(), 4);
    EXPECT_EQ(s->getY(), 5);
    EXPECT_EQ(s->getRemainderX(), 10);
    EXPECT_EQ(s->getRemainderY(), 30);
    stepAfter(*s, 5); // less than one period still moves one pixel's worth
    EXPECT_EQ(s->getRemainderX(), 40);

    for (int i = 0; i < 100 && s->isMoving(); ++i)
        stepAfter(*s, 20);
    EXPECT_EQ(s->getX(), 30);
    EXPECT_EQ(s->getY(), 40);
    EXPECT_EQ(s->isMoving(), 0);
    EXPECT_EQ(s->arrivals, 1);
    s->moveStep(); // a finished path keeps reporting arrival
    EXPECT_EQ(s->arrivals, 2);
}

// From 98 the sprite overshoots to 103; it stays there only when the next waypoint lies further
// along, and otherwise it is clamped back to the target at 100.
TEST_F(SpriteTravel, PassingTheTargetClampsUnlessTheNextWaypointLiesBeyond) {
    struct Case {
        const char* what;
        bool hasNext;
        int nextX;
        int expectedX;
    };
    const Case cases[] = {
        {"next further right", true, 200, 103},
        {"next back left", true, 50, 100},
        {"no next waypoint", false, 0, 100},
    };
    for (const auto& c : cases) {
        auto* s = new Walker(map.get(), 98, 300, nullptr);
        s->goTo(100, 300, 0); // distance 2
        if (c.hasNext)
            s->goTo(c.nextX, 300, 0);
        s->setVariableSpeed(0);
        // Five periods: mx = 5 * 2 / 2 = 5, so nx = 103.
        fakeNow += 80;
        s->moveStep();
        EXPECT_EQ(s->getArrivedX(), 1) << c.what;
        EXPECT_EQ(s->getX(), c.expectedX) << c.what;
        delete s;
    }
}

// With four waypoints queued the target pix advance is 13, reached from 20 by steps of -2 as 18,
// 16, 14, 13; the fifth step changes nothing, so no hook fires and the step drops to 0.
TEST_F(SpriteTravel, SpeedFollowsTheQueueLength) {
    auto* s = new Walker(map.get(), 0, 0, nullptr);
    s->goTo(5000, 0, 0);
    for (int i = 1; i <= 4; ++i)
        s->goTo(5000 + i * 100, 0, 0);
    EXPECT_EQ(s->waypointCount(), 4);
    EXPECT_EQ(s->getTargetPixAdvance(), 13);
    EXPECT_EQ(s->getAccelStep(), -2);
    for (int i = 0; i < 5; ++i)
        stepAfter(*s, 20);
    EXPECT_EQ(s->speeds, (std::vector<int>{18, 16, 14, 13}));
    EXPECT_EQ(s->getAccelStep(), 0);

    struct Profile {
        int queued, target, step;
    };
    // Queue length to target and step: 0 gives 20 and 0, 3 gives 16 and 1, 5 gives 10 and 3, and 6
    // or more give 6 and 4.
    const Profile profiles[] = {{0, 20, 0}, {3, 16, 1}, {5, 10, 3}, {6, 6, 4}, {9, 6, 4}};
    for (const auto& p : profiles) {
        auto* t = new Walker(map.get(), 0, 0, nullptr);
        t->goTo(5000, 0, 0);
        for (int i = 1; i <= p.queued; ++i)
            t->goTo(5000 + i * 100, 0, 0);
        EXPECT_EQ(t->getTargetPixAdvance(), p.target) << p.queued << " queued";
        EXPECT_EQ(t->getAccelStep(), -p.step) << p.queued << " queued";
        delete t;
    }
}

// Standing on the requested point does nothing and fires no hook; then 100 becomes the target and
// 200 to 500 are queued.
TEST_F(SpriteTravel, GoToPolicies) {
    auto* s = new Walker(map.get(), 10, 10, nullptr);
    s->goTo(10, 10, 0); // own position while standing: nothing, no hook
    EXPECT_EQ(s->isMoving(), 0);
    EXPECT_TRUE(s->targets.empty());

    s->goTo(100, 10, 0);
    s->goTo(200, 10, 0);
    s->goTo(300, 10, 0);
    s->goTo(400, 10, 0);
    s->goTo(500, 10, 0);
    ASSERT_EQ(s->waypointCount(), 4);
    // Queued oldest first: 200, 300, 400, 500. A shortcut to the third-oldest drops the two
    // older ones and adds nothing.
    s->goTo(400, 10, 1);
    EXPECT_EQ(s->waypointCount(), 2);
    int wx = 0, wy = 0;
    s->waypointAt(0, wx, wy);
    EXPECT_EQ(wx, 400);
    // Without the shortcut the same point is queued again.
    s->goTo(400, 10, 0);
    EXPECT_EQ(s->waypointCount(), 3);
    // The current target drops the whole queue: the sprite stops there.
    s->goTo(100, 10, 0);
    EXPECT_EQ(s->waypointCount(), 0);
    for (int i = 0; i < 200 && s->isMoving(); ++i)
        stepAfter(*s, 20);
    EXPECT_EQ(s->getX(), 100);
    EXPECT_EQ(s->arrivals, 1);

    // clearPath stops at once; the next goTo starts from where the sprite stands.
    s->goTo(300, 10, 0);
    s->goTo(400, 10, 0);
    stepAfter(*s, 200);
    s->clearPath();
    EXPECT_EQ(s->isMoving(), 0);
    EXPECT_EQ(s->waypointCount(), 0);
    const int stoppedAt = s->getX();
    // After clearPath the new leg starts from the stopped position, so from y 10 to y 50 the
    // distance is 40.
    s->goTo(stoppedAt, 50, 0);
    EXPECT_EQ(s->getDistance(), 40);
}

// The shortcut to the current target changes nothing, and the repeated 20 is skipped on arrival,
// so only two targets are reported.
TEST_F(SpriteTravel, WaypointsEqualToThePositionAreSkipped) {
    auto* s = new Walker(map.get(), 0, 0, nullptr);
    s->goTo(10, 0, 0);
    s->goTo(10, 0, 1); // equal to the target: drops nothing, queues nothing
    s->goTo(20, 0, 0);
    s->goTo(20, 0, 0);
    for (int i = 0; i < 100 && s->isMoving(); ++i)
        stepAfter(*s, 20);
    EXPECT_EQ(s->getX(), 20);
    EXPECT_EQ(s->targets, (std::vector<Walker::Point>{{10, 0}, {20, 0}}));
}

// Even after a long wait no target means no movement and no hooks.
TEST_F(SpriteTravel, MoveStepWithoutATargetDoesNothing) {
    auto* s = new Walker(map.get(), 40, 40, nullptr);
    stepAfter(*s, 1000);
    EXPECT_EQ(s->getX(), 40);
    EXPECT_EQ(s->getY(), 40);
    EXPECT_EQ(s->arrivals, 0);
    EXPECT_TRUE(s->speeds.empty());
}

// Velocity 0 is rejected with a printed message and replaced by 20.
TEST_F(SpriteTravel, IllegalSpeedsAreReportedAndReplaced) {
    auto* s = new Walker(map.get(), 0, 0, nullptr);
    testing::internal::CaptureStdout();
    s->setVelocity(0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("Illegal sprite velocity - 0 (nymw\\entsprite.", 0), 0u) << out;
    EXPECT_EQ(s->getVelocity(), 20);

    // A speed that accelerates through zero stops at one with a trace line.
    s->setVelocity(-1);
    s->goTo(3000, 0, 0);
    testing::internal::CaptureStdout();
    for (int i = 0; i < 25; ++i)
        stepAfter(*s, 20);
    const std::string zero = testing::internal::GetCapturedStdout();
    EXPECT_NE(zero.find("Pix advance is zero!!! nymw\\entsprite."), std::string::npos);
    EXPECT_NE(s->getPixAdvance(), 0);
}

// The constructor leaves the offset at 0; setShape sets it to 9 for width 30 and -7 for width 61,
// and a null shape keeps the old offset and leaves getBounds' outputs untouched.
TEST_F(SpriteTravel, ShapeOffsetsAndBounds) {
    BoxShape narrow(30, 100);
    BoxShape wide(61, 100);
    auto* s = new Walker(map.get(), 200, 480, &narrow);
    EXPECT_EQ(s->getShapeOffsetX(), 0); // only setShape centres the shape
    s->setShape(&narrow);
    EXPECT_EQ(s->getShapeOffsetX(), 9);
    s->setShape(&wide);
    EXPECT_EQ(s->getShapeOffsetX(), -7);
    s->setShape(nullptr);
    EXPECT_EQ(s->getShapeOffsetX(), -7);
    int left = 1, top = 2, right = 3, bottom = 4;
    s->getBounds(left, top, right, bottom); // no shape: untouched
    EXPECT_EQ(left + top + right + bottom, 10);

    s->setShape(&narrow);
    s->setShapeOffsetY(35);
    s->getBounds(left, top, right, bottom);
    // Left is x plus the offset (200 + 9), right adds the width 30, and top is 480 - 100 + 35.
    EXPECT_EQ(left, 209);
    EXPECT_EQ(right, 239);
    EXPECT_EQ(top, 415);
    EXPECT_EQ(bottom, 480);
    narrow.draws.clear();
    // The draw call adds the origin: (209 + 10, 415 + 20); only the current shape is observed by
    // the sprite.
    s->draw(10, 20);
    ASSERT_EQ(narrow.draws.size(), 1u);
    EXPECT_EQ(narrow.draws[0].x, 219);
    EXPECT_EQ(narrow.draws[0].y, 435); // 415 drawn at origin y 20
    int cx = 0, cy = 0;
    s->getCenter(cx, cy);
    EXPECT_EQ(cx, 224);
    EXPECT_EQ(cy, (415 + 445) / 2);
    EXPECT_TRUE(narrow.isObservedBy(s));
    EXPECT_FALSE(wide.isObservedBy(s));
}

// Destroying the shape clears both the sprite's shape and its under shape, so the final draw has
// nothing to draw.
TEST_F(SpriteTravel, ASpriteForgetsADestroyedShape) {
    auto shape = std::make_unique<BoxShape>(30, 30);
    auto* s = new Walker(map.get(), 100, 100, shape.get());
    s->setUnderShape(shape.get());
    shape.reset();
    EXPECT_EQ(s->getShape(), nullptr);
    EXPECT_EQ(s->getUnderShape(), nullptr);
    s->draw(0, 0); // nothing left to draw
}

} // namespace
