#pragma once

#include <string>
#include <vector>

// The walkgrid command: for each map (by default every map in the data tree's Maps folder)
// writes its walk grid and a picture of it beside the map, and prints one summary line.
class WalkGridTool {
public:
    static constexpr int exitDone = 0;
    static constexpr int exitSomeSkipped = 1;
    static constexpr int exitUsage = 2;
    static constexpr const char* gridSuffix = ".walk";
    static constexpr const char* pictureSuffix = ".walk.png";

    static int run(const std::vector<std::string>& args);
    static const char* usage();

    // The files of Maps/ that may be maps: everything but what the map tools write.
    static std::vector<std::string> mapsInTree();
};
