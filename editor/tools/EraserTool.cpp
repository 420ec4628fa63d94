/*
 * A press and each drag move open the Erase stroke and erase the tile under the pointer.
 */
#include "editor/tools/EraserTool.h"

#include "editor/MapEditing.h"

void EraserTool::press(MapEditing& map, const ToolEvent& event) {
    motion(map, event);
}

void EraserTool::motion(MapEditing& map, const ToolEvent& event) {
    map.beginStroke(stepName);
    map.eraseTile(event.x, event.y, map.eraseLayer());
}
