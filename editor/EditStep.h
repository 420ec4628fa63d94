#pragma once

#include <cstddef>
#include <memory>
#include <string>

class MapSnapshot;

// One user action as undo and redo take it back: either the tile records it pushed on the
// record list (replayed one by one, newest first), or a snapshot of the map it replaced,
// exchanged with the map as it is when the step is undone or redone.
struct EditStep {
    std::string name;
    std::size_t records = 0;
    std::shared_ptr<MapSnapshot> snapshot;
};
