#pragma once

#include "editor/tools/EditorTool.h"

// Draws the path chosen in the Terrains dock (road, trail, stream) along the tiles under the
// drag, each tile getting the piece that joins its neighbours. One stroke is one undo step.
class PathTool : public EditorTool {
public:
    std::string id() const override { return "path"; }
    std::string text() const override { return "Pat&h"; }
    std::string statusTip() const override {
        return "Draw the path chosen in the Terrains dock; pieces join as it grows (Shift "
               "erases, Ctrl picks a tile)";
    }
    std::string shortcut() const override { return "P"; }
    ToolCursor cursor() const override { return ToolCursor::crosshair; }
    void press(MapEditing& map, const ToolEvent& event) override;
    void motion(MapEditing& map, const ToolEvent& event) override;
    void release(MapEditing& map, const ToolEvent& event) override;
    void cancel(MapEditing& map) override;
};
