/*
 * Runs the link checks across maps. WorldChecker indexes the maps by key; for each map, checkLinks
 * tests every link's destination and whether a link leads back, and checkLinkedInto tests whether
 * any other map leads in, both appending to found. check covers every map and checkMap a single
 * one; both sort by map, rule position in rules(), row, then column. checkOpenMap puts the
 * editor's current state in place of that map's file before checking, and checkAllOfOpenMap puts
 * MapLint's single-map findings ahead of these.
 */
#include "editor/WorldLint.h"

#include "editor/MapEditor.h"
#include "engine/base/DataPath.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

namespace {

using Severity = LintFinding::Severity;

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string tileText(int col, int row) {
    // The message names the tile's anchor cell from MapLint, the same position that add stores in
    // the finding.
    const auto [c, r] = MapLint::anchorCell(col, row);
    return "cell (" + std::to_string(c) + ", " + std::to_string(r) + ")";
}

// Linear search of rules(); a rule id not in that table is treated as an error.
Severity severityOf(const char* rule) {
    for (const MapLint::Rule& r : WorldLint::rules())
        if (std::string(r.id) == rule)
            return r.severity;
    return Severity::error;
}

class WorldChecker {
public:
    // byKey holds pointers into `maps` and `starting` is a reference, so both containers must stay
    // alive and unchanged while the checker is used.
    WorldChecker(const std::vector<WorldMapInfo>& maps, const std::set<std::string>& starting)
        : starting(starting) {
        for (const WorldMapInfo& map : maps)
            byKey.emplace(map.file, &map);
    }

    void checkLinks(const WorldMapInfo& source) {
        for (const WorldMapInfo::Link& link : source.links) {
            const WorldMapInfo* destination = find(link.toMap);
            // A missing map is the single-map check's finding.
            if (destination == nullptr)
                continue;
            const std::string what = "link " + quoted(link.name) + " at " +
                                     tileText(link.col, link.row) + " leads to " +
                                     quoted(link.toLink) + " in " + destination->file;
            const WorldMapInfo::Link* target = destination->findLink(link.toLink);
            // The destination checks are exclusive (missing link, then off the map, then blocked),
            // but the way-back check below is separate, so one link can give two findings.
            if (target == nullptr) {
                add(source, WorldLint::destinationLinkMissing, link,
                    what + ", which has no such link");
            } else if (!destination->insideTiles(target->col, target->row)) {
                add(source, WorldLint::destinationBlocked, link,
                    what + ", which lies outside that map");
            } else if (target->blocked) {
                add(source, WorldLint::destinationBlocked, link,
                    what + ", which stands on a blocked cell");
            }
            // leadsTo compares resolved file keys, so any link from the destination into the
            // source map counts as a way back, whichever link it names.
            if (!leadsTo(*destination, source.file))
                add(source, WorldLint::noWayBack, link,
                    "link " + quoted(link.name) + " at " + tileText(link.col, link.row) +
                        " leads to " + destination->file + ", which has no link back to " +
                        source.file);
        }
    }

    void checkLinkedInto(const WorldMapInfo& map, const std::vector<WorldMapInfo>& maps) {
        // Starting maps are exempt, and the other.file test ignores links to itself, so a map that
        // only links to itself is still reported.
        if (starting.count(map.file) != 0)
            return;
        for (const WorldMapInfo& other : maps)
            if (other.file != map.file && leadsTo(other, map.file))
                return;
        // This finding concerns the whole map, so it is placed at cell (0, 0).
        found.push_back({map.file,
                         {WorldLint::mapNotLinked, severityOf(WorldLint::mapNotLinked), 0, 0,
                          "no link of another map leads into " + map.file + " (list it in " +
                              WorldLint::startingMapsFile + " if the game starts there)"}});
    }

    std::vector<WorldLint::Finding> found;

private:
    const WorldMapInfo* find(const std::string& mapName) const {
        // Links may name a map with folders, any case or no extension: the key is tried as it
        // stands, then with ".map", so "Maps/Village" finds "village.map". An empty key finds
        // nothing.
        const std::string key = WorldMapInfo::keyOf(mapName);
        if (key.empty())
            return nullptr;
        auto at = byKey.find(key);
        if (at == byKey.end())
            at = byKey.find(key + ".map");
        return at == byKey.end() ? nullptr : at->second;
    }

    bool leadsTo(const WorldMapInfo& from, const std::string& key) const {
        for (const WorldMapInfo::Link& link : from.links) {
            const WorldMapInfo* to = find(link.toMap);
            if (to != nullptr && to->file == key)
                return true;
        }
        return false;
    }

    void add(const WorldMapInfo& map, const char* rule, const WorldMapInfo::Link& link,
             std::string message) {
        // The finding sits at the link's anchor cell, not at its tile position.
        const auto [col, row] = MapLint::anchorCell(link.col, link.row);
        found.push_back({map.file, {rule, severityOf(rule), col, row, std::move(message)}});
    }

    const std::set<std::string>& starting;
    std::map<std::string, const WorldMapInfo*> byKey;
};

void sortFindings(std::vector<WorldLint::Finding>& findings) {
    const auto& all = WorldLint::rules();
    // A rule's rank is its position in rules(); a rule not in the table ranks at all.size(), after
    // every listed rule. stable_sort keeps insertion order among equal ranks.
    auto rank = [&](const WorldLint::Finding& f) {
        const auto at = std::find_if(
            all.begin(), all.end(), [&](const MapLint::Rule& r) { return f.finding.rule == r.id; });
        return std::make_tuple(f.map, at - all.begin(), f.finding.row, f.finding.col);
    };
    std::stable_sort(findings.begin(), findings.end(),
                     [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
}

} // namespace

const std::vector<MapLint::Rule>& WorldLint::rules() {
    // The order of this table is the order findings are sorted in, and severityOf reads each
    // rule's severity from here.
    static const std::vector<MapLint::Rule> all = {
        {destinationLinkMissing, Severity::error,
         "a link names a destination link its destination map lacks"},
        {destinationBlocked, Severity::error,
         "a link's destination link stands on a blocked cell or off its map"},
        {mapNotLinked, Severity::warning, "no link leads into a map that is not a starting map"},
        {noWayBack, Severity::warning, "a link's destination map has no link back"},
    };
    return all;
}

std::vector<WorldLint::Finding> WorldLint::check(const std::vector<WorldMapInfo>& maps,
                                                 const std::set<std::string>& startingMaps) {
    // One checker serves all maps so every finding collects in its single list before sorting.
    WorldChecker checker(maps, startingMaps);
    for (const WorldMapInfo& map : maps) {
        checker.checkLinks(map);
        checker.checkLinkedInto(map, maps);
    }
    sortFindings(checker.found);
    return std::move(checker.found);
}

std::vector<LintFinding> WorldLint::checkMap(const std::string& mapFile,
                                             const std::vector<WorldMapInfo>& maps,
                                             const std::set<std::string>& startingMaps) {
    const std::string key = WorldMapInfo::keyOf(mapFile);
    // The map is found by its key; a map not in the list gives no findings at all.
    const auto self = std::find_if(maps.begin(), maps.end(),
                                   [&](const WorldMapInfo& map) { return map.file == key; });
    if (self == maps.end())
        return {};
    WorldChecker checker(maps, startingMaps);
    checker.checkLinks(*self);
    checker.checkLinkedInto(*self, maps);
    sortFindings(checker.found);
    std::vector<LintFinding> findings;
    for (Finding& f : checker.found)
        findings.push_back(std::move(f.finding));
    return findings;
}

std::vector<LintFinding> WorldLint::checkOpenMap(MapEditor& editor, const std::string& mapFile) {
    const std::string key = WorldMapInfo::keyOf(mapFile);
    if (key.empty())
        return {};
    // The open map's file version, if any, is replaced by the editor's state, or that state is
    // appended when the map is not in the tree, so the checks see unsaved edits.
    std::vector<WorldMapInfo> maps = WorldMapInfo::readTree();
    const WorldMapInfo open = WorldMapInfo::fromEditor(editor, key);
    const auto self = std::find_if(maps.begin(), maps.end(),
                                   [&](const WorldMapInfo& map) { return map.file == key; });
    if (self == maps.end())
        maps.push_back(open);
    else
        *self = open;
    return checkMap(key, maps, startingMaps());
}

std::set<std::string> WorldLint::parseStartingMaps(const std::string& text) {
    std::set<std::string> keys;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Text from the first '#' is dropped, then spaces, tabs and carriage returns are trimmed
        // at both ends; lines left blank are skipped.
        line = line.substr(0, line.find('#'));
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos)
            continue;
        const auto last = line.find_last_not_of(" \t\r");
        // For example "  Maps/Village  # start" becomes "village", then "village.map" below.
        std::string key = WorldMapInfo::keyOf(line.substr(first, last - first + 1));
        // Links may name a map without its extension; the list may too.
        if (key.find('.') == std::string::npos)
            key += ".map";
        keys.insert(key);
    }
    return keys;
}

std::set<std::string> WorldLint::startingMaps() {
    std::ifstream in(DataPath::resolve(startingMapsFile));
    // With no readable list there are no starting maps, so every map that nothing links into gets
    // a warning.
    if (!in)
        return {};
    std::stringstream text;
    text << in.rdbuf();
    return parseStartingMaps(text.str());
}

std::vector<LintFinding> WorldLint::checkAllOfOpenMap(MapEditor& editor,
                                                      const std::string& mapFile) {
    // Impassables are refreshed before MapLint runs so blocked cells reflect the current edits;
    // the world findings are appended after the map's own.
    editor.refreshImpassables();
    std::vector<LintFinding> findings = MapLint::check(editor, MapLint::contextFromTree());
    const std::vector<LintFinding> world = checkOpenMap(editor, mapFile);
    findings.insert(findings.end(), world.begin(), world.end());
    return findings;
}
