#pragma once

#include "editor/MapSlot.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

// Remembers, while an action runs, what each slot and walk code held before the action first
// wrote it; so the action can be taken back by storing only what it touched.
class MapChangeLog {
public:
    void noteSlot(const MapSlot& before);
    void noteWalkCode(const WalkSlot& before);

    const std::vector<MapSlot>& slots() const { return slotsBefore; }
    const std::vector<WalkSlot>& walkCodes() const { return walkCodesBefore; }

private:
    static std::uint64_t key(int layer, int col, int row);

    std::vector<MapSlot> slotsBefore;
    std::vector<WalkSlot> walkCodesBefore;
    std::unordered_set<std::uint64_t> seenSlots;
    std::unordered_set<std::uint64_t> seenWalkCodes;
};
