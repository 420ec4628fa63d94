/*
 * Gives every shape a live-object count and default answers. draw falls back to drawTransparent,
 * while savePCX and convertToRuns report failure and isRunForm reports no run form.
 */
#include "engine/shapes/NYM_BaseShape.h"

#include "engine/shapes/ShapeHooks.h"

#include <cassert>

int NYM_BaseShape::objectCount = 0;

NYM_BaseShape::NYM_BaseShape() {
    ++objectCount;
}

NYM_BaseShape::~NYM_BaseShape() {
    // The lock check runs only in builds where assert is active.
    assert(locked == 0 && "a locked shape must not be destroyed");
    --objectCount;
}

void NYM_BaseShape::draw(int x, int y) {
    drawTransparent(x, y);
}

int NYM_BaseShape::savePCX(const char*) {
    return -1;
}

int NYM_BaseShape::convertToRuns() {
    return -1;
}

int NYM_BaseShape::isRunForm() {
    return 0;
}
