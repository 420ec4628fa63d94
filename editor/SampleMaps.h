#pragma once

#include <string>

class MapEditor;
class MapEditor1;

// The demo maps of the generated data tree, made the way a designer makes them: through
// the map screen's painting and object operations, then saveMap. The village (100 x 100
// cells) has roads, a walled square, houses, trees, a stream with a bridge, monster and
// NPC sources, all three kinds of treasure and links to the meadow, which links back.
class SampleMaps {
public:
    static constexpr const char* villageFile = "village.map";
    static constexpr const char* meadowFile = "meadow.map";
    static constexpr int villageSize = 100;
    static constexpr int meadowSize = 60;

    // Paints the village onto a new map of the editor.
    static void buildVillage(MapEditor& editor, MapEditor1& palette);
    static void buildMeadow(MapEditor& editor, MapEditor1& palette);

    // Builds every sample map and saves them under `mapsDir`; false with `error` set when a file
    // could not be written. Needs the editor's resources and screens.
    static bool saveAll(MapEditor& editor, MapEditor1& palette, const std::string& mapsDir,
                        std::string& error);

    // Starts the editor's resources in the data tree `treeDir` (graphics system 0 on its
    // own window, colours, fonts, shape tables), writes both maps into its Maps folder and
    // shuts the resources down again. Needs a Qt GUI application.
    static bool writeInto(const std::string& treeDir, std::string& error);
};
