#pragma once

#include <algorithm>

// A kit rectangle: left and top inclusive, right and bottom exclusive, as the kit's blits
// take them. The engine's inclusive rectangles convert with fromInclusive().
struct KitRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static KitRect fromInclusive(int left, int top, int right, int bottom) {
        return {left, top, right + 1, bottom + 1};
    }
    static KitRect ofSize(int left, int top, int width, int height) {
        return {left, top, left + width, top + height};
    }

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }

    KitRect intersected(const KitRect& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
    KitRect translated(int dx, int dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }

    bool operator==(const KitRect& other) const = default;
};
