#pragma once

#include "engine/world/MapLayers.h"

#include <array>
#include <string>
#include <vector>

// The fixed catalogue of the game's graphics: the 1529 shape tables on disk, of which the
// first 179 are the tile sets a designer paints with. Each tile set has a name, a category
// for the browsing dialogs (0 = not offered) and the map layer it is painted into.
class TileCatalogue {
public:
    static constexpr int numShapeTables = 1529;
    static constexpr int numNamedTables = 287; // tables named by the path table
    static constexpr int numTileSets = 179;
    static constexpr int numLayerEntries = 193;
    static constexpr int numCategories = 9; // categories 1..9; 0 is "not offered"
    static constexpr int firstCharacterTable = 287;
    static constexpr int firstNpcTable = 1241;
    static constexpr int impassableMarkerTileSet = 180;
    static constexpr int impassableMarkerShape = 1;
    static constexpr int stillNpcTileSet = 20;
    static constexpr const char* shapeBasePath = "Pshapes";

    static constexpr int groundLayer = MapLayers::ground;
    static constexpr int objectLayer = MapLayers::objects;
    static constexpr int upperLayer = MapLayers::upper;

    // The data-tree path of shape table `table` ("Pshapes\Wrld\grassdirt.ptb"), or an
    // empty text for a number outside 0..1528. Returned by value: every call is independent.
    static std::string shapeTablePath(int table);

    // Entry `table` (0..286) of the path table ("Wrld\scrub.ptb", "Misc\treasure"), or an
    // empty text outside that range.
    static std::string pathTableName(int table);

    // Name and category of tile set `tileSet` (0..178); "" and 0 outside that range.
    static std::string tileSetName(int tileSet);
    static int tileSetCategory(int tileSet);

    // Tile sets of category `category` (1..9) in ascending order; empty for any other value.
    static std::vector<int> tileSetsInCategory(int category);

    // The Map Tiles dialog's caption for a category (1..9): "Houses", "Building Misc", ...
    static std::string categoryCaption(int category);

    // Map layer (0 ground, 1 objects, 2 upper) of tile set `tileSet` (0..192); the upper
    // layer for numbers outside the table, which is where unknown sets are drawn safely.
    static int layerOf(int tileSet);

    // The whole layer table, for callers that index it directly.
    static const std::array<int, numLayerEntries>& layerOfTileSet();
};
