/*
 * Builds the editor's terrain rules for the demo ground and transition tile sets from three fixed
 * tables, then saves them as text. Plain grounds give every shape the same terrain on all four
 * corners. Shores take each shape's wet corners from GroundPainter, so the rules match what was
 * painted. Bands keep ground on every corner and add a path along the shape's exits. The optional
 * tile set filter drops whole table rows, so terrains and paths are added only for the sets that
 * are kept.
 */
#include "tools/datagen/TerrainRulesWriter.h"

#include "tools/datagen/GroundPainter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Shapes 12 to 15 of a ground set are its plain tiles. With firstPlainShape 12 and plainShapeCount
// 4, shape 15 is plain and shape 16 is not. Plain shapes get plainWeight and every other shape
// gets weight 1.
constexpr int groundShapeCount = 32;
constexpr int firstPlainShape = 12;
constexpr int plainShapeCount = 4;

struct Ground {
    int tileSet;
    const char* terrain;
    std::uint32_t rgb;
};
const Ground grounds[] = {{1, "grass", 0x4c8a3c},
                          {2, "scrub", 0x9a9050},
                          {3, "stony", 0x8a8078},
                          {14, "cave-floor", 0x5a5650}};

struct Shore {
    int tileSet;
    const char* land;
    const char* water;
    std::uint32_t rgb;
};
const Shore shores[] = {{8, "grass", "water", 0x3a6fc0},
                        {13, "cave-floor", "cave-water", 0x2a4a80}};

struct Band {
    int tileSet;
    const char* ground;
    const char* path;
    std::uint32_t rgb;
};
const Band bands[] = {{4, "grass", "road", 0xa87a48},
                      {5, "grass", "trail", 0xc8a870},
                      {6, "grass", "stream", 0x4a90e0},
                      {7, "stony", "stream", 0x4a90e0},
                      {12, "cave-floor", "cave-stream", 0x3a70b0}};

// Shores and bands give their land or ground terrain the colour listed in grounds for that name. A
// name missing from grounds falls back to mid grey.
std::uint32_t groundColour(const char* terrain) {
    for (const Ground& g : grounds)
        if (std::string(g.terrain) == terrain)
            return g.rgb;
    return 0x808080;
}

} // namespace

TerrainRules TerrainRulesWriter::demoRules(const std::vector<int>& tileSets) {
    // An empty list keeps every row. Otherwise a row is kept only when its set is listed, found by
    // a linear search.
    const auto wanted = [&](int tileSet) {
        return tileSets.empty() ||
               std::find(tileSets.begin(), tileSets.end(), tileSet) != tileSets.end();
    };
    TerrainRules rules;
    for (const Ground& g : grounds) {
        if (!wanted(g.tileSet))
            continue;
        // The terrain's index t fills all four corners of each of the 32 shapes.
        const int t = rules.addTerrain(g.terrain, g.rgb);
        for (int shape = 0; shape < groundShapeCount; ++shape) {
            rules.setCorners(g.tileSet, shape, {t, t, t, t});
            const bool plain =
                shape >= firstPlainShape && shape < firstPlainShape + plainShapeCount;
            rules.setWeight(g.tileSet, shape, plain ? plainWeight : 1);
        }
    }
    for (const Shore& s : shores) {
        if (!wanted(s.tileSet))
            continue;
        // The land side reuses the ground colour of its name, and the water side takes the shore
        // row's own colour.
        const int land = rules.addTerrain(s.land, groundColour(s.land));
        const int water = rules.addTerrain(s.water, s.rgb);
        for (int shape = 0; shape < GroundPainter::shoreShapeCount; ++shape) {
            // For example, wet {true, true, false, false} gives corners {water, water, land,
            // land}.
            const std::array<bool, 4> wet = GroundPainter::shoreWaterCorners(shape);
            std::array<int, TerrainRules::cornerCount> corners{};
            for (int k = 0; k < TerrainRules::cornerCount; ++k)
                corners[k] = wet[k] ? water : land;
            rules.setCorners(s.tileSet, shape, corners);
        }
    }
    for (const Band& b : bands) {
        if (!wanted(b.tileSet))
            continue;
        const int ground = rules.addTerrain(b.ground, groundColour(b.ground));
        const int path = rules.addPath(b.path, b.rgb);
        for (int shape = 0; shape < GroundPainter::bandShapeCount; ++shape) {
            rules.setCorners(b.tileSet, shape, {ground, ground, ground, ground});
            // The path follows only the exits that bandExits reports for this shape. The ground
            // stays the same on every corner.
            rules.setEdges(b.tileSet, shape, path, GroundPainter::bandExits(shape));
        }
    }
    return rules;
}

bool TerrainRulesWriter::write(const std::string& outDir, const std::vector<int>& tileSets,
                               std::string& error) {
    // The file is truncated and rewritten whole.
    const std::filesystem::path path = std::filesystem::path(outDir) / TerrainRules::fileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << demoRules(tileSets).toText();
    out.close();
    // The stream is checked only after close, so a failure to open, write or flush all ends in the
    // same error.
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}
