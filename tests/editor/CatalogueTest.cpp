/*
 * Checks the editor's static catalogue lookups against known values: shape table paths by table
 * number, the named path tables, tile set layers, names and categories, class and race name
 * parsing, animation names, and the start-up font and colour lists. Each test probes the first and
 * last index of a range and the indices just outside it. Out-of-range lookups are expected to give
 * an empty string, a fallback layer, an empty list or "Unrecognized". No fixture is used, so every
 * lookup here works without loading resources.
 */
#include "editor/catalogue/AnimationNames.h"
#include "editor/catalogue/CharacterTables.h"
#include "editor/catalogue/StartupResourceLists.h"
#include "editor/catalogue/TileCatalogue.h"

#include <gtest/gtest.h>

#include <set>

TEST(CatalogueTest, ShapeTablePathsFollowTheirRanges) {
    struct Case {
        int table;
        const char* path;
    };
    // Each pair sits at a point where the path pattern changes. For example, 287 gives char0000
    // and 1240 gives char0953, so the char file number is the table minus 287. Likewise 1241 gives
    // npc0000 and 1528 gives npc0287, so the npc number is the table minus 1241. Tables -1 and
    // 1529 fall outside every range and must give an empty path.
    const Case cases[] = {
        {0, "Pshapes\\Misc\\treasure.ptb"},
        {1, "Pshapes\\Wrld\\grassdirt.ptb"},
        {2, "Pshapes\\Wrld\\scrub.ptb"},
        {12, "Pshapes\\Wrld\\cavestr.ptb"},
        {29, "Pshapes\\Wrld\\house01.ptb"},
        {50, "Pshapes\\Wrld\\house22.ptb"},
        {70, "Pshapes\\Wrld\\shortFlags.ptb"},
        {93, "Pshapes\\Wrld\\Ruins95_B.ptb"},
        {102, "Pshapes\\Wrld\\house01a.ptb"},
        {167, "Pshapes\\Wrld\\house22c.ptb"},
        {172, "Pshapes\\Wrld\\Ruins95_C.ptb"},
        {178, "Pshapes\\Wrld\\Ruins11_A.ptb"},
        {180, "Pshapes\\Misc\\colored.ptb"},
        {188, "Pshapes\\npc\\npcfirst.ptb"},
        {238, "Pshapes\\Misc\\Glow_8.ptb"},
        {286, "Pshapes\\Misc\\transport.ptb"},
        {287, "Pshapes\\Char\\char0000.ptb"},
        {1240, "Pshapes\\Char\\char0953.ptb"},
        {1241, "Pshapes\\Npc\\npc0000.ptb"},
        {1528, "Pshapes\\Npc\\npc0287.ptb"},
        {-1, ""},
        {1529, ""},
    };
    // The table number is streamed into the failure message, so a failing case names itself.
    for (const Case& c : cases)
        EXPECT_EQ(TileCatalogue::shapeTablePath(c.table), c.path) << "table " << c.table;
}

TEST(CatalogueTest, EveryNamedTableHasADistinctNonEmptyPath) {
    std::set<std::string> seen;
    // The insert into `seen` returns false for a name already present, so any repeated path fails
    // the test.
    for (int i = 0; i < TileCatalogue::numNamedTables; ++i) {
        const std::string name = TileCatalogue::pathTableName(i);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_TRUE(seen.insert(name).second) << "duplicate " << name;
    }
    // One past the last named table must give an empty name, not a wrapped or clamped entry.
    EXPECT_EQ(TileCatalogue::pathTableName(TileCatalogue::numNamedTables), "");
}

TEST(CatalogueTest, TileSetLayers) {
    struct Case {
        int tileSet;
        int layer;
    };
    // Tile sets -1 and 193 lie outside the catalogue and are expected on layer 2, the same layer
    // as tile set 20.
    const Case cases[] = {{6, 0},   {0, 1},   {20, 2},  {1, 0},   {8, 0},   {9, 2},   {14, 0},
                          {51, 0},  {61, 0},  {62, 2},  {94, 0},  {100, 0}, {101, 2}, {170, 0},
                          {171, 2}, {178, 2}, {179, 0}, {191, 0}, {192, 1}, {-1, 2},  {193, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(TileCatalogue::layerOf(c.tileSet), c.layer) << "tile set " << c.tileSet;
}

TEST(CatalogueTest, TileSetNamesAndCategories) {
    EXPECT_EQ(TileCatalogue::tileSetName(6), "Grass Stream");
    EXPECT_EQ(TileCatalogue::tileSetName(0), "Treasure");
    EXPECT_EQ(TileCatalogue::tileSetName(20), "Monolith");
    EXPECT_EQ(TileCatalogue::tileSetName(154), "Bronn Forestkeep");
    // The placeholder spellings differ from one another. Only the exact "__Void__" is counted
    // below, so "__VOID__" at 49 is not among the 40.
    EXPECT_EQ(TileCatalogue::tileSetName(103), "____Delete_____");
    EXPECT_EQ(TileCatalogue::tileSetName(108), "____Delete____");
    EXPECT_EQ(TileCatalogue::tileSetName(49), "__VOID__");
    EXPECT_EQ(TileCatalogue::tileSetName(168), "__Void__");
    EXPECT_EQ(TileCatalogue::tileSetName(179), "");
    EXPECT_EQ(TileCatalogue::tileSetCategory(22), 0);
    int placeholders = 0;
    for (int t = 0; t < TileCatalogue::numTileSets; ++t)
        placeholders += TileCatalogue::tileSetName(t) == "__Void__";
    // The 40 placeholders come from three ranges: 13 in 111-123, 13 in 133-145 and 14 in 155-168.
    EXPECT_EQ(placeholders, 40) << "111-123, 133-145 and 155-168";

    // These are the expected member counts of categories 1 to 9, indexed by c - 1. They add up to
    // 45+3+14+6+12+4+3+17+21 = 125, the total checked below. The array needs numCategories to be
    // at most 9.
    const int sizes[] = {45, 3, 14, 6, 12, 4, 3, 17, 21};
    int offered = 0;
    for (int c = 1; c <= TileCatalogue::numCategories; ++c) {
        const auto members = TileCatalogue::tileSetsInCategory(c);
        EXPECT_EQ(static_cast<int>(members.size()), sizes[c - 1]) << "category " << c;
        // Every listed member must report the same category back, so the lists and tileSetCategory
        // agree both ways.
        for (int t : members)
            EXPECT_EQ(TileCatalogue::tileSetCategory(t), c);
        offered += static_cast<int>(members.size());
    }
    EXPECT_EQ(offered, 125);
    EXPECT_EQ(TileCatalogue::tileSetsInCategory(2), (std::vector<int>{26, 27, 28}));
    // Category 0, which tile set 22 reports, is never offered as a list.
    EXPECT_TRUE(TileCatalogue::tileSetsInCategory(0).empty());
    EXPECT_EQ(TileCatalogue::categoryCaption(2), "Building Misc");
}

TEST(CatalogueTest, ClassAndRaceNames) {
    struct Case {
        const char* text;
        const char* stored;
        int index;
    };
    // The index starts at 7 in each case, so the test can see it overwritten. Matching ignores
    // case, and the stored name is lower case. Unknown text gives "Unrecognized" with index 0.
    const Case classCases[] = {
        {"Fire Mage", "fire mage", 4}, {"Wizard", "Unrecognized", 0}, {"MREM", "mrem", 9}};
    for (const Case& c : classCases) {
        std::string name;
        int index = 7;
        CharacterTables::setClassName(c.text, name, index);
        EXPECT_EQ(name, c.stored);
        EXPECT_EQ(index, c.index);
    }
    std::string name = "knight";
    int index = 5;
    CharacterTables::setClassName("", name, index);
    EXPECT_EQ(name, "");
    EXPECT_EQ(index, 5) << "an empty text keeps the index";

    // Race names follow the same rule as class names. "dwarf" is not in the race table, so it
    // falls back to "Unrecognized" and 0.
    CharacterTables::setRaceName("Elf", name, index);
    EXPECT_EQ(name, "elf");
    EXPECT_EQ(index, 1);
    CharacterTables::setRaceName("dwarf", name, index);
    EXPECT_EQ(name, "Unrecognized");
    EXPECT_EQ(index, 0);
}

TEST(CatalogueTest, AnimationNames) {
    // The probes sit on range edges. 0 and 60 start the two ANIM_M_ and ANIM_F_ runs, 120 to 150
    // hold named animations, 151 to 158 end the list, and 159 is past the end.
    EXPECT_EQ(AnimationNames::name(0), "ANIM_M_KNIGHT");
    EXPECT_EQ(AnimationNames::name(11), "ANIM_M_PALADIN_SW");
    EXPECT_EQ(AnimationNames::name(60), "ANIM_F_KNIGHT");
    EXPECT_EQ(AnimationNames::name(119), "ANIM_F_MREM_MAC");
    EXPECT_EQ(AnimationNames::name(120), "ANIM_Brognab");
    EXPECT_EQ(AnimationNames::name(150), "ANIM_Rogue_Reaver");
    EXPECT_EQ(AnimationNames::name(151), "ANIM_M_FIRE_MAGE_ST");
    EXPECT_EQ(AnimationNames::name(158), "ANIM_F_MENTOR_ST");
    EXPECT_EQ(AnimationNames::name(159), "");
    // firstTableOf(158) must land on char0948. By the offset traced above, that is table 287 + 948
    // = 1235.
    EXPECT_EQ(TileCatalogue::shapeTablePath(AnimationNames::firstTableOf(158)),
              "Pshapes\\Char\\char0948.ptb");
}

TEST(CatalogueTest, FontsAndColours) {
    const auto& fonts = StartupResourceLists::fontNames();
    ASSERT_EQ(fonts.size(), 12u);
    EXPECT_EQ(fonts.front(), "tms29.fnt");
    // labelFont is an index into the same 12-entry font list.
    EXPECT_EQ(fonts[StartupResourceLists::labelFont], "tms15.fnt");
    EXPECT_EQ(fonts.back(), "gothita.fnt");
    const auto& colours = StartupResourceLists::colours();
    ASSERT_EQ(colours.size(), 36u);
    EXPECT_EQ(colours[22].name, "IndianRed1");
    // Entry 26 is given by RGB values rather than by name.
    EXPECT_FALSE(colours[26].byName());
    EXPECT_EQ(colours[26].red, 156);
    EXPECT_EQ(colours.back().blue, 165);
}
