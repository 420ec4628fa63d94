/*
 * Collects map problems into LintFinding records for the map screen. `MapLint::check` builds a
 * Checker over the editor's map, lists and the data-tree Context, and runs each rule in a fixed
 * order. Findings about objects are placed at their tile's anchor cell, not the tile itself. The
 * findings are then stably sorted by rule, row and column. `contextFromTree` gathers the map file
 * names, monster ids and terrain rules that the checks compare against.
 */
#include "editor/MapLint.h"

#include "editor/MapEditor.h"
#include "editor/MapFolder.h"
#include "editor/MapLink.h"
#include "editor/MapReachability.h"
#include "editor/MonsterSource.h"
#include "editor/MonsterTable.h"
#include "editor/NpcSource.h"
#include "editor/terrain/TerrainSeamLint.h"
#include "engine/world/NYM_IsoMap.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <tuple>

namespace {

using Severity = LintFinding::Severity;

// Lower-cases byte by byte; the cast to unsigned char keeps bytes above 127 valid input to
// std::tolower.
std::string lowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string cellText(int col, int row) {
    return "cell (" + std::to_string(col) + ", " + std::to_string(row) + ")";
}

// Objects stand on tiles; findings speak of the tile's anchor cell, in the cell coordinates
// the status bar and the findings' Cell column show.
std::string tileText(int tileCol, int tileRow) {
    const auto [col, row] = MapLint::anchorCell(tileCol, tileRow);
    return cellText(col, row);
}

// Markers equal to the editor's random or quest treasure constants get their own names; any other
// marker is reported by its number.
std::string treasureName(int marker) {
    if (marker == MapEditor::randomTreasure)
        return "random treasure";
    if (marker == MapEditor::questTreasure)
        return "quest treasure";
    return "unique treasure " + std::to_string(marker);
}

std::string quoted(const char* text) {
    return std::string("\"") + text + "\"";
}

// Data copied from Windows names maps with backslashes and in any case.
std::string fileNameOf(const std::string& given) {
    // Keeps what follows the last slash of either kind, so "Maps\Cave.MAP" becomes "cave.map". A
    // text without slashes is kept whole but still lower-cased.
    const std::size_t slash = given.find_last_of("/\\");
    return lowerCase(slash == std::string::npos ? given : given.substr(slash + 1));
}

// A placed object as the checks see it: where it stands and how to name it.
struct Placed {
    int col = 0;
    int row = 0;
    std::string description;
};

// Runs the rules over one editor's map and gathers findings in run order; `run` moves the vector
// out, so each Checker is used once.
class Checker {
public:
    Checker(MapEditor& editor, const MapLint::Context& context)
        : editor(editor), context(context), map(*editor.getMap()) {}

    std::vector<LintFinding> run() {
        checkLinkDestinations();
        checkPlacements();
        checkReachability();
        checkUniqueTreasures();
        checkNpcNames();
        checkMonsterIds();
        checkGroundHoles();
        // The seam check keeps its own findings, tagged with the terrain-seam rule id and warning
        // severity, and they are appended after all the others.
        const auto seams = TerrainSeamLint::check(editor, context.terrainRules,
                                                  MapLint::terrainSeam, Severity::warning);
        findings.insert(findings.end(), seams.begin(), seams.end());
        return std::move(findings);
    }

private:
    // Takes the severity from the rules() entry whose id equals `rule`, compared as text; every
    // rule passed in here is listed there.
    void add(const char* rule, int col, int row, std::string message) {
        const auto& rules = MapLint::rules();
        const auto found = std::find_if(rules.begin(), rules.end(), [&](const MapLint::Rule& r) {
            return std::string(r.id) == rule;
        });
        findings.push_back({rule, found->severity, col, row, std::move(message)});
    }

    // For rules about objects: the tile is turned into its anchor cell, so the finding shares the
    // cell coordinates of cell-based findings.
    void addAtTile(const char* rule, int tileCol, int tileRow, std::string message) {
        const auto [col, row] = MapLint::anchorCell(tileCol, tileRow);
        add(rule, col, row, std::move(message));
    }

    // Bounds are in tiles, the unit objects and treasure markers are stored in.
    bool insideTiles(int col, int row) const {
        return col >= 0 && row >= 0 && col < map.getTileCols() && row < map.getTileRows();
    }

    // Each link-list item is a MapLink, so the static_cast is safe; the NPC list instead holds
    // pointers wrapped in PtrListItem.
    void forEachLink(const std::function<void(MapLink&)>& visit) {
        for (ListItem* item = editor.getLinks().getHead(); item != nullptr; item = item->getNext())
            visit(*static_cast<MapLink*>(item));
    }

    void forEachMonster(const std::function<void(MonsterSource&)>& visit) {
        for (ListItem* item = editor.getMonsterSources().getHead(); item != nullptr;
             item = item->getNext())
            visit(*static_cast<MonsterSource*>(item));
    }

    void forEachNpc(const std::function<void(NpcSource&)>& visit) {
        for (PtrListItem* item = editor.getNpcSources().getHeadItem(); item != nullptr;
             item = item->getNext())
            visit(*static_cast<NpcSource*>(item->getPtr()));
    }

    // Every object kind in one list, so placement checks treat links, monster sources, NPCs and
    // treasures alike.
    std::vector<Placed> placedObjects() {
        std::vector<Placed> placed;
        forEachLink([&](MapLink& link) {
            placed.push_back({link.x, link.y, "link " + quoted(link.linkName)});
        });
        forEachMonster([&](MonsterSource& monster) {
            placed.push_back({monster.x, monster.y, "monster source " + quoted(monster.monsterId)});
        });
        forEachNpc([&](NpcSource& npc) {
            placed.push_back({npc.x, npc.y, "NPC " + quoted(npc.name)});
        });
        // Treasures are found by scanning every tile for a nonzero marker, so a treasure always
        // lies inside the grid.
        for (int row = 0; row < map.getTileRows(); ++row)
            for (int col = 0; col < map.getTileCols(); ++col)
                if (const int marker = editor.treasureMarkerAt(map.tileIndex(col, row)))
                    placed.push_back({col, row, treasureName(marker)});
        return placed;
    }

    // A destination passes when its lower-cased file name is in Maps/ either as written or with
    // ".map" added. For example, "Maps\Cave" matches "cave.map". An empty name always fails, and
    // its message says that no map is named.
    void checkLinkDestinations() {
        forEachLink([&](MapLink& link) {
            const std::string destination = link.toMap.c_str();
            const std::string name = fileNameOf(destination);
            if (!name.empty() &&
                (context.mapFiles.count(name) != 0 || context.mapFiles.count(name + ".map") != 0))
                return;
            addAtTile(MapLint::linkDestinationMissing, link.x, link.y,
                      "link " + quoted(link.linkName) + " at " + tileText(link.x, link.y) +
                          (destination.empty() ? " names no destination map"
                                               : " leads to " + quoted(destination.c_str()) +
                                                     ", which is not in Maps/"));
        });
    }

    // Objects off the grid get only the outside finding; the `continue` keeps walkCode from being
    // asked about a cell outside the map.
    void checkPlacements() {
        for (const Placed& object : placedObjects()) {
            const std::string where =
                object.description + " at " + tileText(object.col, object.row);
            if (!insideTiles(object.col, object.row)) {
                addAtTile(MapLint::objectOutsideMap, object.col, object.row,
                          where + " lies outside the map of " + std::to_string(map.getTileCols()) +
                              " x " + std::to_string(map.getTileRows()) + " tiles");
                continue;
            }
            // The blocked test reads the walk code of the tile's anchor cell only.
            const auto [col, row] = MapLint::anchorCell(object.col, object.row);
            if (map.walkCode(col, row) == MapEditor::blockedWalkCode)
                add(MapLint::objectOnBlockedCell, col, row, where + " stands on a blocked cell");
        }
    }

    // The anchor cells of the links are the starting points; each region MapReachability reports
    // becomes one finding at the cell it gives, with its size.
    void checkReachability() {
        const MapReachability reach(map, MapLint::linkCells(editor));
        for (const MapReachability::Region& region : reach.unreachableRegions())
            add(MapLint::unreachableRegion, region.col, region.row,
                std::to_string(region.size) + " walkable cell" + (region.size == 1 ? "" : "s") +
                    " from " + cellText(region.col, region.row) +
                    " cannot be reached from any link");
    }

    // Remembers the tile where each marker number is first seen in row-major order; each later
    // tile with that number is reported against the first one.
    void checkUniqueTreasures() {
        std::map<int, std::pair<int, int>> firstUse;
        for (int row = 0; row < map.getTileRows(); ++row)
            for (int col = 0; col < map.getTileCols(); ++col) {
                const int marker = editor.treasureMarkerAt(map.tileIndex(col, row));
                // Markers of zero or less are skipped.
                if (marker <= 0)
                    continue;
                // `emplace` leaves an existing entry alone and returns false, so `first` then
                // points at the earlier tile.
                const auto [first, fresh] = firstUse.emplace(marker, std::make_pair(col, row));
                if (fresh)
                    continue;
                addAtTile(MapLint::duplicateUniqueTreasure, col, row,
                          "unique treasure " + std::to_string(marker) + " at " +
                              tileText(col, row) + " is already at " +
                              tileText(first->second.first, first->second.second));
            }
    }

    // A name is empty when its first character is the terminating zero.
    void checkNpcNames() {
        forEachNpc([&](NpcSource& npc) {
            if (npc.name.c_str()[0] == '\0')
                addAtTile(MapLint::npcWithoutName, npc.x, npc.y,
                          "the NPC at " + tileText(npc.x, npc.y) + " has no name");
        });
    }

    // With no monster ids loaded, nothing could match, so the rule is skipped instead of flagging
    // every source. Ids are compared in lower case, as contextFromTree stores them.
    void checkMonsterIds() {
        if (context.monsterIds.empty())
            return;
        forEachMonster([&](MonsterSource& monster) {
            if (context.monsterIds.count(lowerCase(monster.monsterId.c_str())) != 0)
                return;
            addAtTile(MapLint::unknownMonster, monster.x, monster.y,
                      "monster source at " + tileText(monster.x, monster.y) + " names monster " +
                          quoted(monster.monsterId) + ", which the monster table lacks");
        });
    }

    // Tiles without ground, a region of touching ones (corners included) per finding.
    void checkGroundHoles() {
        const int cols = map.getTileCols();
        const int rows = map.getTileRows();
        // One flag per tile, indexed col + row * cols; a tile is flagged when it is pushed, so no
        // tile is counted twice.
        std::vector<char> seen(static_cast<std::size_t>(cols) * rows, 0);
        auto isHole = [&](int col, int row) { return map.groundCell(col, row) == nullptr; };
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col) {
                // The row-major scan reaches a region first at its lowest row, and at the leftmost
                // tile of that row. That tile names the region in the message.
                const std::size_t start = static_cast<std::size_t>(col + row * cols);
                if (seen[start] || !isHole(col, row))
                    continue;
                int size = 0;
                std::vector<std::pair<int, int>> pending = {{col, row}};
                seen[start] = 1;
                while (!pending.empty()) {
                    const auto [c, r] = pending.back();
                    pending.pop_back();
                    ++size;
                    // Looks at all eight neighbours, diagonals included. The centre offset is
                    // harmless because that tile is already flagged.
                    for (int dr = -1; dr <= 1; ++dr)
                        for (int dc = -1; dc <= 1; ++dc) {
                            const int nc = c + dc, nr = r + dr;
                            if (nc < 0 || nr < 0 || nc >= cols || nr >= rows)
                                continue;
                            const std::size_t k = static_cast<std::size_t>(nc + nr * cols);
                            if (!seen[k] && isHole(nc, nr)) {
                                seen[k] = 1;
                                pending.push_back({nc, nr});
                            }
                        }
                }
                // One finding per region. For example, three touching holes give "3 tiles without
                // ground from …".
                addAtTile(MapLint::groundHole, col, row,
                          std::to_string(size) + " tile" + (size == 1 ? "" : "s") +
                              " without ground from " + tileText(col, row));
            }
    }

    MapEditor& editor;
    const MapLint::Context& context;
    NYM_IsoMap& map;
    std::vector<LintFinding> findings;
};

} // namespace

// Built once on first call; the order of this list is the order findings are sorted in.
const std::vector<MapLint::Rule>& MapLint::rules() {
    static const std::vector<Rule> all = {
        {linkDestinationMissing, Severity::error, "a link leads to a map that is not in Maps/"},
        {objectOutsideMap, Severity::error,
         "a link, monster source, NPC or treasure lies outside the map"},
        {objectOnBlockedCell, Severity::error,
         "a link, monster source, NPC or treasure stands on a blocked cell"},
        {unreachableRegion, Severity::warning, "walkable cells that no link leads to"},
        {duplicateUniqueTreasure, Severity::error, "a unique treasure number is used twice"},
        {npcWithoutName, Severity::warning, "an NPC has no name"},
        {unknownMonster, Severity::error, "a monster source names a monster the table lacks"},
        {groundHole, Severity::warning, "tiles of the map left without ground"},
        {terrainSeam, Severity::warning,
         "neighbouring tiles that do not meet under the terrain rules"},
    };
    return all;
}

// Each tile spans two cell columns and two cell rows, and odd tile rows are shifted one cell
// right. Tile (3, 5) anchors at cell (7, 10) and tile (3, 4) at (6, 8).
std::pair<int, int> MapLint::anchorCell(int tileCol, int tileRow) {
    return {2 * tileCol + (tileRow % 2 != 0 ? 1 : 0), 2 * tileRow};
}

// Returns the anchor cell of each link's tile, in list order, with duplicates kept.
std::vector<std::pair<int, int>> MapLint::linkCells(MapEditor& editor) {
    std::vector<std::pair<int, int>> cells;
    for (ListItem* item = editor.getLinks().getHead(); item != nullptr; item = item->getNext()) {
        const auto* link = static_cast<MapLink*>(item);
        cells.push_back(anchorCell(link->x, link->y));
    }
    return cells;
}

// Map names are kept as lower-case file names only, which matches what fileNameOf yields from a
// link.
MapLint::Context MapLint::contextFromTree() {
    Context context;
    for (const std::string& path : MapFolder::mapFiles())
        context.mapFiles.insert(lowerCase(std::filesystem::path(path).filename().string()));
    MonsterTable& table = MonsterTable::instance();
    table.loadOnce();
    // Table rows that come back null are skipped.
    for (int k = 0; k < table.rowCount(); ++k)
        if (const CMonDataRec* row = table.row(k))
            context.monsterIds.insert(lowerCase(row->id));
    context.terrainRules = TerrainSeamLint::rulesOfTree();
    return context;
}

std::vector<LintFinding> MapLint::check(MapEditor& editor, const Context& context) {
    // With no map loaded there is nothing to check, and the result is empty.
    if (editor.getMap() == nullptr)
        return {};
    std::vector<LintFinding> findings = Checker(editor, context).run();
    const auto& all = rules();
    // A rule id missing from rules() ranks after all listed rules, because find_if then returns
    // the end.
    auto rank = [&](const LintFinding& f) {
        const auto at =
            std::find_if(all.begin(), all.end(), [&](const Rule& r) { return f.rule == r.id; });
        return std::make_tuple(at - all.begin(), f.row, f.col);
    };
    // The sort is stable, so findings with the same rule, row and column keep the order in which
    // the checker produced them.
    std::stable_sort(findings.begin(), findings.end(),
                     [&](const LintFinding& a, const LintFinding& b) { return rank(a) < rank(b); });
    return findings;
}
