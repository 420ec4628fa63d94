/*
 * Decides which tile sets the demo data tree holds and paints the shapes of each by handing it to
 * one painter. paint seeds a noise generator from the art seed and the set number. It then picks
 * the painter first by explicit set number, then by catalogue category for houses, floors and
 * ruins. Houses and ruins take their wall, roof and trim colours and roof form from words in the
 * set's catalogue name through styleFor. Houses also ask houseKey and hasAllHouseBlocks which
 * animation blocks to paint.
 */
#include "tools/datagen/TileSetPlan.h"

#include "editor/catalogue/TileCatalogue.h"
#include "tools/datagen/BuildingPainter.h"
#include "tools/datagen/FigurePainter.h"
#include "tools/datagen/GroundPainter.h"
#include "tools/datagen/NaturePainter.h"
#include "tools/datagen/PropPainter.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

using Ramp = DemoPalette::Ramp;
using GP = GroundPainter;

// Membership by linear search in a braced list.
bool in(int value, std::initializer_list<int> list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool inRange(int value, int first, int last) {
    return value >= first && value <= last;
}

// Matches substrings anywhere and is case-sensitive, so a word is also found inside a longer one:
// "Stone" matches "Keystone".
bool contains(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (text.find(w) != std::string::npos)
            return true;
    return false;
}

// Family styles of the house and ruin sets, by the first word of their names.
BuildingPainter::Style styleFor(const std::string& name) {
    // Family checks run in order and the first hit wins. A name matching none keeps s as
    // default-constructed.
    BuildingPainter::Style s;
    if (contains(name, {"Diamanda"}))
        s = {DemoPalette::WarmStone, DemoPalette::RoofRed, DemoPalette::Wood, BuildingPainter::Hip,
             false};
    else if (contains(name, {"Arborian"}))
        s = {DemoPalette::Sand, DemoPalette::RoofRed, DemoPalette::Wood, BuildingPainter::Gable,
             true};
    else if (contains(name, {"Manor"}))
        s = {DemoPalette::Stone, DemoPalette::Slate, DemoPalette::Wood, BuildingPainter::Gable,
             false};
    else if (contains(name, {"Arakene"}))
        s = {DemoPalette::Sand, DemoPalette::Water, DemoPalette::Gold, BuildingPainter::Dome,
             false};
    else if (contains(name, {"Khursian"}))
        s = {DemoPalette::WarmStone, DemoPalette::Slate, DemoPalette::Wood, BuildingPainter::Hip,
             false};
    else if (contains(name, {"Keystone"}))
        s = {DemoPalette::Stone, DemoPalette::RoofRed, DemoPalette::Stone, BuildingPainter::Flat,
             false};
    else if (contains(name, {"Iron"}))
        s = {DemoPalette::Wood, DemoPalette::Slate, DemoPalette::Grey, BuildingPainter::Hip, false};
    else if (contains(name, {"Burana"}))
        s = {DemoPalette::Sand, DemoPalette::Moss, DemoPalette::Wood, BuildingPainter::Flat, false};
    else if (contains(name, {"Bronn"}))
        s = {DemoPalette::Stone, DemoPalette::Slate, DemoPalette::Wood, BuildingPainter::Hip,
             false};
    else if (contains(name, {"Adobe"}))
        s = {DemoPalette::Dirt, DemoPalette::Sand, DemoPalette::Wood, BuildingPainter::Flat, false};
    // The colour word of the name tints the roof.
    if (contains(name, {"Gold", "Sun", "Harvest", "Sand", "Tan", "Copper"}))
        s.roof = DemoPalette::Gold;
    else if (contains(name, {"Blue", "Sky", "Slate", "Seacrest", "Night", "Royal", "Aqua",
                             "Nocturne", "Dusk"}))
        s.roof = DemoPalette::Slate;
    else if (contains(name, {"Jade", "Green", "Emerald", "Moss", "Forest", "Spring", "Summer",
                             "Mint", "SeaGreen"}))
        s.roof = DemoPalette::Moss;
    else if (contains(name, {"Purple", "Wine", "Mauve", "Rose", "Grim"}))
        s.roof = DemoPalette::Violet;
    else if (contains(name, {"Rust", "Fire", "Sunset", "Fall", "Dawn"}))
        s.roof = DemoPalette::RoofRed;
    // This is checked apart from the roof words, so one name can change both. A name holding
    // "Gold" and "Stone" gets a gold roof and stone walls.
    if (contains(name, {"Grey", "Shadow", "Earth", "Stone"}))
        s.wall = DemoPalette::Stone;
    return s;
}

std::vector<ShapeArt> paintHouses(int tileSet, const Noise& noise) {
    // For animated sets, houseKey fills k, the key shape, and f, the block offset. Only the sets
    // named by hasAllHouseBlocks get every block painted.
    const auto style = styleFor(TileCatalogue::tileSetName(tileSet));
    int k = 0, f = 0;
    if (TileSetPlan::houseKey(tileSet, k, f))
        return BuildingPainter::houses(noise, style, k, f, TileSetPlan::hasAllHouseBlocks(tileSet));
    // A house set the editor does not animate: plain pieces, a full browser's worth.
    auto pieces = BuildingPainter::houses(noise, style, 40, 0, false);
    // Asking for 40 pieces and then resizing gives exactly 40 entries, whatever the painter
    // returned.
    pieces.resize(40);
    return pieces;
}

std::vector<ShapeArt> paintFloors(int tileSet, const Noise& noise) {
    // Pattern and two colour ramps per floor set, built once. Several sets share a pattern with
    // other colours, and a set not listed gets no shapes.
    static const struct {
        int set;
        GP::Pattern pattern;
        Ramp main, accent;
    } floors[] = {
        {51, GP::Checker, DemoPalette::Grey, DemoPalette::Slate},
        {52, GP::Flagstones, DemoPalette::Stone, DemoPalette::Stone},
        {53, GP::Mosaic, DemoPalette::Sand, DemoPalette::RoofRed},
        {54, GP::Planks, DemoPalette::Wood, DemoPalette::Wood},
        {55, GP::Scales, DemoPalette::Water, DemoPalette::Slate},
        {56, GP::Checker, DemoPalette::Crimson, DemoPalette::Gold},
        {57, GP::Mosaic, DemoPalette::Moss, DemoPalette::Sand},
        {58, GP::Bricks, DemoPalette::RoofRed, DemoPalette::RoofRed},
        {59, GP::Checker, DemoPalette::RoofRed, DemoPalette::Grey},
        {60, GP::Scales, DemoPalette::Violet, DemoPalette::Gold},
        {94, GP::Flagstones, DemoPalette::Sand, DemoPalette::Sand},
        {95, GP::Bricks, DemoPalette::RoofRed, DemoPalette::RoofRed},
        {96, GP::Flagstones, DemoPalette::Slate, DemoPalette::Slate},
        {97, GP::Mosaic, DemoPalette::WarmStone, DemoPalette::Water},
        {98, GP::Scales, DemoPalette::Slate, DemoPalette::Water},
        {99, GP::Flagstones, DemoPalette::Stone, DemoPalette::Grey},
        {101, GP::Bricks, DemoPalette::Dirt, DemoPalette::Dirt},
        {170, GP::Planks, DemoPalette::Wood, DemoPalette::Wood},
    };
    // Linear search. The first row whose set matches paints the floor.
    for (const auto& f : floors)
        if (f.set == tileSet)
            return GP::floor(noise, f.pattern, f.main, f.accent);
    return {};
}

} // namespace

// Starts with sets that the category loop does not supply, then adds every category's sets.
std::vector<int> TileSetPlan::tileSets() {
    // Pottery (168) is not offered by the dialogs but belongs to a complete world.
    std::vector<int> sets = {0, 20, 22, 168, TileCatalogue::impassableMarkerTileSet};
    for (int c = 1; c <= TileCatalogue::numCategories; ++c)
        for (int t : TileCatalogue::tileSetsInCategory(c))
            sets.push_back(t);
    // Sort plus unique drops duplicates, so a set seeded here and also listed by a category, or
    // listed by two categories, appears once in ascending order.
    std::sort(sets.begin(), sets.end());
    sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
    return sets;
}

bool TileSetPlan::houseKey(int t, int& k, int& f) {
    // f defaults to 7 and only one group changes it to 11. k is written only in branches that
    // return true, so on false the caller's k is unchanged while f has still been set to 7.
    f = 7;
    if (in(t, {29, 102, 124, 146, 30, 103, 125, 147, 39, 40}))
        k = 50;
    else if (in(t, {31, 104, 126, 148, 41}))
        k = 58;
    else if (in(t, {32, 105, 127, 149, 42}))
        k = 49;
    else if (in(t, {33, 106, 128, 150, 43}))
        k = 45;
    else if (in(t, {34, 107, 129, 151}))
        k = 41;
    else if (in(t, {35, 108, 130, 152, 36, 109, 131, 153, 38, 45, 46, 48}))
        k = 37;
    else if (in(t, {37, 110, 132, 154, 47})) {
        k = 37;
        f = 11;
    } else if (inRange(t, 111, 116) || inRange(t, 118, 121) || inRange(t, 133, 138) ||
               inRange(t, 140, 143) || inRange(t, 155, 160) || inRange(t, 162, 165))
        k = 37;
    else
        return false;
    return true;
}

bool TileSetPlan::hasAllHouseBlocks(int tileSet) {
    // Only these three sets get every animation block.
    return in(tileSet, {29, 31, 37});
}

std::vector<ShapeArt> TileSetPlan::paint(int t, std::uint32_t seed) {
    // Mixes the art seed and the set number with two fixed multipliers in unsigned 32-bit
    // arithmetic, which wraps on overflow. Each set gets its own noise, and the same seed and set
    // always give the same art. Seed 0 with set 0 yields 1, not 0.
    const Noise noise(seed * 7919u + static_cast<std::uint32_t>(t) * 104729u + 1u);
    // The category is used only by the fallbacks after the switch.
    const int category = TileCatalogue::tileSetCategory(t);
    // Explicit cases win over the category fallbacks below. Sets 1 to 8 and 12 to 14 match the
    // rows of TerrainRulesWriter's grounds, bands and shores tables.
    switch (t) {
    case 0:
        return PropPainter::treasure(noise);
    case 1:
        return GP::ground(noise, GP::Grass);
    case 2:
        return GP::ground(noise, GP::Scrub);
    case 3:
        return GP::ground(noise, GP::Stony);
    case 4:
        // The banded sets pair a ground with a path, as in the bands table.
        return GP::banded(noise, GP::Grass, GP::Road);
    case 5:
        return GP::banded(noise, GP::Grass, GP::Trail);
    case 6:
        return GP::banded(noise, GP::Grass, GP::Stream);
    case 7:
        return GP::banded(noise, GP::Stony, GP::Stream);
    case 8:
        // Shores are drawn against a land ground: grass here, cave floor for set 13.
        return GP::shore(noise, GP::Grass);
    case 9:
        return NaturePainter::rockWalls(noise, DemoPalette::Grey, true, false);
    case 10:
        return NaturePainter::rockWalls(noise, DemoPalette::Dirt, false, false);
    case 11:
        return NaturePainter::rockWalls(noise, DemoPalette::WarmStone, false, true);
    case 12:
        return GP::banded(noise, GP::CaveFloor, GP::CaveStream);
    case 13:
        return GP::shore(noise, GP::CaveFloor);
    case 14:
        return GP::ground(noise, GP::CaveFloor);
    case 15:
        return NaturePainter::rockWalls(noise, DemoPalette::Stone, false, false);
    case 16:
        return NaturePainter::stalagmites(noise);
    case 17:
        return NaturePainter::boulders(noise);
    case 18:
        return NaturePainter::bushes(noise, false);
    case 19:
        return NaturePainter::trees(noise, NaturePainter::Broadleaf);
    case 20:
        return FigurePainter::stillFigures(noise);
    case 21:
        return NaturePainter::standingStones(noise, true);
    case 22:
        return PropPainter::bridges(noise, false);
    case 23:
        return BuildingPainter::walls(noise, BuildingPainter::WoodFence);
    case 24:
        return BuildingPainter::walls(noise, BuildingPainter::StoneWall);
    case 25:
        return NaturePainter::bushes(noise, true);
    case 26:
        return BuildingPainter::landmark(noise, BuildingPainter::GreatSquare);
    case 27:
        return BuildingPainter::landmark(noise, BuildingPainter::Palace);
    case 28:
        return BuildingPainter::landmark(noise, BuildingPainter::Arena);
    case 63:
        return GP::impassable(noise);
    case 64:
        return BuildingPainter::doorsAndArches(noise);
    case 65:
        return PropPainter::signs(noise);
    case 66:
        return NaturePainter::trees(noise, NaturePainter::Weird);
    case 68:
        return PropPainter::furniture(noise);
    case 69:
        return BuildingPainter::rubble(noise);
    case 70:
        return PropPainter::flags(noise, false);
    case 71:
        return PropPainter::flags(noise, true);
    case 73:
        return PropPainter::fountains(noise);
    case 74:
        return PropPainter::wells(noise);
    case 75:
        return BuildingPainter::stairs(noise);
    case 76:
        return BuildingPainter::walls(noise, BuildingPainter::CityWall);
    case 77:
        return NaturePainter::trees(noise, NaturePainter::Clump);
    case 78:
        return PropPainter::miscObjects(noise);
    case 168:
        return PropPainter::pottery(noise);
    case 169:
        return PropPainter::crates(noise);
    case 171:
        return PropPainter::bridges(noise, true);
    case TileCatalogue::impassableMarkerTileSet:
        return PropPainter::markers(noise);
    default:
        break;
    }
    // Category 1 sets are painted as houses, category 8 sets and set 170 as floors, and category 9
    // sets as ruins styled by name.
    if (category == 1)
        return paintHouses(t, noise);
    if (category == 8 || t == 170)
        return paintFloors(t, noise);
    if (category == 9)
        return BuildingPainter::ruins(noise, styleFor(TileCatalogue::tileSetName(t)));
    // Any other set gets no shapes.
    return {};
}
