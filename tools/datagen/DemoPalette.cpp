/*
 * Builds the demo palette once and maps ramps and shades to indices. Each ramp's sixteen shades
 * are blended from three key colours, then index 0 is overwritten with the transparent colour. The
 * index helpers compute ramp * 16 + shade with the shade clamped, so every result stays inside its
 * ramp. rgb() and bgra() give the same table in two byte orders.
 */
#include "tools/datagen/DemoPalette.h"

#include <algorithm>
#include <cmath>

namespace {

struct Rgb {
    double r, g, b;
};

// Dark, middle and light colour of each ramp.
const Rgb rampColours[DemoPalette::rampCount][3] = {
    {{12, 12, 14}, {120, 120, 124}, {250, 250, 246}}, // Grey
    {{18, 46, 14}, {86, 142, 46}, {200, 226, 120}},   // Grass
    {{8, 30, 16}, {38, 96, 44}, {140, 196, 100}},     // Foliage
    {{40, 24, 12}, {126, 88, 52}, {222, 188, 136}},   // Dirt
    {{70, 52, 30}, {190, 160, 110}, {250, 236, 196}}, // Sand
    {{26, 30, 38}, {112, 118, 128}, {222, 226, 232}}, // Stone
    {{42, 34, 28}, {140, 124, 104}, {236, 226, 206}}, // WarmStone
    {{8, 20, 52}, {40, 100, 170}, {170, 220, 250}},   // Water
    {{34, 18, 8}, {120, 72, 36}, {214, 170, 110}},    // Wood
    {{50, 12, 8}, {168, 58, 36}, {250, 160, 120}},    // RoofRed
    {{16, 22, 44}, {66, 90, 140}, {176, 196, 236}},   // Slate
    {{22, 34, 16}, {92, 120, 60}, {200, 216, 140}},   // Moss
    {{60, 36, 4}, {212, 160, 30}, {255, 244, 160}},   // Gold
    {{70, 36, 22}, {196, 140, 104}, {255, 222, 196}}, // Skin
    {{40, 4, 10}, {160, 24, 40}, {250, 130, 140}},    // Crimson
    {{28, 12, 44}, {110, 62, 150}, {220, 180, 250}},  // Violet
};

std::array<std::uint8_t, 768> buildRgb() {
    std::array<std::uint8_t, 768> table{};
    for (int ramp = 0; ramp < DemoPalette::rampCount; ++ramp) {
        for (int shade = 0; shade < DemoPalette::shadesPerRamp; ++shade) {
            // Shades 0..7 blend from dark toward middle and shades 8..15 from middle toward light,
            // so the middle key colour is never hit exactly: shade 7 has t = 7/15 and u = 0.93,
            // while shade 8 has u = 0.07 past the middle.
            const double t = shade / double(DemoPalette::shadesPerRamp - 1);
            const Rgb& a = rampColours[ramp][t < 0.5 ? 0 : 1];
            const Rgb& b = rampColours[ramp][t < 0.5 ? 1 : 2];
            const double u = t < 0.5 ? t * 2.0 : (t - 0.5) * 2.0;
            const int i = (ramp * DemoPalette::shadesPerRamp + shade) * 3;
            table[i] = static_cast<std::uint8_t>(std::lround(a.r + (b.r - a.r) * u));
            table[i + 1] = static_cast<std::uint8_t>(std::lround(a.g + (b.g - a.g) * u));
            table[i + 2] = static_cast<std::uint8_t>(std::lround(a.b + (b.b - a.b) * u));
        }
    }
    // The transparent index is a colour no picture uses, so it stands out if shown.
    table[0] = 255;
    table[1] = 0;
    table[2] = 255;
    return table;
}

} // namespace

std::uint8_t DemoPalette::index(Ramp ramp, int shade) {
    // Grey's lower bound is 1, so no request lands on index 0; for example Water (7) with shade 20
    // clamps to 15 and gives 127.
    shade = std::clamp(shade, ramp == Grey ? 1 : 0, shadesPerRamp - 1);
    return static_cast<std::uint8_t>(ramp * shadesPerRamp + shade);
}

std::uint8_t DemoPalette::shadeOf(Ramp ramp, double brightness) {
    // A brightness of 0.38 gives 5.7, which rounds to shade 6; brightness outside [0, 1] is left
    // to the clamp in index().
    return index(ramp, static_cast<int>(std::lround(brightness * (shadesPerRamp - 1))));
}

std::uint8_t DemoPalette::darker(std::uint8_t idx, int steps) {
    if (idx == transparentIndex)
        return idx;
    // The clamp in index() keeps the result in the same ramp: shade 1 darkened by 3 gives shade 0,
    // or shade 1 on the grey ramp.
    return index(rampOf(idx), shadeOfIndex(idx) - steps);
}

const std::array<std::uint8_t, 768>& DemoPalette::rgb() {
    // The table is built on the first call, and the language runs a function-local static's
    // initialisation only once, even when threads call at the same time.
    static const auto table = buildRgb();
    return table;
}

std::array<std::uint8_t, 1024> DemoPalette::bgra() {
    std::array<std::uint8_t, 1024> table{};
    for (int i = 0; i < 256; ++i) {
        table[i * 4] = rgb()[i * 3 + 2];
        table[i * 4 + 1] = rgb()[i * 3 + 1];
        table[i * 4 + 2] = rgb()[i * 3];
    }
    return table;
}
