#pragma once

#include <cstdint>
#include <vector>

// Pictures the drawing benchmarks build their shapes from.
namespace benchpictures {

constexpr std::uint8_t kTransparentIndex = 0;

// 256 entries of blue, green, red, reserved; the transparent entry is a magenta no other
// entry comes near, so no drawn pixel is mistaken for it.
inline std::vector<std::uint8_t> palette() {
    std::vector<std::uint8_t> colours(1024);
    for (int i = 0; i < 256; ++i) {
        colours[4 * i] = static_cast<std::uint8_t>(i * 3);
        colours[4 * i + 1] = static_cast<std::uint8_t>(i * 5 + 17);
        colours[4 * i + 2] = static_cast<std::uint8_t>(255 - i);
    }
    colours[0] = 255;
    colours[2] = 255;
    return colours;
}

// A diamond ground tile of width x height on a transparent background; `seed` varies it.
inline std::vector<std::uint8_t> diamondPixels(int width, int height, int seed) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height, kTransparentIndex);
    for (int y = 0; y < height; ++y) {
        const int half = (y < height / 2 ? y : height - 1 - y) * 2 + 1;
        for (int x = width / 2 - half; x < width / 2 + half; ++x)
            pixels[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint8_t>(1 + (x + y * 7 + seed) % 250);
    }
    return pixels;
}

} // namespace benchpictures
