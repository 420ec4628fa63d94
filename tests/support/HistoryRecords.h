#pragma once

#include "editor/EditorResources.h"
#include "editor/MapDocument.h"

#include <list>
#include <string>

// The single-placement records the history holds, newest first, and the names of the next
// steps, as the status bar and the Edit menu show them.
inline std::list<TileUndoRecord> undoRecordsOf(EditorResources& resources) {
    return resources.document().history().undoRecords();
}

inline std::list<TileUndoRecord> redoRecordsOf(EditorResources& resources) {
    return resources.document().history().redoRecords();
}

inline std::string nextUndoNameOf(EditorResources& resources) {
    const EditCommand* next = resources.document().history().nextUndo();
    return next != nullptr ? next->name() : std::string();
}

inline std::string nextRedoNameOf(EditorResources& resources) {
    const EditCommand* next = resources.document().history().nextRedo();
    return next != nullptr ? next->name() : std::string();
}
