/*
 * Keeps a picture table per numbered slot. A slot's file is checked for existence once, and its
 * table is loaded through the subclass's loadSlot, either on direct access or when processRequests
 * carries out queued load and unload flags. After a fresh load a slot may ask for its short shapes
 * to be turned into run form.
 */
#include "engine/shapes/NYM_ShapeTabManager.h"

#include "engine/base/NYM_File.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/shapes/NYM_Shape.h"
#include "engine/shapes/ShapeDisplay.h"

#include <filesystem>

namespace {

// Shapes this tall or taller stay in bitmap form.
constexpr int kConvertBelowHeight = 255;

} // namespace

NYM_ShapeTabManager::NYM_ShapeTabManager(int slotCount, OpenFileCache* cache)
    : slotList(slotCount > 0 ? static_cast<std::size_t>(slotCount) : 0), cache(cache) {}

NYM_ShapeTabManager::~NYM_ShapeTabManager() = default;

void NYM_ShapeTabManager::setTableName(int index, const char* name) {
    if (inRange(index)) {
        // Clearing existenceTested makes the new name be checked again; a table already loaded
        // stays.
        slotList[index].name = name != nullptr ? name : "";
        slotList[index].existenceTested = false;
    }
}

const std::string& NYM_ShapeTabManager::getTableName(int index) const {
    // A static empty string keeps the returned reference valid for indices out of range.
    static const std::string none;
    return inRange(index) ? slotList[index].name : none;
}

bool NYM_ShapeTabManager::tableExists(int index) {
    if (!inRange(index)) {
        return false;
    }
    Slot& slot = slotList[index];
    if (!slot.existenceTested) {
        // The error_code form makes a filesystem error count as a missing file instead of
        // throwing; a file created later is not seen until the name is set again.
        std::error_code error;
        slot.exists = !slot.name.empty() &&
                      std::filesystem::is_regular_file(NYM_File::filePath(slot.name), error);
        slot.existenceTested = true;
    }
    return slot.exists;
}

NYM_PicTable* NYM_ShapeTabManager::getTable(int index) {
    if (!tableExists(index)) {
        return nullptr;
    }
    // loadSlot runs on every call; per its contract it returns -1 for a table already loaded.
    loadSlot(index);
    return slotList[index].table.get();
}

NYM_Shape* NYM_ShapeTabManager::getShape(int index, int shapeIndex) {
    ShapeDisplay::selectMainSystem();
    NYM_PicTable* table = getTable(index);
    return table != nullptr ? table->getShape(shapeIndex) : nullptr;
}

bool NYM_ShapeTabManager::isLoaded(int index) const {
    return inRange(index) && slotList[index].table != nullptr;
}

void NYM_ShapeTabManager::setResident(int index, bool resident) {
    if (inRange(index)) {
        slotList[index].resident = resident;
    }
}

void NYM_ShapeTabManager::setConvertAfterLoad(int index, bool convert) {
    if (inRange(index)) {
        slotList[index].convertAfterLoad = convert;
    }
}

void NYM_ShapeTabManager::requestLoad(int index) {
    if (inRange(index)) {
        slotList[index].loadRequested = true;
        slotList[index].unloadRequested = false;
    }
}

void NYM_ShapeTabManager::requestUnload(int index) {
    if (inRange(index)) {
        slotList[index].unloadRequested = true;
        slotList[index].loadRequested = false;
    }
}

void NYM_ShapeTabManager::requestUnloadAll() {
    for (int i = 0; i < getSlotCount(); ++i) {
        if (!slotList[i].resident) {
            requestUnload(i);
        }
    }
}

void NYM_ShapeTabManager::processRequests() {
    for (int i = 0; i < getSlotCount(); ++i) {
        Slot& slot = slotList[i];
        if (slot.unloadRequested) {
            slot.table.reset();
            slot.unloadRequested = false;
        } else if (slot.loadRequested && slot.table == nullptr) {
            slot.loadRequested = false;
            if (!slot.name.empty() && loadSlot(i) == 1 && slot.convertAfterLoad) {
                convertTable(i);
            }
        }
    }
}

void NYM_ShapeTabManager::convertTable(int index) {
    NYM_PicTable* table = getTable(index);
    if (table == nullptr) {
        return;
    }
    for (int i = 0; i < table->getCount(); ++i) {
        NYM_Shape* shape = table->getShape(i);
        // Every record of the table is read here; a shape 254 rows high is converted, one of 255
        // rows stays.
        if (shape != nullptr && shape->height() < kConvertBelowHeight) {
            shape->convertToRuns();
        }
    }
}
