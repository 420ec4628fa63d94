#pragma once

#include <cstddef>
#include <memory>
#include <string>

class MapSnapshot;
class ObjectSnapshot;

// One user action as undo and redo take it back: either the tile records it pushed on the
// record list (replayed one by one, newest first), or a snapshot of the map it replaced,
// exchanged with the map as it is when the step is undone or redone, or a snapshot of the
// map objects an object edit replaced, exchanged the same way.
struct EditStep {
    std::string name;
    std::size_t records = 0;
    std::shared_ptr<MapSnapshot> snapshot;
    std::shared_ptr<ObjectSnapshot> objects;
};
