#pragma once

#include "engine/gfx/GraphicsSystem.h"
#include "engine/gfx/NYM_Color.h"
#include "engine/shapes/NYM_BaseShape.h"

#include <vector>

// A solid rectangle of one colour, drawn through the current graphics system. Pixels in
// columns below `transparentColumns` count as transparent (they are not drawn either), which
// lets tests tell opaque from transparent hits.
class BoxShape : public NYM_BaseShape {
public:
    struct Draw {
        int x;
        int y;
    };

    BoxShape(int w, int h, std::uint32_t colour = 0, int transparentColumns = 0)
        : w(w), h(h), colour(colour), transparentColumns(transparentColumns) {}

    int width() override { return w; }
    int height() override { return h; }
    void drawTransparent(int x, int y) override {
        draws.push_back({x, y});
        GraphicsSystem* gs = GraphicsSystem::current();
        if (gs == nullptr || gs->getCurrentDC() == nullptr)
            return;
        gs->setColor(colour);
        gs->fillRect(x + transparentColumns, y, x + w - 1, y + h - 1);
    }
    void drawStretched(int, int, int, int) override {}
    int hasTransparency() override { return transparentColumns > 0 ? 1 : 0; }
    const NYM_Color& transparentColor() override { return clear; }
    const std::uint8_t* palette() override { return nullptr; }
    int isTransparentAt(int x, int) override { return x < transparentColumns ? 1 : 0; }
    void opaqueBounds(int& left, int& top, int& right, int& bottom) override {
        left = transparentColumns;
        top = 0;
        right = w - 1;
        bottom = h - 1;
    }

    int w;
    int h;
    NYM_Color colour;
    int transparentColumns;
    NYM_Color clear;
    std::vector<Draw> draws;
};
