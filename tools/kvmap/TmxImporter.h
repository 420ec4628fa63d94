#pragma once

#include <string>

class MapToolSession;

// `kvmap import-tmx`: a Tiled map read back (TmxReader) into the editor, its impassable
// cells derived from the tiles as the editor does, and saved as a map file. A map that
// cannot be read back leaves the output untouched; the file appears whole or not at all.
class TmxImporter {
public:
    explicit TmxImporter(MapToolSession& session) : session(session) {}

    // False with `error` naming what could not be mapped back or written.
    bool import(const std::string& tmxPath, const std::string& mapPath, std::string& error);

private:
    MapToolSession& session;
};
