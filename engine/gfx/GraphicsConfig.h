#pragma once

#include <optional>
#include <string>

// The fourteen settings of "support\korrin.cfg". Most are kept only so the file can be shared
// with the game; see MGL_GraphicsSystem for the ones that change behaviour.
class GraphicsConfig {
public:
    static constexpr const char* kFileName = "support\\korrin.cfg";

    int bitsPerPixel = 8;
    int useAccel = 1;
    int useDirectDraw = 1;
    int useWinDirect = 0;
    int useSystemBuffer = 1;
    int waitForRetrace = 0;
    int useWindow = 1;
    int xPixels = 640;
    int yPixels = 480;
    std::optional<std::string> basePath;
    std::optional<std::string> paletteFile;
    std::optional<std::string> splashFile;
    std::optional<std::string> namedColors;
    std::optional<std::string> stringTable;

    // Defaults only; read() adds the file.
    GraphicsConfig() = default;

    void setDefaults() { *this = GraphicsConfig(); }

    // Reads whitespace-separated key/value pairs of any length; prints "Opened config file -
    // %s" or "Failed to open config file - %s" and returns whether the file opened.
    bool read(const std::string& fileName = kFileName);

    // Parses text already in memory (what read() does after opening).
    void parse(const std::string& text);

    // One pair; an unknown key is ignored.
    void applyPair(const std::string& key, const std::string& value);
};
