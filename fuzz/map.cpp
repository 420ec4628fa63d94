// The map file: the whole load, objects included, into an editor running on a small demo
// data tree made once per process.

#include "fuzz/FuzzSupport.h"

#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/StatusPanes.h"
#include "engine/gfx/NamedColorTable.h"
#include "tools/datagen/DataTreeGenerator.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class SilentPanes : public StatusPanes {
public:
    void setPaneText(int, const std::string&) override {}
};

// Ground, flags, a house and the impassable markers: enough for cells to find real tables.
std::string dataTree() {
    DataTreeGenerator::Options options;
    options.outDir = (fs::temp_directory_path() /
                      ("kv-fuzz-map-tree-" + std::to_string(static_cast<long>(getuid()))))
                         .string();
    options.tileSets = {0, 1, 20, 180};
    options.npcCount = 1;
    options.lastNpcTable = false;
    std::string error;
    if (!DataTreeGenerator::generateOnce(options, error)) {
        std::fprintf(stderr, "map harness: no data tree: %s\n", error.c_str());
        std::abort();
    }
    return options.outDir;
}

MapEditor& editor() {
    static MapEditor* made = [] {
        fuzzsupport::graphicsSystem();
        const std::string tree = dataTree();
        fs::current_path(tree);
        NamedColorTable::instance().load((fs::path(tree) / "support" / "rgb.txt").string());
        static SilentPanes panes;
        StatusPanes::install(&panes);
        static EditorResources resources;
        resources.loadColours();
        resources.initializeShapeTables();
        resources.loadFonts();
        MapEditor* screen = resources.mapScreen();
        resources.showScreen(screen, 0);
        screen->createMap(20, 20, 0);
        return screen;
    }();
    return *made;
}

} // namespace

// The editor and its tree are made before fuzzing starts, so their one-time allocations are
// not taken for leaks of the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    editor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MapEditor& screen = editor();
    fuzzsupport::graphicsSystem();
    screen.loadMapImage(data, size, "fuzz.map");
    return 0;
}
