/*
 * Drives the tile selection with a drag. A plain press inside the current selection moves it; any
 * other press draws a box, where Shift adds and Ctrl without Shift subtracts. Each event updates
 * the preview through showDrag. Release saves the drag kind, lets cancel clear the previews, then
 * applies the move or the box.
 */
#include "editor/tools/SelectTool.h"

#include "editor/MapEditing.h"
#include "editor/MapSelection.h"

#include <algorithm>

void SelectTool::press(MapEditing& map, const ToolEvent& event) {
    map.tileUnder(event.x, event.y, startCol, startRow);
    endCol = startCol;
    endRow = startRow;
    MapSelection& selection = map.selection();
    selection.setFocusTile(startCol, startRow);
    adding = event.shift;
    // Shift wins over Ctrl, so Shift+Ctrl adds.
    subtracting = event.ctrl && !event.shift;
    const bool plain = !adding && !subtracting;
    // Only a plain press moves the selection; Shift on a selected tile still starts a box.
    drag = plain && selection.tiles().contains(startCol, startRow) ? Drag::moving : Drag::selecting;
    showDrag(map);
}

void SelectTool::motion(MapEditing& map, const ToolEvent& event) {
    if (drag == Drag::none)
        return;
    map.tileUnder(event.x, event.y, endCol, endRow);
    showDrag(map);
}

void SelectTool::showDrag(MapEditing& map) {
    MapSelection& selection = map.selection();
    if (drag == Drag::moving)
        selection.showMove(startCol, startRow, endCol, endRow);
    else
        selection.showDragBox(GridArea{std::min(startCol, endCol), std::min(startRow, endRow),
                                       std::max(startCol, endCol), std::max(startRow, endRow)});
}

// The release arrives where the press was, so the drag ends where it last marked.
void SelectTool::release(MapEditing& map, const ToolEvent&) {
    // The kind is saved before cancel resets drag to none; a release without a press applies
    // nothing.
    const Drag finished = drag;
    cancel(map);
    MapSelection& selection = map.selection();
    if (finished == Drag::moving) {
        selection.move(startCol, startRow, endCol, endRow);
    } else if (finished == Drag::selecting) {
        const auto how = adding        ? TileSelection::Combine::add
                         : subtracting ? TileSelection::Combine::subtract
                                       : TileSelection::Combine::replace;
        selection.selectBox(GridArea{std::min(startCol, endCol), std::min(startRow, endRow),
                                     std::max(startCol, endCol), std::max(startRow, endRow)},
                            how);
    }
}

void SelectTool::cancel(MapEditing& map) {
    if (drag == Drag::none)
        return;
    drag = Drag::none;
    map.selection().showDragBox(GridArea());
    map.selection().clearMove();
}
