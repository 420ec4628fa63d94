#pragma once

#include "editor/LintFinding.h"
#include "editor/MapLint.h"
#include "editor/WorldMapInfo.h"

#include <set>
#include <string>
#include <vector>

class MapEditor;

// The checks of the maps as one world, joined by their links: a link whose destination link
// is not in the destination map, or lies on a blocked cell or off that map; a map that no
// link leads into (starting maps aside); a link whose destination map has no link back.
// A destination map missing from Maps/ is the map check link-destination-missing.
class WorldLint {
public:
    static constexpr const char* destinationLinkMissing = "link-destination-link-missing";
    static constexpr const char* destinationBlocked = "link-destination-blocked";
    static constexpr const char* mapNotLinked = "map-not-linked";
    static constexpr const char* noWayBack = "link-without-way-back";
    // One map file name a line; '#' starts a comment. Maps listed there are where the game
    // starts, so no link need lead into them.
    static constexpr const char* startingMapsFile = "support/start-maps.txt";

    static const std::vector<MapLint::Rule>& rules();

    struct Finding {
        // The map the finding is on (its key, lower case).
        std::string map;
        LintFinding finding;
    };

    // Every finding on every map, ordered by map, then as MapLint orders them.
    static std::vector<Finding> check(const std::vector<WorldMapInfo>& maps,
                                      const std::set<std::string>& startingMaps);
    // The findings on one map only (Check Map): its links, and whether anything leads in.
    static std::vector<LintFinding> checkMap(const std::string& mapFile,
                                             const std::vector<WorldMapInfo>& maps,
                                             const std::set<std::string>& startingMaps);

    // The findings on the map open in the editor, saved as `mapFile` in Maps/: the other
    // maps are read from their files, this one as it is now.
    static std::vector<LintFinding> checkOpenMap(MapEditor& editor, const std::string& mapFile);
    // Every check of the open map: its own (impassability brought up to date first), then
    // its links among the other maps once it has a file name (empty: none yet).
    static std::vector<LintFinding> checkAllOfOpenMap(MapEditor& editor,
                                                      const std::string& mapFile);

    // The starting maps of the data tree in the working directory (keys).
    static std::set<std::string> startingMaps();
    static std::set<std::string> parseStartingMaps(const std::string& text);
};
