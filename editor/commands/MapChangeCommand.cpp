/*
 * Turns a change log into a compact undo step: the log holds each slot and walk code as it was
 * before, the live map supplies the value now, and only pairs that differ are kept. Undo and redo
 * write one side of each pair back through the editor, slots first, then walk codes.
 */
#include "editor/commands/MapChangeCommand.h"

#include "editor/MapChangeLog.h"
#include "editor/MapEditor.h"

std::unique_ptr<MapChangeCommand>
MapChangeCommand::fromLog(const MapChangeLog& log, const MapEditor& editor, std::string name) {
    std::unique_ptr<MapChangeCommand> command(new MapChangeCommand(std::move(name)));
    // The map must already hold the action's result, since the after values are read from it here.
    for (const MapSlot& before : log.slots()) {
        const MapSlot after = editor.readSlot(before.layer, before.col, before.row);
        if (!after.holdsSameAs(before))
            command->slots.push_back(SlotChange{before, after});
    }
    for (const WalkSlot& before : log.walkCodes()) {
        const std::uint8_t after = editor.readWalkCode(before.col, before.row);
        if (after != before.code)
            command->walkCodes.push_back(WalkChange{before, after});
    }
    // An action that left everything as it was yields no command at all.
    if (command->slots.empty() && command->walkCodes.empty())
        return nullptr;
    // Trimmed so the capacity that storedBytes counts matches what is kept.
    command->slots.shrink_to_fit();
    command->walkCodes.shrink_to_fit();
    return command;
}

void MapChangeCommand::apply(MapEditor& editor, bool forward) const {
    for (const SlotChange& change : slots)
        editor.restoreSlot(forward ? change.after : change.before);
    for (const WalkChange& change : walkCodes) {
        WalkSlot slot = change.before;
        if (forward)
            slot.code = change.after;
        editor.restoreWalkCode(slot);
    }
}

bool MapChangeCommand::changesSavedContent() const {
    for (const SlotChange& change : slots)
        if (change.after.changesSavedContent(change.before))
            return true;
    for (const WalkChange& change : walkCodes)
        if (WalkSlot::changesSavedContent(change.before.code, change.after))
            return true;
    return false;
}

std::size_t MapChangeCommand::storedBytes() const {
    return sizeof(*this) + slots.capacity() * sizeof(SlotChange) +
           walkCodes.capacity() * sizeof(WalkChange) + stepName.capacity();
}
