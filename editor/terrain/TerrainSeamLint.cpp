/*
 * Turns the seams that TerrainSeams::find reports on the editor's ground into lint findings. Each
 * finding sits at the anchor cell of the tile the seam was found from, and its text names both
 * tiles' anchor cells plus describe's sentence. rulesOfTree reads the file named
 * TerrainRules::fileName and drops the error text.
 */
#include "editor/terrain/TerrainSeamLint.h"

#include "editor/MapLint.h"
#include "editor/catalogue/TerrainRules.h"
#include "editor/terrain/MapTerrainGrid.h"
#include "editor/terrain/TerrainRulesFile.h"
#include "editor/terrain/TerrainSeams.h"

namespace {

std::string tileText(int tileCol, int tileRow) {
    const auto [col, row] = MapLint::anchorCell(tileCol, tileRow);
    return "cell (" + std::to_string(col) + ", " + std::to_string(row) + ")";
}

} // namespace

std::vector<LintFinding> TerrainSeamLint::check(MapEditor& editor, const TerrainRules& rules,
                                                const char* ruleId,
                                                LintFinding::Severity severity) {
    std::vector<LintFinding> findings;
    const MapTerrainGrid grid(editor);
    for (const TerrainSeams::Seam& seam : TerrainSeams::find(rules, grid)) {
        // The finding's place is the first tile of the pair, the one that comes earlier in the
        // row-major scan.
        const auto [col, row] = MapLint::anchorCell(seam.col, seam.row);
        findings.push_back({ruleId, severity, col, row,
                            "the tiles at " + tileText(seam.col, seam.row) + " and " +
                                tileText(seam.otherCol, seam.otherRow) +
                                " do not meet: " + TerrainSeams::describe(rules, seam)});
    }
    return findings;
}

TerrainRules TerrainSeamLint::rulesOfTree() {
    TerrainRules rules;
    std::string error;
    // The success flag and the error are discarded, and the caller gets the rules as read left
    // them.
    TerrainRulesFile::read(TerrainRules::fileName, rules, error);
    return rules;
}
