#pragma once

#include "bench/BenchSupport.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "engine/gfx/MGL_GraphicsSystem.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

// The editor brought up in a scratch data tree of its own, made and entered at start and
// removed at the end; `writeTables` puts the shape tables the benchmark paints with there
// before the editor starts.
struct BenchEditorTree {
    std::filesystem::path tree;
    std::filesystem::path previousDirectory;
    std::unique_ptr<EditorResources> resources;
    MapEditor* editor = nullptr;

    BenchEditorTree(const std::string& name, const std::function<void()>& writeTables) {
        namespace fs = std::filesystem;
        QuietStdout quiet;
        previousDirectory = fs::current_path();
        tree = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
        fs::create_directories(tree);
        fs::current_path(tree);
        MGL_GraphicsSystem::instance(0).initOwnWindow(640, 480);
        selectGraphicsSystem(0);
        writeTables();
        resources = std::make_unique<EditorResources>();
        resources->loadColours();
        resources->initializeShapeTables();
        resources->loadFonts();
        editor = resources->mapScreen();
        resources->showScreen(editor, 0);
    }

    ~BenchEditorTree() {
        resources.reset();
        std::filesystem::current_path(previousDirectory);
        std::filesystem::remove_all(tree);
    }

    BenchEditorTree(const BenchEditorTree&) = delete;
    BenchEditorTree& operator=(const BenchEditorTree&) = delete;
};
