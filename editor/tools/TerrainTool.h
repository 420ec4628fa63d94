#pragma once

#include "editor/tools/EditorTool.h"

// Paints the chosen terrain at the corners of the tiles under the drag; the tiles around
// get the transitions that fit. One stroke is one undo step.
class TerrainTool : public EditorTool {
public:
    std::string id() const override { return "terrain"; }
    std::string text() const override { return "&Terrain"; }
    std::string statusTip() const override {
        return "Paint the terrain chosen in the Terrains dock; transitions follow (Shift erases, "
               "Ctrl picks a tile)";
    }
    std::string shortcut() const override { return "T"; }
    ToolCursor cursor() const override { return ToolCursor::crosshair; }
    void press(MapEditing& map, const ToolEvent& event) override;
    void motion(MapEditing& map, const ToolEvent& event) override;
    void release(MapEditing& map, const ToolEvent& event) override;
    void cancel(MapEditing& map) override;
};
