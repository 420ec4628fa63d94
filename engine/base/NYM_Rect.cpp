/*
 * Counts live rectangles: every constructor, the copy included, increments objectCount and the
 * destructor decrements it; the defaulted assignment leaves it alone.
 */
#include "engine/base/NYM_Rect.h"

int NYM_Rect::objectCount = 0;

NYM_Rect::NYM_Rect() {
    ++objectCount;
}

NYM_Rect::NYM_Rect(int top, int bottom, int left, int right)
    : top(top), bottom(bottom), left(left), right(right) {
    ++objectCount;
}

NYM_Rect::NYM_Rect(const NYM_Rect& other)
    : top(other.top), bottom(other.bottom), left(other.left), right(other.right) {
    ++objectCount;
}

NYM_Rect::~NYM_Rect() {
    --objectCount;
}
