#include "editor/tools/ObjectTool.h"

#include "editor/MapEditing.h"
#include "editor/ObjectSelection.h"

// A press on the selected object's tile may start a drag of it, so the step to the next
// object there waits for a release without a drag; a press elsewhere selects at once.
void ObjectTool::press(MapEditing& map, const ToolEvent& event) {
    map.tileUnder(event.x, event.y, startCol, startRow);
    endCol = startCol;
    endRow = startRow;
    pressed = true;
    moved = false;
    ObjectSelection& objects = map.objectSelection();
    const MapObjectRef selected = objects.selected();
    pressedOnSelected = !selected.isNone() && selected.col == startCol && selected.row == startRow;
    if (!pressedOnSelected)
        objects.clickTile(startCol, startRow);
}

void ObjectTool::motion(MapEditing& map, const ToolEvent& event) {
    if (!pressed)
        return;
    map.tileUnder(event.x, event.y, endCol, endRow);
    if (endCol == startCol && endRow == startRow && !moved)
        return;
    moved = true;
    map.objectSelection().showDragTo(endCol, endRow);
}

void ObjectTool::release(MapEditing& map, const ToolEvent&) {
    if (!pressed)
        return;
    pressed = false;
    ObjectSelection& objects = map.objectSelection();
    objects.clearDrag();
    if (!moved) {
        if (pressedOnSelected)
            objects.clickTile(startCol, startRow);
        return;
    }
    if (endCol != startCol || endRow != startRow)
        objects.moveSelectedTo(endCol, endRow);
}

void ObjectTool::cancel(MapEditing& map) {
    if (!pressed)
        return;
    pressed = false;
    map.objectSelection().clearDrag();
}
