/*
 * Builds the catalogue's fixed tables and answers lookups into them. The path table lists the 287
 * named shape tables by number. shapeTablePath combines it with numbered character and NPC tables
 * to form a data-tree path for any of the 1529 tables. The tile-set table gives each of the 179
 * sets a name and category, and the layer table gives sets 0..192 their map layer. Each table is a
 * function-local static built on first use and shared afterwards, and each public lookup checks
 * its range and returns an empty or default value outside it.
 */
#include "editor/catalogue/TileCatalogue.h"

#include <cstdio>

namespace {

// Pads the number to at least two digits: ("Wrld\\house", 3) gives "Wrld\house03" and 12 gives
// "Wrld\house12". snprintf cuts any result longer than 63 characters.
std::string numbered(const char* prefix, int number, const char* suffix = "") {
    char text[64];
    std::snprintf(text, sizeof text, "%s%02d%s", prefix, number, suffix);
    return text;
}

// Appends prefix + first..last (two digits) + suffix.
void addRange(std::vector<std::string>& names, const char* prefix, int first, int last,
              const char* suffix = "") {
    // Both ends are inclusive, so ("Wrld\\floor", 1, 12) appends twelve names, floor01 to floor12.
    for (int n = first; n <= last; ++n)
        names.push_back(numbered(prefix, n, suffix));
}

// Appends prefix + first..last (no padding), for the effect tables "Misc\Glow_1".
void addPlainRange(std::vector<std::string>& names, const std::string& prefix, int first,
                   int last) {
    // No padding, so ("Misc\\Glow_", 1, 8) gives Misc\Glow_1 to Misc\Glow_8.
    for (int n = first; n <= last; ++n)
        names.push_back(prefix + std::to_string(n));
}

// Each character of `parts` is one suffix: site "01" with "0ABC" gives Wrld\Ruins01_0, _A, _B and
// _C.
void addRuins(std::vector<std::string>& names, const char* site, const char* parts) {
    for (const char* p = parts; *p; ++p)
        names.push_back(std::string("Wrld\\Ruins") + site + "_" + *p);
}

// Position is the table number, so entries must keep this order and total numNamedTables.
// shapeTablePath reads entry `table` for every number below firstCharacterTable, which equals that
// total.
std::vector<std::string> buildPathTable() {
    std::vector<std::string> n;
    n.reserve(TileCatalogue::numNamedTables);
    for (const char* name :
         {"Misc\\treasure",  "Wrld\\grassdirt",  "Wrld\\scrub.ptb", "Wrld\\stoney",
          "Wrld\\dirtroad",  "Wrld\\trail",      "Wrld\\stream",    "Wrld\\stoneystr",
          "Wrld\\lakeshore", "Wrld\\worldedge",  "Wrld\\cliffedge", "Wrld\\cavemouth",
          "Wrld\\cavestr",   "Wrld\\cavepool",   "Wrld\\cavernf",   "Wrld\\cavernw",
          "Wrld\\stalag",    "Wrld\\boulder",    "Wrld\\bushes",    "Wrld\\tree",
          "Wrld\\monolith",  "Wrld\\stonehenge", "Wrld\\bridges",   "Wrld\\woodfence",
          "Wrld\\stoneyw",   "Wrld\\hedgew",     "Wrld\\greatsq",   "Wrld\\palace",
          "Wrld\\arena"})
        n.push_back(name);             // 0..28
    addRange(n, "Wrld\\house", 1, 22); // 29..50
    addRange(n, "Wrld\\floor", 1, 12); // 51..62
    addRange(n, "Wrld\\extra", 1, 7);  // 63..69
    for (const char* name :
         {"Wrld\\shortFlags", "Wrld\\tallFlags", "Wrld\\extra10", "Wrld\\fountains", "Wrld\\wells",
          "Wrld\\stairs", "Wrld\\citywalls", "Wrld\\forest", "Misc\\miscobj"})
        n.push_back(name);                  // 70..78
    addRuins(n, "01", "0ABC");              // 79..82
    addRuins(n, "04", "0ABC");              // 83..86
    addRuins(n, "06", "0ABC");              // 87..90
    addRuins(n, "95", "0AB");               // 91..93
    addRange(n, "Wrld\\sidewalk", 1, 8);    // 94..101
    // The a, b and c variants are grouped by variant rather than by house: all 22 "a" houses come
    // first, then the "b" and "c" ones.
    addRange(n, "Wrld\\house", 1, 22, "a"); // 102..123
    addRange(n, "Wrld\\house", 1, 22, "b"); // 124..145
    addRange(n, "Wrld\\house", 1, 22, "c"); // 146..167
    n.push_back("Wrld\\pottery");           // 168
    n.push_back("Wrld\\crates");            // 169
    n.push_back("Wrld\\bridgefloor");       // 170
    n.push_back("Wrld\\bridgerail");        // 171
    // Sits apart from the other Ruins95 parts at 91..93, so its number is 172, not 94.
    n.push_back("Wrld\\Ruins95_C");         // 172
    addRuins(n, "10", "0ABC");              // 173..176
    addRuins(n, "11", "0A");                // 177..178
    for (const char* name :
         {"Misc\\maxmapeditor", "Misc\\colored",    "Misc\\tlist",      "Misc\\mainscr",
          "Misc\\cstat",        "Misc\\options",    "Misc\\heroscr",    "Misc\\buysell",
          "Misc\\arrow",        "npc\\npcfirst",    "Misc\\dialogs",    "Misc\\objects50",
          "Misc\\backpack",     "Misc\\objects24",  "Misc\\scrollbars", "Misc\\faces",
          "Misc\\objects36",    "Misc\\SpellOrb01", "Misc\\Startscr",   "Misc\\CharLoad",
          "Misc\\CharPrj",      "Misc\\FFace",      "Misc\\MFace",      "Misc\\FFace1",
          "Misc\\MFace1",       "Misc\\SkillStat",  "Misc\\Chars",      "Misc\\Tornado",
          "Misc\\Burst_Red"})
        n.push_back(name);                           // 179..207
    addPlainRange(n, "Misc\\Twink_Light_", 1, 8);    // 208..215
    addPlainRange(n, "Misc\\Burst_Light_", 1, 4);    // 216..219
    n.push_back("Misc\\Lightning_Blt");              // 220
    addPlainRange(n, "Misc\\Thunderclouds_", 1, 2);  // 221..222
    addPlainRange(n, "Misc\\P_Gas_Cloud_", 1, 4);    // 223..226
    addPlainRange(n, "Misc\\Tornado_", 1, 4);        // 227..230
    addPlainRange(n, "Misc\\Glow_", 1, 8);           // 231..238
    addPlainRange(n, "Misc\\Ball_Light_", 1, 8);     // 239..246
    addPlainRange(n, "Misc\\Sonic_Wave_", 1, 4);     // 247..250
    addPlainRange(n, "Misc\\Burst_Sparks_", 1, 4);   // 251..254
    n.push_back("Misc\\Vines");                      // 255
    addPlainRange(n, "Misc\\Gas_Cloud_", 1, 4);      // 256..259
    addPlainRange(n, "Misc\\Fireball_", 1, 2);       // 260..261
    addPlainRange(n, "Misc\\Flames_", 1, 4);         // 262..265
    n.push_back("Misc\\Meteor");                     // 266
    addPlainRange(n, "Misc\\Insect_Swarm_", 1, 3);   // 267..269
    addPlainRange(n, "Misc\\Screen_Flash_", 1, 8);   // 270..277
    addPlainRange(n, "Misc\\Area_of_effect_", 1, 3); // 278..280
    for (const char* name : {"Misc\\objects24b", "Misc\\objectsQ24", "Misc\\objectsQ24b",
                             "Misc\\objectsQ36", "Misc\\objectsQ50", "Misc\\transport"})
        n.push_back(name); // 281..286
    return n;
}

const std::vector<std::string>& pathTable() {
    // Built once, on the first call; C++ runs a function-local static's initialiser only once,
    // even with concurrent callers.
    static const std::vector<std::string> table = buildPathTable();
    return table;
}

// One row of the tile-set table. name points at a string literal, and category 0 keeps the set out
// of the browsing dialogs.
struct TileSetEntry {
    const char* name;
    int category;
};

constexpr const char* voidName = "__VOID__";
constexpr const char* lowerVoidName = "__Void__";

std::array<TileSetEntry, TileCatalogue::numTileSets> buildTileSets() {
    // Every set starts as "__Void__" with category 0, so any number no call below mentions stays
    // unnamed and unoffered.
    std::array<TileSetEntry, TileCatalogue::numTileSets> t{};
    for (auto& e : t)
        e = {lowerVoidName, 0};
    // Pairs numbers and names in step, so the name list must be at least as long as the number
    // list. The category numbers match categoryCaption's order: 1 Houses, 2 Building Misc and so
    // on up to 9 Ruins.
    auto set = [&t](std::initializer_list<int> numbers, int category,
                    std::initializer_list<const char*> names) {
        auto name = names.begin();
        for (int number : numbers)
            t[number] = {*name++, category};
    };
    set({29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,
         44,  45,  46,  47,  48,  75,  102, 105, 106, 107, 109, 110, 124, 125, 126,
         127, 128, 129, 130, 131, 132, 146, 147, 148, 149, 150, 151, 152, 153, 154},
        1, {"Diamanda",        "Arborian Fall",   "Manor-Grey",      "Arakene",
            "Khursian Blue",   "Keystone",        "Iron Wood",       "Burana",
            "Bronn Stonekeep", "Adobe Brown",     "Diamanda Gold",   "Arborian Summer",
            "Manor-Blue",      "Arakene Sky",     "Khursian Rust",   "Keystone Sand",
            "Iron Slate",      "Burana Seacrest", "Bronn Highkeep",  "Adobe Log",
            "Stairs",          "Diamanda Jade",   "Arakene Dawn",    "Khursian Purple",
            "Keystone Shale",  "Burana Green",    "Bronn Earthkeep", "Diamanda Harvest",
            "Arborian Sunset", "Manor Green",     "Arakene Fire",    "Khursian Emerald",
            "Keystone Mauve",  "Iron Rust",       "Burana Blue",     "Bronn Nightkeep",
            "Diamanda Blue",   "Arborian Spring", "Manor-Earth",     "Arakene Gold",
            "Khursian Wine",   "Keystone Sunset", "Iron Moss",       "Burana Sun",
            "Bronn Forestkeep"});
    set({26, 27, 28}, 2, {"Great Square", "Palace", "Arena"});
    set({1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 63, 170, 171}, 3,
        {"Grass-Dirt", "Scrub", "Stoney Ground", "Dirt Road", "Grass Trail", "Grass Stream",
         "Stoney Stream", "Lake Shore", "Cave Stream", "Cave Pool", "Cave Floor", "Impassables",
         "BridgeFloor", "BridgeRail"});
    set({9, 10, 11, 15, 16, 17}, 4,
        {"World Edges", "Cliff Edges", "Cave Mouth", "Cave Walls", "Stalagmites", "Boulders"});
    set({20, 21, 23, 24, 25, 64, 65, 70, 71, 73, 74, 76}, 5,
        {"Monolith", "Stonehenge", "Wood Fence", "Stone Walls", "Hedge Walls", "Doors & Arches",
         "Signs & Sphinx", "Flags Short", "Flags Tall", "Fountains", "Wells", "City Walls"});
    set({18, 19, 66, 77}, 6, {"Bushes", "Trees", "Weird Trees", "Forest"});
    set({68, 78, 169}, 7, {"Furniture", "Misc Objects", "Crates"});
    set({51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 94, 95, 96, 97, 98, 99, 101}, 8,
        {"Ariana", "Fortallus", "Sunstone", "Misc. Floors", "Odyssey", "Kronos", "Gaia", "Mission",
         "Rust-Marble", "Atlantius", "Walkway-Sandstone", "Walkway Brick", "Walkway-Bluestone",
         "Walkway-Mosaic", "Walkway-Lapis Scaled", "Walkway-Slate", "Walkway-Brownstone"});
    set({69, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 172, 173, 174, 175, 176},
        9,
        {"Rubble",
         "Diamanda Grey",
         "Diamanda Mint",
         "Diamanda Rose",
         "Diamanda Aqua",
         "Arakene Sky",
         "Arakene Royal",
         "Arakene Grim",
         "Arakene Royal 2",
         "Keystone Tan",
         "Keystone Shadow",
         "Keystone Copper",
         "Keystone Nocturne",
         "Bronn HighKeep",
         "Bronn Highkeep Dusk",
         "Bronn Highkeep Night",
         "Bronn HighKeep",
         "Adobe Brown",
         "Adobe SeaGreen",
         "Adobe Rust",
         "Adobe Moss"});
    set({0, 22}, 0, {"Treasure", "Bridges"});
    // These sets get the upper-case "__VOID__" rather than the default "__Void__", and they stay
    // at category 0.
    for (int number : {49, 50, 61, 62, 67, 72, 100, 177, 178})
        t[number] = {voidName, 0};
    // The delete markers differ only in their underscore count; all three stay at category 0.
    t[103] = t[104] = {"____Delete_____", 0};
    t[108] = {"____Delete____", 0};
    return t;
}

const std::array<TileSetEntry, TileCatalogue::numTileSets>& tileSets() {
    static const auto table = buildTileSets();
    return table;
}

std::array<int, TileCatalogue::numLayerEntries> buildLayers() {
    // Value-initialised to zero. The loop below covers only the 179 tile sets, leaving the later
    // entries to the zero fill and the assignment at the end.
    std::array<int, TileCatalogue::numLayerEntries> layers{};
    for (int i = 0; i < TileCatalogue::numTileSets; ++i)
        layers[i] = TileCatalogue::upperLayer;
    // Both ends are inclusive, so ground(1, 8) marks sets 1 through 8 and ground(170, 170) marks
    // only 170.
    auto ground = [&layers](int first, int last) {
        for (int i = first; i <= last; ++i)
            layers[i] = TileCatalogue::groundLayer;
    };
    ground(1, 8);
    ground(12, 14);
    ground(51, 61);
    ground(94, 100);
    ground(170, 170);
    // Set 0 goes to the object layer, overriding the upper default the loop gave it.
    layers[0] = TileCatalogue::objectLayer;
    // 179..191 stay 0 (ground); 192 is the object layer.
    layers[192] = TileCatalogue::objectLayer;
    return layers;
}

// Covers the tile-set table only; layerOf checks against the longer layer table itself.
bool validTileSet(int tileSet) {
    return tileSet >= 0 && tileSet < TileCatalogue::numTileSets;
}

} // namespace

// Returns a copy by value, independent of the shared table.
std::string TileCatalogue::pathTableName(int table) {
    if (table < 0 || table >= numNamedTables)
        return {};
    return pathTable()[table];
}

std::string TileCatalogue::shapeTablePath(int table) {
    char path[96];
    if (table < 0 || table >= numShapeTables)
        return {};
    // NPC tables count from firstNpcTable, so table 1245 gives "Pshapes\Npc\npc0004.ptb".
    // Character tables count from firstCharacterTable, so table 290 gives
    // "Pshapes\Char\char0003.ptb".
    if (table >= firstNpcTable) {
        std::snprintf(path, sizeof path, "%s\\Npc\\npc%04d.ptb", shapeBasePath,
                      table - firstNpcTable);
    } else if (table >= firstCharacterTable) {
        std::snprintf(path, sizeof path, "%s\\Char\\char%04d.ptb", shapeBasePath,
                      table - firstCharacterTable);
    } else {
        const std::string& name = pathTable()[table];
        // A name already holding a '.', such as "Wrld\scrub.ptb", is used as it is. Other names
        // get ".ptb" appended, so "Wrld\trail" becomes "Pshapes\Wrld\trail.ptb".
        const char* format = name.find('.') != std::string::npos ? "%s\\%s" : "%s\\%s.ptb";
        std::snprintf(path, sizeof path, format, shapeBasePath, name.c_str());
    }
    return path;
}

std::string TileCatalogue::tileSetName(int tileSet) {
    // Out-of-range numbers give "" here and category 0 below, which matches an unoffered set apart
    // from the name.
    return validTileSet(tileSet) ? tileSets()[tileSet].name : "";
}

int TileCatalogue::tileSetCategory(int tileSet) {
    return validTileSet(tileSet) ? tileSets()[tileSet].category : 0;
}

std::vector<int> TileCatalogue::tileSetsInCategory(int category) {
    // An out-of-range category returns empty before any scan. Otherwise all 179 sets are scanned
    // in order, so the result is ascending without sorting.
    std::vector<int> members;
    if (category < 1 || category > numCategories)
        return members;
    for (int t = 0; t < numTileSets; ++t)
        if (tileSets()[t].category == category)
            members.push_back(t);
    return members;
}

std::string TileCatalogue::categoryCaption(int category) {
    // captions[k] is the caption of category k + 1, hence the index category - 1 below.
    static const char* const captions[numCategories] = {"Houses",  "Building Misc", "Ground Tiles",
                                                        "Terrain", "Structures",    "Foliage",
                                                        "Objects", "Floors",        "Ruins"};
    if (category < 1 || category > numCategories)
        return {};
    return captions[category - 1];
}

const std::array<int, TileCatalogue::numLayerEntries>& TileCatalogue::layerOfTileSet() {
    static const auto layers = buildLayers();
    return layers;
}

// Checked against numLayerEntries, not numTileSets, so numbers 179..192 still resolve through the
// table.
int TileCatalogue::layerOf(int tileSet) {
    if (tileSet < 0 || tileSet >= numLayerEntries)
        return upperLayer;
    return layerOfTileSet()[tileSet];
}
