/*
 * Declares the flood-fill tool: a press passes the map point to MapEditing::floodFill. Motion,
 * release and cancel keep EditorTool's empty defaults, so dragging after the press changes nothing
 * further.
 */
#pragma once

#include "editor/MapEditing.h"
#include "editor/tools/EditorTool.h"

// Replaces the clicked tile's region of equal tiles by the current tile.
class FloodFillTool : public EditorTool {
public:
    std::string id() const override { return "flood-fill"; }
    std::string text() const override { return "&Flood Fill"; }
    std::string statusTip() const override {
        return "Replace the clicked tile's region of equal tiles with the current tile";
    }
    std::string shortcut() const override { return "F"; }
    ToolCursor cursor() const override { return ToolCursor::crosshair; }
    void press(MapEditing& map, const ToolEvent& event) override { map.floodFill(event.x, event.y); }
};
