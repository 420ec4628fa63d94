#pragma once

#include "editor/LintFinding.h"
#include "editor/catalogue/TerrainRules.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

class MapEditor;

// The checks a designer runs on a map before the game gets it: links that lead nowhere,
// objects on blocked cells or off the map, walkable ground no link reaches, unique
// treasures used twice, nameless NPCs, monsters the monster table does not know and tiles
// left without ground. They
// read the map screen's map, walk codes and object lists as they are in memory.
class MapLint {
public:
    // Stable rule ids: scripts and reports key on them.
    static constexpr const char* linkDestinationMissing = "link-destination-missing";
    static constexpr const char* objectOnBlockedCell = "object-on-blocked-cell";
    static constexpr const char* objectOutsideMap = "object-outside-map";
    static constexpr const char* unreachableRegion = "unreachable-region";
    static constexpr const char* duplicateUniqueTreasure = "duplicate-unique-treasure";
    static constexpr const char* npcWithoutName = "npc-without-name";
    static constexpr const char* unknownMonster = "unknown-monster";
    static constexpr const char* groundHole = "ground-hole";
    static constexpr const char* terrainSeam = "terrain-seam";

    struct Rule {
        const char* id;
        LintFinding::Severity severity;
        const char* summary;
    };
    static const std::vector<Rule>& rules();

    // What the checks know of the data tree.
    struct Context {
        // File names of Maps/, lower case.
        std::set<std::string> mapFiles;
        // Ids of the monster table; the monster rule is left out when the table is empty.
        std::set<std::string> monsterIds;
        // The terrain rules; the seam rule is left out when there are none.
        TerrainRules terrainRules;
    };
    // The context of the data tree in the working directory (loads the monster table).
    static Context contextFromTree();

    // Every finding, ordered by rule (in rules() order), then by row and column.
    static std::vector<LintFinding> check(MapEditor& editor, const Context& context);

    // The anchor cell of a tile: the cell the tile is centred on.
    static std::pair<int, int> anchorCell(int tileCol, int tileRow);
    // Every cell from which some link of the map can be walked to.
    static std::vector<std::pair<int, int>> linkCells(MapEditor& editor);
};
