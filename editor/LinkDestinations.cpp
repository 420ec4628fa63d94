/*
 * Lists the maps in the map folder and, for a named map, reads its file and turns each link into a
 * label and a text that names it. mapFile compares names after WorldMapInfo::keyOf on both sides,
 * and linksOf builds on it, giving an empty list on any failure.
 */
#include "editor/LinkDestinations.h"

#include "editor/MapFolder.h"
#include "editor/WorldMapInfo.h"

#include <filesystem>

namespace {

std::string fileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// A link is named by its name when that finds it, else by its number: an empty name, or
// one an earlier link already answers to, would lead elsewhere.
std::string destinationText(const WorldMapInfo& map, const WorldMapInfo::Link& link) {
    // findLink returns the first link with that name, so a repeated name is not enough: of two
    // links named "Door", the second is given by its number.
    if (!link.name.empty() && map.findLink(link.name) == &link)
        return link.name;
    return std::to_string(map.linkNumber(link));
}

} // namespace

std::vector<std::string> LinkDestinations::mapNames() {
    std::vector<std::string> names;
    for (const std::string& path : MapFolder::mapFiles())
        names.push_back(fileNameOf(path));
    return names;
}

std::string LinkDestinations::mapFile(const std::string& mapName) {
    const std::string key = WorldMapInfo::keyOf(mapName);
    // An empty key returns nothing rather than matching the first file.
    if (key.empty())
        return {};
    for (const std::string& path : MapFolder::mapFiles()) {
        const std::string file = WorldMapInfo::keyOf(fileNameOf(path));
        // The extension may be left out: a key "town" matches a file whose key is "town" or
        // "town.map".
        if (file == key || file == key + ".map")
            return path;
    }
    return {};
}

std::vector<LinkDestinations::Choice> LinkDestinations::linksOf(const std::string& mapName) {
    const std::string path = mapFile(mapName);
    if (path.empty())
        return {};
    const std::optional<WorldMapInfo> map = WorldMapInfo::readFile(path);
    if (!map)
        return {};
    std::vector<Choice> choices;
    for (const WorldMapInfo::Link& link : map->links) {
        // Example: link 3 named "Gate" at (4, 7) is labelled "3  Gate  (4, 7)".
        std::string label = std::to_string(map->linkNumber(link)) + "  ";
        if (!link.name.empty())
            label += link.name + "  ";
        label += "(" + std::to_string(link.col) + ", " + std::to_string(link.row) + ")";
        choices.push_back({label, destinationText(*map, link)});
    }
    return choices;
}
