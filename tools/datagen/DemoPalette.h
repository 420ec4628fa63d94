#pragma once

#include <array>
#include <cstdint>

// The one palette every generated picture uses: index 0 is the transparent colour, and the
// rest is sixteen ramps of sixteen shades (dark to light) of the materials of the world.
class DemoPalette {
public:
    enum Ramp {
        Grey = 0, // shades 1..15 (shade 0 would be the transparent index)
        Grass,
        Foliage,
        Dirt,
        Sand,
        Stone,
        WarmStone,
        Water,
        Wood,
        RoofRed,
        Slate,
        Moss,
        Gold,
        Skin,
        Crimson,
        Violet,
        rampCount
    };

    static constexpr int shadesPerRamp = 16;
    static constexpr std::uint8_t transparentIndex = 0;

    // Palette index of `shade` (0..15, clamped) of `ramp`; grey shade 0 gives shade 1.
    static std::uint8_t index(Ramp ramp, int shade);

    // Index for a brightness in [0, 1] (clamped).
    static std::uint8_t shadeOf(Ramp ramp, double brightness);

    // The ramp and shade an index belongs to.
    static Ramp rampOf(std::uint8_t index) { return static_cast<Ramp>(index / shadesPerRamp); }
    static int shadeOfIndex(std::uint8_t index) { return index % shadesPerRamp; }

    // `index` made `steps` shades darker (negative: lighter), staying in its ramp.
    static std::uint8_t darker(std::uint8_t index, int steps);

    // 256 entries of red, green, blue.
    static const std::array<std::uint8_t, 768>& rgb();

    // 256 entries of blue, green, red, reserved: the form shape records keep.
    static std::array<std::uint8_t, 1024> bgra();
};
