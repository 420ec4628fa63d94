#include "tools/datagen/DemoPalette.h"
#include "tools/datagen/TerrainRulesWriter.h"
#include "tools/datagen/TileSetPlan.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Points a few pixels inside each corner of the 96 by 48 diamond: north, east, south, west.
const int cornerX[] = {48, 88, 48, 7};
const int cornerY[] = {4, 24, 43, 24};
// Points a little inside the middle of each edge: north-east, south-east, south-west,
// north-west.
const int edgeX[] = {70, 70, 26, 26};
const int edgeY[] = {13, 35, 35, 13};

bool isWater(std::uint8_t index) {
    return DemoPalette::rampOf(index) == DemoPalette::Water;
}

// For every rule datagen writes, the drawn pixels at each corner are water or land as the
// rule says, and each edge shows the band exactly where the rule gives an exit.
TEST(TerrainRulesDrawnTest, RulesMatchThePixelsDrawn) {
    const TerrainRules rules = TerrainRulesWriter::demoRules({});
    std::map<int, std::vector<ShapeArt>> painted;
    int checked = 0;
    for (const TerrainRules::Tile& rule : rules.tiles()) {
        auto& shapes = painted[rule.tileSet];
        if (shapes.empty())
            shapes = TileSetPlan::paint(rule.tileSet, 1);
        ASSERT_LT(rule.shape, static_cast<int>(shapes.size()))
            << "set " << rule.tileSet << " shape " << rule.shape;
        const Picture& picture = shapes[static_cast<std::size_t>(rule.shape)].picture;
        const std::string where =
            "set " + std::to_string(rule.tileSet) + " shape " + std::to_string(rule.shape);
        for (int k = 0; k < TerrainRules::cornerCount; ++k) {
            const std::string& terrain =
                rules.terrains()[static_cast<std::size_t>(rule.corners[k])].name;
            const bool wet = terrain.find("water") != std::string::npos;
            EXPECT_EQ(isWater(picture.at(cornerX[k], cornerY[k])), wet)
                << where << " corner " << k << " should be " << terrain;
        }
        if (!rule.hasPath())
            continue;
        const bool stream = rules.paths()[static_cast<std::size_t>(rule.path)].name.find(
                                "stream") != std::string::npos;
        for (int e = 0; e < TerrainRules::edgeCount; ++e) {
            const std::uint8_t pixel = picture.at(edgeX[e], edgeY[e]);
            const bool band =
                stream ? isWater(pixel) : DemoPalette::rampOf(pixel) == DemoPalette::Dirt;
            EXPECT_EQ(band, (rule.exits >> e & 1) != 0) << where << " edge " << e;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 5 * 30) << "every band piece of the five banded sets";
}

} // namespace
