#include "editor/commands/TileStrokeCommand.h"

#include "editor/MapEditor.h"

void TileStrokeCommand::undo(MapEditor& editor) {
    replayAll(editor, undoRecords, redoRecords);
}

void TileStrokeCommand::redo(MapEditor& editor) {
    replayAll(editor, redoRecords, undoRecords);
}

void TileStrokeCommand::replayAll(MapEditor& editor, std::list<TileUndoRecord>& from,
                                  std::list<TileUndoRecord>& to) {
    // A record that cannot be replayed (no palette) stays, and so does the rest.
    for (std::size_t left = from.size(); left > 0 && from.size() == left; --left)
        editor.replayRecord(from, to);
}
