/*
 * Runs the walkgrid command: parses options, starts a map tool session on the data tree, then
 * loads each named map, or each map file found when none are named, and writes its grid and
 * picture beside it. Progress goes to stderr and one result line per map to the session's output.
 * A map that fails to load or write counts as skipped and the loop moves on, so it only changes
 * the exit status.
 */
#include "tools/walkgrid/WalkGridTool.h"

#include "editor/MapEditor.h"
#include "editor/MapFolder.h"
#include "tools/kvmap/MapToolSession.h"
#include "tools/walkgrid/WalkGrid.h"

#include <cstdio>

namespace {

constexpr const char* kMapsFolder = MapFolder::folderName;

} // namespace

const char* WalkGridTool::usage() {
    return "Usage: walkgrid [--data DIR] [MAP...]\n"
           "Writes the walk grid of each map beside it: MAP.walk (the header \"KVWG\", width and\n"
           "height in cells as little-endian 32-bit words, then one byte per cell row by row,\n"
           "0 blocked, 1 passable) and MAP.walk.png (a picture of it, blocked cells red).\n"
           "Without MAP, every map in the data tree's Maps folder. The data tree is DIR, else\n"
           "the working directory. Blocked cells are derived from the map's tiles as the\n"
           "editor does; the map files are never changed.\n"
           "Exit status: 0 every map done, 1 some map was skipped, 2 wrong usage.\n";
}

std::vector<std::string> WalkGridTool::mapsInTree() {
    return MapFolder::mapFiles();
}

int WalkGridTool::run(const std::vector<std::string>& args) {
    std::string dataDir;
    std::vector<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            std::fputs(usage(), stdout);
            return exitDone;
        }
        if (args[i] == "--data") {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "walkgrid: --data needs a folder\n\n%s", usage());
                return exitUsage;
            }
            // --data takes the next argument as the folder; a later --data replaces an earlier
            // one.
            dataDir = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            std::fprintf(stderr, "walkgrid: unknown option %s\n\n%s", args[i].c_str(), usage());
            return exitUsage;
        } else {
            given.push_back(args[i]);
        }
    }
    MapToolSession session;
    std::string error;
    // A session that cannot start is reported like a skipped map rather than as wrong usage.
    if (!session.start(dataDir, error)) {
        std::fprintf(stderr, "walkgrid: %s\n", error.c_str());
        return exitSomeSkipped;
    }
    std::vector<std::string> maps;
    for (const std::string& name : given)
        maps.push_back(session.mapPath(name));
    if (given.empty())
        maps = mapsInTree();
    std::FILE* out = session.out();
    if (maps.empty())
        std::fprintf(out, "no maps found in %s\n", kMapsFolder);
    int skipped = 0;
    int done = 0;
    for (const std::string& map : maps) {
        // The counter is done + skipped + 1, so maps are numbered from 1 either way, e.g. [3/5]
        // after one done and one skipped.
        std::fprintf(stderr, "walkgrid: [%d/%zu] %s\n", done + skipped + 1, maps.size(),
                     map.c_str());
        std::fflush(stderr);
        if (!session.loadMap(map, error)) {
            std::fprintf(out, "%s: skipped, %s\n", map.c_str(), error.c_str());
            ++skipped;
            continue;
        }
        const WalkGrid grid = WalkGrid::fromMap(*session.editor()->getMap());
        // The picture is only attempted once the grid file is written; if the picture then fails,
        // the new .walk file stays.
        if (!grid.write(map + gridSuffix, error) ||
            !grid.writePicture(map + pictureSuffix, error)) {
            std::fprintf(out, "%s: skipped, %s\n", map.c_str(), error.c_str());
            ++skipped;
            continue;
        }
        std::fprintf(out, "%s: %d x %d = %d cells, %d blocked\n", map.c_str(), grid.getWidth(),
                     grid.getHeight(), grid.getWidth() * grid.getHeight(), grid.blockedCount());
        ++done;
    }
    std::fflush(out);
    return skipped == 0 ? exitDone : exitSomeSkipped;
}
