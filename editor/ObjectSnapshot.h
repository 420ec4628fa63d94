#pragma once

#include "editor/MapLink.h"
#include "editor/MonsterSource.h"
#include "editor/NpcSource.h"

#include <string>
#include <vector>

class MapEditor;

// The links, monster sources, NPC sources and treasure markers of a map, in list order: what
// an object edit (a dialog's OK, a delete) must put back exactly when it is undone.
class ObjectSnapshot {
public:
    explicit ObjectSnapshot(const MapEditor& editor);

    // Puts these objects on the editor's map (labels and NPC figures included) and keeps the
    // map's present objects in their place, so that the next exchange goes back.
    void exchangeWith(MapEditor& editor);

    // What turned `before` into `after`, as the Edit menu names it ("Delete Link"); empty
    // when nothing changed.
    static std::string describeChange(const ObjectSnapshot& before, const ObjectSnapshot& after);

private:

    std::vector<MapLink> links;
    std::vector<MonsterSource> monsters;
    std::vector<NpcSource> npcs;
    std::vector<int> treasureMarkers;
};
