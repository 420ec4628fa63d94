#pragma once

#include <cstdio>
#include <memory>
#include <string>

class EditorResources;
class KitImageWindow;
class MapEditor;
class MapFileImage;

// What every map tool stands on: the data tree as working directory, graphics system 0 on
// an invisible window, and the editor's resources with its map screen, so that maps are
// read, checked and drawn by the editor's and engine's own code. No Qt application is made
// up front: the display kit makes a headless one the first time text is drawn, so a tool
// run that draws no text never starts the window system's font machinery. The engine
// traces to standard output; while a session lives that trace is discarded and the tool
// writes its own output through out().
class MapToolSession {
public:
    // Size of the render surface until a tool asks for a bigger one: every fresh page of
    // memory costs, so nothing is made before a tool knows what it will draw.
    static constexpr int initialSurfaceWidth = 16;
    static constexpr int initialSurfaceHeight = 16;

    MapToolSession();
    ~MapToolSession();
    MapToolSession(const MapToolSession&) = delete;
    MapToolSession& operator=(const MapToolSession&) = delete;

    // Uses the offscreen platform when no display is there; call before any Qt application.
    static void chooseHeadlessPlatform();

    // Enters the data tree (`dataDir`, or the working directory when empty) and starts the
    // engine; false with `error` when the folder cannot be entered.
    bool start(const std::string& dataDir, std::string& error);

    // A map path as the user gave it, made absolute against the directory the tool was
    // started in (when it exists there), else against the data tree.
    std::string mapPath(const std::string& given) const;

    // Loads a map into the editor and refreshes its walk codes, as the editor's Open
    // command does; false with the loader's reason.
    bool loadMap(const std::string& path, std::string& error);
    // Reads a map file with the editor's reader without touching the editor.
    bool readImage(const std::string& path, MapFileImage& image, std::string& error) const;

    // Makes the render surface at least this large (it is made again when too small).
    void ensureSurface(int width, int height);

    MapEditor* editor() const;
    EditorResources* resources() const { return editorResources.get(); }
    std::FILE* out() const { return toolOut; }
    // The folder the tool was started in, and the data tree it works in.
    const std::string& startFolder() const { return startDirectory; }
    const std::string& treeFolder() const { return treeDirectory; }

private:
    static void quietQtNotices();
    static void traceToCacheFolder();
    void silenceEngineTrace();

    std::string startDirectory;
    std::string treeDirectory;
    std::unique_ptr<KitImageWindow> window;
    std::unique_ptr<EditorResources> editorResources;
    std::FILE* toolOut = stdout;
    int surfaceWidth = 0;
    int surfaceHeight = 0;
};
