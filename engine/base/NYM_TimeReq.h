#pragma once

#include "engine/base/NYM_Callback.h"
#include "engine/base/NYM_TimeVal.h"
#include "engine/base/NYM_WakeEvent.h"

#include <cstdint>
#include <mutex>

// A one-shot timed request, embedded in the object that owns it. Queued requests form one
// process-wide queue ordered by due time (equal times in queueing order), drained by
// checkTimers from the frame loop. The queue never owns requests or callbacks.
class NYM_TimeReq {
public:
    NYM_TimeReq();
    NYM_TimeReq(const NYM_TimeReq&) = delete;
    NYM_TimeReq& operator=(const NYM_TimeReq&) = delete;
    // Cancels the request.
    virtual ~NYM_TimeReq();

    // (Re)schedules the request: `when` is a moment when absolute, else a delay from now.
    void queue(const NYM_TimeVal& when, NYM_Callback* cb, std::int32_t param);
    void cancel();
    int isQueued() const { return is_queued; }
    // Unlinks the request and fires its callback, if any.
    void run();

    const NYM_TimeVal& getExpire() const { return expire; }

    // Runs every request due now; returns how many ran. Callbacks may queue and cancel
    // requests (their own included) while the pass runs.
    static int checkTimers();
    // Copies the earliest due time into `when` and returns 1, or returns 0 when empty.
    static int getNextExpireTime(NYM_TimeVal& when);
    // How long the frame loop may wait before the next pass: 1000 ms with an empty queue,
    // else the time until the earliest request, never below 0.
    static std::int32_t getWaitMsec();
    // Hands over the wake-up signal (null takes it back).
    static void setEventObject(NYM_WakeEvent* wakeEvent);

    static int objectCount;

private:
    using Lock = std::lock_guard<std::recursive_mutex>;
    static std::recursive_mutex& eventQueueCS();
    void unlink();
    void insertByExpire();

    NYM_TimeReq* next = nullptr;
    NYM_TimeReq* prev = nullptr;
    int is_queued = 0;
    std::int32_t cb_param = 0;
    NYM_Callback* callback = nullptr;
    NYM_TimeVal expire;
    unsigned lastPass = 0;

    static NYM_TimeReq* first;
    static NYM_TimeReq* last;
    static int initialized;
    static NYM_WakeEvent* event;
    static int eventValid;
    static NYM_TimeReq* checkCursor;
    static unsigned passNumber;
    static bool passRunning;
};
