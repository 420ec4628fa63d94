#pragma once

#include "engine/gfx/MGL_GraphicsSystem.h"

#include <cstdio>
#include <cstdlib>
#include <sys/types.h>

// What every harness needs before its first input: the readers' trace lines go nowhere (they
// would cost more than the reading), Qt runs without a display, and graphics system 0 is
// current for readers that build shapes.
namespace fuzzsupport {

// The readers flush after every trace line; a stream that drops its bytes in the process
// spares the system call /dev/null would still cost per line.
inline ssize_t discardBytes(void*, const char*, std::size_t size) {
    return static_cast<ssize_t>(size);
}

inline void quietTrace() {
    static const bool done = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // Output that bypasses `stdout` (iostreams hold the original stream) still goes nowhere.
        const bool silenced = std::freopen("/dev/null", "w", stdout) != nullptr;
        if (std::FILE* sink = fopencookie(nullptr, "w", {nullptr, discardBytes, nullptr, nullptr}))
            stdout = sink;
        return silenced;
    }();
    (void)done;
}

inline void graphicsSystem() {
    static const bool done = [] {
        quietTrace();
        MGL_GraphicsSystem::instance(0).initOwnWindow(640, 480);
        return true;
    }();
    (void)done;
    selectGraphicsSystem(0);
}

} // namespace fuzzsupport
