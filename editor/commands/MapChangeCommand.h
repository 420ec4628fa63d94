#pragma once

#include "editor/EditCommand.h"
#include "editor/MapSlot.h"

#include <memory>
#include <string>
#include <vector>

class MapChangeLog;

// An action that rewrote many tiles at once (a fill, a box, a flood): it keeps, for each
// tile, cell and walk code it really changed, the value before and after, and puts one or
// the other back. Its size follows what it changed, not the size of the map.
class MapChangeCommand : public EditCommand {
public:
    // What `log` saw change on `editor`'s map since it was started; null when nothing did.
    static std::unique_ptr<MapChangeCommand> fromLog(const MapChangeLog& log,
                                                     const MapEditor& editor, std::string name);

    std::string name() const override { return stepName; }
    void undo(MapEditor& editor) override { apply(editor, false); }
    void redo(MapEditor& editor) override { apply(editor, true); }

    std::size_t changedSlots() const { return slots.size(); }
    // Whether it changes what a save writes, not only markers or walk-code values a save
    // does not tell apart.
    bool changesSavedContent() const;
    // What the command holds, for the memory it costs.
    std::size_t storedBytes() const;

private:
    struct SlotChange {
        MapSlot before;
        MapSlot after;
    };
    struct WalkChange {
        WalkSlot before;
        std::uint8_t after;
    };
    explicit MapChangeCommand(std::string name) : stepName(std::move(name)) {}
    void apply(MapEditor& editor, bool forward) const;

    std::string stepName;
    std::vector<SlotChange> slots;
    std::vector<WalkChange> walkCodes;
};
