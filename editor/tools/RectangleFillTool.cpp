#include "editor/tools/RectangleFillTool.h"

#include "editor/MapEditing.h"

void RectangleFillTool::press(MapEditing& map, const ToolEvent& event) {
    dragging = true;
    startX = event.x;
    startY = event.y;
    motion(map, event);
}

void RectangleFillTool::motion(MapEditing& map, const ToolEvent& event) {
    if (!dragging)
        return;
    endX = event.x;
    endY = event.y;
    map.showBoxOutline(startX, startY, endX, endY);
}

// The release arrives where the press was, so the box ends where the drag last marked it.
void RectangleFillTool::release(MapEditing& map, const ToolEvent&) {
    if (!dragging)
        return;
    cancel(map);
    map.fillBox(startX, startY, endX, endY);
}

void RectangleFillTool::cancel(MapEditing& map) {
    if (!dragging)
        return;
    dragging = false;
    map.clearBoxOutline();
}
