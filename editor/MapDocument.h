#pragma once

#include "engine/world/MapLayers.h"

#include "editor/CommandHistory.h"
#include "editor/GridArea.h"
#include "editor/ViewLayer.h"

#include <cstdint>
#include <vector>

class MapDocumentListener;

// What the edited map is beside its tiles: the history of actions, whether what a save would
// write differs from the file, and the listeners told of every change. The map screen reports
// its changes here; windows listen instead of asking.
class MapDocument {
public:
    MapDocument();
    MapDocument(const MapDocument&) = delete;
    MapDocument& operator=(const MapDocument&) = delete;

    CommandHistory& history() { return commands; }
    const CommandHistory& history() const { return commands; }

    void addListener(MapDocumentListener* listener);
    void removeListener(MapDocumentListener* listener);

    // Changes between begin and end reach the listeners once, at the end; batches nest.
    void beginBatch();
    void endBatch();

    // Reported by the map screen.
    void tileChanged(int layer, int col, int row);
    void walkCodeChanged();
    void objectsChanged();
    void currentTileChanged();
    void currentLayerChanged(int layer);
    void viewSwitchesChanged();
    void mapReplaced();

    // A change of what a save writes. Outside an action that the history records, it makes
    // the map modified for good (until the next save or load).
    void noteChange();
    std::uint64_t revision() const { return changeCount; }
    // Changes made between begin and end belong to an action of the history (or to an undo
    // or redo of one); they nest.
    void beginRecordedChange() { ++recording; }
    void endRecordedChange();

    bool isModified() const;
    // What a save would write is what the file now holds.
    void markClean();
    // The map differs from any file (it was recovered from a crash, say).
    void markModified();

private:
    struct PendingChanges {
        GridArea tiles[MapLayers::count];
        bool walkCodes = false;
        bool objects = false;
        bool currentTile = false;
        int currentLayer = -1;
        bool viewSwitches = false;
        bool mapReplaced = false;
        bool history = false;
        bool any() const;
    };
    void deliver();
    void historyChanged();
    void checkModified();

    CommandHistory commands;
    std::vector<MapDocumentListener*> listeners;
    PendingChanges pending;
    int batchDepth = 0;
    int recording = 0;
    std::uint64_t changeCount = 0;
    bool unrecordedChange = false;
    bool changedWhileRecording = false;
    bool lastModified = false;
};

// Holds a batch open for its lifetime.
class MapDocumentBatch {
public:
    explicit MapDocumentBatch(MapDocument& document) : document(document) { document.beginBatch(); }
    ~MapDocumentBatch() { document.endBatch(); }
    MapDocumentBatch(const MapDocumentBatch&) = delete;
    MapDocumentBatch& operator=(const MapDocumentBatch&) = delete;

private:
    MapDocument& document;
};
