/*
 * Runs WorldLint over small worlds of 20 by 20 maps built in memory. describe turns each finding
 * into one line, and the lines are compared with expected text. Link targets use other letter
 * case, folders, backslashes, missing extensions and link numbers, to show how maps and links are
 * matched. checkMap reports findings for one map of the world, and findLink looks up a link on a
 * map.
 */
#include "editor/WorldLint.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Link = WorldMapInfo::Link;

// Every map is 20 by 20 tiles with its blocked cells known, so off-map and blocked destinations
// can be judged.
WorldMapInfo mapOf(const std::string& file, std::vector<Link> links) {
    WorldMapInfo map;
    map.file = file;
    map.tileCols = 20;
    map.tileRows = 20;
    map.blockedKnown = true;
    map.links = std::move(links);
    return map;
}

// Three maps: town <-> forest both ways, forest -> cave one way, and the faults listed
// with each case.
std::vector<WorldMapInfo> threeMaps() {
    // Each link lists its name, target map, target link, column, row and, for Pit, a flag marking
    // its cell blocked. Ledge, at column 30, lies off the 20-column cave.
    return {
        mapOf("town.map", {{"East", "Forest.map", "West", 3, 4},
                           {"Cellar", "cave.map", "Nowhere", 5, 5},
                           {"Ghost", "gone.map", "X", 6, 6}}),
        mapOf("forest.map", {{"West", "maps\\TOWN.MAP", "east", 1, 1},
                             {"Down", "cave", "2", 7, 8},
                             {"Cliff", "cave.map", "Ledge", 9, 9}}),
        mapOf("cave.map", {{"Up", "forest.map", "Down", 2, 2},
                           {"Ledge", "forest.map", "Cliff", 30, 3},
                           {"Pit", "forest.map", "Cliff", 4, 4, true}}),
    };
}

// One line per finding: map, rule, column,row and severity name, in the form the expected strings
// use.
std::vector<std::string> describe(const std::vector<WorldLint::Finding>& findings) {
    std::vector<std::string> lines;
    for (const auto& f : findings)
        lines.push_back(f.map + " " + f.finding.rule + " " + std::to_string(f.finding.col) + "," +
                        std::to_string(f.finding.row) + " " +
                        LintFinding::severityName(f.finding.severity));
    return lines;
}

TEST(WorldLintTest, EveryRuleOnAThreeMapWorld) {
    // Findings are placed two cells per tile, one column further on odd rows. Tile 7,8 reports at
    // 14,16, tile 9,9 at 19,18 and tile 5,5 at 11,10.
    const std::vector<std::string> expected = {
        // "Down" names link number 2 of the cave: Ledge, which lies off the cave.
        "forest.map link-destination-blocked 14,16 error",
        // Cliff names Ledge by name.
        "forest.map link-destination-blocked 19,18 error",
        // Cellar names a link the cave lacks, and the cave has no link back to the town.
        "town.map link-destination-link-missing 11,10 error",
        "town.map link-without-way-back 11,10 warning",
        // Ghost's missing map is the single-map check's; every map is linked into.
    };
    // town.map is the only starting map here. forest.map links both ways with it, though it names
    // it as maps\TOWN.MAP and is itself named Forest.map.
    EXPECT_EQ(describe(WorldLint::check(threeMaps(), {"town.map"})), expected);
}

TEST(WorldLintTest, MapsNothingLeadsIntoAndTheStartingList) {
    std::vector<WorldMapInfo> maps = threeMaps();
    maps.push_back(mapOf("island.map", {}));
    const std::string notLinked = "island.map map-not-linked 0,0 warning";
    std::vector<std::string> lines = describe(WorldLint::check(maps, {"town.map"}));
    // island.map has no link in and is not a start, so it is reported exactly once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), notLinked), 1);
    // Comment text, padding and letter case are dropped from the starting list, and Island names
    // island.map.
    lines = describe(WorldLint::check(maps, WorldLint::parseStartingMaps("# start here\n"
                                                                         "  Island  \n"
                                                                         "town.map # and here\n")));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), notLinked), 0);
    maps.back().links.push_back({"Boat", "town.map", "East", 1, 1});
    lines = describe(WorldLint::check(maps, {}));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), notLinked), 1)
        << "a link out does not count as a link in";
    // town.map is still not reported, because forest.map leads into it.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "town.map map-not-linked 0,0 warning"), 0);
}

TEST(WorldLintTest, BlockedDestinationAndOneMapsFindings) {
    std::vector<WorldMapInfo> maps = threeMaps();
    // Pit stands on a blocked cell; make Cliff name it.
    maps[1].links[2].toLink = "pit";
    // A path with a folder and other letter case still picks forest.map. Down's off-map target is
    // reported first and Cliff's blocked one second.
    const std::vector<LintFinding> forest = WorldLint::checkMap("Maps/Forest.map", maps, {});
    ASSERT_EQ(forest.size(), 2u);
    EXPECT_EQ(forest[1].rule, WorldLint::destinationBlocked);
    EXPECT_NE(forest[0].message.find("outside that map"), std::string::npos) << forest[0].message;
    EXPECT_NE(forest[1].message.find("blocked cell"), std::string::npos) << forest[1].message;
    const std::vector<LintFinding> town = WorldLint::checkMap("town.map", maps, {});
    EXPECT_EQ(town.size(), 2u) << "the town's own links only, and something leads in";
    // A map outside the world gives no findings rather than an error.
    EXPECT_TRUE(WorldLint::checkMap("absent.map", maps, {}).empty());
}

TEST(WorldLintTest, LinksAreFoundByNameOrNumber) {
    const WorldMapInfo cave = threeMaps()[2];
    const struct {
        const char* text;
        const char* found;
    } cases[] = {{"up", "Up"},   {"LEDGE", "Ledge"}, {"1", "Up"},   {"3", "Pit"},
                 {"0", nullptr}, {"4", nullptr},     {"", nullptr}, {"99999999999999", nullptr}};
    for (const auto& c : cases) {
        const Link* link = cave.findLink(c.text);
        EXPECT_EQ(link != nullptr ? link->name : std::string("<none>"),
                  c.found != nullptr ? c.found : "<none>")
            << c.text;
    }
}

} // namespace
