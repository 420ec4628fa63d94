/*
 * Brings up the shared ground of the map tools. start() picks a headless platform when there is no
 * display, hides one Qt notice, logs graphics to a cache folder and enters the data tree. It then
 * moves standard output aside, starts graphics system 0 on a hidden window and loads the editor's
 * resources. Until start() has run, editor() is null and loadMap() fails.
 */
#include "tools/kvmap/MapToolSession.h"

#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapFileImage.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/kit/KitImageWindow.h"
#include "engine/pack/CompressedFile.h"
#include "engine/world/NYM_TiledMap.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kWindowSize = 16;

} // namespace

MapToolSession::MapToolSession() = default;

// Editor resources are reset first; toolOut is flushed but not closed, and stdout stays aimed at
// /dev/null.
MapToolSession::~MapToolSession() {
    editorResources.reset();
    if (toolOut != stdout)
        std::fflush(toolOut);
}

void MapToolSession::chooseHeadlessPlatform() {
    // Either variable counts as a display, and the overwrite flag of 0 keeps any QT_QPA_PLATFORM
    // the user set.
    const bool hasDisplay =
        std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (!hasDisplay)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

// Duplicates the real standard output as toolOut and points stdout at /dev/null, so engine traces
// vanish while out() still reaches the user; the flush first keeps text already buffered. If dup
// fails nothing changes, and if fdopen fails stdout stays as it was.
void MapToolSession::silenceEngineTrace() {
    std::fflush(stdout);
    const int kept = dup(fileno(stdout));
    if (kept < 0)
        return;
    toolOut = fdopen(kept, "w");
    if (toolOut == nullptr) {
        toolOut = stdout;
        return;
    }
    if (std::freopen("/dev/null", "w", stdout) == nullptr)
        std::perror("/dev/null");
}

// Qt's note that it made its own runtime folder says nothing to a person using the tool.
void MapToolSession::quietQtNotices() {
    // The static installs the handler only once and lets the capture-free lambda reach the
    // previous handler, which gets every other message; Qt's default output takes them when there
    // was none.
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
                return;
            if (previous != nullptr)
                previous(type, context, message);
            else
                qt_message_output(type, context, message);
        });
}

// The engine's display trace goes to the user's cache folder: the tool reads a data tree
// and never writes into it.
void MapToolSession::traceToCacheFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // Without a known cache location the log goes straight into the temp folder, with no
    // subfolder.
    const QString folder = cache.isEmpty() ? QDir::tempPath() : cache + "/kvmapmaker";
    QDir().mkpath(folder);
    GraphicsSystem::setLogPath(QFile::encodeName(folder + "/kvmap-gs.log").toStdString());
}

bool MapToolSession::start(const std::string& dataDir, std::string& error) {
    chooseHeadlessPlatform();
    quietQtNotices();
    traceToCacheFolder();
    // Read before the directory change, so mapPath() can still resolve paths against where the
    // tool was launched.
    startDirectory = fs::current_path().string();
    if (!dataDir.empty()) {
        std::error_code failure;
        fs::current_path(dataDir, failure);
        if (failure) {
            error = "cannot enter the data tree " + dataDir + ": " + failure.message();
            return false;
        }
    }
    treeDirectory = fs::current_path().string();
    silenceEngineTrace();
    window = std::make_unique<KitImageWindow>();
    MGL_GraphicsSystem& system = MGL_GraphicsSystem::instance(0);
    GraphicsSystem::makeCurrent(&system, 0);
    ensureSurface(initialSurfaceWidth, initialSurfaceHeight);
    editorResources = std::make_unique<EditorResources>();
    editorResources->loadColours();
    editorResources->initializeShapeTables();
    editorResources->loadFonts();
    return true;
}

// Each side grows on its own and never shrinks: a 100x40 surface asked for 60x80 is rebuilt at
// 100x80, and a request that already fits returns at once.
void MapToolSession::ensureSurface(int width, int height) {
    if (width <= surfaceWidth && height <= surfaceHeight)
        return;
    surfaceWidth = std::max(width, surfaceWidth);
    surfaceHeight = std::max(height, surfaceHeight);
    MGL_GraphicsSystem& system = MGL_GraphicsSystem::instance(0);
    // Nothing is shown, so the window (and the surface behind it) stays small.
    system.initOnWindowAt(surfaceWidth, surfaceHeight, kWindowSize, kWindowSize, 0, 0,
                          window.get());
    selectGraphicsSystem(0);
}

// An absolute path is returned unchanged; a relative one that does not exist under the start
// folder is joined to the data tree even if it is missing there too.
std::string MapToolSession::mapPath(const std::string& given) const {
    const fs::path path(given);
    if (path.is_absolute())
        return path.string();
    const fs::path fromStart = fs::path(startDirectory) / path;
    if (fs::exists(fromStart))
        return fromStart.lexically_normal().string();
    return (fs::path(treeDirectory) / path).lexically_normal().string();
}

MapEditor* MapToolSession::editor() const {
    return editorResources != nullptr ? editorResources->mapScreen() : nullptr;
}

bool MapToolSession::loadMap(const std::string& path, std::string& error) {
    MapEditor* mapEditor = editor();
    if (mapEditor == nullptr) {
        error = "the editor could not start in this data tree";
        return false;
    }
    if (mapEditor->loadMap(path.c_str()) == 0) {
        error = mapEditor->lastFileError();
        return false;
    }
    mapEditor->refreshImpassables();
    return true;
}

bool MapToolSession::readImage(const std::string& path, MapFileImage& image,
                               std::string& error) const {
    CompressedFile file(path);
    if (!file.isValid()) {
        error = "not a readable compressed file (" + file.errorText() + ")";
        return false;
    }
    const int largest = std::min(MapFileImage::kMaxDimension, NYM_TiledMap::maxCellsPerAxis);
    return image.read(file, largest, error);
}
