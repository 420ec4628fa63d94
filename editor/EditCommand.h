#pragma once

#include <cstddef>
#include <string>

class MapEditor;

// One user action as the history keeps it. A command is pushed after its edit was made, so
// its first undo finds the map as the edit left it; undo and redo alternate from there.
class EditCommand {
public:
    virtual ~EditCommand() = default;

    // As the Edit menu names it after "Undo" or "Redo" ("Paint", "Flood Fill").
    virtual std::string name() const = 0;
    virtual void undo(MapEditor& editor) = 0;
    virtual void redo(MapEditor& editor) = 0;
    // Single-placement tile records it holds for its next undo (redo); the status bar
    // counts them.
    virtual std::size_t undoRecordCount() const { return 0; }
    virtual std::size_t redoRecordCount() const { return 0; }
};
