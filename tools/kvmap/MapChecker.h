#pragma once

#include <string>
#include <vector>

class MapToolSession;

// Whether a map file is sound for this data tree: what the editor's loader refuses, and
// every tile set or shape the file names that the data tree does not have (each reported
// once, with how many entries name it and the first place it is used).
class MapChecker {
public:
    explicit MapChecker(MapToolSession& session) : session(session) {}

    // The problems found; empty for a sound map.
    std::vector<std::string> check(const std::string& path);

private:
    MapToolSession& session;
};
