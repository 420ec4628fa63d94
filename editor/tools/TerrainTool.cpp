/*
 * Forwards the drag to the map's terrain session: press opens a stroke and paints, motion paints,
 * and release or cancel closes the stroke. With no session, every call does nothing.
 */
#include "editor/tools/TerrainTool.h"

#include "editor/MapEditing.h"
#include "editor/terrain/TerrainSession.h"

void TerrainTool::press(MapEditing& map, const ToolEvent& event) {
    if (TerrainSession* terrain = map.terrainSession()) {
        terrain->beginStroke(TerrainSession::terrainStepName);
        terrain->paintTerrainAt(event.x, event.y);
    }
}

void TerrainTool::motion(MapEditing& map, const ToolEvent& event) {
    if (TerrainSession* terrain = map.terrainSession())
        terrain->paintTerrainAt(event.x, event.y);
}

void TerrainTool::release(MapEditing& map, const ToolEvent&) {
    // Release does what cancel does, so the stroke ends the same way either way.
    cancel(map);
}

void TerrainTool::cancel(MapEditing& map) {
    if (TerrainSession* terrain = map.terrainSession())
        terrain->endStroke();
}
