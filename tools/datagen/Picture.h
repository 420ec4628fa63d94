#pragma once

#include "tools/datagen/MapCodes.h"

#include <cstdint>
#include <string>
#include <vector>

// An 8-bit picture in the demo palette; index 0 is transparent.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint8_t at(int x, int y) const { return contains(x, y) ? pixels[y * width + x] : 0; }
    void set(int x, int y, std::uint8_t index) {
        if (contains(x, y))
            pixels[y * width + x] = index;
    }
};

// One shape of a generated table: its picture and the impassability it declares.
struct ShapeArt {
    Picture picture;
    MapCodes codes;
    std::string label; // what the shape shows, for contact sheets and the codes file
};
