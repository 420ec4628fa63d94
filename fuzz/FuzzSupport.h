#pragma once

#include "engine/gfx/MGL_GraphicsSystem.h"

#include <cstdio>
#include <cstdlib>

// What every harness needs before its first input: the readers' trace lines go nowhere (they
// would cost more than the reading), Qt runs without a display, and graphics system 0 is
// current for readers that build shapes.
namespace fuzzsupport {

inline void quietTrace() {
    static const bool done = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return std::freopen("/dev/null", "w", stdout) != nullptr;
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
