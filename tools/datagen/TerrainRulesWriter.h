#pragma once

#include "editor/catalogue/TerrainRules.h"

#include <string>
#include <vector>

// The terrain rules of the demo tree's ground and transition sets, as the painters drew
// them: plain grounds, the shores' water corners and the bands' exits.
class TerrainRulesWriter {
public:
    // Plain tiles are chosen this many times as often as those with tufts or flowers.
    static constexpr int plainWeight = 6;

    // The rules of those of `tileSets` that are ground (every set when empty).
    static TerrainRules demoRules(const std::vector<int>& tileSets);
    // Writes them to OUTDIR/support/terrains.txt; false with `error` when it cannot.
    static bool write(const std::string& outDir, const std::vector<int>& tileSets,
                      std::string& error);
};
