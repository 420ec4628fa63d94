/*
 * Wraps an edit in one undo step. It snapshots the map objects, then runs the edit inside a
 * recorded change and a batch while recording its tile changes. It pushes a combined command only
 * when tiles or objects changed what a save writes. The batch closes before endRecordedChange, so
 * listeners hear the edit once, while the change still counts as recorded.
 */
#include "editor/MapEditStep.h"

#include "editor/MapDocument.h"
#include "editor/MapEditor.h"
#include "editor/ObjectSnapshot.h"
#include "editor/commands/MapAndObjectsCommand.h"
#include "editor/commands/MapChangeCommand.h"

bool MapEditStep::run(MapEditor& editor, const char* stepName, const std::function<void()>& edit) {
    MapDocument& document = editor.document();
    ObjectSnapshot objectsBefore(editor);
    document.beginRecordedChange();
    bool changed = false;
    {
        const MapDocumentBatch batch(document);
        std::unique_ptr<MapChangeCommand> tiles = editor.recordChanges(edit);
        const bool objectsChanged =
            !ObjectSnapshot::describeChange(objectsBefore, ObjectSnapshot(editor)).empty();
        const bool tilesChanged = tiles != nullptr && tiles->changesSavedContent();
        changed = tilesChanged || objectsChanged;
        if (changed) {
            std::optional<ObjectSnapshot> objects;
            if (objectsChanged)
                objects = std::move(objectsBefore);
            document.history().push(std::make_unique<MapAndObjectsCommand>(
                stepName, std::move(tiles), std::move(objects)));
        }
    }
    document.endRecordedChange();
    editor.refreshMapView();
    return changed;
}
