#pragma once

#include "tools/datagen/Picture.h"

#include <cstdint>
#include <vector>

// Which tile sets the demo tree holds and what each one shows.
class TileSetPlan {
public:
    // Every tile set offered in categories 1..9, plus treasure (0), the still figures (20),
    // bridges (22) and the impassable markers (180), ascending.
    static std::vector<int> tileSets();

    // The shapes of tile set `tileSet`, painted from `seed`; empty for a set not in the plan.
    static std::vector<ShapeArt> paint(int tileSet, std::uint32_t seed);

    // Key shape and block offset of a house set's animations; false for other sets.
    static bool houseKey(int tileSet, int& keyShape, int& offset);

    // House sets whose every animation block is painted (the others get their smoke loops).
    static bool hasAllHouseBlocks(int tileSet);
};
