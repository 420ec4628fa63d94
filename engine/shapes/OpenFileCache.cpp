/*
 * Keeps a small most-recently-used list of streams opened for reading, so repeated reads of the
 * same table file reuse one stream. Each slot pairs a stream with its name. After open, slot 0
 * holds the stream it returned, and when no slot is free the last slot is the one closed to make
 * room. close, forget and closeAll free slots wherever they sit, and a later open fills the gap
 * and moves it to the front. managerCache and tableCache each return a separate instance that
 * lives until exit and then closes what is still open.
 */
#include "engine/shapes/OpenFileCache.h"

#include "engine/base/NYM_File.h"

#include <utility>

OpenFileCache::~OpenFileCache() {
    closeAll();
}

// Moves slots 0 to i-1 back one place and puts slot i first. For i = 3, slots 0, 1 and 2 become 1,
// 2 and 3, and the old slot 3 becomes 0. The rest keep their order, which is what makes the last
// slot the least recently used.
void OpenFileCache::moveToFront(int i) {
    Slot moved = std::move(cacheSlots[i]);
    for (int k = i; k > 0; --k) {
        cacheSlots[k] = std::move(cacheSlots[k - 1]);
    }
    cacheSlots[0] = std::move(moved);
}

std::FILE* OpenFileCache::open(const std::string& name) {
    // A hit needs an open stream and an exact name match. Free slots are skipped.
    for (int i = 0; i < kSlotCount; ++i) {
        if (cacheSlots[i].file != nullptr && cacheSlots[i].name == name) {
            moveToFront(i);
            return cacheSlots[0].file;
        }
    }
    std::FILE* file = NYM_File::fileOpen(name, "rb");
    if (file == nullptr) {
        return nullptr;
    }
    // Takes the first free slot from the front, since gaps left by close can be anywhere.
    int freeSlot = -1;
    for (int i = 0; i < kSlotCount && freeSlot < 0; ++i) {
        if (cacheSlots[i].file == nullptr) {
            freeSlot = i;
        }
    }
    if (freeSlot < 0) {
        // Every slot is taken: the least recently used file makes room.
        freeSlot = kSlotCount - 1;
        // The evicted stream is closed here, so a pointer that an earlier open returned for that
        // name no longer refers to an open file.
        std::fclose(cacheSlots[freeSlot].file);
    }
    cacheSlots[freeSlot].file = file;
    cacheSlots[freeSlot].name = name;
    // The new stream goes first and pushes the others back one place.
    moveToFront(freeSlot);
    return file;
}

void OpenFileCache::close(std::FILE* file) {
    if (file == nullptr) {
        return;
    }
    bool closed = false;
    // Scans every slot instead of stopping at the first, and closes the stream only once even when
    // several slots hold it.
    for (Slot& slot : cacheSlots) {
        if (slot.file == file) {
            if (!closed) {
                std::fclose(slot.file);
                closed = true;
            }
            slot.file = nullptr;
            slot.name.clear();
        }
    }
}

void OpenFileCache::forget(const std::string& name) {
    for (Slot& slot : cacheSlots) {
        if (slot.file != nullptr && slot.name == name) {
            // Closing by stream clears this slot and any other slot holding the same stream.
            close(slot.file);
            return;
        }
    }
}

void OpenFileCache::closeAll() {
    for (Slot& slot : cacheSlots) {
        if (slot.file != nullptr) {
            std::fclose(slot.file);
        }
        slot.file = nullptr;
        slot.name.clear();
    }
}

const std::string& OpenFileCache::slotName(int i) const {
    // Out-of-range indices get a shared empty string, so the caller always receives a valid
    // reference.
    static const std::string none;
    return i >= 0 && i < kSlotCount ? cacheSlots[i].name : none;
}

int OpenFileCache::openCount() const {
    int count = 0;
    for (const Slot& slot : cacheSlots) {
        count += slot.file != nullptr ? 1 : 0;
    }
    return count;
}

OpenFileCache& OpenFileCache::managerCache() {
    // Function-local statics are made on first call and destroyed at exit, when the destructor
    // closes whatever is still open.
    static OpenFileCache cache;
    return cache;
}

OpenFileCache& OpenFileCache::tableCache() {
    static OpenFileCache cache;
    return cache;
}
