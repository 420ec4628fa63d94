/*
 * Keeps each slot's and walk code's value from before an action first wrote it. Each position is
 * packed into a 64-bit key, and a key already seen drops later notes, so the vectors hold only
 * first-write values in the order the writes came.
 */
#include "editor/MapChangeLog.h"

std::uint64_t MapChangeLog::key(int layer, int col, int row) {
    // Layer's low 8 bits go at bit 48, and column and row take 24 bits each: layer 2, column 5,
    // row 7 gives (2 << 48) | (5 << 24) | 7.
    return (static_cast<std::uint64_t>(static_cast<std::uint8_t>(layer)) << 48) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(col) & 0xffffffu) << 24) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row) & 0xffffffu));
}

void MapChangeLog::noteSlot(const MapSlot& before) {
    // insert() reports true only the first time, so later writes to the same slot keep its
    // original value.
    if (seenSlots.insert(key(before.layer, before.col, before.row)).second)
        slotsBefore.push_back(before);
}

void MapChangeLog::noteWalkCode(const WalkSlot& before) {
    // Walk codes have no layer, so they use layer 0 in a set of their own.
    if (seenWalkCodes.insert(key(0, before.col, before.row)).second)
        walkCodesBefore.push_back(before);
}
