#include "engine/base/NYM_TimeReq.h"

#include <algorithm>

int NYM_TimeReq::objectCount = 0;
NYM_TimeReq* NYM_TimeReq::first = nullptr;
NYM_TimeReq* NYM_TimeReq::last = nullptr;
int NYM_TimeReq::initialized = 0;
NYM_WakeEvent* NYM_TimeReq::event = nullptr;
int NYM_TimeReq::eventValid = 0;
NYM_TimeReq* NYM_TimeReq::checkCursor = nullptr;
unsigned NYM_TimeReq::passNumber = 0;
bool NYM_TimeReq::passRunning = false;

namespace {
constexpr std::int32_t idleWaitMsec = 1000;
}

// Created on first use and never destroyed, so requests embedded in static objects can
// still cancel themselves while the program shuts down.
std::recursive_mutex& NYM_TimeReq::eventQueueCS() {
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

NYM_TimeReq::NYM_TimeReq() {
    if (!initialized) {
        eventQueueCS();
        initialized = 1;
    }
    ++objectCount;
}

NYM_TimeReq::~NYM_TimeReq() {
    cancel();
    --objectCount;
}

void NYM_TimeReq::unlink() {
    if (checkCursor == this)
        checkCursor = next;
    if (prev)
        prev->next = next;
    else
        first = next;
    if (next)
        next->prev = prev;
    else
        last = prev;
    next = prev = nullptr;
    is_queued = 0;
}

// Behind every request due not later than this one, so equal times keep queueing order.
void NYM_TimeReq::insertByExpire() {
    NYM_TimeReq* later = first;
    while (later && later->expire.cmp(expire) <= 0)
        later = later->next;
    next = later;
    prev = later ? later->prev : last;
    if (prev)
        prev->next = this;
    else
        first = this;
    if (later)
        later->prev = this;
    else
        last = this;
}

void NYM_TimeReq::queue(const NYM_TimeVal& when, NYM_Callback* cb, std::int32_t param) {
    NYM_WakeEvent* wakeEvent = nullptr;
    {
        Lock lock(eventQueueCS());
        if (is_queued)
            unlink();
        callback = cb;
        cb_param = param;
        if (when.absolute) {
            expire = when;
        } else {
            expire.setCurrent();
            expire.addMsec(when.val);
        }
        insertByExpire();
        is_queued = 1;
        if (eventValid)
            wakeEvent = event;
    }
    if (wakeEvent)
        wakeEvent->set();
}

void NYM_TimeReq::cancel() {
    Lock lock(eventQueueCS());
    if (is_queued)
        unlink();
}

void NYM_TimeReq::run() {
    Lock lock(eventQueueCS());
    if (is_queued)
        unlink();
    if (callback)
        callback->fire(cb_param);
}

int NYM_TimeReq::checkTimers() {
    Lock lock(eventQueueCS());
    // A callback that starts a pass of its own would lose the outer pass's place.
    if (passRunning)
        return 0;
    passRunning = true;
    ++passNumber;

    NYM_TimeVal now;
    now.setCurrent();
    int ran = 0;
    NYM_TimeReq* request = first;
    while (request) {
        checkCursor = request->next;
        if (request->expire.cmp(now) > 0)
            break;
        // A request that already ran in this pass and was queued again waits for the next
        // one; otherwise requests that re-queue themselves at once would never let go.
        if (request->lastPass != passNumber) {
            request->lastPass = passNumber;
            request->run();
            ++ran;
        }
        request = checkCursor;
    }
    checkCursor = nullptr;
    passRunning = false;
    if (eventValid && event)
        event->reset();
    return ran;
}

int NYM_TimeReq::getNextExpireTime(NYM_TimeVal& when) {
    Lock lock(eventQueueCS());
    if (!first)
        return 0;
    when = first->expire;
    return 1;
}

std::int32_t NYM_TimeReq::getWaitMsec() {
    NYM_TimeVal due;
    if (!getNextExpireTime(due))
        return idleWaitMsec;
    NYM_TimeVal now;
    now.setCurrent();
    return std::max<std::int32_t>(0, due.cmp(now));
}

void NYM_TimeReq::setEventObject(NYM_WakeEvent* wakeEvent) {
    Lock lock(eventQueueCS());
    event = wakeEvent;
    eventValid = wakeEvent ? 1 : 0;
}
