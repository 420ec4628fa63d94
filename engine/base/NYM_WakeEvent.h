#pragma once

// The frame loop's wake-up signal: set whenever a timed request is queued, reset after a
// pass over the due requests. The shell derives from it (for example to start a
// single-shot timer on set) so that a change of the queue is noticed at once; on its own
// it is a plain flag.
class NYM_WakeEvent {
public:
    virtual ~NYM_WakeEvent() = default;

    virtual void set() { signalled = true; }
    virtual void reset() { signalled = false; }
    bool isSet() const { return signalled; }

private:
    bool signalled = false;
};
