// The map screen's side of the history: strokes, steps that keep only what they changed,
// the replay of single-placement records, undo and redo.

#include "editor/MapEditor.h"

#include "editor/EditorResources.h"
#include "editor/MapChangeLog.h"
#include "editor/MapDocument.h"
#include "editor/MapEditor1.h"
#include "editor/TileUndoRecord.h"
#include "editor/commands/MapChangeCommand.h"
#include "editor/commands/TileStrokeCommand.h"
#include "engine/world/NYM_IsoMap.h"

// Keeps the map screen's undo history in steps: a stroke gathers single-placement records from
// recordUndo together with a change log, and finishStroke turns both into one step, but only when
// the saved content really changed and at least one record was taken. startStep and finishStep
// nest through stepDepth around one shared change log, so only the outermost finish pushes a step.
// recordChanges swaps in a private log so an edit can be captured without joining any outer
// recording. takeBackSteps closes any open stroke before moving through the history. replayRecord
// swaps one record between two lists, placing its tile with the palette and layer borrowed for the
// call.
std::size_t MapEditor::undoRecordCount() const {
    const std::size_t open = openStroke != nullptr ? openStroke->undoRecordCount() : 0;
    return open + document().history().undoRecordCount();
}

// The open stroke's newest record comes first; otherwise only a stroke step next in line for undo
// counts, so any other kind of step there yields null and the duplicate check below never matches
// across it.
const TileUndoRecord* MapEditor::newestUndoRecord() const {
    if (openStroke != nullptr && openStroke->newest() != nullptr)
        return openStroke->newest();
    const auto* stroke = dynamic_cast<const TileStrokeCommand*>(document().history().nextUndo());
    return stroke != nullptr ? stroke->newest() : nullptr;
}

void MapEditor::recordUndo(int x, int y, int index) {
    // index is used as a position in cellTiles unchecked, so callers pass an index inside the map.
    const CellTiles& entry = cellTiles[static_cast<std::size_t>(index)];
    // Dragging over one tile must not flood the history with the same placement.
    if (const TileUndoRecord* head = newestUndoRecord()) {
        // Only cell, layer and shape are compared, so a second call for cell 40, layer 1 and the
        // same shape returns at once, even if the tile set differs.
        if (head->index == index && head->layer == currentLayer &&
            head->shapeIndex == entry.shape[currentLayer])
            return;
    }
    // The record copies what cellTiles holds for the current layer at the time of the call.
    TileUndoRecord record;
    record.x = x;
    record.y = y;
    record.shapeIndex = entry.shape[currentLayer];
    record.layer = currentLayer;
    record.tileSet = entry.tileSet[currentLayer];
    record.index = index;
    // Without an open stroke nothing keeps the record.
    if (openStroke != nullptr)
        openStroke->add(record);
}

void MapEditor::undo() {
    takeBackSteps(true, 1);
}

void MapEditor::redo() {
    takeBackSteps(false, 1);
}

int MapEditor::moveInHistory(int steps) {
    // Negative counts undo, positive ones redo; the result is the number actually taken, e.g. -3
    // with two undoable steps returns 2.
    return steps < 0 ? takeBackSteps(true, -steps) : takeBackSteps(false, steps);
}

void MapEditor::beginStroke(const char* stepName) {
    // A second begin joins the stroke already open.
    if (openStroke != nullptr)
        return;
    tileBrush.beginStroke();
    openStroke = std::make_unique<TileStrokeCommand>(stepName);
    changeLog = std::make_unique<MapChangeLog>();
    document().beginRecordedChange();
}

void MapEditor::endStroke() {
    // Passing true refreshes walk codes while the log is still recording, so their changes belong
    // to the stroke's step.
    finishStroke(true);
    // A drag whose release never reached the map is dropped, not applied.
    tool->cancel(*this);
}

// A stroke that left the map as it found it (a Shift+click beside a house whose cells the
// walk-code refresh blocks again) is no step.
void MapEditor::finishStroke(bool refreshWalkCodes) {
    if (openStroke == nullptr)
        return;
    if (refreshWalkCodes)
        refreshImpassables();
    // Both pointers leave the editor first, so no stroke stays open even when nothing is pushed.
    std::unique_ptr<TileStrokeCommand> stroke = std::move(openStroke);
    std::unique_ptr<MapChangeLog> log = std::move(changeLog);
    std::unique_ptr<MapChangeCommand> change =
        MapChangeCommand::fromLog(*log, *this, stroke->name());
    const bool changed = change != nullptr && change->changesSavedContent();
    // A stroke with no records or no saved change is dropped; endRecordedChange still runs to
    // match beginStroke.
    if (changed && !stroke->isEmpty()) {
        stroke->setExactChange(std::move(change));
        pushStep(std::move(stroke));
    }
    document().endRecordedChange();
}

void MapEditor::startStep() {
    finishStroke(false);
    // A nested start keeps the outer log, so inner steps merge into the outermost one.
    if (changeLog == nullptr)
        changeLog = std::make_unique<MapChangeLog>();
    ++stepDepth;
    document().beginRecordedChange();
    document().beginBatch();
}

bool MapEditor::finishStep(const char* stepName) {
    // An unnamed or unmatched finish returns false without ending any batch or recorded change.
    if (stepName == nullptr || stepDepth == 0)
        return false;
    bool changed = false;
    // Inner finishes only close their batch and recorded change and return false.
    if (--stepDepth == 0) {
        std::unique_ptr<MapChangeLog> log = std::move(changeLog);
        std::unique_ptr<MapChangeCommand> command =
            MapChangeCommand::fromLog(*log, *this, stepName);
        changed = command != nullptr && command->changesSavedContent();
        if (changed)
            pushStep(std::move(command));
    }
    document().endBatch();
    document().endRecordedChange();
    return changed;
}

std::unique_ptr<MapChangeCommand> MapEditor::recordChanges(const std::function<void()>& edit) {
    // The outer log, possibly null, is put back after the edit, so the edit's changes reach only
    // the returned command, which has no name and is not pushed.
    std::unique_ptr<MapChangeLog> outer = std::move(changeLog);
    changeLog = std::make_unique<MapChangeLog>();
    edit();
    std::unique_ptr<MapChangeLog> log = std::move(changeLog);
    changeLog = std::move(outer);
    return MapChangeCommand::fromLog(*log, *this, std::string());
}

void MapEditor::pushStep(std::unique_ptr<EditCommand> command) {
    document().history().push(std::move(command));
}

int MapEditor::takeBackSteps(bool undoing, int count) {
    // A stroke whose release never came ends here, so the step taken back is whole.
    finishStroke(false);
    tool->cancel(*this);
    MapDocument& doc = document();
    // The batch spans every step taken and ends when the method returns.
    const MapDocumentBatch batch(doc);
    doc.beginRecordedChange();
    int done = 0;
    // Stops at the first step the history cannot take, so done may fall short of count.
    while (done < count && (undoing ? doc.history().undo(*this) : doc.history().redo(*this)))
        ++done;
    doc.endRecordedChange();
    refreshMapView();
    return done;
}

void MapEditor::replayRecord(std::list<TileUndoRecord>& from, std::list<TileUndoRecord>& to) {
    MapEditor1* palette = resources.paletteScreen();
    if (from.empty() || palette == nullptr)
        return;
    // Palette and layer are restored at the end, so a replay leaves the user's brush as it was.
    const int rememberedShape = palette->currentShape;
    const int rememberedTileSet = palette->currentTileSet;
    const int rememberedLayer = currentLayer;
    const TileUndoRecord record = from.front();
    setCurrentLayer(record.layer);
    TileUndoRecord opposite = record;
    // The record may come from a larger map made before this one.
    const CellTiles* entry = cellTilesAt(record.index);
    const bool validLayer = record.layer >= 0 && record.layer < CellTiles::kLayerCount;
    // A missing cell or a layer out of range records tile set 0 and shape 0 as the opposite.
    opposite.tileSet = entry != nullptr && validLayer ? entry->tileSet[record.layer] : 0;
    opposite.shapeIndex = entry != nullptr && validLayer ? entry->shape[record.layer] : 0;
    opposite.layer = currentLayer;
    // The cell's present content goes to the front of the other list, so replaying from it later
    // puts this state back.
    to.push_front(opposite);
    placeTile(record.x, record.y, removeQuietly);
    palette->currentShape = record.shapeIndex;
    palette->currentTileSet = record.tileSet;
    palette->showTileSet(record.tileSet);
    // Tile set 0 leaves the slot emptied by the removal above.
    if (record.tileSet != 0)
        placeTile(record.x, record.y, placeQuietly);
    refreshMapView();
    palette->showTileSet(rememberedTileSet);
    palette->currentShape = rememberedShape;
    palette->currentTileSet = rememberedTileSet;
    setCurrentLayer(rememberedLayer);
    // The record was copied, so it is popped only after use.
    from.pop_front();
}
