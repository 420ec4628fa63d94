/*
 * Renders a list of maps one after another, using one session and one rasterizer built once from
 * the session's resources. Each map is loaded into the session and then drawn into the output
 * directory. A failure is counted and reported, and the loop moves on to the next map instead of
 * stopping.
 */
#include "tools/kvmap/BatchRenderer.h"

#include "tools/kvmap/MapToolSession.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

std::string BatchRenderer::outputFor(const std::string& map, const std::string& directory,
                                     const std::string& format) {
    // Only the map's stem is kept: "Maps/village.map" with directory "out" and format "png" gives
    // "out/village.png".
    return (fs::path(directory) / (fs::path(map).stem().string() + "." + format)).string();
}

int BatchRenderer::render(const std::vector<std::string>& maps, const std::string& directory,
                          const std::string& format, const MapRasterizer::Options& options) {
    std::error_code failure;
    // The error_code form of create_directories does not throw.
    fs::create_directories(directory, failure);
    int failed = 0;
    MapRasterizer rasterizer(*session.resources());
    for (const std::string& given : maps) {
        // session.mapPath turns the name as the user gave it into the path that is loaded.
        const std::string map = session.mapPath(given);
        const std::string output = outputFor(map, directory, format);
        std::string error;
        if (!session.loadMap(map, error)) {
            std::fprintf(stderr, "kvmap: %s: %s\n", map.c_str(), error.c_str());
            ++failed;
            continue;
        }
        // Draws the map the session has just loaded.
        if (!rasterizer.write(options, output, error)) {
            std::fprintf(stderr, "kvmap: %s\n", error.c_str());
            ++failed;
            continue;
        }
        std::fprintf(session.out(), "%s: written\n", output.c_str());
    }
    return failed;
}
