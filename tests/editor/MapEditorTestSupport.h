#pragma once

#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapEditor1.h"
#include "editor/StatusPanes.h"
#include "engine/base/NYM_File.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/gfx/NamedColorTable.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_MapView.h"
#include "tests/support/HistoryRecords.h"
#include "tests/support/TestDataTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace editortest {

namespace fs = std::filesystem;

// The tile sets the editor tests paint with: ground, flags, fountains, a house, a still
// object set, treasure and the impassable markers.
inline const std::vector<int>& testTileSets() {
    static const std::vector<int> sets = {0, 1, 6, 20, 29, 70, 73, 180};
    return sets;
}

// A small demo data tree, made once per build tree by the generator. It is made under a
// temporary name and renamed into place, so test processes running side by side never see
// half a tree.
inline const std::string& dataTree() {
    static const std::string tree = [] {
        const fs::path root = fs::path(KV_BINARY_DIR) / "editor-test-tree-1";
        testsupport::makeDataTree(root.string(), testTileSets());
        return root.string();
    }();
    return tree;
}

// Graphics system 0 on its own window, current, made once per process.
inline void initGraphics() {
    static const bool done = [] {
        testing::internal::CaptureStdout();
        MGL_GraphicsSystem& system = MGL_GraphicsSystem::instance(0);
        system.initOwnWindow(640, 480);
        selectGraphicsSystem(0);
        testing::internal::GetCapturedStdout();
        return true;
    }();
    (void)done;
    selectGraphicsSystem(0);
}

// The status bar as a test sees it.
class RecordingPanes : public StatusPanes {
public:
    void setPaneText(int index, const std::string& text) override { panes[index] = text; }
    std::map<int, std::string> panes;
};

// The editor as it starts: resources, both screens, tile set 1 in the palette with shape 12
// current, a 100 × 100 map filled with it.
class EditorFixture : public testing::Test {
protected:
    // The data tree the editor runs in.
    virtual const std::string& treeRoot() const { return dataTree(); }

    void SetUp() override {
        const std::string& tree = treeRoot();
        initGraphics();
        // The editor runs in its data tree.
        previousDirectory = fs::current_path();
        fs::current_path(tree);
        NamedColorTable::instance().load((fs::path(tree) / "support" / "rgb.txt").string());
        StatusPanes::install(&panes);
        testing::internal::CaptureStdout();
        resources = std::make_unique<EditorResources>();
        resources->loadColours();
        resources->initializeShapeTables();
        resources->loadFonts();
        startupTrace = testing::internal::GetCapturedStdout();
        editor = resources->mapScreen();
        palette = resources->paletteScreen();
        resources->showScreen(editor, 0);
        palette->showTileSet(1);
        editor->createMap(100, 100, 0);
        palette->pickPicture(12, 12);
        editor->fillMap();
    }

    void TearDown() override {
        resources.reset();
        StatusPanes::install(nullptr);
        NYM_File::setForceSwap(0);
        fs::current_path(previousDirectory);
    }

    // A map pixel point just inside the centre of tile (col, row).
    void tilePoint(int col, int row, int& x, int& y) const {
        editor->getMap()->tileToScreen(col, row, x, y);
        x += MapEditor::tileWidth / 2 + 1;
        y += MapEditor::tileHeight / 2 + 1;
        int c = -1, r = -1;
        editor->getMap()->screenToTile(x, y, c, r);
        EXPECT_EQ(c, col);
        EXPECT_EQ(r, row);
    }

    // Makes tile set `tileSet` current with shape `shape`, as the browser does.
    void choose(int tileSet, int shape) {
        palette->showTileSet(tileSet);
        palette->pickPicture(shape, shape);
    }

    RecordingPanes panes;
    std::unique_ptr<EditorResources> resources;
    MapEditor* editor = nullptr;
    MapEditor1* palette = nullptr;
    std::string startupTrace;
    fs::path previousDirectory;
};

} // namespace editortest
