/*
 * Declares the paint tool, whose press is handled as a first motion. Because takesShiftAndCtrl is
 * not overridden, the Shift, Alt and Ctrl meanings in its status tip belong to the map screen.
 */
#pragma once

#include "editor/tools/EditorTool.h"

// Places the current tile, tile by tile along the drag.
class PaintTool : public EditorTool {
public:
    static constexpr const char* stepName = "Paint";

    std::string id() const override { return "paint"; }
    std::string text() const override { return "&Paint"; }
    std::string statusTip() const override {
        return "Paint the current tile (Shift erases, Alt opens map objects, Ctrl picks a tile)";
    }
    std::string shortcut() const override { return "B"; }
    ToolCursor cursor() const override { return ToolCursor::crosshair; }
    void press(MapEditing& map, const ToolEvent& event) override;
    void motion(MapEditing& map, const ToolEvent& event) override;
};
