/*
 * Builds WorldMapInfo summaries from the map in the editor, whose walk codes decide whether each
 * link's cell is blocked, or from a map file image, and resolves a link's destination text by name
 * or number. readFile keeps a process-wide cache keyed by path and rereads a file only when its
 * modification time or size differs; readTree reads every file from MapFolder through it. keyOf
 * gives the lower-case bare file name that joins the maps.
 */
#include "editor/WorldMapInfo.h"

#include "editor/MapEditor.h"
#include "editor/MapFileImage.h"
#include "editor/MapFolder.h"
#include "editor/MapLink.h"
#include "editor/MonsterSource.h"
#include "engine/pack/CompressedFile.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_TiledMap.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

namespace {

std::string lowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

WorldMapInfo::Link linkInfo(const MapLink& link) {
    // blocked starts false here; only fromEditor tests the walk code and may set it.
    return {link.linkName.c_str(), link.toMap.c_str(), link.toLink.c_str(), link.x, link.y, false};
}

bool allDigits(const std::string& text) {
    // An empty text is not all digits, so it never falls through to a link number.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

} // namespace

std::string WorldMapInfo::keyOf(const std::string& mapName) {
    const std::size_t slash = mapName.find_last_of("/\\");
    // Both slash kinds are folder separators: "Maps\\Village.MAP" gives "village.map".
    return lowerCase(slash == std::string::npos ? mapName : mapName.substr(slash + 1));
}

WorldMapInfo WorldMapInfo::fromEditor(MapEditor& editor, const std::string& fileName) {
    WorldMapInfo info;
    info.file = keyOf(fileName);
    NYM_IsoMap* map = editor.getMap();
    // With no map loaded, the info keeps only its file key; blockedKnown stays false and every
    // count stays zero.
    if (map == nullptr)
        return info;
    info.tileCols = editor.tileCols();
    info.tileRows = editor.tileRows();
    info.blockedKnown = true;
    for (ListItem* item = editor.getLinks().getHead(); item != nullptr; item = item->getNext()) {
        Link link = linkInfo(*static_cast<MapLink*>(item));
        if (info.insideTiles(link.col, link.row))
            link.blocked = map->walkCode(2 * link.col + (link.row % 2 != 0 ? 1 : 0),
                                         2 * link.row) == MapEditor::blockedWalkCode;
        info.links.push_back(link);
    }
    for (ListItem* item = editor.getMonsterSources().getHead(); item != nullptr;
         item = item->getNext())
        ++info.monsters;
    for (PtrListItem* item = editor.getNpcSources().getHeadItem(); item != nullptr;
         item = item->getNext())
        ++info.npcs;
    for (int marker : editor.getTreasureMarkers())
        info.treasures += marker != 0 ? 1 : 0;
    return info;
}

WorldMapInfo WorldMapInfo::fromImage(const MapFileImage& image, const std::string& fileName) {
    WorldMapInfo info;
    info.file = keyOf(fileName);
    info.tileCols = image.getTileCols();
    info.tileRows = image.getTileRows();
    for (const auto& link : image.links)
        info.links.push_back(linkInfo(*link));
    info.monsters = static_cast<int>(image.monsters.size());
    info.npcs = static_cast<int>(image.npcs.size());
    // Record k holds tile k's marker.
    const int tiles = info.tileCols * info.tileRows;
    // The loop is bounded by both the tile count and the number of records, so a short record list
    // is not read past its end.
    for (int k = 0; k < tiles && k < static_cast<int>(image.cells.size()); ++k)
        info.treasures += image.cells[static_cast<std::size_t>(k)].marker != 0 ? 1 : 0;
    return info;
}

namespace {

// What one version of a map file held: the world checks run after every edit and read the
// whole tree, so a file is read again only once it changed.
struct ReadVersion {
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    std::optional<WorldMapInfo> info;
};

std::map<std::string, ReadVersion>& readVersions() {
    static std::map<std::string, ReadVersion> versions;
    return versions;
}

} // namespace

std::optional<WorldMapInfo> WorldMapInfo::readFile(const std::string& path) {
    std::error_code timeError, sizeError;
    const auto modified = std::filesystem::last_write_time(path, timeError);
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    // When the time or size cannot be read, the file is read directly and the cache is left
    // untouched.
    if (timeError || sizeError)
        return readFileNow(path);
    auto& versions = readVersions();
    const auto known = versions.find(path);
    // The cached result may be nullopt, so an unreadable file that has not changed is not read
    // again.
    if (known != versions.end() && known->second.modified == modified && known->second.size == size)
        return known->second.info;
    // operator[] creates the entry when it is new; the whole entry is then overwritten with the
    // new version.
    ReadVersion& read = versions[path];
    read = ReadVersion{modified, size, readFileNow(path)};
    return read.info;
}

std::optional<WorldMapInfo> WorldMapInfo::readFileNow(const std::string& path) {
    CompressedFile file(path);
    MapFileImage image;
    std::string error;
    // Dimensions are limited by the smaller of the file format's limit and the tiled map's cell
    // limit; an invalid file or failed read gives no info.
    const int largest = std::min(MapFileImage::kMaxDimension, NYM_TiledMap::maxCellsPerAxis);
    if (!file.isValid() || !image.read(file, largest, error))
        return std::nullopt;
    // Only the file name, not the folder, becomes the map's key.
    return fromImage(image, std::filesystem::path(path).filename().string());
}

std::vector<WorldMapInfo> WorldMapInfo::readTree(std::vector<std::string>* unreadable) {
    std::vector<WorldMapInfo> maps;
    for (const std::string& path : MapFolder::mapFiles()) {
        if (std::optional<WorldMapInfo> info = readFile(path))
            maps.push_back(std::move(*info));
        else if (unreadable != nullptr)
            unreadable->push_back(std::filesystem::path(path).filename().string());
    }
    return maps;
}

const WorldMapInfo::Link* WorldMapInfo::findLink(const std::string& linkText) const {
    // Names are matched first, in any case, so a link named "2" is found before link number 2 is
    // tried.
    const std::string wanted = lowerCase(linkText);
    for (const Link& link : links)
        if (lowerCase(link.name) == wanted)
            return &link;
    if (allDigits(linkText)) {
        // Only the first nine digits are read, which keeps stol in range; a number below 1 or
        // above the link count, such as "0" or "3" with two links, gives null.
        const long number = std::stol(linkText.substr(0, 9));
        if (number >= 1 && number <= static_cast<long>(links.size()))
            return &links[static_cast<std::size_t>(number - 1)];
    }
    return nullptr;
}
