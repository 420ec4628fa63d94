/*
 * Checks TerrainRules::parse and toText against each other. The demo rules survive a
 * write-and-read cycle. A hand-written file fills tiles with terrain and path indexes in the order
 * they are declared. Each kind of damaged line is refused with a message that gives its line
 * number, and the rules passed in keep their earlier contents. shapesOf supplies the parser with
 * the shape count of each tile set.
 */
#include "editor/catalogue/TerrainRules.h"
#include "tools/datagen/TerrainRulesWriter.h"

#include <gtest/gtest.h>

namespace {

const char* const header = "terrain grass #4c8a3c\n"
                           "terrain water #3a6fc0\n"
                           "path road #a87a48\n";

// Shape count per tile set, as handed to parse: set 8 has shapes 0..25 and set 4 has shapes 0..29.
// Any other number gets -1, meaning no tile set, which the cases for 999 and 77 rely on.
int shapesOf(int tileSet) {
    return tileSet == 8 ? 26 : tileSet == 4 ? 30 : -1;
}

// What the file says is what the brushes get, and writing it back gives the same text.
TEST(TerrainRulesTest, TextRoundTrips) {
    // Reading back what toText wrote and writing it again must give identical text; no shape table
    // is passed to this first parse.
    const TerrainRules demo = TerrainRulesWriter::demoRules({});
    TerrainRules read;
    std::string error;
    ASSERT_TRUE(TerrainRules::parse(demo.toText(), read, error)) << error;
    EXPECT_EQ(read.toText(), demo.toText());
    // The indented comment and the blank line must be skipped without error before the three tile
    // lines are read.
    const std::string text = std::string(header) + "  # a comment\n\n"
                                                   "corners 8 5 water grass grass grass weight 3\n"
                                                   "corners 4 2 grass grass grass grass\n"
                                                   "edges 4 2 road 1 0 1 0\n";
    ASSERT_TRUE(TerrainRules::parse(text, read, error, shapesOf)) << error;
    const TerrainRules::Tile* corner = read.find(8, 5);
    ASSERT_NE(corner, nullptr);
    // Corner names map to terrain indexes, so water, grass, grass, grass becomes 1, 0, 0, 0.
    EXPECT_EQ(corner->corners, (std::array<int, 4>{1, 0, 0, 0}));
    EXPECT_EQ(corner->weight, 3);
    const TerrainRules::Tile* road = read.find(4, 2);
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->path, 0);
    // Edge flags fill bits from the lowest: 1 0 1 0 sets bits 0 and 2, giving 5.
    EXPECT_EQ(road->exits, 0b0101);
    EXPECT_EQ(read.terrains()[1].rgb, 0x3a6fc0u);
}

// A damaged file is refused with its line and reason, and the rules in hand stay whole.
TEST(TerrainRulesTest, HostileFilesAreRefusedWithLineAndReason) {
    struct Case {
        std::string body;
        const char* reason;
    };
    const Case cases[] = {
        {"corners 999 0 grass grass grass grass", "line 4: \"999\" is not a tile set"},
        {"corners 77 0 grass grass grass grass", "line 4: \"77\" is not a tile set"},
        {"corners 8 26 grass grass grass grass", "line 4: shape \"26\" is not one of the 26"},
        {"corners 8 -1 grass grass grass grass", "line 4: shape \"-1\""},
        {"corners 8 x1 grass grass grass grass", "line 4: shape \"x1\""},
        {"corners 8 99999999999999999999 grass grass grass grass", "line 4: shape"},
        {"corners 8 1 grass grass grass", "line 4: wrong number of words"},
        {"corners 8 1 grass grass grass lava", "line 4: terrain \"lava\" is not named"},
        {"corners 8 1 grass grass grass grass weight 0", "line 4: expected \"weight W\""},
        {"corners 8 1 grass grass grass grass weight 1001", "line 4: expected \"weight W\""},
        {"corners 8 1 grass grass grass grass\ncorners 8 1 water water water water",
         "line 5: the corners of tile set 8 shape 1 are given twice"},
        {"edges 4 1 road 1 0 2 0", "line 4: edges are 0 or 1"},
        {"edges 4 1 road 0 0 0 0", "line 4: a path piece leaves by at least one edge"},
        {"edges 4 1 river 1 0 1 0", "line 4: path \"river\" is not named"},
        {"terrain grass #00ff00", "line 4: terrain \"grass\" is named twice"},
        {"terrain lava #12345", "line 4: expected \"terrain NAME #RRGGBB\""},
        {"terrain la va #123456", "line 4: expected \"terrain NAME #RRGGBB\""},
        {"terrain l\xc3\xa4va #123456", "line 4: expected \"terrain NAME #RRGGBB\""},
        {"wang 8 1", "line 4: unknown entry \"wang\""},
        {std::string("corners 8 1 grass\0 grass grass grass", 36), "binary data"},
        {std::string(TerrainRules::maxTextBytes, '#'), "larger than 4 MiB"},
    };
    for (const Case& c : cases) {
        // Fresh rules for each case; their text is kept so the last check can show that a refused
        // file leaves them as they were.
        TerrainRules rules = TerrainRulesWriter::demoRules({8});
        const std::string before = rules.toText();
        std::string error;
        EXPECT_FALSE(
            TerrainRules::parse(std::string(header) + c.body + "\n", rules, error, shapesOf))
            << c.body.substr(0, 60);
        EXPECT_NE(error.find(c.reason), std::string::npos)
            << "got \"" << error << "\" for " << c.body.substr(0, 60);
        EXPECT_EQ(rules.toText(), before);
    }
    std::string error;
    TerrainRules rules;
    std::string many;
    // One terrain more than maxNames, because k runs from 0 through maxNames inclusive.
    for (int k = 0; k <= TerrainRules::maxNames; ++k)
        many += "terrain t" + std::to_string(k) + " #000000\n";
    EXPECT_FALSE(TerrainRules::parse(many, rules, error));
    EXPECT_NE(error.find("more than 64 terrains"), std::string::npos) << error;
}

} // namespace
