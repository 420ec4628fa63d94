/*
 * Tests NYM_TimeVal arithmetic and its wrap-aware comparison, and the NYM_TimeReq queue. Requests
 * are queued for an absolute or relative time, and checkTimers runs the ones that are due, in due
 * order, through an NYM_Callback. Other tests cover what happens when a callback cancels, destroys
 * or re-queues requests during a pass. The fixture swaps in fakeTick so a test moves the clock by
 * assigning fakeNow. TearDown fails any test that leaves a request queued, because the queue is
 * shared by all requests.
 */
#include "engine/base/NYM_TimeReq.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::int32_t fakeNow = 0;
std::int32_t fakeTick() {
    return fakeNow;
}

// at() builds an absolute time of ms through set(1, ms); after() builds a relative delay through
// setMsec, which the first test shows clears the absolute flag.
NYM_TimeVal at(std::int32_t ms) {
    NYM_TimeVal t;
    t.set(1, ms);
    return t;
}

NYM_TimeVal after(std::int32_t ms) {
    NYM_TimeVal t;
    t.setMsec(ms);
    return t;
}

// Records which requests fired, by their param, and runs an optional action on each fire.
struct Recorder : NYM_Callback {
    // Records the param before running the action, so an action already sees its own entry in
    // fired.
    void fire(std::int32_t param) override {
        fired.push_back(param);
        if (action)
            action(param);
    }
    std::vector<std::int32_t> fired;
    std::function<void(std::int32_t)> action;
};

class TimeReqTest : public ::testing::Test {
protected:
    void SetUp() override {
        fakeNow = 1000;
        NYM_TimeVal::setTickSource(&fakeTick);
    }
    void TearDown() override {
        NYM_TimeVal none;
        // getNextExpireTime returns 0 when nothing is queued.
        EXPECT_EQ(NYM_TimeReq::getNextExpireTime(none), 0) << "a test left requests queued";
        NYM_TimeReq::setEventObject(nullptr);
        NYM_TimeVal::setTickSource(nullptr);
    }
    Recorder recorder;
};

} // namespace

TEST(NYM_TimeValTest, ValuesAndWrapSafeComparison) {
    NYM_TimeVal t;
    EXPECT_TRUE(t.isAbsolute());
    EXPECT_EQ(t.getMsec(), 0);
    t.setMsec(2500);
    EXPECT_FALSE(t.isAbsolute());
    EXPECT_EQ(t.getSec(), 2u);
    t.setSec(3);
    EXPECT_EQ(t.getMsec(), 3000);
    t.setMsec(-1000);
    // -1000 held as an unsigned value is 4294966296, and dividing by 1000 gives 4294966.
    EXPECT_EQ(t.getSec(), 4294966u); // unsigned division

    // A moment just after the 32-bit wrap is later than one just before it.
    NYM_TimeVal beforeWrap = at(INT_MAX - 5);
    NYM_TimeVal afterWrap = beforeWrap;
    afterWrap.addMsec(10);
    EXPECT_EQ(afterWrap.getMsec(), INT_MIN + 4);
    // cmp returns the signed difference: INT_MIN + 4 minus INT_MAX - 5 wraps to 10, so the later
    // moment compares greater.
    EXPECT_EQ(afterWrap.cmp(beforeWrap), 10);
    EXPECT_EQ(beforeWrap.cmp(afterWrap), -10);
}

TEST_F(TimeReqTest, RunsInDueOrderAndEqualTimesInQueueingOrder) {
    NYM_TimeReq a, b, c, late;
    a.queue(at(1100), &recorder, 1);
    b.queue(at(1100), &recorder, 2);
    c.queue(at(1050), &recorder, 3);
    // Relative to fakeNow of 1000, this request is due at 1500.
    late.queue(after(500), &recorder, 4);

    NYM_TimeVal next;
    ASSERT_EQ(NYM_TimeReq::getNextExpireTime(next), 1);
    EXPECT_EQ(next.getMsec(), 1050);
    // At 1000 nothing is due yet; the earliest request is at 1050.
    EXPECT_EQ(NYM_TimeReq::checkTimers(), 0);

    fakeNow = 1100;
    EXPECT_EQ(NYM_TimeReq::checkTimers(), 3);
    // c runs first at 1050; a runs before b because both are due at 1100 and a was queued first.
    EXPECT_EQ(recorder.fired, (std::vector<std::int32_t>{3, 1, 2}));
    EXPECT_FALSE(a.isQueued());
    EXPECT_TRUE(late.isQueued());
    EXPECT_EQ(late.getExpire().getMsec(), 1500);
    // 1500 - 1100 gives a 400 ms wait, and the wait never goes below 0 once the request is
    // overdue.
    EXPECT_EQ(NYM_TimeReq::getWaitMsec(), 400);
    fakeNow = 2000;
    EXPECT_EQ(NYM_TimeReq::getWaitMsec(), 0);
}

TEST_F(TimeReqTest, QueueingAgainReschedulesAndRelativeZeroIsDueAtOnce) {
    NYM_TimeReq request, other;
    request.queue(at(1000), &recorder, 1);
    // Queueing a request that is already queued moves it, so only param 2 at 1300 remains.
    request.queue(after(300), &recorder, 2);
    other.queue(after(0), &recorder, 3);
    EXPECT_EQ(NYM_TimeReq::checkTimers(), 1);
    EXPECT_EQ(recorder.fired, (std::vector<std::int32_t>{3}));

    fakeNow = 1300;
    EXPECT_EQ(NYM_TimeReq::checkTimers(), 1);
    EXPECT_EQ(recorder.fired, (std::vector<std::int32_t>{3, 2}));
    // A request is unlinked when it fires, so it runs once per queue.
    EXPECT_EQ(NYM_TimeReq::checkTimers(), 0); // ran once per queue
}

TEST_F(TimeReqTest, CallbackCancellingOrDestroyingTheNextRequestSkipsIt) {
    NYM_TimeReq first, second, third;
    auto doomed = std::make_unique<NYM_TimeReq>();
    first.queue(at(900), &recorder, 1);
    second.queue(at(900), &recorder, 2);
    third.queue(at(950), &recorder, 3);
    doomed->queue(at(950), &recorder, 4);
    auto selfDestroying = std::make_unique<NYM_TimeReq>();
    selfDestroying->queue(at(800), &recorder, 0);
    recorder.action = [&](std::int32_t param) {
        if (param == 0)
            selfDestroying.reset(); // the owner goes away from inside its own callback
        if (param == 1)
            second.cancel();
        if (param == 3)
            doomed.reset();
    };
    // By due time the order is selfDestroying at 800, then first and second at 900, then third and
    // doomed at 950. The callback for 1 cancels second and the callback for 3 destroys doomed, so
    // only three fire.
    EXPECT_EQ(NYM_TimeReq::checkTimers(), 3);
    EXPECT_EQ(recorder.fired, (std::vector<std::int32_t>{0, 1, 3}));
    EXPECT_FALSE(second.isQueued());
}

TEST_F(TimeReqTest, RequestsQueuedDuringAPassRunOnlyBehindTheCursor) {
    NYM_TimeReq trigger, anchor, behind, inFront, self;
    trigger.queue(at(1000), &recorder, 1);
    anchor.queue(at(1000), &recorder, 5); // where the cursor stands while 1 runs
    recorder.action = [&](std::int32_t param) {
        if (param == 1) {
            inFront.queue(at(0), &recorder, 2); // front of the queue: next pass
            // A relative zero at 1000 sorts behind anchor, which has the same time and was queued
            // earlier, so it runs in this pass.
            behind.queue(after(0), &recorder, 3);
            self.queue(after(0), &recorder, 4);
        }
        if (param == 4)
            self.queue(after(0), &recorder, 4); // again at once: waits for the next pass
    };
    EXPECT_EQ(NYM_TimeReq::checkTimers(), 4);
    EXPECT_EQ(recorder.fired, (std::vector<std::int32_t>{1, 5, 3, 4}));
    EXPECT_TRUE(inFront.isQueued());
    EXPECT_TRUE(self.isQueued());

    recorder.action = nullptr;
    // The second pass runs inFront and the re-queued self.
    EXPECT_EQ(NYM_TimeReq::checkTimers(), 2);
    EXPECT_EQ(recorder.fired, (std::vector<std::int32_t>{1, 5, 3, 4, 2, 4}));
}

TEST_F(TimeReqTest, RequestsThatRequeueThemselvesAtOnceCannotHoldAPassForever) {
    NYM_TimeReq a, b;
    recorder.action = [&](std::int32_t param) {
        (param == 1 ? a : b).queue(after(0), &recorder, param);
    };
    a.queue(after(0), &recorder, 1);
    b.queue(after(0), &recorder, 2);
    // Each request re-queues itself from its own callback, which defers it to the next pass, so
    // every pass runs exactly two.
    EXPECT_EQ(NYM_TimeReq::checkTimers(), 2);
    EXPECT_EQ(NYM_TimeReq::checkTimers(), 2);
    recorder.action = nullptr;
    a.cancel();
    // Cancels both so TearDown finds the queue empty.
    b.cancel();
}

TEST_F(TimeReqTest, WakeEventAndEmptyQueue) {
    NYM_WakeEvent wake;
    NYM_TimeReq request, silent;
    NYM_TimeVal when = at(77);
    // On an empty queue getNextExpireTime returns 0 and leaves its argument alone, and getWaitMsec
    // falls back to 1000.
    EXPECT_EQ(NYM_TimeReq::getNextExpireTime(when), 0);
    EXPECT_EQ(when.getMsec(), 77);
    EXPECT_EQ(NYM_TimeReq::getWaitMsec(), 1000);

    silent.queue(after(10), nullptr, 0); // before the hand-over: no signal
    NYM_TimeReq::setEventObject(&wake);
    EXPECT_FALSE(wake.isSet());
    request.queue(after(5), &recorder, 1);
    // Queueing after an event object is set signals the event.
    EXPECT_TRUE(wake.isSet());
    fakeNow += 10;
    // The count includes the silent request, and the pass clears the event.
    EXPECT_EQ(NYM_TimeReq::checkTimers(), 2); // a null callback is simply unlinked
    EXPECT_FALSE(wake.isSet());
    EXPECT_EQ(recorder.fired, (std::vector<std::int32_t>{1}));
}

TEST_F(TimeReqTest, OrderHoldsAcrossTheTickWrap) {
    fakeNow = INT_MAX - 5;
    NYM_TimeReq wrapped, early;
    // From INT_MAX - 5 the ten-millisecond request falls due at INT_MIN + 4 and the
    // two-millisecond one at INT_MAX - 3. The wrap-aware order still puts param 2 first.
    wrapped.queue(after(10), &recorder, 1);
    early.queue(after(2), &recorder, 2);
    EXPECT_EQ(NYM_TimeReq::checkTimers(), 0);
    fakeNow = INT_MIN + 4; // ten milliseconds on
    EXPECT_EQ(NYM_TimeReq::checkTimers(), 2);
    EXPECT_EQ(recorder.fired, (std::vector<std::int32_t>{2, 1}));
}

TEST_F(TimeReqTest, DestroyingAQueuedRequestCancelsIt) {
    int live = NYM_TimeReq::objectCount;
    {
        NYM_TimeReq request;
        request.queue(after(0), &recorder, 1);
        EXPECT_EQ(NYM_TimeReq::objectCount, live + 1);
    }
    // The destructor unlinks the request, so checkTimers finds nothing to run even though the
    // request was already due.
    EXPECT_EQ(NYM_TimeReq::objectCount, live);
    EXPECT_EQ(NYM_TimeReq::checkTimers(), 0);
}
