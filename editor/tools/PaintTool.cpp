/*
 * A press and each drag move open the Paint stroke and paint the tile under the pointer.
 */
#include "editor/tools/PaintTool.h"

#include "editor/MapEditing.h"

void PaintTool::press(MapEditing& map, const ToolEvent& event) {
    motion(map, event);
}

void PaintTool::motion(MapEditing& map, const ToolEvent& event) {
    map.beginStroke(stepName);
    map.paintTile(event.x, event.y);
}
