#pragma once

#include "editor/EditStep.h"
#include "editor/TileUndoRecord.h"

#include <list>
#include <string>

// The steps of the undo and redo lists. The tile records themselves stay on the record
// lists in their own form; a step says how many of the newest records belong to one user
// action, so that one Undo takes back the whole action.
class EditHistory {
public:
    EditHistory(std::list<TileUndoRecord>& undoRecords, std::list<TileUndoRecord>& redoRecords)
        : undoRecords(undoRecords), redoRecords(redoRecords) {}

    // Records pushed until endStep() join one step of this name; without an open step every
    // record is a step of its own.
    void beginStep(const std::string& name);
    void endStep();
    bool isStepOpen() const { return stepOpen; }
    // A tile record was pushed on the undo list by an edit (not by a replay).
    void noteRecord(const std::string& name);
    // A step that is taken back by exchanging the map with `snapshot`.
    void pushSnapshotStep(const std::string& name, std::shared_ptr<MapSnapshot> snapshot);
    // A step that is taken back by exchanging the map objects with `objects`.
    void pushObjectStep(const std::string& name, std::shared_ptr<ObjectSnapshot> objects);

    // The step an Undo (or Redo) takes next, its record count limited to the records the
    // list really holds; false when there is none.
    bool nextUndo(EditStep& step) const { return peek(undoSteps, undoRecords, step); }
    bool nextRedo(EditStep& step) const { return peek(redoSteps, redoRecords, step); }
    // The step was undone (redone): it moves to the other list.
    void undone(const EditStep& step) { move(undoSteps, redoSteps, step); }
    void redone(const EditStep& step) { move(redoSteps, undoSteps, step); }

    // Forgets every step and record.
    void clear();
    // Forgets the steps only: the record lists were emptied by someone else.
    void forgetSteps();

private:
    static bool peek(const std::list<EditStep>& steps, const std::list<TileUndoRecord>& records,
                     EditStep& step);
    static void move(std::list<EditStep>& from, std::list<EditStep>& to, const EditStep& step);

    std::list<TileUndoRecord>& undoRecords;
    std::list<TileUndoRecord>& redoRecords;
    std::list<EditStep> undoSteps;
    std::list<EditStep> redoSteps;
    bool stepOpen = false;
};
