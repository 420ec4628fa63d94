#pragma once

#include <string>
#include <vector>

// The maps of the data tree: the files of its Maps folder, all but what the map tools write
// beside them (walk grids, pictures, Tiled maps).
class MapFolder {
public:
    static constexpr const char* folderName = "Maps";

    // Absolute paths, sorted; empty when the folder is missing.
    static std::vector<std::string> mapFiles();
    static bool isToolOutput(const std::string& fileName);
};
