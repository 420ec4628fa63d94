#include "editor/commands/TileStrokeCommand.h"

#include "editor/MapEditor.h"

void TileStrokeCommand::undo(MapEditor& editor) {
    takeBack(editor, undoRecords, redoRecords, false);
}

void TileStrokeCommand::redo(MapEditor& editor) {
    takeBack(editor, redoRecords, undoRecords, true);
}

// A replay clears the cells around each tile it puts back, also cells the stroke never
// touched: those keep what they held, and the stroke's own cells get what they held on the
// other side of the stroke.
void TileStrokeCommand::takeBack(MapEditor& editor, std::list<TileUndoRecord>& from,
                                 std::list<TileUndoRecord>& to, bool forward) {
    std::unique_ptr<MapChangeCommand> replay =
        editor.recordChanges([&] { replayAll(editor, from, to); });
    if (exact == nullptr)
        return;
    if (replay != nullptr)
        replay->undo(editor);
    if (forward)
        exact->redo(editor);
    else
        exact->undo(editor);
}

void TileStrokeCommand::replayAll(MapEditor& editor, std::list<TileUndoRecord>& from,
                                  std::list<TileUndoRecord>& to) {
    // A record that cannot be replayed (no palette) stays, and so does the rest.
    for (std::size_t left = from.size(); left > 0 && from.size() == left; --left)
        editor.replayRecord(from, to);
}
