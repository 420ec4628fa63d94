#pragma once

// Everything that takes hot keys: the graphics system offers each key event to the current
// screen's handler first (message 256 key down, 257 key up, 258 character).
class NYM_HotKeySet {
public:
    virtual ~NYM_HotKeySet() = default;
    // Non-zero when the key was handled and goes no further.
    virtual int onHotKey(int message, int key, int flags) = 0;
};
