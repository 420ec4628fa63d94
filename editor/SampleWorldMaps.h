#pragma once

#include <string>

class MapEditor;
class MapEditor1;

// The demo maps beyond the village and the meadow, so that the demo tree is a small world:
// the meadow leads east to the farm, the farm to the forest, the forest up to the hills,
// and each of them back the way it came.
class SampleWorldMaps {
public:
    static constexpr const char* farmFile = "farm.map";
    static constexpr const char* forestFile = "forest.map";
    static constexpr const char* hillsFile = "hills.map";
    // The meadow's link to the farm and the farm's link back.
    static constexpr const char* meadowToFarm = "East Trail";
    static constexpr const char* farmToMeadow = "Meadow Path";
    static constexpr int size = 40;

    static void buildFarm(MapEditor& editor, MapEditor1& palette);
    static void buildForest(MapEditor& editor, MapEditor1& palette);
    static void buildHills(MapEditor& editor, MapEditor1& palette);

    // The starting-map list of the tree in `supportDir`: the village.
    static bool writeStartingMaps(const std::string& supportDir, std::string& error);
};
