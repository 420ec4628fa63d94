/*
 * Loads the picture table for one manager slot on demand. It reads through the open-file cache
 * given to the constructor or, when none is given, through the manager's program-wide cache.
 */
#include "engine/shapes/MGL_ShapeTabManager.h"

#include "engine/shapes/NYM_PicTable.h"
#include "engine/shapes/OpenFileCache.h"

#include <cassert>
#include <cstdio>

MGL_ShapeTabManager::MGL_ShapeTabManager(int slotCount, OpenFileCache* cache)
    : NYM_ShapeTabManager(slotCount, cache != nullptr ? cache : &OpenFileCache::managerCache()) {}

MGL_ShapeTabManager::~MGL_ShapeTabManager() = default;

// Returns 1 when it makes the slot's table, -1 when the slot already has one, and 0 for a bad or
// unnamed slot or a missing file. The assert stops debug builds on a bad slot; other builds reach
// the 0 return.
int MGL_ShapeTabManager::loadSlot(int index) {
    assert(inRange(index) && !slotList[index].name.empty());
    if (!inRange(index) || slotList[index].name.empty()) {
        return 0;
    }
    Slot& slot = slotList[index];
    if (slot.table != nullptr) {
        return -1;
    }
    if (!tableExists(index)) {
        std::printf("Not Found: %s\n", slot.name.c_str());
        std::fflush(stdout);
        return 0;
    }
    slot.table = std::make_unique<NYM_PicTable>(cache, slot.name.c_str());
    return 1;
}
