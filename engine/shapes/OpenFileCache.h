#pragma once

#include <cstdio>
#include <string>

// Keeps up to ten table files open for reading, most recently used first, so that shapes
// read on demand do not reopen their file each time. When all slots are taken, the least
// recently used file is closed to make room. The cache owns the files it hands out.
class OpenFileCache {
public:
    static constexpr int kSlotCount = 10;

    OpenFileCache() = default;
    ~OpenFileCache();
    OpenFileCache(const OpenFileCache&) = delete;
    OpenFileCache& operator=(const OpenFileCache&) = delete;

    // The open file of that name (names compare exactly), opening it with mode "rb" when
    // no slot holds it; null when it cannot be opened (a failed open takes no slot).
    std::FILE* open(const std::string& name);
    // Closes and forgets every slot holding `file`.
    void close(std::FILE* file);
    // Closes and forgets the file of that name, if open (after it was replaced on disk).
    void forget(const std::string& name);
    // Closes every file.
    void closeAll();

    // Name held by slot `i` (0 = most recently used), empty for a free slot.
    const std::string& slotName(int i) const;
    int openCount() const;

    // The cache of the shape-table manager and the one of all other picture tables.
    static OpenFileCache& managerCache();
    static OpenFileCache& tableCache();

private:
    struct Slot {
        std::FILE* file = nullptr;
        std::string name;
    };
    void moveToFront(int i);

    Slot cacheSlots[kSlotCount];
};
