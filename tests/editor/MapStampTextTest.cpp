/*
 * Tests the text form of map stamps. A stamp holds a size in tiles, tiles placed on named layers,
 * and links, monsters, NPCs and treasures at column and row offsets. One test writes a sample
 * stamp, reads it back, compares the contents, and checks that writing it again gives the same
 * text. Another feeds texts with one fault each and checks that read returns no stamp and an error
 * containing an expected phrase. A read can also take a check that rejects shapes the loaded tile
 * set lacks, and there is a cap on the number of placed objects.
 */
#include "editor/MapStampText.h"
#include "engine/world/MapLayers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kGrass = 1;
constexpr int kMonolith = 20;

// Negative offsets and strings containing a quote or a backslash test both the number parsing and
// the escaping.
MapStamp sampleStamp() {
    MapStamp stamp;
    stamp.widthInTiles = 3;
    stamp.heightInTiles = 2;
    // A tile's fields are: layer, column offset, row offset, tile set, and shape, in the same
    // order as a "tile" line in the text.
    stamp.tiles.push_back({MapLayers::ground, 0, 0, kGrass, 12});
    stamp.tiles.push_back({MapLayers::ground, -1, 2, kGrass, 3});
    stamp.tiles.push_back({MapLayers::objects, 1, 1, 0, 2});
    stamp.tiles.push_back({MapLayers::upper, 1, -2, kMonolith, 1});
    auto& link = stamp.links.emplace_back();
    link.dcol = 2;
    link.drow = 0;
    link.object.linkName = "Gate \"north\"";
    link.object.toMap = "meadow.map";
    link.object.toLink = "back\\door";
    link.object.minLevel = 3;
    link.object.wellType = 2;
    auto& monster = stamp.monsters.emplace_back();
    monster.dcol = -1;
    monster.drow = 2;
    monster.object.monsterId = "M05";
    monster.object.setNumber = 31;
    auto& npc = stamp.npcs.emplace_back();
    npc.object.name = "Smith";
    npc.object.roleCode = 2;
    npc.object.animNumber = 4;
    stamp.treasures.push_back({0, 0, -2});
    return stamp;
}

TEST(MapStampTextTest, AStampReadsBackAsItWasWritten) {
    const MapStamp stamp = sampleStamp();
    const std::string text = MapStampText::write(stamp);
    EXPECT_TRUE(MapStampText::looksLikeStamp(text));
    const MapStampText::Reading reading = MapStampText::read(text);
    ASSERT_TRUE(reading.stamp.has_value()) << reading.error;
    const MapStamp& back = *reading.stamp;
    EXPECT_EQ(back.tiles, stamp.tiles);
    EXPECT_EQ(back.widthInTiles, 3);
    EXPECT_EQ(back.heightInTiles, 2);
    ASSERT_EQ(back.links.size(), 1u);
    EXPECT_STREQ(back.links[0].object.linkName.c_str(), "Gate \"north\"");
    EXPECT_STREQ(back.links[0].object.toLink.c_str(), "back\\door");
    EXPECT_EQ(back.links[0].object.minLevel, 3);
    EXPECT_EQ(back.links[0].object.wellType, 2);
    EXPECT_EQ(back.links[0].dcol, 2);
    ASSERT_EQ(back.monsters.size(), 1u);
    EXPECT_STREQ(back.monsters[0].object.monsterId.c_str(), "M05");
    EXPECT_EQ(back.monsters[0].object.setNumber, 31);
    ASSERT_EQ(back.npcs.size(), 1u);
    EXPECT_EQ(back.npcs[0].object.animNumber, 4);
    ASSERT_EQ(back.treasures.size(), 1u);
    EXPECT_EQ(back.treasures[0].object, -2);
    // Writing the read-back stamp reproduces the text byte for byte, so writing is deterministic
    // and no field is lost.
    EXPECT_EQ(MapStampText::write(back), text);
}

// Every fault refuses the whole text with a message naming its line.
TEST(MapStampTextTest, HostileTextsAreRefusedWithAReason) {
    // Every well-formed stamp text starts with the header on its own line.
    const std::string head = std::string(MapStampText::header) + "\n";
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"no header", "tile ground 0 0 1 12\nend\n", "does not start"},
        {"another version", "KVMapMaker stamp 2\nend\n", "does not start"},
        {"cut short", head + "tile ground 0 0 1 12\n", "cut short"},
        {"empty", head + "end\n", "nothing"},
        {"huge size", head + "size 99999 2\ntile ground 0 0 1 12\nend\n", "out of range"},
        {"overflowing number", head + "tile ground 99999999999 0 1 12\nend\n", "not a number"},
        {"trailing letters", head + "tile ground 0x1 0 1 12\nend\n", "not a number"},
        {"far offset", head + "tile ground 9000 0 1 12\nend\n", "out of range"},
        {"unknown tile set", head + "tile ground 0 0 600 12\nend\n", "out of range"},
        {"tile set of another layer", head + "tile ground 0 0 20 1\nend\n", "not of the ground"},
        {"shape too high", head + "tile upper 0 0 20 501\nend\n", "out of range"},
        {"off the tile grid", head + "tile ground 1 0 1 12\nend\n", "off the tile grid"},
        {"odd row", head + "treasure 0 1 5\nend\n", "off the tile grid"},
        {"unknown layer", head + "tile roof 0 0 1 12\nend\n", "unknown layer"},
        {"unknown line", head + "castle 0 0\nend\n", "unknown line"},
        {"extra field", head + "tile ground 0 0 1 12 7\nend\n", "goes on"},
        {"short link", head + "link 0 0 \"Gate\" \"meadow\"\nend\n", "ends too soon"},
        {"open quote", head + "monster 0 0 \"M05 3\nend\n", "closing quote"},
        {"control character", head + "npc 0 0 \"a\tb\" 1 1\nend\n", "control"},
        {"long text", head + "npc 0 0 \"" + std::string(300, 'x') + "\" 1 1\nend\n", "too long"},
        {"bad monster set", head + "monster 0 0 \"M05\" 40\nend\n", "out of range"},
        {"zero treasure", head + "treasure 0 0 0\nend\n", "no treasure"},
        {"after end", head + "tile ground 0 0 1 12\nend\ntile ground 0 0 1 12\n", "after"},
        {"too long a text", head + std::string(MapStampText::maxTextBytes, ' '), "too long"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        const MapStampText::Reading reading = MapStampText::read(entry.text);
        EXPECT_FALSE(reading.stamp.has_value());
        // Only part of each message is matched, so its wording can name the line and still pass.
        EXPECT_NE(reading.error.find(entry.reason), std::string::npos) << reading.error;
    }
    // The second argument to read gets a tile set and a shape and returns whether that shape
    // exists. Here shapes from 10 up are missing, so shape 12 is refused.
    const MapStampText::Reading missing = MapStampText::read(
        head + "tile ground 0 0 1 12\nend\n", [](int, int shape) { return shape < 10; });
    EXPECT_FALSE(missing.stamp.has_value()) << "a shape the loaded tile set lacks";
    EXPECT_NE(missing.error.find("has no shape 12"), std::string::npos) << missing.error;
}

TEST(MapStampTextTest, TooManyPlacesAreRefused) {
    std::string text = std::string(MapStampText::header) + "\n";
    // Writes maxPlaces + 1 treasure lines, one more than the limit allows.
    for (std::size_t i = 0; i <= MapStampText::maxPlaces; ++i)
        text += "treasure 0 0 1\n";
    text += "end\n";
    const MapStampText::Reading reading = MapStampText::read(text);
    EXPECT_FALSE(reading.stamp.has_value());
    EXPECT_NE(reading.error.find("too many"), std::string::npos) << reading.error;
}

} // namespace
