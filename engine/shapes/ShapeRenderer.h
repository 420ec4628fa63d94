#pragma once

#include "engine/kit/KitRect.h"
#include "engine/shapes/MGL_RunData.h"

#include <array>
#include <cstdint>
#include <functional>

class KitSurface;

// Draws shape pixels straight into a 16-bit kit surface, clipped to its clip rectangle.
// Positions are viewport coordinates (the surface's viewport origin is added).
class ShapeRenderer {
public:
    // 16-bit display value of each palette index.
    using ColourTable = std::array<std::uint16_t, 256>;
    // Colour of the shape pixel at (x, y); false when it is not drawn.
    using Sampler = std::function<bool(int x, int y, std::uint16_t& colour)>;

    // Whether any of the box (x, y, width, height) lies inside the surface's clip.
    static bool isVisible(const KitSurface& surface, int x, int y, int width, int height);

    // Rows of 16-bit display pixels: row r's span starts at pixels + rowOffsets[r].
    struct SpanRows {
        const MGL_Span* spans = nullptr;
        const std::uint32_t* rowOffsets = nullptr;
        const std::uint16_t* pixels = nullptr;
        int count = 0;
    };

    // Each row's span is copied; rows flagged as holding transparent pixels skip the pixels
    // equal to `key` unless `skipTransparent` is false.
    static void drawSpans(const SpanRows& rows, int width, int x, int y, KitSurface& surface,
                          bool skipTransparent, std::uint16_t key);
    // Run form: its spans, up to the rows it draws.
    static void drawRuns(const MGL_RunData& runs, int width, int x, int y, KitSurface& surface,
                         bool skipTransparent, std::uint16_t key);

    // Scales a width x height picture onto `target` (right and bottom edges excluded),
    // nearest neighbour.
    static void drawStretched(int width, int height, const Sampler& sample, const KitRect& target,
                              KitSurface& surface);
};
