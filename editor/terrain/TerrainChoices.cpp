/*
 * Indexes the terrain rules by packed keys: plain tiles by their corners, path pieces by path,
 * exits and corners, and which paths exist over which corners. Only rules with corners are
 * indexed. The pick functions draw among the variants under one key, weighted.
 */
#include "editor/terrain/TerrainChoices.h"

namespace {
constexpr int bitsPerCorner = 7;
}

std::uint32_t TerrainChoices::keyOf(const Corners& corners) {
    std::uint32_t key = 0;
    // Each corner takes seven bits, offset by one, with the first corner ending up highest;
    // corners 0, 1, 2, 3 pack as ((1*128+2)*128+3)*128+4.
    for (int c : corners)
        key = key << bitsPerCorner | static_cast<std::uint32_t>(c + 1);
    return key;
}

TerrainChoices::TerrainChoices(const TerrainRules& rules) : terrainRules(rules) {
    for (const TerrainRules::Tile& t : rules.tiles()) {
        if (!t.hasCorners())
            continue;
        const Variant variant{{t.tileSet, t.shape}, t.weight};
        if (t.hasPath()) {
            pieces[pieceKey(t.path, t.exits, t.corners)].push_back(variant);
            // Path in the low 16 bits, corner key above it; the value is only a presence flag.
            pathOverCorners[static_cast<std::uint64_t>(keyOf(t.corners)) << 16 |
                            static_cast<std::uint64_t>(t.path)] = true;
        } else {
            plain[keyOf(t.corners)].push_back(variant);
        }
    }
}

bool TerrainChoices::cornersOf(const TerrainTile& tile, Corners& corners) const {
    const TerrainRules::Tile* rule = ruleOf(tile);
    if (rule == nullptr || !rule->hasCorners())
        return false;
    corners = rule->corners;
    return true;
}

int TerrainChoices::exitsOf(const TerrainTile& tile, int path) const {
    const TerrainRules::Tile* rule = ruleOf(tile);
    return rule != nullptr && rule->path == path ? rule->exits : 0;
}

bool TerrainChoices::carriesPath(int path, const Corners& corners) const {
    return pathOverCorners.count(static_cast<std::uint64_t>(keyOf(corners)) << 16 |
                                 static_cast<std::uint64_t>(path)) != 0;
}

bool TerrainChoices::pick(const Variants& variants, const TerrainTile& keep, std::mt19937& random,
                          TerrainTile& chosen) {
    int total = 0;
    for (const Variant& v : variants) {
        // Repainting a tile that already fits keeps it: strokes do not reshuffle the map.
        if (v.tile == keep) {
            chosen = keep;
            return true;
        }
        total += v.weight;
    }
    // No keep among them and no weight in total means no pick.
    if (total == 0)
        return false;
    // A ticket in [0, total) lands in the variant whose weight band holds it: weights 3 and 1 give
    // the first for tickets 0 to 2 and the second for 3.
    int ticket = std::uniform_int_distribution<int>(0, total - 1)(random);
    for (const Variant& v : variants) {
        ticket -= v.weight;
        if (ticket < 0) {
            chosen = v.tile;
            return true;
        }
    }
    return false;
}

bool TerrainChoices::pickPlain(const Corners& corners, const TerrainTile& keep,
                               std::mt19937& random, TerrainTile& chosen) const {
    const auto at = plain.find(keyOf(corners));
    return at != plain.end() && pick(at->second, keep, random, chosen);
}

bool TerrainChoices::pickPiece(int path, int exits, const Corners& corners, const TerrainTile& keep,
                               std::mt19937& random, TerrainTile& chosen) const {
    const auto at = pieces.find(pieceKey(path, exits, corners));
    return at != pieces.end() && pick(at->second, keep, random, chosen);
}
