#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// What the terrain and path brushes and the seam check know of the ground tiles: named
// terrains and paths with their colours, the terrain at each of a tile's four corners, the
// edges a road, trail or stream piece leaves by, and how often a variant is chosen among its
// equals. The text form (docs/terrain-rules.md) lives beside the data, never in the game's
// files, so a designer can describe any tile set once.
class TerrainRules {
public:
    // Corners in the order north, east, south, west (top, right, bottom, left on screen).
    static constexpr int cornerCount = 4;
    // Edges in the order north-east, south-east, south-west, north-west.
    static constexpr int edgeCount = 4;
    static constexpr int none = -1;
    static constexpr int maxShape = 4095;
    static constexpr int maxWeight = 1000;
    static constexpr int maxNames = 64;
    static constexpr std::size_t maxTextBytes = 4u << 20;
    static constexpr const char* fileName = "support/terrains.txt";

    struct Kind {
        std::string name;
        std::uint32_t rgb = 0;
    };
    struct Tile {
        int tileSet = 0;
        int shape = 0;
        // Terrain index per corner; none everywhere when the tile has no corner rule.
        std::array<int, cornerCount> corners{none, none, none, none};
        // The path its marked edges carry (none: no path) and those edges, bit i for edge i.
        int path = none;
        int exits = 0;
        int weight = 1;
        bool hasCorners() const { return corners[0] != none; }
        bool hasPath() const { return path != none && exits != 0; }
    };
    // How many shapes a tile set has; negative for a set the data tree lacks.
    using ShapeCount = std::function<int(int tileSet)>;

    const std::vector<Kind>& terrains() const { return terrainKinds; }
    const std::vector<Kind>& paths() const { return pathKinds; }
    const std::vector<Tile>& tiles() const { return tileRules; }
    bool isEmpty() const { return tileRules.empty(); }
    // The rule of a tile; null when it has none.
    const Tile* find(int tileSet, int shape) const;
    int terrainIndex(const std::string& name) const { return indexOf(terrainKinds, name); }
    int pathIndex(const std::string& name) const { return indexOf(pathKinds, name); }

    // Building (datagen, the rules editor). Adding a known name returns its index.
    int addTerrain(const std::string& name, std::uint32_t rgb);
    int addPath(const std::string& name, std::uint32_t rgb);
    void setCorners(int tileSet, int shape, const std::array<int, cornerCount>& corners);
    void setEdges(int tileSet, int shape, int path, int exits);
    void setWeight(int tileSet, int shape, int weight);
    // Forgets the corners and edges of a tile.
    void clearTile(int tileSet, int shape);

    // Reads the text form. On a fault, returns false with `error` naming the line and the
    // reason, and leaves `rules` untouched. Without `shapes`, any set of the catalogue and
    // shapes up to maxShape are taken.
    static bool parse(const std::string& text, TerrainRules& rules, std::string& error,
                      const ShapeCount& shapes = {});
    std::string toText() const;

private:
    static int indexOf(const std::vector<Kind>& kinds, const std::string& name);
    static std::uint32_t keyOf(int tileSet, int shape) {
        return static_cast<std::uint32_t>(tileSet) << 16 | static_cast<std::uint32_t>(shape);
    }
    Tile& tileFor(int tileSet, int shape);

    std::vector<Kind> terrainKinds;
    std::vector<Kind> pathKinds;
    std::vector<Tile> tileRules;
    std::unordered_map<std::uint32_t, std::size_t> byKey;
};
