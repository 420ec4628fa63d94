#pragma once

#include <string>

class MapToolSession;

// `kvmap thumbnail`: a small picture of the loaded map, drawn piece by piece and shrunk as
// the editor's Overview draws it (so a large map never needs a full-size picture), then
// fitted into a square of the given side.
class MapThumbnail {
public:
    static constexpr int defaultSide = 160;
    static constexpr int largestSide = 640;

    explicit MapThumbnail(MapToolSession& session) : session(session) {}

    // Writes the picture as PNG; false with `error` when there is no map or the file cannot
    // be written.
    bool write(int side, const std::string& path, std::string& error);

private:
    MapToolSession& session;
};
