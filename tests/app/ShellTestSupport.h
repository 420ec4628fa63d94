#pragma once

#include "app/CDLGTileSet.h"
#include "app/CKVMapMakerApp.h"
#include "app/CKVMapMakerDoc.h"
#include "app/CKVMapMakerView.h"
#include "app/CMainFrame.h"
#include "app/CommandIds.h"
#include "app/ShellStatusBar.h"
#include "app/ui/UiAnswerer.h"
#include "app/ui/UiScriptedAnswerer.h"
#include "tests/support/HistoryRecords.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapEditor1.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_MapView.h"
#include "tests/app/UiTestDriver.h"
#include "tests/support/TestDataTree.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace shelltest {

namespace fs = std::filesystem;

// Grass-Dirt (the start), Scrub, the first two Ground entries by name (BridgeFloor,
// BridgeRail), the second House entry (Adobe Log) and the impassable markers.
inline const std::vector<int>& testTileSets() {
    static const std::vector<int> sets = {1, 2, 48, 170, 171, 180};
    return sets;
}

// A small demo data tree made once per build tree under a temporary name and renamed into
// place, so test processes running side by side never see half a tree.
inline const std::string& dataTree() {
    static const std::string tree = [] {
        const fs::path root = fs::path(KV_BINARY_DIR) / "shell-test-tree-1";
        testsupport::makeDataTree(root.string(), testTileSets());
        return root.string();
    }();
    return tree;
}

// The answerer every shell test runs under: the Read Me box and all later boxes are
// recorded and answered from its queues.
inline UiScriptedAnswerer& answerer() {
    static UiScriptedAnswerer scripted;
    return scripted;
}

// What the window showed once start-up was over and the first frames had passed.
struct StartupRecord {
    std::vector<QString> panes;
    std::vector<UiMessageRequest> messages;
    bool initialised = false;
    // Whether Undo and Redo could be chosen before any edit.
    bool undoEnabled = true;
    bool redoEnabled = true;
};

inline StartupRecord& startupRecord() {
    static StartupRecord record;
    return record;
}

// The editor as the program starts it, once per test process, in the generated tree (the
// working directory, as when the editor is run there).
inline CKVMapMakerApp& shellApp() {
    static CKVMapMakerApp* app = [] {
        fs::current_path(dataTree());
        UiAnswerer* previous = UiAnswerer::install(&answerer());
        ShellOptions options;
        options.redirectTrace = false;
        testing::internal::CaptureStdout();
        auto* made = new CKVMapMakerApp(options);
        startupRecord().initialised = made->InitInstance();
        QTest::qWait(2 * FrameLoop::framePeriodMs + 30);
        testing::internal::GetCapturedStdout();
        if (CMainFrame* frame = made->mainFrame())
            for (int i = 0; i < StatusPanes::paneCount; ++i)
                startupRecord().panes.push_back(frame->statusPanes()->paneText(i));
        startupRecord().messages = answerer().messages();
        if (CMainFrame* frame = made->mainFrame()) {
            startupRecord().undoEnabled = frame->action(CommandIds::undo)->isEnabled();
            startupRecord().redoEnabled = frame->action(CommandIds::redo)->isEnabled();
        }
        UiAnswerer::install(previous);
        return made;
    }();
    return *app;
}

// Every test starts from the start-up state: a fresh 100 × 100 map of Grass-Dirt shape 12,
// empty undo lists, nothing modified, no tile window open, the view focused.
class ShellFixture : public testing::Test {
protected:
    void SetUp() override {
        app = &shellApp();
        frame = app->mainFrame();
        ASSERT_NE(frame, nullptr);
        view = frame->view();
        resources = app->editorResources();
        editor = resources->mapScreen();
        palette = resources->paletteScreen();
        closeToolWindows();
        // A test that brings its own answerer keeps it; the others run under the shell's.
        if (UiAnswerer* other = UiAnswerer::install(&answerer()))
            UiAnswerer::install(other);
        else
            ownAnswerer = true;
        selectGraphicsSystem(0);
        {
            testing::internal::CaptureStdout();
            MGL_GraphicsSystem& palettePictures = MGL_GraphicsSystem::instance(1);
            (void)palettePictures;
            selectGraphicsSystem(1);
            palette->showTileSet(1);
            palette->pickPicture(12, 12);
            selectGraphicsSystem(0);
            editor->createMap(100, 100, 1);
            editor->fillMap();
            testing::internal::GetCapturedStdout();
        }
        resources->document().history().clear();
        app->document()->markClean();
        frame->setCurrentMapPath(QString());
        frame->refreshEditState();
        answerer().clearRecord();
        ASSERT_EQ(answerer().pendingMessageAnswers(), 0);
        ASSERT_EQ(answerer().pendingFileAnswers(), 0);
        ASSERT_TRUE(UiTestDriver::activate(frame));
        view->setFocus();
        settle();
    }

    void TearDown() override {
        MGL_GraphicsSystem& system = MGL_GraphicsSystem::instance(0);
        if (system.isShiftDown())
            system.keyUp(GraphicsSystem::kShiftKey, 1);
        system.resetLeftButton();
        closeToolWindows();
        if (ownAnswerer)
            UiAnswerer::install(nullptr);
    }

    void closeToolWindows() {
        frame->tileSetBrowser().close();
        view->mapTilesDialog().close();
        if (UiDialog* dialog = frame->createMapDialog())
            dialog->close();
        QApplication::processEvents();
    }

    // Lets the frame loop run a few passes.
    static void settle() { QTest::qWait(3 * FrameLoop::framePeriodMs); }

    // The tile under a point of the view, as the map screen will find it.
    QPoint tileAt(QPoint viewPoint) const {
        int mapX = 0;
        int mapY = 0;
        editor->getMapView()->pointToMap(viewPoint.x(), viewPoint.y(), mapX, mapY);
        int col = -1;
        int row = -1;
        editor->getMap()->screenToTile(mapX, mapY, col, row);
        return {col, row};
    }

    int groundShape(QPoint tile) const {
        const CellTiles* entry =
            editor->cellTilesAt(editor->getMap()->tileIndex(tile.x(), tile.y()));
        return entry != nullptr ? entry->shape[0] : -1;
    }

    int groundTileSet(QPoint tile) const {
        const CellTiles* entry =
            editor->cellTilesAt(editor->getMap()->tileIndex(tile.x(), tile.y()));
        return entry != nullptr ? entry->tileSet[0] : -1;
    }

    // A left-button drag over the view along `path`, press to release.
    void leftDrag(const std::vector<QPoint>& path, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseMove(view, path.front());
        QTest::mousePress(view, Qt::LeftButton, modifiers, path.front());
        for (std::size_t i = 1; i < path.size(); ++i)
            QTest::mouseMove(view, path[i]);
        QTest::mouseRelease(view, Qt::LeftButton, modifiers, path.back());
    }

    std::vector<QPoint> straightPath(QPoint from, QPoint to, int steps) const {
        std::vector<QPoint> points;
        for (int i = 0; i <= steps; ++i)
            points.push_back(from + (to - from) * i / steps);
        return points;
    }

    // What the editor would write now, read back.
    QByteArray mapBytes() {
        const fs::path path =
            fs::temp_directory_path() / ("kv-shell-probe-" + std::to_string(::getpid()) + ".map");
        testing::internal::CaptureStdout();
        editor->saveMap(path.string().c_str());
        testing::internal::GetCapturedStdout();
        QFile file(QString::fromStdString(path.string()));
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        fs::remove(path);
        return bytes;
    }

    // Makes `shape` of `tileSet` the current tile, as a pick in the browser does.
    void chooseTile(int tileSet, int shape) {
        testing::internal::CaptureStdout();
        selectGraphicsSystem(1);
        palette->showTileSet(tileSet);
        palette->pickPicture(shape, shape);
        selectGraphicsSystem(0);
        testing::internal::GetCapturedStdout();
    }

    CKVMapMakerApp* app = nullptr;
    CMainFrame* frame = nullptr;
    CKVMapMakerView* view = nullptr;
    EditorResources* resources = nullptr;
    MapEditor* editor = nullptr;
    MapEditor1* palette = nullptr;
    bool ownAnswerer = false;
};

} // namespace shelltest
