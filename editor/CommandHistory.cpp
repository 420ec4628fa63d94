/*
 * Keeps each user action as an owned command on an undo or redo side, with the newest at the back
 * of each vector. push adds an action that was already made and drops the redo side; undo and redo
 * move the newest command across and run it. The two record totals follow each command's own
 * counts as it moves, cleanDepth tracks where the saved file lies, and the change callback runs
 * after every change.
 */
#include "editor/CommandHistory.h"

#include "editor/commands/TileStrokeCommand.h"

namespace {

using Side = std::vector<std::unique_ptr<EditCommand>>;

std::vector<std::string> namesOf(const Side& side) {
    std::vector<std::string> names;
    // Walks from the back, so the next step to take comes first.
    for (auto it = side.rbegin(); it != side.rend(); ++it)
        names.push_back((*it)->name());
    return names;
}

std::list<TileUndoRecord> recordsOf(const Side& side, bool undoing) {
    std::list<TileUndoRecord> records;
    // Only tile strokes hold records, so other commands add nothing here.
    for (auto it = side.rbegin(); it != side.rend(); ++it)
        if (const auto* stroke = dynamic_cast<const TileStrokeCommand*>(it->get()))
            for (const TileUndoRecord& record : stroke->records(undoing))
                records.push_back(record);
    return records;
}

} // namespace

void CommandHistory::push(std::unique_ptr<EditCommand> command) {
    if (command == nullptr)
        return;
    // If the saved state sits on the redo side, it is lost here. For example, saved at depth 3 and
    // then undone twice gives size 1, so 3 > 1 and cleanDepth becomes -1.
    if (cleanDepth > static_cast<long>(undoSide.size()))
        cleanDepth = -1;
    redoSide.clear();
    redoRecordTotal = 0;
    undoRecordTotal += command->undoRecordCount();
    undoSide.push_back(std::move(command));
    notify();
}

bool CommandHistory::undo(MapEditor& editor) {
    return takeBack(editor, true);
}

bool CommandHistory::redo(MapEditor& editor) {
    return takeBack(editor, false);
}

// The newest step of one side is taken back (or made again) and moves to the other side.
bool CommandHistory::takeBack(MapEditor& editor, bool undoing) {
    Side& from = undoing ? undoSide : redoSide;
    Side& to = undoing ? redoSide : undoSide;
    std::size_t& fromRecords = undoing ? undoRecordTotal : redoRecordTotal;
    std::size_t& toRecords = undoing ? redoRecordTotal : undoRecordTotal;
    if (from.empty())
        return false;
    std::unique_ptr<EditCommand> command = std::move(from.back());
    from.pop_back();
    // The count is read before the command runs, because undo or redo changes what it holds.
    fromRecords -= undoing ? command->undoRecordCount() : command->redoRecordCount();
    if (undoing)
        command->undo(editor);
    else
        command->redo(editor);
    toRecords += undoing ? command->redoRecordCount() : command->undoRecordCount();
    to.push_back(std::move(command));
    notify();
    return true;
}

void CommandHistory::clear() {
    undoSide.clear();
    redoSide.clear();
    undoRecordTotal = 0;
    redoRecordTotal = 0;
    // An empty history counts as matching the file.
    cleanDepth = 0;
    notify();
}

std::vector<std::string> CommandHistory::undoNames() const {
    return namesOf(undoSide);
}

std::vector<std::string> CommandHistory::redoNames() const {
    return namesOf(redoSide);
}

std::list<TileUndoRecord> CommandHistory::undoRecords() const {
    return recordsOf(undoSide, true);
}

std::list<TileUndoRecord> CommandHistory::redoRecords() const {
    return recordsOf(redoSide, false);
}

void CommandHistory::markClean() {
    cleanDepth = static_cast<long>(undoSide.size());
    notify();
}

void CommandHistory::notify() const {
    if (changed)
        changed();
}
