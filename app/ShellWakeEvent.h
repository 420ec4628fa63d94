#pragma once

#include "engine/base/NYM_WakeEvent.h"

#include <functional>

// The scheduler's wake-up signal in the Qt shell: setting it (a request was queued) calls
// the frame loop back at once, so the loop can sleep until the next due time without ever
// blocking the event loop.
class ShellWakeEvent : public NYM_WakeEvent {
public:
    explicit ShellWakeEvent(std::function<void()> onSet) : wakeUp(std::move(onSet)) {}

    void set() override {
        NYM_WakeEvent::set();
        if (wakeUp)
            wakeUp();
    }

private:
    std::function<void()> wakeUp;
};
