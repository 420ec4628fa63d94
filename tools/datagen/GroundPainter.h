#pragma once

#include "tools/datagen/IsoCanvas.h"

#include <array>
#include <vector>

// Ground tiles: 96 by 48 diamonds whose textures repeat on the tile lattice, so any
// arrangement meets without seams. Roads, trails and streams run from edge midpoints
// through the centre, so neighbouring pieces continue each other.
class GroundPainter {
public:
    static constexpr int tileWidth = 96;
    static constexpr int tileHeight = 48;

    enum Surface { Grass, Scrub, Stony, CaveFloor };
    enum Band { Road, Trail, Stream, CaveStream };
    enum Pattern { Checker, Bricks, Flagstones, Mosaic, Scales, Planks };

    // Plain ground with patches, tufts, pebbles or flowers.
    static std::vector<ShapeArt> ground(const Noise& noise, Surface surface);
    // Ground crossed by a band: every combination of the four edge exits.
    static std::vector<ShapeArt> banded(const Noise& noise, Surface surface, Band band);
    // Water with shores on sides and corners.
    static std::vector<ShapeArt> shore(const Noise& noise, Surface surface);
    static constexpr int shoreShapeCount = 26;
    static constexpr int bandShapeCount = 30;
    // Which corners (north, east, south, west) of shore shape `shape` lie under water.
    static std::array<bool, 4> shoreWaterCorners(int shape);
    // The edges the band of banded shape `shape` leaves by: bit 0 north-east, 1 south-east,
    // 2 south-west, 3 north-west.
    static int bandExits(int shape);
    // Patterned floors and walkways in two colours.
    static std::vector<ShapeArt> floor(const Noise& noise, Pattern pattern, DemoPalette::Ramp main,
                                       DemoPalette::Ramp accent);
    // Rough dark ground that blocks every cell.
    static std::vector<ShapeArt> impassable(const Noise& noise);
};
