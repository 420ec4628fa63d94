#pragma once

#include "editor/EditCommand.h"
#include "editor/TileUndoRecord.h"

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

// The undo and redo sides as whole user actions. A new action empties the redo side: its
// steps were recorded on a map that no longer exists. The history also knows which step
// matches the saved file.
class CommandHistory {
public:
    // Adds an action that has already been made; the redo side is dropped.
    void push(std::unique_ptr<EditCommand> command);
    // Take back (or again) the newest step; false when there is none.
    bool undo(MapEditor& editor);
    bool redo(MapEditor& editor);
    void clear();

    const EditCommand* nextUndo() const {
        return undoSide.empty() ? nullptr : undoSide.back().get();
    }
    const EditCommand* nextRedo() const {
        return redoSide.empty() ? nullptr : redoSide.back().get();
    }
    std::size_t undoCount() const { return undoSide.size(); }
    std::size_t redoCount() const { return redoSide.size(); }
    // Names of the steps, the next one to take first.
    std::vector<std::string> undoNames() const;
    std::vector<std::string> redoNames() const;

    // Single-placement records over all steps, newest first, as status panes 7 and 8 count
    // them.
    std::size_t undoRecordCount() const { return undoRecordTotal; }
    std::size_t redoRecordCount() const { return redoRecordTotal; }
    std::list<TileUndoRecord> undoRecords() const;
    std::list<TileUndoRecord> redoRecords() const;

    // The present step is the one a saved file holds.
    void markClean();
    bool isClean() const { return cleanDepth == static_cast<long>(undoSide.size()); }
    // How many undo steps deep the saved file's state lies; -1 when no step gives it back.
    long savedDepth() const { return cleanDepth; }

    // Called after every change of either side or of the clean step.
    void setChangedCallback(std::function<void()> callback) { changed = std::move(callback); }

private:
    using Side = std::vector<std::unique_ptr<EditCommand>>;
    bool takeBack(MapEditor& editor, bool undoing);
    void notify() const;

    Side undoSide;
    Side redoSide;
    // Depth of the undo side that matches the saved file; -1 once that state cannot come back.
    long cleanDepth = 0;
    // Kept as the sides change: the status bar reads them after every frame.
    std::size_t undoRecordTotal = 0;
    std::size_t redoRecordTotal = 0;
    std::function<void()> changed;
};
