/*
 * Keeps the Object tool's selection as a kind-and-tile reference that is checked against the map
 * each time it is read, and sends moves and removals through MapObjectMover. Every change of
 * selection or drag ends in notify(), which calls the listener only when one is set. Moves and
 * removals also pass their result through report(), which writes refusals to the status bar's
 * message pane.
 */
#include "editor/ObjectSelection.h"

#include "editor/MapEditor.h"
#include "editor/StatusPanes.h"

#include <algorithm>

using Result = MapObjectMover::Result;

MapObjectRef ObjectSelection::selected() const {
    if (current.isNone() || !MapObjectMover::exists(editor, current))
        return {};
    return current;
}

void ObjectSelection::clickTile(int col, int row) {
    const std::vector<MapObjectRef> there = MapObjectMover::objectsAt(editor, col, row);
    if (there.empty()) {
        clear();
        return;
    }
    // selected() is none when nothing is selected or the object is gone, so find misses and the
    // first object is chosen. With A, B and C on the tile and B selected, a click selects C; with
    // C selected, it goes round to A.
    const auto at = std::find(there.begin(), there.end(), selected());
    select(at == there.end() || at + 1 == there.end() ? there.front() : *(at + 1));
}

void ObjectSelection::select(const MapObjectRef& object) {
    current = object;
    notify();
}

void ObjectSelection::clear() {
    current = {};
    dragging = false;
    notify();
}

void ObjectSelection::showDragTo(int col, int row) {
    // A drag preview is shown only while an object is selected.
    if (selected().isNone())
        return;
    dragging = true;
    toCol = col;
    toRow = row;
    notify();
}

void ObjectSelection::clearDrag() {
    if (!dragging)
        return;
    dragging = false;
    notify();
}

Result ObjectSelection::moveSelectedTo(int col, int row) {
    const MapObjectRef object = selected();
    const Result result = MapObjectMover::move(editor, object, col, row);
    // On success the reference is rewritten to the new tile, so the next selected() still finds
    // the object; on refusal the old reference stays.
    if (result == Result::done)
        current = {object.kind, col, row};
    notify();
    return report(result);
}

Result ObjectSelection::nudge(int dcol, int drow) {
    const MapObjectRef object = selected();
    // Offsets the object's own tile: an object at (12, 14) nudged by (1, -1) is asked to move to
    // (13, 13).
    return moveSelectedTo(object.col + dcol, object.row + drow);
}

Result ObjectSelection::removeSelected() {
    const Result result = MapObjectMover::remove(editor, selected());
    if (result == Result::done)
        current = {};
    notify();
    return report(result);
}

Result ObjectSelection::report(Result result) {
    // sameTile does not count as a refusal, so dropping an object back on its own tile shows no
    // message.
    if (result != Result::done && result != Result::sameTile)
        StatusPanes::write(StatusPanes::messagePane,
                           std::string("Not moved: ") + MapObjectMover::refusal(result));
    return result;
}

void ObjectSelection::notify() {
    if (changed)
        changed();
}
