#pragma once

#include "editor/EditCommand.h"
#include "editor/TileUndoRecord.h"
#include "editor/commands/MapChangeCommand.h"

#include <list>
#include <memory>
#include <string>

// Single tile placements from one press to its release (or one placement made on its own),
// kept as the editor's tile records: undo replays them newest first, each turning into the
// record of what it replaced, which redo replays back. What the replays cannot know (the
// walk codes the view's refresh blocked during the stroke) is put back from the slots the
// stroke changed, so undo and redo give back the exact map.
class TileStrokeCommand : public EditCommand {
public:
    explicit TileStrokeCommand(std::string name) : stepName(std::move(name)) {}

    std::string name() const override { return stepName; }
    void undo(MapEditor& editor) override;
    void redo(MapEditor& editor) override;
    std::size_t undoRecordCount() const override { return undoRecords.size(); }
    std::size_t redoRecordCount() const override { return redoRecords.size(); }

    void add(const TileUndoRecord& record) { undoRecords.push_front(record); }
    void setExactChange(std::unique_ptr<MapChangeCommand> change) { exact = std::move(change); }
    bool isEmpty() const { return undoRecords.empty() && redoRecords.empty(); }
    // The newest record an undo would replay first; null when there is none.
    const TileUndoRecord* newest() const {
        return undoRecords.empty() ? nullptr : &undoRecords.front();
    }
    const std::list<TileUndoRecord>& records(bool forUndo) const {
        return forUndo ? undoRecords : redoRecords;
    }

private:
    void takeBack(MapEditor& editor, std::list<TileUndoRecord>& from, std::list<TileUndoRecord>& to,
                  bool forward);
    static void replayAll(MapEditor& editor, std::list<TileUndoRecord>& from,
                          std::list<TileUndoRecord>& to);

    std::string stepName;
    std::list<TileUndoRecord> undoRecords;
    std::list<TileUndoRecord> redoRecords;
    std::unique_ptr<MapChangeCommand> exact;
};
