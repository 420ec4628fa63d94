#pragma once

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Helpers shared by the tool tests.
namespace ToolTestSupport {

// Fonts and images need a GUI application; one is made on first use, headless.
inline void ensureGuiApplication() {
    if (QGuiApplication::instance())
        return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "tool-tests";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

// A fresh, empty folder under the build tree for one test. ctest runs tests in parallel
// processes, so each process gets folders of its own.
inline std::filesystem::path freshDir(const std::string& name) {
    const auto dir = std::filesystem::path(KV_BINARY_DIR) / "test-output" /
                     (name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace ToolTestSupport
