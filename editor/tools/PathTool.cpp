#include "editor/tools/PathTool.h"

#include "editor/MapEditing.h"
#include "editor/terrain/TerrainSession.h"

// Passes the path tool's events to the map's TerrainSession when there is one; without a session
// every event does nothing. A press opens a Path stroke and marks its first tile, and each move
// extends the path. Release and cancel both end the stroke, so an interrupted drag keeps what it
// drew.
void PathTool::press(MapEditing& map, const ToolEvent& event) {
    if (TerrainSession* terrain = map.terrainSession()) {
        terrain->beginStroke(TerrainSession::pathStepName);
        terrain->drawPathTo(event.x, event.y);
    }
}

void PathTool::motion(MapEditing& map, const ToolEvent& event) {
    if (TerrainSession* terrain = map.terrainSession())
        terrain->drawPathTo(event.x, event.y);
}

void PathTool::release(MapEditing& map, const ToolEvent&) {
    cancel(map);
}

void PathTool::cancel(MapEditing& map) {
    if (TerrainSession* terrain = map.terrainSession())
        terrain->endStroke();
}
