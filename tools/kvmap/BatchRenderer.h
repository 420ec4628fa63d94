#pragma once

#include "editor/MapRasterizer.h"

#include <string>
#include <vector>

class MapToolSession;

// `kvmap render` of many maps in one run: each map drawn into DIR/NAME.png (or .bmp) by
// the same session, so tile sets loaded for one map serve the next.
class BatchRenderer {
public:
    explicit BatchRenderer(MapToolSession& session) : session(session) {}

    // Maps as named by the user; `format` is "png" or "bmp". The number of maps that
    // could not be read or written (each reported on standard error).
    int render(const std::vector<std::string>& maps, const std::string& directory,
               const std::string& format, const MapRasterizer::Options& options);

    // The picture a map is drawn into.
    static std::string outputFor(const std::string& map, const std::string& directory,
                                 const std::string& format);

private:
    MapToolSession& session;
};
