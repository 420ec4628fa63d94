#pragma once

#include "ToolTestSupport.h"

#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapEditor1.h"
#include "editor/MapLink.h"
#include "editor/NpcSource.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/gfx/NamedColorTable.h"
#include "engine/pack/CompressedFile.h"
#include "engine/world/NYM_IsoMap.h"
#include "tests/support/TestDataTree.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// Shared by the walkgrid and kvmap tests: one small data tree per process, an editor in
// this process that paints the maps the tools then read, and a way to run the tools.
namespace kvmaptest {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Ground (1, 2), houses (20, upper layer) and the impassable markers.
inline const std::vector<int>& treeSets() {
    static const std::vector<int> sets = {1, 2, 20, 180};
    return sets;
}
constexpr int kGroundSet = 1;
constexpr int kOtherGroundSet = 2;
constexpr int kHouseSet = 20;
constexpr int kFillShape = 12;

// What a tool run gave back.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline ToolRun runTool(const std::string& tool, const QStringList& args,
                       const std::string& workingDirectory) {
    const std::string program = (fs::path(KV_BINARY_DIR) / "tools" / tool / tool).string();
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(workingDirectory));
    process.start(QString::fromStdString(program), args);
    ToolRun run;
    if (!process.waitForFinished(120000)) {
        ADD_FAILURE() << tool << " did not finish: " << process.errorString().toStdString();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

inline Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// The editor on the shared tree, made once per process and kept (the graphics system and
// the editor's resources live as long as the process).
class EditorOnTree {
public:
    static EditorOnTree& instance() {
        static EditorOnTree* made = new EditorOnTree();
        return *made;
    }

    const std::string& tree() const { return treeDir; }
    MapEditor* editor() const { return resources->mapScreen(); }
    EditorResources& editorResources() const { return *resources; }

    void choose(int tileSet, int shape) {
        resources->paletteScreen()->showTileSet(tileSet);
        resources->paletteScreen()->pickPicture(shape, shape);
    }

    // Places the current tile on tile (col, row) as a click there does.
    void placeOn(int col, int row) {
        int x = 0, y = 0;
        editor()->getMap()->tileToScreen(col, row, x, y);
        x += MapEditor::tileWidth / 2 + 1;
        y += MapEditor::tileHeight / 2 + 1;
        editor()->placeTile(x, y, MapEditor::placeQuietly);
    }

    // A ground-only map of width × height cells with a pattern of two ground sets.
    void paintGround(int width, int height) {
        editor()->createMap(width, height, 0);
        choose(kGroundSet, kFillShape);
        editor()->fillMap();
        NYM_IsoMap* map = editor()->getMap();
        for (int row = 0; row < map->getTileRows(); ++row)
            for (int col = 0; col < map->getTileCols(); ++col)
                if ((col * 3 + row) % 4 == 0) {
                    choose((col + row) % 2 == 0 ? kOtherGroundSet : kGroundSet,
                           (col + 2 * row) % 6);
                    placeOn(col, row);
                }
    }

    // The ground map with houses (some on the first row, so they rise above the map),
    // the markers of the cells they block, and one object of every kind.
    void paintTown(int width, int height) {
        paintGround(width, height);
        NYM_IsoMap* map = editor()->getMap();
        int shape = 0;
        for (int row = 0; row < map->getTileRows(); row += 3)
            for (int col = row % 2; col < map->getTileCols(); col += 3) {
                choose(kHouseSet, shape++ % 12);
                placeOn(col, row);
            }
        editor()->refreshImpassables();
        editor()->addMapLink(new MapLink(1, 2, "Gate", "castle", "south"));
        editor()->setMonsterSource(3, 4, "orc", 2);
        editor()->setTreasure(2, 5, 7);
        auto* npc = new NpcSource();
        npc->x = 4;
        npc->y = 3;
        npc->name = "Mira";
        npc->roleCode = 2;
        npc->animNumber = 1;
        editor()->getNpcSources().addHead(npc);
    }

    void save(const std::string& path) { ASSERT_EQ(editor()->saveMap(path.c_str()), 1); }

    // Loads a map as the editor's Open command does.
    bool load(const std::string& path) {
        if (editor()->loadMap(path.c_str()) == 0)
            return false;
        editor()->refreshImpassables();
        return true;
    }

    static Bytes payloadOf(const std::string& path) {
        CompressedFile in(path);
        EXPECT_TRUE(in.isValid()) << path;
        return Bytes(in.getBuffer(), in.getBuffer() + in.getSize());
    }

    static void writePayload(const std::string& path, const Bytes& payload) {
        CompressedFile out(static_cast<int>(std::max<std::size_t>(payload.size(), 1)));
        out.cWrite(payload.data(), static_cast<int>(payload.size()));
        EXPECT_EQ(out.compressAndFlush(path), 1);
    }

private:
    EditorOnTree() {
        ToolTestSupport::ensureGuiApplication();
        treeDir = (fs::path(KV_BINARY_DIR) / "test-output" / "kvmap-tree").string();
        testsupport::makeDataTree(treeDir, treeSets());
        fs::current_path(treeDir);
        MGL_GraphicsSystem& system = MGL_GraphicsSystem::instance(0);
        system.initOwnWindow(MapEditor::defaultAreaWidth, MapEditor::defaultAreaHeight);
        selectGraphicsSystem(0);
        NamedColorTable::instance().load((fs::path(treeDir) / "support" / "rgb.txt").string());
        resources = std::make_unique<EditorResources>();
        resources->loadColours();
        resources->initializeShapeTables();
        resources->loadFonts();
        resources->showScreen(resources->mapScreen(), 0);
    }

    std::string treeDir;
    std::unique_ptr<EditorResources> resources;
};

} // namespace kvmaptest
