#include "editor/EditHistory.h"

#include <algorithm>

void EditHistory::beginStep(const std::string& name) {
    if (stepOpen)
        return;
    stepOpen = true;
    undoSteps.push_front(EditStep{name, 0, nullptr, nullptr});
}

void EditHistory::endStep() {
    if (!stepOpen)
        return;
    stepOpen = false;
    // A press that changed nothing leaves no step.
    if (!undoSteps.empty() && undoSteps.front().records == 0 && !undoSteps.front().snapshot &&
        !undoSteps.front().objects)
        undoSteps.pop_front();
}

void EditHistory::noteRecord(const std::string& name) {
    if (stepOpen && !undoSteps.empty())
        ++undoSteps.front().records;
    else
        undoSteps.push_front(EditStep{name, 1, nullptr, nullptr});
}

void EditHistory::pushSnapshotStep(const std::string& name, std::shared_ptr<MapSnapshot> snapshot) {
    undoSteps.push_front(EditStep{name, 0, std::move(snapshot), nullptr});
}

void EditHistory::pushObjectStep(const std::string& name, std::shared_ptr<ObjectSnapshot> objects) {
    // An object edit made while a stroke is open must not hide inside the stroke's step.
    endStep();
    undoSteps.push_front(EditStep{name, 0, nullptr, std::move(objects)});
}

bool EditHistory::peek(const std::list<EditStep>& steps, const std::list<TileUndoRecord>& records,
                       EditStep& step) {
    if (steps.empty()) {
        // Records pushed by someone who kept no steps are taken back one at a time.
        if (records.empty())
            return false;
        step = EditStep{"Tile", 1, nullptr, nullptr};
        return true;
    }
    step = steps.front();
    step.records = std::min(step.records, records.size());
    return true;
}

void EditHistory::move(std::list<EditStep>& from, std::list<EditStep>& to, const EditStep& step) {
    if (!from.empty())
        from.pop_front();
    to.push_front(step);
}

void EditHistory::clear() {
    undoRecords.clear();
    redoRecords.clear();
    forgetSteps();
}

void EditHistory::forgetSteps() {
    undoSteps.clear();
    redoSteps.clear();
    stepOpen = false;
}
