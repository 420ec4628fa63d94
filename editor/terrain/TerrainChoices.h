#pragma once

#include "editor/catalogue/TerrainRules.h"
#include "editor/terrain/TerrainGrid.h"

#include <array>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

// The rules arranged for the brushes: which tiles show a given combination of corner
// terrains (without a path), which path pieces leave by given edges over given corners, and
// a weighted random pick among equal variants.
class TerrainChoices {
public:
    using Corners = std::array<int, TerrainRules::cornerCount>;

    explicit TerrainChoices(const TerrainRules& rules);

    const TerrainRules& rules() const { return terrainRules; }
    // The rule of a tile; null when the rules do not know it.
    const TerrainRules::Tile* ruleOf(const TerrainTile& tile) const {
        return terrainRules.find(tile.tileSet, tile.shape);
    }
    // The corner terrains of a tile; false when it has no corner rule.
    bool cornersOf(const TerrainTile& tile, Corners& corners) const;
    // The edges of `tile` that carry `path`.
    int exitsOf(const TerrainTile& tile, int path) const;

    bool hasPlain(const Corners& corners) const { return plain.count(keyOf(corners)) != 0; }
    bool hasPiece(int path, int exits, const Corners& corners) const {
        return pieces.count(pieceKey(path, exits, corners)) != 0;
    }
    // Whether some piece of `path` lies over these corners.
    bool carriesPath(int path, const Corners& corners) const;
    // A tile without a path over these corners, or a piece of `path` leaving by `exits`;
    // `keep` when it already is one. False when the rules have none.
    bool pickPlain(const Corners& corners, const TerrainTile& keep, std::mt19937& random,
                   TerrainTile& chosen) const;
    bool pickPiece(int path, int exits, const Corners& corners, const TerrainTile& keep,
                   std::mt19937& random, TerrainTile& chosen) const;

    static std::uint32_t keyOf(const Corners& corners);

private:
    struct Variant {
        TerrainTile tile;
        int weight = 1;
    };
    using Variants = std::vector<Variant>;
    static std::uint64_t pieceKey(int path, int exits, const Corners& corners) {
        return static_cast<std::uint64_t>(keyOf(corners)) << 16 |
               static_cast<std::uint64_t>(path) << 4 | static_cast<std::uint64_t>(exits);
    }
    static bool pick(const Variants& variants, const TerrainTile& keep, std::mt19937& random,
                     TerrainTile& chosen);

    const TerrainRules& terrainRules;
    std::unordered_map<std::uint32_t, Variants> plain;
    std::unordered_map<std::uint64_t, Variants> pieces;
    std::unordered_map<std::uint64_t, bool> pathOverCorners;
};
