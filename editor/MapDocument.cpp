/*
 * Collects change reports from the map screen into one pending record and hands them to listeners,
 * either at once or, while a batch is open, when the outermost batch ends. deliver empties the
 * pending record before it tells anyone, so a report raised by a listener during delivery starts a
 * fresh delivery instead of joining the current one. Modified state comes from three sources:
 * changes made outside recorded actions, the command history's clean mark, and changes inside a
 * recording still open. modifiedChanged is sent only when that combined value flips.
 */
#include "editor/MapDocument.h"

#include "editor/MapDocumentListener.h"

#include <algorithm>

MapDocument::MapDocument() {
    // The history reports each move of its undo or redo position through this callback, and the
    // move then joins the pending record like any other change.
    commands.setChangedCallback([this] { historyChanged(); });
}

void MapDocument::addListener(MapDocumentListener* listener) {
    // A null pointer or a listener already in the list is ignored, so each listener hears an event
    // once however often it was added.
    if (listener != nullptr &&
        std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void MapDocument::removeListener(MapDocumentListener* listener) {
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

// A tile area counts only when it is non-empty. currentLayer uses -1 to mean no change, so a
// report of layer 0 still counts.
bool MapDocument::PendingChanges::any() const {
    for (const GridArea& area : tiles)
        if (!area.isEmpty())
            return true;
    return walkCodes || objects || currentTile || currentLayer >= 0 || viewSwitches ||
           mapReplaced || history;
}

void MapDocument::beginBatch() {
    ++batchDepth;
}

void MapDocument::endBatch() {
    // An endBatch with no open batch is ignored, so the depth never goes negative.
    if (batchDepth > 0 && --batchDepth == 0)
        deliver();
}

void MapDocument::tileChanged(int layer, int col, int row) {
    // A layer outside the map's layers is dropped instead of indexing past the tiles array.
    if (layer < 0 || layer >= MapLayers::count)
        return;
    // Reports for the same layer are merged into that layer's area, so a batch of many cell writes
    // reaches each listener as one tilesChanged call per layer.
    pending.tiles[layer].include(col, row);
    deliver();
}

void MapDocument::walkCodeChanged() {
    pending.walkCodes = true;
    deliver();
}

void MapDocument::objectsChanged() {
    pending.objects = true;
    deliver();
}

void MapDocument::currentTileChanged() {
    pending.currentTile = true;
    deliver();
}

void MapDocument::currentLayerChanged(int layer) {
    // Only the last layer reported before delivery reaches listeners.
    pending.currentLayer = layer;
    deliver();
}

void MapDocument::viewSwitchesChanged() {
    pending.viewSwitches = true;
    deliver();
}

void MapDocument::mapReplaced() {
    // The new map drops every pending change, since those changes concern the old map. A pending
    // history change is carried over so that it is still delivered.
    const bool history = pending.history;
    pending = PendingChanges();
    pending.mapReplaced = true;
    pending.history = history;
    deliver();
}

// Listeners may add or remove listeners while told; they see a copy of the list.
void MapDocument::deliver() {
    if (batchDepth > 0 || !pending.any())
        return;
    const PendingChanges changes = pending;
    pending = PendingChanges();
    const std::vector<MapDocumentListener*> told = listeners;
    // contentChanged follows the specific events whenever walk codes, objects, any tile area or
    // the whole map changed. View-only events such as the current tile or layer never raise it.
    bool content = changes.walkCodes || changes.objects || changes.mapReplaced;
    for (const GridArea& area : changes.tiles)
        content = content || !area.isEmpty();
    for (MapDocumentListener* listener : told) {
        // Each listener hears the map replacement first, then the content events, then content,
        // then view state, and history last.
        if (changes.mapReplaced)
            listener->mapReplaced();
        for (int layer = 0; layer < MapLayers::count; ++layer)
            if (!changes.tiles[layer].isEmpty())
                listener->tilesChanged(layer, changes.tiles[layer]);
        if (changes.walkCodes)
            listener->walkCodesChanged();
        if (changes.objects)
            listener->objectsChanged();
        if (content)
            listener->contentChanged();
        if (changes.currentTile)
            listener->currentTileChanged();
        if (changes.currentLayer >= 0)
            listener->currentLayerChanged(changes.currentLayer);
        if (changes.viewSwitches)
            listener->viewSwitchesChanged();
        if (changes.history)
            listener->historyChanged();
    }
    // A delivery may follow a history move, so the modified state is checked again after the
    // listeners have run.
    checkModified();
}

void MapDocument::noteChange() {
    ++changeCount;
    // A change outside any recording keeps the map modified until markClean. A change inside a
    // recording counts only while that recording is open; after that, the history's clean mark
    // decides.
    if (recording == 0)
        unrecordedChange = true;
    else
        changedWhileRecording = true;
    checkModified();
}

void MapDocument::endRecordedChange() {
    // An unmatched end leaves the count at zero instead of going negative.
    if (recording > 0)
        --recording;
    if (recording == 0)
        changedWhileRecording = false;
    checkModified();
}

bool MapDocument::isModified() const {
    return unrecordedChange || !commands.isClean() || changedWhileRecording;
}

void MapDocument::markClean() {
    unrecordedChange = false;
    commands.markClean();
    checkModified();
}

void MapDocument::markModified() {
    unrecordedChange = true;
    checkModified();
}

// A jump over many steps is heard of once, when its batch ends.
void MapDocument::historyChanged() {
    pending.history = true;
    deliver();
}

void MapDocument::checkModified() {
    const bool modified = isModified();
    // lastModified starts false, so the first check that finds the map modified sends the
    // notification.
    if (modified == lastModified)
        return;
    lastModified = modified;
    // Iterating over a copy lets a listener unsubscribe while it is being notified.
    for (MapDocumentListener* listener : std::vector<MapDocumentListener*>(listeners))
        listener->modifiedChanged(modified);
}
