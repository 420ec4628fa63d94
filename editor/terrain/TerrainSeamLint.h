#pragma once

#include "editor/LintFinding.h"

#include <string>
#include <vector>

class MapEditor;
class TerrainRules;

// The map check for seams: every pair of neighbouring ground tiles that do not meet under
// the terrain rules, painted by hand or not.
class TerrainSeamLint {
public:
    static std::vector<LintFinding> check(MapEditor& editor, const TerrainRules& rules,
                                          const char* ruleId, LintFinding::Severity severity);
    // The rules of the data tree in the working directory; empty when it has none or they
    // are damaged.
    static TerrainRules rulesOfTree();
};
