/*
 * Helpers shared by the shape tests. Bytes assembles table files by hand from 32-bit little-endian
 * words, raw bytes and zero runs, and readFile reads a file back whole. testPalette, diamond and
 * makeShape build repeatable indexed shapes whose palette varies with a seed. renderSurface sets
 * up graphics system 0 on first use and reselects it on every call, so tests can draw and then
 * read pixels back with clear and grab.
 */
#pragma once

#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/kit/KitSurface.h"
#include "engine/shapes/MGL_Shape.h"
#include "tests/engine/kit/KitTestDir.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace shapetest {

using kittest::WorkingDir;

// Little-endian words and raw bytes, for building table files by hand.
class Bytes {
public:
    Bytes& word(std::int64_t value) {
        // Values are cut to 32 bits, so -1 is written as four 0xFF bytes.
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            data.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
        return *this;
    }
    Bytes& raw(const std::vector<std::uint8_t>& bytes) {
        data.insert(data.end(), bytes.begin(), bytes.end());
        return *this;
    }
    Bytes& zeros(std::size_t count) {
        data.insert(data.end(), count, 0);
        return *this;
    }
    std::size_t size() const { return data.size(); }
    void save(const std::string& name) const {
        // The temporary stream writes the bytes and closes the file at the end of the statement.
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), static_cast<long>(data.size()));
    }
    std::vector<std::uint8_t> data;
};

inline std::vector<std::uint8_t> readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 256 distinct colours (blue, green, red, reserved); entry 0 is magenta, the usual key.
inline std::vector<std::uint8_t> testPalette(int seed = 0) {
    std::vector<std::uint8_t> palette(1024, 0);
    for (int i = 0; i < 256; ++i) {
        // Seed moves only the blue and red channels; with seed 0, entry 1 is blue 7, green 53, red
        // 254.
        palette[4 * i + 0] = static_cast<std::uint8_t>((i * 7 + seed) & 0xFF);
        palette[4 * i + 1] = static_cast<std::uint8_t>((i * 13 + 40) & 0xFF);
        palette[4 * i + 2] = static_cast<std::uint8_t>((255 - i + seed) & 0xFF);
    }
    // Entry 0 is set after the loop, so every seed gives the same key colour.
    palette[0] = 255;
    palette[1] = 0;
    palette[2] = 255;
    return palette;
}

// A diamond of indexes 1..200 on a background of index 0, like a tile.
inline std::vector<std::uint8_t> diamond(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        // half grows from 0 at the top row to its widest at the middle and shrinks again; for 96
        // by 48, row 10 gives half 20 and covers columns 28 to 68.
        const int half = (y < height / 2 ? y : height - 1 - y) * width / height;
        for (int x = width / 2 - half; x <= width / 2 + half && x < width; ++x) {
            pixels[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint8_t>(1 + (x * 3 + y * 5) % 200);
        }
    }
    return pixels;
}

inline MGL_Shape* makeShape(int width, int height, int transparentIndex, int seed = 0) {
    auto* shape = new MGL_Shape();
    const auto pixels = diamond(width, height);
    const auto palette = testPalette(seed);
    shape->setPicture(width, height, pixels.data(), palette.data(), transparentIndex);
    return shape;
}

// Graphics system 0, initialised once on its own window; its render surface receives the
// drawing of the tests.
inline KitSurface& renderSurface() {
    // The lambda runs only on the first call; later calls reuse the surface it returned.
    static KitSurface* surface = [] {
        MGL_GraphicsSystem& system = MGL_GraphicsSystem::instance(0);
        system.initOwnWindow(640, 480);
        selectGraphicsSystem(0);
        return system.getRenderDC();
    }();
    // Reselecting system 0 and its render target on every call undoes any other target a test left
    // selected.
    selectGraphicsSystem(0);
    MGL_GraphicsSystem::instance(0).useRenderDC();
    return *surface;
}

inline void clear(KitSurface& surface, std::uint16_t colour) {
    // The viewport is reset to the whole surface first, so the fill is not limited to an area left
    // by earlier drawing.
    surface.setViewport(surface.bounds());
    surface.clear(colour);
}

// Pixels of a rectangle, row by row.
inline std::vector<std::uint16_t> grab(const KitSurface& surface, int x, int y, int w, int h) {
    std::vector<std::uint16_t> out;
    for (int row = y; row < y + h; ++row) {
        // No bounds are checked, so the rectangle must lie inside the surface.
        out.insert(out.end(), surface.row(row) + x, surface.row(row) + x + w);
    }
    return out;
}

} // namespace shapetest
