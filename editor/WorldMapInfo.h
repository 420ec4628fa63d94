#pragma once

#include <optional>
#include <string>
#include <vector>

class MapEditor;
class MapFileImage;

// What the world checks, the Maps dock and the World view need of one map of the data tree:
// its file name, size, links and object counts. Made from a map loaded into the editor
// (whose walk codes say which link cells are blocked) or from a file image read alone.
struct WorldMapInfo {
    struct Link {
        std::string name;
        std::string toMap;
        std::string toLink;
        // Tile of the link.
        int col = 0;
        int row = 0;
        // Its anchor cell is blocked; only known for a map loaded into the editor.
        bool blocked = false;
    };

    // Lower-case file name ("village.map"), the key maps are joined by.
    std::string file;
    int tileCols = 0;
    int tileRows = 0;
    // Whether Link::blocked was known when the info was made.
    bool blockedKnown = false;
    // In file order; a link's number is its position here, counted from 1.
    std::vector<Link> links;
    int monsters = 0;
    int npcs = 0;
    int treasures = 0;

    static WorldMapInfo fromEditor(MapEditor& editor, const std::string& fileName);
    static WorldMapInfo fromImage(const MapFileImage& image, const std::string& fileName);
    // One map file read as a file image; nothing when it cannot be read as a map.
    // Read again only after the file changed (its modification time or size).
    static std::optional<WorldMapInfo> readFile(const std::string& path);
    // Every map of the data tree's Maps folder read as a file image; maps that cannot be
    // read are left out and named in `unreadable`.
    static std::vector<WorldMapInfo> readTree(std::vector<std::string>* unreadable = nullptr);

    bool insideTiles(int col, int row) const {
        return col >= 0 && row >= 0 && col < tileCols && row < tileRows;
    }
    // The link a destination text names: its name (any case), else its number; null when
    // none.
    const Link* findLink(const std::string& linkText) const;
    int linkNumber(const Link& link) const { return static_cast<int>(&link - links.data()) + 1; }

    // The key of a map as a link names it: the file name without folders, in lower case.
    static std::string keyOf(const std::string& mapName);

private:
    static std::optional<WorldMapInfo> readFileNow(const std::string& path);
};
